/*
 * Builds and drives the file-properties dialog, one instance shared by every call through a
 * guarded pointer. EditerProprietes fills it from a header (comment box, property grid, read-only
 * Divers text) and runs it modally. It writes back only on OK, and only when the grid or the
 * comment differs from what was shown. The internal-names grid is not part of the file:
 * WRChargeReg and WRRangeReg, hooked to WR, move it to and from the HeaderData entry. The Add and
 * Delete buttons act on whichever grid tab is current.
 */
#include "proprietesfichier.h"

#include "framework/dialogues/listevaleurs.h"
#include "framework/documents/proprietesentete.h"
#include "framework/ecran/boitetexte.h"
#include "framework/ecran/lignestexte.h"
#include "framework/ecran/messages.h"
#include "framework/ecran/placement.h"
#include "framework/ecran/polices.h"
#include "framework/ecran/uneligne.h"

#include "utility/fileheader.h"
#include "utility/listechamps.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// QPointer becomes null once the dialog is deleted, so CreerFPropEdit then builds a new one.
QPointer<TFPropEdit> &instance()
{
    static QPointer<TFPropEdit> f;
    return f;
}

// The values follow the order in which the constructor adds the tabs; ListeCourante and PCChange
// compare PC's current index with them.
enum Page
{
    PageCommentaires,
    PageProprietes,
    PageNomsInternes,
    PageDivers
};

// With no wrapping and both scroll bars always shown, long lines scroll sideways instead of
// breaking.
TBoiteTexte *Memo(const QString &nom, QWidget *parent)
{
    auto *m = new TBoiteTexte(parent);
    m->setObjectName(nom);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFont(PolicePixels(QStringLiteral("Courier New"), 12));
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

QPushButton *Bouton(const QString &texte, const QString &nom, QWidget *parent)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setMinimumSize(75, 25);
    return b;
}

// A Yes/No box centred on the screen, No by default.
bool ConfirmerCentre(const QString &message)
{
    QMessageBox boite(QMessageBox::Question, QGuiApplication::applicationDisplayName(), message,
                      QMessageBox::Yes | QMessageBox::No);
    // Only an explicit Yes deletes; Enter alone keeps the row.
    boite.setDefaultButton(QMessageBox::No);
    return boite.exec() == QMessageBox::Yes;
}

} // namespace

TFPropEdit *TFPropEdit::Instance()
{
    return instance();
}

TFPropEdit::TFPropEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPropEdit"));
    setWindowTitle(QStringLiteral("Propriétés du fichier"));
    setFont(PolicePixels(QStringLiteral("Arial"), 12));
    resize(439, 265);

    auto *fond = new QVBoxLayout(this);
    fond->setContentsMargins(0, 0, 0, 0);
    fond->setSpacing(0);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));

    auto *commentaire = Memo(QStringLiteral("MmComm"), PC);
    // The header keeps the comment's line breaks as that character: pasted
    // in, it would come back as a line break.
    commentaire->SetCaracteresRefuses(QString(TFileHeader::SautDeLigne));
    MmComm = commentaire;
    PC->addTab(MmComm, QStringLiteral("Commentaires"));

    VLEprop = new TListeValeurs(QStringLiteral("Propriété"), QStringLiteral("Valeur"), PC);
    VLEprop->setObjectName(QStringLiteral("VLEprop"));
    VLEprop->setFont(PolicePixels(QStringLiteral("Courier New"), 12));
    PC->addTab(VLEprop, QStringLiteral("Propriétés"));

    auto *TBsInt = new QWidget(PC);
    auto *pageInt = new QVBoxLayout(TBsInt);
    pageInt->setContentsMargins(0, 0, 0, 0);
    VLEnomsint = new TListeValeurs(QStringLiteral("nom interne"), QStringLiteral("propriété associée"), TBsInt);
    VLEnomsint->setObjectName(QStringLiteral("VLEnomsint"));
    pageInt->addWidget(VLEnomsint, 1);
    auto *note = new QLabel(QStringLiteral("Les paramètres de cette page sont valables pour tous les fichiers ; ils "
                                           "sont rangés avec les paramètres du programme, et non dans le fichier."),
                            TBsInt);
    note->setWordWrap(true);
    note->setMinimumHeight(34);
    pageInt->addWidget(note);
    PC->addTab(TBsInt, QStringLiteral("Noms internes"));

    MmDivers = Memo(QStringLiteral("MmDivers"), PC);
    MmDivers->setReadOnly(true);
    PC->addTab(MmDivers, QStringLiteral("Divers"));
    fond->addWidget(PC, 1);

    auto *bas = new QHBoxLayout;
    bas->setContentsMargins(0, 0, 0, 0);
    bas->setSpacing(0);
    BtAjouter = Bouton(QStringLiteral("Ajouter"), QStringLiteral("BtAjouter"), this);
    BtSupprimer = Bouton(QStringLiteral("Supprimer"), QStringLiteral("BtSupprimer"), this);
    BBok = Bouton(QStringLiteral("OK"), QStringLiteral("BBok"), this);
    BBann = Bouton(QStringLiteral("Annuler"), QStringLiteral("BBann"), this);
    bas->addWidget(BtAjouter);
    bas->addWidget(BtSupprimer);
    bas->addStretch(1);
    bas->addWidget(BBok);
    bas->addWidget(BBann);
    fond->addLayout(bas);

    connect(PC, &QTabWidget::currentChanged, this, [this] { PCChange(); });
    connect(BtAjouter, &QPushButton::clicked, this, [this] { BtAjouterClick(); });
    connect(BtSupprimer, &QPushButton::clicked, this, [this] { BtSupprimerClick(); });
    connect(BBok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBann, &QPushButton::clicked, this, &QDialog::reject);

    WR = new TWinRegFiche(this);
    WR->PixelsPerInchDsgn = 120;
    WR->OnChargeReg = [this] { WRChargeReg(); };
    WR->OnRangeReg = [this] { WRRangeReg(); };
    // The tabs were added before currentChanged was connected, so the buttons are set here for the
    // first tab.
    PCChange();
}

