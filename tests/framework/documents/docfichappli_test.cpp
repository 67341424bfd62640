/*
 * Tests how TDocFich starts and ends the application. DebutAppli loads the settings through the
 * ReglagesFenetre store's OnChargeReg event, then fires OnDebutAppli, then opens the document
 * named on the command line. FinAppli writes the recent files and the default folder back through
 * OnRangeReg. SetUp sends the native user-scope settings to a temporary folder. stockage() opens
 * that same store, so tests can seed or read the "FBaseM2/..." keys directly. Each document under
 * test must go through relier so that its events are tied to the shared store wr.
 */
#include "framework/documents/docfich.h"

#include "common/cheminreglages.h"
#include "framework/docfichfactice.h"
#include "framework/documents/histofichiers.h"
#include "utility/winreg.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The main window's settings store: its load and store events carry the
// recent files and the default folder, as the window's do.
class ReglagesFenetre : public TWinReg
{
public:
    // "FBaseM2" is the group that prefixes every key the tests read back through stockage(), and
    // the application name set here is the one stockage() opens.
    ReglagesFenetre() : TWinReg(QStringLiteral("FBaseM2"), true) { SetNomAppli(QStringLiteral("TalmirTestDoc")); }

protected:
    // The window hooks are stubbed, so the store loads and saves with no real window behind it.
    bool AUneFiche() const override { return true; }
    void AppliquerPlacement(const PlacementFiche &, bool) override {}
    void TraiterMessages() override {}
};

class Demarrage : public GestionnaireDocuments
{
protected:
    GardeCheminReglages gardeReglages;
    QTemporaryDir reglages;
    ReglagesFenetre wr;

    void SetUp() override
    {
        GestionnaireDocuments::SetUp();
        ASSERT_TRUE(reglages.isValid());
        // Points the native user-scope settings at the temporary folder before any load, so no
        // test reads or writes the user's real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        relier(df);
    }

    void relier(TDocFich &d)
    {
        d.CompWinReg = &wr;
        d.NomFicAide = QStringLiteral("Talmir.chm");
        // Logging first lets the startup test check that the settings come before "début". The
        // recents are read before the default folder.
        wr.OnChargeReg = [this, &d] {
            journal << QStringLiteral("réglages chargés");
            d.GetHistoF();
            d.SetDirDossDefaut(wr.GetStr(QStringLiteral("DossierParDefaut")));
        };
        // Mirrors the load event: the recents and the default folder are written under the same
        // keys they are read from.
        wr.OnRangeReg = [this, &d] {
            d.PutHistoF();
            wr.PutStr(QStringLiteral("DossierParDefaut"), d.DirDossDefaut());
        };
        d.OnDebutAppli = [this] { journal << QStringLiteral("début"); };
    }

    // Uses the same format, scope and application name as wr, so it sees exactly what wr stored.
    static QSettings stockage()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KDW"),
                         QStringLiteral("TalmirTestDoc"));
    }
};

} // namespace

TEST_F(Demarrage, LesReglagesLeDebutPuisLeDocumentDeLaLigneDeCommande)
{
    ecrire("mon essai.TLM", "x");
    // The document comes first and the switches follow. "/CFG:x" becomes "CFG=x" and "/B" becomes
    // "B=". Because "x" is not a number, the active configuration stays 0.
    df.DebutAppli(QLatin1Char(' '), {chemin("mon essai.TLM"), "/CFG:x", "/B"});

    // Order is settings, then the start event, then the command-line document.
    EXPECT_EQ(journal, (QStringList{"réglages chargés", "début", "lire mon essai.TLM 0"}));
    EXPECT_EQ(df.PathFichier(), chemin("mon essai.TLM"));
    EXPECT_EQ(df.ParamsLC(), (QStringList{"CFG=x", "B="}));
    EXPECT_EQ(df.ConfigActive(), 0);
    // Switch is true for "B", which has an empty value, and false for "CFG", which carries a
    // value, and false for "C", which is absent.
    EXPECT_TRUE(df.Switch("B"));
    EXPECT_FALSE(df.Switch("CFG"));
    EXPECT_FALSE(df.Switch("C"));
    const QString appli = QCoreApplication::applicationDirPath() + "/";
    EXPECT_EQ(df.DirAppli(), appli);
    EXPECT_EQ(df.FichierAide(), appli + "Talmir.chm");
    EXPECT_EQ(df.DirInitial(), QDir::currentPath() + "/");
    EXPECT_TRUE(df.DirWinTemp().endsWith("/"));
    ASSERT_EQ(menuNouveau.actions().size(), 1);
    EXPECT_EQ(menuNouveau.actions()[0]->text(), "Nouveau");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Demarrage, LignesDeCommande)
{
    ecrire("mon essai.TLM", "x");
    const struct
    {
        QStringList params; // "@" stands for the test's folder
        const char *ouvert; // empty: nothing opened
        int config;
    } cas[] = {
        // The document is not the first parameter: it is not opened.
        {{"/cfg:2", "@/mon essai.TLM"}, "", 2},
        // An absolute path alone opens.
        {{"@/mon essai.TLM"}, "mon essai.TLM", 0},
        // A document that does not exist opens nothing and shows nothing.
        {{"@/absent.TLM"}, "", 0},
        {{"/cfg:3"}, "", 3},
    };
    // Each case gets a fresh document wired by brancher and relier, with the journal cleared.
    // Fermer(false) closes it so the next case starts clean.
    for (const auto &c : cas) {
        QStringList params = c.params;
        for (QString &p : params)
            p.replace(QLatin1Char('@'), dossier.path());
        TDocFich d;
        brancher(d);
        relier(d);
        journal.clear();
        d.DebutAppli(QLatin1Char(' '), params);
        EXPECT_EQ(d.PathFichier(), *c.ouvert ? chemin(c.ouvert) : QString()) << params.join(' ').toStdString();
        EXPECT_EQ(d.ConfigActive(), c.config) << params.join(' ').toStdString();
        // The configuration chosen on the command line also reaches the settings store.
        EXPECT_EQ(wr.NumConfig(), c.config);
        EXPECT_TRUE(messages.isEmpty());
        d.Fermer(false);
    }
}

