// The undo keys and the context menu's Undo and Redo of the bound controls:
// the panel's steps, never the edit's own history, which changed a field
// without a record (Alt+Backspace emptied it, the panel saw nothing).
#include "framework/formeliee.h"

#include "framework/saisie/annulationliee.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace {

struct CasTouche
{
    const char *nom;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
    TToucheAnnulation sens;
};

const CasTouche Touches[] = {
    {"AltRetourArriere", Qt::Key_Backspace, Qt::AltModifier, TToucheAnnulation::Defaire},
    {"CtrlZ", Qt::Key_Z, Qt::ControlModifier, TToucheAnnulation::Defaire},
    {"CtrlY", Qt::Key_Y, Qt::ControlModifier, TToucheAnnulation::Refaire},
    {"CtrlMajZ", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, TToucheAnnulation::Refaire},
    {"AltMajRetourArriere", Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, TToucheAnnulation::Refaire},
};

void PrintTo(const CasTouche &c, std::ostream *os)
{
    *os << c.nom;
}

class AnnulationLiee : public FormeLiee, public ::testing::WithParamInterface<CasTouche>
{
protected:
    void appuyer(QWidget *champ)
    {
        QTest::keyClick(champ, GetParam().touche, GetParam().modificateurs);
        Attendre();
    }
    bool defait() const { return GetParam().sens == TToucheAnnulation::Defaire; }
};

// Runs the entry named of the next pop-up menu as soon as it shows, and
// tells whether it was enabled; the menu is closed in any case.
void ChoisirDansMenu(const QString &entree, bool *active)
{
    auto *minuterie = new QTimer;
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr && ++*essais < 300)
            return;
        minuterie->stop();
        minuterie->deleteLater();
        if (menu == nullptr)
            return;
        QAction *a = menu->findChild<QAction *>(entree);
        *active = a && a->isEnabled();
        menu->close();
        if (*active)
            a->trigger();
    });
    minuterie->start(10);
}

void MenuContextuel(QWidget *champ)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), champ->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(champ, &e);
    GestesForme::Attendre();
}

} // namespace

TEST_P(AnnulationLiee, LaToucheEstCelleDuPanneau)
{
    QKeyEvent e(QEvent::KeyPress, GetParam().touche, GetParam().modificateurs);
    EXPECT_EQ(ToucheAnnulation(&e), GetParam().sens);
}

// A value typed, the field not left, then the key: undo records the value
// and undoes it, redo records it (nothing is left to redo); either way the
// field shows what the object holds, and nothing is told.
TEST_P(AnnulationLiee, UnChampNeChangeQuEnregistre)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 3, QStringLiteral("0.5  0"));
    Selectionner({a});

    // Nothing to undo: the field's own history would empty it.
    GEdMasse->setFocus();
    GEdMasse->selectAll();
    appuyer(GEdMasse);
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("3.000"));

    Saisir(GEdMasse, QStringLiteral("5"));
    appuyer(GEdMasse);
    EXPECT_DOUBLE_EQ(a->masse, defait() ? 3.0 : 5.0);
    EXPECT_EQ(Affiche(GEdMasse), defait() ? QStringLiteral("3.000") : QStringLiteral("5.000"));
    EXPECT_EQ(DC->NomsUR(modeUndo).size(), defait() ? 0 : 1);
    EXPECT_EQ(DC->NomsUR(modeRedo).size(), defait() ? 1 : 0);

    MmProfil->setFocus();
    MmProfil->moveCursor(QTextCursor::End);
    QTest::keyClicks(MmProfil, QStringLiteral("x"));
    appuyer(MmProfil);
    EXPECT_EQ(MmProfil->TexteMemo(), a->profil);
    EXPECT_EQ(a->profil, defait() ? QStringLiteral("0.5  0") : QStringLiteral("0.5  0x"));

    Quitter();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Touches, AnnulationLiee, ::testing::ValuesIn(Touches),
                         [](const ::testing::TestParamInfo<CasTouche> &i) { return std::string(i.param.nom); });

// The context menu's Undo of a field and of a memo is the panel's: enabled
// while there is something to undo (a value typed counts), and it undoes the
// panel's step; Redo then gives the value back.
TEST_F(FormeLiee, LeMenuContextuelDefaitParLePanneau)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 3, QStringLiteral("0.5  0"));
    Selectionner({a});
    struct
    {
        QWidget *champ;
        std::function<void()> taper;
        std::function<bool()> avant, apres;
    } cas[] = {
        {GEdMasse, [&] { Saisir(GEdMasse, QStringLiteral("5")); }, [&] { return a->masse == 3.0; },
         [&] { return a->masse == 5.0; }},
        {MmProfil,
         [&] {
             MmProfil->setFocus();
             MmProfil->moveCursor(QTextCursor::End);
             QTest::keyClicks(MmProfil, QStringLiteral("x"));
         },
         [&] { return a->profil == QStringLiteral("0.5  0"); }, [&] { return a->profil == QStringLiteral("0.5  0x"); }},
    };
    for (auto &c : cas) {
        SCOPED_TRACE(c.champ->objectName().toStdString());
        bool active = false;
        ChoisirDansMenu(QStringLiteral("edit-undo"), &active);
        MenuContextuel(c.champ);
        EXPECT_FALSE(active); // nothing to undo yet

        c.taper();
        ChoisirDansMenu(QStringLiteral("edit-undo"), &active);
        MenuContextuel(c.champ);
        EXPECT_TRUE(active);
        EXPECT_TRUE(c.avant());

        ChoisirDansMenu(QStringLiteral("edit-redo"), &active);
        MenuContextuel(c.champ);
        EXPECT_TRUE(active);
        EXPECT_TRUE(c.apres());
        DC->Undo();
        Attendre();
        EXPECT_TRUE(c.avant());
    }
    EXPECT_EQ(Affiche(GEdMasse), QStringLiteral("3.000"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Without a panel the undo keys and entries do nothing: the field keeps what
// was typed.
TEST(AnnulationSansPanneau, RienNeChange)
{
    QWidget forme;
    auto *ed = new TdcGenEdit(&forme);
    ed->SetGE_TypeVal(TTypeVal::_double);
    forme.show();
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("12"));
    for (const CasTouche &t : Touches)
        QTest::keyClick(ed, t.touche, t.modificateurs);
    EXPECT_EQ(ed->QLineEdit::text(), QStringLiteral("12"));
    bool active = true;
    ChoisirDansMenu(QStringLiteral("edit-undo"), &active);
    MenuContextuel(ed);
    EXPECT_FALSE(active);
    EXPECT_EQ(ed->QLineEdit::text(), QStringLiteral("12"));
}
