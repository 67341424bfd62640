#include "selectionliste.h"

#include "framework/ecran/lignestexte.h"
#include "framework/ecran/placement.h"
#include "framework/ecran/polices.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
const QString LegendeDessin = QStringLiteral("Sélectionner un répertoire");

// The configuration number of the settings in force: the dialog stores its
// placement with the master's.
int ConfigCourante()
{
    const TWinReg *maitre = TWinReg::TrouverMaitre();
    return maitre ? maitre->NumConfig() : 0;
}
} // namespace

TFSelListe::TFSelListe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelListe"));
    setWindowTitle(LegendeDessin);
    setFont(PolicePixels(QStringLiteral("Arial"), 12));
    resize(301, 390);

    auto *PnFen = new QVBoxLayout(this);
    PnFen->setContentsMargins(0, 0, 0, 0);
    PnFen->setSpacing(0);
    LBx = new QListWidget(this);
    LBx->setObjectName(QStringLiteral("LBx"));
    LBx->setSelectionMode(QAbstractItemView::SingleSelection);
    PnFen->addWidget(LBx, 1);

    auto *PnBtns = new QHBoxLayout;
    PnBtns->setContentsMargins(2, 2, 4, 2);
    PnBtns->addStretch(1);
    BBok = new QPushButton(QStringLiteral("OK"), this);
    BBok->setObjectName(QStringLiteral("BBok"));
    BBok->setDefault(true);
    BBann = new QPushButton(QStringLiteral("Annuler"), this);
    BBann->setObjectName(QStringLiteral("BBann"));
    for (QPushButton *b : {BBok, BBann}) {
        b->setMinimumSize(74, 24);
        PnBtns->addWidget(b);
    }
    PnFen->addLayout(PnBtns);
    connect(BBok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBann, &QPushButton::clicked, this, &QDialog::reject);

    WR = new TWinRegFiche(this);
    WR->PixelsPerInchDsgn = 120;
}

TFSelListe::~TFSelListe()
{
    delete WR;
}

QString SelectionnerDansListe(int &idx, const QString &items, const QString &caption, QWidget *parent)
{
    std::unique_ptr<TFSelListe> dlg(new TFSelListe(parent));
    dlg->WR->ChargeRegLocal(ConfigCourante());
    QString resultat;
    if (!caption.isEmpty())
        dlg->setWindowTitle(caption);
    dlg->LBx->addItems(LignesTexte(items));
    const bool ok = dlg->exec() == QDialog::Accepted;
    if (ok) {
        // The current row counts only when it is selected: a list shown with
        // nothing picked gives none.
        const QList<QListWidgetItem *> choix = dlg->LBx->selectedItems();
        idx = choix.isEmpty() ? -1 : dlg->LBx->row(choix.first());
        if (idx > -1)
            resultat = choix.first()->text();
    }
    // The placement reaches the settings now, as long as they were loaded:
    // a table that was never loaded must not overwrite the stored settings.
    const TWinReg *maitre = TWinReg::TrouverMaitre();
    if (maitre && maitre->ChargementFait())
        dlg->WR->RangeRegLocal(ConfigCourante());
    else
        dlg->WR->RangeFenReg();
    return resultat;
}
