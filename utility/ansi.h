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

// The text as a Windows-1252 file gives it back: what TexteVersAnsi writes,
// read again. Each character the code page cannot hold is one "?", a
// character beyond 16 bits (a surrogate pair) included.
QString TexteCommeAnsi(const QString &texte);

// The characters of the text that Windows-1252 cannot hold, each once, in
// order; a surrogate pair is one character, a lone surrogate is told as the
// replacement character U+FFFD.
QString CaracteresNonAnsi(const QString &texte);

// One character as text: a code unit, or a surrogate pair beyond 16 bits.
// Unlike a UTF-32 conversion (QString::fromUcs4), it keeps U+FEFF, which
// such a conversion takes for a byte-order mark and drops.
QString TexteDuCaractere(char32_t c);
