#pragma once
// The read-only view of a results page: a QTextBrowser that shows its page
// (pageweb.h). A note is written into its page as a burst of appended
// tables; the view renders the page once per burst, at the next idle moment
// (a zero-delay timer restarted by every change), and never while it is
// hidden: a hidden view renders when it is shown. The page source itself is
// always complete and exact, for copies.
//
// A page holding a table of very many rows (a profile of thousands of
// points) is rendered in parts (MorceauxPourAffichage): the first at once,
// each next one appended at the next idle moment, so that the window shows
// and answers while the rest of the table comes.
#include <QTextBrowser>
#include <QTimer>

#include "framework/sorties/pageweb.h"

class VuePageWeb : public QTextBrowser
{
    Q_OBJECT
public:
    explicit VuePageWeb(QWidget *parent = nullptr);

    PageWeb *Page() const { return m_page; }
    // Copies the page to the clipboard as text and as HTML.
    void CopierPressePapiers() const;

    // Renders the page now if it changed since it was last rendered (a page
    // in parts: its first part now, the others later).
    void MettreAJour();
    // Renders now whatever waits, every part included.
    void Achever();
    // True while changes of the page, or parts of it, wait to be rendered.
    bool AMettreAJour() const { return m_aMettreAJour || !m_suite.isEmpty(); }
    // How many times the page has been rendered (parsed into the view).
    int NbRendus() const { return m_nbRendus; }

    // What the view shows, brought up to date first: a caller that reads
    // the view's document (its text, its size) gets the page as it is now.
    QTextDocument *document();
    QString toPlainText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Planifier();
    void AjouterMorceau();

    PageWeb *m_page;
    QTimer m_minuteur;
    // The parts still to append, and the timer that appends the next one.
    QStringList m_suite;
    QTimer m_minuteurSuite;
    bool m_aMettreAJour = false;
    int m_nbRendus = 0;
};
