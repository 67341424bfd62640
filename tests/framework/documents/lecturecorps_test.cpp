#include "framework/documents/lecturecorps.h"

#include "utility/ansi.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>
#include <vector>

namespace {

// The same checks on a body read from its text and from its Windows-1252
// bytes: both readers must give the same pieces.
template <class F> void surLesDeuxFormes(const QString &corps, F verifier)
{
    const QByteArray octets = TexteVersAnsi(corps);
    LectureCorps parTexte{QStringView(corps)};
    LectureCorps parOctets{QByteArrayView(octets)};
    for (LectureCorps *lecture : {&parTexte, &parOctets})
        verifier(lecture);
}

// What a reader gives for a series of steps, written out so that two readers
// can be compared step by step.
QStringList parcourir(LectureCorps &corps, const std::vector<int> &etapes)
{
    QStringList journal;
    for (const int etape : etapes) {
        journal << QStringLiteral("fini %1 blanc %2 ligne blanche %3")
                       .arg(corps.Fini())
                       .arg(corps.Blanc())
                       .arg(corps.LigneBlanche());
        switch (etape) {
        case 0:
            journal << corps.Ligne();
            break;
        case 1: {
            bool complet = false;
            journal << corps.Bloc(complet) << QString::number(complet) << corps.DernierBloc()
                    << QString::number(corps.BaliseEnTete()) << QString::number(corps.BalisesPlusLoin())
                    << corps.TexteApresOuverture() << corps.TexteApresFin();
            break;
        }
        case 3: {
            const LectureCorps::PartieEndommagee partie = corps.PrendrePartieEndommagee();
            journal << partie.premiereLigne << partie.suite << QString::number(partie.fermee)
                    << QString::number(partie.finDuCorps) << QString::number(corps.LigneEstBalise());
            break;
        }
        default:
            journal << corps.Reste();
        }
    }
    return journal;
}

} // namespace

// A body read from its Windows-1252 bytes gives, step by step, what the same
// body decoded first gives: lines, blocks (ended or cut short, begun with a
// tag or not, with tags further on or not, text after their tags), blank
// lines.
TEST(LectureCorps, OctetsEtTexteDonnentLesMemesMorceaux)
{
    const QByteArray morceaux[] = {"\r\n",
                                   "\r",
                                   "\n",
                                   " ",
                                   "\t",
                                   "5_1",
                                   "< d\xE9limstr A >",
                                   "< d\xE9limstr A >\r\n",
                                   "< d\xE9limstr B >\r\n",
                                   "\x80\x9F\xFF",
                                   "abc",
                                   QByteArray(1, '\0')};
    std::mt19937 alea(20261213);
    for (int essai = 0; essai < 2000; ++essai) {
        QByteArray octets;
        for (int n = static_cast<int>(alea() % 40); n > 0; --n)
            octets += morceaux[alea() % std::size(morceaux)];
        std::vector<int> etapes;
        for (int n = 1 + static_cast<int>(alea() % 8); n > 0; --n)
            etapes.push_back(alea() % 10 == 0 ? 2 : alea() % 5 == 0 ? 3 : static_cast<int>(alea() % 2));
        const QString texte = AnsiVersTexte(octets);
        LectureCorps parOctets{QByteArrayView(octets)};
        LectureCorps parTexte{QStringView(texte)};
        ASSERT_EQ(parcourir(parOctets, etapes), parcourir(parTexte, etapes)) << essai;
    }
}

TEST(LectureCorps, BlocsEtLignes)
{
    const QString texte = QStringLiteral("5_1\r\n< délimstr A >\r\nmémo\r\n< délimstr A >\r\n \t\r\n"
                                         "< délimstr B >\r\nC1\r\n< délimstr A >\r\n< délimstr B >\r\nfin");
    LectureCorps corps{QStringView(texte)};
    EXPECT_EQ(corps.Ligne(), QStringLiteral("5_1"));
    bool complet = false;
    EXPECT_EQ(corps.Bloc(complet), QStringLiteral("mémo\r\n"));
    EXPECT_TRUE(complet);
    EXPECT_TRUE(corps.LigneBlanche());
    EXPECT_EQ(corps.Ligne(), QStringLiteral(" \t"));
    EXPECT_EQ(corps.Bloc(complet), QStringLiteral("C1\r\n< délimstr A >\r\n"));
    EXPECT_TRUE(complet);
    EXPECT_FALSE(corps.Blanc());
    // A block cut short takes the rest.
    EXPECT_EQ(corps.Bloc(complet), QString());
    EXPECT_FALSE(complet);
    EXPECT_TRUE(corps.Fini());
    EXPECT_TRUE(corps.Blanc());
}

