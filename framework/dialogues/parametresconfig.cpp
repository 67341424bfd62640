/*
 * Reads and writes description lines and value lists as SepConfig field lists, and converts
 * between stored values and what the editors show or take. Colours are numbers of the form
 * 0x00BBGGRR, integers are checked with TexteVersEntier, and file filters go from description|mask
 * pairs to the form of the file dialog. None of the functions keeps any state.
 */
#include "parametresconfig.h"

#include "framework/ecran/lignestexte.h"

#include "utility/lecteurs.h"
#include "utility/nombres.h"

#include <QStringList>

#include <cstdint>

QString LigneParamConfig(QChar type, const QString &libelle, const QString &extension, const QString &filtre)
{
    QString ligne = QString(type) + SepConfig + libelle;
    // Without extension or filter, the line stops after the label; when either is given, both
    // fields are written, the empty one included.
    if (!extension.isEmpty() || !filtre.isEmpty())
        ligne += SepConfig + extension + SepConfig + filtre;
    return ligne;
}

ParamConfig LireLigneParamConfig(const QString &ligne)
{
    ParamConfig p;
    const QString type = Trim(StrChamp(0, ligne, SepConfig));
    // Only the first character of the trimmed field counts; an empty field makes a heading.
    p.type = type.isEmpty() ? TypeConfig::Titre : type[0];
    p.libelle = StrChamp(1, ligne, SepConfig);
    p.extension = StrChamp(2, ligne, SepConfig);
    p.filtre = StrChamp(3, ligne, SepConfig);
    return p;
}

QList<ParamConfig> LireDescriptionConfig(const QString &description)
{
    QList<ParamConfig> params;
    for (const QString &ligne : LignesTexte(description))
        params << LireLigneParamConfig(ligne);
    return params;
}

QString ValeurConfig(const QString &valeurs, int i)
{
    return StrChamp(i, valeurs, SepConfig);
}

QString RemplacerValeurConfig(const QString &valeurs, int i, const QString &valeur)
{
    // A separator inside a value would shift every value after it.
    QString v = valeur;
    v.remove(SepConfig);
    return StrRemplacer(i, v, valeurs, SepConfig);
}

bool TypeAvecRecherche(QChar type)
{
    return type == TypeConfig::Dossier || type == TypeConfig::Fichier || type == TypeConfig::NomFichier ||
           type == TypeConfig::Liste;
}

QChar TypeEdition(QChar type, bool recherche)
{
    // Example: a file line ('2') with recherche false is edited as text ('5'); the other types
    // keep their own editor.
    return !recherche && TypeAvecRecherche(type) ? TypeConfig::Texte : type;
}

QString TexteValeurAffiche(QChar type, const QString &valeur)
{
    if (type == TypeConfig::Titre || type == TypeConfig::Couleur)
        return {};
    return valeur;
}

bool LireSaisieEntier(const QString &saisie, QString &valeur)
{
    const QString t = Trim(saisie);
    int32_t n = 0;
    if (!TexteVersEntier(t, n))
        return false;
    // The trimmed text is kept as typed, not the number read, so "$1F" stays "$1F".
    valeur = t;
    return true;
}

QColor CouleurDeValeur(const QString &valeur)
{
    int32_t n = 0;
    if (!TexteVersEntier(Trim(valeur), n) || n < 0 || n > 0xFFFFFF)
        return QColor(0, 0, 0);
    // Example: 255 gives pure red, 65280 (0x00FF00) pure green, and 16711680 (0xFF0000) pure blue.
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

QString ValeurDeCouleur(const QColor &couleur)
{
    // This is the inverse of CouleurDeValeur: blue (0, 0, 255) gives "16711680".
    const int32_t n = couleur.red() | (couleur.green() << 8) | (couleur.blue() << 16);
    return QString::number(n);
}

QString FiltreQt(const QString &filtre)
{
    const QStringList morceaux = filtre.split(QLatin1Char('|'));
    QStringList filtres;
    // Pieces are read in pairs, so an odd last piece (a description with no mask) is never
    // reached.
    for (qsizetype i = 0; i + 1 < morceaux.size(); i += 2) {
        const QString description = morceaux[i].trimmed();
        QStringList listeMasques;
        for (const QString &m : morceaux[i + 1].split(QLatin1Char(';')))
            if (!m.trimmed().isEmpty())
                listeMasques << m.trimmed();
        const QString masques = listeMasques.join(QLatin1Char(' '));
        // A pair whose masks are all blank is dropped.
        if (masques.isEmpty())
            continue;
        const QString suffixe = QLatin1Char('(') + masques + QLatin1Char(')');
        const QString suffixeBrut = QLatin1Char('(') + morceaux[i + 1].trimmed() + QLatin1Char(')');
        // Example: "Texte|*.txt;*.csv" gives "Texte (*.txt *.csv)", "Texte (*.txt)|*.txt" is kept
        // as given, and "|*.txt" gives "(*.txt)".
        if (description.endsWith(suffixe) || description.endsWith(suffixeBrut))
            filtres << description;
        else if (description.isEmpty())
            filtres << suffixe;
        else
            filtres << description + QLatin1Char(' ') + suffixe;
    }
    // The file dialog takes its filters separated by ";;".
    return filtres.join(QStringLiteral(";;"));
}
