#include "utility/verrou.h"

#include "common/dossiertemp.h"
#include "common/processusfils.h"
#include "utility/systeme.h"
#include "utility/textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Verrous : public DossierTemp
{
protected:
    int attentes = 0;
    QStringList messages;

    void SetUp() override
    {
        // The retries wait for nothing here, but are counted.
        DefinirAttenteVerrou([this](int ms) {
            EXPECT_EQ(ms, 250);
            ++attentes;
        });
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
    }
    void TearDown() override
    {
        DeverrouillerTousLesAcces();
        DefinirAttenteVerrou({});
        DefinirAfficheurMessage({});
    }
    QString document() const { return chemin("Beffroi.TLM"); }
    QString verrou() const { return chemin("beffroi.~tlm"); }
};

// A process that takes the lock, says so through a pipe, and keeps it until
// told to release it (or to die without releasing it).
class AutreProcessus
{
public:
    // utilisateur: the user the process runs as (root only can choose); -1 keeps ours.
    explicit AutreProcessus(const QString &document, int utilisateur = -1)
        : m_fils([document, utilisateur](const ProcessusFils::Canal &canal) {
              if (utilisateur >= 0 && (::setgid(gid_t(utilisateur)) != 0 || ::setuid(uid_t(utilisateur)) != 0))
                  ::_exit(1);
              canal.Repondre(VerrouillerAccesAuFichier(document, 1) ? 'o' : 'n');
              if (canal.AttendreOrdre() == 'l')
                  DeverrouillerAccesAuFichier(document);
          })
    {
    }
    ~AutreProcessus() { Finir('m'); }
    bool Pris() const { return m_fils.Reponse() == 'o'; }
    // 'l': release the lock then end; 'm': end without releasing (a crash).
    void Finir(char ordre) { m_fils.Finir(ordre); }

private:
    ProcessusFils m_fils;
};

} // namespace

