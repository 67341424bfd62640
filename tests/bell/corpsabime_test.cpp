// A document damaged in its body (a tag lost or replaced, notes typed
// among the blocks, lines turned to LF alone) is opened, edited and saved:
// every line it held is in what the save writes, the damage is told, and a
// second save writes the same bytes as the first.
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "common/dossiertemp.h"
#include "framework/documents/fichpb.h"
#include "utility/ansi.h"
#include "utility/lecteurs.h"
#include "utility/textes.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

TDonneesAppli &cloche(TCalcul &c)
{
    return static_cast<DonneesCloche &>(c.DAP()).Donnees();
}

const QByteArray TAG_A = "< d\xE9limstr A >\r\n";
const QByteArray TAG_B = "< d\xE9limstr B >\r\n";

// The lines of a file's body (after its header) that hold something:
// neither blank, nor a tag, nor the version line; a line ends at LF, with
// or without its CR, or at a closing tag.
QStringList lignesPleines(const QByteArray &octets)
{
    QStringList r;
    const qsizetype corps = octets.indexOf("\r\n\r\n");
    for (QString ligne : AnsiVersTexte(octets.mid(corps + 4)).split(u'\n')) {
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        // A closing tag follows a value that does not end with a line break.
        if (const qsizetype tag = ligne.lastIndexOf(QStringLiteral("< délimstr "));
            tag > 0 && EstBaliseDelim(ligne.mid(tag)))
            ligne.truncate(tag);
        // A tag altered (its accent lost, a letter changed) is a tag all the same.
        const bool balise =
            ligne.startsWith(QLatin1String("< d")) && ligne.endsWith(QLatin1String(" >")) && ligne.size() <= 16;
        if (!Trim(ligne).isEmpty() && !balise && ligne != QLatin1String("5_1"))
            r << ligne;
    }
    return r;
}

class CorpsAbime : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        doc.FH.SetValeur("comments", "cloches du beffroi");
        doc.MemoFich = "<à compléter>\r\nbeffroi nord";
        const struct
        {
            const char *nom, *repere;
        } calculs[] = {{"<Bourdon>", "bourdon"}, {"Cloche 2", "Cloche 2"}, {"Cloche 3", "petite"}};
        for (const auto &k : calculs) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = QString::fromUtf8(k.nom);
            auto &da = cloche(*c);
            da.Data = ClocheExemple();
            da.Repere = QString::fromUtf8(k.repere);
            da.Indice = "B";
            da.DateIndice = "13/12/2026";
            da.CalCRC();
            da.ClearModified();
            doc.AddCalcul(std::move(c));
        }
        ASSERT_TRUE(doc.Ecrire(chemin("sain.TLM")));
        sain = lire("sain.TLM");
        for (const char *nom : {"<Bourdon>", "Cloche 2", "Cloche 3"})
            ouvertures << sain.indexOf(TAG_B + nom + "\r\n");
        ASSERT_TRUE(ouvertures[0] > 0 && ouvertures[1] > ouvertures[0] && ouvertures[2] > ouvertures[1]);
        memo = sain.indexOf(TAG_A + "<");
        ASSERT_GT(memo, 0);
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // The bytes of the sound file from..to the start of calculation i (3: the end).
    qsizetype debutCalcul(int i) const { return i < 3 ? ouvertures[i] : sain.size(); }
    QByteArray blocCalcul(int i) const { return sain.mid(debutCalcul(i), debutCalcul(i + 1) - debutCalcul(i)); }
    // The sound file with calculation i's block replaced.
    QByteArray avecBloc(int i, const QByteArray &bloc) const
    {
        return QByteArray(sain).replace(debutCalcul(i), debutCalcul(i + 1) - debutCalcul(i), bloc);
    }

    QByteArray sain;
    QList<qsizetype> ouvertures;
    qsizetype memo = -1;
};

} // namespace

