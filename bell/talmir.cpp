#include "bell/talmir.h"

#include "bell/calcul.h"
#include "bell/dessincloche.h"
#include "bell/donneesappli.h"
#include "bell/generateur.h"
#include "bell/interfaceappli.h"
#include "bell/notecalcul.h"
#include "bell/profilcolle.h"
#include "bell/saisiecloche.h"
#include "bell/validation.h"
#include "framework/dialogues/saisiemultiple.h"
#include "framework/ecran/application.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "framework/saisie/relais.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/htmltable.h"
#include "framework/sorties/listeur.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/exception.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

TFTalmir *FTalmir = nullptr;

namespace {

// A change made by program code to the bound controls, recorded as one undo
// step of that name however the change ends.
class ModifParBouton
{
public:
    ModifParBouton(TDataControl *dc, const QString &nom) : m_dc(dc)
    {
        if (m_dc)
            m_dc->DebutModifParBouton(nom);
    }
    ~ModifParBouton()
    {
        if (m_dc)
            m_dc->FinModifParBouton();
    }
    ModifParBouton(const ModifParBouton &) = delete;
    ModifParBouton &operator=(const ModifParBouton &) = delete;

private:
    TDataControl *m_dc;
};

// The drawing of refused data: "Calcul refusé" and the reason, in lines of
// about sixty characters, from the top left of a box 2 wide and 2 high.
QString TexteRefusDessin(const QString &raison)
{
    QStringList lignes{QStringLiteral("Calcul refusé :")};
    QString ligne;
    for (const QString &mot : raison.simplified().split(u' ', Qt::SkipEmptyParts)) {
        if (!ligne.isEmpty() && ligne.size() + 1 + mot.size() > 60) {
            lignes << ligne;
            ligne.clear();
        }
        ligne += (ligne.isEmpty() ? QString() : QStringLiteral(" ")) + mot;
    }
    if (!ligne.isEmpty())
        lignes << ligne;
    QString script = QStringLiteral("COULEUR\t255") + CRLF;
    double y = 0.9;
    for (const QString &l : lignes) {
        script += QStringLiteral("TEXTE\tCourier New\t10\t\t0.000\t") + Format(QStringLiteral("%.3f"), {y}) +
                  QStringLiteral("\t") + l + CRLF;
        y -= 0.12;
    }
    return script;
}

} // namespace

TFTalmir::TFTalmir(QWidget *parent) : QWidget(parent)
{
    CreerPages();
    CreerFrmPbx(this, PnDessin);
    StyleHtmlListeur = StyleNote();

    OnSaisirGeneration = [](QString &reponses) {
        return SaisieMultiple(QStringLiteral("TALMIR"), TitreGenerateur, QuestionsGenerateur, QString(), reponses,
                              CRLF);
    };
    OnQuitterDonnees = &AppliCalculer;

    connect(PC, &QTabWidget::currentChanged, this, &TFTalmir::PCChange);
    PC->tabBar()->installEventFilter(this);
    PC->installEventFilter(this);
    FTalmir = this;
    FormeCloche = this;
}

TFTalmir::~TFTalmir()
{
    if (FormeCloche == this)
        FormeCloche = nullptr;
    if (FTalmir == this)
        FTalmir = nullptr;
}

void TFTalmir::SetDataControl(TDataControl *dc)
{
    FDC = dc;
    for (TdcGenEdit *e :
         {GEdRepere, GEdZAxeRot, GEdMasseJoug, GEdZJoug, GEdMasseBattant, GEdMasseVolAlliage, GEdAngleBalancementDeg})
        e->SetDataControl(dc);
    MmGeomExt->SetDataControl(dc);
    MmGeomInt->SetDataControl(dc);
}

// ---- What a calculation asks of its form ------------------------------------

void TFTalmir::AfficherDonnees(TDonneesAppli &DA)
{
    bool revue = false;
    if (!FDC || FDC->DebutAffichage()) {
        revue = &DA == FAffiche && DA.CRC() == FCRCAffiche;
        FAffiche = &DA;
        FCRCAffiche = DA.CRC();
    } else {
        FAffiche = nullptr;
    }
    if (!revue && PC->currentIndex() != PageDonnees)
        MontrerPageDonnees();
    // Shown again away from the data page, the calculation brings its own
    // note back: computing every calculation (the Calcul command) leaves the
    // last one's note there. The method box then rewrites this one.
    if (revue && PC->currentIndex() != PageDonnees && FNoteDe != &DA) {
        FDernierDA = &DA;
        AfficherNdC(DA);
    }
    const TData &d = DA.Data;
    GEdRepere->AfficherValeurS(DA.Repere);
    GEdZAxeRot->AfficherValeurD(d.ZAxeRot);
    GEdMasseJoug->AfficherValeurD(d.MasseJoug);
    GEdZJoug->AfficherValeurD(d.ZJoug);
    GEdMasseBattant->AfficherValeurD(d.MasseBattant);
    GEdMasseVolAlliage->AfficherValeurD(d.MasseVolAlliage);
    GEdAngleBalancementDeg->AfficherValeurD(d.AngleBalancementDeg);
    MmGeomExt->AfficherValeur(d.GeomExtTxt);
    MmGeomInt->AfficherValeur(d.GeomIntTxt);
    // The drawing is a view of the data only: when it fails, the previous
    // one stays and the data are shown all the same.
    try {
        Dessiner(DA);
    } catch (...) {
    }
}

