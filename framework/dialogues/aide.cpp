/*
 * Builds help-topic page paths, decides where a help link leads, and walks the help pages from the
 * index to report the pages reached, the dead links and the orphan pages. Links and files are
 * compared by canonical path, so "..", symbolic links and folders with a shared prefix are judged
 * by where they really lie. ExplorerAide reads each page with lirePage, gathers its anchors and
 * its href/src values, and queues HTML pages breadth-first. It checks anchors only after every
 * page is read. The help file's name is one static optional, written by DefinirFichierAide and
 * read by FichierAideHtml.
 */
#include "aide.h"

#include "utility/exception.h"
#include "utility/systeme.h"
#include "utility/textes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

std::optional<QString> &fichierAideNomme()
{
    // An unset optional, not an empty text, is what makes FichierAideHtml fall back to the file
    // beside the executable.
    static std::optional<QString> fichier;
    return fichier;
}

bool estPageHtml(const QString &chemin)
{
    const QString ext = QFileInfo(chemin).suffix().toLower();
    return ext == QLatin1String("html") || ext == QLatin1String("htm");
}

bool estAdresseWeb(const QUrl &url)
{
    const QString schema = url.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto");
}

// The real path of a file that exists inside the real folder dossierReel
// (itself excluded); the empty text otherwise.
QString cheminDansDossier(const QString &dossierReel, const QString &chemin)
{
    if (dossierReel.isEmpty())
        return {};
    const QString reel = QFileInfo(chemin).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist. The trailing '/' keeps out the
    // folder itself and siblings sharing its prefix, e.g. /x/aide2/p.html against /x/aide.
    if (reel.isEmpty() || !reel.startsWith(dossierReel + QLatin1Char('/')))
        return {};
    return reel;
}

QString lirePage(const QString &chemin)
{
    QString texte;
    try {
        ChargerTexte(chemin, texte);
    } catch (const Exception &) {
        // An unreadable page counts as empty: it is still reached, but it gives no links and no
        // anchors.
        texte.clear();
    }
    return texte;
}

QSet<QString> ancresPage(const QString &html)
{
    static const QRegularExpression ancre(QStringLiteral(R"re(\b(?:id|name)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> ancres;
    for (auto it = ancre.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 holds a double-quoted value and group 2 a single-quoted one. isNull, not
        // isEmpty, is tested so that id="" still picks group 1.
        ancres.insert(m.captured(1).isNull() ? m.captured(2) : m.captured(1));
    }
    return ancres;
}

} // namespace

QString FichierAideHtml()
{
    const std::optional<QString> &nomme = fichierAideNomme();
    return nomme ? *nomme : RepertoireAppli() + NomFichierAideParDefaut;
}

void DefinirFichierAide(const QString &chemin)
{
    fichierAideNomme() = chemin;
}

QString PageRubriqueAide(const QString &fichierAide, const QString &rubrique)
{
    const QString nom = rubrique.trimmed();
    if (fichierAide.trimmed().isEmpty() || nom.isEmpty() || nom.startsWith(QLatin1Char('/')))
        return {};
    const QString dossier = QDir::cleanPath(QFileInfo(fichierAide).absolutePath());
    QString chemin = QDir::cleanPath(dossier + QLatin1Char('/') + nom);
    // cleanPath has already collapsed "..", so with folder /a/aide the topic "../x" becomes /a/x
    // and is refused.
    if (!chemin.startsWith(dossier + QLatin1Char('/')))
        return {};
    // Only a missing suffix adds ".html": "calcul" becomes "calcul.html", while "notes.v2" stays
    // as it is.
    if (QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".html");
    return chemin;
}

CibleLienAide ResoudreLienAide(const QString &dossier, const QUrl &depuis, const QUrl &lien)
{
    const QUrl url = depuis.resolved(lien);
    if (estAdresseWeb(url))
        return {CibleLienAide::Externe, url};
    if (!url.isLocalFile())
        return {};
    const QString reel = cheminDansDossier(QFileInfo(dossier).canonicalFilePath(), url.toLocalFile());
    if (reel.isEmpty() || !estPageHtml(reel) || !QFileInfo(reel).isFile())
        return {};
    QUrl page = QUrl::fromLocalFile(reel);
    // The fragment is copied back because the path rebuilt from reel carries none.
    page.setFragment(url.fragment());
    return {CibleLienAide::Page, page};
}

QStringList LiensPageHtml(const QString &html)
{
    static const QRegularExpression attribut(QStringLiteral(R"re(\b(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList liens;
    for (auto it = attribut.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        liens << (m.captured(1).isNull() ? m.captured(2) : m.captured(1));
    }
    return liens;
}

RapportAide ExplorerAide(const QString &index)
{
    RapportAide rapport;
    const QString dossierReel = QFileInfo(QFileInfo(index).absolutePath()).canonicalFilePath();
    const QString depart = cheminDansDossier(dossierReel, index);
    // An index that is missing or lies outside its folder is itself the one dead link, and nothing
    // is walked.
    if (depart.isEmpty()) {
        rapport.liensMorts << index;
        return rapport;
    }

    QStringList aVisiter{depart};
    QSet<QString> vues{depart};
    struct AncreDemandee
    {
        QString page, ancre, lien; // the target page, the anchor asked for, "page: link"
    };
    QList<AncreDemandee> ancresDemandees; // checked once every page is read
    QHash<QString, QSet<QString>> ancres;
    while (!aVisiter.isEmpty()) {
        const QString page = aVisiter.takeFirst();
        rapport.pagesAtteintes << page;
        const QString html = lirePage(page);
        ancres.insert(page, ancresPage(html));
        const QString nomPage = QDir(dossierReel).relativeFilePath(page);
        for (const QString &lien : LiensPageHtml(html)) {
            const QUrl url = QUrl::fromLocalFile(page).resolved(QUrl(lien));
            if (estAdresseWeb(url))
                continue;
            const QString cible = url.isLocalFile() ? cheminDansDossier(dossierReel, url.toLocalFile()) : QString();
            // This covers missing files, non-file schemes and links leading out of the folder. Web
            // addresses were skipped before this check.
            if (cible.isEmpty() || !QFileInfo(cible).isFile()) {
                rapport.liensMorts << nomPage + QStringLiteral(": ") + lien;
                continue;
            }
            if (!url.fragment().isEmpty())
                ancresDemandees.append({cible, url.fragment(), nomPage + QStringLiteral(": ") + lien});
            // A page is marked when it is queued, not when it is read, so each page is read once
            // even if many pages link to it.
            if (estPageHtml(cible) && !vues.contains(cible)) {
                vues.insert(cible);
                aVisiter << cible;
            }
        }
    }
    for (const AncreDemandee &d : ancresDemandees)
        if (ancres.contains(d.page) && !ancres.value(d.page).contains(d.ancre))
            rapport.liensMorts << d.lien;

    for (QDirIterator it(dossierReel, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        // Files whose real path lies outside the folder, such as symbolic links leading out, come
        // back empty and are skipped.
        const QString chemin = cheminDansDossier(dossierReel, it.next());
        if (!chemin.isEmpty() && estPageHtml(chemin) && !vues.contains(chemin))
            rapport.pagesOrphelines << chemin;
    }
    rapport.pagesOrphelines.sort();
    return rapport;
}
