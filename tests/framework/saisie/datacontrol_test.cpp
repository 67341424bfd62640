// The data-binding panel: displays at the next idle moment, change detection
// when the focus moves, the read-back into every edited object and the
// record it leaves, its buttons.
#include "framework/formeliee.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QToolButton>

namespace {

// The widget drawn four times its size on white, its small buttons readable.
QImage EnGrand(QWidget *w)
{
    // The image has four pixels for each widget pixel in each direction. Filling it with white
    // first gives a white background wherever the widget draws nothing.
    QImage image(w->size() * 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it is destroyed, which ends painting on the
        // image, before the image is returned.
        QPainter p(&image);
        // Scaling the painter, not the widget, lets render draw at the widget's own size while the
        // image receives the enlarged drawing.
        p.scale(4, 4);
        w->render(&p);
    }
    return image;
}

} // namespace

// Two display requests made before the next idle moment merge into one: the display callback runs
// once and NumRaff goes up by exactly one.
TEST_F(FormeLiee, DeuxDemandesUnSeulAffichage)
{
    onglets.sel = {Objet(QStringLiteral("a"), 1)};
    // NumRaff is read first and affichages reset, so the checks hold whatever displays the fixture
    // already ran.
    const int avant = DC->NumRaff();
    affichages = 0;
    DC->Afficher();
    DC->Afficher();
    EXPECT_EQ(affichages, 0); // not before the next idle moment
    Attendre();
    EXPECT_EQ(affichages, 1);
    EXPECT_EQ(DC->NumRaff(), avant + 1);
}

// Even an empty selection is displayed: OnAfficher is called once with a null object.
TEST_F(FormeLiee, SansObjetLAffichageRecoitNul)
{
    int nuls = 0;
    // The comparison converts to 0 or 1, so the counter goes up only on calls whose object is
    // null.
    DC->OnAfficher = [&](TObjetVivant *p) { nuls += p == nullptr; };
    Selectionner({});
    EXPECT_EQ(nuls, 1);
}

// Whichever of the three objects differs, the last or the first, the mass field goes into its
// multiple state with empty text. Three equal masses show the common value with three decimals.
TEST_F(FormeLiee, TroisObjetsDontUnDiffere)
{
    struct
    {
        double m1, m2, m3;
        bool mixte;
        const char *affiche;
    } cas[] = {
        {1, 1, 2, true, ""},
        {1, 1, 1, false, "1.000"},
        {2, 1, 1, true, ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.m3);
        Selectionner(
            {Objet(QStringLiteral("a"), c.m1), Objet(QStringLiteral("a"), c.m2), Objet(QStringLiteral("a"), c.m3)});
        EXPECT_EQ(GEdMasse->AffichageMultiple(), c.mixte);
        EXPECT_EQ(Affiche(GEdMasse), QString::fromUtf8(c.affiche));
    }
}

// With two objects whose mass and mark differ, only the memo is typed into. Quitter writes the
// memo to both objects and leaves the mixed fields untouched, as one counted change and one undo
// step.
TEST_F(FormeLiee, UnChampChangeEstEcritDansLesDeuxObjets)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1, QStringLiteral("p"));
    ObjetTest *b = Objet(QStringLiteral("B"), 2, QStringLiteral("p"));
    GEdRepere->SetRefuserSaisieMult(false);
    Selectionner({a, b});
    ASSERT_TRUE(GEdMasse->AffichageMultiple());
    // changements is reset here so that only the change typed after the selection is counted.
    changements = 0;
    Saisir(MmProfil, QStringLiteral("0.5 0"));
    Quitter();
    EXPECT_EQ(a->profil, QStringLiteral("0.5 0"));
    EXPECT_EQ(b->profil, QStringLiteral("0.5 0"));
    // The mixed fields stay as each object had them.
    EXPECT_DOUBLE_EQ(a->masse, 1.0);
    EXPECT_DOUBLE_EQ(b->masse, 2.0);
    EXPECT_EQ(a->repere, QStringLiteral("A"));
    EXPECT_EQ(b->repere, QStringLiteral("B"));
    EXPECT_EQ(changements, 1);
    // The record lists the changed control only, with both previous values.
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    const EnregUR &e = DC->Piles().Pile(modeUndo).first();
    EXPECT_EQ(e.genre, urControles);
    EXPECT_EQ(e.nom, QStringLiteral("Edit.Joints"));
    // The step lists the objects' identities in selection order. It has one entry per changed
    // control, whose values hold each object's value before the change.
    EXPECT_EQ(e.objets, (QList<uint64_t>{a->Identite(), b->Identite()}));
    ASSERT_EQ(e.relais.size(), 1);
    EXPECT_EQ(e.relais[0].relais, MmProfil->Relais()->Identite());
    EXPECT_EQ(e.relais[0].valeurs, (QStringList{QStringLiteral("p"), QStringLiteral("p")}));
    // The next display shows the common new text.
    EXPECT_EQ(MmProfil->TexteMemo(), QStringLiteral("0.5 0"));
    EXPECT_TRUE(GEdMasse->AffichageMultiple());
}