TEST(NomFichierVerrou, SeulLeNomDuFichierEstMisEnMinuscules)
{
    const struct
    {
        const char *document;
        const char *verrou;
    } cas[] = {
        {"/Calculs/Beffroi.TLM", "/Calculs/beffroi.~tlm"},
        {"/Calculs/Beffroi", "/Calculs/beffroi.~"},
        {"  /Calculs.V2/Beffroi  ", "/Calculs.V2/beffroi.~"}, // a dot in a folder does not count
        {"/Calculs/Été.TLM", "/Calculs/Été.~tlm"},            // letters A to Z only
        {"/a/b/../C.x.TLM", "/a/c.x.~tlm"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &c : cas)
        EXPECT_EQ(NomFichierVerrou(QString::fromUtf8(c.document)), QString::fromUtf8(c.verrou)) << c.document;
    EXPECT_EQ(NomFichierVerrou("Beffroi.TLM"), QDir::currentPath() + "/beffroi.~tlm");
    EXPECT_EQ(NomFichierVerrou("/d/a.TLM"), NomFichierVerrou("/d/A.tlm"));
}

TEST(ContenuFichierVerrou, LongueurPuisNomCoupeA64Octets)
{
    const QByteArray court = ContenuFichierVerrou("DUPONT");
    ASSERT_EQ(court.size(), 65);
    EXPECT_EQ(court[0], 6);
    EXPECT_EQ(court.mid(1, 6), "DUPONT");
    EXPECT_EQ(court.mid(7), QByteArray(58, '\0'));

    const QString long70 = QString(70, 'U');
    const QByteArray c = ContenuFichierVerrou(long70);
    ASSERT_EQ(c.size(), 65);
    EXPECT_EQ(c[0], 64);
    EXPECT_EQ(c.mid(1), QByteArray(64, 'U'));

    const QByteArray e = ContenuFichierVerrou(QStringLiteral("ÉLODIE"));
    EXPECT_EQ(e[0], 6);
    EXPECT_EQ(static_cast<unsigned char>(e[1]), 0xC9); // Windows-1252
}

TEST_F(Verrous, PrendreEtRelacher)
{
    ecrire("Beffroi.TLM", "document");
    ASSERT_TRUE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(attentes, 0);
    const QByteArray contenu = lire("beffroi.~tlm");
    EXPECT_EQ(contenu, ContenuFichierVerrou(NomUtilisateur()));
    DeverrouillerAccesAuFichier(document());
    EXPECT_FALSE(QFile::exists(verrou()));
    EXPECT_EQ(lire("Beffroi.TLM"), "document");
    DeverrouillerAccesAuFichier(document()); // nothing held: nothing happens
    DeverrouillerAccesAuFichier(chemin("jamais.TLM"));
}

// The lock's "~" makes its name one byte longer than the document's: a
// document named up to the folder's limit is still locked, by one name
// every program finds, and held against a second program.
TEST_F(Verrous, UnDocumentAuNomLePlusLongSeVerrouille)
{
    const QString nom = QString(251, QLatin1Char('B')) + QStringLiteral(".TLM"); // 255 bytes
    ecrire(nom, "document");
    const QString doc = chemin(nom);
    const QString v = NomFichierVerrou(doc);
    EXPECT_LE(QFile::encodeName(QFileInfo(v).fileName()).size(), 255);
    EXPECT_EQ(NomFichierVerrou(doc), v);
    EXPECT_NE(v, NomFichierVerrou(chemin(QString(250, QLatin1Char('B')) + QStringLiteral("C.TLM"))));
    ASSERT_TRUE(VerrouillerAccesAuFichier(doc, 2));
    EXPECT_TRUE(QFile::exists(v));
    {
        AutreProcessus autre(doc);
        EXPECT_FALSE(autre.Pris());
    }
    DeverrouillerAccesAuFichier(doc);
    EXPECT_FALSE(QFile::exists(v));
}

TEST_F(Verrous, UnVerrouAbandonneEstPrisAussitot)
{
    ecrire("beffroi.~tlm", QByteArray("\x05"
                                      "AUTRE",
                                      6) +
                               QByteArray(200, 'z'));
    ASSERT_TRUE(VerrouillerAccesAuFichier(document(), 1));
    EXPECT_EQ(attentes, 0);
    EXPECT_EQ(lire("beffroi.~tlm"), ContenuFichierVerrou(NomOrdinateur())); // replaced whole
}

TEST_F(Verrous, UnAutreProcessusNePeutPasPrendreUnVerrouTenu)
{
    AutreProcessus autre(document());
    ASSERT_TRUE(autre.Pris());
    const QByteArray avant = lire("beffroi.~tlm");
    ASSERT_EQ(avant.size(), 65);

    EXPECT_FALSE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(attentes, 9);                 // 10 attempts, 9 waits of 250 ms
    EXPECT_EQ(lire("beffroi.~tlm"), avant); // the holder's file is untouched

    autre.Finir('l');
    EXPECT_FALSE(QFile::exists(verrou()));
    attentes = 0;
    EXPECT_TRUE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(attentes, 0);
}

TEST_F(Verrous, LeVerrouDUnProcessusMortEstRepris)
{
    {
        AutreProcessus autre(document());
        ASSERT_TRUE(autre.Pris());
        autre.Finir('m'); // ends without releasing: the file stays behind
    }
    ASSERT_TRUE(QFile::exists(verrou()));
    EXPECT_TRUE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(attentes, 0);
}

TEST_F(Verrous, UnVerrouLaisseParUnAutreUtilisateur)
{
    // Two users sharing a folder: each may take over what the other left
    // behind, neither may take what the other holds.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to run a process as another user";
    constexpr int autreUtilisateur = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0777), 0);
    const QByteArray abandonne = ContenuFichierVerrou("MOI");
    ecrire("beffroi.~tlm", abandonne); // ours, not writable by the other user
    struct stat f;
    {
        AutreProcessus autre(document(), autreUtilisateur);
        ASSERT_TRUE(autre.Pris());
        EXPECT_EQ(attentes, 0);
        ASSERT_EQ(::stat(QFile::encodeName(verrou()).constData(), &f), 0);
        EXPECT_EQ(f.st_uid, uid_t(autreUtilisateur));
        EXPECT_NE(lire("beffroi.~tlm"), abandonne);
        EXPECT_FALSE(VerrouillerAccesAuFichier(document(), 2));
        EXPECT_EQ(attentes, 9);
        autre.Finir('m'); // gone without releasing: its file stays behind
    }
    attentes = 0;
    ASSERT_TRUE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(attentes, 0);
    ASSERT_EQ(::chmod(QFile::encodeName(verrou()).constData(), 0644), 0);
    const QByteArray tenu = lire("beffroi.~tlm");
    AutreProcessus autre(document(), autreUtilisateur);
    EXPECT_FALSE(autre.Pris());
    EXPECT_EQ(lire("beffroi.~tlm"), tenu);
    EXPECT_TRUE(QFile::exists(verrou()));
}

