// The kept file of a damaged document under failing calls: it never
// replaces a file that appears at its name while it is written, and a
// failure leaves nothing under any of its names.
#include "common/dossiertemp.h"
#include "framework/documents/fichierconserve.h"
#include "framework/impression.h"
#include "pannes/pannes.h"
#include "utility/exception.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace {

const QByteArray Octets = "TFileHeader\r\ntel qu'il était\r\n";

class PannesConserve : public DossierAPannes
{
protected:
    // Every case starts from the document alone, readable by its owner and
    // its group.
    void documentSeul()
    {
        for (const QString &f : fichiers())
            QFile::remove(chemin(f));
        ecrire("a.TLM", "le document");
        ASSERT_EQ(::chmod(QFile::encodeName(chemin("a.TLM")).constData(), 0640), 0);
    }

    // In octal, "absent" when nothing stands at the name.
    QString permissions(const QString &nom) const
    {
        struct stat st;
        return ::lstat(QFile::encodeName(chemin(nom)).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8)
                                                                             : QStringLiteral("absent");
    }

    // The name given, or the exception's message.
    QString conserver(const QByteArray &pannes)
    {
        const Panne panne(pannes, dossier.path());
        try {
            return ConserverFichier(chemin("a.TLM"), Octets);
        } catch (const Exception &e) {
            return e.Message();
        }
    }
};

// Hard links refused, then the rename that replaces nothing as well: the
// file is created at the name itself.
const QByteArray SansLiensNiRenommage = UnePanne("link", 1, EPERM) + ";" + UnePanne("renameat2", 1, EINVAL);

} // namespace

// A sync client puts a file at the free name between the lookup and the
// creation, whichever way the name is taken: that file stays as it was and
// the kept file takes the next name, whole, with the document's permissions.
TEST_F(PannesConserve, UnNomPrisEntreTempsNEstPasRemplace)
{
    const struct
    {
        const char *nom;
        QByteArray pannes;
    } cas[] = {
        // Whether the name is taken by a link or by a rename over it.
        {"par un lien", UnePrise("link", 1) + ";" + UnePrise("rename", 1)},
        {"sans liens physiques, par un renommage", UnePanne("link", 1, EPERM) + ";" + UnePrise("renameat2", 1)},
        {"sans liens ni renommage exclusif, à la création", SansLiensNiRenommage + ";" + UnePrise("open", 2)},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        documentSeul();
        EXPECT_EQ(conserver(c.pannes), chemin("a.original-2.TLM"));
        EXPECT_EQ(lire("a.original.TLM"), QByteArray("pris entre-temps"));
        EXPECT_EQ(lire("a.original-2.TLM"), Octets);
        EXPECT_EQ(permissions("a.original-2.TLM"), "640");
        EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.original-2.TLM", "a.original.TLM"}));
    }
}

// Each way of taking the name, and the calls that are made again: no
// temporary name stays beside it.
TEST_F(PannesConserve, ChaqueFaconDePrendreLeNomGardeLeFichierEntier)
{
    const struct
    {
        const char *nom;
        QByteArray pannes;
    } cas[] = {
        {"par un lien", {}},
        {"sans liens physiques, par un renommage", UnePanne("link", 1, EPERM)},
        {"sans liens ni renommage exclusif, créé à son nom", SansLiensNiRenommage},
        {"lien interrompu", UnePanne("link", 1, EINTR)},
        {"écriture interrompue", UnePanne("write", 1, EINTR)},
        // Nothing is renamed over anything.
        {"aucun renommage ordinaire", UnePanne("rename", 1, EIO)},
        // The temporary name is removed all the same: made again, tried again.
        {"effacement du nom temporaire interrompu", UnePanne("unlink", 1, EINTR)},
        {"effacement du nom temporaire raté une fois", UnePanne("unlink", 1, EIO)},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        documentSeul();
        EXPECT_EQ(conserver(c.pannes), chemin("a.original.TLM"));
        EXPECT_EQ(lire("a.original.TLM"), Octets);
        EXPECT_EQ(permissions("a.original.TLM"), "640");
        EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.original.TLM"}));
    }
}

// Each step failed in turn: the French message names the file, and nothing
// stays behind, neither under a kept name nor under a temporary one.
TEST_F(PannesConserve, UnEchecNeLaisseRien)
{
    const struct
    {
        const char *nom;
        QByteArray pannes;
        const char *cause;
    } cas[] = {
        {"création du fichier temporaire", UnePanne("open", 1, EDQUOT), "quota d'espace disque dépassé"},
        {"écriture", UnePanne("write", 1, ENOSPC), "disque plein"},
        {"synchronisation", UnePanne("fsync", 1, EIO), "erreur d'entrée-sortie du disque"},
        {"lien", UnePanne("link", 1, EIO), "erreur d'entrée-sortie du disque"},
        {"synchronisation du dossier", UnePanne("fsyncdossier", 1, EIO), "erreur d'entrée-sortie du disque"},
        {"sans liens physiques, renommage", UnePanne("link", 1, EPERM) + ";" + UnePanne("renameat2", 1, ENOSPC),
         "disque plein"},
        {"créé à son nom : création", SansLiensNiRenommage + ";" + UnePanne("open", 2, EDQUOT),
         "quota d'espace disque dépassé"},
        {"créé à son nom : écriture", SansLiensNiRenommage + ";" + UnePanne("write", 2, ENOSPC), "disque plein"},
        {"créé à son nom : synchronisation", SansLiensNiRenommage + ";" + UnePanne("fsync", 2, EIO),
         "erreur d'entrée-sortie du disque"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        documentSeul();
        EXPECT_EQ(conserver(c.pannes), "impossible d'enregistrer le fichier « " + chemin("a.original.TLM") +
                                           " » : " + QString::fromUtf8(c.cause));
        EXPECT_EQ(fichiers(), QStringList({"a.TLM"}));
        EXPECT_EQ(lire("a.TLM"), QByteArray("le document"));
    }
}