TEST_F(CorpsAbime, AucuneLigneNEstPerdueEtUnSecondEnregistrementNeChangeRien)
{
    const QByteArray note = "note : joug remplac\xE9 en 2019\r\n";
    const QByteArray finCalcul2 = blocCalcul(1).chopped(TAG_B.size());
    const QByteArray finCalcul3 = blocCalcul(2).chopped(TAG_B.size());
    const auto enLF = [](QByteArray o) { return o.replace("\r\n", "\n"); };
    const struct
    {
        const char *nom;
        QByteArray octets;
        QString avertissement; // a part of what the first reading says
        QStringList noms;      // the tabs read
        bool averti2;          // the saved file still reads with a warning
    } cas[] = {
        {"une note dans un bloc après le profil intérieur",
         avecBloc(1, finCalcul2 + note + TAG_B),
         "texte qui n'appartient à aucun calcul",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"la dernière balise de fin remplacée par une note",
         avecBloc(2, finCalcul3 + note),
         "semble tronqué",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"la balise du mémo perdue",
         QByteArray(sain).remove(memo, TAG_A.size()),
         "le mémo du document ne commence pas par une balise de bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"la balise d'un calcul perdue, son nom entre chevrons",
         avecBloc(0, blocCalcul(0).mid(TAG_B.size())),
         "le calcul n° 1 ne commence pas par une balise de bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"la balise d'un calcul perdue, son repère égal à son nom",
         avecBloc(1, blocCalcul(1).mid(TAG_B.size())),
         "le calcul n° 2 ne commence pas par une balise de bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"une ligne de notes après le dernier bloc",
         sain + "Notes du 12/12\r\n",
         "« Notes du 12/12 »",
         {"<Bourdon>", "Cloche 2", "Cloche 3", "Notes du 12/12"},
         true},
        {"une virgule dans un bloc sans fin",
         avecBloc(2, QByteArray(finCalcul3).replace("8600.00", "8600,00")),
         "la masse volumique de l'alliage « 8600,00 » n'est pas un nombre",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"la balise d'un profil perdue dans un bloc sans fin",
         avecBloc(2, QByteArray(finCalcul3).replace("90.00\r\n" + TAG_A, "90.00\r\n")),
         "le profil extérieur ne commence pas par sa balise",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"un calcul aux fins de ligne LF au milieu",
         avecBloc(1, enLF(blocCalcul(1))),
         "LF",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"le dernier calcul aux fins de ligne LF",
         avecBloc(2, TAG_B + enLF(blocCalcul(2).mid(TAG_B.size()))),
         "LF",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("abime.TLM", c.octets);
        TFichPb lu;
        bool ok = false, modif = true;
        lu.Lire(chemin("abime.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        const std::string dit = lu.Avertissements().join("\n").toStdString();
        EXPECT_TRUE(lu.Avertissements().join("\n").contains(c.avertissement)) << dit;
        QStringList noms;
        for (int i = 0; i < lu.Calculs().NbCalculs(); ++i)
            noms << lu.Calculs().Calcul(i)->nomtab.left(40);
        EXPECT_EQ(noms, c.noms) << dit;

        // Edited, saved.
        lu.FH.SetValeur("comments", "cloches du beffroi, revues");
        ASSERT_TRUE(lu.Ecrire(chemin("abime.TLM"), false, chemin("abime.bak")));
        const QByteArray premier = lire("abime.TLM");
        const QStringList ecrites = lignesPleines(premier);
        for (const QString &ligne : lignesPleines(c.octets))
            EXPECT_TRUE(ecrites.contains(ligne)) << "perdue : " << ligne.toStdString() << "\n" << dit;

        // Opened again and saved: nothing more changes, and what was damaged is still told.
        TFichPb relu;
        relu.Lire(chemin("abime.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        EXPECT_EQ(!relu.Avertissements().isEmpty(), c.averti2) << relu.Avertissements().join("\n").toStdString();
        ASSERT_TRUE(relu.Ecrire(chemin("second.TLM")));
        EXPECT_EQ(lire("second.TLM"), premier);
    }
}

// Lines removed, replaced by a note, doubled, typed in, a comma typed in
// one, a tag's accent lost, or lines turned to LF alone, anywhere in the
// body: whatever the reading makes of it, no line is lost by a save, and a
// second save writes the same bytes.
TEST_F(CorpsAbime, DesLignesAbimeesAuHasardNeSePerdentPas)
{
    const qsizetype debutCorps = sain.indexOf("\r\n\r\n") + 4;
    const QByteArray tete = sain.left(debutCorps);
    std::mt19937 alea(static_cast<unsigned>(::testing::GTEST_FLAG(random_seed)) + 20261214u);
    const auto entier = [&](qsizetype n) { return static_cast<qsizetype>(alea() % static_cast<unsigned>(n)); };
    int perdues = 0;
    for (int essai = 0; essai < 300; ++essai) {
        QList<QByteArray> lignes = sain.mid(debutCorps).split('\n');
        lignes.removeLast(); // after the last line end
        for (int m = 1 + static_cast<int>(entier(3)); m > 0; --m) {
            const qsizetype i = 1 + entier(lignes.size() - 1); // the version line stays
            switch (entier(7)) {
            case 5:
                lignes[i].replace("\xE9", "e");
                break;
            case 6:
                if (!lignes[i].isEmpty())
                    lignes[i][entier(lignes[i].size())] = ',';
                break;
            case 0:
                lignes.removeAt(i);
                break;
            case 1:
                lignes[i] = "note : joug remplac\xE9 en 2019\r";
                break;
            case 2:
                lignes.insert(i, lignes[i]);
                break;
            case 3:
                lignes.insert(i, "Notes du 12/12\r");
                break;
            default:
                for (qsizetype k = i; k < std::min(i + 30, lignes.size()); ++k)
                    if (lignes[k].endsWith('\r'))
                        lignes[k].chop(1);
            }
        }
        const QByteArray octets = tete + lignes.join('\n') + "\n";
        SCOPED_TRACE(octets.toStdString());
        ecrire("h.TLM", octets);
        TFichPb lu;
        bool ok = false, modif = true;
        lu.Lire(chemin("h.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(lu.Ecrire(chemin("h.TLM")));
        const QByteArray premier = lire("h.TLM");
        const QStringList ecrites = lignesPleines(premier);
        for (const QString &ligne : lignesPleines(octets))
            if (!ecrites.contains(ligne)) {
                ++perdues;
                ADD_FAILURE() << "perdue : " << ligne.toStdString() << "\n"
                              << lu.Avertissements().join("\n").toStdString();
            }
        TFichPb relu;
        relu.Lire(chemin("h.TLM"), ok, modif);
        ASSERT_TRUE(relu.Ecrire(chemin("h2.TLM")));
        EXPECT_EQ(lire("h2.TLM"), premier);
        if (perdues > 5)
            break;
    }
}