// Another user's lock file that this user may not even read: whether it is
// held cannot be told, and the reason says so.
TEST_F(Verrous, UnVerrouIlisibleDAutrui)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to run a process as another user";
    constexpr int autreUtilisateur = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0777), 0);
    ecrire("beffroi.~tlm", ContenuFichierVerrou("MOI"));
    ASSERT_EQ(::chmod(QFile::encodeName(verrou()).constData(), 0600), 0);
    const QString doc = document();
    ProcessusFils autre([doc](const ProcessusFils::Canal &canal) {
        if (::setgid(gid_t(autreUtilisateur)) != 0 || ::setuid(uid_t(autreUtilisateur)) != 0)
            ::_exit(1);
        int cause = 0;
        const bool illisible = PrendreVerrouAcces(doc, 2, &cause) == PriseVerrou::Impossible && cause == VerrouIlisible;
        canal.Repondre(illisible ? 'i' : 'n');
        canal.AttendreOrdre();
    });
    EXPECT_EQ(autre.Reponse(), 'i');
    EXPECT_TRUE(
        TexteVerrouImpossible(document(), VerrouIlisible)
            .endsWith(
                "(il appartient à un autre utilisateur qui ne le laisse pas lire : le document est peut-être en cours "
                "d'utilisation)"));
    EXPECT_EQ(lire("beffroi.~tlm"), ContenuFichierVerrou("MOI"));
}

TEST_F(Verrous, CeProcessusNePeutPasLePrendreDeuxFois)
{
    ASSERT_TRUE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_FALSE(VerrouillerAccesAuFichier(chemin("BEFFROI.tlm"), 2));
    EXPECT_EQ(attentes, 9);
    EXPECT_TRUE(QFile::exists(verrou())); // the lock held stays held
    AutreProcessus autre(document());
    EXPECT_FALSE(autre.Pris());
}

// One document reached by several paths has one lock: a second program that
// opens it through a link, or through a folder's link and "..", finds it in
// use. Only the file name is lowered in the lock's name, never the folders.
TEST_F(Verrous, UnDocumentAtteintParUnAutreCheminALeMemeVerrou)
{
    QDir d(dossier.path());
    ASSERT_TRUE(d.mkdir("Vrai") && d.mkdir("Ailleurs"));
    ecrire("Vrai/Beffroi.TLM", "document");
    const QString vrai = chemin("Vrai/Beffroi.TLM");
    ASSERT_TRUE(QFile::link(vrai, chemin("Lien.TLM")));
    ASSERT_TRUE(QFile::link(chemin("Vrai"), chemin("Ailleurs/Raccourci")));
    const QString verrouVrai = QFileInfo(chemin("Vrai")).canonicalFilePath() + "/beffroi.~tlm";
    const char *autresChemins[] = {"Lien.TLM", "Ailleurs/Raccourci/Beffroi.TLM",
                                   "Ailleurs/Raccourci/../Vrai/Beffroi.TLM"};
    for (const char *c : autresChemins) {
        SCOPED_TRACE(c);
        const QString via = chemin(c);
        EXPECT_EQ(NomFichierVerrou(via), verrouVrai);
        {
            AutreProcessus autre(vrai);
            ASSERT_TRUE(autre.Pris());
            attentes = 0;
            EXPECT_EQ(PrendreVerrouAcces(via, 2), PriseVerrou::Tenu);
            EXPECT_EQ(attentes, 9);
            autre.Finir('l');
        }
        ASSERT_TRUE(VerrouillerAccesAuFichier(via, 2));
        AutreProcessus autre(vrai);
        EXPECT_FALSE(autre.Pris());
        autre.Finir('f');
        DeverrouillerAccesAuFichier(via);
        EXPECT_FALSE(QFile::exists(verrouVrai));
    }

    // A document yet to be saved in a folder reached through a link: once
    // written, its lock is still found under either path.
    const QString nouveau = chemin("Ailleurs/Raccourci/Nouveau.TLM");
    ASSERT_TRUE(VerrouillerAccesAuFichier(nouveau, 2));
    ecrire("Vrai/Nouveau.TLM", "enregistré");
    {
        AutreProcessus autre(chemin("Vrai/Nouveau.TLM"));
        EXPECT_FALSE(autre.Pris());
    }
    DeverrouillerAccesAuFichier(nouveau);
    EXPECT_FALSE(QFile::exists(chemin("Vrai/nouveau.~tlm")));

    // The link it was opened through removed meanwhile: still released.
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("Lien.TLM"), 2));
    ASSERT_TRUE(QFile::remove(chemin("Lien.TLM")));
    DeverrouillerAccesAuFichier(chemin("Lien.TLM"));
    EXPECT_FALSE(QFile::exists(verrouVrai));

    // Or pointed meanwhile at another document this program holds: the lock
    // released is the one taken through the link, never the other's.
    ASSERT_TRUE(QFile::link(vrai, chemin("Lien.TLM")));
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("Lien.TLM"), 2));
    ecrire("Vrai/Autre.TLM", "autre");
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("Vrai/Autre.TLM"), 2));
    ASSERT_TRUE(QFile::remove(chemin("Lien.TLM")));
    ASSERT_TRUE(QFile::link(chemin("Vrai/Autre.TLM"), chemin("Lien.TLM")));
    DeverrouillerAccesAuFichier(chemin("Lien.TLM"));
    EXPECT_FALSE(QFile::exists(verrouVrai));
    EXPECT_TRUE(QFile::exists(chemin("Vrai/autre.~tlm")));
}

