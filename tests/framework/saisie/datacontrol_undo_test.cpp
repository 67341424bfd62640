// Undo and redo on the data-binding panel: edits of several objects,
// reselection of the edited objects, button-made steps, the list of steps,
// the tab strip's records, and values that must come back exactly.
#include "framework/formeliee.h"

#include "framework/ecran/curseurs.h"
#include "framework/saisie/selur.h"

#include "utility/exception.h"

#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

TEST_F(FormeLiee, TaperPuisDefaireAussitot)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 3);
    Selectionner({a});
    EXPECT_FALSE(DC->Bouton(1)->isEnabled());
    // The text is typed but the focus stays in the field, so the edit has not been recorded by
    // leaving it.
    Saisir(GEdMasse, QStringLiteral("5"));
    // An edit still being typed can be undone: the click records it first.
    EXPECT_TRUE(DC->Bouton(1)->isEnabled());
    // One click on Bouton(1) records the pending 5 and undoes it: the object gets its 3 back, and
    // the field shows it with three decimals.
    QTest::mouseClick(DC->Bouton(1), Qt::LeftButton);
    Attendre();
    EXPECT_DOUBLE_EQ(a->masse, 3.0);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("3.000"));
    // Bouton(3) redoes, writing the recorded 5 into both the object and the field.
    QTest::mouseClick(DC->Bouton(3), Qt::LeftButton);
    Attendre();
    EXPECT_DOUBLE_EQ(a->masse, 5.0);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("5.000"));
    // A second undo gives 3 again, so the redo step went back onto the undo side.
    QTest::mouseClick(DC->Bouton(1), Qt::LeftButton);
    Attendre();
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("3.000"));
}

TEST_F(FormeLiee, UnDefaireRestaureChaqueObjetDeLaSelection)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    ObjetTest *b = Objet(QStringLiteral("B"), 2);
    Selectionner({a, b});
    // One step holds both old masses: 1 for a and 2 for b.
    Saisir(GEdMasse, QStringLiteral("5"));
    Quitter();
    ASSERT_DOUBLE_EQ(a->masse, 5.0);
    ASSERT_DOUBLE_EQ(b->masse, 5.0);
    // Both objects now hold 5, so the field shows one value rather than the mixed display.
    EXPECT_FALSE(GEdMasse->AffichageMultiple());

    DC->Undo();
    Attendre();
    EXPECT_DOUBLE_EQ(a->masse, 1.0);
    EXPECT_DOUBLE_EQ(b->masse, 2.0);
    // The restored values differ, so the field is back in its mixed display.
    EXPECT_TRUE(GEdMasse->AffichageMultiple());
    EXPECT_EQ(a->repere, QStringLiteral("A")); // fields outside the record are untouched
    EXPECT_EQ(b->repere, QStringLiteral("B"));

    DC->Redo();
    Attendre();
    EXPECT_DOUBLE_EQ(a->masse, 5.0);
    EXPECT_DOUBLE_EQ(b->masse, 5.0);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("5.000"));
}

TEST_F(FormeLiee, DefaireEtRefaireResselectionnentLObjet)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    ObjetTest *b = Objet(QStringLiteral("B"), 2);
    Selectionner({a});
    Saisir(GEdMasse, QStringLiteral("7"));
    Quitter();
    // b shows its own 2.000. The checks below therefore prove that the undo moved the selection
    // back to a.
    Selectionner({b});
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("2.000"));

    DC->Undo();
    Attendre();
    EXPECT_EQ(onglets.sel, QList<TObjTab *>{a});
    EXPECT_DOUBLE_EQ(a->masse, 1.0);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("1.000"));

    // b is selected again before the redo, and the redo still goes to a.
    Selectionner({b});
    DC->Redo();
    Attendre();
    EXPECT_EQ(onglets.sel, QList<TObjTab *>{a});
    EXPECT_DOUBLE_EQ(a->masse, 7.0);
    EXPECT_DOUBLE_EQ(b->masse, 2.0); // not into the object selected at the time
}

