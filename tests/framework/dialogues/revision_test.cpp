#include "framework/dialogues/revision.h"

#include "framework/dialoguestest.h"
#include "framework/impression.h"

#include "utility/version.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <type_traits>

// The box is made only by its entry routine.
static_assert(!std::is_constructible_v<TFinfoRev, QWidget *>);
static_assert(!std::is_default_constructible_v<TFinfoRev>);

namespace {

const QString Cle = QStringLiteral("FinfoRev");
const QString NomReglage = QStringLiteral("InfoVersNoAff");

QCheckBox *Case(QDialog *d)
{
    return d->findChild<QCheckBox *>(QStringLiteral("CkBxNoAffi"));
}

// Runs f; true when a modal dialog showed meanwhile (it is then closed, so
// that a box shown by mistake fails the test instead of hanging it).
bool MontreUneBoite(const std::function<void()> &f)
{
    bool montre = false;
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            montre = true;
            d->reject();
        }
    });
    garde.start(20);
    f();
    QTest::qWait(60);
    return montre;
}

class BoiteRevision : public ReglagesDialogues
{
protected:
    void TearDown() override
    {
        LibererFinfoRev(false);
        ReglagesDialogues::TearDown();
    }

    // Shows the box (Aide > A propos...), ticks or unticks it as asked, OK.
    // Gives the revision text shown.
    QString Afficher(std::optional<bool> cocher = {})
    {
        QString revision;
        QuandModal<QDialog>(
            [&](QDialog *d) {
                revision = d->findChild<QLabel *>(QStringLiteral("LbRev"))->text();
                if (cocher && Case(d)->isChecked() != *cocher)
                    QTest::mouseClick(Case(d), Qt::LeftButton, {}, QPoint(6, Case(d)->height() / 2));
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
            },
            Cle);
        FinfoRev()->executer();
        return revision;
    }

    // The value stored for the box once the settings are written.
    QString Stocke()
    {
        Relancer();
        return Reglage(Cle, NomReglage);
    }
};

} // namespace

// Stored only when ticked: unticked, the store writes nothing and an
// earlier value stays.
TEST_F(BoiteRevision, NePlusAfficherRangeSeulementQuandCoche)
{
    const struct
    {
        const char *avant; // stored before the run
        bool coche;
        QString apres;
    } cas[] = {
        {"", true, TFinfoRev::NumRevision()},
        {"", false, QString()},
        {"Révision 0.9.0.0", false, QStringLiteral("Révision 0.9.0.0")},
        {"Révision 0.9.0.0", true, TFinfoRev::NumRevision()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.avant);
        SCOPED_TRACE(c.coche);
        {
            QWidget fiche;
            fiche.setObjectName(Cle);
            TWinRegFiche wr(&fiche);
            wr.PutStr(NomReglage, QString::fromUtf8(c.avant));
        }
        Relancer();
        CreerFinfoRev();
        Afficher(c.coche);
        EXPECT_EQ(FinfoRev()->NoAffInfo(), c.coche);
        LibererFinfoRev(true);
        EXPECT_EQ(FinfoRev(), nullptr);
        EXPECT_EQ(Stocke(), c.apres);
    }
}

// Without ranger nothing is stored, ticked or not.
TEST_F(BoiteRevision, LibererSansRangerNEcritRien)
{
    CreerFinfoRev();
    Afficher(true);
    LibererFinfoRev(false);
    EXPECT_EQ(Stocke(), QString());
}

// Shown twice: the same revision; the tick kept between showings and, once
// stored, shown ticked at the next run.
TEST_F(BoiteRevision, DeuxAffichagesEtRelance)
{
    CreerFinfoRev();
    FinfoRev()->setWindowTitle(QStringLiteral("Talmir"));
    FinfoRev()->DefinirTexte(QStringLiteral("1.0 : première version\r\n1.1 : efforts sur l'axe"));
    QuandModal<QDialog>(
        [](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Talmir"));
            EXPECT_EQ(d->findChild<QPlainTextEdit *>(QStringLiteral("MemoRev"))->toPlainText(),
                      QStringLiteral("1.0 : première version\n1.1 : efforts sur l'axe"));
            EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EnregistrerImage(d, QStringLiteral("revision"));
            d->accept();
        },
        Cle);
    FinfoRev()->executer();
    EXPECT_EQ(Afficher(true), InfoRevision());
    EXPECT_EQ(Afficher(), InfoRevision());
    EXPECT_TRUE(FinfoRev()->NoAffInfo());
    LibererFinfoRev(true);
    Relancer();

    CreerFinfoRev();
    EXPECT_TRUE(FinfoRev()->NoAffInfo());
    EXPECT_FALSE(FinfoRev()->Initial()); // created after the load: not shown at start-up
    EXPECT_FALSE(MontreUneBoite([] { FinfoRev()->InitialShow(); }));
}

// The start-up showing, when a settings load asks for it: shown unless
// ticked for the running revision, and asked only once.
TEST_F(BoiteRevision, AffichageAuDemarrage)
{
    const struct
    {
        QString stocke;
        bool montre;
    } cas[] = {
        {QString(), true},
        {QStringLiteral("Révision 0.9.0.0"), true}, // ticked for another revision
        {TFinfoRev::NumRevision(), false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.stocke.toStdString());
        CreerFinfoRev();
        FinfoRev()->Demarrage({QStringLiteral("autre=1"), QStringLiteral("InfoVersNoAff=") + c.stocke});
        EXPECT_TRUE(FinfoRev()->Initial());
        EXPECT_EQ(FinfoRev()->NoAffInfo(), !c.montre);
        EXPECT_EQ(MontreUneBoite([] { FinfoRev()->InitialShow(); }), c.montre);
        EXPECT_FALSE(FinfoRev()->Initial());
        EXPECT_FALSE(MontreUneBoite([] { FinfoRev()->InitialShow(); })); // asks no more
        LibererFinfoRev(false);
    }
}

TEST_F(BoiteRevision, InitGardeProduitEtVersion)
{
    CreerFinfoRev();
    FinfoRev()->Init(7, QStringLiteral("5_1"));
    EXPECT_EQ(FinfoRev()->CodeProduit(), 7);
    EXPECT_EQ(FinfoRev()->VersionF(), QStringLiteral("5_1"));
    FinfoRev()->Init(8, 12);
    EXPECT_EQ(FinfoRev()->VersionF(), QStringLiteral("12"));
    TFinfoRev *premiere = FinfoRev();
    CreerFinfoRev(); // one box for the run
    EXPECT_EQ(FinfoRev(), premiere);
}