// A field common to the selection but not typed into is written back as displayed. A mass of
// 0.12345, shown with three decimals, becomes 0.123. The step still lists only the typed control.
TEST_F(FormeLiee, UnChampCommunIntoucheEstReecritTelQuAffiche)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 0.12345);
    Selectionner({a});
    Saisir(GEdRepere, QStringLiteral("B"));
    Quitter();
    EXPECT_EQ(a->repere, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(a->masse, 0.123); // as the field shows it
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    EXPECT_EQ(DC->Piles().Pile(modeUndo).first().relais.size(), 1);
}

// Entering and leaving fields, and a key that moves the cursor without editing, record no step and
// count no change.
TEST_F(FormeLiee, QuitterSansChangerNEnregistreRien)
{
    Selectionner({Objet(QStringLiteral("A"), 1)});
    GEdMasse->setFocus();
    Quitter();
    GEdRepere->setFocus();
    QTest::keyClick(GEdRepere, Qt::Key_End);
    Quitter();
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_EQ(changements, 0);
}

// When the object has sansRepere set, text typed into the mark field is neither recorded nor
// written into the object.
TEST_F(FormeLiee, UnChampNonRempliNEstJamaisSignale)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    a->sansRepere = true;
    Selectionner({a});
    Saisir(GEdRepere, QStringLiteral("zz"));
    Quitter();
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_EQ(a->repere, QStringLiteral("A"));
}

// "1.2.3" cannot be read as a mass. The message names the field and the text, the field keeps what
// was typed, and neither object changes.
TEST_F(FormeLiee, UnNombreIllisibleEstSignaleEtRienNeChange)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    ObjetTest *b = Objet(QStringLiteral("B"), 2);
    Selectionner({a, b});
    Saisir(GEdMasse, QStringLiteral("1.2.3"));
    Quitter();
    // Told once, the text kept, no object changed, nothing recorded.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).contains(QStringLiteral("Masse_joug")));
    EXPECT_TRUE(messages.value(0).contains(QStringLiteral("1.2.3")));
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("1.2.3"));
    EXPECT_DOUBLE_EQ(a->masse, 1.0);
    EXPECT_DOUBLE_EQ(b->masse, 2.0);
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_EQ(changements, 0);

    // Another field changed meanwhile waits with it; further moves of the
    // focus neither repeat the message nor lose the text.
    Saisir(GEdRepere, QStringLiteral("C"));
    Quitter();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("1.2.3"));
    EXPECT_EQ(Affiche(GEdRepere), QStringLiteral("C"));
    EXPECT_EQ(a->repere, QStringLiteral("A"));

    // Corrected, both changes are one step.
    Saisir(GEdMasse, QStringLiteral("5"));
    Quitter();
    EXPECT_EQ(a->repere, QStringLiteral("C"));
    EXPECT_EQ(b->repere, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(a->masse, 5.0);
    EXPECT_DOUBLE_EQ(b->masse, 5.0);
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    EXPECT_EQ(DC->Piles().Pile(modeUndo).first().relais.size(), 2);
    EXPECT_EQ(messages.size(), 1);
}

