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
        {ELOOP, "trop de niveaux de liens symboliques"},
        {LectureTropGrande, "le fichier est trop volumineux"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TexteErreurFichier(c.code), QString::fromUtf8(c.texte)) << c.texte;
}

namespace {

// A document name of exactly that many bytes, ending in ".TLM".
QString nomDeLongueur(int octets)
{
    return QString(octets - 4, QLatin1Char('d')) + QStringLiteral(".TLM");
}

} // namespace

// Every name the program can open it can save: the temporary names, longer
// than the document's, are shortened to the folder's limit (255 bytes here),
// whatever length their random part takes. The backup and the copy keep
// their names, which fit.
TEST_F(EcritureSure, UnNomLongSEnregistreSeSauvegardeEtSeCopie)
{
    for (const int longueur : {232, 233, 237, 238, 250}) {
        SCOPED_TRACE(longueur);
        const QString nom = nomDeLongueur(longueur);
        ASSERT_EQ(QFile::encodeName(nom).size(), longueur);
        ecrire(nom, "version 0");
        // Several times: the random part of the temporary names varies.
        for (int i = 1; i <= 6; ++i) {
            const QByteArray version = "version " + QByteArray::number(i);
            EXPECT_EQ(issue([&] { EcrireFichierSur(chemin(nom), version, chemin(nom + ".bak")); }),
                      QStringLiteral("réussite"));
            EXPECT_EQ(issue([&] { EcrireFichierSansLien(chemin(nom + ".SVG"), version); }), QStringLiteral("réussite"));
            EXPECT_EQ(lire(nom), version);
            EXPECT_EQ(lire(nom + ".bak"), "version " + QByteArray::number(i - 1));
            EXPECT_EQ(lire(nom + ".SVG"), version);
        }
        EXPECT_EQ(fichiers(), QStringList({nom, nom + ".SVG", nom + ".bak"}));
        for (const QString &f : fichiers())
            QFile::remove(chemin(f));
    }
}

TEST(NomDansLaLimite, UnNomQuiTientResteTelQuelUnAutreEstRaccourci)
{
    QTemporaryDir d;
    const QString court = nomDeLongueur(20);
    EXPECT_EQ(NomDansLaLimite(d.path(), court, ".bak"), court + ".bak");
    const QString juste = nomDeLongueur(251);
    EXPECT_EQ(NomDansLaLimite(d.path(), juste, ".bak"), juste + ".bak");

    // Too long: cut, marked with the whole name's digits, within 255 bytes;
    // two names that differ only beyond the cut keep apart; the same name
    // always gives the same result.
    const QString a = QString(300, QLatin1Char('a')) + QStringLiteral("1.TLM");
    const QString b = QString(300, QLatin1Char('a')) + QStringLiteral("2.TLM");
    const QString na = NomDansLaLimite(d.path(), a, ".bak");
    EXPECT_EQ(QFile::encodeName(na).size(), 255);
    EXPECT_TRUE(na.endsWith(".bak"));
    EXPECT_NE(na, NomDansLaLimite(d.path(), b, ".bak"));
    EXPECT_EQ(na, NomDansLaLimite(d.path(), a, ".bak"));
    // Accented letters are never cut in the middle of their bytes.
    const QString accents = QString(200, QChar(u'é')) + QStringLiteral(".TLM");
    const QByteArray octets = QFile::encodeName(NomDansLaLimite(d.path(), accents, ".bak"));
    EXPECT_LE(octets.size(), 255);
    EXPECT_TRUE(QString::fromUtf8(octets).startsWith(QString(10, QChar(u'é'))));
    EXPECT_EQ(QFile::encodeName(QString::fromUtf8(octets)), octets);
}

// The clean-up of a save takes only its own document's temporary files: not
// those of a document whose name begins with the same name ("Plan.TLM" and
// "Plan.TLM.v2.TLM"), nor a name that merely looks like one.
TEST_F(EcritureSure, LeNettoyageNePrendQueLesTemporairesDuDocument)
{
    const QStringList siens = {".Plan.TLM.enreg-abc.tmp", ".Plan.TLM.SVG.enreg-k3j2h1.tmp",
                               ".Plan.TLM.2.SVG.enreg-1z141z3.tmp"};
    const QStringList autres = {".Plan.TLM.v2.TLM.enreg-abc.tmp", ".Plan.TLM.enreg-abc.tmp\n",
                                ".Plan.TLM.enreg-ABC.tmp",        ".Plan.TLM.enreg-.tmp",
                                ".Plan.TLM.enreg-abc.tmp.tmp",    ".Plan.TLM.bak.enreg-abc.tmp",
                                ".Plan.TLM.enreg-12345678.tmp"};
    for (const QString &f : siens + autres)
        ecrire(f, "");
    QStringList trouves;
    for (const QString &t : TemporairesDuFichier(chemin("Plan.TLM")))
        trouves << QFileInfo(t).fileName();
    trouves.sort();
    QStringList attendus = siens;
    attendus.sort();
    EXPECT_EQ(trouves, attendus);

    EcrireFichierSur(chemin("Plan.TLM"), "plan");
    QStringList restent = autres;
    restent << "Plan.TLM";
    restent.sort();
    EXPECT_EQ(fichiers(), restent);

    // A long name's temporary files, shortened, are found all the same.
    const QString nomLong = nomDeLongueur(250);
    const QString temporaireLong = NomDansLaLimite(dossier.path(), "." + nomLong, ".enreg-abcdefg.tmp");
    EXPECT_FALSE(temporaireLong.startsWith("." + nomLong));
    ecrire(temporaireLong, "");
    EXPECT_EQ(TemporairesDuFichier(chemin(nomLong)), QStringList{chemin(temporaireLong)});
}

