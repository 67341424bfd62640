#pragma once
// Form placement on the screen, and the settings store bound to a form.
#include "utility/winreg.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QObject;
class QWidget;

// Reads left, top, width and height from the front of the text (four
// integers separated by spaces); a left or top below 1 becomes 0. Only when
// all four are read is the form placed; otherwise it is left as it is. A
// width or height below 1 keeps the form's own size. True when placed.
bool PlacerFiche(const QString &texte, QWidget *fiche);

// Keeps the whole form, its frame included, inside the available area of
// its screen (the screen less its panels): a form larger than that area is
// made smaller, never below its minimum size, then moved in. A placement
// stored on a larger screen thus opens inside a smaller one.
void GarderFicheALEcran(QWidget *fiche);
// The rule itself: the frame rectangle of a form brought inside the
// available area, shrunk to it first (not below minimum); a form that stays
// larger than the area keeps the area's left or top edge.
QRect GarderDansBureau(const QRect &fiche, const QRect &bureau, const QSize &minimum = {});

// Centres the form over the window reference (frame over frame), then keeps
// it on the screen. Without a shown reference, over the available area of
// the screen.
void CentrerSurFenetre(QWidget *fiche, const QWidget *reference);

// The application's main window: the form of the master settings store;
// none before it exists.
QWidget *FenetrePrincipale();

// The nearest window among the control's parents (not the control itself).
QWidget *FicheParente(const QWidget *controle);
// The same along the owners (the QObject parents).
QWidget *FicheProprietaire(const QObject *composant);

// The settings store of one form: stores and restores its placement
// ("WinLTWH": normal rectangle, maximised or minimised) under the form's
// object name. The instance of the main window is the master.
//
// A form that was never shown has no placement of its own: none is stored
// for it (what the settings held stays), and a dialog's placement at the
// very origin, which earlier versions stored for a dialog never opened,
// counts as none. Each time it is shown, it is kept on the screen; the
// first time, a dialog that no stored placement (nor its own code) has put
// anywhere opens centred over its parent window, else over the main window.
class TWinRegFiche : public TWinReg
{
public:
    // fiche: the owner form; principale: the application's main window.
    explicit TWinRegFiche(QWidget *fiche, bool principale = false);
    ~TWinRegFiche() override;
    QWidget *Fiche() const { return m_fiche; }

protected:
    bool AUneFiche() const override;
    QString NomFiche() const override;
    PlacementFiche LirePlacement() const override;
    void AppliquerPlacement(const PlacementFiche &p, bool restaurer) override;

private:
    // Called as the form is about to show, then once its frame is known.
    void AvantAffichage();
    void CadreConnu();

    QPointer<QWidget> m_fiche;
    QPointer<QObject> m_suivi; // watches the form's showing
    bool m_principale;
    bool m_montree = false;
};
