// The locks on a network file system, where an exclusive flock is granted
// only through a descriptor open for writing (flock_nfs, preloaded).
#include "utility/textes.h"
#include "utility/systeme.h"
#include "utility/verrou.h"

#include "common/processusfils.h"
#include "common/sousflocknfs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class VerrousNfs : public SousFlockNfs
{
protected:
    int attentes = 0;

    void SetUp() override
    {
        SousFlockNfs::SetUp();
        if (FaitDansUnFils() || IsSkipped() || HasFatalFailure())
            return;
        // The library is there: an exclusive lock through a read-only
        // descriptor is refused, as NFS refuses it.
        const QByteArray temoin = QFile::encodeName(chemin("témoin"));
        const int fd = ::open(temoin.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const int pose = ::flock(fd, LOCK_EX | LOCK_NB);
        const int e = errno;
        ::close(fd);
        ::unlink(temoin.constData());
        ASSERT_EQ(pose, -1);
        ASSERT_EQ(e, EBADF);
        DefinirAttenteVerrou([this](int) { ++attentes; });
    }
    void TearDown() override
    {
        DeverrouillerTousLesAcces();
        DefinirAttenteVerrou({});
    }
    QString document() const { return chemin("Beffroi.TLM"); }
};

} // namespace

// An automatic copy held by a running program is not taken for one a crash
// left behind; once let go, it is.
TEST_F(VerrousNfs, UnFichierTenuParUnProgrammeEnVieLEstAussi)
{
    if (FaitDansUnFils())
        return;
    ecrire("Beffroi.TLM.SVG", "copie");
    const QString copie = chemin("Beffroi.TLM.SVG");
    ProcessusFils programme([copie](const ProcessusFils::Canal &canal) {
        const int fd = TenirFichier(copie);
        canal.Repondre(fd >= 0 ? 'o' : 'n');
        canal.AttendreOrdre();
        LacherFichier(fd);
    });
    ASSERT_EQ(programme.Reponse(), 'o');
    EXPECT_TRUE(FichierTenu(copie));
    programme.Finir('f');
    EXPECT_FALSE(FichierTenu(copie));
    EXPECT_EQ(lire("Beffroi.TLM.SVG"), "copie");
}

// The temporary file of a save that a crash cut short goes at the next save;
// the one another program is writing stays.
TEST_F(VerrousNfs, UnTemporaireAbandonneEstSupprimeAuProchainEnregistrement)
{
    if (FaitDansUnFils())
        return;
    ecrire("a.TLM", "version 1");
    ecrire(".a.TLM.enreg-1k2j3h.tmp", "abandonné");
    const QByteArray vivant = QFile::encodeName(chemin(".a.TLM.enreg-5vivant.tmp"));
    ProcessusFils ecrivain([vivant](const ProcessusFils::Canal &canal) {
        const int fd = ::open(vivant.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        canal.Repondre(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'o' : 'n');
        canal.AttendreOrdre();
    });
    ASSERT_EQ(ecrivain.Reponse(), 'o');

    EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak"));
    EXPECT_EQ(lire("a.TLM"), "version 2");
    EXPECT_FALSE(QFile::exists(chemin(".a.TLM.enreg-1k2j3h.tmp")));
    EXPECT_TRUE(QFile::exists(chemin(".a.TLM.enreg-5vivant.tmp")));
    ecrivain.Finir('f');
}

// A lock file a program left as it ended is taken over, whether that program
// ran as this user or as another one (whose file this user may only read);
// a lock held stays held.
TEST_F(VerrousNfs, UnVerrouAbandonneEstReprisUnVerrouTenuNon)
{
    if (FaitDansUnFils())
        return;
    constexpr int autreUtilisateur = 65534;
    const struct
    {
        const char *qui;
        int utilisateur; // the user the other program runs as; -1: ours
    } cas[] = {{"le même utilisateur", -1}, {"un autre utilisateur", autreUtilisateur}};
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0777), 0);
    const QString doc = document();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.qui);
        // Only root may run a process as another user.
        if (c.utilisateur >= 0 && ::geteuid() != 0)
            continue;
        // Ours, which the other user may only read.
        ecrire("beffroi.~tlm", ContenuFichierVerrou("PARTI"));
        const int utilisateur = c.utilisateur;
        ProcessusFils autre([doc, utilisateur](const ProcessusFils::Canal &canal) {
            if (utilisateur >= 0 && (::setgid(gid_t(utilisateur)) != 0 || ::setuid(uid_t(utilisateur)) != 0))
                ::_exit(1);
            canal.Repondre(VerrouillerAccesAuFichier(doc, 1) ? 'o' : 'n');
            canal.AttendreOrdre(); // ends holding it
        });
        EXPECT_EQ(autre.Reponse(), 'o');
        attentes = 0;
        EXPECT_FALSE(VerrouillerAccesAuFichier(doc, 2)); // held by the other program
        EXPECT_EQ(attentes, 9);
        autre.Finir('f'); // its file stays behind
        ASSERT_TRUE(QFile::exists(chemin("beffroi.~tlm")));
        attentes = 0;
        EXPECT_TRUE(VerrouillerAccesAuFichier(doc, 2));
        EXPECT_EQ(attentes, 0);
        EXPECT_EQ(lire("beffroi.~tlm"), ContenuFichierVerrou(NomUtilisateur()));
        DeverrouillerAccesAuFichier(doc);
    }
}
