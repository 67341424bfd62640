/*
 * Keeps a registry of every live relay and the state each relay carries through the panel's
 * display passes, read-backs and undo or redo. During a pass AfficherValeur is called once per
 * object and merges the values into the control. LireValeur reads each object back and collects
 * its previous value in BRValPrec. While undo or redo mode is on, ValeurURSuivante supplies the
 * recorded values instead. The panel is held by its identity, so once the panel is gone every
 * operation returns without effect.
 */
#include "relais.h"

#include "framework/saisie/datacontrol.h"

#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QWidget>

namespace {

QList<TdcBaseRelais *> &liste()
{
    // A function-local static exists before the first relay registers, whatever order static
    // objects are initialised in.
    static QList<TdcBaseRelais *> l;
    return l;
}

// A recorded value is never null: null marks an object without a value.
QString ValeurNonNulle(const QString &v)
{
    return v.isNull() ? QStringLiteral("") : v;
}

} // namespace

const QList<TdcBaseRelais *> &ListeRelais()
{
    return liste();
}

TdcBaseRelais::TdcBaseRelais(QWidget *cds, TAfficherCdS procAffCdS, TLireCdS procLirCdS, TLireEtatCdS procLirEtaCdS,
                             std::function<void(TdcBaseRelais *)> procAfficher)
    : BROnAfficher(std::move(procAfficher)), BRCdS(cds), BROnAfficherCdS(std::move(procAffCdS)),
      BROnLireCdS(std::move(procLirCdS)), BROnLireEtatCdS(std::move(procLirEtaCdS))
{
    liste().append(this);
}

TdcBaseRelais::~TdcBaseRelais()
{
    liste().removeOne(this);
}

TDataControl *TdcBaseRelais::DataControl() const
{
    return TObjetVivant::Trouver<TDataControl>(FDataControl);
}

void TdcBaseRelais::SetDataControl(TDataControl *dc)
{
    // Stores the identity, not the pointer; DataControl looks it up on each call and gets null
    // once the panel is destroyed.
    FDataControl = dc != nullptr ? dc->Identite() : 0;
}

QString TdcBaseRelais::URtext() const
{
    if (!BRURtext.isEmpty() || BRCdS == nullptr)
        return BRURtext;
    return BRCdS->objectName();
}

void TdcBaseRelais::AfficherValeur(const QString &valeur)
{
    TDataControl *dc = DataControl();
    if (dc == nullptr || !BROnAfficherCdS || !BROnLireCdS)
        return;
    // Ties later change tests to this display: once the panel's number moves on,
    // ChangementEnAttente answers false until the control is displayed again.
    BRNumRaff = dc->NumRaff();
    // FnvAffFiche is set again only by InitPasse or ForcerPointDeRestauration, so a second call
    // without one of them between reports the message.
    if (!FnvAffFiche)
        MessageCentre((BRCdS != nullptr ? BRCdS->objectName() : QString()) +
                      QStringLiteral(" : erreur, 2 appels à AfficherValeur dans la procédure AfficherDonnees"));
    FnvAffFiche = false;
    dcModif = false;
    FTexteRefuse.clear();
    FTexteEnregistre = QString();
    // Compared with the previous object's value before it is overwritten. After InitPasse the
    // value is shown; after ForcerPointDeRestauration it is only compared. For values "a", "a",
    // "b", the second call leaves the control alone and the third switches it to the mixed state
    // once.
    const bool meme = valeur == BRValeurTexteTemp;
    BRValeurTexteTemp = valeur;
    if (FinitAff) {
        BROnAfficherCdS(false, valeur, false);
        FAffiMult = false;
    } else if (!FAffiMult && !meme) {
        FAffiMult = true;
        BROnAfficherCdS(true, QString(), false);
    }
    if (BROnAfficher)
        BROnAfficher(this);
}

