// What a French user types and pastes, through real key events of the window
// system: under X the keys come with their keysyms and modifiers, the
// window's shortcuts see them before the fields do, and the focus moves as
// the window manager says. A decimal comma (or the keypad's decimal key) is
// the point, the undo keys of a field run the panel's undo or nothing,
// Delete stays the field's own, Save follows the document after a property
// change, a table from a French spreadsheet pastes as points, and a text
// typed or pasted (a no-break space, a line break) is saved as it shows.
#include "clavierx.h"
#include "fenetrereelle.h"

#include "bell/donnees.h"
#include "bell/profilsdefaut.h"
#include "framework/dialogues/listevaleurs.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/documents/proprietesentete.h"
#include "framework/ecran/boitetexte.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcmemo.h"
#include "framework/saisie/undoredo.h"
#include "utility/listechamps.h"

#include <QClipboard>
#include <QFile>
#include <QInputDialog>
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

    // ---- The properties dialog ----------------------------------------------

    static TFPropEdit *dialogueProprietes()
    {
        auto *d = qobject_cast<TFPropEdit *>(QApplication::activeModalWidget());
        return d != nullptr && d->isVisible() && d->isActiveWindow() ? d : nullptr;
    }

    static QPlainTextEdit *commentaire()
    {
        return dialogueProprietes() != nullptr ? dialogueProprietes()->findChild<QPlainTextEdit *>(S("MmComm"))
                                               : nullptr;
    }

    // Fichiers > Propriétés chosen; the dialog up (on its properties page).
    bool ouvrirProprietes()
    {
        const bool ouvert = menu(f->Menus.MIfichiers, f->Menus.MIproprietes) &&
                            pilote->Attendre([&] { return dialogueProprietes() != nullptr; });
        EXPECT_TRUE(ouvert) << "the properties dialog did not come";
        return ouvert;
    }

    // The comment's page clicked by its tab, then the comment: the cursor
    // in it.
    bool prendreCommentaire()
    {
        return pilote->Cliquer(pilote->Gui([&] {
            QTabBar *pages = dialogueProprietes() != nullptr
                                 ? dialogueProprietes()->findChild<QTabWidget *>(S("PC"))->tabBar()
                                 : nullptr;
            return pages != nullptr ? pages->mapToGlobal(pages->tabRect(0).center()) : QPoint(-1, -1);
        })) && pilote->Attendre([&] { return commentaire() != nullptr && commentaire()->isVisible(); }) &&
               pilote->Cliquer(pilote->Gui([&] { return milieu(commentaire()); })) &&
               pilote->Attendre([&] { return commentaire() != nullptr && commentaire()->hasFocus(); });
    }

    // OK clicked; the dialog gone.
    bool validerProprietes()
    {
        return pilote->Cliquer(pilote->Gui([&] {
            auto *ok =
                dialogueProprietes() != nullptr ? dialogueProprietes()->findChild<QPushButton *>(S("BBok")) : nullptr;
            return ok != nullptr ? milieu(ok) : QPoint(-1, -1);
        })) && pilote->Attendre([] { return QApplication::activeModalWidget() == nullptr; });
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
        ASSERT_TRUE(ouvrirProprietes());
        // The comment is the first page; the dialog opens on the properties.
        ASSERT_TRUE(prendreCommentaire());
        ASSERT_TRUE(pilote->Taper(S("beffroi nord")));
        ASSERT_TRUE(pilote->Attendre(
            [&] { return commentaire() != nullptr && commentaire()->toPlainText().contains(S("beffroi nord")); }));
        ASSERT_TRUE(validerProprietes());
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

// ---- What is typed or pasted in a text is what is saved ---------------------

// The texts of the document as French writes them: a no-break space before
// « : ! » and inside the guillemets, and a note behind a point of calculation
// A's exterior profile.
const char *const MemoFrancais = "Bourdon\u00a0: «\u00a0Marie\u00a0»\r\nrefondu en 1850\u00a0!";
const char *const CommentaireFrancais = "Clocher de Saint-Pierre\u00a0: beffroi nord";
const char *const AuteurFrancais = "M.\u00a0Dupont";
const char *const ProfilFrancais = "0.500  0.000\r\n0.808   0.071  ;\u00a0lèvre\r\n0.000  0.800\r\n";

// Where the user types or pastes, and the text of the document that then
// holds what the field shows.
enum class Champ
{
    Memo,         // at the end of the document's memo
    JougA,        // the yoke of A: its exterior profile, which holds a note, is read back
    RepereA,      // the mark of A, typed over
    Commentaire,  // at the end of the header's comment (Fichiers > Propriétés)
    ValeurAuteur, // the property "auteur", typed over
    NomA,         // A's tab, renamed
};

enum class Geste
{
    Frappe,
    Collage, // put on the clipboard, then ctrl+v
};

struct CasTexte
{
    const char *nom;
    Champ champ;
    Geste geste;
    const char *saisi;
    // What the field then shows after what it held (nothing when typed
    // over), and the saved document holds.
    const char *montre;
};

void PrintTo(const CasTexte &c, std::ostream *os)
{
    *os << c.nom;
}

// What the field holds before the user acts, and keeps in front of what is
// typed or pasted at its end.
QString Avant(Champ champ)
{
    switch (champ) {
    case Champ::Memo:
        return S(MemoFrancais);
    case Champ::JougA:
        return S(ProfilFrancais);
    case Champ::Commentaire:
        return S(CommentaireFrancais);
    default:
        return {};
    }
}

class TexteReel : public SaisieReelle, public ::testing::WithParamInterface<CasTexte>
{
protected:
    void SetUp() override
    {
        SaisieReelle::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What a French keyboard types and the server's US layout lacks.
        QString erreur;
        ASSERT_TRUE(AjouterAuClavier(EnvironnementX::Serveur()->Affichage(),
                                     {S("nobreakspace"), S("guillemotleft"), S("guillemotright")}, erreur))
            << erreur.toStdString();
    }

    QString documentFrancais(const QString &nom)
    {
        return document(nom, [](TFichPb &doc) {
            doc.MemoFich = S(MemoFrancais);
            DA(doc.Calculs().Calcul(0)).Data.GeomExtTxt = S(ProfilFrancais);
            doc.FH.SetValeur(S("auteur"), S(AuteurFrancais));
            doc.FH.SetValeur(NomCommentaires, S(CommentaireFrancais));
        });
    }

    // The text typed, or pasted from the clipboard.
    bool entrer(Geste geste, const QString &saisi)
    {
        if (geste == Geste::Frappe)
            return pilote->Taper(saisi);
        return pilote->Gui([&] {
            QApplication::clipboard()->setText(saisi);
            return QApplication::clipboard()->text() == saisi;
        }) && pilote->Touches({QStringLiteral("ctrl+v")});
    }

    // The field shows attendu (asked in the windows' thread), else the
    // failure says what it shows; the gestures go on all the same, so that
    // the saved file says what became of the text.
    template <class F> bool montre(F texte, const QString &attendu)
    {
        if (!pilote->Attendre([&] { return texte() == attendu; }, std::chrono::seconds(20))) {
            EXPECT_EQ(pilote->Gui(texte).toStdString(), attendu.toStdString()) << "what the field shows";
        }
        return !pilote->Abandon();
    }

    // The text entered where the case says, what the field shows checked,
    // and the field left as the user leaves it.
    bool saisir(const CasTexte &c)
    {
        const QString saisi = S(c.saisi), attendu = Avant(c.champ) + S(c.montre);
        switch (c.champ) {
        case Champ::Memo:
            return pilote->Cliquer(pilote->Gui([&] { return ongletEcran(0); })) &&
                   pilote->Attendre([&] { return f->MemoFich->isVisible(); }) &&
                   pilote->Cliquer(pilote->Gui([&] { return milieu(f->MemoFich); })) &&
                   pilote->Attendre([&] { return f->focusWidget() == f->MemoFich; }) &&
                   pilote->Touches({QStringLiteral("ctrl+End")}) && entrer(c.geste, saisi) &&
                   montre([&] { return f->MemoFich->TexteMemo(); }, attendu);
        case Champ::JougA:
            return cliquerOnglet(1) && taperMasse(saisi) &&
                   montre([&] { return FTalmir->MmGeomExt->TexteMemo(); }, attendu);
        case Champ::RepereA: {
            TdcGenEdit *repere = pilote->Gui([] { return FTalmir->GEdRepere; });
            auto texteRepere = [&] { return texte(repere); };
            if (!(cliquerOnglet(1) && prendre(repere) && entrer(c.geste, saisi) && montre(texteRepere, attendu) &&
                  quitterParTab(repere)))
                return false;
            EXPECT_EQ(messageOuvert().toStdString(), "");
            // Left, the field is written back as it reads.
            return montre(texteRepere, attendu);
        }
        case Champ::Commentaire:
            return ouvrirProprietes() && prendreCommentaire() && pilote->Touches({QStringLiteral("ctrl+End")}) &&
                   entrer(c.geste, saisi) &&
                   montre([&] { return commentaire() != nullptr ? TexteDeBoite(commentaire()) : QString(); },
                          attendu) &&
                   validerProprietes();
        case Champ::ValeurAuteur: {
            auto liste = [] {
                return dialogueProprietes() != nullptr ? dialogueProprietes()->findChild<TListeValeurs *>(S("VLEprop"))
                                                       : nullptr;
            };
            // The cell opened by F2, its editor given the focus.
            auto editeur = [&]() -> QLineEdit * {
                auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                return liste() != nullptr && e != nullptr && liste()->isAncestorOf(e) ? e : nullptr;
            };
            return ouvrirProprietes() && pilote->Cliquer(pilote->Gui([&] {
                TListeValeurs *l = liste();
                return l != nullptr && l->rowCount() > 0 && l->Nom(0) == S("auteur")
                           ? l->viewport()->mapToGlobal(l->visualRect(l->model()->index(0, 1)).center())
                           : QPoint(-1, -1);
            })) && pilote->Attendre([&] {
                return liste() != nullptr && liste()->currentRow() == 0 && liste()->currentColumn() == 1;
            }) && pilote->Touches({QStringLiteral("F2")}) &&
                   pilote->Attendre([&] { return editeur() != nullptr; }) &&
                   pilote->Touches({QStringLiteral("ctrl+a")}) && entrer(c.geste, saisi) &&
                   montre([&] { return editeur() != nullptr ? editeur()->text() : QString(); }, attendu) &&
                   pilote->Touches({QStringLiteral("Return")}) &&
                   pilote->Attendre([&] { return editeur() == nullptr; }) &&
                   montre([&] { return liste() != nullptr ? liste()->item(0, 1)->text() : QString(); }, attendu) &&
                   validerProprietes();
        }
        case Champ::NomA: {
            auto nom = [] {
                auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                return d != nullptr && d->isVisible() && d->isActiveWindow() ? d->findChild<QLineEdit *>() : nullptr;
            };
            // The tab's menu, by the right button: Renommer.
            return cliquerOnglet(1) && pilote->Cliquer(pilote->Gui([&] { return ongletEcran(1); }), 3) &&
                   pilote->Attendre(
                       [&] { return f->Menus.PPmTab->isVisible() && f->Menus.PPmTab->isActiveWindow(); }) &&
                   pilote->Cliquer(pilote->Gui([&] {
                       return f->Menus.PPmTab->mapToGlobal(
                           f->Menus.PPmTab->actionGeometry(f->Menus.MITbRenommer).center());
                   })) &&
                   pilote->Attendre([&] { return nom() != nullptr && nom()->hasFocus(); }) &&
                   pilote->Touches({QStringLiteral("ctrl+a")}) && entrer(c.geste, saisi) &&
                   montre([&] { return nom() != nullptr ? nom()->text() : QString(); }, attendu) &&
                   pilote->Touches({QStringLiteral("Return")}) && montre([&] { return f->TC->Tabs(1); }, attendu);
        }
        }
        return false;
    }

    // What a document holds of a field's text.
    static QString texteDuChamp(TFichPb &doc, Champ champ)
    {
        auto calculA = [&]() -> TCalcul * { return doc.Calculs().NbCalculs() > 0 ? doc.Calculs().Calcul(0) : nullptr; };
        switch (champ) {
        case Champ::Memo:
            return doc.MemoFich;
        case Champ::JougA:
            return calculA() ? DA(calculA()).Data.GeomExtTxt : QString();
        case Champ::RepereA:
            return calculA() ? DA(calculA()).Repere : QString();
        case Champ::Commentaire:
            return doc.FH.GetValeur(NomCommentaires);
        case Champ::ValeurAuteur:
            return doc.FH.GetValeur(S("auteur"));
        case Champ::NomA:
            return calculA() ? calculA()->nomtab : QString();
        }
        return {};
    }

    // The saved file read as the program reads it.
    static std::optional<QString> texteEnregistre(const QString &chemin, Champ champ)
    {
        TFichPb doc;
        bool ok = false, modif = false;
        doc.Lire(chemin, ok, modif);
        return ok ? std::optional<QString>(texteDuChamp(doc, champ)) : std::nullopt;
    }

    // The saved file read, then written again by the program under another
    // name: the same bytes.
    void relireEtReecrire(const QString &chemin)
    {
        TFichPb doc;
        bool ok = false, modif = false;
        doc.Lire(chemin, ok, modif);
        ASSERT_TRUE(ok) << "the saved file does not read";
        const QString copie = chemin + QStringLiteral(".relu.TLM");
        doc.Ecrire(copie);
        EXPECT_EQ(octets(copie), octets(chemin)) << "written again, the document changed";
    }

    static QByteArray octets(const QString &chemin)
    {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }
};

// A text typed or pasted in the window is what the field shows, what the
// save writes, and what the saved document gives back when it is read; read
// and written again, its bytes do not change. A no-break space, which French
// puts before « : ; ! ? » and inside guillemets and which a French keyboard
// types with AltGr+Space, became a plain space as soon as the memo, the
// comment or a calculation holding one was read back (a note of a profile
// as soon as its calculation was edited), and in the mark as soon as it was
// left. A line break or a control character pasted into a one-line text
// showed as blanks, was saved otherwise (a mark's CR LF as one space, its CR
// as the end of its line) and came back otherwise again; U+0007 pasted into
// the comment came back as a line break, the header's own mark for one.
TEST_P(TexteReel, CeQueMontreLeChampEstEnregistre)
{
    const CasTexte &c = GetParam();
    const QString doc1 = documentFrancais(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(fenetreServie());
        ASSERT_TRUE(saisir(c));
        ASSERT_TRUE(enregistrer());
        EXPECT_EQ(messageOuvert().toStdString(), "");
        const std::optional<QString> enregistre = texteEnregistre(doc1, c.champ);
        ASSERT_TRUE(enregistre.has_value()) << "the saved file does not read";
        EXPECT_EQ(enregistre->toStdString(), (Avant(c.champ) + S(c.montre)).toStdString()) << "what the file holds";
        relireEtReecrire(doc1);
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FenetreReelle, TexteReel,
    ::testing::Values(
        CasTexte{"InsecableDuMemo_MemoModifie",     Champ::Memo,         Geste::Frappe,  "x",                   "x"},
        CasTexte{"InsecableDUneNote_CalculModifie", Champ::JougA,        Geste::Frappe,  "212",                 ""},
        CasTexte{"InsecableTapee_Memo",             Champ::Memo,         Geste::Frappe,  " «\u00a0fin\u00a0»", " «\u00a0fin\u00a0»"},
        CasTexte{"InsecableTapee_Repere",           Champ::RepereA,      Geste::Frappe,  "Marie\u00a0!",        "Marie\u00a0!"},
        CasTexte{"InsecableTapee_Commentaire",      Champ::Commentaire,  Geste::Frappe,  " ;\u00a0sud",         " ;\u00a0sud"},
        CasTexte{"CRLFColle_Repere",                Champ::RepereA,      Geste::Collage, "a\r\nb",              "a b"},
        CasTexte{"CRColle_Repere",                  Champ::RepereA,      Geste::Collage, "c\r",                 "c "},
        CasTexte{"LFEtBipColles_Repere",            Champ::RepereA,      Geste::Collage, "d\ne\u0007f",         "d ef"},
        CasTexte{"SeparateursColles_Repere",        Champ::RepereA,      Geste::Collage, "g\u2028h\u2029i",     "g h i"},
        CasTexte{"CRLFColle_ValeurDePropriete",     Champ::ValeurAuteur, Geste::Collage, "x\r\ny",              "x y"},
        CasTexte{"BipColle_Commentaire",            Champ::Commentaire,  Geste::Collage, "a\u0007b",            "ab"},
        CasTexte{"CRLFColle_NomDOnglet",            Champ::NomA,         Geste::Collage, "n\r\no",              "n o"}),
    [](const ::testing::TestParamInfo<CasTexte> &i) { return std::string(i.param.nom); });
// clang-format on

} // namespace
