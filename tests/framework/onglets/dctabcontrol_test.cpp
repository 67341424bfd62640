/*
 * Tests the data tab strip through a fixture that builds it with a fake panel standing in for the
 * undo history, a PG tab at index 0 and plain tab objects after it, and an input box answered from
 * a queue. Each test drives the strip by its commands, by simulated mouse events or by the panel's
 * undo and redo. It then checks the tab names, the selection text, the records the panel got and,
 * at teardown, that every object made is freed. A parameterised suite checks that each command
 * undoes and redoes to the same tabs. A second fixture fills the strip with calculations from a
 * document text and checks saving, modification, copies and drawing.
 */
#include "framework/onglets/dctabcontrol.h"

#include "framework/donneestest.h"
#include "framework/impression.h"
#include "framework/modaux.h"
#include "framework/positiononglet.h"
#include "utility/exception.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <deque>
#include <memory>

namespace {

// One character of code 3 that joins the fields of a tab record: deleting tabs 2 and 4 is expected
// to record S2, the id of tab 2, 4 and the id of tab 4, joined by it.
const QString S3 = QString(QChar(3));

// The panel's side of the tab records: two stacks of (name, data), newest
// last, and undo and redo that hand the newest record back to the strip.
class PanneauFactice : public IPanneauUndo
{
public:
    // One step of the history: the label the strip gave it, such as "Supprimer les onglets", and
    // the data the strip takes back to apply it.
    struct Enreg
    {
        QString nom, donnees;
    };
    // Newest record last; Defaire and Refaire take from the end.
    QList<Enreg> aDefaire, aRefaire;
    // Set by creer to the strip the records go back to; Defaire and Refaire need it set.
    ISelectionOnglets *onglets = nullptr;

    // A new step from the strip empties the redo stack, so after any new command the steps undone
    // before can no longer be redone.
    void EmpilerSelection(const QString &urText, const QString &urData) override
    {
        aDefaire << Enreg{urText, urData};
        aRefaire.clear();
    }
    // Called by the strip while it applies a record: applying in undo mode stacks the inverse on
    // the redo side, otherwise on the undo side, which lets Defaire, Refaire, Defaire cycle one
    // step between the stacks.
    void EmpilerInverseOnglets(int mode, const QString &urText, const QString &urData) override
    {
        (mode == TdcTabControl::ModeUndo ? aRefaire : aDefaire) << Enreg{urText, urData};
    }
    // Nothing to show: the tests read the stacks directly.
    void Afficher() override {}

