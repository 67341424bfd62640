// What the help pages and the README say, held against what the program
// does. Each statement here once promised more than the program did: the
// page's text and the program's behaviour are checked together, so that
// neither can drift from the other unseen.
#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/notecalcul.h"
#include "common/dossiertemp.h"
#include "framework/dialogues/langues.h"
#include "framework/dialogues/menuaideperso.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetrelancee.h"
#include "framework/modaux.h"
#include "framework/sorties/htmltable.h"
#include "framework/sorties/listeur.h"
#include "framework/sorties/pageweb.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// A file of the sources: the help pages, the README, the languages.
QString Source(const QString &relatif)
{
    return QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../") + relatif);
}

// Its text with every run of blanks and line breaks made one space, so that
// the pages may be wrapped anew.
QString Lire(const QString &relatif)
{
    QFile f(Source(relatif));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "illisible : " << relatif.toStdString();
    return QString::fromUtf8(f.readAll()).simplified();
}

// Catches what would be handed to the desktop's opener.
class OuvreurFactice : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> ouverts;
public slots:
    void ouvrir(const QUrl &url) { ouverts << url; }
};

} // namespace

// The Langue menu names the language of the outputs for the session and
// does nothing more: the calculation note is the same, in French, whatever
// language is chosen; the choice is gone when the program starts again.
// The pages and the README say that, and no longer that it chooses the
// language of the notes.
TEST(AideConforme, LaLangueNeChangePasLaNote)
{
    ViderTextesNdC();
    DefinirFichierTextesNdC(Source(S("textesndc.txt")));
    ASSERT_TRUE(ChargerTextesNdC(false));
    StyleHtmlListeur = StyleNote();
    TData d = ClocheExemple();
    CalculerTalmir(d);
    const auto note = [&] {
        PageWeb page;
        AfficherNdC(page, S("Cloche 1"), d, true, true);
        return page.Texte();
    };
    const QString premiere = note();
    EXPECT_TRUE(premiere.contains(S("RESULTATS")));
    EXPECT_TRUE(premiere.contains(S("Méthode de calcul")));
    const QStringList langues = EtatTextesNdC().Langues.split(CRLF, Qt::SkipEmptyParts);
    ASSERT_GE(langues.size(), 2);
    for (const QString &langue : langues) {
        SCOPED_TRACE(langue.toStdString());
        SetLangue(langue);
        EXPECT_EQ(LangueCourante(), langue);
        EXPECT_EQ(note(), premiere);
    }
    // What the next start reads: the first language again.
    ASSERT_TRUE(ChargerTextesNdC(false));
    EXPECT_EQ(LangueCourante(), langues.first());
    Listeur().DefinirDestSorties(nullptr, nullptr, ModeAucun, false, false);
    DefinirFichierTextesNdC(QString());
    ViderTextesNdC();

    const QString reglages = Lire(S("aide/reglages.html"));
    EXPECT_TRUE(reglages.contains(S("<b>Sélection de la langue pour les sorties</b>")));
    EXPECT_TRUE(reglages.contains(S("Le choix vaut jusqu'à la fin de la séance")));
    EXPECT_TRUE(reglages.contains(S("chaque séance commence avec la première langue du fichier")));
    EXPECT_TRUE(Lire(S("aide/note.html"))
                    .contains(S("La note est rédigée en français ; le menu <a href=\"reglages.html#langue\">Langue</a> "
                                "ne la change pas.")));
    for (const char *page : {"aide/index.html", "aide/note.html", "aide/reglages.html", "README.md"}) {
        SCOPED_TRACE(page);
        const QString texte = Lire(S(page));
        EXPECT_FALSE(texte.contains(S("langue des notes")));
        EXPECT_FALSE(texte.contains(S("langues des notes")));
    }
}

namespace {

class AideConformeFenetre : public FenetreLancee
{
protected:
    void demarrer() { montrer(DemarrerTalmir({})); }
};

} // namespace

// "enregistrer Sous..." writes the name as it was typed, its capitals kept,
// with the extension .TLM when it has none: the page's own example.
TEST_F(AideConformeFenetre, EnregistrerSousGardeLaCasseDuNom)
{
    const QString page = Lire(S("aide/documents.html"));
    EXPECT_FALSE(page.contains(S("en minuscules")));
    EXPECT_TRUE(page.contains(S("garde ses majuscules et ses minuscules")));
    EXPECT_TRUE(page.contains(S("<code>Clocher Sud</code> est enregistré <code>Clocher Sud.TLM</code>")));

    demarrer();
    f->Menus.AcFichNv->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    RepondreFichier(chemin(S("Clocher Sud")));
    f->Menus.AcFichEnrSous->trigger();
    attendre();
    const QString ecrit = chemin(S("Clocher Sud.TLM"));
    EXPECT_EQ(FichPb->pathF, ecrit);
    EXPECT_TRUE(QFile::exists(ecrit)) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QDir(dossier.path()).entryList({S("*.TLM"), S("*.tlm")}, QDir::Files), QStringList{S("Clocher Sud.TLM")});
}

