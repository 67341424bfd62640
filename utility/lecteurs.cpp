/*
 * Field readers pop a record's next field through the field-list extractors, trim it and convert
 * it, the numeric ones giving 0 for an unreadable or empty field. Beside them sit hexadecimal
 * conversion, an ASCII lowercase, a letter encoding of bytes and a section extractor.
 */
#include "lecteurs.h"

#include "exception.h"
#include "listechamps.h"
#include "nombres.h"

namespace {

double versReel(const QString &champ)
{
    return StrToFloatDef(Trim(champ), 0.0);
}

int32_t versEntier(const QString &champ)
{
    return TexteVersEntierDef(Trim(champ), 0);
}

} // namespace

QString Trim(const QString &s)
{
    // Start is the length cut on the left and length the fully trimmed size: "  ab " gives start 5
    // - 3 = 2 and length 2, so "ab".
    return s.mid(s.size() - SansBlancsAGauche(s).size(), SansBlancs(s).size());
}

QString TrimLeft(const QString &s)
{
    return s.mid(s.size() - SansBlancsAGauche(s).size());
}

QString LireTab(QString &s)
{
    return ExtrairePremier(s, TAB);
}
QString LireLigne(QString &s)
{
    return ExtraireLigne(s);
}

QString LireMot(QString &s)
{
    const QString mot = ExtrairePremier(s, QChar(u' '));
    // Trimming the rest lets the next word start after a run of spaces or tabs rather than come
    // back empty.
    s = TrimLeft(s);
    return mot;
}

double LireTabReel(QString &s)
{
    return versReel(LireTab(s));
}
double LireMotReel(QString &s)
{
    return versReel(LireMot(s));
}
int32_t LireTabEntier(QString &s)
{
    return versEntier(LireTab(s));
}
int32_t LireLigneEntier(QString &s)
{
    return versEntier(LireLigne(s));
}
int32_t LireMotEntier(QString &s)
{
    return versEntier(LireMot(s));
}
bool LireTabBool(QString &s)
{
    // "T" or "t", blanks around it allowed, is the only true field.
    return Trim(LireTab(s)).toUpper() == QLatin1String("T");
}

int64_t HexVersEntier(const QString &s)
{
    // Leading zeros do not count towards the 16 digits a 64-bit value holds.
    qsizetype debut = 0;
    // Stopping one short of the end keeps a last digit, so "0000" reads as 0; more than 16
    // significant digits or any non-hex character gives 0.
    while (debut + 1 < s.size() && s[debut] == QLatin1Char('0'))
        ++debut;
    if (s.isEmpty() || s.size() - debut > 16)
        return 0;
    uint64_t v = 0;
    for (const QChar c : QStringView(s).mid(debut)) {
        const char16_t u = c.unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            return 0;
        v = (v << 4) | uint64_t(d);
    }
    return static_cast<int64_t>(v);
}

QString EntierVersHex(int64_t n)
{
    // Negatives print as their 64-bit two's complement, -1 as sixteen F, which HexVersEntier reads
    // back as -1.
    return QString::number(static_cast<uint64_t>(n), 16).toUpper();
}

QChar CarMinuscule(QChar c)
{
    if (c.unicode() >= 'A' && c.unicode() <= 'Z')
        return QChar(c.unicode() + ('a' - 'A'));
    return c;
}

void CoderDecoderTexte(QByteArray &octets, QByteArray &lettres, char cd)
{
    if (cd == 'C') {
        lettres.resize(octets.size() * 2);
        for (qsizetype i = 0; i < octets.size(); ++i) {
            const auto b = static_cast<unsigned char>(octets[i]);
            // Low nibble first: byte 0x5A gives 'A' + 10 = 'K', then 'A' + 5 = 'F'.
            lettres[2 * i] = static_cast<char>('A' + (b & 15));
            lettres[2 * i + 1] = static_cast<char>('A' + (b >> 4));
        }
    } else if (cd == 'D') {
        // Letters are not checked: any letter gives a byte by the same arithmetic.
        const qsizetype n = lettres.size() / 2;
        octets.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const int bas = static_cast<unsigned char>(lettres[2 * i]) - 'A';
            const int haut = static_cast<unsigned char>(lettres[2 * i + 1]) - 'A';
            octets[i] = static_cast<char>((bas | (haut * 16)) & 0xFF);
        }
    } else {
        throw Exception(QStringLiteral("paramètre CD faux dans l'appel à CoderDecoderTexte"));
    }
}

QByteArray CoderDecoderChaine(const QByteArray &s, char cd)
{
    QByteArray octets;
    QByteArray lettres;
    // Any cd other than 'C' takes the decoding path, where CoderDecoderTexte throws unless it is
    // 'D'.
    if (cd == 'C') {
        octets = s;
        CoderDecoderTexte(octets, lettres, cd);
        return lettres;
    }
    lettres = s;
    CoderDecoderTexte(octets, lettres, cd);
    return octets;
}

QString ExtraireSection(const QString &texte, const QString &nom, const QString &ouvrant, const QString &fermant)
{
    const QString cle = ouvrant + nom + fermant;
    const qsizetype p = texte.indexOf(cle);
    if (p < 0)
        return {};
    const qsizetype debut = p + cle.size();
    // The section runs to the next ouvrant or to the end, fermant not looked for: "[a]x[b]y" with
    // nom "a" gives "x".
    const qsizetype q = ouvrant.isEmpty() ? -1 : texte.indexOf(ouvrant, debut);
    return q < 0 ? texte.mid(debut) : texte.mid(debut, q - debut);
}