    void Defaire() { appliquer(aDefaire, TdcTabControl::ModeUndo); }
    void Refaire() { appliquer(aRefaire, TdcTabControl::ModeRedo); }

private:
    // The record leaves its stack before the strip applies it, so the inverse the strip stacks
    // during the call is the only record of that step left.
    void appliquer(QList<Enreg> &pile, int mode)
    {
        // An assertion in a void helper returns from this helper only: on an empty stack the test
        // is failed but goes on running.
        ASSERT_FALSE(pile.isEmpty());
        const Enreg e = pile.takeLast();
        onglets->AppliquerUROnglets(mode, e.donnees);
    }
};

// A data tab strip tied to a fake panel, holding PG then plain tab objects
// a to e; the input box answers from a queue (an empty queue cancels).
class OngletsDonnees : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counted before the strip exists so TearDown can tell whether every object the test made
        // was freed.
        vivantsAvant = TObjetVivant::NbObjetsVivants();
        creer();
    }
    void TearDown() override
    {
        // The strip goes first, so the objects it owns are freed before the count is compared.
        strip.reset();
        // Drops the factory that the calculation fixture registers; for the plain fixture it is
        // already empty.
        EnregistrerFabriqueDonnees(nullptr);
        // Every object the strip made or took is freed, once.
        EXPECT_EQ(TObjetVivant::NbObjetsVivants(), vivantsAvant);
    }

    // Builds a fresh strip, and is called again by tests that need another set of tabs or a clean
    // start each round; the old strip is freed before the panel and the queues are reset, and an
    // empty list leaves PG alone.
    void creer(std::initializer_list<const char *> noms = {"a", "b", "c", "d", "e"})
    {
        strip.reset();
        panneau = PanneauFactice();
        questions.clear();
        reponses.clear();
        strip = std::make_unique<TdcTabControl>();
        // A fixed font and pixel size keep tab widths alike from run to run; the mouse positions
        // and the image test read them from the strip.
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(12);
        strip->setFont(f);
        strip->resize(420, 31);
        strip->SetMargeHaute(2);
        strip->SetTabsHeight(20);
        strip->SetTabsBoutons(true);
        strip->SetDataControl(&panneau);
        panneau.onglets = strip.get();
        // Each question is logged as title|prompt|proposed name, for instance "Ajouter|Nom de la
        // page|page "; false, when the queue is empty, is how a cancel looks to the strip.
        strip->OnDemanderNom = [this](const QString &titre, const QString &invite, QString &nom) {
            questions << titre + "|" + invite + "|" + nom;
            if (reponses.empty())
                return false;
            // The name is in and out: the strip passes the proposal in and reads the answer back.
            nom = reponses.front();
            reponses.pop_front();
            return true;
        };
        // PG is made first, so the objects added next sit from index 1 on.
        strip->InitPG();
        std::vector<std::unique_ptr<TObjTab>> objets;
        for (const char *n : noms) {
            objets.push_back(std::make_unique<TObjTab>());
            objets.back()->nomtab = QString::fromUtf8(n);
        }
        // The strip takes ownership of the objects.
        strip->AddTOs(std::move(objets));
        strip->Naviguer(1);
    }

    // All tab names joined by commas, as in "PG,a,b,c,d,e".
    QString noms() const
    {
        QStringList l;
        for (int i = 0; i < strip->TabsCount(); ++i)
            l << strip->Tabs(i);
        return l.join(',');
    }
    // The strip's whole text, used as a snapshot: equal texts before and after an undo mean the
    // same tabs in the same order with the same objects.
    QString texte() const { return strip->TCtoStr(false); }
    // The object identity of a tab, in decimal, as it appears in the records.
    QString id(int ix) const { return QString::number(strip->Objets(ix)); }
    // Clears the selection first, so only the given indexes end up selected.
    void selectionner(std::initializer_list<int> ixs)
    {
        strip->DeSelect();
        for (int i : ixs)
            strip->SetSelection(i, true);
    }

    QPoint milieu(int ix) const { return MilieuOnglet(*strip, ix); }
    int gauche(int ix) const { return GaucheOnglet(*strip, ix); }
    // A move with no button changing and the left button held, which is how a drag reaches the
    // strip.
    void bouger(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, strip->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip.get(), &e);
    }

    int vivantsAvant = 0;
    PanneauFactice panneau;
    std::unique_ptr<TdcTabControl> strip;
    // Answers for the input box, taken from the front.
    std::deque<QString> reponses;
    QStringList questions;
};

// ---------------------------------------------------------------- commands and their undo

struct CasCommande
{
    const char *nom;
    std::function<void(TdcTabControl &)> commande;
    // Expected tab names after the command, PG first.
    const char *nomsApres;
    // Expected label of the one step the command records.
    const char *etape;
};

class Commande : public OngletsDonnees, public ::testing::WithParamInterface<CasCommande>
{
};

// Same as the fixture's selectionner, for the command lambdas that get only the strip.
void sel(TdcTabControl &s, std::initializer_list<int> ixs)
{
    s.DeSelect();
    for (int i : ixs)
        s.SetSelection(i, true);
}

// Runs one command, checks its tabs and its single step, then undoes, redoes and undoes again,
// comparing whole snapshots each time.
TEST_P(Commande, DefaireEtRefaireRendentLesMemesOnglets)
{
    const CasCommande &c = GetParam();
    // The commands that ask for a name take the first answer, f, as the expected names show.
    reponses = {QStringLiteral("f"), QStringLiteral("z")};
    const QString avant = texte();
    c.commande(*strip);
    const QString apres = texte();
    EXPECT_EQ(noms(), QString::fromUtf8(c.nomsApres));
    // Exactly one step even for a cut then a paste: the cut alone records nothing, the paste
    // records the whole move.
    ASSERT_EQ(panneau.aDefaire.size(), 1);
    EXPECT_EQ(panneau.aDefaire[0].nom, QString::fromUtf8(c.etape));
    // The same tabs, in the same order, holding the same objects.
    panneau.Defaire();
    EXPECT_EQ(texte(), avant);
    panneau.Refaire();
    EXPECT_EQ(texte(), apres);
    panneau.Defaire();
    EXPECT_EQ(texte(), avant);
    // After undo, redo, undo the step sits once on the redo side and the undo side is empty.
    EXPECT_EQ(panneau.aRefaire.size(), 1);
    EXPECT_TRUE(panneau.aDefaire.isEmpty());
}

