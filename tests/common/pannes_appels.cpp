// A library preloaded into a test program (LD_PRELOAD) that makes one system
// call fail as a failing disk would, so that every step of a safe write can
// be failed in turn. Inert unless armed by the environment:
//
//   TALMIR_PANNE=appel:occurrence:erreur[;appel:occurrence:erreur...][;anything]
//     appel: open (a creation: open with O_CREAT), flock, write, fsync (of a
//       file), fsyncdossier (fsync of a folder), link, rename, renameat2,
//       unlink;
//     occurrence: which call of that kind fails, counted from 1 since the
//       variable last took another value (put a case number at the end to
//       start each case afresh);
//     erreur: the error number the call fails with; the call itself is not
//       made. The word "vole" instead: the name of the file is removed just
//       before the call (as another program's clean-up would), and the call
//       is then made. The word "prise" for open, link, rename and
//       renameat2: the name the call creates is taken just before it (a
//       file holding "pris entre-temps" is created there, as a sync client
//       would), and the call is then made.
//   TALMIR_PANNE_CHEMIN=text: only the calls on paths that contain it (and
//       on descriptors opened from such paths) are counted.
//
// The symbol talmir_pannes_presentes tells a test that the library is loaded.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int NbDescripteurs = 1024;
constexpr int LongueurChemin = 4096;

pthread_mutex_t verrou = PTHREAD_MUTEX_INITIALIZER;
constexpr int NbPannes = 8;
char armement[512];     // the last value seen of the two variables
long comptes[NbPannes]; // calls of each armed kind seen since
bool suivis[NbDescripteurs];
char chemins[NbDescripteurs][LongueurChemin];

template <typename F> F suivant(const char *nom)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

bool cheminVise(const char *chemin)
{
    const char *filtre = getenv("TALMIR_PANNE_CHEMIN");
    return chemin && (!filtre || strstr(chemin, filtre));
}

bool descripteurVise(int fd)
{
    return fd >= 0 && fd < NbDescripteurs && suivis[fd];
}

// What an armed call does besides failing with an error number.
constexpr int Vole = -1;  // the file's name removed first
constexpr int Prise = -2; // the name it creates taken first

// What the armed call must do: 0 nothing, an error number, Vole or Prise.
int panne(const char *appel)
{
    const char *valeur = getenv("TALMIR_PANNE");
    if (!valeur)
        return 0;
    const char *filtre = getenv("TALMIR_PANNE_CHEMIN");
    pthread_mutex_lock(&verrou);
    char vu[sizeof armement];
    snprintf(vu, sizeof vu, "%s|%s", valeur, filtre ? filtre : "");
    if (strcmp(vu, armement) != 0) {
        memcpy(armement, vu, sizeof armement);
        memset(comptes, 0, sizeof comptes);
    }
    int action = 0;
    const char *spec = valeur;
    for (int i = 0; i < NbPannes && spec; ++i) {
        char nom[32] = {0};
        long occurrence = 0;
        char erreur[32] = {0};
        if (sscanf(spec, "%31[^:;]:%ld:%31[^:;]", nom, &occurrence, erreur) == 3 && strcmp(nom, appel) == 0 &&
            ++comptes[i] == occurrence && action == 0)
            action = strcmp(erreur, "vole") == 0 ? Vole : strcmp(erreur, "prise") == 0 ? Prise : atoi(erreur);
        spec = strchr(spec, ';');
        if (spec)
            ++spec;
    }
    pthread_mutex_unlock(&verrou);
    return action;
}

void suivre(int fd, const char *chemin)
{
    if (fd < 0 || fd >= NbDescripteurs)
        return;
    suivis[fd] = cheminVise(chemin);
    if (suivis[fd])
        snprintf(chemins[fd], LongueurChemin, "%s", chemin);
}

// open() takes a mode only to create a file. O_TMPFILE holds the bits of
// O_DIRECTORY: a plain folder's open (the sync of a folder) passes no mode,
// and reading one would read past the arguments given.
bool avecMode(int drapeaux)
{
    return (drapeaux & O_CREAT) || (drapeaux & O_TMPFILE) == O_TMPFILE;
}

using Open = int (*)(const char *, int, ...);