TEST_F(FormeLiee, UnChangementParBoutonSeDefaitEnUneFois)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1, QStringLiteral("ancien\r\n"));
    Selectionner({a});
    // Between DebutModifParBouton and FinModifParBouton, TypeText sets three fields without
    // typing. FinModifParBouton records them as one step, under the name given at the start.
    DC->DebutModifParBouton(QStringLiteral("générer par D/H"));
    MmProfil->TypeText(QStringLiteral("0.5 0\r\n0.4 0.3"));
    GEdMasse->TypeText(QStringLiteral("8600"));
    GEdRepere->TypeText(QStringLiteral("gen"));
    DC->FinModifParBouton();
    Attendre();
    // A single entry bearing that name proves that the three changes were not recorded one by one.
    ASSERT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("générer par D/H")});
    DC->Undo();
    Attendre();
    EXPECT_EQ(a->profil, QStringLiteral("ancien\r\n"));
    EXPECT_DOUBLE_EQ(a->masse, 1.0);
    EXPECT_EQ(a->repere, QStringLiteral("A"));
    // The one undo restored all three fields and emptied the undo side. The whole step moved to
    // the redo side under the same name.
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_EQ(DC->NomsUR(modeRedo), QStringList{QStringLiteral("générer par D/H")});
}

TEST_F(FormeLiee, UneValeurAvecSeparateursRevientExactement)
{
    // A line break at the end, blanks at both ends, and every character that
    // once separated the parts of a record.
    const QString valeur = QStringLiteral("  0.1 0 \r\n\x01 a\x02 b\x03\r\n\t ; fin  \r\n");
    ObjetTest *a = Objet(QStringLiteral("  A  "), 1, valeur);
    ObjetTest *b = Objet(QStringLiteral("\x02\x03"), 1, valeur);
    Selectionner({a, b});
    // The memo's step is recorded when the focus goes to the mark, and Quitter records the mark's
    // step.
    Saisir(MmProfil, QStringLiteral("nouveau"));
    Saisir(GEdRepere, QStringLiteral("R"));
    Quitter();
    ASSERT_EQ(a->profil, QStringLiteral("nouveau"));
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 2); // the memo when the focus left it, then the mark

    // Undo and redo run twice over, so a value altered on its way through the record would differ
    // on the second round.
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        // The mark's step is undone first, as the newest, and then the memo's.
        DC->Undo();
        DC->Undo();
        Attendre();
        EXPECT_EQ(a->profil, valeur);
        EXPECT_EQ(b->profil, valeur);
        EXPECT_EQ(a->repere, QStringLiteral("  A  "));
        EXPECT_EQ(b->repere, QStringLiteral("\x02\x03"));
        DC->Redo();
        DC->Redo();
        Attendre();
        EXPECT_EQ(a->profil, QStringLiteral("nouveau"));
        EXPECT_EQ(b->repere, QStringLiteral("R"));
    }
}

TEST_F(FormeLiee, UneEditionApresUnDefaireVideRefaire)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    Selectionner({a});
    Saisir(GEdMasse, QStringLiteral("2"));
    Quitter();
    DC->Undo();
    Attendre();
    // While a redo step exists, both Bouton(3) and Bouton(4) are enabled.
    EXPECT_TRUE(DC->Bouton(3)->isEnabled());
    EXPECT_TRUE(DC->Bouton(4)->isEnabled());
    // A new edit after the undo discards the redo step, and both buttons go disabled.
    Saisir(GEdMasse, QStringLiteral("4"));
    Quitter();
    EXPECT_FALSE(DC->CanRedo());
    EXPECT_FALSE(DC->Bouton(3)->isEnabled());
    EXPECT_FALSE(DC->Bouton(4)->isEnabled());
}

