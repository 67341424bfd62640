/*
 * Builds and runs the revision box, a single instance held by a guarded pointer, created by
 * CreerFinfoRev and freed by LibererFinfoRev. The settings object WR routes its OnChargeReg and
 * OnRangeReg callbacks to WRChargeReg and WRRangeReg. A settings load, or Demarrage reading
 * Name=Value lines, ticks the check box when the stored revision equals the running one and arms a
 * one-shot start-up showing that InitialShow consumes. executer recentres the box and runs it
 * modally at each call.
 */
#include "revision.h"

#include "framework/ecran/boitetexte.h"
#include "framework/ecran/placement.h"
#include "framework/ecran/polices.h"

#include "utility/version.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString NomReglage = QStringLiteral("InfoVersNoAff");

// A QPointer becomes null once the box is deleted, so FinfoRev and CreerFinfoRev see that it is
// gone without anyone resetting it.
QPointer<TFinfoRev> &instance()
{
    static QPointer<TFinfoRev> f;
    return f;
}

} // namespace

const QString &TFinfoRev::NumRevision()
{
    // A function-local static: InfoRevision runs at the first call only, and every later call
    // returns the same text.
    static const QString revision = InfoRevision();
    return revision;
}

TFinfoRev::TFinfoRev(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FinfoRev"));
    QFont police = PolicePixels(QStringLiteral("Arial"), 12);
    setFont(police);
    QPalette noir = palette();
    noir.setColor(QPalette::WindowText, Qt::black);
    setPalette(noir);
    resize(367, 167);

    auto *PnFen = new QVBoxLayout(this);
    PnFen->setContentsMargins(6, 3, 0, 0);
    PnFen->setSpacing(3);
    LbRev = new QLabel(this);
    LbRev->setObjectName(QStringLiteral("LbRev"));
    LbRev->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PnFen->addWidget(LbRev);
    PnFen->addStretch(1);
    MemoRev = new TBoiteTexte(this);
    MemoRev->setObjectName(QStringLiteral("MemoRev"));
    MemoRev->setReadOnly(true);
    MemoRev->setFixedHeight(120);
    MemoRev->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PnFen->addWidget(MemoRev);

    auto *PnBas = new QHBoxLayout;
    PnBas->setContentsMargins(0, 0, 0, 0);
    CkBxNoAffi = new QCheckBox(QStringLiteral("ne plus afficher cette fenêtre au démarrage"), this);
    CkBxNoAffi->setObjectName(QStringLiteral("CkBxNoAffi"));
    CkBxNoAffi->setMinimumWidth(263);
    PnBas->addWidget(CkBxNoAffi);
    PnBas->addStretch(1);
    auto *OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setMinimumSize(75, 25);
    OKBtn->setDefault(true);
    PnBas->addWidget(OKBtn);
    PnFen->addLayout(PnBas);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    WR = new TWinRegFiche(this);
    WR->PixelsPerInchDsgn = 120;
    // The callbacks capture this, so they reach the box's own check box and flag.
    WR->OnChargeReg = [this] { WRChargeReg(); };
    WR->OnRangeReg = [this] { WRRangeReg(); };
}

TFinfoRev::~TFinfoRev()
{
    delete WR;
}

void TFinfoRev::Init(int32_t CodeProduit, const QString &VersionF)
{
    FCodeProduit = CodeProduit;
    FversionF = VersionF;
}

void TFinfoRev::Init(int32_t CodeProduit, int32_t VersionF)
{
    Init(CodeProduit, QString::number(VersionF));
}

void TFinfoRev::DefinirTexte(const QString &texte)
{
    MettreDansBoite(MemoRev, texte);
}

void TFinfoRev::executer()
{
    LbRev->setText(NumRevision());
    // Centred on the screen, each time it opens.
    if (const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect cadre = frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }
    exec();
}

bool TFinfoRev::NoAffInfo() const
{
    return CkBxNoAffi->isChecked();
}

void TFinfoRev::InitialShow()
{
    // initial is set only by WRChargeReg and Demarrage, and it is cleared here whether or not the
    // box was shown, so a second call shows nothing until another load.
    if (initial && !NoAffInfo())
        executer();
    initial = false;
}

void TFinfoRev::Cocher(const QString &versionNonAffichee)
{
    // The box is ticked only on an exact match, so a value stored for an earlier revision leaves
    // it unticked and the box shows again at start-up.
    CkBxNoAffi->setChecked(versionNonAffichee == NumRevision());
}

void TFinfoRev::WRChargeReg()
{
    Cocher(WR->GetStr(NomReglage));
    initial = true;
}

void TFinfoRev::WRRangeReg()
{
    // Unticked writes nothing, so the stored revision stays as it was.
    if (NoAffInfo())
        WR->PutStr(NomReglage, NumRevision());
}

void TFinfoRev::Demarrage(const QStringList &SL)
{
    QString valeur;
    for (const QString &ligne : SL) {
        const qsizetype p = ligne.indexOf(QLatin1Char('='));
        // The name is compared without regard to case and the value is everything after the first
        // '='; the first matching line wins, and with no match the value stays empty and the box
        // is unticked.
        if (p >= 0 && ligne.left(p).compare(NomReglage, Qt::CaseInsensitive) == 0) {
            valeur = ligne.mid(p + 1);
            break;
        }
    }
    Cocher(valeur);
    initial = true;
}

TFinfoRev *FinfoRev()
{
    return instance();
}

void CreerFinfoRev(QWidget *parent)
{
    if (instance())
        return;
    instance() = new TFinfoRev(parent);
    // The tick shows what was stored, without asking for a start-up showing.
    instance()->Cocher(instance()->WR->GetStr(NomReglage));
}

void LibererFinfoRev(bool ranger)
{
    TFinfoRev *f = instance();
    if (f == nullptr)
        return;
    // With ranger the settings go through WR while the box still exists; the delete then nulls the
    // guarded pointer.
    if (ranger)
        f->Reglages().RangeFenReg();
    delete f;
}
