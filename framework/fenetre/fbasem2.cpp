#include "fbasem2.h"

#include "framework/dialogues/aide.h"
#include "framework/dialogues/configuration.h"
#include "framework/dialogues/fenetreaide.h"
#include "framework/dialogues/menuaideperso.h"
#include "framework/dialogues/menulangue.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/dialogues/revision.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/ecran/placement.h"
#include "framework/ecran/toucheentree.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcmemo.h"

#include "utility/systeme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

TFBaseM2 *FBaseM2 = nullptr;
TFichPb *FichPb = nullptr;

namespace {

const QString NomProduit = QStringLiteral("Talmir");
const QString ValeurDossier = QStringLiteral("DossierParDefaut");

QWidget *panneau(QWidget *parent, const char *nom)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(nom));
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return p;
}

} // namespace

TFBaseM2::TFBaseM2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FBaseM2"));
    setWindowTitle(QStringLiteral("fiche de base"));
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(12);
    setFont(police);
    creerComposants();
    relierComposants();
    relierCommandes();
    relierOnglets();
    // Enter moves to the next field, except in a memo.
    new TFiltreEntree(this);
    resize(718, 327 + menuBar()->sizeHint().height() + TBrEdit->sizeHint().height() + statusBar()->sizeHint().height());
    if (!FBaseM2)
        FBaseM2 = this;
    AfficherPanneau(Panneau::Aucun);
    MajEtat();
}

TFBaseM2::~TFBaseM2()
{
    // Nothing may reach the window while its parts go.
    if (DF) {
        DF->OnAvantCommande = nullptr;
        DF->OnInit = nullptr;
        DF->OnMaj = nullptr;
    }
    if (TC) {
        TC->OnChange = nullptr;
        TC->OnChangeSel = nullptr;
        TC->OnSelectTab = nullptr;
        TC->OnDrawTab = nullptr;
    }
    if (DC) {
        DC->OnAfficher = nullptr;
        DC->OnLireFiche = nullptr;
        DC->OnDataChanged = nullptr;
    }
    LibererFinfoRev(false);
    LibererFPropEdit();
    // The document's calculations are the strip's: the document goes first.
    if (FichPb == m_fichPb.get())
        FichPb = nullptr;
    m_fichPb.reset();
    delete DF;
    DF = nullptr;
    // The settings store is no widget: it goes with the window, or it would
    // stay the master of the stores with its events into a window that is gone.
    delete WR;
    WR = nullptr;
    if (FBaseM2 == this)
        FBaseM2 = nullptr;
}

void TFBaseM2::creerComposants()
{
    CreerMenusBase(this, menuBar(), Menus);

    TBrEdit = new QToolBar(this);
    TBrEdit->setObjectName(QStringLiteral("TBrEdit"));
    TBrEdit->setMovable(false);
    TBrEdit->setIconSize(QSize(16, 16));
    CreerBarreOutils(TBrEdit, Menus);
    DC = new TDataControl(TBrEdit);
    DC->setObjectName(QStringLiteral("DC"));
    DC->setFixedSize(86, 25);
    DC->SetDC_listes(true);
    TBrEdit->addWidget(DC);
    addToolBar(TBrEdit);

    PnTC = panneau(this, "PnTC");
    TC = new TdcTabControl(PnTC);
    TC->setObjectName(QStringLiteral("TC"));
    TC->SetMargeHaute(2);
    TC->setFixedHeight(31);
    TC->SetTabsHeight(20);
    TC->SetTabsBoutons(true);
    TC->setEnabled(false);
    PnTC->layout()->addWidget(TC);

    PnPgs = panneau(PnTC, "PnPgs");
    PnData = panneau(PnPgs, "PnData");
    PnPG = panneau(PnPgs, "PnPG");
    PnPgs->layout()->addWidget(PnData);
    PnPgs->layout()->addWidget(PnPG);
    static_cast<QVBoxLayout *>(PnTC->layout())->addWidget(PnPgs, 1);

    GBmemo = new QGroupBox(QStringLiteral("Mémo"), PnPG);
    GBmemo->setObjectName(QStringLiteral("GBmemo"));
    auto *lm = new QVBoxLayout(GBmemo);
    MemoFich = new TdcMemo(GBmemo);
    MemoFich->setObjectName(QStringLiteral("MemoFich"));
    MemoFich->SetDataControl(DC);
    MemoFich->SetURtext(QStringLiteral("mémo du fichier"));
    MemoFich->SetRefuserSaisieMult(true);
    lm->addWidget(MemoFich);
    PnPG->layout()->addWidget(GBmemo);
    setCentralWidget(PnTC);

    WR = new TWinRegFiche(this, true);
    WR->PixelsPerInchDsgn = 96;

    // The notes that must not interrupt the user (a failing automatic copy).
    statusBar()->setObjectName(QStringLiteral("SBEtat"));

    DF = new TDocFich(this);
    DF->AutoOuvrirRecent = false;
    DF->MaxHisto = 0;
    DF->SetDelaiSvgAuto(10);
    DF->NomHisto = QStringLiteral("HistoFichiers");
    DF->VerrouillerAcces = vfNomUtil;
    DF->EnregistrerNouveau = false;
    DF->FormatNouveau = QStringLiteral("MOD%2.2d");
    DF->EltMenuNouveau = Menus.MiNouveau;
    DF->EltMenuRecents = Menus.MiRecents;
    DF->CompWinReg = WR;
}

