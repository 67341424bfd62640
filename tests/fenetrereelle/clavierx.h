#pragma once
// Keys the server's layout lacks, given a key of their own for the rest of
// the test. For a character outside the layout xdotool maps a key only for
// the time of its press, and a loaded machine may read the map after it has
// gone back (the character is then lost); a key that stays in the layout is
// typed as any other. The no-break space is what a French user types with
// AltGr+Space, which the server's US layout does not have.
#include <QString>
#include <QStringList>

// Each keysym (as xdotool names it: "nobreakspace") that no key gives yet
// is put on a key that gives nothing; false, with the reason, when the
// server does not answer, a name is unknown, or no key is free.
bool AjouterAuClavier(const QString &affichage, const QStringList &symboles, QString &erreur);
