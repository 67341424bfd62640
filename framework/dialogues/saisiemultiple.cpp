/*
 * Builds the multi-field input dialog and runs its text and numeric forms. Each executer empties
 * the rows, adds one label and edit per question with ajouterLigne, sizes and orders them in
 * disposer, runs exec, then empties the rows again, so one dialog can be run repeatedly. An OK
 * goes through done, which keeps the dialog open while a row fails: reponsesAcceptees in the text
 * form, verifierNombre on each row in the numeric form. In the numeric form the event filter also
 * checks a row when its edit loses focus. SaisieMultiple wraps the text form between a placement
 * restore and store.
 */
#include "saisiemultiple.h"

#include "framework/ecran/placement.h"
#include "framework/ecran/toucheentree.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The arrangement of the dialog, in pixels: the title at (5, 4); row r (from
// 0) at y = 28 + 24 r, its label at x = 16 and its edit 5 pixels after the
// widest label; the buttons 70 x 25 at the right edge, Cancel 6 pixels above
// the bottom and OK 6 pixels above Cancel.
constexpr int MargeTitre = 4;
constexpr int HauteurTitre = 20;
constexpr int HautLignes = 28;
constexpr int GaucheLabels = 16;
constexpr int EcartLabelEdit = 5;
constexpr int LargeurEdit = 161;
constexpr int LargeurEditNumerique = 61;
constexpr int HauteurEdit = 22;
constexpr int LargeurBouton = 70;
constexpr int HauteurBouton = 25;
constexpr int MargeBas = 6;
constexpr int MargeDroite = 8;
// A little room at the right of the rows, so that rounding never clips an edit.
constexpr int JeuLignes = 2;
// What the window frame and the desktop's panels take from the screen's height.
constexpr int ReserveEcran = 80;

// Reorders the arguments for StrChamp; n counts fields from 0.
QString champ(const QString &liste, int n, const QString &sep)
{
    return StrChamp(n, liste, sep);
}

} // namespace

TFSaisieM::TFSaisieM(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSaisieM"));
    setWindowTitle(QStringLiteral("Dialogue"));
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(12);
    setFont(police);

    LTit = new QLabel(this);
    LTit->setObjectName(QStringLiteral("LTit"));
    LTit->setFixedHeight(HauteurTitre);

    m_lignes = new QWidget;
    m_lignes->setObjectName(QStringLiteral("PnFen"));
    auto *grille = new QGridLayout(m_lignes);
    // The left margin is 16 - 4 - 1 = 11; added to the left column's margin of 5, it puts the
    // labels at x = 16.
    grille->setContentsMargins(GaucheLabels - MargeTitre - 1, 0, JeuLignes, 0);
    grille->setHorizontalSpacing(EcartLabelEdit);
    // 24 - 22 = 2 pixels between edits, so a row starts every 24 pixels.
    grille->setVerticalSpacing(HauteurLigne - HauteurEdit);
    grille->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    Defilement = new QScrollArea(this);
    Defilement->setFrameShape(QFrame::NoFrame);
    Defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Defilement->setWidgetResizable(true);
    Defilement->setWidget(m_lignes);
    // Its own minimum (room for two scroll bars) would hold the dialog
    // above the height of its rows.
    Defilement->setMinimumSize(HauteurEdit, HauteurEdit);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton *b : {OKBtn, CancelBtn}) {
        b->setFixedSize(LargeurBouton, HauteurBouton);
    }
    OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *gauche = new QVBoxLayout;
    gauche->setContentsMargins(MargeTitre + 1, MargeTitre, 0, MargeBas);
    // 28 - 4 - 20 = 4: the title sits at y = 4, is 20 high, and 4 more pixels put the first row at
    // y = 28.
    gauche->setSpacing(HautLignes - MargeTitre - HauteurTitre);
    gauche->addWidget(LTit);
    gauche->addWidget(Defilement, 1);

    auto *droite = new QVBoxLayout;
    droite->setContentsMargins(EcartLabelEdit, 0, MargeDroite, MargeBas);
    droite->setSpacing(6);
    // The stretch pushes both buttons to the bottom of the right column.
    droite->addStretch(1);
    droite->addWidget(OKBtn);
    droite->addWidget(CancelBtn);

    auto *tout = new QHBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->setSpacing(0);
    tout->addLayout(gauche, 1);
    tout->addLayout(droite);

    m_entree = new TFiltreEntree(this);
    WR = new TWinRegFiche(this);
    WR->PixelsPerInchDsgn = 120;
    resize(302, 115);
}