// The expected names give the place of each paste, for instance cutting b and c with d selected
// gives PG,a,d,b,c,e, the cut tabs landing after the selected one; a copy is named after its
// source with (2).
INSTANTIATE_TEST_SUITE_P(Onglets, Commande,
                         ::testing::Values(CasCommande{"couperCollerAvant",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {2, 3});
                                                           s.CouperTab();
                                                           sel(s, {4});
                                                           s.CollerAvant();
                                                       },
                                                       "PG,a,d,b,c,e", "Couper-coller les onglets"},
                                           CasCommande{"couperCollerEnFin",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {1});
                                                           s.CouperTab();
                                                           s.CollerEnFin();
                                                       },
                                                       "PG,b,c,d,e,a", "Couper-coller les onglets"},
                                           CasCommande{"couperCollerApresLeMemo",
                                                       [](TdcTabControl &s) {
                                                           // With PG selected, the cut d and e land right after
                                                           // PG.
                                                           sel(s, {4, 5});
                                                           s.CouperTab();
                                                           sel(s, {0});
                                                           s.CollerAvant();
                                                       },
                                                       "PG,d,e,a,b,c", "Couper-coller les onglets"},
                                           CasCommande{"copierCollerEnFin",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {1});
                                                           s.CopierTab();
                                                           s.CollerEnFin();
                                                       },
                                                       "PG,a,b,c,d,e,a(2)", "Copier-coller les onglets"},
                                           CasCommande{"copierCollerAvant",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {1, 2});
                                                           s.CopierTab();
                                                           sel(s, {4});
                                                           s.CollerAvant();
                                                       },
                                                       "PG,a,b,c,d,a(2),b(2),e", "Copier-coller les onglets"},
                                           CasCommande{"dupliquerEnFin",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {2, 3});
                                                           s.DupliquerEnFin();
                                                       },
                                                       "PG,a,b,c,d,e,b(2),c(2)", "Copier-coller les onglets"},
                                           CasCommande{"supprimer",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {2, 4});
                                                           s.Supprimer();
                                                       },
                                                       "PG,a,c,e", "Supprimer les onglets"},
                                           CasCommande{"supprimerTout",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {1, 2, 3, 4, 5});
                                                           s.Supprimer();
                                                       },
                                                       "PG", "Supprimer les onglets"},
                                           CasCommande{"ajouterEnFin", [](TdcTabControl &s) { s.Ajouter(true); },
                                                       "PG,a,b,c,d,e,f", "Ajouter un onglet"},
                                           CasCommande{"inserer",
                                                       [](TdcTabControl &s) {
                                                           // Adding with b and c selected puts f before b, at
                                                           // index 2.
                                                           sel(s, {2, 3});
                                                           s.Ajouter(false);
                                                       },
                                                       "PG,a,f,b,c,d,e", "Ajouter un onglet"},
                                           CasCommande{"renommer",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {3});
                                                           s.Renommer();
                                                       },
                                                       "PG,a,b,f,d,e", "Renommer un onglet"},
                                           CasCommande{"glisserDeux",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {2, 3});
                                                           // Dropping b and c at index 5 puts them before e,
                                                           // the same result as cutting them and pasting with d
                                                           // selected.
                                                           s.DeposerTabs(5);
                                                       },
                                                       "PG,a,d,b,c,e", "Couper-coller les onglets"},
                                           CasCommande{"glisserEnFin",
                                                       [](TdcTabControl &s) {
                                                           sel(s, {1});
                                                           s.DeposerTabs(6);
                                                       },
                                                       "PG,b,c,d,e,a", "Couper-coller les onglets"}),
                         [](const auto &info) { return std::string(info.param.nom); });

// After the paste no tab of the six is selected, and the clipboard is spent: a second paste would
// do nothing.
TEST_F(OngletsDonnees, CouperCollerPuisDefaireEtRefaire)
{
    selectionner({2, 3});
    strip->CouperTab();
    EXPECT_TRUE(strip->TabsAColler());
    selectionner({4});
    strip->CollerAvant();
    EXPECT_EQ(noms(), "PG,a,d,b,c,e");
    EXPECT_EQ(strip->TexteSelection(), "      ");
    EXPECT_FALSE(strip->TabsAColler()); // one paste per cut
    panneau.Defaire();
    EXPECT_EQ(noms(), "PG,a,b,c,d,e");
    panneau.Refaire();
    EXPECT_EQ(noms(), "PG,a,d,b,c,e");
}

