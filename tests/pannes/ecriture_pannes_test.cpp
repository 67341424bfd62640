// The safe write under failures that the save's table does not reach: two
// failures in one write, a file system without hard links, another
// program's clean-up taking a fresh temporary file, and the write of a file
// the program owns (a copy, a lock).
#include "common/dossiertemp.h"
#include "pannes/pannes.h"
#include "utility/exception.h"
#include "utility/textes.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

class PannesEcriture : public DossierTemp
{
protected:
    void SetUp() override
    {
        if (!PannesPossibles())
            GTEST_SKIP() << "la bibliothèque des pannes ne peut être préchargée ici";
    }

    QStringList fichiers() const
    {
        return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // "réussite" and the reservations, or the exception's message.
    static QString issue(const std::function<QString()> &ecriture)
    {
        try {
            const QString reserves = ecriture();
            return reserves.isEmpty() ? QStringLiteral("réussite") : QStringLiteral("réussite : ") + reserves;
        } catch (const Exception &e) {
            return e.Message();
        }
    }
};

} // namespace

TEST_F(PannesEcriture, UnEnregistrementRateNePerdJamaisLaSauvegardePrecedente)
{
    const auto echec = [this](const char *cause) {
        return "impossible d'enregistrer le fichier « " + chemin("a.TLM") + " » : " + QString::fromUtf8(cause);
    };
    const struct
    {
        const char *nom;
        QByteArray pannes;
        QString issue; // empty: success without reservation
        QByteArray document, sauvegarde;
    } cas[] = {
        // Without the older backup kept aside, a failure of the last rename
        // could not bring it back: no backup is made, the save goes on.
        {"l'ancienne sauvegarde ne peut être mise de côté, puis un renommage échoue",
         UnePanne("link", 1, EIO) + ";" + UnePanne("rename", 2, EIO),
         "réussite : la copie de sauvegarde « " + chemin("a.TLM.bak") +
             " » n'a pu être faite : erreur d'entrée-sortie du disque",
         "version 2", "ancienne sauvegarde"},
        {"sans liens physiques, puis le renommage final échoue",
         UnePanne("link", 1, EPERM) + ";" + UnePanne("link", 2, EPERM) + ";" + UnePanne("rename", 2, ENOSPC),
         echec("disque plein"), "version 1", "ancienne sauvegarde"},
        {"sans liens physiques : la sauvegarde est une copie",
         UnePanne("link", 1, EPERM) + ";" + UnePanne("link", 2, EPERM),
         {},
         "version 2",
         "version 1"},
        {"sans liens physiques, la copie ne peut être écrite : l'ancienne sauvegarde revient",
         UnePanne("link", 1, EPERM) + ";" + UnePanne("link", 2, EPERM) + ";" + UnePanne("write", 2, ENOSPC),
         "réussite : la copie de sauvegarde « " + chemin("a.TLM.bak") + " » n'a pu être faite : disque plein",
         "version 2", "ancienne sauvegarde"},
        // Another program's clean-up finds the temporary file between its
        // creation and its lock, and removes it: another name is taken.
        {"le temporaire est pris avant d'être verrouillé", UnePanne("flock", 1, 0), {}, "version 2", "version 1"},
        {"le renommage final est interrompu", UnePanne("rename", 2, EINTR), {}, "version 2", "version 1"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("a.TLM", "version 1");
        ecrire("a.TLM.bak", "ancienne sauvegarde");
        QString r;
        {
            const Panne panne(c.pannes, dossier.path());
            r = issue([&] { return EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak")); });
        }
        EXPECT_EQ(r, c.issue.isEmpty() ? QStringLiteral("réussite") : c.issue);
        EXPECT_EQ(lire("a.TLM"), c.document);
        EXPECT_EQ(lire("a.TLM.bak"), c.sauvegarde);
        EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));
    }
}

// The older backup, set aside while the save runs, cannot take its name back
// (the rename fails): under its temporary name it is the only copy left. It
// stays there, and the user is told where; the document is the new one when
// it could be put in place, else the previous one.
TEST_F(PannesEcriture, LAncienneSauvegardeQuiNePeutRevenirResteSousSonNomTemporaire)
{
    const QString echec = "impossible d'enregistrer le fichier « " + chemin("a.TLM") + " » : disque plein";
    const QString bakRate =
        "réussite : la copie de sauvegarde « " + chemin("a.TLM.bak") + " » n'a pu être faite : disque plein";
    const struct
    {
        const char *nom;
        QByteArray pannes;
        QString issue; // followed by the note on the older backup
        QByteArray document, sauvegarde;
    } cas[] = {
        // Set aside by a rename (renameat2, which the library lets through),
        // the copy of the previous file fails, and so does the rename back.
        {"sans liens physiques, la copie ne peut être écrite",
         UnePanne("link", 1, EPERM) + ";" + UnePanne("link", 2, EPERM) + ";" + UnePanne("write", 2, ENOSPC) + ";" +
             UnePanne("rename", 1, EIO),
         bakRate,
         "version 2",
         {}},
        {"sans liens physiques, le renommage final échoue",
         UnePanne("link", 1, EPERM) + ";" + UnePanne("link", 2, EPERM) + ";" + UnePanne("rename", 2, ENOSPC) + ";" +
             UnePanne("rename", 3, EIO),
         echec, "version 1", "version 1"},
        // Kept under a second name (a hard link), the older backup is the
        // only copy once the backup has taken its name.
        {"avec liens physiques, le renommage final échoue",
         UnePanne("rename", 2, ENOSPC) + ";" + UnePanne("rename", 3, EIO), echec, "version 1", "version 1"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString &f : fichiers())
            QFile::remove(chemin(f));
        ecrire("a.TLM", "version 1");
        ecrire("a.TLM.bak", "ancienne sauvegarde");
        QString r;
        {
            const Panne panne(c.pannes, dossier.path());
            r = issue([&] { return EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak")); });
        }
        EXPECT_EQ(lire("a.TLM"), c.document);
        EXPECT_EQ(lire("a.TLM.bak"), c.sauvegarde);
        // The one name left beside them holds the older backup, and the message names it.
        QStringList restes = fichiers();
        restes.removeOne("a.TLM");
        restes.removeOne("a.TLM.bak");
        ASSERT_EQ(restes.size(), 1) << fichiers().join(", ").toStdString();
        EXPECT_EQ(lire(restes[0]), "ancienne sauvegarde");
        EXPECT_EQ(r, c.issue +
                         " ; l'ancienne copie de sauvegarde n'a pu reprendre son nom (erreur d'entrée-sortie "
                         "du disque) : elle est gardée sous le nom « " +
                         chemin(restes[0]) + " »");
    }
}

// The copy or the lock this program writes: each step failed in turn.
TEST_F(PannesEcriture, UnFichierDuProgrammeEstLAncienOuLeNouveau)
{
    const QString cible = chemin("a.TLM.SVG");
    const struct
    {
        const char *nom;
        const char *appel;
        int occurrence;
        int erreur;
        QString issue;
        QByteArray contenu;
    } cas[] = {
        {"création", "open", 1, EDQUOT,
         "impossible d'enregistrer le fichier « " + cible + " » : quota d'espace disque dépassé", "ancienne"},
        {"écriture", "write", 1, ENOSPC, "impossible d'enregistrer le fichier « " + cible + " » : disque plein",
         "ancienne"},
        {"écriture interrompue", "write", 1, EINTR, "réussite", "nouvelle"},
        {"synchronisation", "fsync", 1, EIO,
         "impossible d'enregistrer le fichier « " + cible + " » : erreur d'entrée-sortie du disque", "ancienne"},
        {"synchronisation interrompue", "fsync", 1, EINTR, "réussite", "nouvelle"},
        {"renommage", "rename", 1, ENOSPC, "impossible d'enregistrer le fichier « " + cible + " » : disque plein",
         "ancienne"},
        {"synchronisation du dossier", "fsyncdossier", 1, EIO,
         "réussite : le dossier « " + dossier.path() +
             " » n'a pu être synchronisé (erreur d'entrée-sortie du disque) : le document est enregistré, mais "
             "pourrait ne pas survivre à une coupure de courant",
         "nouvelle"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("a.TLM.SVG", "ancienne");
        QString r;
        {
            const Panne panne(UnePanne(c.appel, c.occurrence, c.erreur), dossier.path());
            r = issue([&] {
                QString reserves;
                EcrireFichierSansLien(cible, "nouvelle", &reserves);
                return reserves;
            });
        }
        EXPECT_EQ(r, c.issue);
        EXPECT_EQ(lire("a.TLM.SVG"), c.contenu);
        EXPECT_EQ(fichiers(), QStringList({"a.TLM.SVG"}));
    }
}
