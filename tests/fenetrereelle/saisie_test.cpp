// What a French user types and pastes, through real key events of the window
// system: under X the keys come with their keysyms and modifiers, the
// window's shortcuts see them before the fields do, and the focus moves as
// the window manager says. A decimal comma (or the keypad's decimal key) is
// the point, the undo keys of a field run the panel's undo or nothing,
// Delete stays the field's own, Save follows the document after a property
// change, and a table from a French spreadsheet pastes as points.
#include "fenetrereelle.h"

#include "bell/donnees.h"
#include "bell/profilsdefaut.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcmemo.h"
#include "framework/saisie/undoredo.h"
#include "utility/listechamps.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <array>
#include <iostream>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

class SaisieReelle : public FenetreReelle
{
protected:
    // doc1.TLM open, the window served, calculation A shown.
    bool ouvrirA() { return fenetreServie() && cliquerOnglet(1); }

    static TDonneesAppli &A() { return DA(f_calcul(QStringLiteral("A"))); }

    static TCalcul *f_calcul(const QString &nom)
    {
        for (int i = 0; i < FichPb->Calculs().NbCalculs(); ++i)
            if (FichPb->Calculs().Calcul(i)->nomtab == nom)
                return FichPb->Calculs().Calcul(i);
        return nullptr;
    }

    // The field clicked, its text selected with ctrl+a: the gestures then
    // type over it.
    bool prendre(TdcGenEdit *champ)
    {
        return pilote->Cliquer(pilote->Gui([&] { return milieu(champ); })) &&
               pilote->Attendre([&] { return f->focusWidget() == champ; }) &&
               pilote->Touches({QStringLiteral("ctrl+a")});
    }

    // Tab pressed in the field: the focus goes on, or a box stops it.
    bool quitterParTab(TdcGenEdit *champ)
    {
        return pilote->Touches({QStringLiteral("Tab")}) &&
               pilote->Attendre([&] { return boite() != nullptr || f->focusWidget() != champ; });
    }

    QString messageOuvert()
    {
        return pilote->Gui([] { return boite() != nullptr ? boite()->text() : QString(); });
    }

    // The tool bar's Save clicked; the document saved.
    bool enregistrer()
    {
        return pilote->Cliquer(pilote->Gui([&] { return milieu(boutonOutil(f->Menus.AcFichEnr)); })) &&
               pilote->Attendre([] { return FichPb != nullptr && !FichPb->DU.Modified(); });
    }

    // Save, as the user sees it: the action and its tool button (asked in
    // the windows' thread).
    bool enregistrerActif() const
    {
        return f->Menus.AcFichEnr->isEnabled() && boutonOutil(f->Menus.AcFichEnr)->isEnabled();
    }
};

// ---- The decimal comma -----------------------------------------------------

// A gesture: text typed, or a key pressed when it starts with "touche:".
// Only keys of the server's layout: for any other xdotool maps a keycode for
// the time of the press, and a loaded machine may see the key after the map
// has gone back (KP_Separator was then lost).
constexpr const char *touche = "touche:";

struct CasVirgule
{
    const char *nom;
    TdcGenEdit *TFTalmir::*champ;
    double TData::*valeur;
    std::array<const char *, 3> gestes;
    const char *tape;   // what the field holds once typed
    const char *montre; // what it shows once left
    double attendue;
};

void PrintTo(const CasVirgule &c, std::ostream *os)
{
    *os << c.nom;
}

class VirguleReelle : public SaisieReelle, public ::testing::WithParamInterface<CasVirgule>
{
};

