/*
 * Reads and writes plain-text boxes with CR LF line ends, and removes refused characters from
 * pasted or dropped text before the base class inserts it.
 */
#include "boitetexte.h"

#include "utility/listechamps.h"
#include "utility/textesaisi.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

QString TexteDeBoite(const QPlainTextEdit *boite)
{
    return SeparateursEnCRLF(boite->document()->toRawText());
}

void MettreDansBoite(QPlainTextEdit *boite, const QString &texte)
{
    boite->setPlainText(QString(texte).replace(CRLF, QStringLiteral("\n")));
}

TBoiteTexte::TBoiteTexte(QWidget *parent) : QPlainTextEdit(parent) {}

QMimeData *TBoiteTexte::createMimeDataFromSelection() const
{
    auto *donnees = new QMimeData;
    donnees->setText(SeparateursEnCRLF(textCursor().selectedText()));
    return donnees;
}

void TBoiteTexte::insertFromMimeData(const QMimeData *source)
{
    // With nothing refused, or data holding no text, the source goes to the base class unchanged.
    if (FRefuses.isEmpty() || source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString texte = source->text();
    for (const QChar c : FRefuses)
        texte.remove(c);
    // A fresh mime object holding only the filtered text; every other format of the source is
    // dropped.
    QMimeData propre;
    propre.setText(texte);
    QPlainTextEdit::insertFromMimeData(&propre);
}