// Undoing a paste keeps the copy's object waiting among the deleted ones, and redo puts back that
// very object, with the same identity, not a new copy.
TEST_F(OngletsDonnees, UneCopieRevientParRefaire)
{
    selectionner({1});
    strip->CopierTab();
    strip->CollerEnFin();
    const uint64_t copie = strip->Objets(6);
    EXPECT_EQ(strip->Tabs(6), "a(2)");
    panneau.Defaire();
    EXPECT_EQ(strip->TabsCount(), 6);
    EXPECT_TRUE(strip->TabsSupprimes().contains(copie));
    panneau.Refaire();
    EXPECT_EQ(strip->Objets(6), copie);
    EXPECT_FALSE(strip->TabsSupprimes().contains(copie));
}

// Deleting b and d records each index with its object's identity and keeps both objects waiting
// until undo puts them back in their places.
TEST_F(OngletsDonnees, EnregistrementDeSuppression)
{
    selectionner({2, 4});
    const QString id2 = id(2), id4 = id(4);
    strip->Supprimer();
    ASSERT_EQ(panneau.aDefaire.size(), 1);
    EXPECT_EQ(panneau.aDefaire[0].donnees, "S2" + S3 + id2 + S3 + "4" + S3 + id4);
    EXPECT_EQ(strip->TabsSupprimes(), QList<uint64_t>({id2.toULongLong(), id4.toULongLong()}));
    panneau.Defaire();
    EXPECT_EQ(id(2), id2);
    EXPECT_EQ(id(4), id4);
    EXPECT_TRUE(strip->TabsSupprimes().isEmpty());
}

// The proposal for a new tab is "page "; the record gives the new tab's index and identity.
TEST_F(OngletsDonnees, InsererPlaceEtSelectionneLeNouvelOnglet)
{
    selectionner({2, 3});
    reponses = {QStringLiteral("f")};
    TObjTab *neuf = strip->Ajouter(false);
    ASSERT_NE(neuf, nullptr);
    EXPECT_EQ(strip->IndexObjet(neuf), 2);
    EXPECT_EQ(strip->TexteSelection(), "  X    ");
    EXPECT_EQ(panneau.aDefaire[0].donnees, "A2" + S3 + QString::number(neuf->Identite()));
    EXPECT_EQ(questions, QStringList{"Ajouter|Nom de la page|page "});
    panneau.Defaire();
    EXPECT_EQ(noms(), "PG,a,b,c,d,e");
}

// With PG alone selected, the new tab goes to the end, yet its record names index 0; the answer
// "page " is kept as "page".
TEST_F(OngletsDonnees, AjouterSurLeMemoSeulAjouteEnFin)
{
    creer({});
    reponses = {QStringLiteral("page ")};
    selectionner({0});
    TObjTab *neuf = strip->Ajouter(false);
    ASSERT_NE(neuf, nullptr);
    EXPECT_EQ(noms(), "PG,page"); // the trailing blank goes
    EXPECT_EQ(panneau.aDefaire[0].donnees, "A0" + S3 + QString::number(neuf->Identite()));
}

// Refused in turn: a blank name, B because b exists (case does not matter), pg because of PG; each
// retry asks again with the reason in the prompt and the refused text proposed, and b2 is taken.
TEST_F(OngletsDonnees, NomsRefusesRedemandes)
{
    reponses = {QStringLiteral("  "), QStringLiteral("B"), QStringLiteral("pg"), QStringLiteral("b2")};
    strip->Ajouter(true);
    EXPECT_EQ(noms(), "PG,a,b,c,d,e,b2");
    EXPECT_EQ(questions, QStringList({"Ajouter|Nom de la page|page ", "Ajouter|Nom de la page (il ne peut être vide)|",
                                      "Ajouter|Nom de la page (« B » existe déjà)|B",
                                      "Ajouter|Nom de la page (« pg » existe déjà)|pg"}));
}