TFSaisieM::~TFSaisieM()
{
    delete WR;
}

void TFSaisieM::ajouterLigne(const QString &question, const QString &reponse, int largeurEdit)
{
    auto *grille = static_cast<QGridLayout *>(m_lignes->layout());
    // The new row's index is the number of rows already present, so rows fill the grid from 0
    // down.
    const int r = static_cast<int>(Edits.size());
    auto *l = new QLabel(question, m_lignes);
    l->setFixedHeight(HauteurEdit);
    auto *e = new QLineEdit(reponse, m_lignes);
    e->setFixedSize(largeurEdit, HauteurEdit);
    // Lets eventFilter see the edit's focus-out for the numeric check.
    e->installEventFilter(this);
    l->setBuddy(e);
    grille->addWidget(l, r, 0);
    grille->addWidget(e, r, 1);
    Labs << l;
    Edits << e;
}

void TFSaisieM::disposer()
{
    const int lignes = static_cast<int>(Edits.size());
    int w = 0;
    // Every label gets the widest label's width, so the edits line up in one column.
    for (QLabel *l : std::as_const(Labs))
        w = std::max(w, l->sizeHint().width());
    for (QLabel *l : std::as_const(Labs))
        l->setFixedWidth(w);
    // All rows of one form share the width passed to ajouterLigne, so the first edit stands for
    // all of them.
    const int largeurEdit = Edits.isEmpty() ? LargeurEdit : Edits.first()->width();

    // Every row shown while the screen has room; beyond it the rows scroll.
    int hauteur = std::max(lignes * HauteurLigne + HautLignes + MargeTitre, HauteurMini);
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen the limit equals the height, so nothing scrolls.
    const int limite = ecran ? ecran->availableGeometry().height() - ReserveEcran : hauteur;
    int barre = 0;
    // On a screen with less room than HauteurMini the full height is kept rather than scrolling.
    if (hauteur > limite && limite >= HauteurMini) {
        hauteur = limite;
        Defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        barre = Defilement->verticalScrollBar()->sizeHint().width();
    } else {
        Defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // For example labels 60 wide, text edits 161 and no scroll bar: 16 + 60 + 5 + 161 + 2 + 0 + 5
    // + 70 + 8 = 327, unless the title plus 14 is wider.
    const int largeur = std::max(GaucheLabels + w + EcartLabelEdit + largeurEdit + JeuLignes + barre + EcartLabelEdit +
                                     LargeurBouton + MargeDroite,
                                 MargeTitre + LTit->sizeHint().width() + 10);

    // Tab order: the edits, then OK, then Cancel.
    QWidget *precedent = nullptr;
    for (QLineEdit *e : std::as_const(Edits)) {
        if (precedent)
            setTabOrder(precedent, e);
        precedent = e;
    }
    if (precedent)
        setTabOrder(precedent, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    // Enter in the last row answers the dialog, as OK does.
    m_entree->DefinirDernierChamp(precedent, [this] { accept(); });

    setMinimumSize(0, 0);
    resize(largeur, hauteur);
    // Grown from a restored placement, it must still be on the screen.
    if (testAttribute(Qt::WA_Moved))
        GarderFicheALEcran(this);
    if (!Edits.isEmpty())
        Edits.first()->setFocus();
}

void TFSaisieM::viderLignes()
{
    // Deleting the widgets also takes them out of the grid; clearing the lists makes the next row
    // index 0 again.
    qDeleteAll(Labs);
    qDeleteAll(Edits);
    Labs.clear();
    Edits.clear();
}

bool TFSaisieM::executer(const QString &Cap, const QString &Tit, const QString &Txts, const QString &ctrl,
                         QString &data, const QString &sep)
{
    // Selects the text checks in done and turns off the focus-out checks in eventFilter.
    m_numerique = false;
    m_ctrl = ctrl;
    LTit->setText(Tit);
    setWindowTitle(Cap);
    viderLignes();
    // For example Txts "Nom$Age" with data "Jean;40" and sep ";" gives two rows pre-filled with
    // "Jean" and "40"; the loop stops at the first empty field.
    for (int k = 0;; ++k) {
        const QString question = champ(Txts, k, QStringLiteral("$"));
        if (question.isEmpty())
            break;
        ajouterLigne(question, champ(data, k, sep), LargeurEdit);
    }
    // With no question the dialog is never shown and data is left as it was.
    if (Edits.isEmpty())
        return false;
    disposer();
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        QStringList reponses;
        for (int r = 0; r < Edits.size(); ++r) {
            QString t = Edits[r]->text();
            // A row with "K" in its options is returned trimmed, as it was checked in
            // reponsesAcceptees.
            if (champ(m_ctrl, r, QStringLiteral("$")).contains(QLatin1Char('K')))
                t = Trim(t);
            reponses << t;
        }
        data = reponses.join(sep);
    }
    viderLignes();
    return ok;
}

bool TFSaisieM::reponsesAcceptees()
{
    // Rows are checked from the top, so the first failing row gets the focus. For example options
    // "K" and answer "  " trim to empty and fail; "KV" accepts it.
    for (int r = 0; r < Edits.size(); ++r) {
        const QString options = champ(m_ctrl, r, QStringLiteral("$"));
        QString t = Edits[r]->text();
        if (options.contains(QLatin1Char('K')))
            t = Trim(t);
        if (t.isEmpty() && !options.contains(QLatin1Char('V'))) {
            Edits[r]->setFocus();
            Defilement->ensureWidgetVisible(Edits[r]);
            return false;
        }
    }
    return true;
}

void TFSaisieM::done(int resultat)
{
    // A required answer left empty brings the dialog back, its edit focused.
    if (resultat == QDialog::Accepted) {
        // Rows are checked in order and the first failure stops the loop, after verifierNombre has
        // shown its message.
        if (m_numerique) {
            for (int r = 0; r < Edits.size(); ++r)
                if (!verifierNombre(r))
                    return;
        } else if (!reponsesAcceptees()) {
            return;
        }
    }
    // Any other result (Cancel, Escape, closing the window) closes without checks.
    QDialog::done(resultat);
}

// ---- The numeric form ---------------------------------------------------------

bool TFSaisieM::executer(const QString &Cap, const QString &Tit, const QString &Txts, const QString &LimsI,
                         const QString &LimsS, const QString &ndec, TFSMresult &Valrs)
{
    m_numerique = true;
    // The numeric form has no per-row options, so "K" and "V" play no part.
    m_ctrl.clear();
    LTit->setText(Tit);
    setWindowTitle(Cap);
    viderLignes();
    QString questions = Txts, minis = LimsI, maxis = LimsS;
    // Stops after ten rows or once the questions run out, whichever comes first.
    for (int r = 0; r < MaxLignesNumeriques && !questions.isEmpty(); ++r) {
        const QString question = ExtrairePremier(questions, QChar(u'$'));
        // Each row takes the next space-separated word of both limit strings.
        const QString texteMini = LireMot(minis), texteMaxi = LireMot(maxis);
        m_minis[r] = StrToFloatDef(texteMini, 0.0);
        m_maxis[r] = StrToFloatDef(texteMaxi, 0.0);
        const QChar d = r < ndec.size() ? ndec[r] : QChar();
        // For example ndec "20" gives row 1 two decimals, row 2 none (a '0'), and row 3 none (no
        // character).
        const int decimales = d.isDigit() && d != u'0' ? d.digitValue() : 0;
        // The row's start value, replaced by verifierNombre with each value that passes.
        m_vals[r] = Valrs[r];
        ajouterLigne(question, ReelVersTexte(Valrs[r], decimales), LargeurEditNumerique);
        // The limits' text as typed, kept for the error message; an empty one reads "0", matching
        // the 0.0 used for the check.
        Edits.last()->setProperty("mini", texteMini.isEmpty() ? QStringLiteral("0") : texteMini);
        Edits.last()->setProperty("maxi", texteMaxi.isEmpty() ? QStringLiteral("0") : texteMaxi);
    }
    if (Edits.isEmpty())
        return false;
    disposer();
    const bool ok = exec() == QDialog::Accepted;
    // Only the shown rows are copied back; the others keep the caller's values.
    if (ok)
        for (int r = 0; r < Edits.size(); ++r)
            Valrs[r] = m_vals[r];
    viderLignes();
    return ok;
}

bool TFSaisieM::verifierNombre(int ligne)
{
    // A row that does not exist passes; while a message is up, any further check fails without
    // showing a second one.
    QLineEdit *e = Edits.value(ligne);
    // A check already showing its message is not checked again from inside it.
    if (e == nullptr || m_verification)
        return e == nullptr;
    double v = 0;
    QString erreur;
    // The text is trimmed before it is read, and both limits are inclusive: with mini 1 and maxi
    // 10, "12" fails with the maximum message.
    if (!TexteVersReel(Trim(e->text()), v))
        erreur = QStringLiteral("vous n'avez pas tapé un nombre");
    else if (v < m_minis[ligne])
        erreur = QStringLiteral("le nombre doit être > ou = à ") + e->property("mini").toString();
    else if (v > m_maxis[ligne])
        erreur = QStringLiteral("le nombre doit être < ou = à ") + e->property("maxi").toString();
    if (erreur.isEmpty()) {
        // Only a value that passes is kept, so m_vals never holds one outside its limits.
        m_vals[ligne] = v;
        return true;
    }
    m_verification = true;
    MessageCentre(erreur);
    m_verification = false;
    // Returns the user to the failing edit and scrolls it into view.
    e->setFocus();
    Defilement->ensureWidgetVisible(e);
    return false;
}

bool TFSaisieM::eventFilter(QObject *objet, QEvent *evenement)
{
    if (m_numerique && evenement->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(evenement)->reason();
        // An object that is not one of the edits gives -1 and is ignored.
        const int ligne = static_cast<int>(Edits.indexOf(qobject_cast<QLineEdit *>(objet)));
        // Leaving for Cancel, for a pop-up or for another window tests nothing.
        if (ligne >= 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // The guarded pointer lets the queued call notice a dialog deleted before it runs.
            QPointer<TFSaisieM> moi(this);
            // Queued so the check runs after the focus has landed: the new focus is then known,
            // leaving for Cancel skips the check, and a dialog already closed is not checked.
            QMetaObject::invokeMethod(
                this,
                [moi, ligne] {
                    if (moi && QApplication::focusWidget() != moi->CancelBtn && moi->isVisible())
                        moi->verifierNombre(ligne);
                },
                Qt::QueuedConnection);
        }
    }
    // The event is always passed on; the filter never blocks it.
    return QDialog::eventFilter(objet, evenement);
}

// ---- Entry ----------------------------------------------------------------------

bool SaisieMultiple(const QString &Cap, const QString &Tit, const QString &Txts, const QString &ctrl, QString &data,
                    const QString &sep)
{
    TFSaisieM dialogue;
    // The placement is restored before the rows are laid out, and it is stored after executer
    // returns, whatever the answer.
    dialogue.WR->ChargeFenReg(QString());
    const bool ok = dialogue.executer(Cap, Tit, Txts, ctrl, data, sep);
    dialogue.WR->RangeFenReg();
    return ok;
}
