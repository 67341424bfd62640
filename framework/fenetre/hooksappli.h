#pragma once
// The procedures through which the framework calls the application. The
// application sets them once at start-up, before the main window starts its
// document manager; an unset procedure does nothing. Tests set a fake
// application form through the same slots.
#include <functional>

class QWidget;
class TDataControl;
class TDonneesCalcul;

struct THooksAppli
{
    // Once at start: the application docks its form into hote, the main
    // window's data panel; dc is the main window's data-binding panel.
    std::function<void(QWidget *hote, TDataControl *dc)> AppliDebut;
    // The Options command.
    std::function<void()> AppliOptions;
    // After a document has been created or read.
    std::function<void()> AppliApresOuverture;
    // Before a document is written.
    std::function<void()> AppliAvantEcriture;
    // The tab pop-up's "Enregistrer l'onglet comme défaut", with the data of
    // the selected calculation.
    std::function<void(TDonneesCalcul &da)> AppliEnregistrerOngletDefaut;
};

extern THooksAppli HooksAppli;