// A copy is made first so that each case can also check the clipboard outlives a cancel.
TEST_F(OngletsDonnees, AnnulerNeChangeRien)
{
    selectionner({2});
    strip->CopierTab();
    const QString avant = strip->TCtoStr(true);
    struct Cas
    {
        const char *nom;
        std::function<void()> f;
    } cas[] = {
        {"ajouter", [this] { EXPECT_EQ(strip->Ajouter(true), nullptr); }},
        {"renommer", [this] { strip->Renommer(); }},
        {"renommerApresUnRefus",
         [this] {
             // A is refused because a exists, then the empty queue cancels the second question.
             reponses = {QStringLiteral("A")};
             strip->Renommer();
         }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        c.f();
        EXPECT_EQ(strip->TCtoStr(true), avant);
        EXPECT_TRUE(panneau.aDefaire.isEmpty());
        EXPECT_TRUE(strip->TabsAColler());
    }
}

// B counts as b's own name and is refused; the name is then set with blanks on both the object and
// the tab so the undo can be checked to restore it byte for byte.
TEST_F(OngletsDonnees, RenommerRefuseLeMemeNomEtGardeLAncienExact)
{
    selectionner({2});
    reponses = {QStringLiteral("B"), QStringLiteral("Bé")};
    strip->Renommer();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(strip->Tabs(2), "Bé");
    // The old name comes back exactly as it was, blanks included.
    strip->ObjetTab(2)->nomtab = QStringLiteral(" b ");
    strip->SetTabs(2, QStringLiteral(" b "));
    panneau.aDefaire.clear();
    reponses = {QStringLiteral("Bé")};
    strip->Renommer();
    EXPECT_EQ(strip->Tabs(2), "Bé");
    panneau.Defaire();
    EXPECT_EQ(strip->ObjetTab(2)->nomtab, " b ");
}

// Asked by the platform's input box, a name pasted on several lines is one
// line there, as the tab shows it and the document writes it (a TAB a
// space too: it parts the fields of the strip's text).
TEST_F(OngletsDonnees, UnNomColleSurPlusieursLignesEstUneLigne)
{
    // With the callback emptied the strip asks through the platform's input box, which QuandModal
    // answers from the timer while the box runs its own event loop; the answer is set up before
    // Renommer because that call does not return until the box closes.
    strip->OnDemanderNom = {};
    selectionner({2});
    QString montre;
    QuandModal<QInputDialog>([&](QInputDialog *saisie) {
        auto *champ = saisie->findChild<QLineEdit *>();
        champ->selectAll();
        // The line break and the TAB each come out as one space and the trailing control character
        // is dropped, as the checks below expect.
        QApplication::clipboard()->setText(QString::fromUtf8("n\r\no\tp\u0007"));
        champ->paste();
        montre = champ->text();
        QTest::keyClick(champ, Qt::Key_Return);
    });
    strip->Renommer();
    EXPECT_EQ(montre, "n o p");
    EXPECT_EQ(strip->Tabs(2), "n o p");
    EXPECT_EQ(strip->ObjetTab(2)->nomtab, "n o p");
}

TEST_F(OngletsDonnees, LeMemoResteAPart)
{
    // Never deleted, cut, copied, renamed or moved.
    selectionner({0});
    strip->Supprimer();
    // With PG the only tab selected, cut and copy leave nothing to paste.
    strip->CouperTab();
    EXPECT_FALSE(strip->TabsAColler());
    strip->CopierTab();
    EXPECT_FALSE(strip->TabsAColler());
    reponses = {QStringLiteral("memo")};
    strip->Renommer();
    strip->DeposerTabs(3);
    selectionner({2});
    strip->DeposerTabs(0);
    EXPECT_EQ(noms(), "PG,a,b,c,d,e");
    EXPECT_TRUE(panneau.aDefaire.isEmpty());
    // Never selected together with another tab.
    strip->Naviguer(1);
    // Click PG, Control-click tab 2, Shift-click tab 3: PG stays the only tab selected.
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::NoModifier, milieu(0));
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::ControlModifier, milieu(2));
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::ShiftModifier, milieu(3));
    EXPECT_EQ(strip->TexteSelection(), "X     ");
    // The other way round: with tab 2 selected, Control or Shift clicks on PG add nothing.
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::NoModifier, milieu(2));
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::ControlModifier, milieu(0));
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::ShiftModifier, milieu(0));
    EXPECT_EQ(strip->TexteSelection(), "  X   ");
    // Given objects that include PG, only the others are selected.
    strip->SetObjSel({strip->ObjetPG(), strip->ObjetTab(3)});
    EXPECT_EQ(strip->TexteSelection(), "   X  ");
    strip->SetObjSel({strip->ObjetPG()});
    EXPECT_EQ(strip->TexteSelection(), "X     ");
    // Six tabs in, five out: only PG is dropped.
    EXPECT_EQ(strip->ExclurePG(strip->ObjTabs()).size(), 5);
}

TEST_F(OngletsDonnees, SelectionParObjets)
{
    TObjTab *b = strip->ObjetTab(2), *d = strip->ObjetTab(4);
    // Objects given in any order are selected in tab order, b before d.
    strip->SetObjSel({d, b});
    EXPECT_EQ(strip->TexteSelection(), "  X x ");
    EXPECT_EQ(strip->ObjTabsSel(), QList<TObjTab *>({b, d}));
    TObjTab etranger;
    // An object that is not in the strip selects nothing.
    strip->SetObjSel({&etranger});
    EXPECT_TRUE(strip->ObjTabsSel().isEmpty());
}

