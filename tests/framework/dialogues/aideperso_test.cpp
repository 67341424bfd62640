/*
 * Checks the personal help folder AIDE_PERSO: which files it lists, which it refuses to open and
 * with what reason, how a refusal is shown, and how the folder is made. The fixture fills a
 * temporary AIDE_PERSO with a text and a PDF, a hidden file, four program-like files, a subfolder,
 * and two symbolic links, one to a file outside and one to a file inside.
 */
#include "framework/dialogues/aideperso.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"
#include "utility/systeme.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A folder AIDE_PERSO with files of every sort, and a file outside it.
class DossierAidePersoTest : public DossierTemp
{
protected:
    // Path of AIDE_PERSO inside the temporary folder, the root that every listing and refusal is
    // judged against.
    QString perso;

    void SetUp() override
    {
        ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("AIDE_PERSO")));
        perso = chemin("AIDE_PERSO");
        ecrire("secret.txt", "hors du dossier");
        ecrire("AIDE_PERSO/Notes & astuces.txt", "texte");
        ecrire("AIDE_PERSO/abaque.pdf", "%PDF-1.4\n");
        ecrire("AIDE_PERSO/.cache", "caché");
        ecrire("AIDE_PERSO/lanceur.sh", "#!/bin/sh\necho\n");
        // Split into two literals so that the hex escape does not take in the letters that follow
        // it.
        ecrire("AIDE_PERSO/binaire", "\x7f"
                                     "ELF\x02\x01");
        ecrire("AIDE_PERSO/raccourci.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
        ecrire("AIDE_PERSO/setup.exe", "MZ\x90\x00");
        ASSERT_TRUE(QDir(perso).mkdir(QStringLiteral("sous-dossier")));
        // Both links are refused later, the one to abaque.pdf inside the folder as well as the one
        // to a file outside.
        ASSERT_TRUE(QFile::link(chemin("secret.txt"), perso + QStringLiteral("/lien-dehors.txt")));
        ASSERT_TRUE(QFile::link(perso + QStringLiteral("/abaque.pdf"), perso + QStringLiteral("/lien-dedans.pdf")));
    }
};

} // namespace

TEST_F(DossierAidePersoTest, ListeLesFichiersOrdinairesSeulement)
{
    // Only regular files are listed, sorted without regard to letter case (Notes after
    // lanceur.sh); the hidden .cache, the subfolder and both links are left out, and *.* still
    // matches the extensionless binaire.
    EXPECT_EQ(
        ListerAidePerso(perso, QStringLiteral("*.*")),
        QStringList({"abaque.pdf", "binaire", "lanceur.sh", "Notes & astuces.txt", "raccourci.desktop", "setup.exe"}));
    EXPECT_EQ(ListerAidePerso(perso, QStringLiteral("*.pdf")), QStringList({"abaque.pdf"}));
}

TEST_F(DossierAidePersoTest, NOuvreQueLesDocumentsDuDossier)
{
    const QString dehors = QStringLiteral("ce fichier n'est pas dans le répertoire AIDE_PERSO");
    const QString programme = QStringLiteral("c'est un programme : l'aide personnalisée n'en lance pas");
    // Each name with the refusal expected; an empty refusal means the file may open.
    const struct
    {
        const char *nom;
        QString refus;
    } cas[] = {
        {"Notes & astuces.txt", {}},
        {"abaque.pdf", {}},
        {"lien-dehors.txt", dehors},
        {"lien-dedans.pdf", dehors},
        {"../secret.txt", dehors},
        {"sous-dossier/../abaque.pdf", dehors},
        {"..", dehors},
        {"", dehors},
        {"absent.txt", TexteErreurShell(2)},
        {"sous-dossier", TexteErreurShell(5)},
        {"lanceur.sh", programme},
        {"binaire", programme},
        {"raccourci.desktop", programme},
        {"setup.exe", programme},
    };
    // Links, climbs through .. even back into the folder, .. itself and an empty name all count as
    // outside; a missing file and a folder get the shell error texts for 2 and 5; every
    // program-like file is refused, whatever its extension or lack of one.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RefusAidePerso(perso, QString::fromUtf8(c.nom)), c.refus);
    }
}

TEST_F(DossierAidePersoTest, UnRefusEstMontreEtRienNeSOuvre)
{
    QStringList messages;
    // Messages go to this collector instead of being shown.
    DefinirAfficheurMessage([&](const QString &m) { messages << m; });
    EXPECT_FALSE(OuvrirAidePerso(perso, QStringLiteral("lien-dehors.txt")));
    EXPECT_FALSE(OuvrirAidePerso(perso, QStringLiteral("lanceur.sh")));
    // Cleared before the check, so the lambda that refers to the local list is never called after
    // this test.
    DefinirAfficheurMessage({});
    // Each message is the file name, a space, a colon, a carriage return, then the reason.
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("lien-dehors.txt :\rce fichier n'est pas dans le répertoire AIDE_PERSO"),
                           QStringLiteral("lanceur.sh :\rc'est un programme : l'aide personnalisée n'en lance pas")}));
}

TEST_F(DossierAidePersoTest, DossierCreeQuandIlManque)
{
    // Its parent, installation, does not exist yet, so the whole chain has to be made.
    const QString nouveau = chemin("installation/AIDE_PERSO");
    EXPECT_TRUE(PreparerDossierAidePerso(nouveau));
    EXPECT_TRUE(QFileInfo(nouveau).isDir());
    // A folder that already exists is accepted as it is.
    EXPECT_TRUE(PreparerDossierAidePerso(perso));
    // A file in the way: the folder cannot be made, even by the administrator.
    EXPECT_FALSE(PreparerDossierAidePerso(chemin("secret.txt/AIDE_PERSO")));
}
