#pragma once
// Form placement on the screen, and the settings store bound to a form.
#include "utility/winreg.h"

#include <QPointer>
#include <QRect>
#include <QString>

class QObject;
class QWidget;

// Reads left, top, width and height from the front of the text (four
// integers separated by spaces); a left or top below 1 becomes 0. Only when
// all four are read is the form placed; otherwise it is left as it is. A
// width or height below 1 keeps the form's own size. True when placed.
bool PlacerFiche(const QString &texte, QWidget *fiche);

// Keeps the form on the desktop with 50-pixel margins.
void GarderFicheALEcran(QWidget *fiche);
// The rule itself: the rectangle of a form brought back on a desktop.
QRect GarderDansBureau(const QRect &fiche, const QRect &bureau);

// The nearest window among the control's parents (not the control itself).
QWidget *FicheParente(const QWidget *controle);
// The same along the owners (the QObject parents).
QWidget *FicheProprietaire(const QObject *composant);

// The settings store of one form: stores and restores its placement
// ("WinLTWH": normal rectangle, maximised or minimised) under the form's
// object name. The instance of the main window is the master.
class TWinRegFiche : public TWinReg
{
public:
    // fiche: the owner form; principale: the application's main window.
    explicit TWinRegFiche(QWidget *fiche, bool principale = false);
    QWidget *Fiche() const { return m_fiche; }

protected:
    bool AUneFiche() const override;
    QString NomFiche() const override;
    PlacementFiche LirePlacement() const override;
    void AppliquerPlacement(const PlacementFiche &p, bool restaurer) override;

private:
    QPointer<QWidget> m_fiche;
};
