/*
 * Tests the reader of the NdC texts file and the program-wide language state built on it. A table
 * of files drives a parameterised test of LireTextesNdC on a fresh TextesNdC. As these cases show,
 * the file lists language names until a blank line; each entry is then a positive number followed
 * by one line per language, written between '>' and '<'. Names are lowercased and joined by CR LF,
 * ";;" starts a comment, '_' becomes a tab, and numbers run from 1 to 99999. The LangueTemp
 * fixture covers ChargerTextesNdC, SetLangue, LangueCourante and EtatTextesNdC on a file in a
 * temporary folder.
 */
#include "framework/dialogues/langues.h"

#include "common/dossiertemp.h"
#include "common/nomcas.h"
#include "framework/impression.h"
#include "framework/languetemp.h"
#include "utility/systeme.h"
#include "utility/textes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct CasFichier
{
    // Describes the case and, through NomCas, names the test instance.
    const char *nom;
    const char *contenu;
    // The expected return of LireTextesNdC.
    bool lisible;
    const char *langues; // joined by CR LF
    int nbLangues;
    const char *courante; // LangueCourante
    int numero;           // a text number to look at (0: none)
    const char *texte;    // its entry
    // The array has the highest entry number plus one slots. For example, entry 99999 makes
    // 100000.
    int tailleTextes;     // size of the text array
};

// The layout of the file, and its faults, case by case.
const CasFichier CasFichiers[] = {
    {"deux langues et un texte", "Français\r\nEnglish\r\n\r\n1\r\n>oui<\r\n>yes<\r\n", true, "français\r\nenglish", 2,
     "français", 1, "oui\r\nyes\r\n", 2},
    {"fins de ligne LF", "français\nenglish\n\n3\n>a<\n>b<\n", true, "français\r\nenglish", 2, "français", 3,
     "a\r\nb\r\n", 4},
    {"première ligne vide : aucune langue", "\r\n2\r\n5\r\n", true, "", 0, "erreur", 5, "", 6},
    {"première ligne vide puis un nom : illisible", "\r\nfrançais\r\n", false, "", 0, "erreur", 0, "", 0},
    {"une seule ligne marquée pour deux langues", "fr\r\nen\r\n\r\n1\r\n>a<\r\n", false, "fr\r\nen", 2, "fr", 0, "", 0},
    {"une ligne sans ses marques", "fr\r\n\r\n1\r\na<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"marque fermante manquante", "fr\r\n\r\n1\r\n>a\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"le soulignement devient une tabulation", "fr\r\n\r\n1\r\n>a_b<\r\n", true, "fr", 1, "fr", 1, "a\tb\r\n", 2},
    {"commentaire après un nom de langue", "français ;; la langue du démarrage\r\n\r\n", true, "français", 1,
     "français", 0, "", 0},
    {"lignes de commentaire dans la liste", ";; langues\r\nfr\r\n  ;; suite\r\nen\r\n\r\n", true, "fr\r\nen", 2, "fr",
     0, "", 0},
    {"fin juste après les langues", "fr\r\nen\r\n", true, "fr\r\nen", 2, "fr", 0, "", 0},
    {"blancs et commentaires entre les lignes d'une entrée",
     "fr\r\nen\r\n\r\n;; un texte\r\n2\r\n\r\n  >x< \r\n;; la suite\r\n>y<\r\n", true, "fr\r\nen", 2, "fr", 2,
     "x\r\ny\r\n", 3},
    {"un numéro repris remplace le texte", "fr\r\n\r\n1\r\n>a<\r\n1\r\n>b<\r\n", true, "fr", 1, "fr", 1, "b\r\n", 2},
    {"numéro nul", "fr\r\n\r\n0\r\n>a<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"numéro négatif", "fr\r\n\r\n-3\r\n>a<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"numéro qui n'est pas un nombre", "fr\r\n\r\nun\r\n>a<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"le plus grand numéro permis", "fr\r\n\r\n99999\r\n>a<\r\n", true, "fr", 1, "fr", 99999, "a\r\n", 100000},
    {"numéro au-delà de la borne", "fr\r\n\r\n100000\r\n>a<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"deux milliards", "fr\r\n\r\n2000000000\r\n>a<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"numéro hors des entiers", "fr\r\n\r\n99999999999\r\n>a<\r\n", false, "fr", 1, "fr", 0, "", 0},
    {"le texte lu avant la faute reste", "fr\r\n\r\n4\r\n>a<\r\n5\r\nb\r\n", false, "fr", 1, "fr", 4, "a\r\n", 5},
};

class LectureTextesNdC : public ::testing::TestWithParam<CasFichier>
{
};

} // namespace

TEST_P(LectureTextesNdC, SeLitCommeAttendu)
{
    const CasFichier &c = GetParam();
    SCOPED_TRACE(c.nom);
    TextesNdC etat;
    // Set to a nonzero value so the test shows that reading resets it to 0.
    etat.LangueIdx = 3;
    EXPECT_EQ(LireTextesNdC(QString::fromUtf8(c.contenu), etat), c.lisible);
    EXPECT_EQ(etat.Langues, QString::fromUtf8(c.langues));
    EXPECT_EQ(etat.NbLangues, c.nbLangues);
    EXPECT_EQ(etat.LangueIdx, 0);
    EXPECT_EQ(LangueCourante(etat), QString::fromUtf8(c.courante));
    EXPECT_EQ(etat.Textes.size(), c.tailleTextes);
    if (c.numero > 0) {
        // Guards the index so that a short array fails here rather than reading out of range.
        ASSERT_GT(etat.Textes.size(), c.numero);
        EXPECT_EQ(etat.Textes[c.numero], QString::fromUtf8(c.texte));
    }
}

