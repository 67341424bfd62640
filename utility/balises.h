#pragma once
// A small markup for short rich texts kept in plain strings: runs of text
// interrupted by codes "&&", one code character, an argument, "&". The codes
// switch bold, italic, underline and colour (@), change the font (#), give a
// run as an argument (P), a Greek run (\), a superscript (+) or a subscript
// (-). Any other code is dropped with its argument.
#include <QChar>
#include <QString>

#include <vector>

// One step of a marked-up text: a run, then the code that follows it (a null
// character when the text ended) and the code's argument.
struct MorceauBalise
{
    QString texte;
    QChar code;
    QString argument;
};

// The colour of a colour letter of the "@" code (N, R, V, B, J) as an HTML
// colour name, which every renderer reads alike; empty for any other letter.
QString CouleurHtml(QChar lettre);

// Cuts the text into runs and codes from left to right. Never fails: a code
// without its closing "&" takes the rest of the text as its argument.
std::vector<MorceauBalise> DecouperBalises(const QString &S);

// The runs and the arguments of the codes P and \, in order.
QString BalisesVersTexte(const QString &S);

// The text as HTML: CR LF become <BR>; the characters "<", ">" and "&" of the
// text itself are escaped so that they show as written.
QString BalisesVersHtml(const QString &S);
