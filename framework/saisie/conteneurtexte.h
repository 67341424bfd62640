#pragma once
// The text container: an invisible memo that holds a text of named sections
// ("[name]" then the section's text, up to the next "[") and hands out the
// text of one section.
#include "framework/ecran/boitetexte.h"

#include <QString>

class TStrCntr : public TBoiteTexte
{
    Q_OBJECT

public:
    explicit TStrCntr(QWidget *parent = nullptr);

    // The brackets of a section name, "[" and "]" when empty.
    QString delimG;
    QString delimD;
    // The whole text, lines joined by CR LF (TexteDeBoite).
    QString Lines() const;
    void SetLines(const QString &texte);

    // The text that follows the first bracketed balise up to the next opening
    // bracket or the end; empty when there is no such section.
    QString ExtraireText(const QString &balise);
};
