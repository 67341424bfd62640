#include "langues.h"

#include "utility/exception.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"
#include "utility/textes.h"

namespace {

// The lines of the file, taken one after the other.
class LignesNdC
{
public:
    // Lines end with LF or CR LF: the trim takes the CR away.
    explicit LignesNdC(const QString &contenu) : m_lignes(contenu.split(QLatin1Char('\n'))) {}

    // The next line that holds something besides a comment, trimmed and
    // without its comment. With arretSurVide, a blank line ends the search
    // with the empty text. The empty text too when the lines run out.
    QString Suivante(bool arretSurVide)
    {
        while (m_pos < m_lignes.size()) {
            QString ligne = Trim(m_lignes[m_pos++]);
            if (arretSurVide && ligne.isEmpty())
                return {};
            const qsizetype commentaire = ligne.indexOf(QLatin1String(";;"));
            if (commentaire >= 0)
                ligne = Trim(ligne.left(commentaire));
            if (!ligne.isEmpty())
                return ligne;
        }
        return {};
    }

private:
    QStringList m_lignes;
    qsizetype m_pos = 0;
};

struct EtatProgramme
{
    TextesNdC textes;
    QString fichier;
};

EtatProgramme &etatProgramme()
{
    static EtatProgramme etat;
    return etat;
}

// The text between the ">" and "<" marks, with its CR LF; false without them.
bool lireTexteMarque(const QString &ligne, QString &entree)
{
    if (ligne.size() < 2 || !ligne.startsWith(QLatin1Char('>')) || !ligne.endsWith(QLatin1Char('<')))
        return false;
    entree += ligne.mid(1, ligne.size() - 2) + CRLF;
    return true;
}

} // namespace

bool LireTextesNdC(const QString &contenu, TextesNdC &etat)
{
    etat.Textes.clear();
    etat.Langues.clear();
    etat.NbLangues = 0;
    LignesNdC lignes(contenu);
    for (QString nom = lignes.Suivante(true); !nom.isEmpty(); nom = lignes.Suivante(true)) {
        etat.Langues += (etat.NbLangues > 0 ? CRLF : QString()) + nom.toLower();
        ++etat.NbLangues;
    }
    etat.LangueIdx = 0;

    for (QString ligne = lignes.Suivante(false); !ligne.isEmpty(); ligne = lignes.Suivante(false)) {
        int32_t numero = 0;
        if (!ValeurEntiere(ligne, numero) || numero < 1 || numero > NumeroTexteMaxNdC)
            return false;
        QString entree;
        for (int i = 0; i < etat.NbLangues; ++i)
            if (!lireTexteMarque(lignes.Suivante(false), entree))
                return false;
        if (etat.Textes.size() <= numero)
            etat.Textes.resize(numero + 1);
        etat.Textes[numero] = entree.replace(QLatin1Char('_'), TAB);
    }
    return true;
}

int IndiceLangue(const QString &langues, const QString &nom)
{
    const QString cherche = nom.toLower();
    const QStringList noms = langues.split(CRLF);
    const qsizetype i = noms.indexOf(cherche);
    return i < 0 ? 0 : static_cast<int>(i);
}

QString LangueCourante(const TextesNdC &etat)
{
    const QString nom = etat.NbLangues > 0 ? StrLigne(etat.LangueIdx, etat.Langues) : QString();
    return nom.isEmpty() ? QStringLiteral("erreur") : nom;
}

const TextesNdC &EtatTextesNdC()
{
    return etatProgramme().textes;
}

QString FichierTextesNdC()
{
    const QString &fichier = etatProgramme().fichier;
    return fichier.isEmpty() ? RepertoireAppli() + QStringLiteral("textesndc.txt") : fichier;
}

void DefinirFichierTextesNdC(const QString &chemin)
{
    etatProgramme().fichier = chemin;
}

bool ChargerTextesNdC(bool messages)
{
    const QString chemin = FichierTextesNdC();
    QString contenu;
    bool lu = true;
    try {
        ChargerTexte(chemin, contenu);
    } catch (const Exception &) {
        lu = false; // a folder, a file refused to us, or one far too large
    }
    if (lu && Trim(contenu).isEmpty()) {
        if (messages)
            MessageCentre(QStringLiteral("pas trouvé le fichier des textes de NdC : ") + chemin);
        return false;
    }
    if (!lu || !LireTextesNdC(contenu, etatProgramme().textes)) {
        if (messages)
            MessageCentre(QStringLiteral("fichier des textes de NdC illisible : ") + chemin);
        return false;
    }
    return true;
}

void SetLangue(const QString &nom)
{
    TextesNdC &etat = etatProgramme().textes;
    if (etat.Textes.isEmpty())
        ChargerTextesNdC(true);
    etat.LangueIdx = IndiceLangue(etat.Langues, nom);
}

QString LangueCourante()
{
    return LangueCourante(EtatTextesNdC());
}

void ViderTextesNdC()
{
    etatProgramme().textes = TextesNdC{};
}