// Another program takes the name: a file of its own appears there.
void prendre(const char *chemin)
{
    static auto vraiOpen = suivant<Open>("open");
    static auto vraiWrite = suivant<ssize_t (*)(int, const void *, size_t)>("write");
    static auto vraiClose = suivant<int (*)(int)>("close");
    const int fd = vraiOpen(chemin, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    static const char pris[] = "pris entre-temps";
    if (vraiWrite(fd, pris, sizeof pris - 1) < 0)
        perror("pannes_appels: prise");
    vraiClose(fd);
}

int ouvrir(const char *nomSuivant, const char *chemin, int drapeaux, mode_t mode)
{
    static Open vrai = nullptr;
    static Open vrai64 = nullptr;
    Open &f = strcmp(nomSuivant, "open") == 0 ? vrai : vrai64;
    if (!f)
        f = suivant<Open>(nomSuivant);
    if ((drapeaux & O_CREAT) && cheminVise(chemin)) {
        const int action = panne("open");
        if (action > 0) {
            errno = action;
            return -1;
        }
        if (action == Prise)
            prendre(chemin);
    }
    const int fd = f(chemin, drapeaux, mode);
    suivre(fd, chemin);
    return fd;
}

// A name removed as another program would: by the real call, which counts
// as none of the program's own.
void enlever(const char *chemin)
{
    static auto vrai = suivant<int (*)(const char *)>("unlink");
    vrai(chemin);
}

// The fault of a call on a descriptor: -1 with errno set when it fails.
int panneDescripteur(int fd, const char *appel)
{
    if (!descripteurVise(fd))
        return 0;
    const int action = panne(appel);
    if (action > 0) {
        errno = action;
        return -1;
    }
    if (action == Vole)
        enlever(chemins[fd]);
    return 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int talmir_pannes_presentes = 1;

__attribute__((visibility("default"))) int open(const char *chemin, int drapeaux, ...)
{
    mode_t mode = 0;
    if (avecMode(drapeaux)) {
        va_list args;
        va_start(args, drapeaux);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    return ouvrir("open", chemin, drapeaux, mode);
}

__attribute__((visibility("default"))) int open64(const char *chemin, int drapeaux, ...)
{
    mode_t mode = 0;
    if (avecMode(drapeaux)) {
        va_list args;
        va_start(args, drapeaux);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    return ouvrir("open64", chemin, drapeaux, mode);
}

__attribute__((visibility("default"))) int close(int fd)
{
    static auto vrai = suivant<int (*)(int)>("close");
    if (fd >= 0 && fd < NbDescripteurs)
        suivis[fd] = false;
    return vrai(fd);
}

__attribute__((visibility("default"))) ssize_t write(int fd, const void *octets, size_t n)
{
    static auto vrai = suivant<ssize_t (*)(int, const void *, size_t)>("write");
    if (panneDescripteur(fd, "write") < 0)
        return -1;
    return vrai(fd, octets, n);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    static auto vrai = suivant<int (*)(int)>("fsync");
    if (descripteurVise(fd)) {
        struct stat st;
        const bool dossier = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        if (panneDescripteur(fd, dossier ? "fsyncdossier" : "fsync") < 0)
            return -1;
    }
    return vrai(fd);
}

__attribute__((visibility("default"))) int flock(int fd, int operation)
{
    static auto vrai = suivant<int (*)(int, int)>("flock");
    if ((operation & LOCK_EX) && panneDescripteur(fd, "flock") < 0)
        return -1;
    return vrai(fd, operation);
}

// link, rename and renameat2 alike: the failure chosen for a call on a
// watched name; for a theft, the source's name removed just before the call;
// for a name taken, a file created at the target just before it. 0: the
// call is to be made.
static int deuxNoms(const char *appel, const char *source, const char *cible)
{
    if (cheminVise(source) || cheminVise(cible)) {
        const int action = panne(appel);
        if (action > 0) {
            errno = action;
            return -1;
        }
        if (action == Vole)
            enlever(source);
        if (action == Prise)
            prendre(cible);
    }
    return 0;
}

__attribute__((visibility("default"))) int link(const char *source, const char *cible)
{
    static auto vrai = suivant<int (*)(const char *, const char *)>("link");
    return deuxNoms("link", source, cible) < 0 ? -1 : vrai(source, cible);
}

__attribute__((visibility("default"))) int rename(const char *source, const char *cible)
{
    static auto vrai = suivant<int (*)(const char *, const char *)>("rename");
    return deuxNoms("rename", source, cible) < 0 ? -1 : vrai(source, cible);
}

// Only the calls with paths given whole (AT_FDCWD, as the program makes
// them) are watched.
__attribute__((visibility("default"))) int renameat2(int dossierSource, const char *source, int dossierCible,
                                                     const char *cible, unsigned int drapeaux)
{
    static auto vrai = suivant<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (dossierSource == AT_FDCWD && dossierCible == AT_FDCWD && deuxNoms("renameat2", source, cible) < 0)
        return -1;
    return vrai(dossierSource, source, dossierCible, cible, drapeaux);
}

__attribute__((visibility("default"))) int unlink(const char *chemin)
{
    static auto vrai = suivant<int (*)(const char *)>("unlink");
    if (cheminVise(chemin)) {
        const int action = panne("unlink");
        if (action > 0) {
            errno = action;
            return -1;
        }
    }
    return vrai(chemin);
}

} // extern "C"
