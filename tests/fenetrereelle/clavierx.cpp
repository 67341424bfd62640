/*
 * Marks as free each keycode whose mapping row holds only NoSymbol, then puts each named keysym
 * that no key yields yet on the highest free keycode; an unknown name or a lack of free keys stops
 * the loop, and keys mapped before that stay mapped.
 */
#include "clavierx.h"

#include <vector>

// Xlib's macros (None, Bool, KeyPress...) stay in this file.
#include <X11/Xlib.h>

bool AjouterAuClavier(const QString &affichage, const QStringList &symboles, QString &erreur)
{
    Display *d = XOpenDisplay(affichage.toLocal8Bit().constData());
    if (d == nullptr) {
        erreur = QStringLiteral("the server %1 does not answer").arg(affichage);
        return false;
    }
    int premiere = 0, derniere = 0;
    XDisplayKeycodes(d, &premiere, &derniere);
    int parTouche = 0;
    // The map is flat: parTouche keysyms per keycode, row k being keycode premiere + k.
    KeySym *carte = XGetKeyboardMapping(d, KeyCode(premiere), derniere - premiere + 1, &parTouche);
    std::vector<bool> libre(size_t(derniere - premiere + 1), true);
    for (size_t k = 0; k < libre.size(); ++k)
        for (int n = 0; n < parTouche; ++n)
            if (carte[k * size_t(parTouche) + size_t(n)] != NoSymbol)
                libre[k] = false;
    XFree(carte);
    bool ok = true;
    for (const QString &nom : symboles) {
        KeySym s = XStringToKeysym(nom.toLatin1().constData());
        if (s == NoSymbol) {
            erreur = QStringLiteral("unknown keysym %1").arg(nom);
            ok = false;
            break;
        }
        if (XKeysymToKeycode(d, s) != 0)
            continue;
        // The highest free key: the low ones are those a keyboard has.
        size_t k = libre.size();
        // Walks down to the last free slot; k ends one past its index.
        while (k > 0 && !libre[k - 1])
            --k;
        if (k == 0) {
            erreur = QStringLiteral("no free key for %1").arg(nom);
            ok = false;
            break;
        }
        libre[k - 1] = false;
        // With premiere 8 and k 248, keycode 255 gets the keysym, alone on its key.
        XChangeKeyboardMapping(d, premiere + int(k - 1), 1, &s, 1);
    }
    // Waits until the server has processed every change before the connection closes.
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}
