/*
 * Tests the system helpers: reading leading integers out of a text, splitting and normalizing
 * paths, shortening texts, formatting dates and error messages, the user and computer names, and
 * listing files with masks and attribute filters. The file tests use the DossierTemp fixture:
 * ecrire creates files in a temporary folder and chemin gives their full path.
 */
#include "utility/systeme.h"

#include "common/dossiertemp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// n starts at 12345 in each row, so a failure that left n untouched would show. On failure n
// becomes 0 and the text stays whole. On success the number and any blanks before it are removed,
// but a blank after it is kept. $FFFFFFFF reads as the bit pattern -1.
TEST(LireEntier, DuDebutDuTexte)
{
    struct Cas
    {
        const char *texte;
        bool ok;
        int32_t n;
        const char *reste;
    };
    const Cas cas[] = {
        {"-7;8", true, -7, ";8"},
        {"$1F", true, 31, ""},
        {"x1F", true, 31, ""},
        {"0X1f z", true, 31, " z"},
        {"12 34", true, 12, " 34"},
        {" 34", true, 34, ""},
        {"a5", false, 0, "a5"},
        {"", false, 0, ""},
        {"  ;", true, 0, ";"}, // only blanks before what cannot be used: 0, still true
        {"-2147483648", true, INT32_MIN, ""},
        {"$FFFFFFFF", true, -1, ""},
        {"10 20 300", true, 10, " 20 300"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        QString s = QString::fromUtf8(c.texte);
        int32_t n = 12345;
        EXPECT_EQ(LireEntier(s, n), c.ok);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(s, QString::fromUtf8(c.reste));
    }
}

// Repeated calls take space-separated numbers one after another, and the call fails once the text
// is used up.
TEST(LireEntier, QuatreNombresDeSuite)
{
    QString s = QStringLiteral("-10 -5 800 600");
    int32_t v[4] = {};
    for (int32_t &x : v)
        ASSERT_TRUE(LireEntier(s, x));
    EXPECT_EQ(v[0], -10);
    EXPECT_EQ(v[1], -5);
    EXPECT_EQ(v[2], 800);
    EXPECT_EQ(v[3], 600);
    EXPECT_FALSE(LireEntier(s, v[0]));
}

// Modes 1 and 5 give the folder with its trailing slash, 2 the name without extension, 3 the
// extension from the last dot, and 4 the whole name. Dots in folders are ignored, and a leading
// dot counts as an extension (".cache"). Mode 6 gives a null string.
TEST(Chemins, Parties)
{
    struct Cas
    {
        const char *chemin;
        const char *modes[6];
    };
    const Cas cas[] = {
        {"/Calculs/Beffroi.TLM", {"", "/Calculs/", "Beffroi", ".TLM", "Beffroi.TLM", "/Calculs/"}},
        {"Beffroi.TLM", {"", "", "Beffroi", ".TLM", "Beffroi.TLM", ""}},
        {"dossier/a.txt", {"", "dossier/", "a", ".txt", "a.txt", "dossier/"}},
        {"/srv/docs.v2/dossier/a", {"", "/srv/docs.v2/dossier/", "a", "", "a", "/srv/docs.v2/dossier/"}},
        {"/x/.cache", {"", "/x/", "", ".cache", ".cache", "/x/"}},
        {"/x/a.b.c", {"", "/x/", "a.b", ".c", "a.b.c", "/x/"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.chemin);
        for (int m = 0; m < 6; ++m)
            EXPECT_EQ(PartieChemin(QString::fromUtf8(c.chemin), m), QString::fromUtf8(c.modes[m])) << "mode " << m;
        EXPECT_EQ(PartieChemin(QString::fromUtf8(c.chemin), 6), QString());
    }
    // One trailing slash is dropped, but the root "/" is kept. LecteurEtDossier trims both parts,
    // so a blank first part adds nothing.
    EXPECT_EQ(SansSeparateurFinal("/a/b/"), "/a/b");
    EXPECT_EQ(SansSeparateurFinal("/a/b"), "/a/b");
    EXPECT_EQ(SansSeparateurFinal("/"), "/");
    EXPECT_EQ(LecteurEtDossier("  ", " /a/ "), "/a/");
    EXPECT_TRUE(RepertoireAppli().endsWith('/'));
}

// Blank input gives the current folder, and relative input is joined to it. ".." is resolved, and
// the trailing slash is dropped except for the root.
TEST(Chemins, NormaliserRepertoire)
{
    const QString courant = QDir::currentPath();
    EXPECT_EQ(NormaliserRepertoire(""), courant);
    EXPECT_EQ(NormaliserRepertoire("   "), courant);
    EXPECT_EQ(NormaliserRepertoire("/tmp/"), "/tmp");
    EXPECT_EQ(NormaliserRepertoire("/tmp/a/../b"), "/tmp/b");
    EXPECT_EQ(NormaliserRepertoire("/"), "/");
    EXPECT_EQ(NormaliserRepertoire("sous"), courant + "/sous");
    EXPECT_EQ(RepertoireCourant(), courant);
}

// n characters are cut from the end. n of 0, a negative n, or an n above the length leaves the
// text unchanged, while n equal to the length empties it.
TEST(Textes, RaccourcirTexte)
{
    const struct
    {
        int n;
        const char *attendu;
    } cas[] = {{0, "abc"}, {1, "ab"}, {3, ""}, {4, "abc"}, {-1, "abc"}};
    for (const auto &c : cas) {
        QString s = "abc";
        RaccourcirTexte(s, c.n);
        EXPECT_EQ(s, c.attendu) << c.n;
    }
}

TEST(Textes, DateCourte)
{
    // Day, month and two-digit year; the time of day does not appear.
    EXPECT_EQ(DateCourte(QDateTime(QDate(2026, 3, 7), QTime(23, 59))), "07/03/26");
}

TEST(Erreurs, TextesShellEtSysteme)
{
    // Known shell codes have fixed texts; an unknown code gives only " (code)".
    EXPECT_EQ(TexteErreurShell(31), QStringLiteral("aucune application associée à cette extension"));
    EXPECT_EQ(TexteErreurShell(2), QStringLiteral("pas trouvé le fichier spécifié"));
    EXPECT_EQ(TexteErreurShell(1223), " (1223)"); // no system text for that code
    const QString enoent = TexteErreurSysteme(ENOENT);
    EXPECT_TRUE(enoent.endsWith(QStringLiteral(" (%1)").arg(ENOENT))) << enoent.toStdString();
    EXPECT_GT(enoent.size(), 5);
    EXPECT_FALSE(enoent.contains('\n'));
}

// A message sink is installed to prove neither lookup shows a message, then reset to empty so
// later tests are not affected.
TEST(Noms, UtilisateurEtOrdinateurEnMajuscules)
{
    QStringList messages;
    DefinirAfficheurMessage([&](const QString &m) { messages << m; });
    const QString u = NomUtilisateur();
    const QString o = NomOrdinateur();
    DefinirAfficheurMessage({});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(u.isEmpty());
    for (const QString &s : {u, o}) {
        for (QChar c : s)
            EXPECT_FALSE(c >= 'a' && c <= 'z') << s.toStdString();
    }
    EXPECT_FALSE(o.contains('.'));
}

using Fichiers = DossierTemp;

// The rows show that the list is replaced, not appended to, and the return is its size. Dot files
// need faHidden and folders need faDirectory. "*.*" also matches names without an extension, and ?
// matches exactly one character.
TEST_F(Fichiers, ListerFichiers)
{
    ecrire("b.txt", "1");
    ecrire("a.TXT", "1");
    ecrire("c.htm", "1");
    ecrire("c.html", "1");
    ecrire("sans", "1");
    ecrire(".cache", "1");
    QDir(dossier.path()).mkdir("sous");
    const QString d = dossier.path() + "/";

    const struct
    {
        const char *masque;
        uint32_t attr;
        QStringList attendu;
    } cas[] = {
        {"*.*", faArchive, {"a.TXT", "b.txt", "c.htm", "c.html", "sans"}},
        {"*.*", faArchive | faHidden, {".cache", "a.TXT", "b.txt", "c.htm", "c.html", "sans"}},
        {"*.*", faArchive | faDirectory, {"a.TXT", "b.txt", "c.htm", "c.html", "sans", "sous"}},
        {"*.htm", faArchive, {"c.htm"}},
        {"*.txt", faArchive, {"b.txt"}}, // names are case-sensitive here
        {"?.ht*", faArchive, {"c.htm", "c.html"}},
        {"rien.*", faArchive, {}},
        {"*", faArchive, {"sans"}}, // a mask without extension keeps the names without one
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.masque);
        QStringList l{"ancien"};
        EXPECT_EQ(ListerFichiers(d + c.masque, c.attr, 0, l, false), c.attendu.size());
        EXPECT_EQ(l, c.attendu);
    }

    QStringList l;
    QList<TFileData> donnees;
    const FiltreFichier sansS = [](const QFileInfo &fi) { return !fi.fileName().startsWith('s'); };
    // The third argument keeps only entries having those attributes, and true gives full paths;
    // the data list gets one entry per name.
    EXPECT_EQ(ListerFichiers(d + "*", faArchive | faDirectory, faDirectory, l, true, {}, &donnees), 1);
    EXPECT_EQ(l, QStringList{d + "sous"});
    ASSERT_EQ(donnees.size(), 1);
    EXPECT_TRUE(donnees[0].Attr & faDirectory);
    // The filter drops every name starting with s, leaving a.TXT, b.txt, c.htm and c.html.
    EXPECT_EQ(ListerFichiers(d + "*.*", faArchive | faDirectory, 0, l, false, sansS), 4);

    QString texte;
    // Names are joined with CRLF, with no separator after the last one.
    EXPECT_EQ(ListerFichiersTexte(d + "c.*", faArchive, texte, false, false), 2);
    EXPECT_EQ(texte, "c.htm\r\nc.html");

    // Asking for the data asks for every bit of attr: only the folders here.
    EXPECT_EQ(ListerFichiers(d + "*.*", faArchive | faDirectory, l, false, {}, &donnees), 0);
    EXPECT_EQ(ListerFichiers(d + "*", faDirectory, l, false, {}, &donnees), 1);
    EXPECT_EQ(l, QStringList{"sous"});
    // Without the data pointer, this overload lists all six entries.
    EXPECT_EQ(ListerFichiers(d + "*.*", faArchive | faDirectory, l, false), 6);
    EXPECT_EQ(ListerFichiersTexte(d + "*", faDirectory | faArchive, texte, true, true), 0);
    EXPECT_EQ(ListerFichiersTexte(d + "*", faDirectory, texte, true, true), 1);
    EXPECT_EQ(texte, d + "sous");
}

// The sort ignores case: A.txt, a2.txt, b.txt, C.txt.
TEST_F(Fichiers, ListerFichiersDansLOrdreSansEgardALaCasse)
{
    for (const char *nom : {"b.txt", "A.txt", "a2.txt", "C.txt"})
        ecrire(nom, "1");
    QStringList l;
    EXPECT_EQ(ListerFichiers(dossier.path() + "/*.*", faArchive, 0, l, false), 4);
    EXPECT_EQ(l, QStringList({"A.txt", "a2.txt", "b.txt", "C.txt"}));
}

TEST_F(Fichiers, EstEnLectureSeule)
{
    const struct
    {
        const char *nom;
        mode_t droits; // 0: not created
        bool lectureSeule;
    } cas[] = {
        {"libre.txt", 0644, false},
        {"fige.txt", 0444, true},             // read-only for everybody, the administrator included
        {"groupe.txt", 0464, geteuid() != 0}, // only the group may write
        {"absent.txt", 0, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.droits != 0) {
            ecrire(c.nom, "x");
            ASSERT_EQ(chmod(QFile::encodeName(chemin(c.nom)).constData(), c.droits), 0);
        }
        // The missing file counts as read-only, and so does an empty path.
        EXPECT_EQ(EstEnLectureSeule(chemin(c.nom)), c.lectureSeule);
    }
    EXPECT_TRUE(EstEnLectureSeule(QString()));

    // A listing sees the same read-only files.
    QStringList l;
    // Requiring faReadOnly keeps the read-only files; for root, groupe.txt is writable, so only
    // fige.txt is listed.
    EXPECT_EQ(ListerFichiers(dossier.path() + "/*.txt", faArchive, faReadOnly, l, false), geteuid() != 0 ? 2 : 1);
    EXPECT_TRUE(l.contains("fige.txt"));
}
