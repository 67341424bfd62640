/*
 * Tests the text utilities: delimited blocks that wrap a value between a tag it does not hold and
 * read it back off the front of a string, line and comment reading, conversion between file bytes
 * and text, and the routines that load, save and replace files. EncadrerDelim picks its tag as
 * BaliseDelim does, and ExtraireDelim consumes what was written, so each round trip leaves only
 * the text that followed. The file tests run in the temporary folder of DossierTemp through its
 * ecrire, lire and chemin helpers, and TearDown resets the TraceFichierTexte hook after each one.
 */
#include "utility/exception.h"
#include "utility/textes.h"

#include "common/dossiertemp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first tag tried; a value holding none of the tags is framed with it.
const QString tagA = QStringLiteral("< délimstr A >");

// The 26 letter tags A to Z, each followed by CR LF, so a value made of them pushes the search
// past every letter to the first underscore form.
QString lesVingtSixTags()
{
    QString s;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        s += QStringLiteral("< délimstr ") + QChar(c) + QStringLiteral(" >") + QStringLiteral("\r\n");
    return s;
}

struct CasBloc
{
    const char *nom;
    QString valeur;
    QString tagAttendu;
};

// Each case names the tag the frame must start with: tags are tried A to Z, then _A to _Z and so
// on, so a value holding A gets B, one holding all 26 gets _A, and one also holding _A gets _B;
// partial tags and lone angle brackets keep A.
std::vector<CasBloc> casBlocs()
{
    return {
        {"vide", QString(), tagA},
        {"simple", QStringLiteral("cloche"), tagA},
        {"finit par CR LF", QStringLiteral("ligne 1\r\nligne 2\r\n"), tagA},
        {"CR et LF isolés", QStringLiteral("a\rb\nc\r"), tagA},
        {"contient le tag A", QStringLiteral("avant ") + tagA + QStringLiteral("\r\naprès"),
         QStringLiteral("< délimstr B >")},
        {"contient les 26 tags", lesVingtSixTags(), QStringLiteral("< délimstr _A >")},
        {"tags A et _A", lesVingtSixTags() + QStringLiteral("< délimstr _A >"), QStringLiteral("< délimstr _B >")},
        {"début de tag seul", QStringLiteral("< délimstr "), tagA},
        {"chevrons", QStringLiteral("> < >\r\n<"), tagA},
        {"finit par un début de tag", QStringLiteral("x< délimstr A"), tagA},
        {"accents et symboles", QStringLiteral("é à ç œ € \u2603 \U0001F514"), tagA},
    };
}

} // namespace

// Each value is framed, followed by more text, then extracted in both layouts: the result must
// equal the value with every line break, and s must keep only the following text, proving the
// closing tag, and its CR LF in block layout, was consumed.
TEST(BlocDelimite, AllerRetourDansLesDeuxDispositions)
{
    for (const auto &c : casBlocs()) {
        for (const bool enLigne : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (enLigne ? " (en ligne)" : " (bloc)"));
            const QString cadre = EncadrerDelim(c.valeur, enLigne);
            // Only the first 20 characters are shown on failure, enough to see which tag was
            // chosen.
            EXPECT_TRUE(cadre.startsWith(c.tagAttendu)) << cadre.left(20).toStdString();
            QString s = cadre + QStringLiteral("suite\r\n");
            EXPECT_EQ(ExtraireDelim(s, enLigne), c.valeur);
            EXPECT_EQ(s, QStringLiteral("suite\r\n"));
        }
    }
}

