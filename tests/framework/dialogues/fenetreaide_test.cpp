/*
 * Tests the help window. One FenetreAide is shown by AfficherIndexAide or AfficherRubriqueAide and
 * reused for every later request. The tests check its back, forward and index navigation, that it
 * stays inside the help folder, the message for a missing page, screenshots, and its placement
 * over the main window. SetUp sends messages into a list and points the help at the delivered
 * index. TearDown deletes any open window, clears the message hook and restores the default help
 * path, so every test starts with no window.
 */
#include "framework/dialogues/fenetreaide.h"

#include "common/dossiertemp.h"
#include "framework/dialogues/aide.h"
#include "framework/ecran/placement.h"
#include "framework/impression.h"
#include "utility/systeme.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

QString aideLivree()
{
    // TALMIR_TEST_DATA is the test data folder. The help lies two levels up, in aide/index.html,
    // and cleanPath removes the "..".
    return QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../aide/index.html"));
}

class FenetreAideTest : public DossierTemp
{
protected:
    QStringList messages;

    void SetUp() override
    {
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
        DefinirFichierAide(aideLivree());
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing in C++, so this also holds for tests that opened no
        // window.
        delete FenetreAideOuverte();
        DefinirAfficheurMessage({});
        DefinirFichierAide(RepertoireAppli() + NomFichierAideParDefaut);
    }

    // Only the file name is compared, so the checks do not depend on where the help is installed.
    static QString nomPage(const FenetreAide *f) { return QFileInfo(f->PageCourante()).fileName(); }
};

} // namespace

