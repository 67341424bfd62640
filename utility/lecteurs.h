#pragma once
// Field readers: each pops the next field of a record held in a text variable
// and converts it. An exhausted record gives the empty text, 0 or false.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

QString LireTab(QString &s);
QString LireLigne(QString &s);
QString LireMot(QString &s);

double LireTabReel(QString &s);
double LireMotReel(QString &s);
int32_t LireTabEntier(QString &s);
int32_t LireLigneEntier(QString &s);
int32_t LireMotEntier(QString &s);
bool LireTabBool(QString &s);

// Blanks and control characters (code below or equal to space) removed at both ends.
QString Trim(const QString &s);
QString TrimLeft(const QString &s);

// The same on views, for readers that walk a long text without copying it.
// (Inline: the profile reader calls them for every number it reads.)
inline bool EstCarBlanc(QChar c)
{
    return c.unicode() <= 0x20;
}

inline QStringView SansBlancsAGauche(QStringView v)
{
    qsizetype i = 0;
    while (i < v.size() && EstCarBlanc(v[i]))
        ++i;
    return v.mid(i);
}

inline QStringView SansBlancs(QStringView v)
{
    v = SansBlancsAGauche(v);
    qsizetype n = v.size();
    while (n > 0 && EstCarBlanc(v[n - 1]))
        --n;
    return v.left(n);
}

int64_t HexVersEntier(const QString &s);
QString EntierVersHex(int64_t n);

QChar CarMinuscule(QChar c);

// Letter encoding of a byte string: byte b gives "A" + (b & 15), then "A" + (b >> 4).
void CoderDecoderTexte(QByteArray &octets, QByteArray &lettres, char cd);
QByteArray CoderDecoderChaine(const QByteArray &s, char cd);

QString ExtraireSection(const QString &texte, const QString &nom, const QString &ouvrant, const QString &fermant);