// The tag is chosen in one pass over the value, yet it is still the first
// tag, in the order they are tried, that the value does not hold (so files
// are written as they always were): checked against that search itself,
// tag after tag, on values made of tags, pieces of tags and other text.
TEST(BlocDelimite, LaBaliseEstLaPremiereAbsenteDeLaValeur)
{
    // Rank n gives n / 26 underscores and the letter n % 26: rank 0 is A, 25 is Z, 26 is _A and 53
    // is __B.
    const auto tagEssaye = [](int rang) {
        return QStringLiteral("< délimstr ") + QString(rang / 26, QLatin1Char('_')) + QChar(u'A' + rang % 26) +
               QStringLiteral(" >");
    };
    // Reference search: tries ranks in order and returns the first tag that is not a substring of
    // the value.
    const auto premiereAbsente = [&](const QString &valeur) {
        int rang = 0;
        while (valeur.contains(tagEssaye(rang)))
            ++rang;
        return tagEssaye(rang);
    };
    // Whole tags mixed with halves, underscores and closing pieces, so random joins can build a
    // tag across piece boundaries, such as the prefix, then _, then A >.
    const QStringList morceaux = {tagEssaye(0),
                                  tagEssaye(1),
                                  tagEssaye(25),
                                  tagEssaye(26),
                                  tagEssaye(27),
                                  tagEssaye(53),
                                  QStringLiteral("< délimstr "),
                                  QStringLiteral("< délimstr __"),
                                  QStringLiteral("_"),
                                  QStringLiteral("A >"),
                                  QStringLiteral(" >"),
                                  QStringLiteral("<"),
                                  QStringLiteral("\r\n"),
                                  QStringLiteral("é")};
    QStringList valeurs = {QString(),
                           lesVingtSixTags(),
                           lesVingtSixTags() + tagEssaye(26) + tagEssaye(28),
                           QStringLiteral("< délimstr < délimstr A >"),
                           QStringLiteral("< délimstr _a >"),
                           QStringLiteral("< délimstr A>"),
                           QStringLiteral("< délimstr __A")};
    // Holding ranks 0 to 82 pushes the answer to rank 83, three underscores and F.
    QString tousJusqua = QString();
    for (int rang = 0; rang < 26 * 3 + 5; ++rang)
        tousJusqua += tagEssaye(rang);
    valeurs << tousJusqua;
    // A linear congruential step drives the choices, so the 2000 values are the same on every run;
    // its upper bits after the shift give each piece count below 40 and each piece index.
    uint32_t alea = 20261213;
    for (int essai = 0; essai < 2000; ++essai) {
        QString v;
        const int n = static_cast<int>((alea = alea * 1103515245u + 12345u) >> 16) % 40;
        for (int i = 0; i < n; ++i)
            v += morceaux[static_cast<int>((alea = alea * 1103515245u + 12345u) >> 16) % morceaux.size()];
        valeurs << v;
    }
    for (const QString &v : valeurs) {
        SCOPED_TRACE(v.left(200).toStdString());
        // BaliseDelim must agree with the reference on every value, the empty one included, which
        // gets A.
        EXPECT_EQ(BaliseDelim(v), premiereAbsente(v));
    }
}