// Position is the index of the tab the drop goes before, 6 being past the last; dropping c at 3 or
// 4, or b and c at 2 or 3, leaves the order as it was, and a drop at PG's place 0 moves nothing.
TEST_F(OngletsDonnees, GlisserALaSouris)
{
    // c, or b and c, dragged before each tab; where nothing moves, no step.
    struct Cas
    {
        std::vector<int> selection;
        int position;
        const char *noms;
    } cas[] = {
        {{3}, 1, "PG,c,a,b,d,e"},    {{3}, 2, "PG,a,c,b,d,e"},    {{3}, 3, "PG,a,b,c,d,e"},
        {{3}, 4, "PG,a,b,c,d,e"},    {{3}, 5, "PG,a,b,d,c,e"},    {{3}, 6, "PG,a,b,d,e,c"},
        {{2, 3}, 1, "PG,b,c,a,d,e"}, {{2, 3}, 2, "PG,a,b,c,d,e"}, {{2, 3}, 3, "PG,a,b,c,d,e"},
        {{2, 3}, 5, "PG,a,d,b,c,e"}, {{2, 3}, 6, "PG,a,d,e,b,c"}, {{2, 3}, 0, "PG,a,b,c,d,e"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.selection.size() << " onglet(s) vers " << c.position);
        // A new strip for each case, so cases do not see each other's moves or records.
        creer();
        // Press the first tab, extend to the last with Shift, drag from there.
        QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::NoModifier, milieu(c.selection.front()));
        const QPoint depart = milieu(c.selection.back());
        QTest::mousePress(strip.get(), Qt::LeftButton, Qt::ShiftModifier, depart);
        // Just inside the left edge of the tab, far enough from the press.
        const int x = c.position < strip->TabsCount() ? gauche(c.position) + 1 : gauche(5) + strip->LargeurTab(5) - 3;
        // Y 12 is inside the tab row, which starts after a margin of 2 and is 20 high.
        bouger(QPoint((depart.x() + x) / 2, 12));
        bouger(QPoint(x, 12));
        // The drop index is the wanted one even in the cases where nothing will move.
        EXPECT_EQ(strip->DraggingTabsIndex(), c.position);
        const QString avant = texte();
        QTest::mouseRelease(strip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 12));
        EXPECT_EQ(noms(), QString::fromUtf8(c.noms));
        const bool bouge = texte() != avant;
        EXPECT_EQ(panneau.aDefaire.size(), bouge ? 1 : 0);
        if (bouge) {
            EXPECT_EQ(panneau.aDefaire[0].nom, "Couper-coller les onglets");
            // After a move no tab stays selected.
            EXPECT_EQ(strip->TexteSelection().trimmed(), "");
            panneau.Defaire();
            EXPECT_EQ(texte(), avant);
        }
    }
}

// ---------------------------------------------------------------- the tab clipboard

TEST_F(OngletsDonnees, PressePapiersVideParDefaireEtRefaire)
{
    // f is added at the end, index 6, then cut.
    reponses = {QStringLiteral("f")};
    TObjTab *f = strip->Ajouter(true);
    selectionner({6});
    strip->CouperTab();
    ASSERT_TRUE(strip->TabsAColler());
    // Undoing the add takes f out of the tabs; pasting it now would put it in
    // a tab while it waits to be freed.
    panneau.Defaire();
    EXPECT_FALSE(strip->TabsAColler());
    strip->CollerEnFin();
    EXPECT_EQ(noms(), "PG,a,b,c,d,e");
    EXPECT_EQ(strip->IndexObjet(f), -1);
    panneau.Refaire();
    EXPECT_EQ(strip->IndexObjet(f), 6);
    // A copy waiting across a redo is dropped too.
    selectionner({1});
    strip->CopierTab();
    // The undo here takes back the redone add of f, and it drops the waiting copy of a as well.
    panneau.Defaire();
    EXPECT_FALSE(strip->TabsAColler());
}

TEST_F(OngletsDonnees, PressePapiersVideQuandLeDocumentSeFerme)
{
    selectionner({2, 3});
    strip->CouperTab();
    // Closing the document leaves PG alone and empties the clipboard; pasting or duplicating then
    // does nothing and only PG is still alive.
    strip->Init();
    EXPECT_EQ(noms(), "PG");
    EXPECT_FALSE(strip->TabsAColler());
    strip->CollerEnFin();
    strip->DupliquerEnFin();
    EXPECT_EQ(noms(), "PG");
    EXPECT_EQ(TObjetVivant::NbObjetsVivants(), vivantsAvant + 1); // PG alone
}

