#pragma once
// What a calculation asks of the bell form: to show it, to read it back, to
// check it and to compute it (with its note and drawing). The form implements
// this interface and registers itself in FormeCloche when it is created; the
// calculations reach it only through that pointer, so they need no widget and
// tests can put a fake in its place.
class TDonneesAppli;

class IFormeCloche
{
public:
    virtual ~IFormeCloche() = default;
    // Fills the form's controls from DA, then redraws.
    virtual void AfficherDonnees(TDonneesAppli &DA) = 0;
    // Reads the form's controls back into DA (inputs, mark, profile texts and points).
    virtual void LireFiche(TDonneesAppli &DA) = 0;
    // Checks DA, shows the first failing rule, sets DA.DonneesValides and returns it.
    virtual bool ValiderDonnees(TDonneesAppli &DA) = 0;
    // Validates, computes (CalculerTalmir), writes the note and draws.
    virtual void Calculer(TDonneesAppli &DA) = 0;
    // DA is being destroyed: forget any reference to it.
    virtual void OublierDonnees(const TDonneesAppli *DA) { (void)DA; }
};

// The bell form, null until it exists (and again once it is gone).
extern IFormeCloche *FormeCloche;
