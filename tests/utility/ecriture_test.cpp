#include "utility/exception.h"
#include "utility/textes.h"

#include "common/dossiertemp.h"
#include "common/processusfils.h"
#include "common/processuslimite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

class EcritureSure : public DossierTemp
{
protected:
    // Every name in the folder, hidden ones included: a temporary file left
    // behind shows here.
    QStringList fichiers() const
    {
        return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    static QByteArray contenu(qsizetype taille, char motif)
    {
        QByteArray octets(taille, motif);
        for (qsizetype i = 0; i < taille; i += 64)
            octets[i] = '\n';
        return octets;
    }

    // The message of the exception that an ecriture raises, or "réussite".
    static QString issue(const std::function<void()> &ecriture)
    {
        try {
            ecriture();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("réussite");
    }

    mode_t permissions(const QString &nom) const
    {
        struct stat st;
        if (::stat(QFile::encodeName(chemin(nom)).constData(), &st) != 0)
            return 0;
        return st.st_mode & 07777;
    }
};

} // namespace

// The disk fills up during the write: a small document (which Qt would have
// kept in its buffer) and large ones, a limit reached at once or late. The
// previous file and its backup keep their bytes, the failure is told in
// French, nothing is left behind.
TEST_F(EcritureSure, UnDisquePleinLaisseLeFichierEtSaSauvegardeIntacts)
{
    const struct
    {
        const char *nom;
        rlim_t limite;
        qsizetype taille;
    } cas[] = {
        {"petit document, limite à 1000 octets", 1000, 4000},
        {"grand document, limite à 1000 octets", 1000, 3 * 1024 * 1024},
        {"grand document, limite à 1 Mio", 1024 * 1024, 3 * 1024 * 1024},
    };
    const QByteArray ancien = contenu(700, 'a');
    const QByteArray ancienneSauvegarde = contenu(300, 'b');
    for (const auto &c : cas) {
        for (const bool avecSauvegarde : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (avecSauvegarde ? ", avec sauvegarde" : ""));
            ecrire("a.TLM", ancien);
            ecrire("a.TLM.bak", ancienneSauvegarde);
            const QByteArray nouveau = contenu(c.taille, 'n');
            const QString cible = chemin("a.TLM");
            const QString bak = avecSauvegarde ? chemin("a.TLM.bak") : QString();
            const QString reponse =
                DansProcessusLimite(c.limite, [&] { return issue([&] { EcrireFichierSur(cible, nouveau, bak); }); });
            EXPECT_EQ(reponse, QStringLiteral("impossible d'enregistrer le fichier « ") + cible +
                                   QStringLiteral(" » : taille de fichier maximale dépassée"));
            EXPECT_EQ(lire("a.TLM"), ancien);
            EXPECT_EQ(lire("a.TLM.bak"), ancienneSauvegarde);
            EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));
        }
    }
}

// The same limit does not hinder a content that fits: the check above fails
// for the limit, not for the child process.
TEST_F(EcritureSure, SousLaLimiteLEcritureReussit)
{
    ecrire("a.TLM", QByteArray("ancien"));
    const QString cible = chemin("a.TLM");
    const QString bak = chemin("a.TLM.bak");
    EXPECT_EQ(DansProcessusLimite(1000, [&] { return issue([&] { EcrireFichierSur(cible, "nouveau", bak); }); }),
              QStringLiteral("réussite"));
    EXPECT_EQ(lire("a.TLM"), QByteArray("nouveau"));
    EXPECT_EQ(lire("a.TLM.bak"), QByteArray("ancien"));
}