TEST_F(FenetreAideTest, PrecedentSuivantEtIndex)
{
    FenetreAide *f = AfficherIndexAide();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(nomPage(f), QStringLiteral("index.html"));
    // On the first page the history is empty, so both buttons start disabled.
    EXPECT_FALSE(f->BoutonPrecedent()->isEnabled());
    EXPECT_FALSE(f->BoutonSuivant()->isEnabled());

    f->SuivreLien(QUrl(QStringLiteral("calcul.html")));
    EXPECT_EQ(nomPage(f), QStringLiteral("calcul.html"));
    // A link with a fragment loads the page and keeps the anchor in the view's source URL.
    f->SuivreLien(QUrl(QStringLiteral("note.html#dessin")));
    EXPECT_EQ(nomPage(f), QStringLiteral("note.html"));
    EXPECT_EQ(f->Vue()->source().fragment(), QStringLiteral("dessin"));

    // Going back from note to calcul leaves a page ahead, which enables Next.
    QTest::mouseClick(f->BoutonPrecedent(), Qt::LeftButton);
    EXPECT_EQ(nomPage(f), QStringLiteral("calcul.html"));
    EXPECT_TRUE(f->BoutonSuivant()->isEnabled());
    QTest::mouseClick(f->BoutonPrecedent(), Qt::LeftButton);
    EXPECT_EQ(nomPage(f), QStringLiteral("index.html"));
    EXPECT_FALSE(f->BoutonPrecedent()->isEnabled());
    QTest::mouseClick(f->BoutonSuivant(), Qt::LeftButton);
    EXPECT_EQ(nomPage(f), QStringLiteral("calcul.html"));
    // The index button jumps to index.html from any page.
    QTest::mouseClick(f->BoutonIndex(), Qt::LeftButton);
    EXPECT_EQ(nomPage(f), QStringLiteral("index.html"));
    // Ordinary navigation reports nothing.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FenetreAideTest, UnLienHorsDeLAideNeMeneNullePart)
{
    FenetreAide *f = AfficherRubriqueAide(QStringLiteral("saisie"));
    ASSERT_NE(f, nullptr);
    // Both a relative link that climbs out of the help folder and an absolute file URL leave the
    // current page as it is.
    f->SuivreLien(QUrl(QStringLiteral("../textesndc.txt")));
    f->SuivreLien(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(nomPage(f), QStringLiteral("saisie.html"));
    // A direct request for a page outside the help is refused with false and changes nothing.
    EXPECT_FALSE(f->AfficherPage(QStringLiteral("/etc/passwd")));
    EXPECT_EQ(nomPage(f), QStringLiteral("saisie.html"));
}

TEST_F(FenetreAideTest, UneSeuleFenetrePourToutesLesDemandes)
{
    FenetreAide *f = AfficherRubriqueAide(QStringLiteral("profils"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(nomPage(f), QStringLiteral("profils.html"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Aide de Talmir - Générer les profils par le diamètre"));
    // A second request returns the same window, not a new one.
    EXPECT_EQ(AfficherRubriqueAide(QStringLiteral("sauvegardes.html")), f);
    EXPECT_EQ(nomPage(f), QStringLiteral("sauvegardes.html"));
    EXPECT_EQ(AfficherIndexAide(), f);
    EXPECT_EQ(nomPage(f), QStringLiteral("index.html"));
}

TEST_F(FenetreAideTest, RienNeSOuvreSansFichierDAide)
{
    // An empty help path opens nothing and shows no message, unlike a path to a missing file.
    DefinirFichierAide(QString());
    EXPECT_EQ(AfficherIndexAide(), nullptr);
    EXPECT_EQ(AfficherRubriqueAide(QStringLiteral("calcul")), nullptr);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FenetreAideTest, UnePageAbsenteEstSignalee)
{
    const struct
    {
        const char *fichierAide; // relative to the temporary folder
        const char *rubrique;    // empty: the index
        const char *absente;
    } cas[] = {
        {"aide/index.html", "", "aide/index.html"},
        {"aide/index.html", "Nouveautes", "aide/Nouveautes.html"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.rubrique);
        messages.clear();
        DefinirFichierAide(chemin(QString::fromUtf8(c.fichierAide)));
        // An empty topic asks for the index.
        FenetreAide *f = *c.rubrique ? AfficherRubriqueAide(QString::fromUtf8(c.rubrique)) : AfficherIndexAide();
        EXPECT_EQ(f, nullptr);
        // The message gives the cleaned path of the missing page, beside the help file. For
        // example, topic "Nouveautes" gives aide/Nouveautes.html.
        EXPECT_EQ(messages, QStringList(QStringLiteral("pas trouvé l'aide : ") +
                                        QDir::cleanPath(chemin(QString::fromUtf8(c.absente)))));
    }
}

TEST_F(FenetreAideTest, Image)
{
    FenetreAide *f = AfficherIndexAide();
    ASSERT_NE(f, nullptr);
    // A fixed size makes successive screenshots comparable.
    f->resize(760, 620);
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(f->grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/fenetreaide.png")));
    // The same window f is grabbed again, since the topic request reuses it.
    ASSERT_NE(AfficherRubriqueAide(QStringLiteral("calcul")), nullptr);
    EXPECT_TRUE(f->grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/fenetreaide_calcul.png")));
}

// The help opens over the middle of the main window, and wholly inside the
// screen's available area even when the main window stands in a corner.
TEST_F(FenetreAideTest, SOuvreAuCentreDeLaFenetrePrincipaleDansLEcran)
{
    QWidget principale;
    principale.setObjectName(QStringLiteral("FBaseM2"));
    TWinRegFiche maitre(&principale, true);
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *cas;
        QRect place;
        bool centree;
    } cas[] = {
        {"au milieu de l'écran", QRect(zone.center() - QPoint(250, 200), QSize(500, 400)), true},
        {"dans le coin en bas à droite", QRect(zone.bottomRight() - QPoint(299, 199), QSize(300, 200)), false},
        {"dans le coin en haut à gauche", QRect(zone.topLeft(), QSize(300, 200)), false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        principale.setGeometry(c.place);
        principale.show();
        FenetreAide *f = AfficherIndexAide();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(zone.contains(f->frameGeometry()));
        // Corner cases only check containment, because centring there would push the help off the
        // screen.
        if (c.centree) {
            EXPECT_EQ(f->frameGeometry().center(), principale.frameGeometry().center());
        }
        // Deleting the window lets the next case open a new one and place it again.
        delete f;
    }
}