TEST_F(OngletsDonnees, EnregistrementsPerimesNeTrouventRien)
{
    selectionner({2, 4});
    strip->Supprimer();
    reponses = {QStringLiteral("f")};
    strip->Ajouter(true);
    // The document is closed; the panel keeps its records (it should empty
    // them, but a stale record must still do no harm).
    strip->Init();
    // Both records name objects that Init has freed; applying them changes no tab and leaves
    // nothing waiting.
    panneau.Defaire(); // the add: its object is gone
    panneau.Defaire(); // the deletion: its objects are gone
    EXPECT_EQ(noms(), "PG");
    EXPECT_TRUE(strip->TabsSupprimes().isEmpty());
    panneau.Refaire();
    panneau.Refaire();
    EXPECT_EQ(noms(), "PG");
}

TEST_F(OngletsDonnees, EnregistrementInconnuConsomme)
{
    const QString avant = strip->TCtoStr(true);
    // An unknown record and an empty one change nothing, and no inverse reaches the redo stack.
    strip->AppliquerUROnglets(TdcTabControl::ModeUndo, QStringLiteral("Q1"));
    strip->AppliquerUROnglets(TdcTabControl::ModeUndo, QString());
    EXPECT_EQ(strip->TCtoStr(true), avant);
    EXPECT_TRUE(panneau.aRefaire.isEmpty());
}

TEST_F(OngletsDonnees, ClearObjectsLibereToutSaufLeMemo)
{
    selectionner({1, 2});
    strip->Supprimer();
    ASSERT_EQ(strip->TabsSupprimes().size(), 2);
    // Frees the tabs and the objects waiting after the deletion; PG alone stays alive.
    strip->ClearObjects();
    EXPECT_EQ(noms(), "PG");
    EXPECT_TRUE(strip->TabsSupprimes().isEmpty());
    EXPECT_EQ(TObjetVivant::NbObjetsVivants(), vivantsAvant + 1);
}

// ---------------------------------------------------------------- calculations in the tabs

class CalculsDansLesOnglets : public OngletsDonnees
{
protected:
    void SetUp() override
    {
        OngletsDonnees::SetUp();
        // The factory is registered after the base SetUp built a plain strip, and creer then
        // rebuilds it with PG alone.
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesTestAdaptees>(); });
        creer({});
        // New tabs made by the strip hold calculations.
        strip->OndcGetNouvelObjet = [] { return std::make_unique<TCalcul>(); };
    }

    static QString corps()
    {
        QString s = QStringLiteral("5_1\r\n") + EncadrerDelim(QStringLiteral("mémo"), false) + EncadrerDelim("", false);
        for (const char *n : {"c1", "c2", "c3"}) {
            const QString nom = QString::fromLatin1(n);
            s += EncadrerDelim(nom + CRLF + "repère " + nom + CRLF + "1.50" + CRLF + EncadrerDelim("", false), false);
        }
        return s;
    }
};

TEST_F(CalculsDansLesOnglets, LeDocumentGardeSesCalculsDansLesOnglets)
{
    TFichPb doc(strip.get());
    // Every tab change refreshes the document's tab checksum, which is what Modified compares.
    strip->OnChange = [&doc] { doc.MajCRCTabs(); };
    doc.LoadFromString(corps(), false);
    doc.MajCRCTabs();
    // The loaded state counts as the one on disk, so the document is not modified right after
    // loading.
    doc.pbCRCdsk = doc.pbCRC;
    EXPECT_EQ(noms(), "PG,c1,c2,c3");
    ASSERT_EQ(strip->NbCalculs(), 3);
    // Calculations are counted without PG: calculation 0 is the tab at index 1, and with three of
    // them index 3 gives null.
    EXPECT_EQ(strip->Calcul(0)->nomtab, "c1");
    EXPECT_EQ(strip->Calcul(3), nullptr);
    EXPECT_EQ(strip->TexteOnglets(), strip->TCtoStr(false));
    EXPECT_EQ(doc.SaveToString(false), corps());
    EXPECT_FALSE(doc.Modified());

    // A new name, a move: the document is modified; undone, it is not.
    selectionner({2});
    reponses = {QStringLiteral("c2bis")};
    strip->Renommer();
    EXPECT_TRUE(doc.Modified());
    // Undoing the rename brings the checksum back to the disk one, so the document is no longer
    // modified.
    panneau.Defaire();
    EXPECT_FALSE(doc.Modified());
    selectionner({1});
    strip->DeposerTabs(4);
    EXPECT_EQ(noms(), "PG,c2,c3,c1");
    EXPECT_TRUE(doc.Modified());
    panneau.Defaire();
    EXPECT_FALSE(doc.Modified());

    // A copy is a calculation of its own, with the same data.
    selectionner({3});
    strip->DupliquerEnFin();
    ASSERT_EQ(strip->NbCalculs(), 4);
    // With c1, c2, c3 and the copy of c3, the copy is calculation 3, a different object from c3
    // but with its data.
    TCalcul *copie = strip->Calcul(3);
    EXPECT_EQ(copie->nomtab, "c3(2)");
    EXPECT_EQ(donneesDe(*copie).Repere, "repère c3");
    EXPECT_NE(copie, strip->Calcul(2));

    // A new document empties the tabs.
    doc.Init();
    EXPECT_EQ(noms(), "PG");
    EXPECT_EQ(strip->NbCalculs(), 0);
}