TEST_F(EcritureSure, LAncienFichierDevientLaSauvegarde)
{
    const struct
    {
        const char *nom;
        bool cibleExiste;
        bool sauvegardeExiste;
        QByteArray sauvegardeAttendue; // empty: no backup file
    } cas[] = {
        {"remplace une ancienne sauvegarde", true, true, "version 1"},
        {"première sauvegarde", true, false, "version 1"},
        {"document neuf : rien à sauvegarder", false, false, {}},
        {"document neuf : l'ancienne sauvegarde reste", false, true, "très ancienne"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(chemin("a.TLM"));
        QFile::remove(chemin("a.TLM.bak"));
        if (c.cibleExiste)
            ecrire("a.TLM", "version 1");
        if (c.sauvegardeExiste)
            ecrire("a.TLM.bak", "très ancienne");
        EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak"));
        EXPECT_EQ(lire("a.TLM"), QByteArray("version 2"));
        EXPECT_EQ(QFile::exists(chemin("a.TLM.bak")), !c.sauvegardeAttendue.isEmpty());
        EXPECT_EQ(lire("a.TLM.bak"), c.sauvegardeAttendue);
        EXPECT_EQ(fichiers().size(), c.sauvegardeAttendue.isEmpty() ? 1 : 2) << fichiers().join(' ').toStdString();
    }
}

TEST_F(EcritureSure, LesPermissionsDuFichierRemplaceSontGardees)
{
    ecrire("a.TLM", "version 1");
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("a.TLM")).constData(), 0640), 0);
    EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak"));
    EXPECT_EQ(permissions("a.TLM"), mode_t(0640));
    EXPECT_EQ(permissions("a.TLM.bak"), mode_t(0640));
}

// Where hard links cannot be made (here: another file system), the backup
// is a copy of the previous file.
TEST_F(EcritureSure, SauvegardeSurUnAutreSystemeDeFichiers)
{
    QTemporaryDir ailleurs(QStringLiteral("/dev/shm/talmir-XXXXXX"));
    struct stat ici, la;
    if (!ailleurs.isValid() || ::stat(QFile::encodeName(dossier.path()).constData(), &ici) != 0 ||
        ::stat(QFile::encodeName(ailleurs.path()).constData(), &la) != 0 || ici.st_dev == la.st_dev)
        GTEST_SKIP() << "pas de second système de fichiers où écrire";
    const QString bak = ailleurs.filePath("a.TLM.bak");
    {
        QFile f(bak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("très ancienne");
    }
    ecrire("a.TLM", "version 1");
    EcrireFichierSur(chemin("a.TLM"), "version 2", bak);
    EXPECT_EQ(lire("a.TLM"), QByteArray("version 2"));
    QFile f(bak);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("version 1"));
    EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(fichiers(), QStringList({"a.TLM"}));
}