// A line is a tag only when it is the prefix, zero or more underscores, exactly one upper-case
// letter and the closing space and >, with nothing before or after.
TEST(BlocDelimite, LigneQuiEstUneBalise)
{
    const struct
    {
        const char *ligne;
        bool balise;
    } cas[] = {
        {"< délimstr A >", true},
        {"< délimstr Z >", true},
        {"< délimstr ___Q >", true},
        {"< délimstr a >", false},
        {"< délimstr _ >", false},
        {"< délimstr AB >", false},
        {"< délimstr A_ >", false},
        {"< délimstr A > ", false},
        {" < délimstr A >", false},
        {"< délimstr A", false},
        {"", false},
        // No letter: the prefix's space is the one of " >", nothing between.
        {"< délimstr >", false},
        {"< délimstr  >", false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(EstBaliseDelim(QString::fromUtf8(c.ligne)), c.balise) << c.ligne;
}

TEST(BlocDelimite, FormeExacteDuBlocVide)
{
    // In block layout an empty value is two tag lines, each ending in CR LF; in-line, the value
    // sits between two tags with no line break.
    EXPECT_EQ(EncadrerDelim(QString(), false), tagA + "\r\n" + tagA + "\r\n");
    EXPECT_EQ(EncadrerDelim(QStringLiteral("v"), true), tagA + "v" + tagA);
}

// Blocks written back to back come back in order, each read taking exactly one; tagA as a value is
// framed with another tag, so it does not close its own block, and once s is empty a further read
// returns an empty value.
TEST(BlocDelimite, PlusieursBlocsALaSuite)
{
    const QStringList valeurs = {QStringLiteral("un\r\n"), QString(), tagA, QStringLiteral("quatre")};
    for (const bool enLigne : {false, true}) {
        SCOPED_TRACE(enLigne ? "en ligne" : "bloc");
        QString s;
        for (const auto &v : valeurs)
            s += EncadrerDelim(v, enLigne);
        for (const auto &v : valeurs)
            EXPECT_EQ(ExtraireDelim(s, enLigne), v);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(ExtraireDelim(s, enLigne), QString());
    }
}

TEST(BlocDelimite, TerminateurAncienStyle)
{
    QString s = QStringLiteral("END\r\nligne 1\r\nligne 2\r\nEND\r\nreste");
    // A first line that is not a tag is taken as the terminator: the value runs up to the next
    // line equal to it, which is removed together with its CR LF.
    EXPECT_EQ(ExtraireDelim(s, false), QStringLiteral("ligne 1\r\nligne 2\r\n"));
    EXPECT_EQ(s, QStringLiteral("reste"));

    // Without its terminator the value is all that is left.
    s = QStringLiteral("END\r\nligne 1\r\nEND sans fin de ligne");
    // A line that only begins with END is not the terminator, so it stays part of the value.
    EXPECT_EQ(ExtraireDelim(s, false), QStringLiteral("ligne 1\r\nEND sans fin de ligne"));
    EXPECT_TRUE(s.isEmpty());

    // In-line reading of a text that does not begin with a tag reads by lines too.
    s = QStringLiteral("FIN\r\nv\r\nFIN\r\nx");
    EXPECT_EQ(ExtraireDelim(s, true), QStringLiteral("v\r\n"));
    EXPECT_EQ(s, QStringLiteral("x"));
}

TEST(BlocDelimite, TagInterrompuGardeLeReste)
{
    // A damaged text whose in-line tag never closes: nothing is dropped.
    for (const char *texte : {"< délimstr A", "< délimstr A valeur\r\nsuite"}) {
        SCOPED_TRACE(texte);
        QString s = QString::fromUtf8(texte);
        // The whole text, tag included, comes back as the value and s is emptied.
        EXPECT_EQ(ExtraireDelim(s, true), QString::fromUtf8(texte));
        EXPECT_TRUE(s.isEmpty());
    }
}

// ExtraireDebut removes and returns the first n characters: a negative n takes nothing, and an n
// past the end takes all that is left.
TEST(ExtraireDebut, CoupeEtBorne)
{
    QString s = QStringLiteral("abcdef");
    EXPECT_EQ(ExtraireDebut(s, 2), QStringLiteral("ab"));
    EXPECT_EQ(s, QStringLiteral("cdef"));
    EXPECT_EQ(ExtraireDebut(s, -1), QString());
    EXPECT_EQ(s, QStringLiteral("cdef"));
    EXPECT_EQ(ExtraireDebut(s, 10), QStringLiteral("cdef"));
    EXPECT_TRUE(s.isEmpty());
}

// SansCommentaires drops lines whose first non-blank character is ;, keeps a ; found later in a
// line, ends every kept line with CR LF and, with its flag, drops blank lines too; text made only
// of comments gives an empty string.
TEST(Commentaires, LigneSuivanteEtSansCommentaires)
{
    struct Cas
    {
        const char *nom;
        QString texte;
        bool sauterBlancs;
        QString attendu;
    };
    const Cas cas[] = {
        {"point-virgule plus loin gardé", QStringLiteral("  a;b\r\n"), false, QStringLiteral("  a;b\r\n")},
        {"blancs puis ; retiré", QStringLiteral(" \t; note\r\nx"), false, QStringLiteral("x\r\n")},
        {"ligne blanche gardée", QStringLiteral("a\r\n   \r\nb"), false, QStringLiteral("a\r\n   \r\nb\r\n")},
        {"ligne blanche sautée", QStringLiteral("a\r\n   \r\nb"), true, QStringLiteral("a\r\nb\r\n")},
        {"commentaire final", QStringLiteral("a\r\n;fin"), false, QStringLiteral("a\r\n")},
        {"commentaire final, blancs sautés", QStringLiteral("a\r\n;fin\r\n  "), true, QStringLiteral("a\r\n")},
        {"que des commentaires", QStringLiteral(";a\r\n;b"), false, QString()},
        {"vide", QString(), true, QString()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(SansCommentaires(c.texte, c.sauterBlancs), c.attendu);
    }

    // LigneSuivante removes lines from the front until it returns one, without its CR LF and with
    // its own ; note kept: comment lines always go, but blank lines go only with the flag, so
    // without it the blank line comes back empty and s keeps v.
    QString s = QStringLiteral("; titre\r\n\r\n  valeur ; note\r\n;x");
    EXPECT_EQ(LigneSuivante(s, true), QStringLiteral("  valeur ; note"));
    EXPECT_EQ(LigneSuivante(s, true), QString());
    EXPECT_TRUE(s.isEmpty());
    s = QStringLiteral("; titre\r\n\r\nv");
    EXPECT_EQ(LigneSuivante(s, false), QString());
    EXPECT_EQ(s, QStringLiteral("v"));
}

// All five forms must decode to the same text: a UTF-8 or UTF-16 mark picks that encoding, UTF-8
// without a mark is recognised from its sequences, and any other input is read as Windows-1252.
TEST(Octets, DecodageParMarqueUtf8OuAnsi)
{
    const QString texte = QStringLiteral("Clocher : é à ç œ € ‰\r\nfin");
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    // After the mark each QChar is split into its low and high byte; every character here is in
    // the basic plane, so one QChar is one UTF-16 unit.
    for (const QChar c : texte) {
        const char bas = static_cast<char>(c.unicode() & 0xFF);
        const char haut = static_cast<char>(c.unicode() >> 8);
        utf16le.append(bas).append(haut);
        utf16be.append(haut).append(bas);
    }
    const struct
    {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"windows-1252", QByteArray("Clocher : \xE9 \xE0 \xE7 \x9C \x80 \x89\r\nfin")},
        {"utf-8", texte.toUtf8()},
        {"utf-8 avec marque", QByteArray("\xEF\xBB\xBF") + texte.toUtf8()},
        {"utf-16 petit-boutiste", utf16le},
        {"utf-16 gros-boutiste", utf16be},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QString s;
        EXPECT_TRUE(OctetsVersTexte(c.octets, s));
        EXPECT_EQ(s, texte);
    }
}

// The out string is replaced even when false comes back: seven-bit input is copied as it is, and
// empty input empties it; the decoding cases above, which all hold bytes above seven bits, return
// true.
TEST(Octets, SeptBitsEtCasLimites)
{
    QString s = QStringLiteral("reste");
    EXPECT_FALSE(OctetsVersTexte(QByteArray("abc\r\n"), s));
    EXPECT_EQ(s, QStringLiteral("abc\r\n"));
    EXPECT_FALSE(OctetsVersTexte(QByteArray(), s));
    EXPECT_EQ(s, QString());

    // Invalid UTF-8 forms fall back to Windows-1252 byte for byte.
    const QByteArray invalides[] = {QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80"), QByteArray("a\xC3"),
                                    QByteArray("\xF4\x90\x80\x80")};
    for (const auto &o : invalides) {
        EXPECT_TRUE(OctetsVersTexte(o, s));
        // Each byte becomes one character, so the length matches the byte count.
        EXPECT_EQ(s.size(), o.size());
    }

    // A mark inside the text, after the first one, is a character of the text.
    EXPECT_TRUE(OctetsVersTexte(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), s));
    EXPECT_EQ(s, QString(QChar(0xFEFF)) + "x");

    // A lone last byte of UTF-16 does not vanish silently.
    EXPECT_TRUE(OctetsVersTexte(QByteArray("\xFF\xFE"
                                           "a\0b",
                                           5),
                                s));
    // The three bytes after the mark make one full unit, a, and one odd byte, which comes out as a
    // single replacement character.
    EXPECT_EQ(s, QStringLiteral("a") + QChar(QChar::ReplacementCharacter));
}

// What tells a text converted to UTF-8 without a byte-order mark.
TEST(Octets, Utf8AvecAccents)
{
    const struct
    {
        const char *nom;
        QByteArray octets;
        bool utf8;
    } cas[] = {
        {"UTF-8 accentué", QStringLiteral("l'église €").toUtf8(), true},
        {"Windows-1252 accentué", QByteArray("l'\xE9glise \x80"), false},
        {"sept bits", "l'eglise", false},
        {"vide", QByteArray(), false},
        {"suite interrompue", QByteArray("\xC3"), false},
        {"forme trop longue", QByteArray("\xC0\xAF"), false},
    };
    // True only for input that holds at least one multi-byte sequence and is well formed
    // throughout; seven-bit, empty, cut-off and over-long input gives false.
    for (const auto &c : cas)
        EXPECT_EQ(EstUtf8NonAscii(c.octets), c.utf8) << c.nom;
}

TEST(Octets, CodageVersFichier)
{
    // The code letter A writes Windows-1252 with ? for a character it cannot hold, U writes
    // little-endian UTF-16 after its mark, and any other letter throws Exception.
    EXPECT_EQ(TexteVersOctets(QStringLiteral("é€\r\n"), 'A'), QByteArray("\xE9\x80\r\n"));
    EXPECT_EQ(TexteVersOctets(QStringLiteral("a\u2603"), 'A'), QByteArray("a?"));
    EXPECT_EQ(TexteVersOctets(QStringLiteral("aé"), 'U'), QByteArray("\xFF\xFE"
                                                                     "a\0\xE9\0",
                                                                     6));
    EXPECT_THROW(TexteVersOctets(QStringLiteral("a"), 'X'), Exception);
}

class FichiersTexte : public DossierTemp
{
protected:
    // Clears the hook so that a lambda capturing one test's locals is not called in a later test.
    void TearDown() override { TraceFichierTexte = nullptr; }
};

// Windows-1252, UTF-8 and marked UTF-8 files all load to the same text through both overloads;
// seven-bit content returns false but still fills s.
TEST_F(FichiersTexte, LesTroisCodagesSeRelisentPareil)
{
    const QString texte = QStringLiteral("Clocher : é à ç œ €\r\nfin\r\n");
    ecrire("ansi.txt", QByteArray("Clocher : \xE9 \xE0 \xE7 \x9C \x80\r\nfin\r\n"));
    ecrire("utf8.txt", texte.toUtf8());
    ecrire("bom.txt", QByteArray("\xEF\xBB\xBF") + texte.toUtf8());
    for (const char *nom : {"ansi.txt", "utf8.txt", "bom.txt"}) {
        SCOPED_TRACE(nom);
        QString s;
        EXPECT_TRUE(ChargerTexte(chemin(nom), s));
        EXPECT_EQ(s, texte);
        EXPECT_EQ(ChargerTexte(chemin(nom)), texte);
    }
    ecrire("ascii.txt", QByteArray("abc\r\n"));
    QString s;
    EXPECT_FALSE(ChargerTexte(chemin("ascii.txt"), s));
    EXPECT_EQ(s, QStringLiteral("abc\r\n"));
}

TEST_F(FichiersTexte, FichierVideOuAbsent)
{
    // An empty file, a missing file, a file in a missing folder, an empty name and a dangling link
    // all read as empty without throwing, clearing the out string; with 0 as the third argument an
    // existing file also yields false and an empty string.
    ecrire("vide.txt", QByteArray());
    QString s = QStringLiteral("ancien");
    EXPECT_FALSE(ChargerTexte(chemin("vide.txt"), s));
    EXPECT_TRUE(s.isEmpty());
    s = QStringLiteral("ancien");
    EXPECT_FALSE(ChargerTexte(chemin("absent.txt"), s));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(ChargerTexte(chemin("absent/sous.txt")), QString());
    EXPECT_EQ(ChargerTexte(QString()), QString());
    ecrire("present.txt", QByteArray("x"));
    EXPECT_FALSE(ChargerTexte(chemin("present.txt"), s, 0));
    EXPECT_TRUE(s.isEmpty());
    // A dangling link is a missing file.
    ASSERT_EQ(::symlink(QFile::encodeName(chemin("nulle-part")).constData(),
                        QFile::encodeName(chemin("lien.txt")).constData()),
              0);
    EXPECT_EQ(ChargerTexte(chemin("lien.txt")), QString());
}

TEST_F(FichiersTexte, TraceAutourDeLaLectureEtDeLEcriture)
{
    QStringList traces;
    // Each load and save calls the hook with a line naming the action and path, then an empty
    // string once done; a failed load still sends the closing empty string, while a failed save
    // sends only the first line.
    TraceFichierTexte = [&](const QString &t) { traces << t; };
    RangerTexte(QStringLiteral("x"), chemin("t.txt"));
    ChargerTexte(chemin("t.txt"));
    EXPECT_EQ(traces, QStringList({"range " + chemin("t.txt"), QString(), "charge " + chemin("t.txt"), QString()}));
    traces.clear();
    EXPECT_THROW(ChargerTexte(dossier.path()), Exception);
    EXPECT_EQ(traces, QStringList({"charge " + dossier.path(), QString()}));
    traces.clear();
    EXPECT_THROW(RangerTexte(QStringLiteral("x"), dossier.path()), Exception);
    EXPECT_EQ(traces, QStringList({"range " + dossier.path()}));
}

TEST_F(FichiersTexte, CeQuiNeSeLitPasEchoueAussitot)
{
    // Lasting causes raise at once even when many attempts are allowed (the
    // old pauses of i x 500 ms would hold the test for minutes).
    QString s = QStringLiteral("ancien");
    // Loading a folder throws and still clears the out string.
    EXPECT_THROW(ChargerTexte(dossier.path(), s, 100), Exception);
    EXPECT_TRUE(s.isEmpty());

    const QByteArray tube = QFile::encodeName(chemin("tube"));
    // A named pipe would block an open for reading, so it must be refused by its file type, with a
    // message of its own.
    ASSERT_EQ(::mkfifo(tube.constData(), 0600), 0);
    try {
        ChargerTexte(chemin("tube"));
        ADD_FAILURE() << "un tube nommé ne se lit pas comme un fichier";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("n'est pas un fichier ordinaire")))
            << e.Message().toStdString();
    }
}