void TFTalmir::LireFiche(TDonneesAppli &DA)
{
    TData &d = DA.Data;
    GEdRepere->LireValeurS(DA.Repere);
    GEdZAxeRot->LireValeurD(d.ZAxeRot);
    GEdMasseJoug->LireValeurD(d.MasseJoug);
    GEdZJoug->LireValeurD(d.ZJoug);
    GEdMasseBattant->LireValeurD(d.MasseBattant);
    GEdMasseVolAlliage->LireValeurD(d.MasseVolAlliage);
    GEdAngleBalancementDeg->LireValeurD(d.AngleBalancementDeg);
    // The angle typed is kept to 180 at most. One the field only shows (a
    // file's 250 or NAN, read back while another field was edited) stays
    // what the document holds: nothing changes a field left untouched.
    if (GEdAngleBalancementDeg->Relais()->Modifie())
        d.AngleBalancementDeg = AngleBalancementLu(d.AngleBalancementDeg);
    MmGeomExt->LireValeur(d.GeomExtTxt);
    d.GeomExt = LireProfil(d.GeomExtTxt);
    MmGeomInt->LireValeur(d.GeomIntTxt);
    d.GeomInt = LireProfil(d.GeomIntTxt);
}

bool TFTalmir::ValiderDonnees(TDonneesAppli &DA)
{
    // The mark field holds the mark of the calculation shown alone; for any
    // other calculation it says nothing (the Calcul command checks them all).
    const bool repereOK = &DA != FAffiche || GEdRepere->ValOK();
    QString raison;
    if (ValiderDonneesCloche(DA, repereOK, [&raison](const QString &m) { raison = m; }))
        return true;
    // The pages say that the data are refused before the box does: the box
    // lets them paint, and behind it the drawing and the note of the
    // computation before would show as these data's.
    Refuser(DA, raison);
    Message(raison);
    return false;
}

void TFTalmir::Calculer(TDonneesAppli &DA)
{
    FDernierDA = &DA;
    if (!ValiderDonnees(DA))
        return;
    try {
        CalculerTalmir(DA.Data);
    } catch (...) {
        // The computation refuses what validation lets through (a swing angle
        // below 0, a wall of no mass): the caller tells the user; the pages
        // say it too, and show nothing of an earlier computation.
        Refuser(DA, TexteException(std::current_exception()));
        throw;
    }
    // Computed: a tab that was red for refused data is drawn as any other again.
    FRefus.remove(&DA);
    DA.SetResultatCalcul(0);
    AfficherNdC(DA);
    Dessiner(DA);
}

void TFTalmir::Refuser(TDonneesAppli &DA, const QString &raison)
{
    // The figures of the computation before are not this calculation's any
    // more: neither the note, nor the drawing, nor a copy of them may show them.
    DA.DonneesValides = false;
    EffacerResultats(DA.Data);
    FRefus.insert(&DA, raison);
    FDernierDA = &DA;
    AfficherNdC(DA);
    Dessiner(DA);
}

QString TFTalmir::RaisonRefus(const TDonneesAppli &DA) const
{
    return FRefus.value(&DA);
}

void TFTalmir::OublierDonnees(const TDonneesAppli *DA)
{
    if (FDernierDA == DA)
        FDernierDA = nullptr;
    if (FAffiche == DA)
        FAffiche = nullptr;
    if (FNoteDe == DA)
        FNoteDe = nullptr;
    FRefus.remove(DA);
}

void TFTalmir::AfficherNdC(TDonneesAppli &DA)
{
    FNoteDe = &DA;
    ::AfficherNdC(*WB->Page(), DA, CkBxAffiMethode->isChecked());
    const auto refus = FRefus.constFind(&DA);
    if (refus == FRefus.constEnd())
        return;
    // Where the results would stand: why there are none.
    NouvelleTable(0, QStringLiteral("00 G70 D30"));
    Titre2(QStringLiteral("CALCUL REFUSE"));
    Listeur().Afficher();
    NouvelleTable(0, QString());
    LigneTexte(QStringLiteral("Les données ont été refusées : ") + refus->toHtmlEscaped());
    Listeur().Afficher();
}

void TFTalmir::Dessiner(TDonneesAppli &DA)
{
    const auto refus = FRefus.constFind(&DA);
    if (refus == FRefus.constEnd()) {
        ::Dessiner(DA.Data, FrmPbx);
        return;
    }
    // No drawing of refused data, which have no centre of gravity and no
    // forces: the reason alone, written where the drawing would be.
    if (!FrmPbx)
        return;
    FrmPbx->Init(0.0, -1.0, 2.0, 1.0);
    FrmPbx->Trace(TexteRefusDessin(*refus), Qt::white);
}

