#include "colonnes.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::vector<FormatColonnes> &TabColonnes()
{
    static std::vector<FormatColonnes> table;
    return table;
}

// The width of a token: what follows its first character, 10 when that is not
// an integer.
int LargeurJeton(const QString &jeton)
{
    return TexteVersEntierDef(jeton.mid(1), 10);
}

FormatColonnes LireFormat(QString ligne)
{
    FormatColonnes f;
    f.numeroTable = LireMotEntier(ligne);
    f.texteColonnes = ligne.left(63);
    while (!ligne.isEmpty()) {
        const QString jeton = LireMot(ligne);
        if (jeton.isEmpty())
            continue;
        ColonneFormat c;
        c.alignement = jeton.at(0);
        c.largeurPc = LargeurJeton(jeton);
        f.colonnes.push_back(c);
    }
    // Spread the columns over the line, one separator between two columns;
    // widths adding up to less than 100 leave the rest to the last column.
    // Odd widths (negative, huge) must neither overflow nor put a column
    // billions of characters away: the sums are kept in 64 bits, the running
    // values within 32 bits, and the positions within the 16 bits the format
    // was designed to hold.
    const auto borne32 = [](int64_t v) {
        return std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    };
    const auto position16 = [](int64_t v) {
        return static_cast<int>(
            std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    };
    const int n = f.NbColonnes();
    int64_t disponible = LargeurLigneListage + 1 - n;
    int64_t restePc = 100;
    int64_t position = 1;
    for (int k = 0; k < n; ++k) {
        ColonneFormat &c = f.colonnes[static_cast<size_t>(k)];
        c.premier = position16(position);
        if (k == n - 1) {
            c.dernier = LargeurLigneListage;
            break;
        }
        int64_t w = 0;
        if (restePc != 0) {
            const int32_t produit = static_cast<int32_t>(disponible * c.largeurPc);
            w = static_cast<int64_t>(std::nearbyint(double(produit) / double(restePc))); // halves to even
        }
        restePc = std::clamp<int64_t>(restePc - c.largeurPc, 0, std::numeric_limits<int32_t>::max());
        disponible = borne32(disponible - w);
        c.dernier = position16(position + w - 1);
        position = int64_t(c.dernier) + 2;
    }
    return f;
}

} // namespace

void DefinirColonnesListage(const QString &specs)
{
    std::vector<FormatColonnes> formats;
    QString reste = specs;
    while (!reste.isEmpty()) {
        const QString ligne = LireLigne(reste);
        if (!ligne.isEmpty())
            formats.push_back(LireFormat(ligne));
    }
    TabColonnes() = std::move(formats);
}

int NbFormatsColonnes()
{
    return static_cast<int>(TabColonnes().size());
}

const FormatColonnes *FormatColonnesIndex(int index)
{
    const auto &table = TabColonnes();
    if (table.empty())
        return nullptr;
    if (index < 0 || index >= static_cast<int>(table.size()))
        throw EErrTbl(QStringLiteral("lecture hors tableau"));
    return &table[static_cast<size_t>(index)];
}

QString FormaterLigneColonnes(const QString &texte, bool entete, int IxCols)
{
    const FormatColonnes *f = FormatColonnesIndex(IxCols);
    if (f == nullptr)
        return texte; // no format at all: the row as it stands
    QString reste = texte;
    QString ligne;
    for (int k = 0; k < f->NbColonnes(); ++k) {
        const ColonneFormat &c = f->colonnes[static_cast<size_t>(k)];
        if (k > 0)
            ligne += QLatin1Char('|');
        const QString valeur = LireTab(reste);
        const QChar alignement = entete ? QChar(u'C') : c.alignement;
        // A value too long is written whole; the next cells aim again at their
        // own last position, so the columns realign as soon as there is room.
        const qsizetype remplissage = c.dernier - ligne.size() - valeur.size();
        if (remplissage <= 0) {
            ligne += valeur;
        } else if (alignement == u'C') {
            ligne += QString(remplissage / 2, u' ') + valeur + QString(remplissage - remplissage / 2, u' ');
        } else if (alignement == u'D') {
            ligne += QString(remplissage, u' ') + valeur;
        } else if (alignement == u'G') {
            ligne += valeur + QString(remplissage, u' ');
        } else {
            ligne += valeur;
        }
    }
    return ligne;
}