TEST_F(FichiersTexte, UnFichierDemesureEstRefuseSansEtreLu)
{
    // A sparse file claims a size it does not take on disk: reading it whole
    // once asked for that much memory at once.
    QFile f(chemin("enorme.TLM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over TailleMaxFichierLu is enough for the size check to refuse the file before
    // reading, and the out string is still cleared.
    ASSERT_TRUE(f.resize(TailleMaxFichierLu + 1));
    f.close();
    QString s = QStringLiteral("ancien");
    try {
        ChargerTexte(chemin("enorme.TLM"), s, 100);
        ADD_FAILURE() << "un fichier démesuré ne doit pas être lu";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("le fichier est trop volumineux")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(FichiersTexte, FichierIlliblePourLUtilisateur)
{
    // Root reads any file whatever its mode, so the test is skipped for it; the owner keeps only
    // write permission, so opening for reading fails.
    if (::geteuid() == 0)
        GTEST_SKIP() << "l'administrateur lit tout fichier";
    ecrire("prive.txt", QByteArray("secret"));
    ASSERT_TRUE(QFile::setPermissions(chemin("prive.txt"), QFileDevice::WriteOwner));
    try {
        ChargerTexte(chemin("prive.txt"));
        ADD_FAILURE() << "un fichier illisible doit lever une exception";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("impossible de lire le fichier « ")));
    }
}

TEST_F(FichiersTexte, EcritureSureEtRelecture)
{
    const QString texte = QStringLiteral("é\r\nœ€\r\n");
    // RangerTexte writes Windows-1252 and loading gives the same text back; a shorter write leaves
    // none of the longer content, and the count of two files shows no extra file stays in the
    // folder.
    RangerTexte(texte, chemin("doc.txt"));
    EXPECT_EQ(lire("doc.txt"), QByteArray("\xE9\r\n\x9C\x80\r\n"));
    EXPECT_EQ(ChargerTexte(chemin("doc.txt")), texte);
    // A shorter content replaces the longer one whole.
    RangerTexte(QStringLiteral("a"), chemin("doc.txt"));
    EXPECT_EQ(lire("doc.txt"), QByteArray("a"));
    EcrireOctets(QByteArray("\0\1", 2), chemin("bin"));
    EXPECT_EQ(lire("bin"), QByteArray("\0\1", 2));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FichiersTexte, UnEchecDEcritureLaisseLeFichierPrecedent)
{
    // The target is a folder: nothing is written, the folder and its content stay.
    ASSERT_TRUE(QDir(dossier.path()).mkdir("cible"));
    ecrire("cible/dedans.txt", QByteArray("garde"));
    EXPECT_THROW(EcrireFichierSur(chemin("cible"), QByteArray("x")), Exception);
    EXPECT_EQ(lire("cible/dedans.txt"), QByteArray("garde"));

    // A folder that does not exist.
    try {
        EcrireFichierSur(chemin("absent/doc.txt"), QByteArray("x"));
        ADD_FAILURE() << "l'écriture dans un dossier absent doit échouer";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("impossible d'enregistrer le fichier « ")));
    }
    EXPECT_THROW(EcrireFichierSur(QString(), QByteArray("x")), Exception);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// Both ways of writing report a failure alike: the file's name, then the cause.
TEST_F(FichiersTexte, LesDeuxEcrituresDisentLeMemeEchec)
{
    const struct
    {
        const char *nom;
        void (*ecrire)(const QString &, const QByteArray &);
    } ecritures[] = {{"sur", EcrireFichierSur}, {"sans lien", EcrireFichierSansLien}};
    for (const auto &e : ecritures) {
        SCOPED_TRACE(e.nom);
        try {
            e.ecrire(QString(), QByteArray("x"));
            ADD_FAILURE() << "un fichier sans nom ne s'écrit pas";
        } catch (const Exception &ex) {
            EXPECT_EQ(ex.Message(), QStringLiteral("impossible d'enregistrer un fichier sans nom"));
        }
        const QString absent = chemin("absent/doc.txt");
        try {
            e.ecrire(absent, QByteArray("x"));
            ADD_FAILURE() << "l'écriture dans un dossier absent doit échouer";
        } catch (const Exception &ex) {
            const QString debut =
                QStringLiteral("impossible d'enregistrer le fichier « ") + absent + QStringLiteral(" » : ");
            EXPECT_TRUE(ex.Message().startsWith(debut)) << ex.Message().toStdString();
            // Something must follow the colon: the cause of the failure.
            EXPECT_GT(ex.Message().size(), debut.size());
        }
    }
}

TEST_F(FichiersTexte, EcritureSansLienRemplaceLeLienSansLeSuivre)
{
    // A symbolic link at the name is replaced by a regular file and never written through, so its
    // target keeps its bytes; a name with nothing at it is just created.
    ecrire("victime.txt", QByteArray("intact"));
    const struct
    {
        const char *nom;
        bool lien;
    } cas[] = {{"verrou.~tlm", true}, {"neuf.~tlm", false}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.lien) {
            ASSERT_TRUE(QFile::link(chemin("victime.txt"), chemin(c.nom)));
        }
        EcrireFichierSansLien(chemin(c.nom), QByteArray("moi\r\n"));
        EXPECT_FALSE(QFileInfo(chemin(c.nom)).isSymLink());
        EXPECT_EQ(lire(c.nom), QByteArray("moi\r\n"));
        EXPECT_EQ(lire("victime.txt"), QByteArray("intact"));
    }
    // A folder at the name is kept with what it holds; no temporary file is left.
    ASSERT_TRUE(QDir(dossier.path()).mkdir("cible"));
    ecrire("cible/dedans.txt", QByteArray("garde"));
    EXPECT_THROW(EcrireFichierSansLien(chemin("cible"), QByteArray("x")), Exception);
    EXPECT_THROW(EcrireFichierSansLien(chemin("absent/x"), QByteArray("x")), Exception);
    EXPECT_EQ(lire("cible/dedans.txt"), QByteArray("garde"));
    // Three entries: victime.txt and the two names written in the loop.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

TEST_F(FichiersTexte, DossierProtegeContreLEcriture)
{
    // Root writes into any folder, so the test is skipped for it; in a read-only folder
    // RangerTexte throws, the old file keeps version 1 and no second file appears, and the
    // folder's mode is set back at the end so it stays removable.
    if (::geteuid() == 0)
        GTEST_SKIP() << "l'administrateur écrit dans tout dossier";
    ASSERT_TRUE(QDir(dossier.path()).mkdir("lecture"));
    ecrire("lecture/doc.txt", QByteArray("version 1"));
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("lecture")).constData(), 0555), 0);
    EXPECT_THROW(RangerTexte(QStringLiteral("version 2"), chemin("lecture/doc.txt")), Exception);
    EXPECT_EQ(lire("lecture/doc.txt"), QByteArray("version 1"));
    EXPECT_EQ(QDir(chemin("lecture")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    ::chmod(QFile::encodeName(chemin("lecture")).constData(), 0755);
}
