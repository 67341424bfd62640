/*
 * Builds the documents and the window the benchmarks measure, all from the example bell. Every
 * builder first registers the factory that makes bell data, then adds calculations through
 * AjouterCalcul, which gives each new TCalcul the example bell and hands it to the document,
 * returning its data for further changes. The dense and tag documents then replace the outer
 * profile text and re-read it. OuvrirEtCalculer starts the application on a saved file with
 * settings redirected, then opens the results page of the tab at index 1.
 */
#include "exemples.h"

#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/profilsdefaut.h"
#include "bell/talmir.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/onglets/dctabcontrol.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

TDonneesAppli &AjouterCalcul(TFichPb &doc, const QString &nom)
{
    auto c = std::make_unique<TCalcul>();
    c->nomtab = nom;
    // The static_cast relies on DAP() being the DonneesCloche the registered factory makes, so the
    // factory must be registered first, as every caller here does.
    auto &da = static_cast<DonneesCloche &>(c->DAP()).Donnees();
    da.Data = ClocheExemple();
    da.Repere = nom;
    doc.AddCalcul(std::move(c));
    return da;
}

// The example's outer profile with each segment cut into equal steps, about
// n points in all.
QString ProfilDense(int n)
{
    const TAryPtsParoi base = LireProfil(ProfilExtDefaut(1.0f, 0.8f));
    // Steps per segment, at least 1: a base of 11 points and n = 1000 gives 1000 / 10 = 100 steps,
    // so 10 × 100 + 1 = 1001 points.
    const int pas = std::max<int>(1, n / static_cast<int>(base.size() - 1));
    QString texte;
    for (size_t i = 0; i + 1 < base.size(); ++i)
        for (int k = 0; k < pas; ++k) {
            const double t = static_cast<double>(k) / pas;
            texte += Format(QStringLiteral("%.6f %.6f"), {base[i].ray + t * (base[i + 1].ray - base[i].ray),
                                                          base[i].niv + t * (base[i + 1].niv - base[i].niv)}) +
                     CRLF;
        }
    texte += Format(QStringLiteral("%.6f %.6f"), {base.back().ray, base.back().niv}) + CRLF;
    return texte;
}

// n lines, each a different block tag, in the order the tags are tried.
QString LignesDeBalises(int n)
{
    QString texte;
    // i / 26 underscores, then a letter: 0 gives "A", 25 "Z", 26 "_A", 27 "_B", so all n tags
    // differ.
    for (int i = 0; i < n; ++i)
        texte += QStringLiteral("< délimstr ") + QString(i / 26, QLatin1Char('_')) + QChar(u'A' + i % 26) +
                 QStringLiteral(" >") + CRLF;
    return texte;
}

} // namespace

void RemplirDocument(TFichPb &doc, int nb)
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    doc.MemoFich = QStringLiteral("Document de mesure");
    for (int i = 0; i < nb; ++i) {
        TDonneesAppli &da = AjouterCalcul(doc, QStringLiteral("C%1").arg(i + 1));
        // A fresh CRC then a cleared modified state make each calculation start unmodified.
        da.CalCRC();
        da.ClearModified();
    }
}

void EcrireDocumentMesure(const QString &chemin)
{
    TFichPb doc;
    RemplirDocument(doc);
    doc.Ecrire(chemin);
}

int EcrireDocumentDense(const QString &chemin, int n)
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    TFichPb doc;
    TDonneesAppli &da = AjouterCalcul(doc, QStringLiteral("Dense"));
    da.Repere = QStringLiteral("Cloche au profil dense");
    da.Data.GeomExtTxt = ProfilDense(n);
    da.Data.GeomExt = LireProfil(da.Data.GeomExtTxt);
    doc.Ecrire(chemin);
    // The count of points actually read back, which may differ from the n asked for.
    return static_cast<int>(da.Data.GeomExt.size());
}

void RemplirDocumentBalises(TFichPb &doc, int n)
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    TDonneesAppli &da = AjouterCalcul(doc, QStringLiteral("Balises"));
    da.Data.GeomExtTxt = LignesDeBalises(n);
    da.Data.GeomExt = LireProfil(da.Data.GeomExtTxt);
    da.CalCRC();
    da.ClearModified();
}

std::unique_ptr<TFBaseM2> OuvrirEtCalculer(const QString &chemin, const QString &reglages)
{
    // Test mode moves the standard paths to test locations, and native user-scope settings are
    // pointed at reglages.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages);
    std::unique_ptr<TFBaseM2> fenetre = DemarrerTalmir({chemin});
    fenetre->show();
    QApplication::processEvents();
    // Only when a tab at index 1 exists; events are processed after selecting it, before FTalmir
    // is told to show its results page.
    if (fenetre->TC->TabsCount() > 1) {
        fenetre->TC->SelectTab(1, Qt::NoModifier);
        QApplication::processEvents();
        FTalmir->PC->setCurrentIndex(TFTalmir::PageResultats);
    }
    return fenetre;
}