// ---- Pages ------------------------------------------------------------------

void TFTalmir::MontrerPageDonnees()
{
    const QSignalBlocker blocage(PC);
    PC->setCurrentIndex(PageDonnees);
    AncienOnglet = PageDonnees;
}

bool TFTalmir::PreparerChangementPage()
{
    if (PC->currentIndex() != PageDonnees || !FDC)
        return true;
    // A value typed and not yet left counts; one that does not read keeps
    // the user on the data page (the panel has told why).
    return FDC->EnregistrerChangements();
}

void TFTalmir::PCChange(int index)
{
    // With several calculations selected the page stays: the drawing and the
    // note show one calculation only.
    if (FDC && FDC->NbObjets() > 1) {
        const QSignalBlocker blocage(PC);
        PC->setCurrentIndex(AncienOnglet);
        return;
    }
    const int quitte = AncienOnglet;
    AncienOnglet = index;
    if (index == PageDessin && FrmPbx)
        FrmPbx->FrameResize();
    if (index == PageDonnees || quitte != PageDonnees)
        return;
    if (FDC && !FDC->EnregistrerChangements()) {
        MontrerPageDonnees();
        return;
    }
    // The display of what was just recorded, which follows, keeps this page.
    if (FAffiche)
        FCRCAffiche = FAffiche->CRC();
    if (OnQuitterDonnees)
        OnQuitterDonnees();
}

bool TFTalmir::eventFilter(QObject *objet, QEvent *evenement)
{
    // Whatever may change the page (a click or the wheel on the tabs, the
    // keys of the tab bar or of the page control) first records the edit in
    // progress.
    bool avant = false;
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (objet == PC->tabBar()) {
            // With several calculations selected a click on another page's
            // tab is refused outright (other roads are turned back after).
            const int vise = PC->tabBar()->tabAt(static_cast<QMouseEvent *>(evenement)->position().toPoint());
            if (vise >= 0 && vise != PC->currentIndex() && FDC && FDC->NbObjets() > 1)
                return true;
            avant = true;
        }
        break;
    case QEvent::Wheel:
        avant = objet == PC->tabBar();
        break;
    case QEvent::KeyPress: {
        const auto *touche = static_cast<QKeyEvent *>(evenement);
        avant = objet == PC->tabBar() || (touche->modifiers().testFlag(Qt::ControlModifier) &&
                                          (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab ||
                                           touche->key() == Qt::Key_PageUp || touche->key() == Qt::Key_PageDown));
        break;
    }
    default:
        break;
    }
    if (avant && !PreparerChangementPage())
        return true;
    return QWidget::eventFilter(objet, evenement);
}

// ---- Buttons ----------------------------------------------------------------

void TFTalmir::BtCopierExtClick()
{
    QApplication::clipboard()->setText(MmGeomExt->TexteMemo());
}

void TFTalmir::BtCopierIntClick()
{
    QApplication::clipboard()->setText(MmGeomInt->TexteMemo());
}

void TFTalmir::CollerProfil(TdcMemo *memo, const QString &nomEtape)
{
    // A table that does not read as a profile is refused whole: the profile
    // stays as it was, and no undo step is made.
    const TCollageProfil collage = PreparerCollageProfil(QApplication::clipboard()->text());
    if (!collage.refus.isEmpty()) {
        Message(collage.refus);
        return;
    }
    ModifParBouton etape(FDC, nomEtape);
    memo->TypeText(collage.texte);
}

void TFTalmir::BtCollerExtClick()
{
    CollerProfil(MmGeomExt, QStringLiteral("coller le profil extérieur"));
}

void TFTalmir::BtCollerIntClick()
{
    CollerProfil(MmGeomInt, QStringLiteral("coller le profil intérieur"));
}

void TFTalmir::BtGenTalmirClick()
{
    if (!OnSaisirGeneration)
        return;
    const std::optional<TGeneration> g = DemanderGeneration(GenTalmir, OnSaisirGeneration);
    if (!g)
        return;
    ModifParBouton etape(FDC, TitreGenerateur);
    MmGeomExt->TypeText(g->profilExt);
    MmGeomInt->TypeText(g->profilInt);
    GEdMasseVolAlliage->TypeText(g->masseVol);
    GEdZAxeRot->TypeText(g->zAxeRot);
}

void TFTalmir::BtResulPPClick()
{
    WB->CopierPressePapiers();
}

void TFTalmir::CkBxAffiMethodeClick()
{
    if (FDernierDA)
        AfficherNdC(*FDernierDA);
}

// ---- Form -------------------------------------------------------------------

void TFTalmir::closeEvent(QCloseEvent *event)
{
    // The form lives as long as the main window.
    event->ignore();
}

void TFTalmir::Message(const QString &message)
{
    MessageCentre(message);
}
