#pragma once
// The read-only view of a results page: a QTextBrowser that shows its page
// (pageweb.h) and follows every change of it at once.
#include <QTextBrowser>

#include "framework/pageweb.h"

class VuePageWeb : public QTextBrowser
{
    Q_OBJECT
public:
    explicit VuePageWeb(QWidget *parent = nullptr);

    PageWeb *Page() const { return m_page; }
    // Copies the page to the clipboard as text and as HTML.
    void CopierPressePapiers() const;

private:
    void Afficher();

    PageWeb *m_page;
};
