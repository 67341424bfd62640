#include "donnees.h"

#include "utility/lecteurs.h"
#include "utility/nombres.h"

#include <QStringView>

namespace {

// Views instead of copies: a document holds many profiles of a few dozen
// lines. Blanks are those of the field readers.

// The word up to the first space or ";"; reste keeps what follows a space
// without its leading blanks, and the ";" itself, which opens the comment: a
// comment may follow a number without a blank between them.
QStringView MotSuivant(QStringView &reste)
{
    qsizetype p = 0;
    while (p < reste.size() && reste[p] != u' ' && reste[p] != u';')
        ++p;
    const QStringView mot = reste.left(p);
    if (p == reste.size())
        reste = QStringView();
    else if (reste[p] == u';')
        reste = reste.mid(p);
    else
        reste = SansBlancsAGauche(reste.mid(p + 1));
    return mot;
}

double Reel(QStringView mot)
{
    return StrToFloatDef(SansBlancs(mot), 0.0);
}

// Calls f(number, line) for each line of a profile that gives a point: its
// number counting every line from 1, its text without the blanks around it.
// Lines end with CR LF; a bare LF (text pasted from elsewhere) ends a line
// too, its CR, when there is one, going with the trimmed blanks.
template <typename F> void ParcourirPoints(QStringView texte, F f)
{
    qsizetype debut = 0;
    int numero = 0;
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(u'\n', debut);
        if (fin < 0)
            fin = texte.size();
        const QStringView ligne = SansBlancs(texte.mid(debut, fin - debut));
        debut = fin + 1;
        ++numero;
        if (!ligne.isEmpty() && ligne.front() != u';')
            f(numero, ligne);
    }
}

} // namespace

TAryPtsParoi LireProfil(const QString &s)
{
    TAryPtsParoi points;
    // One point a line at most: the lines are counted first.
    points.reserve(static_cast<size_t>(s.count(u'\n') + (s.endsWith(u'\n') ? 0 : 1)));
    ParcourirPoints(s, [&](int, QStringView ligne) {
        TPtParoi p;
        p.ray = Reel(MotSuivant(ligne));
        p.niv = Reel(MotSuivant(ligne));
        // What remains is the comment behind the ";" that introduces it (the
        // first character is dropped whatever it is).
        p.comm = ligne.mid(1).toString();
        points.push_back(std::move(p));
    });
    return points;
}

namespace {

// The radius and the level of a line that gives a point read as numbers.
bool PointLisible(QStringView ligne)
{
    const QStringView rayon = SansBlancs(MotSuivant(ligne));
    const QStringView niveau = SansBlancs(MotSuivant(ligne));
    double v = 0.0;
    return TexteVersReel(rayon, v) && TexteVersReel(niveau, v);
}

} // namespace

TLigneIllisible PremiereLigneIllisible(const QString &s)
{
    TLigneIllisible r;
    ParcourirPoints(s, [&](int numero, const QStringView ligne) {
        if (r.numero == 0 && !PointLisible(ligne)) {
            r.numero = numero;
            r.texte = ligne.toString();
        }
    });
    return r;
}

std::vector<TLigneProfil> LignesProfil(const QString &s)
{
    std::vector<TLigneProfil> lignes;
    ParcourirPoints(s, [&](int numero, const QStringView ligne) {
        lignes.push_back(TLigneProfil{numero, ligne.toString(), PointLisible(ligne)});
    });
    return lignes;
}
