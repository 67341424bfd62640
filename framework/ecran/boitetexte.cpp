#include "boitetexte.h"

#include "utility/listechamps.h"
#include "utility/textesaisi.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

QString TexteDeBoite(const QPlainTextEdit *boite)
{
    return FinsDeLigneCRLF(boite->document()->toRawText());
}

void MettreDansBoite(QPlainTextEdit *boite, const QString &texte)
{
    boite->setPlainText(QString(texte).replace(CRLF, QStringLiteral("\n")));
}

TBoiteTexte::TBoiteTexte(QWidget *parent) : QPlainTextEdit(parent) {}

QMimeData *TBoiteTexte::createMimeDataFromSelection() const
{
    auto *donnees = new QMimeData;
    donnees->setText(FinsDeLigneCRLF(textCursor().selectedText()));
    return donnees;
}
