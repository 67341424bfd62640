// Every step of a save failed in turn, as a failing disk fails it (full,
// broken, over quota, or a call interrupted): the document on the disk is
// exactly the old or the new version, the backup is exactly the previous one
// or the version saved over, and the document's state (modified, name, lock)
// and the message say which.
#include "framework/docfichfactice.h"
#include "pannes/pannes.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// What a save comes to.
enum class Issue
{
    Echec,          // nothing changed: the old version, the old backup
    SansBak,        // saved; the backup could not be made and the old one stays
    NonSynchronise, // saved and backed up; the folder could not be synced
    Reussi          // saved and backed up, nothing to say
};

struct Cas
{
    const char *nom; // readable, for the test's name
    bool sousNouveauNom;
    const char *appel;
    int occurrence;
    int erreur;
    Issue issue;
};

const char *nomErreur(int e)
{
    switch (e) {
    case ENOSPC:
        return "ENOSPC";
    case EIO:
        return "EIO";
    case EDQUOT:
        return "EDQUOT";
    case EINTR:
        return "EINTR";
    default:
        return "autre";
    }
}

// The steps of a save under the same name (with a backup) and under a new
// name (without one), in their order; each step with each error.
std::vector<Cas> tousLesCas()
{
    const struct
    {
        const char *nom;
        const char *appel;
        int occurrence;
        bool sousNouveauNom;
        Issue issue; // for a lasting error; an interrupted call is made again
    } etapes[] = {
        {"CreationDuTemporaire", "open", 1, false, Issue::Echec},
        // A file system without locks writes all the same.
        {"VerrouDuTemporaire", "flock", 1, false, Issue::Reussi},
        {"Ecriture", "write", 1, false, Issue::Echec},
        {"SynchronisationDuFichier", "fsync", 1, false, Issue::Echec},
        {"LienDeLAncienneSauvegarde", "link", 1, false, Issue::SansBak},
        {"LienDeLaSauvegarde", "link", 2, false, Issue::SansBak},
        {"RenommageDeLaSauvegarde", "rename", 1, false, Issue::SansBak},
        {"RenommageDuDocument", "rename", 2, false, Issue::Echec},
        {"SynchronisationDuDossier", "fsyncdossier", 1, false, Issue::NonSynchronise},
        {"CreationDuTemporaire", "open", 1, true, Issue::Echec},
        {"VerrouDuTemporaire", "flock", 1, true, Issue::Reussi},
        {"Ecriture", "write", 1, true, Issue::Echec},
        {"SynchronisationDuFichier", "fsync", 1, true, Issue::Echec},
        {"RenommageDuDocument", "rename", 1, true, Issue::Echec},
        {"SynchronisationDuDossier", "fsyncdossier", 1, true, Issue::NonSynchronise},
    };
    std::vector<Cas> cas;
    for (const auto &e : etapes)
        for (const int erreur : {ENOSPC, EIO, EDQUOT, EINTR})
            cas.push_back(
                {e.nom, e.sousNouveauNom, e.appel, e.occurrence, erreur, erreur == EINTR ? Issue::Reussi : e.issue});
    return cas;
}

class PannesEnregistrement : public GestionnaireDocuments, public ::testing::WithParamInterface<Cas>
{
protected:
    void SetUp() override
    {
        if (!PannesPossibles())
            GTEST_SKIP() << "la bibliothèque des pannes ne peut être préchargée ici";
        GestionnaireDocuments::SetUp();
        // Armed for the write alone: the lock of a new name is taken before.
        const auto ecrire = df.OnEcrire;
        df.OnEcrire = [this, ecrire](TEvtLecEcr &e) {
            const Cas &c = GetParam();
            const Panne panne(armee ? UnePanne(c.appel, c.occurrence, c.erreur) : QByteArray(), dossier.path());
            ecrire(e);
        };
    }

    bool armee = true;

    QStringList temporairesLaisses() const
    {
        return QDir(dossier.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::System)
            .filter(QStringLiteral(".enreg-"));
    }
};

} // namespace

TEST_P(PannesEnregistrement, LeDisqueEtLeDocumentDisentLaMemeChose)
{
    const Cas &c = GetParam();
    ecrire("a.TLM.bak", "ancienne sauvegarde");
    ouvrir("a.TLM", "version 1");
    editer("version 2");
    const QString document = chemin(c.sousNouveauNom ? "b.TLM" : "a.TLM");
    bool r = false;
    if (c.sousNouveauNom) {
        nomsEnregistrement = {document};
        r = df.EnregistrerSous();
    } else {
        r = df.Enregistrer();
    }
    const bool enregistre = c.issue != Issue::Echec;
    EXPECT_EQ(r, enregistre);
    EXPECT_EQ(temporairesLaisses(), QStringList());

    // The disk.
    EXPECT_EQ(lire("a.TLM"), enregistre && !c.sousNouveauNom ? "version 2" : "version 1");
    if (c.sousNouveauNom) {
        EXPECT_EQ(QFileInfo::exists(document), enregistre);
    }
    const bool bakRemplace = !c.sousNouveauNom && (c.issue == Issue::Reussi || c.issue == Issue::NonSynchronise);
    EXPECT_EQ(lire("a.TLM.bak"), bakRemplace ? "version 1" : "ancienne sauvegarde");

    // The document's state follows the disk.
    EXPECT_EQ(df.Modified(), !enregistre);
    EXPECT_EQ(df.PathFichier(), enregistre ? document : chemin("a.TLM"));
    EXPECT_EQ(verrouPresent("a.TLM"), !enregistre || !c.sousNouveauNom);
    if (c.sousNouveauNom) {
        EXPECT_EQ(verrouPresent("b.TLM"), enregistre);
    }

    // The message.
    const QString cause = TexteErreurFichier(c.erreur);
    switch (c.issue) {
    case Issue::Echec:
        EXPECT_EQ(messages, QStringList{"impossible d'enregistrer le fichier « " + document + " » : " + cause});
        break;
    case Issue::SansBak:
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("erreur à la création du bak de " + document +
                                           "\r\nla copie de "
                                           "sauvegarde « " +
                                           chemin("a.TLM.bak") + " » n'a pu être faite : " + cause))
            << messages[0].toStdString();
        break;
    case Issue::NonSynchronise:
        EXPECT_EQ(messages, QStringList{document + " :\r\nle dossier « " + dossier.path() +
                                        " » n'a pu être synchronisé (" + cause +
                                        ") : le document est enregistré, mais pourrait ne pas survivre à une "
                                        "coupure de courant"});
        break;
    case Issue::Reussi:
        EXPECT_EQ(messages, QStringList());
        break;
    }

    // Once saved, the next save keeps the version before the first attempt
    // only as long as it must: one backup, the version saved over.
    if (enregistre && !c.sousNouveauNom) {
        armee = false;
        editer("version 3");
        EXPECT_TRUE(df.Enregistrer());
        EXPECT_EQ(lire("a.TLM.bak"), "version 2");
    }
}

INSTANTIATE_TEST_SUITE_P(ChaqueEtape, PannesEnregistrement, ::testing::ValuesIn(tousLesCas()),
                         [](const ::testing::TestParamInfo<Cas> &info) {
                             return std::string(info.param.sousNouveauNom ? "EnregistrerSous_" : "Enregistrer_") +
                                    info.param.nom + "_" + nomErreur(info.param.erreur);
                         });