TEST_F(Verrous, UnLienPoseALaPlaceDuVerrouNEstJamaisSuivi)
{
    ecrire("victime.txt", "précieux");
    ASSERT_TRUE(QFile::link(chemin("victime.txt"), verrou()));
    EXPECT_FALSE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(attentes, 0);
    EXPECT_EQ(lire("victime.txt"), "précieux");

    QFile::remove(verrou());
    ASSERT_EQ(::link(QFile::encodeName(chemin("victime.txt")).constData(), QFile::encodeName(verrou()).constData()),
              0); // a second name of another file
    EXPECT_FALSE(VerrouillerAccesAuFichier(document(), 2));
    EXPECT_EQ(lire("victime.txt"), "précieux");

    QFile::remove(verrou());
    ASSERT_TRUE(QDir(dossier.path()).mkdir("beffroi.~tlm"));
    EXPECT_FALSE(VerrouillerAccesAuFichier(document(), 2));
}

TEST_F(Verrous, DossierEnLectureSeuleOuAbsent)
{
    EXPECT_FALSE(VerrouillerAccesAuFichier(chemin("absent/Beffroi.TLM"), 2));
    EXPECT_EQ(attentes, 0);
    if (::geteuid() != 0) { // root writes everywhere
        const QString d = chemin("protege");
        ASSERT_TRUE(QDir().mkdir(d));
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0555), 0);
        EXPECT_FALSE(VerrouillerAccesAuFichier(d + "/Beffroi.TLM", 2));
        EXPECT_EQ(attentes, 0);
        ::chmod(QFile::encodeName(d).constData(), 0755);
    }
}

// Why a lock is not taken: held by another program, or impossible to make
// where it belongs, each with its own cause, so that the user is never told
// that a document is in use when nobody uses it.
TEST_F(Verrous, PourquoiLeVerrouNEstPasPris)
{
    ecrire("victime.txt", "précieux");
    ASSERT_TRUE(QDir(dossier.path()).mkdir("protege"));
    ASSERT_TRUE(QDir(dossier.path()).mkdir("dossier"));
    ASSERT_TRUE(QDir(dossier.path()).mkdir("dossier/beffroi.~tlm"));
    ASSERT_TRUE(QDir(dossier.path()).mkdir("lien"));
    ASSERT_TRUE(QFile::link(chemin("victime.txt"), chemin("lien/beffroi.~tlm")));
    const bool root = ::geteuid() == 0; // root writes in any folder
    const struct
    {
        const char *document;
        PriseVerrou prise;
        int cause;
        const char *texte; // the reason of an impossible lock
    } cas[] = {
        {"Beffroi.TLM", PriseVerrou::Pris, 0, ""},
        {"tenu/Beffroi.TLM", PriseVerrou::Tenu, 0, ""},
        {"absent/Beffroi.TLM", PriseVerrou::Impossible, ENOENT, "fichier ou dossier introuvable"},
        {"dossier/Beffroi.TLM", PriseVerrou::Impossible, EISDIR, "c'est un dossier"},
        {"lien/Beffroi.TLM", PriseVerrou::Impossible, ELOOP, "un lien symbolique occupe sa place"},
        {"protege/Beffroi.TLM", root ? PriseVerrou::Pris : PriseVerrou::Impossible, root ? 0 : EACCES,
         "le dossier est protégé en écriture"},
    };
    ASSERT_TRUE(QDir(dossier.path()).mkdir("tenu"));
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("protege")).constData(), 0555), 0);
    AutreProcessus detenteur(chemin("tenu/Beffroi.TLM"));
    ASSERT_TRUE(detenteur.Pris());
    for (const auto &c : cas) {
        SCOPED_TRACE(c.document);
        attentes = 0;
        int cause = -99;
        EXPECT_EQ(PrendreVerrouAcces(chemin(c.document), 2, &cause), c.prise);
        EXPECT_EQ(attentes, c.prise == PriseVerrou::Tenu ? 9 : 0);
        if (c.prise == PriseVerrou::Impossible) {
            EXPECT_EQ(cause, c.cause);
            EXPECT_EQ(TexteVerrouImpossible(chemin(c.document), cause),
                      QStringLiteral("son verrou « ") + NomFichierVerrou(chemin(c.document)) +
                          QStringLiteral(" » ne peut être créé (") + QString::fromUtf8(c.texte) + QLatin1Char(')'));
        }
    }
    EXPECT_EQ(lire("victime.txt"), "précieux");
    ::chmod(QFile::encodeName(chemin("protege")).constData(), 0755);
}

