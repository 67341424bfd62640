// The bound controls in a form: how several objects merge into one display,
// what they give back to the read handler, and what they refuse.
#include "framework/formeliee.h"

#include "utility/exception.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

TEST_F(FormeLiee, DeuxTextesEgauxOuDifferents)
{
    struct
    {
        const char *a;
        const char *b;
        bool refuser;
        bool mixte;
        const char *affiche;
        bool lectureSeule;
    } cas[] = {
        {"abc", "abc", false, false, "abc", false},
        {"abc", "abd", false, true, "", false},
        {"abc", "abd", true, true, "", true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.b);
        GEdRepere->SetRefuserSaisieMult(c.refuser);
        Selectionner({Objet(QString::fromUtf8(c.a), 1), Objet(QString::fromUtf8(c.b), 1)});
        EXPECT_EQ(GEdRepere->AffichageMultiple(), c.mixte);
        EXPECT_EQ(Affiche(GEdRepere), QString::fromUtf8(c.affiche));
        EXPECT_EQ(GEdRepere->isReadOnly(), c.lectureSeule);
    }
    // One object again: editable, not mixed.
    Selectionner({Objet(QStringLiteral("x"), 1)});
    EXPECT_FALSE(GEdRepere->AffichageMultiple());
    EXPECT_FALSE(GEdRepere->isReadOnly());
}

TEST_F(FormeLiee, UnMemoMixteEstRouge)
{
    MmProfil->SetRefuserSaisieMult(true);
    Selectionner({Objet(QStringLiteral("a"), 1, QStringLiteral("0.1 0")),
                  Objet(QStringLiteral("a"), 1, QStringLiteral("0.2 0"))});
    EXPECT_TRUE(MmProfil->AffichageMultiple());
    EXPECT_EQ(MmProfil->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
    EXPECT_TRUE(MmProfil->isReadOnly());
    EXPECT_EQ(MmProfil->TexteMemo(), QString());

    Selectionner({Objet(QStringLiteral("a"), 1, QStringLiteral("0.1 0"))});
    EXPECT_EQ(MmProfil->palette().color(QPalette::Base), QApplication::palette(MmProfil).color(QPalette::Base));
    EXPECT_FALSE(MmProfil->isReadOnly());
}

TEST_F(FormeLiee, UnChampMixteIntoucheNeDonneRien)
{
    ObjetTest *a = Objet(QStringLiteral("a"), 1);
    ObjetTest *b = Objet(QStringLiteral("b"), 1);
    Selectionner({a, b});
    for (ObjetTest *o : {a, b}) {
        QString v = o->repere;
        bool ok = true;
        GEdRepere->Relais()->LireValeur(v, ok);
        EXPECT_FALSE(ok);
    }
    // A mixed edit counts as valid although its empty text does not read.
    Selectionner({Objet(QStringLiteral("a"), 1), Objet(QStringLiteral("a"), 2)});
    EXPECT_TRUE(GEdMasse->AffichageMultiple());
    EXPECT_TRUE(GEdMasse->ValOK());

    // Typed into, it gives the typed text to every object.
    Selectionner({a, b});
    Saisir(GEdRepere, QStringLiteral("c"));
    Quitter();
    EXPECT_EQ(a->repere, QStringLiteral("c"));
    EXPECT_EQ(b->repere, QStringLiteral("c"));
}

TEST_F(FormeLiee, LireUnReelAvecCoefficient)
{
    GEdMasse->SetGE_CoefAff(1000);
    GEdMasse->SetGE_ChnFrmt(QString());
    Selectionner({Objet(QStringLiteral("a"), 0.0025)});
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("2.5"));
    double v = 0;
    GEdMasse->LireValeurD(v);
    EXPECT_DOUBLE_EQ(v, 0.0025);
}

TEST_F(FormeLiee, SansPanneauRienNEstAfficheNiLu)
{
    TdcGenEdit seul(&forme);
    seul.SetGE_TypeVal(TTypeVal::_double);
    seul.AfficherValeurD(5);
    EXPECT_EQ(Affiche(&seul), QString());
    double v = 3;
    seul.LireValeurD(v);
    EXPECT_DOUBLE_EQ(v, 3.0);
}

TEST_F(FormeLiee, LeTexteEstInterdit)
{
    try {
        (void)GEdRepere->Text();
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("GEdRepere : l'accès à la propriété Text est interdit"));
    }
    EXPECT_THROW(GEdRepere->setText(QStringLiteral("x")), Exception);
    try {
        (void)MmProfil->toPlainText();
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("MmProfil : l'accès à la propriété Lines est interdit"));
    }
}