// A bracket whose change was refused drops the name given by DebutModifParBouton. The corrected
// entry that follows is named after the field.
TEST_F(FormeLiee, UnNomEnAttenteNeNommePasLEtapeSuivante)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    Selectionner({a});
    DC->DebutModifParBouton(QStringLiteral("générer par D/H"));
    GEdMasse->TypeText(QStringLiteral("1.2.3"));
    DC->FinModifParBouton();
    Attendre();
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_EQ(messages.size(), 1);
    // The user puts it right: the step is named after the field.
    Saisir(GEdMasse, QStringLiteral("3"));
    Quitter();
    ASSERT_TRUE(DC->CanUndo());
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("Masse_joug")});
    EXPECT_DOUBLE_EQ(a->masse, 3.0);
}

// Between DebutModifParBouton and FinModifParBouton, changes to several controls are held.
// FinModifParBouton records them as one step named after the bracket, with one entry per control.
TEST_F(FormeLiee, UnChangementParBoutonEstUneSeuleEtape)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1, QStringLiteral("ancien"));
    Selectionner({a});
    DC->DebutModifParBouton(QStringLiteral("coller le profil extérieur"));
    MmProfil->TypeText(QStringLiteral("0.1 0\r\n0.2 0.1"));
    GEdMasse->TypeText(QStringLiteral("8600"));
    EXPECT_FALSE(DC->CanUndo()); // nothing recorded before the end of the bracket
    DC->FinModifParBouton();
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    const EnregUR &e = DC->Piles().Pile(modeUndo).first();
    EXPECT_EQ(e.nom, QStringLiteral("coller le profil extérieur"));
    EXPECT_EQ(e.relais.size(), 2);
    EXPECT_EQ(a->profil, QStringLiteral("0.1 0\r\n0.2 0.1"));
    EXPECT_DOUBLE_EQ(a->masse, 8600.0);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("8600.000")); // typed text is re-formatted

    // The name does not stay for the next step.
    Attendre();
    Saisir(GEdRepere, QStringLiteral("B"));
    Quitter();
    EXPECT_EQ(DC->NomsUR(modeUndo).value(0), QStringLiteral("Repère"));
}

// A memo whose text is set by program writes it into the object and records a step straight away,
// with no focus move.
TEST_F(FormeLiee, UnMemoChangeParProgrammeEstEnregistreAussitot)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1, QStringLiteral("x"));
    Selectionner({a});
    MmProfil->TypeText(QStringLiteral("y"));
    EXPECT_EQ(a->profil, QStringLiteral("y"));
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("Edit.Joints")});
}

// Focus moves between two fields of a dialog owned by the form detect nothing. The pending mark is
// written only after the form is active again and Quitter runs.
TEST_F(FormeLiee, UnFocusDansUnDialogueNeDetecteRien)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    Selectionner({a});
    Saisir(GEdRepere, QStringLiteral("B"));
    QDialog dialogue(&forme);
    auto *champ = new QLineEdit(&dialogue);
    auto *champ2 = new QLineEdit(&dialogue);
    auto *disposition = new QVBoxLayout(&dialogue);
    disposition->addWidget(champ);
    disposition->addWidget(champ2);
    dialogue.show();
    dialogue.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogue));
    champ->setFocus();
    champ2->setFocus();
    Attendre();
    EXPECT_EQ(a->repere, QStringLiteral("A"));
    dialogue.hide();
    forme.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
    Quitter();
    EXPECT_EQ(a->repere, QStringLiteral("B"));
}

// EnregistrerTousChangements returns false while the typed text is refused. Once the text is
// corrected it returns true and leaves an undoable step.
TEST_F(FormeLiee, EnregistrerTousChangementsSignaleUnRefus)
{
    Selectionner({Objet(QStringLiteral("A"), 1)});
    GEdMasse->setFocus();
    QTest::keyClicks(GEdMasse, QStringLiteral("1.2.3"));
    EXPECT_FALSE(EnregistrerTousChangements());
    Saisir(GEdMasse, QStringLiteral("2"));
    EXPECT_TRUE(EnregistrerTousChangements());
    EXPECT_TRUE(DC->CanUndo());
}