// The temporary names of the files kept beside a document under names of
// their own ("Plan.original.TLM", "Plan.original-2.TLM"...), each number
// taken or not, and those of a long name's, shortened as they are made;
// never a kept file itself, the document's own, nor another series' or
// another file's.
TEST_F(EcritureSure, LesTemporairesDesNumerotesSontCeuxDeLaSerieSeulement)
{
    ecrire("Plan.original.TLM", "gardé");
    ecrire("Plan.original-2.TLM", "gardé");
    const QStringList siens = {".Plan.original.TLM.enreg-abc.tmp", ".Plan.original-2.TLM.enreg-k3j2h1.tmp",
                               ".Plan.original-3.TLM.enreg-1z141z3.tmp", ".Plan.original-47.TLM.enreg-x.tmp"};
    const QStringList autres = {"Plan.original.TLM",
                                "Plan.original-2.TLM",
                                ".Plan.TLM.enreg-abc.tmp",
                                ".Plan.original-1.TLM.enreg-abc.tmp",
                                ".Plan.original-02.TLM.enreg-abc.tmp",
                                ".Plan.originale.TLM.enreg-abc.tmp",
                                ".Plan.original.TLM.bak.enreg-abc.tmp",
                                ".Plan.original.TLM.enreg-abc.tmp\n",
                                ".Plan.ancienne.TLM.enreg-abc.tmp",
                                ".Autre.original.TLM.enreg-abc.tmp"};
    for (const QString &f : siens + autres)
        if (!f.startsWith("Plan."))
            ecrire(f, "");
    QStringList trouves;
    for (const QString &t : TemporairesDesNumerotes(chemin("Plan.TLM"), "original"))
        trouves << QFileInfo(t).fileName();
    trouves.sort();
    QStringList attendus = siens;
    attendus.sort();
    EXPECT_EQ(trouves, attendus);

    EXPECT_EQ(SupprimerTemporairesOublies(TemporairesDesNumerotes(chemin("Plan.TLM"), "original")), QString());
    QStringList restent = autres;
    restent.sort();
    EXPECT_EQ(fichiers(), restent);

    // A long name's, shortened: those of the names taken and of the next.
    const QString nomLong = nomDeLongueur(250);
    QStringList longs;
    for (int numero = 1; numero <= 3; ++numero) {
        const QString garde = QFileInfo(NomNumerote(chemin(nomLong), "original", numero)).fileName();
        if (numero < 3)
            ecrire(garde, "gardé");
        longs << NomDansLaLimite(dossier.path(), "." + garde, ".enreg-abcdefg.tmp");
        EXPECT_FALSE(longs.last().startsWith("." + garde));
        ecrire(longs.last(), "");
    }
    trouves.clear();
    for (const QString &t : TemporairesDesNumerotes(chemin(nomLong), "original"))
        trouves << QFileInfo(t).fileName();
    trouves.sort();
    longs.sort();
    EXPECT_EQ(trouves, longs);
}

// A name at the folder's limit: its automatic copy's name is shortened, and
// so the copy's temporary names begin with that shortened name. They are
// its document's, and its save removes those left behind.
TEST_F(EcritureSure, LesTemporairesDeLaCopieDUnNomALaLimiteSontRetrouves)
{
    for (const int longueur : {240, 252, 255}) {
        SCOPED_TRACE(longueur);
        const QString nom = nomDeLongueur(longueur);
        const QString copie = NomDansLaLimite(dossier.path(), nom, ".SVG");
        const QString temporaire = NomDansLaLimite(dossier.path(), "." + copie, ".enreg-abcdefg.tmp");
        ecrire(temporaire, "copie interrompue");
        EXPECT_EQ(TemporairesDuFichier(chemin(nom)), QStringList{chemin(temporaire)});
        EcrireFichierSur(chemin(nom), "document");
        EXPECT_EQ(fichiers(), QStringList{nom});
        QFile::remove(chemin(nom));
    }
}

// Two documents whose names extend one another, saved at the same time by
// two programs, over and over: no save fails.
TEST_F(EcritureSure, DeuxDocumentsAuxNomsVoisinsSEnregistrentEnMemeTemps)
{
    // Both start together once the parent closes the pipe they wait on.
    int depart[2];
    ASSERT_EQ(::pipe(depart), 0);
    const auto enregistrer = [&](const QString &nom) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(depart[1]);
            char c;
            (void)!::read(depart[0], &c, 1);
            int echecs = 0;
            for (int i = 0; i < 200 && echecs == 0; ++i) {
                try {
                    EcrireFichierSur(chemin(nom), QByteArray::number(i), chemin(nom + ".bak"));
                } catch (const Exception &) {
                    echecs = 1;
                }
            }
            ::_exit(echecs);
        }
        return pid;
    };
    const pid_t plan = enregistrer("Plan.TLM");
    const pid_t v2 = enregistrer("Plan.TLM.v2.TLM");
    ::close(depart[0]);
    ::close(depart[1]);
    for (const pid_t pid : {plan, v2}) {
        int etat = -1;
        ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    }
    EXPECT_EQ(lire("Plan.TLM"), "199");
    EXPECT_EQ(lire("Plan.TLM.v2.TLM"), "199");
}