TEST_F(Demarrage, LesRecentsTraversentLesReglages)
{
    QStringList chemins;
    // Builds 20 paths: 18 numbered ones plus two that differ only in case and contain commas and
    // quotes.
    for (int i = 1; i <= 18; ++i)
        chemins << QStringLiteral("/calculs/cloche %1.TLM").arg(i);
    chemins << "/calculs/a,b \"c\".TLM"
            << "/calculs/A,B \"C\".TLM"; // 20, two differing in case
    // The comma-separated form must survive names that themselves hold commas and quotes.
    stockage().setValue("FBaseM2/HistoFichiers", TexteVirgules(chemins));

    df.DebutAppli(QLatin1Char(' '), {});
    EXPECT_EQ(df.Recents(), chemins); // all of them, in order

    // Only the first 17 are stored, in order.
    df.FinAppli();
    // Shutdown keeps only the first 17 entries, in their loaded order.
    EXPECT_EQ(LireTexteVirgules(stockage().value("FBaseM2/HistoFichiers").toString()), chemins.mid(0, 17));
}

TEST_F(Demarrage, UnDoublonStockeNeDonneQuUneEntree)
{
    // "/d/./a.TLM" is the same file as "/d/a.TLM", so loading keeps only the first one.
    stockage().setValue("FBaseM2/HistoFichiers", "/d/a.TLM,/d/b.TLM,/d/./a.TLM");
    df.DebutAppli(QLatin1Char(' '), {});
    EXPECT_EQ(df.Recents(), (QStringList{"/d/a.TLM", "/d/b.TLM"}));
}

TEST_F(Demarrage, SansRecentsStockesLeSousMenuResteVide)
{
    df.DebutAppli(QLatin1Char(' '), {});
    EXPECT_TRUE(df.Recents().isEmpty());
    df.FinAppli();
    // With no recents, an empty string is still written.
    EXPECT_EQ(stockage().value("FBaseM2/HistoFichiers").toString(), "");
}

TEST_F(Demarrage, LeDossierParDefautStockeAvecUnSeulSeparateurFinal)
{
    df.DebutAppli(QLatin1Char(' '), {});
    EXPECT_EQ(df.DirDossDefaut(), QDir::currentPath() + "/"); // nothing stored
    const struct
    {
        QString ecrit, stocke;
    } cas[] = {
        {"", QDir::currentPath() + "/"},
        {"  ", QDir::currentPath() + "/"},
        {"/tmp", "/tmp/"},
        {"/tmp//", "/tmp/"},
        {"/tmp/x/..", "/tmp/"},
        {"/", "/"},
        {"Calculs", QDir::currentPath() + "/Calculs/"},
    };
    for (const auto &c : cas) {
        df.SetDirDossDefaut(c.ecrit);
        EXPECT_EQ(df.DirDossDefaut(), c.stocke) << c.ecrit.toStdString();
    }
    df.SetDirDossDefaut(dossier.path());
    df.FinAppli();
    EXPECT_EQ(stockage().value("FBaseM2/DossierParDefaut").toString(), dossier.path() + "/");
}