// The comma (or the keypad's decimal key, KP_Decimal on the server's US
// layout) typed in a real number's field is its decimal point: the field holds the
// point at once, Tab records the value without a word, and Save writes it
// in the calculation's line. The comma was dropped: 1,05 became 105.
TEST_P(VirguleReelle, LaValeurEnregistreeALePointDecimal)
{
    const CasVirgule &c = GetParam();
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        TdcGenEdit *champ = pilote->Gui([&] { return FTalmir->*c.champ; });
        ASSERT_TRUE(prendre(champ));
        for (const char *g : c.gestes) {
            if (g == nullptr)
                continue;
            const QString geste = S(g);
            if (geste.startsWith(QLatin1String(touche)))
                ASSERT_TRUE(pilote->Touches({geste.mid(int(qstrlen(touche)))}));
            else
                ASSERT_TRUE(pilote->Taper(geste));
        }
        EXPECT_TRUE(pilote->Attendre([&] { return texte(champ) == S(c.tape); }))
            << "the field holds \"" << pilote->Gui([&] { return texte(champ); }).toStdString() << '"';

        ASSERT_TRUE(quitterParTab(champ));
        EXPECT_EQ(messageOuvert().toStdString(), "");
        EXPECT_EQ(pilote->Gui([&] { return texte(champ); }).toStdString(), c.montre);
        EXPECT_EQ(pilote->Gui([&] { return A().Data.*c.valeur; }), c.attendue);

        ASSERT_TRUE(enregistrer());
        const std::optional<TData> lu = donneesA(doc1);
        ASSERT_TRUE(lu.has_value()) << "the saved file does not read";
        EXPECT_EQ((*lu).*c.valeur, c.attendue);
    });
}

INSTANTIATE_TEST_SUITE_P(
    FenetreReelle, VirguleReelle,
    ::testing::Values(
        CasVirgule{"VirguleNiveauAxe", &TFTalmir::GEdZAxeRot, &TData::ZAxeRot, {"1,05"}, "1.05", "1.050", 1.05},
        CasVirgule{"VirguleMasseJoug", &TFTalmir::GEdMasseJoug, &TData::MasseJoug, {"212,4"}, "212.4", "212", 212.0},
        CasVirgule{"PointDuPaveNumerique",
                   &TFTalmir::GEdZAxeRot,
                   &TData::ZAxeRot,
                   {"1", "touche:KP_Decimal", "05"},
                   "1.05",
                   "1.050",
                   1.05}),
    [](const ::testing::TestParamInfo<CasVirgule> &i) { return std::string(i.param.nom); });

// ---- The undo keys of a field ---------------------------------------------

enum class Changement
{
    EnCours,   // typed, the field not left: the key records it first
    Enregistre // left with Tab, then the field taken again
};

struct CasAnnulation
{
    const char *nom;
    const char *touche; // as xdotool names it
    Changement changement;
};

void PrintTo(const CasAnnulation &c, std::ostream *os)
{
    *os << c.nom;
}

class AnnulationReelle : public SaisieReelle, public ::testing::WithParamInterface<CasAnnulation>
{
};

// The undo key in a field runs the panel's Undo, never the field's own
// history (which emptied it behind the panel's back, recorded nothing, and
// had leaving it refused): the value typed over is recorded, then undone, so
// the field and the calculation hold the earlier value again and the change
// waits in the redo list. Leaving says nothing.
TEST_P(AnnulationReelle, LaToucheRameneLaValeurPrecedente)
{
    const CasAnnulation &c = GetParam();
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        TdcGenEdit *cdg = pilote->Gui([] { return FTalmir->GEdZJoug; });
        ASSERT_EQ(pilote->Gui([&] { return texte(cdg); }), S("1.050"));
        // The panel's undo or redo list, as its drop-down shows it.
        auto noms = [&](auto mode) {
            return pilote->Gui([&] { return f->DC->NomsUR(mode).join(QStringLiteral(", ")).toStdString(); });
        };
        const std::string defaireAvant = noms(modeUndo);
        ASSERT_TRUE(prendre(cdg));
        ASSERT_TRUE(pilote->Taper(QStringLiteral("2")));
        ASSERT_TRUE(pilote->Attendre([&] { return texte(cdg) == QLatin1String("2"); }));
        if (c.changement == Changement::Enregistre) {
            ASSERT_TRUE(quitterParTab(cdg));
            ASSERT_EQ(messageOuvert().toStdString(), "");
            ASSERT_EQ(pilote->Gui([] { return A().Data.ZJoug; }), 2.0);
            ASSERT_EQ(noms(modeUndo), defaireAvant.empty() ? "Niv_Cdg" : "Niv_Cdg, " + defaireAvant);
            ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] { return milieu(cdg); })));
            ASSERT_TRUE(pilote->Attendre([&] { return f->focusWidget() == cdg; }));
        }

        // Tab after the key: the focus moving on says the key was served
        // (the window system gives the events in their order).
        ASSERT_TRUE(pilote->Touches({S(c.touche)}));
        ASSERT_TRUE(quitterParTab(cdg));
        EXPECT_EQ(messageOuvert().toStdString(), "");
        EXPECT_EQ(pilote->Gui([&] { return texte(cdg); }).toStdString(), "1.050") << "the key did not bring 1.050 back";
        EXPECT_EQ(pilote->Gui([] { return A().Data.ZJoug; }), 1.05);
        EXPECT_EQ(noms(modeRedo), "Niv_Cdg") << "the field went back without the panel's Undo";
        EXPECT_EQ(noms(modeUndo), defaireAvant);
    });
}

