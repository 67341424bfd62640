#include "bell/apercu.h"

#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "bell/dessincloche.h"
#include "bell/donneesappli.h"
#include "bell/notecalcul.h"
#include "bell/validation.h"
#include "framework/donneescalcul.h"
#include "framework/fichpb.h"
#include "framework/frmpbx.h"
#include "framework/htmltable.h"
#include "framework/vuepageweb.h"
#include "utility/exception.h"

#include <QFileInfo>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

// One page: the note on the left, the drawing on the right.
QWidget *PageCalcul(TDonneesAppli &DA)
{
    auto *page = new QSplitter(Qt::Horizontal);
    auto *note = new VuePageWeb(page);
    auto *cadreDessin = new QWidget(page);
    auto *cadre = new TFrmPbx(cadreDessin);
    auto *disposition = new QVBoxLayout(cadreDessin);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(cadre);
    // Data that fail the checks (a hand-edited or damaged document) are not
    // computed: their results would pass for those of a bell. The computation
    // itself refuses an impossible swing angle. Either message stands in the note.
    QString erreur = ControlerDonnees(DA);
    DA.DonneesValides = false;
    if (erreur.isEmpty()) {
        try {
            CalculerTalmir(DA.Data);
            DA.DonneesValides = true;
        } catch (const Exception &e) {
            erreur = e.Message();
        }
    }
    AfficherNdC(*note->Page(), DA, false);
    if (!erreur.isEmpty())
        note->Page()->AjouterHtml(QStringLiteral("<p>") + erreur.toHtmlEscaped() + QStringLiteral("</p>"));
    Dessiner(DA.Data, cadre);
    page->setSizes({560, 440});
    return page;
}

} // namespace

QWidget *CreerApercu(const QString &chemin, QString &message)
{
    StyleHtmlListeur = StyleNote();
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });

    auto *onglets = new QTabWidget;
    onglets->setWindowTitle(QStringLiteral("Talmir"));
    onglets->resize(1100, 760);
    if (chemin.isEmpty()) {
        static DonneesCloche exemple;
        exemple.Donnees().Repere = QStringLiteral("Exemple : cloche de 100 cm, série 4");
        exemple.Donnees().Data = ClocheExemple();
        onglets->addTab(PageCalcul(exemple.Donnees()), QStringLiteral("Exemple"));
        return onglets;
    }

    // The document lives as long as the window that shows it.
    auto *document = new TFichPb;
    bool ok = false;
    bool modif = false;
    document->Lire(chemin, ok, modif, &message);
    if (!ok) {
        delete document;
        delete onglets;
        return nullptr;
    }
    QObject::connect(onglets, &QObject::destroyed, [document] { delete document; });
    onglets->setWindowTitle(QStringLiteral("Talmir - ") + QFileInfo(chemin).fileName());
    for (int i = 0; i < document->Calculs().NbCalculs(); ++i) {
        TCalcul *c = document->Calculs().Calcul(i);
        auto &DA = static_cast<DonneesCloche &>(c->DAP()).Donnees();
        onglets->addTab(PageCalcul(DA), QString(c->nomtab).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    if (!document->Avertissements().isEmpty())
        message = document->Avertissements().join(QStringLiteral("\n"));
    return onglets;
}
