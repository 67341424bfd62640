#pragma once
// The window system the tests of this program share: one X server with its
// window manager, started before the first test (never to list them), the
// application on it, both gone after the last test.
#include "common/serveurx.h"

#include <QString>

#include <chrono>

struct EnvironnementX
{
    // The server; nullptr when there is none.
    static const ServeurX *Serveur();
    // Why there is none: the programs missing (the tests are skipped), or
    // the failure of one that is there (the tests fail).
    static QString ProgrammesManquants();
    static QString Echec();
    // When a test that starts now must have ended: before CTest's limit,
    // less the time the server took to start in this process, with room
    // left to close the windows and say why it failed.
    static std::chrono::steady_clock::time_point Echeance();
};
