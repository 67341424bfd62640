/*
 * Opens the program's settings keys and stores values into them. Reads fall back to the
 * distributor's organisation while the program's own key holds nothing. EcrireCle never lets Qt
 * write the real file: Qt writes into a copy beside it, the copy's bytes are read back through a
 * second copy and every value is compared, and only then do the verified bytes replace the file.
 * CopiesReglages names both copies and removes them on every exit path, exceptions included.
 */
#include "clereglages.h"

#include "exception.h"
#include "textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

const QString OrganisationReglages = QStringLiteral("KDW");
const QString DistributeurReglages = QStringLiteral("Vasq");

std::unique_ptr<QSettings> OuvrirCle(const QString &organisation, const QString &appli)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, appli);
}

bool CleExiste(const QSettings &s)
{
    // Both lists are checked because a key holding only groups has no child keys of its own.
    return !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
}

std::unique_ptr<QSettings> OuvrirCleLecture(const QString &appli)
{
    std::unique_ptr<QSettings> s = OuvrirCle(OrganisationReglages, appli);
    if (!CleExiste(*s))
        s = OuvrirCle(DistributeurReglages, appli);
    return s;
}

namespace {

// The copies made beside the key's file, removed whatever happens (with the
// lock files Qt makes beside them).
class CopiesReglages
{
public:
    explicit CopiesReglages(const QFileInfo &fichier)
    {
        // Hidden names beside the key's file, each object drawing its own random base-36 part.
        const QString base = fichier.absolutePath() + QStringLiteral("/.") + fichier.fileName() + QLatin1Char('.') +
                             QString::number(QRandomGenerator::global()->generate(), 36);
        ecrite = base + QStringLiteral(".ecrite");
        relue = base + QStringLiteral(".relue");
    }
    ~CopiesReglages()
    {
        // Each copy and its Qt ".lock" file is removed; a removal that fails is ignored.
        for (const QString &f : {ecrite, relue})
            for (const QString &nom : {f, f + QStringLiteral(".lock")})
                QFile::remove(nom);
    }
    CopiesReglages(const CopiesReglages &) = delete;
    CopiesReglages &operator=(const CopiesReglages &) = delete;

    QString ecrite;
    QString relue;
};

// Every value of a settings file, read from the file itself.
std::vector<std::pair<QString, QVariant>> Contenu(QSettings &s)
{
    std::vector<std::pair<QString, QVariant>> c;
    // allKeys gives full paths across every group, so the comparison covers the whole file, not
    // only the group written.
    for (const QString &cle : s.allKeys())
        c.emplace_back(cle, s.value(cle));
    return c;
}

} // namespace

bool EcrireCle(const QString &organisation, const QString &appli, const QString &groupe, const ValeursCle &valeurs,
               QString &fichier)
{
    fichier = OuvrirCle(organisation, appli)->fileName();
    const QFileInfo info(fichier);
    // A store that is no file (the registry of other systems) is written as it is.
    if (fichier.isEmpty() || info.isRelative() || fichier.startsWith(QLatin1Char('\\'))) {
        std::unique_ptr<QSettings> s = OuvrirCle(organisation, appli);
        if (!groupe.isEmpty())
            s->beginGroup(groupe);
        for (const auto &[nom, valeur] : valeurs)
            s->setValue(nom, valeur);
        s->sync();
        return s->status() == QSettings::NoError;
    }
    try {
        QDir().mkpath(info.absolutePath());
        CopiesReglages copies(info);
        QByteArray octets;
        const int code = LireOctetsFichier(fichier, octets);
        // ENOENT means no file yet, so the copy starts empty; any other read failure stops before
        // the file could lose its values.
        if (code != 0 && code != ENOENT)
            return false;
        EcrireFichierSansLien(copies.ecrite, octets);
        std::vector<std::pair<QString, QVariant>> attendu;
        {
            QSettings s(copies.ecrite, QSettings::IniFormat);
            if (!groupe.isEmpty())
                s.beginGroup(groupe);
            for (const auto &[nom, valeur] : valeurs)
                s.setValue(nom, valeur);
            // The group is closed so that Contenu sees every key of the file.
            if (!groupe.isEmpty())
                s.endGroup();
            s.sync();
            if (s.status() != QSettings::NoError)
                return false;
            attendu = Contenu(s);
        }
        // Read back under another name: Qt keeps what it wrote in memory, and
        // would answer from there for the same name.
        if (LireOctetsFichier(copies.ecrite, octets) != 0)
            return false;
        EcrireFichierSansLien(copies.relue, octets);
        QSettings relue(copies.relue, QSettings::IniFormat);
        if (relue.status() != QSettings::NoError || Contenu(relue) != attendu)
            return false;
        // Throws Exception on failure, which the catch below turns into false while the key's file
        // stays as it was.
        EcrireFichierSur(fichier, octets);
    } catch (const Exception &) {
        return false;
    }
    return true;
}