TFPropEdit::~TFPropEdit()
{
    delete WR;
}

void TFPropEdit::WRChargeReg()
{
    // One line per internal name, stored joined by CR LF; WRRangeReg writes them back the same
    // way.
    VLEnomsint->SetLignes(LignesTexte(WR->GetStr(QStringLiteral("HeaderData"))));
}

void TFPropEdit::WRRangeReg()
{
    // Lignes commits an edit in progress, so a value still being typed is stored too.
    WR->PutStr(QStringLiteral("HeaderData"), VLEnomsint->Lignes().join(CRLF));
}

TListeValeurs *TFPropEdit::ListeCourante() const
{
    // The Commentaires and Divers tabs hold no grid.
    switch (PC->currentIndex()) {
    case PageProprietes:
        return VLEprop;
    case PageNomsInternes:
        return VLEnomsint;
    default:
        return nullptr;
    }
}

void TFPropEdit::PCChange()
{
    const bool liste = PC->currentIndex() > PageCommentaires;
    BtAjouter->setEnabled(liste);
    BtSupprimer->setEnabled(liste);
}

void TFPropEdit::BtAjouterClick()
{
    TListeValeurs *liste = ListeCourante();
    if (liste == nullptr)
        return;
    // The name rules of file properties and of internal names differ, so RefusNomPropriete is told
    // which grid asks.
    const bool proprietes = liste == VLEprop;
    QString nom;
    // The user is asked again, with the refused name filled in, until a name is accepted or the
    // prompt is cancelled (empty optional).
    for (;;) {
        const std::optional<QString> saisie =
            DemanderUneLigne(this, QStringLiteral("Propriétés du document"), QStringLiteral("nom à créer?"), nom);
        if (!saisie)
            return;
        nom = *saisie;
        const QString refus = RefusNomPropriete(nom, proprietes);
        if (!refus.isEmpty()) {
            AfficherMessageCentre(refus);
            continue;
        }
        // Lignes commits any edit under way before the duplicate check.
        if (ContientNom(liste->Lignes(), nom)) {
            AfficherMessageCentre(QStringLiteral("la propriété existe déjà"));
            continue;
        }
        liste->AjouterNom(nom);
        return;
    }
}

void TFPropEdit::BtSupprimerClick()
{
    TListeValeurs *liste = ListeCourante();
    // With no current row (-1), as on an empty grid, there is nothing to delete.
    if (liste == nullptr || liste->currentRow() < 0 || liste->currentRow() >= liste->rowCount())
        return;
    const int ligne = liste->currentRow();
    if (ConfirmerCentre(QStringLiteral("supprimer la propriété ") + liste->Nom(ligne) + QStringLiteral(" ?")))
        liste->removeRow(ligne);
}

void TFPropEdit::accept()
{
    // A character the file cannot hold would come back as "?": the user
    // keeps the dialog and what was typed.
    const QString etrangers = CaracteresNonEnregistrables(VLEprop->Lignes(), TexteDeBoite(MmComm));
    if (!etrangers.isEmpty()) {
        AfficherMessageCentre(QStringLiteral("les caractères « ") + etrangers +
                              QStringLiteral(" » ne peuvent pas être enregistrés dans le fichier"));
        return;
    }
    QDialog::accept();
}

void CreerFPropEdit(QWidget *parent)
{
    // A second call while the dialog exists keeps the old one and ignores the new parent.
    if (instance())
        return;
    instance() = new TFPropEdit(parent);
    // ChargeFenReg runs once per instance, here, and not on each EditerProprietes.
    instance()->WR->ChargeFenReg(QString());
}

void LibererFPropEdit()
{
    // Deleting a null pointer does nothing, and the QPointer clears itself.
    delete instance().data();
}

bool EditerProprietes(TFileHeader &fh, const QString &texte, QWidget *parent)
{
    CreerFPropEdit(parent);
    TFPropEdit *f = instance();
    MettreDansBoite(f->MmDivers, texte);
    MettreDansBoite(f->MmComm, fh.GetValeur(NomCommentaires));
    TListeValeurs *proprietes = f->VLEprop;
    proprietes->SetLignes(LignesProprietes(fh));
    // setCurrentIndex emits currentChanged only when the tab changes, so the buttons are set
    // explicitly.
    f->PC->setCurrentIndex(PageProprietes);
    f->PCChange();
    // What the dialog shows before the user acts: OK with nothing changed
    // leaves the header as it is (neither the comment entry added nor moved).
    const QStringList lignesMontrees = proprietes->Lignes();
    const QString commentaireMontre = TexteDeBoite(f->MmComm);
    const bool ok = f->exec() == QDialog::Accepted;
    bool change = false;
    if (ok && (proprietes->Lignes() != lignesMontrees || TexteDeBoite(f->MmComm) != commentaireMontre)) {
        const QStringList avant = fh.Strings();
        EcrireProprietes(fh, proprietes->Lignes(), TexteDeBoite(f->MmComm));
        // change is true only when the header's lines really differ; rewriting the same content
        // counts as no change.
        change = fh.Strings() != avant;
    }
    // RangeFenReg runs after Cancel as well as after OK.
    f->WR->RangeFenReg();
    return change;
}