void TdcBaseRelais::LireValeur(QString &valeur, bool &valeurOK)
{
    valeurOK = false;
    if (DataControl() == nullptr || !BROnLireCdS)
        return;
    // In undo or redo mode the control is not read. If ValeurURSuivante took a value, the object's
    // current value goes to BRValPrec and is replaced by the recorded one; otherwise the object
    // keeps its value.
    if (BRModeUndoRedo) {
        if (Fundoing) {
            BRValPrec << ValeurNonNulle(valeur);
            valeur = BRValeurTexteTemp;
            valeurOK = true;
        }
        return;
    }
    // A control still in the mixed state was not typed into, so its empty text overwrites no
    // object.
    if (FAffiMult)
        return;
    // The previous value is collected only for a changed control; ValeurNonNulle keeps null free
    // to mean an absent object.
    if (dcModif)
        BRValPrec << ValeurNonNulle(valeur);
    BROnLireCdS(valeur);
    valeurOK = true;
}

bool TdcBaseRelais::ChangementEnAttente() const
{
    if (dcModif)
        return true;
    TDataControl *dc = DataControl();
    if (!BROnLireEtatCdS || dc == nullptr || (BRCdS != nullptr && !BRCdS->isEnabled()) || BRNumRaff != dc->NumRaff())
        return false;
    bool change = false;
    // After NoterEnregistrement the recorded text is the reference; before it, the control's own
    // test decides.
    if (!FTexteEnregistre.isNull() && BROnLireCdS) {
        // Recorded since the display: a change is what differs from that.
        QString texte;
        BROnLireCdS(texte);
        change = texte != FTexteEnregistre;
    } else {
        BROnLireEtatCdS(change);
    }
    return change;
}

void TdcBaseRelais::NoterEnregistrement()
{
    dcModif = false;
    QString texte;
    if (BROnLireCdS)
        BROnLireCdS(texte);
    FTexteEnregistre = texte.isNull() ? QStringLiteral("") : texte;
}

bool TdcBaseRelais::EtatModifie()
{
    if (!ChangementEnAttente())
        return false;
    dcModif = true;
    FAffiMult = false;
    return true;
}

void TdcBaseRelais::InitPasse()
{
    BRZS.clear();
    BRValPrec.clear();
    BRValeurTexteTemp.clear();
    FinitAff = true;
    FnvAffFiche = true;
}

void TdcBaseRelais::ForcerPointDeRestauration()
{
    FinitAff = false;
    FnvAffFiche = true;
}

void TdcBaseRelais::FixerModeUndoRedo(bool b)
{
    BRModeUndoRedo = b;
    Fundoing = false;
}

void TdcBaseRelais::FixerValeursUR(const QStringList &valeurs)
{
    BRZS = valeurs;
}

void TdcBaseRelais::ValeurURSuivante()
{
    BRValeurTexteTemp = BRZS.isEmpty() ? QString() : BRZS.takeFirst();
    // A null entry, as NoterAbsence leaves, or an exhausted list leaves Fundoing false, so
    // LireValeur hands nothing back.
    Fundoing = !BRValeurTexteTemp.isNull();
}

QString TdcBaseRelais::TexteIllisibleSignale()
{
    QString texte;
    if (BROnLireCdS)
        BROnLireCdS(texte);
    FTexteRefuse = texte.isNull() ? QStringLiteral("") : texte;
    return texte;
}

bool TdcBaseRelais::NouveauTexteIllisible(QString &texte)
{
    texte.clear();
    if (BROnLireCdS)
        BROnLireCdS(texte);
    // AfficherValeur clears FTexteRefuse to null, so the first unreadable text after a display is
    // always reported.
    if (texte == FTexteRefuse && !FTexteRefuse.isNull())
        return false;
    FTexteRefuse = texte.isNull() ? QStringLiteral("") : texte;
    return true;
}

QString TdcBaseRelais::AffichageFusionne(const QString &affi, const QString &data, const QString &sep)
{
    // Only the fields of affi are walked: with affi "a;b;c", data "a;x;c" and sep ";", the result
    // is "a;;c".
    const int n = NbChamps(affi, sep);
    QString r;
    for (int i = 0; i < n; ++i) {
        const QString champ = StrChamp(i, affi, sep);
        if (i > 0)
            r += sep;
        if (champ == StrChamp(i, data, sep))
            r += champ;
    }
    return r;
}