INSTANTIATE_TEST_SUITE_P(
    FenetreReelle, AnnulationReelle,
    ::testing::Values(CasAnnulation{"AltRetourArriere_EnCours", "alt+BackSpace", Changement::EnCours},
                      CasAnnulation{"AltRetourArriere_Enregistre", "alt+BackSpace", Changement::Enregistre},
                      CasAnnulation{"CtrlZ_EnCours", "ctrl+z", Changement::EnCours},
                      CasAnnulation{"CtrlZ_Enregistre", "ctrl+z", Changement::Enregistre}),
    [](const ::testing::TestParamInfo<CasAnnulation> &i) { return std::string(i.param.nom); });

// ---- Delete ----------------------------------------------------------------

// Delete in a numeric field removes the character after the cursor, and
// nothing else takes the key from it (the tab strip has a Delete of its own).
TEST_F(SaisieReelle, SupprEffaceLeCaractereApresLeCurseur)
{
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        TdcGenEdit *cdg = pilote->Gui([] { return FTalmir->GEdZJoug; });
        ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] { return milieu(cdg); })));
        ASSERT_TRUE(pilote->Attendre([&] { return f->focusWidget() == cdg; }));
        // "1.050": the cursor after "1.0", then Delete.
        ASSERT_TRUE(pilote->Touches({QStringLiteral("Home"), QStringLiteral("Right"), QStringLiteral("Right"),
                                     QStringLiteral("Right"), QStringLiteral("Delete")}));
        EXPECT_TRUE(pilote->Attendre([&] { return texte(cdg) == QLatin1String("1.00"); }))
            << "the field holds \"" << pilote->Gui([&] { return texte(cdg); }).toStdString() << '"';
        EXPECT_EQ(pilote->Gui([&] { return cdg->cursorPosition(); }), 3);
        EXPECT_EQ(pilote->Gui([&] { return FichPb->Calculs().NbCalculs(); }), 2) << "Delete removed a calculation";

        ASSERT_TRUE(quitterParTab(cdg));
        EXPECT_EQ(messageOuvert().toStdString(), "");
        EXPECT_EQ(pilote->Gui([] { return A().Data.ZJoug; }), 1.0);
    });
}

// ---- Save after a property change -----------------------------------------