// A file held by a running program (its automatic copy) tells so to
// another program; once the holder is killed, nobody holds it any more.
TEST_F(Verrous, UnFichierTenuParUnProgrammeEnVie)
{
    ecrire("a.TLM.SVG", "copie");
    EXPECT_FALSE(FichierTenu(chemin("a.TLM.SVG")));
    ProcessusFils programme([this](const ProcessusFils::Canal &canal) {
        canal.Repondre(TenirFichier(chemin("a.TLM.SVG")) >= 0 ? 'o' : 'n');
        canal.AttendreOrdre();
    });
    ASSERT_EQ(programme.Reponse(), 'o');
    EXPECT_TRUE(FichierTenu(chemin("a.TLM.SVG")));
    // Held by two at once, and by this program through another opening.
    const int fd = TenirFichier(chemin("a.TLM.SVG"));
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(programme.Tuer());
    EXPECT_TRUE(FichierTenu(chemin("a.TLM.SVG")));
    LacherFichier(fd);
    EXPECT_FALSE(FichierTenu(chemin("a.TLM.SVG")));
    EXPECT_EQ(lire("a.TLM.SVG"), "copie");
    // Nothing but a plain file is held.
    EXPECT_EQ(TenirFichier(chemin("absent.SVG")), -1);
    EXPECT_EQ(TenirFichier(dossier.path()), -1);
    EXPECT_FALSE(FichierTenu(chemin("absent.SVG")));
}

TEST_F(Verrous, ModeInconnuEtNomVide)
{
    EXPECT_FALSE(VerrouillerAccesAuFichier(document(), 3));
    EXPECT_EQ(messages, QStringList{QStringLiteral("err.conception:VerrouillerAccesAuFichier, mode doit être 1 ou 2")});
    EXPECT_FALSE(QFile::exists(verrou()));
    EXPECT_FALSE(VerrouillerAccesAuFichier("  ", 2));
}

TEST_F(Verrous, DesDossiersQuiNeDifferentQueParLaCasseSontDistincts)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir("Etudes"));
    ASSERT_TRUE(QDir(dossier.path()).mkdir("etudes"));
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("Etudes/Beffroi.TLM"), 2));
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("etudes/Beffroi.TLM"), 2));
    EXPECT_EQ(attentes, 0);
    DeverrouillerAccesAuFichier(chemin("etudes/Beffroi.TLM"));
    EXPECT_FALSE(QFile::exists(chemin("etudes/beffroi.~tlm")));
    EXPECT_TRUE(QFile::exists(chemin("Etudes/beffroi.~tlm")));
    DeverrouillerAccesAuFichier(chemin("Etudes/BEFFROI.tlm")); // the same document's lock
    EXPECT_FALSE(QFile::exists(chemin("Etudes/beffroi.~tlm")));
}

TEST_F(Verrous, ToutRelacherDuDernierAuPremier)
{
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("a.TLM"), 2));
    ASSERT_TRUE(VerrouillerAccesAuFichier(chemin("b.TLM"), 2));
    DeverrouillerTousLesAcces();
    EXPECT_FALSE(QFile::exists(chemin("a.~tlm")));
    EXPECT_FALSE(QFile::exists(chemin("b.~tlm")));
}

namespace {
class VerrousTemporises : public Verrous
{
protected:
    QDateTime maintenant = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    void Regler(TVerrousFichiers &v)
    {
        v.Maintenant = [this] { return maintenant; };
    }
};
} // namespace

