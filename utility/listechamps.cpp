/*
 * Separator-delimited field lists, line-end normalisation and a few text helpers. Field lookups
 * and edits mostly work on a copy with one separator appended, so every field, the last included,
 * ends with a separator a search can find, and the result drops that separator again. PosNum turns
 * a field number into a position by walking separators from the start; StrChamp and StrInserer
 * build on it, while StrSupp and StrIndice walk the same way. Each function taking a separator
 * checks it through verifierSep before searching, so an empty one throws.
 */
#include "listechamps.h"

#include "exception.h"

#include <algorithm>

namespace {

// An empty separator would match everywhere and loop forever.
void verifierSep(const QString &sep)
{
    if (sep.isEmpty())
        throw Exception(QStringLiteral("séparateur vide"));
}

} // namespace

QString Abreger(QStringView texte, qsizetype n)
{
    if (texte.size() <= n)
        return texte.toString();
    // An n below 1 still aims at one character; a high surrogate at the cut is dropped so its pair
    // stays whole: "abcdef" with n = 3 gives "abc…".
    qsizetype k = std::max<qsizetype>(n, 1);
    if (texte[k - 1].isHighSurrogate())
        --k;
    return texte.left(k).toString() + QStringLiteral("…");
}

QString SansEspaces(const QString &s)
{
    QString r;
    r.reserve(s.size());
    // Only the space and the no-break space U+00A0 go; tabs and line ends stay.
    for (const QChar c : s)
        if (c != QChar(0x20) && c != QChar(0xA0))
            r += c;
    return r;
}

bool FinsDeLigneCRLF(QStringView texte)
{
    // Stepping by two passes over the LF just checked; the second loop then catches each LF with
    // no CR before it.
    for (qsizetype i = texte.indexOf(u'\r'); i >= 0; i = texte.indexOf(u'\r', i + 2))
        if (i + 1 >= texte.size() || texte[i + 1] != u'\n')
            return false;
    for (qsizetype i = texte.indexOf(u'\n'); i >= 0; i = texte.indexOf(u'\n', i + 1))
        if (i == 0 || texte[i - 1] != u'\r')
            return false;
    return true;
}

QString FinsDeLigneEnCRLF(QStringView texte)
{
    if (FinsDeLigneCRLF(texte))
        return texte.toString();
    const auto finDeLigne = [&](qsizetype i) { return texte[i] == u'\r' || texte[i] == u'\n'; };
    QString r;
    // A sixteenth more room for the CRs that get added.
    r.reserve(texte.size() + texte.size() / 16);
    for (qsizetype i = 0; i < texte.size();) {
        if (!finDeLigne(i)) {
            r.append(texte[i++]);
            continue;
        }
        // A run of line end characters: one line end for each CR LF in it,
        // what stands alone before one belonging to it; then one for each
        // CR, LF or LF CR pair after the last.
        qsizetype fin = i;
        while (fin < texte.size() && finDeLigne(fin))
            ++fin;
        qsizetype apres = i;
        // Example runs: CR CR LF gives one CR LF (the lone CR belongs to it), LF CR one, CR LF LF
        // two, LF LF two.
        for (qsizetype k = i; k + 1 < fin;) {
            if (texte[k] == u'\r' && texte[k + 1] == u'\n') {
                r.append(CRLF);
                k += 2;
                apres = k;
            } else {
                ++k;
            }
        }
        // Starts after the last CR LF of the run, so only what follows it counts; an LF directly
        // followed by a CR is one line end.
        for (qsizetype k = apres; k < fin; k += (k + 1 < fin && texte[k] == u'\n' && texte[k + 1] == u'\r') ? 2 : 1)
            r.append(CRLF);
        i = fin;
    }
    return r;
}

QString SurUneLigne(QStringView texte)
{
    // Most texts hold no line end: they are given back as they are.
    if (!texte.contains(u'\r') && !texte.contains(u'\n'))
        return texte.toString();
    // "a\r\nb\nc" becomes "a b c".
    return FinsDeLigneEnCRLF(texte).replace(CRLF, QStringLiteral(" "));
}

int NbSeparateurs(const QString &liste, const QString &sep)
{
    verifierSep(sep);
    int n = 0;
    // The search resumes past each hit, so occurrences never overlap: "--" in "---" counts once.
    for (qsizetype p = liste.indexOf(sep); p >= 0; p = liste.indexOf(sep, p + sep.size()))
        ++n;
    return n;
}

int NbChamps(const QString &liste, const QString &sep)
{
    verifierSep(sep);
    // The empty list has no field, "a" has one and "a,,b" three.
    return liste.isEmpty() ? 0 : NbSeparateurs(liste, sep) + 1;
}

int NbLignes(const QString &s)
{
    return NbChamps(s, CRLF);
}

int PosNum(int n, const QString &liste, const QString &sep)
{
    if (n < 0)
        throw Exception(QStringLiteral("PosNum : index négatif"));
    verifierSep(sep);
    if (liste.isEmpty())
        return 0;
    qsizetype p = 0;
    // Each turn passes one separator: "ab,cd" with n = 1 finds the comma at 2 and gives position
    // 4; too few separators give 0.
    for (int i = 0; i < n; ++i) {
        const qsizetype q = liste.indexOf(sep, p);
        if (q < 0)
            return 0;
        p = q + sep.size();
    }
    return static_cast<int>(p) + 1;
}

QString ExtrairePremier(QString &s, const QString &sep)
{
    verifierSep(sep);
    const qsizetype p = s.indexOf(sep);
    // Without a separator the whole text is the field and s is left empty.
    if (p < 0) {
        QString r = s;
        s.clear();
        return r;
    }
    QString r = s.left(p);
    s.remove(0, p + sep.size());
    return r;
}

