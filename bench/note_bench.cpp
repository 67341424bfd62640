// The calculation note and the drawing script of the worked-example bell:
// building them; the Calcul command over 100 calculations, each note written
// into its view (one shown, the others on hidden tabs); and a document whose
// outer profile has 20,000 points, opened in the program and computed.
#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "bell/dessincloche.h"
#include "bell/donneesappli.h"
#include "bell/notecalcul.h"
#include "exemples.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/sorties/htmltable.h"
#include "framework/sorties/pageweb.h"
#include "framework/sorties/vuepageweb.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

TData ClocheCalculee()
{
    TData d = ClocheExemple();
    CalculerTalmir(d);
    return d;
}

double Secondes(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

static void BM_NoteHtml(benchmark::State &state)
{
    StyleHtmlListeur = StyleNote();
    const TData d = ClocheCalculee();
    PageWeb page;
    for (auto _ : state) {
        AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, true);
        benchmark::DoNotOptimize(page.Html().size());
    }
}
BENCHMARK(BM_NoteHtml)->Unit(benchmark::kMicrosecond);

static void BM_DessinScript(benchmark::State &state)
{
    const TData d = ClocheCalculee();
    for (auto _ : state)
        benchmark::DoNotOptimize(ConstruireDessin(d)->script.size());
}
BENCHMARK(BM_DessinScript)->Unit(benchmark::kMicrosecond);

// One note's layout in a view on screen: the unit of the Calcul goal.
static void BM_NoteMiseEnPage(benchmark::State &state)
{
    StyleHtmlListeur = StyleNote();
    const TData d = ClocheCalculee();
    VuePageWeb vue;
    vue.resize(560, 700);
    vue.show();
    PageWeb page;
    AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, true);
    for (auto _ : state) {
        vue.Page()->Charger(page.Html());
        QApplication::processEvents();
        benchmark::DoNotOptimize(vue.viewport()->grab().width());
    }
}
BENCHMARK(BM_NoteMiseEnPage)->Unit(benchmark::kMillisecond);

// The Calcul command over 100 calculations: each one computed, its note
// written into its view and its drawing script built; then the idle moment
// at which the visible view shows its note. The counter gives the time above
// one note's layout (measured alongside in the same run).
static void BM_Calcul100(benchmark::State &state)
{
    constexpr int nb = 100;
    StyleHtmlListeur = StyleNote();
    QTabWidget onglets;
    onglets.resize(1100, 760);
    std::vector<VuePageWeb *> vues;
    for (int i = 0; i < nb; ++i) {
        auto *vue = new VuePageWeb;
        vues.push_back(vue);
        onglets.addTab(vue, QStringLiteral("C%1").arg(i + 1));
    }
    onglets.show();
    QApplication::processEvents();
    std::vector<TData> donnees(nb, ClocheExemple());

    // One note laid out on screen, for the comparison.
    PageWeb modele;
    AfficherNdC(modele, QStringLiteral("C1"), ClocheCalculee(), true, true);
    double miseEnPage = 0;
    int mesures = 0;

    for (auto _ : state) {
        state.PauseTiming();
        auto debutUne = std::chrono::steady_clock::now();
        vues[0]->Page()->Charger(modele.Html() + QStringLiteral(" "));
        QApplication::processEvents();
        benchmark::DoNotOptimize(vues[0]->viewport()->grab().width());
        miseEnPage += Secondes(debutUne);
        ++mesures;
        state.ResumeTiming();

        for (int i = 0; i < nb; ++i) {
            CalculerTalmir(donnees[i]);
            AfficherNdC(*vues[i]->Page(), QStringLiteral("C%1").arg(i + 1), donnees[i], true, true);
            benchmark::DoNotOptimize(ConstruireDessin(donnees[i])->script.size());
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(vues[0]->viewport()->grab().width());
    }
    state.counters["une_mise_en_page_ms"] = 1000 * miseEnPage / mesures;
}
BENCHMARK(BM_Calcul100)->Unit(benchmark::kMillisecond)->Iterations(5);

// A document whose outer profile has 20,000 points: the program started on
// it, its calculation selected and computed as when the data page is left,
// until the window is on screen with the note's first part and the drawing
// painted (the time measured). Counter: the time until the note's last part
// is in the view as well, the window answering between parts. Its heap peak
// is measured in talmir_bench_memoire.
static void BM_OuvrirProfil20000(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("dense.TLM"));
    const int points = EcrireDocumentDense(chemin, static_cast<int>(state.range(0)));
    double complet = 0;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        std::unique_ptr<TFBaseM2> fenetre = OuvrirEtCalculer(chemin, dossier.path());
        QApplication::processEvents();
        benchmark::DoNotOptimize(fenetre->grab().width());
        state.PauseTiming();
        auto *vue = fenetre->findChild<VuePageWeb *>();
        while (vue && vue->AMettreAJour())
            QApplication::processEvents();
        complet = Secondes(debut);
        state.ResumeTiming();
    }
    state.counters["note_entiere_ms"] = 1000 * complet;
    state.counters["points"] = points;
}
BENCHMARK(BM_OuvrirProfil20000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
