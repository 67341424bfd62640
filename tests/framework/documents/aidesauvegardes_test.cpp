// The help page on the safety copies names the folders and the names of the
// automatic copies and of the temporary files: each name it gives is the one
// the program really writes, so that a user looking for a lost copy finds it.
#include "framework/dialogues/aide.h"

#include "framework/docfichfactice.h"
#include "framework/fenetrelancee.h"
#include "framework/fenetretest.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcmemo.h"
#include "utility/textes.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The texts of the <code> elements of the page, entities decoded.
QStringList codesDeLaPage()
{
    QFile f(QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../aide/sauvegardes.html")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    QStringList codes;
    static const QRegularExpression code(QStringLiteral("<code>([^<]*)</code>"));
    for (auto it = code.globalMatch(html); it.hasNext();)
        codes << it.next()
                     .captured(1)
                     .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                     .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return codes;
}

class AideSauvegardes : public GestionnaireDocuments
{
protected:
    void SetUp() override
    {
        GestionnaireDocuments::SetUp();
        df.DefinirIntervalleSvg(5);
    }

    // The copy the program writes of the active document, edited, its
    // process number replaced by the one the page takes as example.
    QString copieEcrite(const QString &texte)
    {
        const qsizetype deja = df.SLSVG().size();
        editer(texte);
        if (!QTest::qWaitFor([&] { return df.SLSVG().size() > deja; }, 30000))
            return QStringLiteral("(aucune copie)");
        return QFileInfo(df.SLSVG().last())
            .fileName()
            .replace(QString::number(QCoreApplication::applicationPid()), QStringLiteral("4321"));
    }

    const QStringList codes = codesDeLaPage();
};

} // namespace

TEST_F(AideSauvegardes, LesNomsDesCopiesSontCeuxQueLaPageDonne)
{
    ASSERT_FALSE(codes.isEmpty());
    // Beside the document, and under a number when a copy left behind holds the name.
    ouvrir("essai1.TLM", "v1");
    EXPECT_TRUE(codes.contains(copieEcrite("v2")));
    df.Fermer(false);
    df.FinAppli(); // a run ends; the next one finds a copy left behind
    df.DefinirIntervalleSvg(5);
    ecrire("essai1.TLM.SVG", "laissée");
    ASSERT_TRUE(df.Ouvrir(chemin("essai1.TLM")));
    EXPECT_TRUE(codes.contains(copieEcrite("v3")));
    df.Fermer(false);

    // Untitled, in the data folder, with the process number; then numbered too.
    ASSERT_TRUE(df.Nouveau());
    const QString sansTitre = copieEcrite("brouillon");
    EXPECT_TRUE(codes.contains(sansTitre)) << sansTitre.toStdString();
    df.FinAppli();
    df.DefinirIntervalleSvg(5);
    ecrire("copies/non enregistré-" + QString::number(QCoreApplication::applicationPid()) + ".TLM.SVG", "laissée");
    EXPECT_TRUE(codes.contains(copieEcrite("brouillon 2")));
    df.Fermer(false);

    // Read-only, in the data folder too.
    ecrire("essai1.TLM", "v1");
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("essai1.TLM")).constData(), 0444), 0);
    reponsesOuiNon = {true};
    ASSERT_TRUE(df.Ouvrir(chemin("essai1.TLM")));
    EXPECT_TRUE(codes.contains(copieEcrite("v4")));
    df.Fermer(false);

    // The temporary file of a save, as the page writes it, is one of the document's.
    ecrire(codes.filter(QStringLiteral(".enreg-")).value(0), "");
    EXPECT_EQ(TemporairesDuFichier(chemin("essai1.TLM")).size(), 1);
}

// The data folder the page names is the one the program takes, started as
// main starts it (its name "Talmir", no organisation).
TEST(AideSauvegardesDossier, LeDossierDesCopiesEstCeluiQueLaPageDonne)
{
    const QStringList codes = codesDeLaPage();
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const bool modeTest = QStandardPaths::isTestModeEnabled();
    QStandardPaths::setTestModeEnabled(false);
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Talmir"));
    const struct
    {
        const char *code;
        QByteArray xdgDataHome; // empty: unset
        QString dossier;
    } cas[] = {
        {"~/.local/share/Talmir", {}, QDir::homePath() + QStringLiteral("/.local/share/Talmir")},
        {"$XDG_DATA_HOME/Talmir", "/srv/donnees", QStringLiteral("/srv/donnees/Talmir")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.code);
        if (c.xdgDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_TRUE(codes.contains(QString::fromUtf8(c.code)));
        EXPECT_EQ(TDocFich().DossierCopies, c.dossier);
    }
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    QStandardPaths::setTestModeEnabled(modeTest);
    if (xdg.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdg);
}

namespace {

// The main window started as the program starts it, on a fake application.
class AideSauvegardesFenetre : public FenetreLancee
{
protected:
    void SetUp() override
    {
        FenetreLancee::SetUp();
        InstallerApplicationFactice();
        auto fenetre = std::make_unique<TFBaseM2>();
        fenetre->DebutAppli({});
        montrer(std::move(fenetre));
    }

    // What the mouse gives the window when it passes over a command with a
    // hint and then leaves it: the hint, then an empty one.
    void survolerUneCommande()
    {
        QWidget *bouton = f->TBrEdit->widgetForAction(f->Menus.AcFichNv);
        for (const QString &conseil : {f->Menus.AcFichNv->statusTip(), QString()}) {
            QStatusTipEvent e(conseil);
            QApplication::sendEvent(bouton, &e);
        }
    }
};

} // namespace

// The note of a failing automatic copy stays in the status bar, whatever
// hints the mouse shows there meanwhile, until a copy succeeds: the page
// promises it is said once and goes only then (or with the document).
TEST_F(AideSauvegardesFenetre, LaNoteDUneCopieRateeResteJusquAUneCopieReussie)
{
    ASSERT_TRUE(f->DF->Nouveau());
    attendre();
    ecrire(QStringLiteral("fichier"), "pas un dossier");
    f->DF->DossierCopies = chemin(QStringLiteral("fichier/copies"));
    f->MemoFich->setFocus();
    QTest::keyClicks(f->MemoFich, QStringLiteral("memo a garder"));
    ASSERT_TRUE(f->DC->EnregistrerChangements());
    f->DF->DefinirIntervalleSvg(5);
    QStatusBar *barre = f->statusBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !barre->currentMessage().isEmpty(); }, 30000));
    const QString note = barre->currentMessage();
    EXPECT_TRUE(note.startsWith(QStringLiteral("la copie automatique de secours a échoué : "))) << note.toStdString();
    survolerUneCommande();
    EXPECT_EQ(barre->currentMessage(), note);
    EXPECT_EQ(barre->toolTip(), note); // the whole of it, however narrow the window
    f->DF->DossierCopies = chemin(QStringLiteral("copies"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return barre->currentMessage().isEmpty(); }, 30000));
    survolerUneCommande();
    EXPECT_EQ(barre->currentMessage(), QString());
    EXPECT_EQ(barre->toolTip(), QString());

    QFile page(QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../aide/sauvegardes.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(page.readAll())
                    .simplified()
                    .contains(QStringLiteral("la barre d'état, en bas de la fenêtre, le dit une fois, sans "
                                             "interrompre la saisie ; la copie est réessayée 10 minutes plus tard et "
                                             "le message disparaît dès qu'une copie réussit, ou quand le document est "
                                             "fermé.")));
}