void TFBaseM2::relierComposants()
{
    // The panel updates Save with its buttons, after every display and as a
    // value is typed, by the document's own rule: a property change cannot be
    // undone there and is something to save all the same.
    DC->SetBtEnreg(Menus.AcFichEnr);
    DC->RegleBtEnreg = [this] { return DocumentModifie(); };
    DC->OnAfficher = [this](TObjetVivant *p) { DCAfficher(p); };
    DC->OnLireFiche = [this](TObjetVivant *p) { DCLireFiche(p); };
    DC->OnDataChanged = [this](TDataControl *) { DCDataChanged(); };
    WR->OnChargeReg = [this] { WRChargeReg(); };
    WR->OnRangeReg = [this] { WRRangeReg(); };
    // What is being typed goes into the document before any command leaves
    // or saves it, as Save and closing the window do.
    DF->OnAvantCommande = [] { return EnregistrerTousChangements(); };
    DF->OnInit = [this] { DFInit(); };
    DF->OnNouveau = [this](TEvtNouveau &e) { DFNouveau(e); };
    DF->OnLire = [this](TEvtLecEcr &e) { DFLire(e); };
    DF->OnEcrire = [this](TEvtLecEcr &e) { DFEcrire(e); };
    DF->OnDebutAppli = [this] { DFDebutAppli(); };
    DF->OnMaj = [this] { DFMaj(); };
    DF->AfficherEtat = [this](const QString &note) {
        m_noteEtat = note;
        statusBar()->showMessage(note);
        // The bar is as wide as the window: the whole note when hovered.
        statusBar()->setToolTip(note);
    };
}

void TFBaseM2::DebutAppli()
{
    QStringList parametres = QCoreApplication::arguments();
    if (!parametres.isEmpty())
        parametres.removeFirst(); // the program itself
    DebutAppli(parametres);
}

void TFBaseM2::DebutAppli(const QStringList &parametres)
{
    // No display name is given to the application: the window system would
    // append it to every title ("Talmir : doc.TLM — Talmir"). The message
    // boxes take the application's name (main names it) as their title.
    setWindowTitle(NomProduit);
    WR->SetNomAppli(NomProduit);
    DF->ExtensionFichiers = QStringLiteral("TLM");
    DF->ExtBak = QStringLiteral("+bak");
    DF->FiltreFichiers = QStringLiteral("fichiers TLM (*.TLM)|*.TLM|tous fichiers (*.*)|*.*");
    DF->FormatNouveau = QStringLiteral("Talmir%2.2d");
    DF->NomFicAide = NomFichierAideParDefaut;
    // The configuration dialog's Aide button: the help page of the settings.
    DefinirAideConfiguration([] { AfficherRubriqueAide(QStringLiteral("reglages")); });
    TC->MultiSelect = true;
    // The file association of the settings is kept for the record; this
    // platform never registers one.
    WR->AutoFile1._1ext = QStringLiteral("TLM");
    WR->AutoFile1._2titre = QStringLiteral("fichier Calcul Talmir");
    WR->AutoFile1.TestAssoc = false;
    DC->SetTabControl(TC);
    TC->SetDataControl(DC);
    TC->InitPG();
    ConstruireMenu(Menus.MIAidePersonnalisee, QStringLiteral("*.*"));
    InstallerMenuLangue(Menus.MILangue);
    DF->DebutAppli(QLatin1Char(' '), parametres);
}