TEST_F(FormeLiee, UnObjetQuiNeLitPasUnChampNeDecaleRien)
{
    // The first object leaves the mark alone (as the memo page leaves the
    // calculation's fields): the values of the second must not shift onto it.
    ObjetTest *page = Objet(QStringLiteral("-"), 1);
    // With sansRepere set, page takes no part in the mark. Its "-" must stay untouched through the
    // edit, the undo and the redo, while calcul gets its own old value back.
    page->sansRepere = true;
    ObjetTest *calcul = Objet(QStringLiteral("Beffroi"), 1);
    Selectionner({page, calcul});
    Saisir(GEdRepere, QStringLiteral("Clocher"));
    Quitter();
    ASSERT_EQ(calcul->repere, QStringLiteral("Clocher"));
    EXPECT_EQ(page->repere, QStringLiteral("-"));
    DC->Undo();
    Attendre();
    EXPECT_EQ(calcul->repere, QStringLiteral("Beffroi"));
    EXPECT_EQ(page->repere, QStringLiteral("-"));
    DC->Redo();
    Attendre();
    EXPECT_EQ(calcul->repere, QStringLiteral("Clocher"));
}

TEST_F(FormeLiee, UnObjetLibereEstIgnore)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    ObjetTest *b = Objet(QStringLiteral("B"), 2);
    Selectionner({a, b});
    Saisir(GEdMasse, QStringLiteral("5"));
    Quitter();
    // a is freed, but the step still holds its old mass. The undo must therefore restore and
    // reselect b alone.
    objets.erase(objets.begin()); // a is freed
    DC->Undo();
    Attendre();
    EXPECT_DOUBLE_EQ(b->masse, 2.0);
    EXPECT_EQ(onglets.sel, QList<TObjTab *>{b});
    DC->Redo();
    Attendre();
    EXPECT_DOUBLE_EQ(b->masse, 5.0);
}

TEST_F(FormeLiee, LaListeDesEtapesEnAppliquePlusieurs)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 0);
    Selectionner({a});
    const char *noms[] = {"e", "d", "c", "b", "a"}; // a is the newest
    // Five button steps set the mass to 1, 2, 3, 4 and 5 in turn. They are named "e" first through
    // "a" last, so the newest step is "a".
    for (int i = 0; i < 5; ++i) {
        DC->DebutModifParBouton(QString::fromUtf8(noms[i]));
        GEdMasse->TypeText(QString::number(i + 1));
        DC->FinModifParBouton();
        Attendre();
    }
    ASSERT_DOUBLE_EQ(a->masse, 5.0);
    QStringList offerts;
    int affichagesAvant = 0;
    // The handler receives the mode and the names, newest first, and returns the index chosen.
    // Index 2 means three steps: a, b and c.
    DC->ChoisirEtapes = [&](TDataControl *, int mode, const QStringList &n) {
        EXPECT_EQ(mode, modeUndo);
        offerts = n;
        affichagesAvant = affichages;
        return 2; // the third entry
    };
    // BoutonURClick(2) opens the undo list, as the mode checked in the handler shows.
    DC->BoutonURClick(2);
    EXPECT_EQ(offerts, (QStringList{"a", "b", "c", "d", "e"}));
    // Undoing a, b and c (masses 5, 4 and 3) leaves the mass set by d, which is 2.
    EXPECT_DOUBLE_EQ(a->masse, 2.0);
    EXPECT_GE(affichages - affichagesAvant, 3); // each step displayed
    // The redo side lists c first, because it is the step undone last.
    EXPECT_EQ(DC->NomsUR(modeRedo), (QStringList{"c", "b", "a"}));

    // Beyond the last entry: every step, and no more.
    DC->ChoisirEtapes = [](TDataControl *, int, const QStringList &n) { return int(n.size()); };
    // The count of entries is one past the last index. Here it undoes the two steps left, d and e,
    // which brings the mass back to its first value of 0 and leaves nothing to undo.
    DC->BoutonURClick(2);
    EXPECT_DOUBLE_EQ(a->masse, 0.0);
    EXPECT_FALSE(DC->CanUndo());
    // BoutonURClick(4) opens the redo list. The same handler returns its size, so all five steps
    // come back and the mass is 5 again.
    DC->BoutonURClick(4);
    EXPECT_DOUBLE_EQ(a->masse, 5.0);
}

