/* Makes flock behave as it does on an NFS mount, for the tests of the locks.
 * The Linux NFS client turns flock into a lock of the whole file on the
 * server, which grants an exclusive lock only through a descriptor open for
 * writing and a shared one only through a descriptor open for reading: any
 * other asks fail with EBADF. Preloaded (LD_PRELOAD) into a test program, this
 * library refuses those same asks and passes the others to the real flock. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>

/* Its presence tells a test program that the library is loaded. */
int flock_nfs_actif = 1;

int flock(int fd, int operation)
{
    typedef int (*Flock)(int, int);
    static Flock vrai = 0;
    if (!vrai)
        vrai = (Flock)dlsym(RTLD_NEXT, "flock");
    const int drapeaux = fcntl(fd, F_GETFL);
    if (drapeaux >= 0) {
        const int acces = drapeaux & O_ACCMODE;
        if (((operation & LOCK_EX) && acces == O_RDONLY) || ((operation & LOCK_SH) && acces == O_WRONLY)) {
            errno = EBADF;
            return -1;
        }
    }
    if (!vrai) {
        errno = ENOSYS;
        return -1;
    }
    return vrai(fd, operation);
}
