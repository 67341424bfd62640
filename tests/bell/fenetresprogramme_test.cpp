// What the user sees of the program's windows, the program started as main
// starts it (off screen): the main window's title, where a dialog opens the
// first time, and the configuration's Aide button.
#include "bell/demarrage.h"
#include "framework/dialogues/aide.h"
#include "framework/dialogues/fenetreaide.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetrelancee.h"
#include "framework/modaux.h"
#include "utility/systeme.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWindow>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The window system shows a title followed by " — " and the application's
// display name whenever one is set and the title does not already end with
// it: set, it would name the product twice in the main window's title
// ("Talmir : doc.TLM — Talmir"). Left unset, it follows the application's
// name, which is what this looks at.
bool NomAffichageFixe()
{
    const QString nom = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(nom + S("-sonde"));
    const bool fixe = QGuiApplication::applicationDisplayName() != nom + S("-sonde");
    QCoreApplication::setApplicationName(nom);
    return fixe;
}

QString NomPage(const FenetreAide *f)
{
    return QFileInfo(f->PageCourante()).fileName();
}

class FenetresProgramme : public FenetreLancee
{
protected:
    void TearDown() override
    {
        FenetreLancee::TearDown();
        DefinirFichierAide(RepertoireAppli() + NomFichierAideParDefaut);
    }

    void demarrer() { montrer(DemarrerTalmir({})); }

    // The settings as the previous run left them.
    static void Reglage(const QString &nom, const QString &valeur)
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, S("KDW"), S("Talmir")).setValue(nom, valeur);
    }
};

} // namespace

// "Talmir : " and the document's path, or "(rien en cours)": nothing else.
TEST_F(FenetresProgramme, LeTitreNommeLeProduitUneSeuleFois)
{
    demarrer();
    EXPECT_EQ(f->windowTitle(), S("Talmir : (rien en cours)"));
    EXPECT_FALSE(NomAffichageFixe());
    f->Menus.AcFichNv->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    EXPECT_EQ(f->windowTitle(), S("Talmir : ") + FichPb->pathF);
    EXPECT_FALSE(NomAffichageFixe());
}

// Fichiers > Propriétés opens over the middle of the main window, also when
// an earlier version stored at exit the corner where the dialog, never
// opened, stood (the dialog with no stored placement at all is the
// placement tests' case).
TEST_F(FenetresProgramme, ProprietesSOuvreAuCentreDeLaFenetrePrincipale)
{
    Reglage(S("FPropEdit/WinLTWH"), S("0 0 439 265"));
    demarrer();
    f->Menus.AcFichNv->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    QRect cadre;
    QuandModal<QDialog>([&](QDialog *d) {
        cadre = d->frameGeometry();
        d->reject();
    });
    f->Menus.MIproprietes->trigger();
    attendre();
    EXPECT_EQ(cadre.center(), f->frameGeometry().center());
    EXPECT_TRUE(f->screen()->availableGeometry().contains(cadre));
}

// The configuration's Aide button opens the help page of the settings, in a
// window the user can read and use while the dialog waits; it closes with
// the dialog.
TEST_F(FenetresProgramme, LAideDeLaConfigurationOuvreLaPageDesReglages)
{
    demarrer();
    DefinirFichierAide(QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../aide/index.html")));
    bool active = false;
    QString montree, apresIndex;
    QuandModal<QDialog>([&](QDialog *d) {
        QPushButton *bouton = d->findChild<QPushButton *>(S("BBaide"));
        ASSERT_NE(bouton, nullptr);
        active = bouton->isEnabled();
        QTest::mouseClick(bouton, Qt::LeftButton);
        FenetreAide *aide = FenetreAideOuverte();
        if (aide != nullptr && aide->isVisible()) {
            montree = NomPage(aide);
            // A click as the window system delivers it: a window that the
            // modal dialog blocks would not get it.
            QPushButton *index = aide->BoutonIndex();
            QTest::mouseClick(aide->windowHandle(), Qt::LeftButton, {}, index->mapTo(aide, index->rect().center()));
            apresIndex = NomPage(aide);
        }
        d->findChild<QPushButton *>(S("BBann"))->click();
    });
    f->Menus.MIoptions->trigger();
    attendre();
    EXPECT_TRUE(active);
    EXPECT_EQ(montree, S("reglages.html"));
    EXPECT_EQ(apresIndex, S("index.html"));
    EXPECT_EQ(FenetreAideOuverte(), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