TEST_F(FormeLiee, LesEtapesDesOngletsPassentParLaBandeDOnglets)
{
    // The step stores a text rather than object values. Undoing it hands the text to the tab
    // strip, which logs each call in appliques.
    DC->EmpilerSelection(QStringLiteral("couper"), QStringLiteral("X 12"));
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("couper")});
    DC->Undo();
    ASSERT_EQ(onglets.appliques.size(), 1);
    EXPECT_EQ(onglets.appliques[0], qMakePair(modeUndo, QStringLiteral("X 12")));
    EXPECT_FALSE(DC->CanUndo());
    // The undone step appears on the redo side under the name "inverse", not "couper".
    EXPECT_EQ(DC->NomsUR(modeRedo), QStringList{QStringLiteral("inverse")});
    EXPECT_TRUE(DC->Bouton(3)->isEnabled());
    DC->Redo();
    ASSERT_EQ(onglets.appliques.size(), 2);
    // The redo passes a text different from the one stored by EmpilerSelection.
    EXPECT_EQ(onglets.appliques[1], qMakePair(modeRedo, QStringLiteral("X 12'")));
    EXPECT_TRUE(DC->CanUndo());
}

TEST_F(FormeLiee, UnePileVideNeFaitRien)
{
    Selectionner({Objet(QStringLiteral("A"), 1)});
    DC->Undo();
    DC->Redo();
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_FALSE(DC->CanRedo());
}

TEST_F(FormeLiee, UneProcedureEtUnAutrePanneau)
{
    QStringList appels;
    // The function receives the undo or redo mode and the step's data. Whatever it appends to data
    // is what the next call receives.
    DC->DCdatachange(
        [&](TDataControl *, int ur, QString &data) {
            appels << QString::number(ur) + data;
            data += QStringLiteral("+");
        },
        QStringLiteral("proc"), QStringLiteral("d"));
    TDataControl autre;
    autre.EmpilerSelection(QStringLiteral("autre"), QStringLiteral("S 1"));
    // The other panel's newest record goes onto this panel's stack, above "proc".
    DC->DCdatachange(&autre, QStringLiteral("via"));
    EXPECT_EQ(DC->NomsUR(modeUndo), (QStringList{"via", "proc"}));
    DC->Undo(); // the other panel's newest record: without a strip, dropped there
    EXPECT_FALSE(autre.CanUndo());
    // This second undo calls the function with mode 1 and "d". After the two redos it is called
    // once more, with mode 2 and "d+". The redo of "via" adds nothing to appels.
    DC->Undo();
    DC->Redo();
    DC->Redo();
    EXPECT_EQ(appels, (QStringList{"11d", "12d+"}));
}

TEST(SelectionnerUR, UnClicChoisitLEntreeSurvolee)
{
    const QStringList items{"a", "b", "c", "d", "e"};
    int survol = -1;
    bool gras = false;
    // SelectionnerUR returns only once its pop-up closes, so the hover and the click come from a
    // timer that fires inside it.
    QTimer::singleShot(50, [&] {
        auto *f = qobject_cast<TFSelUR *>(QApplication::activePopupWidget());
        ASSERT_NE(f, nullptr);
        QWidget *vue = f->Liste()->viewport();
        // The centre of the third entry, "c".
        const QPoint c = f->Liste()->visualItemRect(f->Liste()->item(2)).center();
        // The cursor may stand there already (an earlier run left it): a
        // move to where it is sends nothing, so it goes by another entry.
        QTest::mouseMove(vue, f->Liste()->visualItemRect(f->Liste()->item(0)).center());
        QTest::mouseMove(vue, c);
        survol = f->Survol();
        QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
        gras = f->grab().save(QStringLiteral(TALMIR_TEST_OUT "/liste_undo.png"));
        QTest::mouseClick(vue, Qt::LeftButton, {}, c);
    });
    // The click on the third entry returns its index, 2.
    EXPECT_EQ(SelectionnerUR(nullptr, 100, 100, items, 100, 100, 500), 2);
    EXPECT_EQ(survol, 3); // a, b and c stand out
    EXPECT_TRUE(gras);
}