namespace {

class AideConformePerso : public DossierTemp
{
protected:
    QStringList messages;
    void SetUp() override
    {
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
    }
    void TearDown() override { DefinirAfficheurMessage({}); }
};

} // namespace

// A program in AIDE_PERSO is listed in the menu and refused when chosen,
// with the message the page quotes; a document beside it opens.
TEST_F(AideConformePerso, UnProgrammeEstListeEtRefuse)
{
    OuvreurFactice ouvreur;
    QDesktopServices::setUrlHandler(S("file"), &ouvreur, "ouvrir");
    ASSERT_TRUE(QDir(dossier.path()).mkdir(S("AIDE_PERSO")));
    ecrire(S("AIDE_PERSO/outil.sh"), "#!/bin/sh\necho bonjour\n");
    ecrire(S("AIDE_PERSO/fiche.txt"), "aide-mémoire");
    QMenu menu;
    ConstruireMenuAidePerso(&menu, chemin(S("AIDE_PERSO")), S("*.*"));
    QStringList libelles;
    for (const QAction *a : menu.actions())
        libelles << a->text();
    EXPECT_EQ(libelles, (QStringList{S("fiche.txt"), S("outil.sh")}));

    menu.actions().at(1)->trigger();
    EXPECT_TRUE(ouvreur.ouverts.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    const QString raison = messages.first().section(QLatin1Char('\r'), 1);
    EXPECT_EQ(messages.first().section(QLatin1Char('\r'), 0, 0), S("outil.sh :"));
    menu.actions().at(0)->trigger();
    EXPECT_EQ(ouvreur.ouverts.size(), 1);
    QDesktopServices::unsetUrlHandler(S("file"));

    const QString page = Lire(S("aide/reglages.html"));
    EXPECT_TRUE(page.contains(S("figure dans le menu mais n'est pas lancé")));
    EXPECT_TRUE(page.contains(S("« ") + raison + S(" »"))) << raison.toStdString();
    EXPECT_FALSE(page.contains(S("ni montrés ni lancés")));
}

// The README's test section fell behind the suite: an entry of CTest, a
// label or a folder of tests/ added without a word there. Every entry and
// label tests/CMakeLists.txt declares is named in the section, every
// folder of tests/ in the layout.
TEST(Readme, NommeChaqueEntreeDesTestsEtChaqueDossier)
{
    const QString readme = Lire(S("README.md"));
    const qsizetype debutTests = readme.indexOf(S("## Tests"));
    const qsizetype debutOrganisation = readme.indexOf(S("## Organisation"));
    ASSERT_GE(debutTests, 0);
    ASSERT_GT(debutOrganisation, debutTests);
    const QString tests = readme.mid(debutTests, debutOrganisation - debutTests);
    const QString organisation = readme.mid(debutOrganisation);

    QFile f(Source(S("tests/CMakeLists.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString cmake;
    for (const QString &ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!ligne.trimmed().startsWith(QLatin1Char('#')))
            cmake += ligne + QLatin1Char('\n');

    QStringList entrees;
    // A layer's program, its tests one by one and the program in one process.
    QRegularExpression couche(S("^talmir_tests\\((\\w+) "), QRegularExpression::MultilineOption);
    for (auto it = couche.globalMatch(cmake); it.hasNext();) {
        const QString nom = it.next().captured(1);
        entrees << nom + S("_tests") << nom + S("_tests_en_un_processus");
    }
    // The other programs whose tests are discovered one by one.
    QRegularExpression decouverts(S("gtest_discover_tests\\((\\w+)"));
    for (auto it = decouverts.globalMatch(cmake); it.hasNext();)
        if (const QString nom = it.next().captured(1); !nom.contains(QLatin1Char('$')))
            entrees << nom;
    // The entries named as they are.
    QRegularExpression nommes(S("add_test\\(NAME ([\\w.]+)"));
    for (auto it = nommes.globalMatch(cmake); it.hasNext();)
        entrees << it.next().captured(1);
    // The file read as it is written, else nothing below would be checked.
    ASSERT_TRUE(entrees.contains(S("bell_tests_en_un_processus"))) << entrees.join(QLatin1Char(' ')).toStdString();
    for (const QString &e : entrees)
        EXPECT_TRUE(tests.contains(QLatin1Char('`') + e + QLatin1Char('`'))) << e.toStdString();

    QRegularExpression etiquettes(S("LABELS (\\w+)"));
    bool uneEtiquette = false;
    for (auto it = etiquettes.globalMatch(cmake); it.hasNext();) {
        const QString e = it.next().captured(1);
        uneEtiquette = true;
        EXPECT_TRUE(tests.contains(QLatin1Char('`') + e + QLatin1Char('`'))) << e.toStdString();
    }
    EXPECT_TRUE(uneEtiquette);

    for (const QString &d : QDir(Source(S("tests"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(organisation.contains(S("`tests/") + d + S("/`"))) << d.toStdString();
}

#include "aideconforme_test.moc"
