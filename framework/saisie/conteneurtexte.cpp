/*
 * Implements the hidden section container. The memo itself holds the text. ExtraireText supplies
 * default brackets and then passes the whole text to ExtraireSection.
 */
#include "conteneurtexte.h"

#include "utility/lecteurs.h"

TStrCntr::TStrCntr(QWidget *parent) : TBoiteTexte(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVisible(false);
}

QString TStrCntr::Lines() const
{
    return TexteDeBoite(this);
}

void TStrCntr::SetLines(const QString &texte)
{
    MettreDansBoite(this, texte);
}

QString TStrCntr::ExtraireText(const QString &balise)
{
    // Defaults are stored in the fields themselves, so later calls and readers see "[" and "]".
    if (delimG.isEmpty())
        delimG = QStringLiteral("[");
    if (delimD.isEmpty())
        delimD = QStringLiteral("]");
    return ExtraireSection(Lines(), balise, delimG, delimD);
}
