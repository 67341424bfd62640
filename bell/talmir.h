#pragma once
// The bell form: three pages for the data of a calculation, its drawing and
// its results. Its entry controls are bound to the main window's
// data-binding panel, which decides when an object is shown in them and when
// they are read back; the form fills them from a calculation, reads them
// back into one, checks and computes it, writes the calculation note and
// draws. Going from the data page to another page computes the selected
// calculations; with several calculations selected the page cannot change.
#include "bell/formecloche.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTabWidget;
class TDataControl;
class TdcGenEdit;
class TdcMemo;
class VuePageWeb;

class TFTalmir : public QWidget, public IFormeCloche
{
    Q_OBJECT

public:
    // Indexes of the pages.
    static constexpr int PageDonnees = 0;
    static constexpr int PageDessin = 1;
    static constexpr int PageResultats = 2;

    // Builds the pages, creates the drawing frame in the drawing page, puts
    // the note's style sheet into the listing writer, and registers itself
    // as the bell form of every calculation (FormeCloche).
    explicit TFTalmir(QWidget *parent = nullptr);
    ~TFTalmir() override;

    // The data-binding panel that the bound controls name (the main window's).
    TDataControl *DataControl() const { return FDC; }
    void SetDataControl(TDataControl *dc);

    // ---- What a calculation asks of its form -------------------------------
    // Shows DA in the bound controls (several calls in one display pass
    // merge), then redraws; a drawing error is dropped. The data page comes
    // to the front (without the page-change handling) unless the pass shows
    // again the one calculation already shown, unchanged: recording an edit
    // on leaving the data page, or computing, does not bring the user back;
    // the results page then shows DA's note, whichever was computed last.
    void AfficherDonnees(TDonneesAppli &DA) override;
    // Reads the controls back into DA; the swing angle is kept to 180 at most.
    void LireFiche(TDonneesAppli &DA) override;
    // The mark field's own check when the form shows DA alone, then the rules
    // of the data; the first rule broken is shown once in a message box (an
    // empty mark field: "Indiquer un repère"). The note and the drawing say
    // that the data are refused before the box comes.
    bool ValiderDonnees(TDonneesAppli &DA) override;
    // Validates, computes, writes the note and draws. A computation that
    // refuses its data (a swing angle below 0, a wall of no mass) raises to
    // the caller, and the data count as not valid. Refused either way, DA
    // keeps no result of an earlier computation: its note ends with why the
    // data were refused instead of the results, and its drawing is that
    // reason alone. A success turns a tab that was red for refused data back
    // to "not computed".
    void Calculer(TDonneesAppli &DA) override;
    void OublierDonnees(const TDonneesAppli *DA) override;
    // The calculation note of DA on a fresh results page.
    void AfficherNdC(TDonneesAppli &DA);
    // The drawing of DA in the drawing frame (nothing without an outer profile).
    void Dessiner(TDonneesAppli &DA);
    // Why DA's data were refused at their last check or computation; empty
    // when they were not (or were computed since).
    QString RaisonRefus(const TDonneesAppli &DA) const;
    // The calculation last handed to Calculer, or whose note a display
    // brought back, while it exists: the one the method box rewrites.
    TDonneesAppli *DernierDA() const { return FDernierDA; }

    // ---- Handlers -----------------------------------------------------------
    void BtCopierExtClick();
    void BtCopierIntClick();
    void BtCollerExtClick();
    void BtCollerIntClick();
    // The profile generator: diameter, height and series become both
    // profiles, the density and the axis level, as one undo step.
    void BtGenTalmirClick();
    void BtResulPPClick();
    void CkBxAffiMethodeClick();

    // ---- Where the form reaches out (tests put fakes here) -------------------
    // Asks the generator's three answers, pre-filled with and written back to
    // the text given; false on Cancel. By default the multi-field dialog.
    std::function<bool(QString &reponses)> OnSaisirGeneration;
    // Leaving the data page: computes the selected calculations with
    // validation. By default AppliCalculer.
    std::function<void()> OnQuitterDonnees;

    // ---- Controls ----------------------------------------------------------
    QTabWidget *PC = nullptr;
    QWidget *TSdata = nullptr;
    QWidget *TSefforts = nullptr;
    QWidget *TSresultats = nullptr;
    QWidget *PnData = nullptr;
    QWidget *PnDataH = nullptr;
    QSplitter *PnProfils = nullptr;
    QWidget *PnProfilExt = nullptr;
    QWidget *PnProfilInt = nullptr;
    QWidget *PnDessin = nullptr;
    TdcGenEdit *GEdRepere = nullptr;
    TdcGenEdit *GEdZAxeRot = nullptr;
    TdcGenEdit *GEdMasseJoug = nullptr;
    TdcGenEdit *GEdZJoug = nullptr;
    TdcGenEdit *GEdMasseBattant = nullptr;
    TdcGenEdit *GEdMasseVolAlliage = nullptr;
    TdcGenEdit *GEdAngleBalancementDeg = nullptr;
    TdcMemo *MmGeomExt = nullptr;
    TdcMemo *MmGeomInt = nullptr;
    QPushButton *BtCollerExt = nullptr;
    QPushButton *BtCollerInt = nullptr;
    QPushButton *BtCopierExt = nullptr;
    QPushButton *BtCopierInt = nullptr;
    QPushButton *BtGenTalmir = nullptr;
    VuePageWeb *WB = nullptr;
    QPushButton *BtResulPP = nullptr;
    QCheckBox *CkBxAffiMethode = nullptr;
    QListWidget *LBXtxttheorie = nullptr;

    // The generator's last answers, three lines joined by CR LF.
    QString GenTalmir;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void CreerPages();
    QWidget *CreerPageDonnees();
    QWidget *CreerPageDessin();
    QWidget *CreerPageResultats();
    // Before the page may change: records the edit in progress; false when
    // it does not read, and the page must stay.
    bool PreparerChangementPage();
    void PCChange(int index);
    // Brings the data page to the front without the page-change handling.
    void MontrerPageDonnees();
    // The memo's text replaced by program as one undo step of that name.
    void CollerProfil(TdcMemo *memo, const QString &nomEtape);
    // A box centred on the screen, through the program's message hook.
    void Message(const QString &message);
    // DA's data refused for that reason (already told): its results are
    // dropped, and its note and drawing say why instead.
    void Refuser(TDonneesAppli &DA, const QString &raison);

    TDataControl *FDC = nullptr;
    TDonneesAppli *FDernierDA = nullptr;
    int AncienOnglet = PageDonnees;
    // The one calculation the latest display pass showed (none after a pass
    // of several) and the CRC of its text form then.
    TDonneesAppli *FAffiche = nullptr;
    uint32_t FCRCAffiche = 0;
    // The calculation whose note the results page holds.
    TDonneesAppli *FNoteDe = nullptr;
    // The calculations whose data were refused, and why.
    QHash<const TDonneesAppli *, QString> FRefus;
};

// The program's bell form, set when it is created.
extern TFTalmir *FTalmir;