// A property changed in Fichiers > Propriétés modifies the document: Save
// stays enabled whichever tab is clicked (the panel set it from its own undo
// list at the next display, and it went grey), until the document is saved.
TEST_F(SaisieReelle, EnregistrerResteActifApresUnePropriete)
{
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        ASSERT_FALSE(pilote->Gui([&] { return enregistrerActif(); }));
        ASSERT_TRUE(menu(f->Menus.MIfichiers, f->Menus.MIproprietes));
        auto dialogue = [] {
            auto *d = qobject_cast<TFPropEdit *>(QApplication::activeModalWidget());
            return d != nullptr && d->isVisible() && d->isActiveWindow() ? d : nullptr;
        };
        auto commentaire = [&] {
            return dialogue() != nullptr ? dialogue()->findChild<QPlainTextEdit *>(S("MmComm")) : nullptr;
        };
        ASSERT_TRUE(pilote->Attendre([&] { return dialogue() != nullptr; })) << "the properties dialog did not come";
        // The comment is the first page; the dialog opens on the properties.
        ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] {
            QTabBar *pages = dialogue() != nullptr ? dialogue()->findChild<QTabWidget *>(S("PC"))->tabBar() : nullptr;
            return pages != nullptr ? pages->mapToGlobal(pages->tabRect(0).center()) : QPoint(-1, -1);
        })));
        ASSERT_TRUE(pilote->Attendre([&] { return commentaire() != nullptr && commentaire()->isVisible(); }));
        ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] { return milieu(commentaire()); })));
        ASSERT_TRUE(pilote->Attendre([&] { return commentaire() != nullptr && commentaire()->hasFocus(); }));
        ASSERT_TRUE(pilote->Taper(S("beffroi nord")));
        ASSERT_TRUE(pilote->Attendre(
            [&] { return commentaire() != nullptr && commentaire()->toPlainText().contains(S("beffroi nord")); }));
        ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] {
            auto *ok =
                commentaire() != nullptr ? commentaire()->window()->findChild<QPushButton *>(S("BBok")) : nullptr;
            return ok != nullptr ? milieu(ok) : QPoint(-1, -1);
        })));
        ASSERT_TRUE(pilote->Attendre([] { return QApplication::activeModalWidget() == nullptr; }));
        ASSERT_TRUE(pilote->Attendre([] { return FichPb->DU.Modified(); })) << "the property did not modify";
        EXPECT_TRUE(pilote->Gui([&] { return enregistrerActif(); }));

        for (int onglet : {2, 1, 2}) {
            ASSERT_TRUE(cliquerOnglet(onglet));
            EXPECT_TRUE(pilote->Gui([&] { return enregistrerActif(); }))
                << "Save went grey after a click on tab " << onglet;
        }

        ASSERT_TRUE(enregistrer());
        EXPECT_TRUE(pilote->Attendre([&] { return !enregistrerActif(); })) << "Save stayed enabled once saved";
        ASSERT_TRUE(cliquerOnglet(1));
        EXPECT_FALSE(pilote->Gui([&] { return enregistrerActif(); }));
    });
}

// ---- A pasted profile -------------------------------------------------------

// A profile as a French spreadsheet copies its two columns: a TAB between
// them, the decimal comma, LF at the end of each line.
QString TableauFrancais(const QString &profil)
{
    QStringList lignes;
    for (const QString &l : profil.split(CRLF, Qt::SkipEmptyParts))
        lignes << l.simplified().replace(u' ', u'\t').replace(u'.', u',');
    return lignes.join(u'\n') + u'\n';
}

// The table put on the window system's clipboard and pasted with "Coller les
// données" under the exterior profile: the memo shows the points with
// decimal points, the calculation has them, and the paste is one undo step.
// The commas were read as nothing: every point at 0, a bell of no mass.
TEST_F(SaisieReelle, UnTableauFrancaisColleDonneLesPoints)
{
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});
    const QString profil = ProfilExtDefaut(1.2f, 0.9f);
    const TAryPtsParoi attendus = LireProfil(profil);

    pilote->Jouer([&] {
        ASSERT_TRUE(ouvrirA());
        const QString avant = pilote->Gui([] { return FTalmir->MmGeomExt->TexteMemo(); });
        ASSERT_NE(avant, profil);
        ASSERT_TRUE(pilote->Gui([&] {
            QApplication::clipboard()->setText(TableauFrancais(profil));
            return QApplication::clipboard()->text() == TableauFrancais(profil);
        }));
        ASSERT_TRUE(pilote->Cliquer(pilote->Gui([] { return milieu(FTalmir->BtCollerExt); })));
        ASSERT_TRUE(pilote->Attendre([&] { return boite() != nullptr || FTalmir->MmGeomExt->TexteMemo() != avant; }));
        EXPECT_EQ(messageOuvert().toStdString(), "");

        const QString memo = pilote->Gui([] { return FTalmir->MmGeomExt->TexteMemo(); });
        EXPECT_FALSE(memo.contains(u',')) << memo.toStdString();
        EXPECT_EQ(PremiereLigneIllisible(memo).numero, 0) << memo.toStdString();
        const TAryPtsParoi points = LireProfil(memo);
        ASSERT_EQ(points.size(), attendus.size()) << memo.toStdString();
        for (size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(points[k].ray, attendus[k].ray) << k;
            EXPECT_EQ(points[k].niv, attendus[k].niv) << k;
        }
        EXPECT_EQ(pilote->Gui([] { return A().Data.GeomExtTxt; }), memo);
        EXPECT_EQ(pilote->Gui([&] { return f->DC->NomsUR(modeUndo).value(0); }), S("coller le profil extérieur"));
    });
}

} // namespace
