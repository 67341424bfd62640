// Takes the README's pictures of the main window: a document holding the
// worked-example bell is opened, its calculation selected and computed as
// the user does (by leaving the data page), then the window is captured on
// the drawing page and on the results page, scrolled to the results. Run by outils/capture.sh under a
// virtual X server; the settings and the document live in a temporary folder,
// so the user's own settings are never touched.
#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/talmir.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/ecran/application.h"
#include "framework/ecran/services.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/sorties/vuepageweb.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

void Attendre(int ms)
{
    QTest::qWait(ms);
}

// The window as the screen shows it; drawn by itself where no screen can be
// read (an off-screen platform).
QImage Capturer(QWidget *fenetre)
{
    QPixmap image;
    if (QScreen *ecran = fenetre->screen())
        image = ecran->grabWindow(0, fenetre->x(), fenetre->y(), fenetre->frameGeometry().width(),
                                  fenetre->frameGeometry().height());
    if (image.isNull() || image.toImage().allGray())
        image = fenetre->grab();
    return image.toImage();
}

bool Enregistrer(QWidget *fenetre, const QString &chemin)
{
    if (Capturer(fenetre).save(chemin)) {
        std::printf("%s\n", qPrintable(chemin));
        return true;
    }
    std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(chemin));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talmir"));
    InstallerServicesFenetres(app);
    const QStringList arguments = QApplication::arguments();
    const QString destination = arguments.size() > 1 ? arguments.at(1) : QDir::currentPath();

    QTemporaryDir dossier;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());

    // The document of the worked example: 100 cm, 80 cm, series 4.
    const QString document = dossier.filePath(QStringLiteral("Exemple.TLM"));
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<TDonneesAdaptees<TDonneesAppli>>(); });
        TFichPb doc;
        doc.MemoFich = QStringLiteral("Clocher de l'exemple");
        auto c = std::make_unique<TCalcul>();
        c->nomtab = QStringLiteral("Bourdon");
        auto &da = static_cast<TDonneesAdaptees<TDonneesAppli> &>(c->DAP()).Donnees();
        da.Repere = QStringLiteral("Bourdon : D = 100 cm, H = 80 cm, série 4");
        da.Data = ClocheExemple();
        doc.AddCalcul(std::move(c));
        doc.Ecrire(document);
    }

    const std::unique_ptr<TFBaseM2> fenetre = DemarrerTalmir({document});
    fenetre->DF->SetDirDossDefaut(dossier.path());
    fenetre->DF->DossierCopies = dossier.path();
    fenetre->move(0, 0);
    fenetre->resize(1000, 760);
    fenetre->show();
    fenetre->activateWindow();
    Attendre(500);
    fenetre->TC->SelectTab(1, Qt::NoModifier);
    Attendre(300);
    // Leaving the data page computes the calculation.
    FTalmir->PC->setCurrentIndex(TFTalmir::PageDessin);
    Attendre(500);
    bool ok = Enregistrer(fenetre.get(), QDir(destination).filePath(QStringLiteral("fenetre-principale.png")));
    // The note's end: the results.
    FTalmir->PC->setCurrentIndex(TFTalmir::PageResultats);
    Attendre(300);
    FTalmir->WB->verticalScrollBar()->setValue(FTalmir->WB->verticalScrollBar()->maximum());
    Attendre(300);
    ok = Enregistrer(fenetre.get(), QDir(destination).filePath(QStringLiteral("note-de-calcul.png"))) && ok;
    return ok ? 0 : 1;
}