TEST(SelectionnerUR, EchapNeChoisitRien)
{
    QTimer::singleShot(50, [] {
        if (QWidget *f = QApplication::activePopupWidget())
            QTest::keyClick(f, Qt::Key_Escape);
    });
    // Escape closes the list without a choice, which returns -1.
    EXPECT_EQ(SelectionnerUR(nullptr, 100, 100, {"a", "b"}, 100, 100, 500), -1);
}

TEST(SelectionnerUR, SousLaDerniereEntreeToutesLesEtapes)
{
    QTimer::singleShot(50, [] {
        auto *f = qobject_cast<TFSelUR *>(QApplication::activePopupWidget());
        ASSERT_NE(f, nullptr);
        // A click in the margin below the last entry returns the count of entries, 2, and so
        // selects every step.
        QTest::mouseClick(f->Marge(), Qt::LeftButton, {}, QPoint(10, 5));
    });
    EXPECT_EQ(SelectionnerUR(nullptr, 100, 100, {"a", "b"}, 100, 100, 500), 2);
}

TEST(SelectionnerUR, LargeurBornee)
{
    TFSelUR *vue = nullptr;
    int largeur = 0;
    QTimer::singleShot(50, [&] {
        vue = qobject_cast<TFSelUR *>(QApplication::activePopupWidget());
        if (vue != nullptr) {
            largeur = vue->width();
            vue->hide();
        }
    });
    // 300 "W" characters are wider than 500 pixels, and the width stops at 500.
    SelectionnerUR(nullptr, 100, 100, {QString(300, u'W')}, 100, 100, 500);
    EXPECT_EQ(largeur, 500);
    QTimer::singleShot(50, [&] {
        if (auto *f = QApplication::activePopupWidget()) {
            largeur = f->width();
            f->hide();
        }
    });
    // A single short entry: the width does not fall below 100.
    SelectionnerUR(nullptr, 100, 100, {"a"}, 100, 100, 500);
    EXPECT_EQ(largeur, 100);
}

TEST_F(FormeLiee, UneErreurDuLecteurPendantUnDefaireRemetToutEnOrdre)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    Selectionner({a});
    Saisir(GEdMasse, QStringLiteral("2"));
    Quitter();
    int fins = 0;
    // fins counts how many times the end of a read is reported.
    DC->OnFinLecture = [&](TDataControl *) { ++fins; };
    // From here on, every read of an object during an undo throws.
    DC->OnLireFiche = [](TObjetVivant *) { throw Exception(QStringLiteral("lecture impossible")); };
    // The exception comes out of Undo, but the read is still ended once and the screen cursor is
    // back to the default.
    EXPECT_THROW(DC->Undo(), Exception);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(CurseurEcran(), crDefault);
    // The flags are down again: the next edit is detected and recorded.
    DC->OnLireFiche = [](TObjetVivant *p) { LireObjet(*static_cast<ObjetTest *>(p)); };
    Selectionner({a});
    Saisir(GEdMasse, QStringLiteral("3"));
    Quitter();
    EXPECT_DOUBLE_EQ(a->masse, 3.0);
    // The enabled Bouton(1) shows that the edit made after the failure was recorded as a step.
    EXPECT_TRUE(DC->Bouton(1)->isEnabled());
}
