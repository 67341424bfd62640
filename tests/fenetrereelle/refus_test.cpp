// Refused data and pasted tables through the real window: what the pages
// show while the box that tells why the data are refused is up, and a table
// parted by Unicode blanks put on the window system's clipboard.
#include "fenetrereelle.h"

#include "bell/donnees.h"
#include "bell/profilsdefaut.h"
#include "framework/saisie/dcmemo.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/pageweb.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"

#include <QClipboard>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// What the drawing page and the results page hold at one moment.
struct Pages
{
    QString dessin;
    QString noteHtml;
    QString noteTexte;
};

class RefusReel : public FenetreReelle
{
protected:
    // doc1.TLM open, the window served, calculation A shown.
    bool ouvrirA() { return fenetreServie() && cliquerOnglet(1); }

    static Pages pages()
    {
        return Pages{FrmPbx->TexteTrace(), FTalmir->WB->Page()->Html(), FTalmir->WB->Page()->Texte()};
    }

    // A page of the bell form clicked by its tab.
    bool cliquerPage(int page)
    {
        return pilote->Cliquer(pilote->Gui([&] {
            QTabBar *barre = FTalmir->PC->tabBar();
            return barre->mapToGlobal(barre->tabRect(page).center());
        }));
    }

    // A page left from the data page: A is computed, and no box comes.
    bool calculerPar(int page)
    {
        return cliquerPage(page) && pilote->Attendre([&] {
            return boite() != nullptr ||
                   (FTalmir->PC->currentIndex() == page && FTalmir->DernierDA() == &DA(calculA()) &&
                    FTalmir->WB->Page()->Texte().contains(S("RESULTATS")));
        }) && pilote->Gui([] { return boite() == nullptr; });
    }

    // The text put on the window system's clipboard, and pasted under a
    // profile with its button; the memo changed, or a box came.
    bool coller(const QString &texte, QPushButton *TFTalmir::*bouton, TdcMemo *TFTalmir::*memo)
    {
        const QString avant = pilote->Gui([&] { return (FTalmir->*memo)->TexteMemo(); });
        return pilote->Gui([&] {
            QApplication::clipboard()->setText(texte);
            return QApplication::clipboard()->text() == texte;
        }) && pilote->Cliquer(pilote->Gui([&] { return milieu(FTalmir->*bouton); })) &&
               pilote->Attendre([&] { return boite() != nullptr || (FTalmir->*memo)->TexteMemo() != avant; });
    }

    QString messageOuvert()
    {
        return pilote->Gui([] { return boite() != nullptr ? boite()->text() : QString(); });
    }

    static TCalcul *calculA()
    {
        for (int i = 0; i < FichPb->Calculs().NbCalculs(); ++i)
            if (FichPb->Calculs().Calcul(i)->nomtab == QLatin1String("A"))
                return FichPb->Calculs().Calcul(i);
        return nullptr;
    }
};

class RefusDerriereLeMessage : public RefusReel, public ::testing::WithParamInterface<int>
{
};

// A computed calculation given a two-line interior profile, then a page
// left for the drawing or the results: while the box tells that three points
// are needed, the drawing and the note already say that the calculation is
// refused, and say the same after OK. Behind the box the drawing showed the
// refused profile with the earlier centres of gravity and force curves, and
// the note the earlier mass and results.
TEST_P(RefusDerriereLeMessage, LesPagesNeMontrentRienDuCalculDAvant)
{
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        ASSERT_TRUE(calculerPar(TFTalmir::PageResultats)) << messageOuvert().toStdString();
        ASSERT_TRUE(pilote->Gui([] { return FrmPbx->TexteTrace().contains(S("CdG talmir")); }));
        ASSERT_TRUE(cliquerPage(TFTalmir::PageDonnees));
        ASSERT_TRUE(pilote->Attendre([] { return FTalmir->PC->currentIndex() == TFTalmir::PageDonnees; }));

        ASSERT_TRUE(coller(S("0,5\t0\n0\t0,7\n"), &TFTalmir::BtCollerInt, &TFTalmir::MmGeomInt));
        ASSERT_EQ(messageOuvert().toStdString(), "");
        ASSERT_TRUE(cliquerPage(GetParam()));
        ASSERT_TRUE(pilote->Attendre([] { return boite() != nullptr && boite()->isActiveWindow(); }))
            << "no box told why the data are refused";
        EXPECT_EQ(messageOuvert(), S("il faut au moins 3 points sur le profil intérieur de la talmir"));
        const Pages derriere = pilote->Gui([] { return pages(); });
        ASSERT_TRUE(repondre(QMessageBox::Ok));
        ASSERT_TRUE(pilote->Attendre([] { return boite() == nullptr; }));
        const Pages apres = pilote->Gui([] { return pages(); });

        for (const Pages &p : {derriere, apres}) {
            EXPECT_TRUE(p.dessin.contains(S("Calcul refusé"))) << p.dessin.toStdString();
            EXPECT_FALSE(p.dessin.contains(S("CdG"))) << p.dessin.toStdString();
            EXPECT_TRUE(p.noteHtml.contains(S("CALCUL REFUSE")));
            EXPECT_FALSE(p.noteHtml.contains(S("RESULTATS")));
            EXPECT_FALSE(p.noteHtml.contains(S("NAN")));
            EXPECT_FALSE(p.noteTexte.contains(S("Masse calculée de la talmir seule (kg)\t617")))
                << p.noteTexte.toStdString();
        }
        EXPECT_EQ(derriere.dessin.toStdString(), apres.dessin.toStdString());
        EXPECT_EQ(derriere.noteHtml.toStdString(), apres.noteHtml.toStdString());
        EXPECT_EQ(pilote->Gui([] { return calculA()->EtatCalcul(); }), -1);
    });
}