// With lists, the four buttons sit side by side: odd tags 28 wide and even tags 14, so their left
// edges are 0, 28, 28+14=42 and 42+28=70. Without lists, only tags 1 and 3 show, each 42 wide, at
// 0 and 42. Every visible button is 25 high.
TEST_F(FormeLiee, BoutonsNommesEtDisposes)
{
    EXPECT_EQ(DC->Bouton(1)->objectName(), QStringLiteral("DC_URSB1"));
    EXPECT_EQ(DC->Bouton(4)->objectName(), QStringLiteral("DC_URSB4"));
    struct
    {
        bool listes;
        int largeurs[4];
        int gauches[4];
    } cas[] = {
        {true, {28, 14, 28, 14}, {0, 28, 42, 70}},
        {false, {42, 0, 42, 0}, {0, 0, 42, 0}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.listes);
        DC->SetDC_listes(c.listes);
        for (int tag = 1; tag <= 4; ++tag) {
            QToolButton *b = DC->Bouton(tag);
            // Even-tagged buttons are visible only while lists are shown.
            const bool visible = c.listes || tag % 2 == 1;
            EXPECT_EQ(b->isVisible(), visible) << tag;
            if (!visible)
                continue;
            EXPECT_EQ(b->width(), c.largeurs[tag - 1]) << tag;
            EXPECT_EQ(b->x(), c.gauches[tag - 1]) << tag;
            EXPECT_EQ(b->height(), 25);
        }
    }
}

// The button given to SetBtEnreg, a widget or an action, is disabled while nothing is recorded. It
// is enabled after one step, when button 1 is enabled and button 3 is not, and disabled again
// after Clear.
TEST_F(FormeLiee, LeBoutonEnregistrerSuitLeBoutonDefaire)
{
    QWidget enreg(&forme);
    QAction action(QStringLiteral("Enregistrer"));
    for (QObject *bouton : {static_cast<QObject *>(&enreg), static_cast<QObject *>(&action)}) {
        auto actif = [&] {
            if (auto *w = qobject_cast<QWidget *>(bouton))
                return w->isEnabled();
            // Here the only object that is not a widget is the QAction in the list, so the static
            // cast holds.
            return static_cast<QAction *>(bouton)->isEnabled();
        };
        DC->SetBtEnreg(bouton);
        EXPECT_FALSE(actif());
        Selectionner({Objet(QStringLiteral("A"), 1)});
        Saisir(GEdRepere, QStringLiteral("B"));
        Quitter();
        EXPECT_TRUE(actif());
        EXPECT_TRUE(DC->Bouton(1)->isEnabled());
        EXPECT_FALSE(DC->Bouton(3)->isEnabled());
        DC->Clear();
        EXPECT_FALSE(actif());
    }
}

// Two steps and one undo leave both undo and redo possible for the first image. After Clear, the
// second image shows the panel with nothing to undo or redo.
TEST_F(FormeLiee, RenduDuPanneau)
{
    Selectionner({Objet(QStringLiteral("A"), 1)});
    Saisir(GEdRepere, QStringLiteral("B"));
    Quitter();
    Saisir(GEdRepere, QStringLiteral("C"));
    Quitter();
    DC->Undo();
    Attendre();
    // Both directions possible: every button enabled.
    ASSERT_TRUE(DC->CanUndo());
    ASSERT_TRUE(DC->CanRedo());
    // mkpath creates the output directory if it is missing, so both saves have somewhere to write.
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(EnGrand(DC).save(QStringLiteral(TALMIR_TEST_OUT "/panneau_undo.png")));
    DC->Clear();
    EXPECT_TRUE(EnGrand(DC).save(QStringLiteral(TALMIR_TEST_OUT "/panneau_undo_inactif.png")));
}
