/*
 * Checks the help viewer's helpers: how a topic becomes a page path, which links a page holds,
 * where a link leads, and what a crawl from the index reports. The cases for topics and link lists
 * run on fixed strings. The DossierAide fixture builds a small help tree in a temporary folder,
 * with a symbolic link pointing outside it, so that link resolution and exploration are checked
 * against real files. The last two tests read the help folder installed with the program, found
 * relative to the test data folder.
 */
#include "framework/dialogues/aide.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"
#include "utility/systeme.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Two levels above the test data folder; cleanPath folds the .. parts away, so the paths built
// from it carry no climbs.
QString dossierAideLivre()
{
    return QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../aide"));
}

// A small help folder with a page of every kind, and a file beside it.
class DossierAide : public DossierTemp
{
protected:
    // Help folder inside the temporary folder, set in SetUp and given as the root that links must
    // stay within.
    QString aide;

    void SetUp() override
    {
        // mkpath makes aide and aide/images in one call; a failure stops SetUp before any file is
        // written.
        ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("aide/images")));
        aide = chemin("aide");
        ecrire("secret.html", "<p>hors de l'aide</p>");
        ecrire("aide/image.png", "png");
        ecrire("aide/fiche.txt", "texte");
        ecrire("aide/index.html", "<a href=\"page.html\">page</a>");
        ecrire("aide/page.html", "<h2 id=\"haut\">page</h2>");
        ecrire("aide/images/sous.htm", "<p>sous</p>");
        // lien.html sits inside the help folder but leads to secret.html outside it, so a link is
        // judged by where it really goes, not by its name.
        ASSERT_TRUE(QFile::link(chemin("secret.html"), chemin("aide/lien.html")));
    }

    // file: URL of a path relative to the temporary folder, used as the page a link is followed
    // from.
    QUrl url(const QString &nom) const { return QUrl::fromLocalFile(chemin(nom)); }
};

} // namespace

TEST(Aide, PageDUneRubrique)
{
    // Each case gives the index file, the topic asked for and the page expected; an empty page
    // means the topic is refused.
    const struct
    {
        const char *fichier, *rubrique, *page;
    } cas[] = {
        {"/opt/talmir/aide/index.html", "calcul", "/opt/talmir/aide/calcul.html"},
        {"/opt/talmir/aide/index.html", "Nouveautes.htm", "/opt/talmir/aide/Nouveautes.htm"},
        {"/opt/talmir/aide/index.html", " note ", "/opt/talmir/aide/note.html"},
        {"/opt/talmir/aide/index.html", "images/schema", "/opt/talmir/aide/images/schema.html"},
        {"/opt/talmir/aide/index.html", "../textesndc.txt", ""},
        {"/opt/talmir/aide/index.html", "/etc/passwd", ""},
        {"/opt/talmir/aide/index.html", "", ""},
        {"", "calcul", ""},
    };
    // The cases show the rules: .html is added only when the topic has no extension, spaces around
    // it are trimmed, a subfolder is kept, while a climb with .., an absolute path, an empty topic
    // or an empty help file all give an empty page.
    for (const auto &c : cas) {
        // All cases share one EXPECT, so the trace names the failing one.
        SCOPED_TRACE(std::string(c.fichier) + " " + c.rubrique);
        EXPECT_EQ(PageRubriqueAide(QString::fromUtf8(c.fichier), QString::fromUtf8(c.rubrique)),
                  QString::fromUtf8(c.page));
    }
}

TEST(Aide, FichierAideParDefautACoteDuProgramme)
{
    // By default the help is aide/index.html beside the program; an empty name clears it, and any
    // other name comes back as given.
    EXPECT_TRUE(FichierAideHtml().endsWith(QStringLiteral("/aide/index.html")));
    DefinirFichierAide(QString());
    EXPECT_EQ(FichierAideHtml(), QString());
    DefinirFichierAide(QStringLiteral("/opt/talmir/aide/index.html"));
    EXPECT_EQ(FichierAideHtml(), QStringLiteral("/opt/talmir/aide/index.html"));
    // Puts the default back so later tests in the same process find the help beside the program
    // again.
    DefinirFichierAide(RepertoireAppli() + NomFichierAideParDefaut);
}

TEST(Aide, LiensDUnePage)
{
    // Both href and src are gathered, whatever the letter case of tag and attribute, with either
    // quote and spaces around the equals sign, in the order they appear; a fragment stays with its
    // link, and an anchor with only a name adds nothing.
    EXPECT_EQ(LiensPageHtml(QStringLiteral("<link rel=\"stylesheet\" href=\"style.css\"><A HREF='a.html#x'>a</A>"
                                           "<img src=\"i.png\"><a name=\"ici\"></a><a href = \"b.html\">")),
              QStringList({"style.css", "a.html#x", "i.png", "b.html"}));
}