// GoogleTest names may hold only letters, digits and underscores, so each name is derived from nom
// by NomCas.
INSTANTIATE_TEST_SUITE_P(Langues, LectureTextesNdC, ::testing::ValuesIn(CasFichiers),
                         [](const ::testing::TestParamInfo<CasFichier> &info) { return NomCas(info.param.nom); });

TEST(Langues, NomsComparesEnMinuscules)
{
    const QString langues = QStringLiteral("français\r\nenglish\r\ndeutsch");
    const struct
    {
        const char *nom;
        int indice;
    } cas[] = {
        {"english", 1}, {"ENGLISH", 1}, {"Deutsch", 2}, {"FRANÇAIS", 0}, {"italiano", 0}, {"", 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IndiceLangue(langues, QString::fromUtf8(c.nom)), c.indice);
    }
}

// The program's own state, read from a file.
using LanguesProgramme = LangueTemp;

TEST_F(LanguesProgramme, FichierAbsentOuVide)
{
    // With the flag false a missing file fails silently, and with true it reports.
    EXPECT_FALSE(ChargerTextesNdC(false));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(ChargerTextesNdC(true));
    // A file holding only blanks counts as missing, which is why the same message appears twice.
    ecrire("textesndc.txt", " \r\n\t\r\n");
    EXPECT_FALSE(ChargerTextesNdC(true));
    const QString attendu = QStringLiteral("pas trouvé le fichier des textes de NdC : ") + chemin("textesndc.txt");
    EXPECT_EQ(messages, QStringList({attendu, attendu}));
    // With no language loaded, the current language reads "erreur".
    EXPECT_EQ(LangueCourante(), QStringLiteral("erreur"));
}

TEST_F(LanguesProgramme, UnFichierAbsentLaisseLEtatCommeIlEtait)
{
    ecrire("textesndc.txt", "fr\r\nen\r\n\r\n1\r\n>a<\r\n>b<\r\n");
    ASSERT_TRUE(ChargerTextesNdC(false));
    // "EN" finds "en" because names are compared in lower case.
    SetLangue(QStringLiteral("EN"));
    QFile::remove(chemin("textesndc.txt"));
    // A failed reload keeps the languages, the selection and the texts already loaded.
    EXPECT_FALSE(ChargerTextesNdC(false));
    EXPECT_EQ(LangueCourante(), QStringLiteral("en"));
    EXPECT_EQ(EtatTextesNdC().Textes.value(1), QStringLiteral("a\r\nb\r\n"));
}

TEST_F(LanguesProgramme, FichierIllisibleGardeLesLanguesLues)
{
    // 2000000000 is beyond the 99999 bound, so the file is unreadable.
    ecrire("textesndc.txt", "fr\r\nen\r\n\r\n2000000000\r\n>a<\r\n>b<\r\n");
    EXPECT_FALSE(ChargerTextesNdC(false));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(ChargerTextesNdC(true));
    EXPECT_EQ(messages,
              QStringList(QStringLiteral("fichier des textes de NdC illisible : ") + chemin("textesndc.txt")));
    EXPECT_EQ(EtatTextesNdC().NbLangues, 2);
    // Unlike LireTextesNdC on its own state, the program state keeps no texts after a failure,
    // only the languages.
    EXPECT_TRUE(EtatTextesNdC().Textes.isEmpty());
    EXPECT_EQ(LangueCourante(), QStringLiteral("fr"));
}

TEST_F(LanguesProgramme, UnDossierALaPlaceDuFichierEstIllisible)
{
    // A folder at the file's place gives the "illisible" message, not the "pas trouvé" one.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("textesndc.txt")));
    EXPECT_FALSE(ChargerTextesNdC(true));
    EXPECT_EQ(messages,
              QStringList(QStringLiteral("fichier des textes de NdC illisible : ") + chemin("textesndc.txt")));
}

TEST_F(LanguesProgramme, SetLangueLitLeFichierQuandAucunTexteNEstCharge)
{
    ecrire("textesndc.txt", "Français\r\nEnglish\r\n\r\n1\r\n>a<\r\n>b<\r\n");
    // With no texts loaded, SetLangue reads the file first. An unknown language falls back to the
    // first one, français.
    SetLangue(QStringLiteral("English"));
    EXPECT_EQ(LangueCourante(), QStringLiteral("english"));
    SetLangue(QStringLiteral("klingon"));
    EXPECT_EQ(LangueCourante(), QStringLiteral("français"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LanguesProgramme, FichierSansTexteRelusAChaqueSetLangue)
{
    // The file has languages but no entries. Rewriting it changes what the next SetLangue finds,
    // so SetLangue reads the file again.
    ecrire("textesndc.txt", "fr\r\nen\r\n");
    ASSERT_TRUE(ChargerTextesNdC(false));
    ecrire("textesndc.txt", "de\r\nit\r\n");
    SetLangue(QStringLiteral("it"));
    EXPECT_EQ(LangueCourante(), QStringLiteral("it"));
}

// The file installed beside the program names its languages, French first.
TEST(Langues, FichierLivreLisibleEnFrancaisDAbord)
{
    // The file delivered with the program, two levels above the test data.
    const QString livre = QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../textesndc.txt"));
    QString contenu;
    // The return of ChargerTexte is not checked; a failed load shows up in the expectations on
    // LireTextesNdC that follow.
    ChargerTexte(livre, contenu);
    TextesNdC etat;
    EXPECT_TRUE(LireTextesNdC(contenu, etat));
    EXPECT_GE(etat.NbLangues, 1);
    EXPECT_EQ(LangueCourante(etat), QStringLiteral("français"));
    EXPECT_FALSE(etat.Textes.isEmpty());
}
