#include "lecturedocument.h"

#include "framework/documents/fichpb.h"

#include "utility/exception.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

bool chiffres(QStringView v)
{
    return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// How many characters must be changed, added or removed to make t the tag
// "< délimstr ", k underscores, a capital letter, " >" (any capital letter
// matches the tag's own).
qsizetype ecartABalise(QStringView t, qsizetype k)
{
    const QString modele = QStringLiteral("< délimstr ") + QString(k, u'_') + QStringLiteral("A >");
    const qsizetype lettre = modele.size() - 3;
    std::vector<qsizetype> avant(static_cast<size_t>(modele.size()) + 1), ligne(avant.size());
    for (size_t j = 0; j < avant.size(); ++j)
        avant[j] = static_cast<qsizetype>(j);
    for (qsizetype i = 1; i <= t.size(); ++i) {
        ligne[0] = i;
        for (qsizetype j = 1; j <= modele.size(); ++j) {
            const QChar c = t[i - 1];
            const bool egal = j - 1 == lettre ? (c >= u'A' && c <= u'Z') : c == modele[j - 1];
            ligne[j] = std::min({avant[j] + 1, ligne[j - 1] + 1, avant[j - 1] + (egal ? 0 : 1)});
        }
        std::swap(avant, ligne);
    }
    return avant.back();
}

} // namespace

// A line that was meant as a block tag: a tag as EncadrerDelim writes them
// with at most two characters altered, added or removed (a letter, the
// accent, or the accent read as two characters). A name or a line of the
// memo between chevrons is no tag, and its text is kept.
bool RessembleABalise(const QString &ligne)
{
    const QStringView t = SansBlancs(ligne);
    // Text before the tag's "<" or after its ">" was typed beside it: taken
    // for a damaged tag, the line would be rewritten as a tag, and the text
    // dropped.
    const qsizetype ouvre = t.indexOf(u'<');
    const qsizetype ferme = t.lastIndexOf(u'>');
    if (ouvre > 0 || (ferme >= 0 && ferme < t.size() - 1))
        return false;
    constexpr qsizetype ecartPermis = 2;
    // Each character no tag holds takes one change at least: most lines
    // (numbers, words) are no tag at a glance.
    qsizetype etrangers = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool deBalise = (u >= u'A' && u <= u'Z') || u == u'<' || u == u'>' || u == u' ' || u == u'_' ||
                              u == u'd' || u == u'\u00e9' || u == u'l' || u == u'i' || u == u'm' || u == u's' ||
                              u == u't' || u == u'r';
        if (!deBalise && ++etrangers > ecartPermis)
            return false;
    }
    const qsizetype longueurSansSoulignes = QStringLiteral("< délimstr A >").size();
    // A tag takes one more underscore for every 26 tags its value holds:
    // a line of hundreds of them is no tag (and is not compared at length).
    const qsizetype soulignes = t.count(u'_');
    if (soulignes > 200)
        return false;
    for (qsizetype k = std::max<qsizetype>(0, soulignes - ecartPermis); k <= soulignes + ecartPermis; ++k)
        if (std::abs(t.size() - (longueurSansSoulignes + k)) <= ecartPermis && ecartABalise(t, k) <= ecartPermis)
            return true;
    return false;
}

bool BaliseAvecTexte(const QString &ligne, QString &avant, QString &apres)
{
    const QString prefixe = QStringLiteral("< délimstr ");
    for (qsizetype p = ligne.indexOf(prefixe); p >= 0; p = ligne.indexOf(prefixe, p + 1)) {
        // A tag holds one ">", its last character.
        const qsizetype chevron = ligne.indexOf(u'>', p);
        if (chevron < 0)
            return false;
        if (!EstBaliseDelim(QStringView(ligne).sliced(p, chevron + 1 - p)))
            continue;
        avant = ligne.left(p);
        apres = SansBlancsAGauche(QStringView(ligne).mid(chevron + 1)).toString();
        return !Trim(avant).isEmpty() || !apres.isEmpty();
    }
    return false;
}

QString LigneVersionEcrite()
{
    return QStringLiteral("%1_%2").arg(TFichPb::VersionBase).arg(TFichPb::VersionAppli) + CRLF;
}

bool EstLigneVersion(const QString &ligne)
{
    const QString t = Trim(ligne);
    const qsizetype souligne = t.indexOf(QLatin1Char('_'));
    if (souligne < 0)
        return chiffres(t);
    return chiffres(QStringView(t).left(souligne)) && chiffres(QStringView(t).mid(souligne + 1));
}

bool VersionEntiere(const QString &champ, int &v)
{
    const QString t = Trim(champ);
    if (!chiffres(t))
        return false;
    bool ok = false;
    v = t.toInt(&ok, 10);
    if (!ok)
        v = 0;
    return ok;
}

QString ExtraitCite(QStringView texte, qsizetype n)
{
    qsizetype fin = texte.size();
    for (const char16_t c : {u'\r', u'\n'})
        if (const qsizetype p = texte.indexOf(QChar(c)); p >= 0)
            fin = std::min(fin, p);
    return fin <= n ? texte.left(fin).toString() : Abreger(texte, n);
}

QString FinsDeLigneAutresLues()
{
    return QStringLiteral(" a des lignes qui ne finissent pas par CR LF (LF seul, LF CR ou CR seul) : elles sont "
                          "lues comme des lignes et seront enregistrées avec CR LF");
}

QString MessageDe(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}
