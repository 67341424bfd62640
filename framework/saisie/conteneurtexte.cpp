#include "conteneurtexte.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"

TStrCntr::TStrCntr(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVisible(false);
}

QString TStrCntr::Lines() const
{
    QString texte = toPlainText();
    texte.replace(u'\n', CRLF);
    return texte;
}

void TStrCntr::SetLines(const QString &texte)
{
    QString t = texte;
    t.replace(CRLF, QStringLiteral("\n"));
    setPlainText(t);
}

QString TStrCntr::ExtraireText(const QString &balise)
{
    if (delimG.isEmpty())
        delimG = QStringLiteral("[");
    if (delimD.isEmpty())
        delimD = QStringLiteral("]");
    return ExtraireSection(Lines(), balise, delimG, delimD);
}
