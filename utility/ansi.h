#pragma once
// The "ANSI code page" of the program's files is Windows-1252, whatever the
// machine's locale, so that documents read the same on every machine.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString AnsiVersTexte(QByteArrayView octets);

// Characters that Windows-1252 cannot hold become "?".
QByteArray TexteVersAnsi(const QString &texte);

// True when every character of the text survives TexteVersAnsi.
bool EstRepresentableAnsi(const QString &texte);

// The characters of the text that Windows-1252 cannot hold, each once, in order.
QString CaracteresNonAnsi(const QString &texte);
