// A document whose profile holds thousands of different block tags: the tag
// that frames it is the first one it does not hold, far down the list.
// Writing and reading it must take a time proportional to its size: the
// counter ns_par_octet stays the same for 1,000, 4,000 and 16,000 tags.
#include "exemples.h"
#include "framework/documents/fichpb.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Times one pass of the work, adding it to total (seconds).
template <typename Travail> void mesurer(double &total, Travail &&travail)
{
    const auto debut = std::chrono::steady_clock::now();
    travail();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

void parOctet(benchmark::State &state, double secondes, qint64 octets)
{
    state.counters["octets"] = static_cast<double>(octets);
    state.counters["ns_par_octet"] =
        1e9 * secondes / (static_cast<double>(state.iterations()) * static_cast<double>(octets));
    state.SetBytesProcessed(state.iterations() * octets);
}

} // namespace

static void BM_DocumentBalisesEcrire(benchmark::State &state)
{
    QTemporaryDir dossier;
    TFichPb doc;
    RemplirDocumentBalises(doc, static_cast<int>(state.range(0)));
    const QString chemin = dossier.filePath(QStringLiteral("balises.TLM"));
    double secondes = 0;
    for (auto _ : state)
        mesurer(secondes, [&] { doc.Ecrire(chemin); });
    parOctet(state, secondes, QFile(chemin).size());
}
BENCHMARK(BM_DocumentBalisesEcrire)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

static void BM_DocumentBalisesLire(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("balises.TLM"));
    {
        TFichPb doc;
        RemplirDocumentBalises(doc, static_cast<int>(state.range(0)));
        doc.Ecrire(chemin);
    }
    double secondes = 0;
    for (auto _ : state) {
        TFichPb doc;
        bool ok = false, modif = false;
        mesurer(secondes, [&] { doc.Lire(chemin, ok, modif); });
        if (!ok || doc.Calculs().NbCalculs() != 1)
            state.SkipWithError("lecture ratée");
    }
    parOctet(state, secondes, QFile(chemin).size());
}
BENCHMARK(BM_DocumentBalisesLire)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
