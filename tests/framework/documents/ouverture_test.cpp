/*
 * Tests the checks made before the shell opens a file. Only a regular file gives 0; a missing path
 * and a folder or FIFO give distinct nonzero codes. A failed shell opening returns 0 and passes
 * one message, the file name and a French reason, to the installed message display.
 */
#include "framework/documents/ouverture.h"

#include "common/dossiertemp.h"
#include "utility/systeme.h"

#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

using Ouverture = DossierTemp;

TEST_F(Ouverture, SeulUnFichierOrdinaireSOuvre)
{
    ecrire("aide.html", "<p>aide</p>");
    QDir(dossier.path()).mkdir("dossier");
    // mkfifo makes a named pipe, a file that exists but is not regular.
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin("tube")).constData(), 0600), 0);
    EXPECT_EQ(VerifierFichierAOuvrir(chemin("aide.html")), 0);
    EXPECT_EQ(VerifierFichierAOuvrir(chemin("absent.html")), 2);
    EXPECT_EQ(VerifierFichierAOuvrir(chemin("dossier")), 5);
    EXPECT_EQ(VerifierFichierAOuvrir(chemin("tube")), 5);
}

TEST_F(Ouverture, UnEchecEstMontreEtRendZero)
{
    QStringList messages;
    DefinirAfficheurMessage([&](const QString &m) { messages << m; });
    QDir(dossier.path()).mkdir("dossier");
    EXPECT_EQ(OuvrirFichierShell(dossier.path(), "absent.html", "", false), 0);
    EXPECT_EQ(OuvrirFichierShellGuillemets(dossier.path(), "dossier", "x y", true), 0);
    DefinirAfficheurMessage({});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("absent.html :\rpas trouvé le fichier spécifié"));
    EXPECT_EQ(messages[1], QStringLiteral("dossier :\raccès refusé"));
}