// What a block tells of a damaged body: whether it begins with a tag, and,
// when its end is missing, whether a tag comes further on (other blocks
// follow: damaged) or not (cut short).
TEST(LectureCorps, BaliseEnTeteEtBalisesPlusLoin)
{
    const struct
    {
        const char *nom;
        QString corps;
        bool complet, baliseEnTete, balisesPlusLoin;
    } cas[] = {
        {"bloc entier", QStringLiteral("< délimstr A >\r\nv\r\n< délimstr A >\r\nsuite"), true, true, false},
        {"coupé", QStringLiteral("< délimstr A >\r\nv\r\n< délimstr "), false, true, false},
        {"fin abîmée, un bloc suit",
         QStringLiteral("< délimstr A >\r\nv\r\n#\u00BE\r\n< délimstr B >\r\nw\r\n< délimstr B >\r\n"), false, true,
         true},
        {"début abîmé", QStringLiteral("#\u00BEmstr A >\r\nv\r\n< délimstr A >\r\n"), false, false, true},
        {"balise dans une ligne", QStringLiteral("< délimstr A >\r\nv < délimstr B >\r\n"), false, true, false},
        {"balise en première ligne du reste", QStringLiteral("X\r\n< délimstr B >"), false, false, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        surLesDeuxFormes(c.corps, [&](LectureCorps *corps) {
            bool complet = !c.complet;
            corps->Bloc(complet);
            EXPECT_EQ(complet, c.complet);
            EXPECT_EQ(corps->BaliseEnTete(), c.baliseEnTete);
            EXPECT_EQ(corps->BalisesPlusLoin(), c.balisesPlusLoin);
        });
    }
}

// A block whose lines an editor turned to LF alone ends at its tag followed
// by LF, and gives its lines with CR LF, as its reader reads them; a block
// whose first line is no tag says whether tags follow, so that it is not
// ended where that line comes again.
TEST(LectureCorps, BlocAuxFinsDeLigneLF)
{
    const struct
    {
        const char *nom;
        QString corps;
        QString valeur;
        bool complet, baliseEnTete, finsLF, balisesPlusLoin;
        QString reste; // what follows the block
    } cas[] = {
        {"tout en LF", QStringLiteral("< délimstr B >\nC2\nr\n< délimstr B >\n< délimstr B >\r\nC3\r\n"),
         QStringLiteral("C2\r\nr\r\n"), true, true, true, false, QStringLiteral("< délimstr B >\r\nC3\r\n")},
        {"le dedans en LF, la fin du fichier", QStringLiteral("< délimstr B >\r\nC3\nr\n< délimstr B >\n"),
         QStringLiteral("C3\r\nr\r\n"), true, true, true, false, QString()},
        {"en CR LF, la balise suivie de LF plus loin",
         QStringLiteral("< délimstr A >\r\nv\r\n< délimstr A >\r\n< délimstr A >\n"), QStringLiteral("v\r\n"), true,
         true, false, false, QStringLiteral("< délimstr A >\n")},
        {"une première ligne qui revient, des balises après",
         QStringLiteral("Cloche 2\r\nB\r\nCloche 2\r\n< délimstr A >\r\n"), QStringLiteral("B\r\n"), true, false, false,
         true, QStringLiteral("< délimstr A >\r\n")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        surLesDeuxFormes(c.corps, [&](LectureCorps *corps) {
            bool complet = !c.complet;
            EXPECT_EQ(corps->Bloc(complet), c.valeur);
            EXPECT_EQ(corps->DernierBloc(), c.valeur);
            EXPECT_EQ(complet, c.complet);
            EXPECT_EQ(corps->BaliseEnTete(), c.baliseEnTete);
            EXPECT_EQ(corps->FinsDeLigneLF(), c.finsLF);
            EXPECT_EQ(corps->BalisesPlusLoin(), c.balisesPlusLoin);
            EXPECT_EQ(corps->Reste(), c.reste);
        });
    }
}

// A damaged part ends at the tag line from which the blocks that follow read
// furthest: the damaged block's own closing tag, not a tag of its text, nor
// the closing tag taken as an opening one.
TEST(LectureCorps, PartieEndommagee)
{
    const QString a = QStringLiteral("< délimstr A >\r\n");
    const QString b = QStringLiteral("< délimstr B >\r\n");
    const QString calcul2 = QStringLiteral("C2\r\nr2\r\n") + a + QStringLiteral("0.5 0\r\n") + a;
    const QString calcul3 = b + QStringLiteral("C3\r\n") + a + a + b;
    const struct
    {
        const char *nom;
        QString corps;
        QString premiereLigne, suite;
        bool fermee, finDuCorps;
        QString reste; // what follows the part
    } cas[] = {
        {"balise abîmée", QStringLiteral("< délimstr Q >\r\n") + calcul2 + b + calcul3, "< délimstr Q >", calcul2, true,
         false, calcul3},
        {"balise supprimée", calcul2 + b + calcul3, "C2", calcul2.mid(4), true, false, calcul3},
        {"ligne égarée", QStringLiteral("égaré\r\n") + b + calcul2 + b + calcul3, "égaré", "", false, false,
         b + calcul2 + b + calcul3},
        {"sans balise après", QStringLiteral("x\r\ny\r\n"), "x", "y\r\n", false, true, ""},
        {"dernier bloc", QStringLiteral("< délimstr Q >\r\n") + calcul2 + b + "\r\n", "< délimstr Q >", calcul2, true,
         false, "\r\n"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        LectureCorps corps{QStringView(c.corps)};
        const LectureCorps::PartieEndommagee partie = corps.PrendrePartieEndommagee();
        EXPECT_EQ(partie.premiereLigne, c.premiereLigne);
        EXPECT_EQ(partie.suite, c.suite);
        EXPECT_EQ(partie.fermee, c.fermee);
        EXPECT_EQ(partie.finDuCorps, c.finDuCorps);
        EXPECT_EQ(corps.Reste(), c.reste);
    }
}
