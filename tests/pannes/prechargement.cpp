// These tests fail system calls through a preloaded library: the program
// starts itself again with it before anything else runs, once. Where it
// cannot be preloaded (the sanitizers' build), the tests skip.
#include "pannes/pannes.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

bool PannesPossibles()
{
    return dlsym(RTLD_DEFAULT, "talmir_pannes_presentes") != nullptr;
}

namespace {

// Run before main, with the program's own arguments.
__attribute__((constructor)) void prechargerPannes(int /*argc*/, char **argv, char ** /*envp*/)
{
#ifdef TALMIR_PANNES_BIBLIOTHEQUE
    if (PannesPossibles()) {
        // Loaded: the programs this one starts do without it.
        unsetenv("LD_PRELOAD");
        return;
    }
    if (getenv("TALMIR_PANNES_RELANCE"))
        return; // tried once already: the tests skip
    setenv("TALMIR_PANNES_RELANCE", "1", 1);
    std::string precharge = TALMIR_PANNES_BIBLIOTHEQUE;
    if (const char *deja = getenv("LD_PRELOAD"); deja && *deja)
        precharge += std::string(":") + deja;
    setenv("LD_PRELOAD", precharge.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: on without the library.
#else
    (void)argv;
#endif
}

} // namespace
