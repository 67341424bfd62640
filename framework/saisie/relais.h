#pragma once
// The relay of a bound control: what the typed edit and the memo share in
// their dealings with the data-binding panel (framework/saisie/datacontrol.h). It
// knows its control only through a few callbacks. It takes part in the
// panel's display passes and merges the values of several objects into one
// display (a field whose values differ shows the mixed state), tells whether
// the user changed the control, hands the control's text to the read-back and
// remembers the objects' previous values for the undo record, and hands
// recorded values back while an undo or redo is applied.
#include "utility/objetsvivants.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;
class TDataControl;

// Puts a value into the control; multiaff: show the mixed state (the value is
// then empty); init is always false here.
using TAfficherCdS = std::function<void(bool multiaff, const QString &valeur, bool init)>;
// Gives the control's current text.
using TLireCdS = std::function<void(QString &valeur)>;
// Tells whether the control's text differs from the text it last received.
using TLireEtatCdS = std::function<void(bool &changed)>;
// Tells whether the control's text reads as a value of its kind.
using TValeurLisibleCdS = std::function<bool()>;

class TdcBaseRelais : public TObjetVivant
{
public:
    // Registers the relay in ListeRelais (creation order).
    TdcBaseRelais(QWidget *cds, TAfficherCdS procAffCdS, TLireCdS procLirCdS, TLireEtatCdS procLirEtaCdS,
                  std::function<void(TdcBaseRelais *)> procAfficher = {});
    ~TdcBaseRelais() override;

    QWidget *Controle() const { return BRCdS; }
    // The control's panel; none: the relay does nothing.
    TDataControl *DataControl() const;
    void SetDataControl(TDataControl *dc);
    // The name of an undo entry caused by this control: its own text, else
    // the control's name.
    QString URtext() const;
    void SetURtext(const QString &t) { BRURtext = t; }
    // Called each time a value was handed for display.
    std::function<void(TdcBaseRelais *)> BROnAfficher;
    // Without it every text counts as readable.
    TValeurLisibleCdS BROnValeurLisible;

    // Hands one object's value for display.
    void AfficherValeur(const QString &valeur);
    // Read-back of one object: valeurOK false when the control gives nothing
    // (the object keeps its value), else valeur is the control's text (in
    // undo mode, the recorded value) and, for a changed control, the
    // object's previous value was collected.
    void LireValeur(QString &valeur, bool &valeurOK);
    // Whether the user changed the control since it was last filled by the
    // latest display pass; a changed relay keeps its mark and leaves the
    // mixed state.
    bool EtatModifie();
    // The same test without marking anything: whether a change is waiting
    // to be recorded.
    bool ChangementEnAttente() const;
    // The change was recorded: the mark goes, and the control's text as it
    // stands counts as unchanged until the next display or the next edit, so
    // that later moves of the focus find nothing more to record.
    void NoterEnregistrement();

    void InitPasse();
    void ForcerPointDeRestauration();
    void FixerModeUndoRedo(bool b);
    void FixerValeursUR(const QStringList &valeurs);
    // Takes the next recorded value; a null text (an object that did not
    // read this control) hands nothing back for the current object.
    void ValeurURSuivante();
    // The previous values collected during a read-back, one per object in the
    // order read; a null text stands for an object that did not read the
    // control (NoterAbsence), so that the list stays in step with the objects.
    const QStringList &ValeurPrecedente() const { return BRValPrec; }
    void ViderValeursPrecedentes() { BRValPrec.clear(); }
    void NoterAbsence() { BRValPrec << QString(); }

    bool AffichageMultiple() const { return FAffiMult; }
    bool Modifie() const { return dcModif; }
    bool ValeurLisible() const { return !BROnValeurLisible || BROnValeurLisible(); }
    // The control's text, once per unreadable text: true (with that text)
    // the first time the panel meets it, false for the same text again, so
    // that the user is told once and not at every move of the focus.
    bool NouveauTexteIllisible(QString &texte);
    // The control's text, noted as told: a refusal the user asked for (a
    // command) always tells why, and the moves of the focus that follow do
    // not tell it again.
    QString TexteIllisibleSignale();

    // Field-wise merge of two sep-separated lists: field i is field i of
    // affi when it equals field i of data, else empty.
    static QString AffichageFusionne(const QString &affi, const QString &data, const QString &sep);

private:
    QWidget *BRCdS;
    uint64_t FDataControl = 0;
    QString BRURtext;
    TAfficherCdS BROnAfficherCdS;
    TLireCdS BROnLireCdS;
    TLireEtatCdS BROnLireEtatCdS;
    QString BRValeurTexteTemp;
    QStringList BRZS;
    QStringList BRValPrec;
    QString FTexteRefuse;
    QString FTexteEnregistre; // the text last recorded; null: none since the display
    bool BRModeUndoRedo = false;
    int32_t BRNumRaff = 0;
    bool Fundoing = false;
    bool FnvAffFiche = true;
    bool FinitAff = true;
    bool FAffiMult = false;
    bool dcModif = false;
};

// Every relay alive, in creation order.
const QList<TdcBaseRelais *> &ListeRelais();