TEST_F(DossierAide, OuMeneUnLien)
{
    const QUrl depuis = url("aide/index.html");
    // Pages keep their fragment, a lone fragment stays on the page it came from, web and mail
    // addresses are external, and everything else is refused: a climb out of the folder, a link
    // whose real target is outside, a missing file, a file that is not an .html or .htm page, a
    // folder, a file: URL and a javascript: scheme.
    const struct
    {
        const char *lien;
        CibleLienAide::Genre genre;
        const char *cible; // relative to the temporary folder, or an address
    } cas[] = {
        {"page.html", CibleLienAide::Page, "aide/page.html"},
        {"page.html#haut", CibleLienAide::Page, "aide/page.html#haut"},
        {"#ici", CibleLienAide::Page, "aide/index.html#ici"},
        {"images/sous.htm", CibleLienAide::Page, "aide/images/sous.htm"},
        {"https://exemple.org/cloches", CibleLienAide::Externe, "https://exemple.org/cloches"},
        {"mailto:aide@exemple.org", CibleLienAide::Externe, "mailto:aide@exemple.org"},
        {"../secret.html", CibleLienAide::Refuse, ""},
        {"lien.html", CibleLienAide::Refuse, ""},
        {"absente.html", CibleLienAide::Refuse, ""},
        {"fiche.txt", CibleLienAide::Refuse, ""},
        {"image.png", CibleLienAide::Refuse, ""},
        {"images", CibleLienAide::Refuse, ""},
        {"file:///etc/passwd", CibleLienAide::Refuse, ""},
        {"javascript:alert(1)", CibleLienAide::Refuse, ""},
    };
    // The expected page URLs use the canonical path of the temporary folder, which can differ from
    // dossier.path() when that path goes through a symbolic link.
    const QString reel = QFileInfo(dossier.path()).canonicalFilePath() + QLatin1Char('/');
    for (const auto &c : cas) {
        SCOPED_TRACE(c.lien);
        const CibleLienAide cible = ResoudreLienAide(aide, depuis, QUrl(QString::fromUtf8(c.lien)));
        EXPECT_EQ(cible.genre, c.genre);
        // Only pages and external links carry a URL to compare; a refused link is checked by its
        // kind alone.
        if (c.genre == CibleLienAide::Page) {
            EXPECT_EQ(cible.url.toString(), QUrl::fromLocalFile(reel).toString() + QString::fromUtf8(c.cible));
        } else if (c.genre == CibleLienAide::Externe) {
            EXPECT_EQ(cible.url.toString(), QString::fromUtf8(c.cible));
        }
    }
}

TEST_F(DossierAide, LExplorationTrouveLesLiensMortsEtLesPagesOrphelines)
{
    // index.html is rewritten to hold one link of each fate: a page with an anchor it has, the
    // same page with an anchor it lacks, two links leading outside, a stylesheet that is missing,
    // an image and an external address.
    ecrire("aide/index.html", "<link rel=\"stylesheet\" href=\"style.css\">"
                              "<a href=\"page.html#haut\">1</a> <a href=\"page.html#bas\">2</a>"
                              "<a href=\"../secret.html\">3</a> <a href=\"lien.html\">4</a>"
                              "<img src=\"image.png\"> <a href=\"https://exemple.org\">5</a>");
    const RapportAide r = ExplorerAide(chemin("aide/index.html"));
    const QString reel = QFileInfo(aide).canonicalFilePath() + QLatin1Char('/');
    // Only index.html and page.html are reached; the image and the external address count neither
    // as pages nor as dead links.
    EXPECT_EQ(r.pagesAtteintes, QStringList({reel + "index.html", reel + "page.html"}));
    // Each dead link reads as page: link; the missing anchor page.html#bas is listed after the
    // links whose file is missing or outside.
    EXPECT_EQ(r.liensMorts, QStringList({"index.html: style.css", "index.html: ../secret.html", "index.html: lien.html",
                                         "index.html: page.html#bas"}));
    // images/sous.htm exists but nothing links to it.
    EXPECT_EQ(r.pagesOrphelines, QStringList(reel + "images/sous.htm"));
}

// The help installed with the program: every page is reached from the
// index, and no link leads nowhere.
TEST(AideLivree, ToutesLesPagesAtteintesSansLienMort)
{
    const QString aide = dossierAideLivre();
    const RapportAide r = ExplorerAide(aide + QStringLiteral("/index.html"));
    EXPECT_TRUE(r.liensMorts.isEmpty()) << r.liensMorts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.pagesOrphelines.isEmpty()) << r.pagesOrphelines.join(QLatin1Char('\n')).toStdString();
    QStringList pages;
    for (const QString &p : r.pagesAtteintes)
        pages << QFileInfo(p).fileName();
    // Sorted by file name so the check holds whatever order the crawl reaches the pages in.
    pages.sort();
    EXPECT_EQ(pages, QStringList({"calcul.html", "documents.html", "index.html", "note.html", "profils.html",
                                  "reglages.html", "saisie.html", "sauvegardes.html"}));
}

// Every page is a French page in UTF-8 with a title and the way back to the index.
TEST(AideLivree, ChaquePageATitreEtRetourAuSommaire)
{
    const QString aide = dossierAideLivre();
    // Only .html files directly in the help folder are read, as UTF-8.
    for (const QString &nom : QDir(aide).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        SCOPED_TRACE(nom.toStdString());
        QFile f(aide + QLatin1Char('/') + nom);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"fr\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))));
        // index.html is the page the others return to, so it alone needs no link back.
        if (nom != QLatin1String("index.html")) {
            EXPECT_TRUE(LiensPageHtml(html).contains(QStringLiteral("index.html")));
        }
    }
}
