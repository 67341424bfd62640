/*
 * TexteVirgules and LireTexteVirgules work as a pair: every entry that a plain split at commas and
 * blanks would cut or lose is quoted on writing, so reading gives back the entries written, empty
 * ones included.
 */
#include "histofichiers.h"

namespace {

constexpr QChar Guillemet = QLatin1Char('"');
constexpr QChar Virgule = QLatin1Char(',');

// Any code unit up to the space counts, so control characters are blanks here too.
bool EstBlanc(QChar c)
{
    return c.unicode() <= u' ';
}

bool AGuillemeter(const QString &s)
{
    for (QChar c : s)
        if (EstBlanc(c) || c == Guillemet || c == Virgule)
            return true;
    return false;
}

} // namespace

QString TexteVirgules(const QStringList &entrees)
{
    // A lone empty entry is written "" so that it reads back as one entry.
    if (entrees.size() == 1 && entrees[0].isEmpty())
        return QStringLiteral("\"\"");
    QStringList parties;
    for (const QString &e : entrees) {
        // For example a"b becomes "a""b", and an empty entry among others stays unquoted.
        if (AGuillemeter(e)) {
            QString q = e;
            q.replace(Guillemet, QStringLiteral("\"\""));
            parties << Guillemet + q + Guillemet;
        } else {
            parties << e;
        }
    }
    return parties.join(Virgule);
}

QStringList LireTexteVirgules(const QString &texte)
{
    QStringList liste;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    auto sauterBlancs = [&] {
        while (i < n && EstBlanc(texte[i]))
            ++i;
    };
    sauterBlancs();
    while (i < n) {
        QString entree;
        if (texte[i] == Guillemet) {
            ++i;
            while (i < n) {
                // A doubled quote stands for one quote; a lone quote closes the entry, and an
                // unclosed one takes the rest of the text.
                if (texte[i] == Guillemet) {
                    if (i + 1 < n && texte[i + 1] == Guillemet) {
                        entree += Guillemet;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entree += texte[i++];
            }
        } else {
            // An unquoted entry ends at a blank or a comma, so ",a" gives "" then "a".
            const qsizetype debut = i;
            while (i < n && !EstBlanc(texte[i]) && texte[i] != Virgule)
                ++i;
            entree = texte.mid(debut, i - debut);
        }
        liste << entree;
        sauterBlancs();
        if (i < n && texte[i] == Virgule) {
            ++i;
            if (i == n)
                liste << QString(); // a final "," ends with an empty entry
            sauterBlancs();
        }
    }
    return liste;
}