TEST_F(FormeLiee, DeuxAffichagesDUnMemeObjetSontSignales)
{
    DC->OnAfficher = [this](TObjetVivant *p) {
        if (p == nullptr)
            return;
        GEdRepere->AfficherValeurS(QStringLiteral("a"));
        GEdRepere->AfficherValeurS(QStringLiteral("a"));
    };
    Selectionner({Objet(QStringLiteral("a"), 1)});
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "GEdRepere : erreur, 2 appels à AfficherValeur dans la procédure AfficherDonnees")});
}

TEST_F(FormeLiee, UnNomDUndoParDefautEstCeluiDuChamp)
{
    GEdMasse->SetURtext(QString());
    EXPECT_EQ(GEdMasse->URtext(), QStringLiteral("GEdMasse"));
}

TEST_F(FormeLiee, RenduDuChampMixte)
{
    GEdRepere->SetRefuserSaisieMult(true);
    Selectionner({Objet(QStringLiteral("Beffroi 1"), 1.0, QStringLiteral("0.1 0\r\n")),
                  Objet(QStringLiteral("Beffroi 2"), 2.0, QStringLiteral("0.2 0\r\n"))});
    EXPECT_TRUE(GEdRepere->AffichageMultiple());
    EXPECT_TRUE(GEdMasse->AffichageMultiple());
    EXPECT_TRUE(MmProfil->AffichageMultiple());
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(forme.grab().save(QStringLiteral(TALMIR_TEST_OUT "/controles_mixtes.png")));
}

TEST_F(FormeLiee, UnCollageEstEnregistreAussitot)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1, QStringLiteral("x"));
    Selectionner({a});
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    GEdMasse->setFocus();
    GEdMasse->selectAll();
    QTest::keyClick(GEdMasse, Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(a->masse, 7.0); // recorded without the focus moving
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("Masse_joug")});
    Attendre();

    QGuiApplication::clipboard()->setText(QStringLiteral("0.3 0.1"));
    MmProfil->setFocus();
    MmProfil->selectAll();
    QTest::keyClick(MmProfil, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(a->profil, QStringLiteral("0.3 0.1"));
    EXPECT_EQ(DC->NomsUR(modeUndo).value(0), QStringLiteral("Edit.Joints"));
}

// The no-break spaces of a mark and of a profile stay what they are: shown
// and read back with another field changed, the two do not count as
// changed and keep them; one typed at the end of the memo is read, and an
// undo brings the memo back with its own. Read back, the memo turned each
// into a space as soon as its object was edited.
TEST_F(FormeLiee, LesInsecablesRestentInsecables)
{
    const QString repere = QString::fromUtf8("Marie\u00a0!");
    const QString profil = QString::fromUtf8("0.5 0 ;\u00a0lèvre\r\n0.4 0.1\r\n");
    ObjetTest *a = Objet(repere, 1, profil);
    Selectionner({a});
    EXPECT_EQ(MmProfil->TexteMemo(), profil);
    EXPECT_EQ(Affiche(GEdRepere), repere);

    Saisir(GEdMasse, QStringLiteral("2"));
    Quitter();
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("Masse_joug")});
    EXPECT_EQ(a->repere, repere);
    EXPECT_EQ(a->profil, profil);

    MmProfil->setFocus();
    MmProfil->moveCursor(QTextCursor::End);
    QTest::keyClicks(MmProfil, QString::fromUtf8(";\u00a0bas"));
    Quitter();
    EXPECT_EQ(a->profil, profil + QString::fromUtf8(";\u00a0bas"));
    EXPECT_EQ(DC->NomsUR(modeUndo).value(0), QStringLiteral("Edit.Joints"));

    DC->Undo();
    Attendre();
    EXPECT_EQ(a->profil, profil);
    EXPECT_EQ(MmProfil->TexteMemo(), profil);
}

// Lines pasted into a one-line field are one line there, recorded at once
// as the field shows them, in the colour of a changed value.
TEST_F(FormeLiee, DesLignesColleesDansUnChampSontUneLigne)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    Selectionner({a});
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\r\nb\u0007c\r"));
    GEdRepere->setFocus();
    GEdRepere->selectAll();
    QTest::keyClick(GEdRepere, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Affiche(GEdRepere), QStringLiteral("a bc "));
    EXPECT_EQ(GEdRepere->ReadText(), QStringLiteral("a bc "));
    EXPECT_EQ(a->repere, QStringLiteral("a bc "));
    EXPECT_EQ(GEdRepere->CouleurFond(), TCustomGenEdit::ColorChanging);
}