// The strip keeps a plain tab among calculations; duplicating it raises with the message checked
// below, and tabs, records and clipboard stay as they were.
TEST_F(CalculsDansLesOnglets, CopieImpossibleNeChangeRien)
{
    // A plain tab object cannot become a calculation: the paste raises
    // before any tab changes.
    std::vector<std::unique_ptr<TObjTab>> objets;
    objets.push_back(std::make_unique<TObjTab>());
    objets.back()->nomtab = QStringLiteral("simple");
    strip->AddTOs(std::move(objets));
    selectionner({1});
    const QString avant = texte();
    try {
        strip->DupliquerEnFin();
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "mauvaise assignation à TCalcul");
    }
    EXPECT_EQ(texte(), avant);
    EXPECT_TRUE(panneau.aDefaire.isEmpty());
    EXPECT_FALSE(strip->TabsAColler());
}

TEST_F(CalculsDansLesOnglets, ImageDuBandeau)
{
    TFichPb doc(strip.get());
    // Twelve calculations, more than the 420 pixels of the strip can show at once.
    QString s = QStringLiteral("5_1\r\n") + EncadrerDelim("", false) + EncadrerDelim("", false);
    for (int i = 1; i <= 12; ++i) {
        const QString nom = QStringLiteral("calcul %1").arg(i);
        s += EncadrerDelim(nom + CRLF + nom + CRLF + "1.50" + CRLF + EncadrerDelim("", false), false);
    }
    doc.LoadFromString(s, false);
    // The main window's colours: refused input red, computed green.
    strip->OnDrawTab = [this](int ix, TCanevasOnglet &cv, bool &) {
        if (ix == 0)
            return;
        if (TCalcul *c = strip->Calcul(ix - 1)) {
            const int etat = c->EtatCalcul();
            cv.couleurTexte = etat < 0 ? QColor(255, 0, 0) : etat > 0 ? QColor(0, 128, 0) : QColor(0, 0, 0);
        }
    };
    // Calculation 1, shown on tab 2, gets data marked invalid; calculation 0, on tab 1, is
    // computed from valid data.
    donneesDe(*strip->Calcul(1)).valide = false;
    strip->Calcul(1)->Calculer(true);
    strip->Calcul(0)->Calculer(true);
    strip->Naviguer(1);
    // Tabs 3 and 4 are selected, so selection drawing is in the picture too.
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::NoModifier, milieu(3));
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::ShiftModifier, milieu(4));
    const QImage image = strip->grab().toImage();
    // The picture is written out for a person to look at; the checks below read it from memory.
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(image.save(QStringLiteral(TALMIR_TEST_OUT "/onglets_donnees.png")));
    // Smoothed text blends with the background: a pixel where one
    // component clearly dominates tells the colour.
    auto couleurDans = [&](int ix, int composante) {
        for (int x = gauche(ix); x < gauche(ix) + strip->LargeurTab(ix); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                const int v[] = {c.red(), c.green(), c.blue()};
                if (v[composante] >= 100 && v[(composante + 1) % 3] + 60 < v[composante] &&
                    v[(composante + 2) % 3] + 60 < v[composante])
                    return true;
            }
        return false;
    };
    // Tab 2 shows red and tab 1 green; tabs 3 and 2 show neither of those colours.
    EXPECT_TRUE(couleurDans(2, 0));
    EXPECT_FALSE(couleurDans(3, 0));
    EXPECT_TRUE(couleurDans(1, 1));
    EXPECT_FALSE(couleurDans(2, 1));
    EXPECT_FALSE(strip->TabVisible(12)); // more tabs than room: the buttons scroll
}

} // namespace
