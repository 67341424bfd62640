/*
 * Tests the naming helpers for documents. They cover the backup name built from an extension
 * setting, a new document's name from a printf-style pattern and a number, and the name a save
 * dialog's chosen filter gives. Path comparison is checked against the real file system. Filtre is
 * laid out as description|pattern pairs, so filter index 1 is the TLM entry and index 2 the
 * catch-all one.
 */
#include "framework/documents/nomsdocument.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString Filtre = QStringLiteral("fichiers TLM (*.TLM)|*.TLM|tous fichiers (*.*)|*.*");
}

TEST(NomFichierBak, AjouteOuRemplaceLExtension)
{
    const struct
    {
        const char *document, *extBak, *bak;
    } cas[] = {
        {"/d/essai1.TLM", "+bak", "/d/essai1.TLM.bak"},
        {"/d/essai1.TLM", " + . bak ", "/d/essai1.TLM.bak"},
        {"/d/essai1.TLM", "+..bak", "/d/essai1.TLM.bak"},
        {"/d/essai1.TLM", "bak", "/d/essai1.bak"},
        {"/d/essai1.TLM", ".bak", "/d/essai1.bak"},
        {"/d.v2/essai1", "bak", "/d.v2/essai1.bak"},
        {"/d/essai1.TLM", "", ""},
        {"/d/essai1.TLM", "  ", ""},
    };
    // A leading "+" appends the extension to the whole name, with blanks and extra dots dropped.
    // Without it, only the file name's last extension is replaced, never a dot in the folder name.
    // An empty or blank setting gives an empty name.
    for (const auto &c : cas)
        EXPECT_EQ(NomFichierBak(c.document, c.extBak), QString::fromUtf8(c.bak)) << c.document << " " << c.extBak;
}

TEST(NomNouveauDocument, MotifEtNumero)
{
    // "%2.2d" pads to at least two digits, so 1 gives "01" while 123 keeps all three. An empty
    // folder and pattern fall back to "Nouveau" followed by the number.
    EXPECT_EQ(NomNouveauDocument("/d/", "Talmir%2.2d", 1, "TLM"), "/d/Talmir01.TLM");
    EXPECT_EQ(NomNouveauDocument("/d/", "Talmir%2.2d", 123, "TLM"), "/d/Talmir123.TLM");
    EXPECT_EQ(NomNouveauDocument("", "", 7, "TLM"), "Nouveau7.TLM");
}

TEST(NomEnregistrement, SeuleLExtensionChange)
{
    const struct
    {
        const char *choisi;
        int index;
        const char *nom;
    } cas[] = {
        {"/d/Essai1", 1, "/d/Essai1.tlm"},
        {"/d/Essai1.TLM", 1, "/d/Essai1.TLM"}, // already the right one: an existing file keeps its name
        {"/d/Essai1.tlm", 1, "/d/Essai1.tlm"},
        {"/d/Essai1.v2", 1, "/d/Essai1.v2.tlm"},
        {"/Dossier.X/Essai1", 1, "/Dossier.X/Essai1.tlm"},
        {"/Dossier/ÉTÉ", 1, "/Dossier/ÉTÉ.tlm"},
        // "*.*" has no extension to give: the name stays as typed.
        {"/d/Essai1", 2, "/d/Essai1"},
        {"/d/Essai1.TLM", 2, "/d/Essai1.TLM"},
        {"/d/Essai1", 0, "/d/Essai1"},
        {"/d/Essai1", 5, "/d/Essai1"},
    };
    // Filter indexes count from 1, and 0 or one past the last entry leaves the name unchanged. An
    // added extension comes in lower case. An extension already matching the entry, whatever its
    // case, is kept as typed, and an unlisted one such as ".v2" gets ".tlm" appended.
    for (const auto &c : cas)
        EXPECT_EQ(NomEnregistrement(QString::fromUtf8(c.choisi), Filtre, c.index), QString::fromUtf8(c.nom))
            << c.choisi << " " << c.index;
    // An extension listed by another entry is replaced by the chosen one.
    EXPECT_EQ(NomEnregistrement("/d/a.TXT", "TLM|*.TLM|texte|*.txt", 1), "/d/a.tlm");
    // Every ";"-separated pattern of an entry counts as listed, and the chosen entry's first
    // pattern gives the extension.
    EXPECT_EQ(NomEnregistrement("/d/a.TXT", "TLM|*.TLM;*.TL2|texte|*.txt", 1), "/d/a.tlm");
}

using CheminsIdentiques = DossierTemp;

// a.TLM and A.tlm are made as two files, so these cases expect a case-sensitive file system. A
// symbolic link compares equal to its target. Absent paths are compared after cleaning "." and
// "..", case still counting, and two empty paths are not equal.
TEST_F(CheminsIdentiques, CommeLeSystemeDeFichiers)
{
    ecrire("a.TLM", "x");
    ecrire("A.tlm", "y");
    ASSERT_TRUE(QFile::link(chemin("a.TLM"), chemin("lien.TLM")));
    EXPECT_TRUE(MemeChemin(chemin("a.TLM"), chemin("a.TLM")));
    EXPECT_TRUE(MemeChemin(chemin("a.TLM"), dossier.path() + "/x/../a.TLM"));
    EXPECT_FALSE(MemeChemin(chemin("a.TLM"), chemin("A.tlm"))); // two files here
    EXPECT_TRUE(MemeChemin(chemin("a.TLM"), chemin("lien.TLM")));
    EXPECT_TRUE(MemeChemin(chemin("absent.TLM"), dossier.path() + "/./absent.TLM"));
    EXPECT_FALSE(MemeChemin(chemin("absent.TLM"), chemin("ABSENT.TLM")));
    EXPECT_FALSE(MemeChemin("", ""));
}