TEST(DateHeureNumerique, JoursDepuis1899)
{
    EXPECT_EQ(DateHeureNumerique(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(DateHeureNumerique(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
}

TEST_F(VerrousTemporises, PrisParUnAutreJusquASonEcheance)
{
    TVerrousFichiers moi, autre;
    Regler(moi);
    Regler(autre);
    EXPECT_EQ(moi.AjouterVerrou(document(), 2), "");
    QString texte = QString::fromLatin1(lire("beffroi.~tlm"));
    EXPECT_TRUE(texte.startsWith(NomUtilisateur() + "\r\n"));
    EXPECT_EQ(moi.Verrous(), verrou() + "\t" + NomUtilisateur() + "\r\n");

    maintenant = maintenant.addSecs(9 * 60);
    EXPECT_EQ(autre.AjouterVerrou(document(), 1), NomUtilisateur()); // still held
    EXPECT_EQ(autre.Verrous(), "");
    moi.RafraichirVerrous(); // renewed for 10 more minutes
    maintenant = maintenant.addSecs(9 * 60);
    EXPECT_EQ(autre.AjouterVerrou(document(), 1), NomUtilisateur());
    maintenant = maintenant.addSecs(2 * 60); // expired
    EXPECT_EQ(autre.AjouterVerrou(document(), 1), "");
    EXPECT_TRUE(QString::fromLatin1(lire("beffroi.~tlm")).startsWith(NomOrdinateur() + "\r\n"));

    autre.Deverrouiller(document());
    EXPECT_FALSE(QFile::exists(verrou()));
    EXPECT_EQ(autre.Verrous(), "");
}

TEST_F(VerrousTemporises, JamaisALaPlaceDUnVerrouDAcces)
{
    ASSERT_TRUE(VerrouillerAccesAuFichier(document(), 2));
    const QByteArray avant = lire("beffroi.~tlm");
    TVerrousFichiers v;
    Regler(v);
    EXPECT_EQ(v.AjouterVerrou(document(), 2), "*erreur*");
    EXPECT_EQ(lire("beffroi.~tlm"), avant);
    EXPECT_EQ(v.AjouterVerrou("  ", 2), "*erreur*");
    EXPECT_EQ(v.AjouterVerrou(document(), 7), "*erreur*");
    EXPECT_EQ(messages, QStringList{"err.conception:AjouterVerrou, mode doit être 1 ou 2"});
}

TEST_F(VerrousTemporises, LeRafraichissementNeSuitPasUnLienNiNeRemplaceUnVerrouDAcces)
{
    // Between two refreshes someone puts a link, or takes an access lock, at
    // the lock file's name: the refresh writes through neither.
    const QByteArray victime("ne pas toucher");
    ecrire("victime.txt", victime);
    for (const bool lien : {true, false}) {
        SCOPED_TRACE(lien ? "lien" : "verrou d'accès");
        TVerrousFichiers v;
        Regler(v);
        ASSERT_EQ(v.AjouterVerrou(document(), 2), "");
        ASSERT_TRUE(QFile::remove(verrou()));
        if (lien) {
            ASSERT_TRUE(QFile::link(chemin("victime.txt"), verrou()));
        } else {
            ASSERT_TRUE(VerrouillerAccesAuFichier(document(), 1));
        }
        const QByteArray avant = lire("beffroi.~tlm");
        v.RafraichirVerrous();
        EXPECT_EQ(lire("victime.txt"), victime);
        EXPECT_EQ(lire("beffroi.~tlm"), avant);
        EXPECT_EQ(QFileInfo(verrou()).isSymLink(), lien);
        DeverrouillerTousLesAcces();
        QFile::remove(verrou());
    }
}

TEST_F(VerrousTemporises, LaDestructionRelacheTout)
{
    {
        TVerrousFichiers v;
        Regler(v);
        EXPECT_EQ(v.AjouterVerrou(chemin("a.TLM"), 2), "");
        EXPECT_EQ(v.AjouterVerrou(chemin("b.TLM"), 2), "");
        EXPECT_TRUE(v.Verrous().startsWith(chemin("b.~tlm")));
        v.Deverrouiller(chemin("b.TLM"));
        EXPECT_TRUE(v.Verrous().startsWith(chemin("a.~tlm")));
        EXPECT_TRUE(QFile::exists(chemin("a.~tlm")));
    }
    EXPECT_FALSE(QFile::exists(chemin("a.~tlm")));
    EXPECT_FALSE(QFile::exists(chemin("b.~tlm")));
}
