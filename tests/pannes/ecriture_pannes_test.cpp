// The safe write under failures that the save's table does not reach: two
// failures in one write, a file system without hard links, another
// program's clean-up taking a fresh temporary file, and the write of a file
// the program owns (a copy, a lock).
#include "common/dossiertemp.h"
#include "framework/impression.h"
#include "pannes/pannes.h"
#include "utility/exception.h"
#include "utility/textes.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

class PannesEcriture : public DossierAPannes
{
protected:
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
// (the rename fails): under its temporary name it is the only copy left, and
// the next save's clean-up would take it. It goes to a name of its own beside
// the backup, never over a file already there, which the message gives and
// which no later save touches; the document is the new one when it could be
// put in place, else the previous one.
TEST_F(PannesEcriture, LAncienneSauvegardeQuiNePeutRevenirPrendUnNomASoi)
{
    const QString echec = "impossible d'enregistrer le fichier « " + chemin("a.TLM") + " » : disque plein";
    const QString bakRate =
        "réussite : la copie de sauvegarde « " + chemin("a.TLM.bak") + " » n'a pu être faite : disque plein";
    const QByteArray sansLiens = UnePanne("link", 1, EPERM) + ";" + UnePanne("link", 2, EPERM);
    // The final rename fails, then the rename back.
    const QByteArray finalEtRetourRates = UnePanne("rename", 2, ENOSPC) + ";" + UnePanne("rename", 3, EIO);
    const struct
    {
        const char *nom;
        QByteArray pannes;
        QString issue; // followed by the note on the older backup
        QByteArray document, sauvegarde;
        bool nomDejaPris; // a file stands at "a.TLM.ancienne.bak" already
        const char *gardee;
    } cas[] = {
        // Set aside by a rename (renameat2), the copy of the previous file
        // fails, and so does the rename back: it then moves by renameat2.
        {"sans liens physiques, la copie ne peut être écrite",
         sansLiens + ";" + UnePanne("write", 2, ENOSPC) + ";" + UnePanne("rename", 1, EIO) + ";" +
             UnePanne("link", 3, EPERM),
         bakRate,
         "version 2",
         {},
         false,
         "a.TLM.ancienne.bak"},
        {"sans liens physiques, le renommage final échoue",
         sansLiens + ";" + finalEtRetourRates + ";" + UnePanne("link", 3, EPERM), echec, "version 1", "version 1",
         false, "a.TLM.ancienne.bak"},
        {"sans liens ni renommage exclusif, elle est copiée à son nom",
         sansLiens + ";" + finalEtRetourRates + ";" + UnePanne("link", 3, EPERM) + ";" +
             UnePanne("renameat2", 2, EINVAL),
         echec, "version 1", "version 1", false, "a.TLM.ancienne.bak"},
        // Kept under a second name (a hard link), the older backup is the
        // only copy once the backup has taken its name.
        {"avec liens physiques, le renommage final échoue", finalEtRetourRates, echec, "version 1", "version 1", false,
         "a.TLM.ancienne.bak"},
        {"le nom est déjà pris", finalEtRetourRates, echec, "version 1", "version 1", true, "a.TLM.ancienne-2.bak"},
        {"le nom est pris au moment où elle le prend", finalEtRetourRates + ";" + UnePrise("link", 3), echec,
         "version 1", "version 1", false, "a.TLM.ancienne-2.bak"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString &f : fichiers())
            QFile::remove(chemin(f));
        ecrire("a.TLM", "version 1");
        ecrire("a.TLM.bak", "ancienne sauvegarde");
        if (c.nomDejaPris)
            ecrire("a.TLM.ancienne.bak", "plus ancienne");
        QString r;
        {
            const Panne panne(c.pannes, dossier.path());
            r = issue([&] { return EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak")); });
        }
        EXPECT_EQ(lire("a.TLM"), c.document);
        EXPECT_EQ(lire("a.TLM.bak"), c.sauvegarde);
        EXPECT_EQ(lire(c.gardee), "ancienne sauvegarde");
        EXPECT_EQ(r, c.issue +
                         " ; l'ancienne copie de sauvegarde n'a pu reprendre son nom (erreur d'entrée-sortie "
                         "du disque) : elle est gardée sous le nom « " +
                         chemin(c.gardee) + " »");
        // What stood at the name it could not take is untouched.
        const bool suivant = QByteArray(c.gardee) != "a.TLM.ancienne.bak";
        if (suivant) {
            EXPECT_EQ(lire("a.TLM.ancienne.bak"), c.nomDejaPris ? "plus ancienne" : "pris entre-temps");
        }
        // No temporary name is left, and the next save leaves it alone.
        QStringList attendus{"a.TLM", "a.TLM.bak", c.gardee};
        if (suivant)
            attendus << "a.TLM.ancienne.bak";
        attendus.sort();
        QStringList avant = attendus;
        if (c.sauvegarde.isEmpty())
            avant.removeOne("a.TLM.bak");
        EXPECT_EQ(fichiers(), avant);
        EXPECT_EQ(EcrireFichierSur(chemin("a.TLM"), "version 3", chemin("a.TLM.bak")), QString());
        EXPECT_EQ(lire(c.gardee), "ancienne sauvegarde");
        EXPECT_EQ(fichiers(), attendus);
    }
}

// Where even the move to a name of its own fails, the older backup stays
// under its temporary name, which the message gives: that save does not
// remove it.
TEST_F(PannesEcriture, LAncienneSauvegardeQuiNePeutNiRevenirNiPartirResteSousSonNomTemporaire)
{
    ecrire("a.TLM", "version 1");
    ecrire("a.TLM.bak", "ancienne sauvegarde");
    QString r;
    {
        const Panne panne(UnePanne("rename", 2, ENOSPC) + ";" + UnePanne("rename", 3, EIO) + ";" +
                              UnePanne("link", 3, EIO),
                          dossier.path());
        r = issue([&] { return EcrireFichierSur(chemin("a.TLM"), "version 2", chemin("a.TLM.bak")); });
    }
    EXPECT_EQ(lire("a.TLM"), "version 1");
    EXPECT_EQ(lire("a.TLM.bak"), "version 1");
    QStringList restes = fichiers();
    restes.removeOne("a.TLM");
    restes.removeOne("a.TLM.bak");
    ASSERT_EQ(restes.size(), 1) << fichiers().join(", ").toStdString();
    EXPECT_TRUE(restes[0].startsWith(".a.TLM.bak.enreg-")) << restes[0].toStdString();
    EXPECT_EQ(lire(restes[0]), "ancienne sauvegarde");
    EXPECT_EQ(r, "impossible d'enregistrer le fichier « " + chemin("a.TLM") +
                     " » : disque plein ; l'ancienne copie de sauvegarde n'a pu reprendre son nom (erreur "
                     "d'entrée-sortie du disque) : elle est gardée sous le nom « " +
                     chemin(restes[0]) + " »");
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