INSTANTIATE_TEST_SUITE_P(FenetreReelle, RefusDerriereLeMessage,
                         ::testing::Values(int(TFTalmir::PageDessin), int(TFTalmir::PageResultats)),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == TFTalmir::PageDessin ? "Dessin" : "Resultats");
                         });

// A profile with its columns parted by a Unicode blank and a TAB, as some
// programs copy them: the blank before the TAB, a line of ideographic
// spaces, a next-line character ending each line.
QString TableauBlancsUnicode(const QString &profil, QChar blanc)
{
    QString s = QString(3, QChar(0x3000)) + u'\n';
    for (const QString &l : profil.split(CRLF, Qt::SkipEmptyParts)) {
        const QStringList mots = l.simplified().split(u' ');
        s += QString(mots.value(0)).replace(u'.', u',') + blanc + u'\t' + QString(mots.value(1)).replace(u'.', u',') +
             QChar(0x85) + u'\n';
    }
    return s;
}

// Both profiles of another bell pasted from the window system's clipboard,
// their columns parted by an em space or a narrow no-break space before the
// TAB: the profiles read as the plain tables do, and leaving the data page
// computes them without a word. The paste took them, and the computation
// then refused their first line.
TEST_F(RefusReel, UnTableauAuxBlancsUnicodeCalcule)
{
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});
    const QString ext = ProfilExtDefaut(1.2f, 0.9f);
    const QString in = ProfilIntDefaut(1.2f, 0.9f, 4);

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        ASSERT_TRUE(coller(TableauBlancsUnicode(ext, QChar(0x2003)), &TFTalmir::BtCollerExt, &TFTalmir::MmGeomExt));
        ASSERT_EQ(messageOuvert().toStdString(), "");
        ASSERT_TRUE(coller(TableauBlancsUnicode(in, QChar(0x202F)), &TFTalmir::BtCollerInt, &TFTalmir::MmGeomInt));
        ASSERT_EQ(messageOuvert().toStdString(), "");

        for (const auto &[memo, plat] : {std::pair{&TFTalmir::MmGeomExt, ext}, std::pair{&TFTalmir::MmGeomInt, in}}) {
            const QString pris = pilote->Gui([&] { return (FTalmir->*memo)->TexteMemo(); });
            const TAryPtsParoi points = LireProfil(pris);
            const TAryPtsParoi attendus = LireProfil(plat);
            ASSERT_EQ(points.size(), attendus.size()) << pris.toStdString();
            for (size_t k = 0; k < points.size(); ++k) {
                EXPECT_EQ(points[k].ray, attendus[k].ray) << k;
                EXPECT_EQ(points[k].niv, attendus[k].niv) << k;
            }
        }

        EXPECT_TRUE(calculerPar(TFTalmir::PageResultats)) << "a box came: " << messageOuvert().toStdString();
        EXPECT_TRUE(pilote->Gui([] {
            return FTalmir->WB->Page()->Texte().contains(S("Diamètre de la talmir (m)\t1.200"));
        })) << pilote->Gui([] { return FTalmir->WB->Page()->Texte(); }).toStdString();
    });
}

} // namespace