// A backup that cannot be made no longer stops the save: the new content is
// whole on the disk before anything is renamed. The answer says why the
// backup is missing; what stands at its name is left alone.
TEST_F(EcritureSure, UneSauvegardeImpossibleNArretePasLEnregistrement)
{
    ecrire("a.TLM", "version 1");
    ASSERT_TRUE(QDir(dossier.path()).mkdir("a.TLM.bak"));
    ecrire("a.TLM.bak/dedans", "à garder");
    QString reponse;
    EXPECT_EQ(issue([&] { reponse = EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak")); }),
              QStringLiteral("réussite"));
    EXPECT_EQ(reponse, QStringLiteral("la copie de sauvegarde « ") + chemin("a.TLM.bak") +
                           QStringLiteral(" » n'a pu être faite : c'est un dossier"));
    EXPECT_EQ(lire("a.TLM"), QByteArray("version 2"));
    EXPECT_EQ(lire("a.TLM.bak/dedans"), QByteArray("à garder"));
    EXPECT_EQ(fichiers(), QStringList({"a.TLM"}));

    // A backup made: nothing to say.
    EXPECT_EQ(EcrireFichierSur(chemin("b.TLM"), "neuf", chemin("b.TLM.bak")), QString());
}

// A program killed while it writes leaves its temporary file behind, under a
// hidden name that says which file it was for. The next successful write of
// that file removes those of the file, of its backup and of its copies, but
// neither one that a living program is still writing nor another file's.
TEST_F(EcritureSure, LesTemporairesDUnProgrammeTueSontRetiresAuProchainEnregistrement)
{
    ecrire("a.TLM", "version 1");
    // Killed mid-write: past the size limit, SIGXFSZ turns into SIGKILL,
    // so nothing of the program runs any more, as after "kill -9".
    const auto tueEnEcrivant = [](const QString &cible, bool sansLien) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
            struct rlimit limite;
            ::getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 1000;
            ::setrlimit(RLIMIT_FSIZE, &limite);
            const QByteArray octets(4000, 'n');
            try {
                if (sansLien)
                    EcrireFichierSansLien(cible, octets);
                else
                    EcrireFichierSur(cible, octets, cible + ".bak");
            } catch (...) {
            }
            ::_exit(0);
        }
        int etat = 0;
        ::waitpid(pid, &etat, 0);
        return WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL;
    };
    ASSERT_TRUE(tueEnEcrivant(chemin("a.TLM"), false));
    ASSERT_TRUE(tueEnEcrivant(chemin("a.TLM.SVG"), true));
    EXPECT_EQ(lire("a.TLM"), QByteArray("version 1"));
    const QRegularExpression temporaire(QStringLiteral("^\\.a\\.TLM(\\.SVG)?\\.enreg-[0-9a-z]+\\.tmp$"));
    const QStringList laisses = fichiers().filter(temporaire);
    ASSERT_EQ(laisses.size(), 2) << fichiers().join(' ').toStdString();
    EXPECT_EQ(TemporairesDuFichier(chemin("a.TLM")).size(), 2);

    // One being written by a living program, and another file's.
    ecrire(".b.TLM.enreg-abc.tmp", "l'autre");
    ProcessusFils ecrivain([this](const ProcessusFils::Canal &canal) {
        const int fd =
            ::open(QFile::encodeName(chemin(".a.TLM.enreg-vivant.tmp")).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        canal.Repondre(fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'o' : 'n');
        canal.AttendreOrdre();
    });
    ASSERT_EQ(ecrivain.Reponse(), 'o');

    EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak"));
    EXPECT_EQ(lire("a.TLM"), QByteArray("version 2"));
    EXPECT_EQ(fichiers(), QStringList({".a.TLM.enreg-vivant.tmp", ".b.TLM.enreg-abc.tmp", "a.TLM", "a.TLM.bak"}));
    ecrivain.Finir('f');
}

// A document reached through a link is saved where the link leads; the link
// stays a link, and the backup is the previous file's content.
TEST_F(EcritureSure, UnLienMeneAuFichierQuIlDesigne)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir("vrai"));
    ecrire("vrai/doc.TLM", "version 1");
    ASSERT_TRUE(QFile::link(chemin("vrai/doc.TLM"), chemin("lien.TLM")));
    EcrireFichierSur(chemin("lien.TLM"), "version 2", chemin("lien.TLM.bak"));
    EXPECT_TRUE(QFileInfo(chemin("lien.TLM")).isSymLink());
    EXPECT_EQ(lire("vrai/doc.TLM"), QByteArray("version 2"));
    EXPECT_EQ(lire("lien.TLM.bak"), QByteArray("version 1"));
    EXPECT_EQ(QDir(chemin("vrai")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A backup named as the document itself makes no second copy and leaves
// nothing behind.
TEST_F(EcritureSure, SauvegardeSousLeNomDuDocumentLuiMeme)
{
    ecrire("a.TLM", "version 1");
    EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM"));
    EXPECT_EQ(lire("a.TLM"), QByteArray("version 2"));
    EXPECT_EQ(fichiers(), QStringList({"a.TLM"}));
}

TEST(TexteErreurFichier, LesCausesCourantesSontDitesEnFrancais)
{
    const struct
    {
        int code;
        const char *texte;
    } cas[] = {
        {ENOSPC, "disque plein"},
        {EFBIG, "taille de fichier maximale dépassée"},
        {EDQUOT, "quota d'espace disque dépassé"},
        {EIO, "erreur d'entrée-sortie du disque"},
        {EACCES, "accès refusé"},
        {EROFS, "le disque est en lecture seule"},
        {EISDIR, "c'est un dossier"},
        {LectureTropGrande, "le fichier est trop volumineux"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TexteErreurFichier(c.code), QString::fromUtf8(c.texte)) << c.texte;
}