QString ExtrairePremier(QString &s, QChar sep)
{
    return ExtrairePremier(s, QString(sep));
}
QString ExtraireLigne(QString &s)
{
    return ExtrairePremier(s, CRLF);
}

QString ExtraireDernier(QString &s, const QString &sep)
{
    verifierSep(sep);
    // Searching again one character after each hit sees overlapping
    // occurrences of a multi-character separator: the last start wins.
    qsizetype dernier = -1;
    for (qsizetype p = s.indexOf(sep); p >= 0; p = s.indexOf(sep, p + 1))
        dernier = p;
    if (dernier < 0) {
        QString r = s;
        s.clear();
        return r;
    }
    QString r = s.mid(dernier + sep.size());
    s.truncate(dernier);
    return r;
}

QString ExtraireDernier(QString &s, QChar sep)
{
    return ExtraireDernier(s, QString(sep));
}

QString StrChamp(int n, const QString &liste, const QString &sep)
{
    verifierSep(sep);
    // With the separator appended, the search at q always finds one after a found field: "a,b"
    // with n = 1 reads "a,b,", p = 3, q = 3, giving "b".
    const QString copie = liste.isEmpty() ? liste : liste + sep;
    const int p = PosNum(n, copie, sep);
    if (p == 0)
        return {};
    const qsizetype q = copie.indexOf(sep, p - 1);
    if (q < 0)
        return {};
    return copie.mid(p - 1, q - (p - 1));
}

QString StrChamp(int n, const QString &liste, QChar sep)
{
    return StrChamp(n, liste, QString(sep));
}
QString StrLigne(int n, const QString &s)
{
    return StrChamp(n, s, CRLF);
}

QString StrInserer(int n, const QString &champ, const QString &liste, const QString &sep, bool remplacer)
{
    if (n < 0)
        throw Exception(QStringLiteral("StrInserer : index négatif"));
    verifierSep(sep);
    QString w = liste.isEmpty() ? liste : liste + sep;
    // nb is the field count of liste; n at or past it pads with empty fields and appends,
    // replacing too: inserting "x" at 3 in "a,b" gives "a,b,,x".
    const int nb = NbSeparateurs(w, sep);
    if (n >= nb) {
        for (int i = nb; i < n; ++i)
            w += sep;
        w += champ + sep;
    } else {
        const int p = PosNum(n, w, sep) - 1;
        // Replacing removes field n with its separator, then the new field goes in at the same
        // place.
        if (remplacer) {
            const qsizetype q = w.indexOf(sep, p);
            w.remove(p, q + sep.size() - p);
        }
        w.insert(p, champ + sep);
    }
    w.chop(sep.size());
    return w;
}

QString StrInserer(int n, const QString &champ, const QString &liste, QChar sep)
{
    return StrInserer(n, champ, liste, QString(sep), false);
}
QString StrInsererLigne(int n, const QString &champ, const QString &liste)
{
    return StrInserer(n, champ, liste, CRLF, false);
}
QString StrRemplacer(int n, const QString &champ, const QString &liste, QChar sep)
{
    return StrInserer(n, champ, liste, QString(sep), true);
}
QString StrRemplacer(int n, const QString &champ, const QString &liste, const QString &sep)
{
    return StrInserer(n, champ, liste, sep, true);
}
QString StrRemplacerLigne(int n, const QString &champ, const QString &liste)
{
    return StrInserer(n, champ, liste, CRLF, true);
}

QString StrAjouter(const QString &champ, const QString &liste, const QString &sep, bool unique)
{
    verifierSep(sep);
    // Uniqueness is a whole-field match through StrIndice.
    if (unique && StrIndice(champ, liste, sep) != -1)
        return liste;
    if (liste.isEmpty())
        return champ;
    return liste + sep + champ;
}

QString StrAjouter(const QString &champ, const QString &liste, QChar sep, bool unique)
{
    return StrAjouter(champ, liste, QString(sep), unique);
}
QString StrAjouterLigne(const QString &champ, const QString &liste, bool unique)
{
    return StrAjouter(champ, liste, CRLF, unique);
}

QString StrSupp(int n, const QString &liste, const QString &sep)
{
    if (n < 0)
        throw Exception(QStringLiteral("StrSupp : index négatif"));
    verifierSep(sep);
    // Even the empty list holds one empty field here: n = 0 gives the empty text, n = 1 throws.
    QString w = liste + sep;
    qsizetype p = 0;
    qsizetype q = 0;
    for (;;) {
        q = w.indexOf(sep, p);
        if (q < 0)
            throw Exception(QStringLiteral("StrSupp:index après la fin"));
        if (n == 0)
            break;
        p = q + sep.size();
        --n;
    }
    w.remove(p, q + sep.size() - p);
    // Deleting the only field leaves nothing to chop.
    if (!w.isEmpty())
        w.chop(sep.size());
    return w;
}

QString StrSupp(int n, const QString &liste, QChar sep)
{
    return StrSupp(n, liste, QString(sep));
}
QString StrSuppLigne(int n, const QString &liste)
{
    return StrSupp(n, liste, CRLF);
}

int StrIndice(const QString &champ, const QString &liste, const QString &sep)
{
    verifierSep(sep);
    // Separators on both sides make the match whole-field: "b" in "ab,b" is field 1, never part of
    // "ab".
    const QString aiguille = sep + champ + sep;
    const QString botte = sep + liste + sep;
    int i = 0;
    qsizetype p = 0;
    for (;;) {
        if (QStringView(botte).mid(p).startsWith(aiguille))
            return i;
        // Each step moves to the next separator and counts one more field.
        p = botte.indexOf(sep, p + 1);
        if (p < 0)
            return -1;
        ++i;
    }
}