QString TFBaseM2::NomDuFichier() const
{
    return FichPb ? PartieChemin(FichPb->pathF, 4) : QString();
}

void TFBaseM2::AfficherPanneau(Panneau p)
{
    m_panneau = p;
    PnData->setVisible(p == Panneau::Donnees);
    PnPG->setVisible(p == Panneau::Memo);
}

void TFBaseM2::MajTitre()
{
    // The task bar shows the main window's title; the boxes and dialogs keep
    // the product's name as theirs.
    setWindowTitle(TitreFenetre(NomProduit, FichPb != nullptr, FichPb ? FichPb->pathF : QString()));
}

bool TFBaseM2::DocumentModifie() const
{
    // A value typed and not yet left is something to save as well (Save
    // records it first): the button must not go grey under it.
    return FichPb && (FichPb->DU.Modified() || DC->ChangementEnAttente());
}

void TFBaseM2::MajEtat()
{
    const EtatsCommandes e = EtatsSelonDocument(FichPb != nullptr, DocumentModifie());
    Menus.AcFichEnr->setEnabled(e.enregistrer);
    Menus.AcFichEnrSous->setEnabled(e.enregistrerSous);
    Menus.AcFichFerm->setEnabled(e.fermer);
    Menus.MIproprietes->setEnabled(e.proprietes);
    Menus.MiCalcul->setEnabled(e.calcul);
    Menus.AcEditUndo->setEnabled(e.defaire);
    Menus.AcEditRedo->setEnabled(e.refaire);
    TC->setEnabled(e.onglets);
    // The title follows the document: its path after New, Open and Save as,
    // nothing once it is closed.
    MajTitre();
}

void TFBaseM2::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!focusWidget() && m_panneau == Panneau::Memo)
        MemoFich->setFocus();
}

bool TFBaseM2::event(QEvent *event)
{
    // A hint that goes (the mouse leaves a command) would clear the bar, and
    // the note of a failing copy, said once, would be gone for good.
    if (event->type() == QEvent::StatusTip && !m_noteEtat.isEmpty() &&
        static_cast<QStatusTipEvent *>(event)->tip().isEmpty()) {
        statusBar()->showMessage(m_noteEtat);
        return true;
    }
    return QMainWindow::event(event);
}

void TFBaseM2::closeEvent(QCloseEvent *event)
{
    if (m_fermetureAcceptee) {
        event->accept();
        return;
    }
    // A pending edit is recorded first; one that does not read keeps the
    // window open (the user was told why).
    if (!EnregistrerTousChangements()) {
        event->ignore();
        return;
    }
    if (FichPb) {
        DF->SetModified(FichPb->DU.Modified());
        if (!DF->Fermer(true)) {
            event->ignore();
            return;
        }
    }
    m_fermetureAcceptee = true;
    // The panel no longer follows the focus while the window goes.
    DC->OnAfficher = nullptr;
    DF->FinAppli();
    event->accept();
}

void TFBaseM2::WRChargeReg()
{
    DF->GetHistoF();
    DF->SetDirDossDefaut(WR->GetStr(ValeurDossier));
}

void TFBaseM2::WRRangeReg()
{
    DF->PutHistoF();
    WR->PutStr(ValeurDossier, DF->DirDossDefaut());
    if (OnRangeRegModule)
        OnRangeRegModule();
}
