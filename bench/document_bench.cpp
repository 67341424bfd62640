// A document of 1,000 calculations of the worked-example bell: writing it to
// its file, reading it back, and the CRC of its bytes alone for comparison.
#include "exemples.h"
#include "framework/documents/fichpb.h"
#include "utility/crc.h"
#include "utility/textes.h"

#include <chrono>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int NbCalculs = NbCalculsMesure;

void remplir(TFichPb &doc)
{
    RemplirDocument(doc);
}

QByteArray lireOctets(const QString &chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

static void BM_DocumentEcrire(benchmark::State &state)
{
    QTemporaryDir dossier;
    TFichPb doc;
    remplir(doc);
    const QString chemin = dossier.filePath(QStringLiteral("mesure.TLM"));
    for (auto _ : state)
        doc.Ecrire(chemin);
    state.counters["octets"] = static_cast<double>(QFile(chemin).size());
    state.SetBytesProcessed(state.iterations() * QFile(chemin).size());
}
BENCHMARK(BM_DocumentEcrire)->Unit(benchmark::kMillisecond);

static void BM_DocumentLire(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mesure.TLM"));
    EcrireDocumentMesure(chemin);
    for (auto _ : state) {
        TFichPb doc;
        bool ok = false, modif = false;
        doc.Lire(chemin, ok, modif);
        if (!ok || doc.Calculs().NbCalculs() != NbCalculs)
            state.SkipWithError("lecture ratée");
    }
    state.SetBytesProcessed(state.iterations() * QFile(chemin).size());
}
BENCHMARK(BM_DocumentLire)->Unit(benchmark::kMillisecond);

// The floor: the CRC of the file's bytes, and of its text as the modified state uses it.
static void BM_DocumentCRCSeul(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mesure.TLM"));
    TFichPb doc;
    remplir(doc);
    doc.Ecrire(chemin);
    const QByteArray octets = lireOctets(chemin);
    const QString texte = doc.SaveToString(false);
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(CalCRCTampon(octets.constData(), static_cast<int32_t>(octets.size())));
        else
            benchmark::DoNotOptimize(CalCRCChaine(texte));
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) == 0 ? octets.size() : 2 * texte.size()));
}
BENCHMARK(BM_DocumentCRCSeul)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading and writing the same document in units of one CRC pass over the
// file's bytes (the byte-by-byte routine, as BM_DocumentCRCSeul/0), all
// timed in the same run. The heap's peaks are measured apart
// (talmir_bench_memoire), where counting every allocation does not weigh on
// the times.
static void BM_DocumentEnPassesCRC(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mesure.TLM"));
    EcrireDocumentMesure(chemin);
    const QByteArray octets = lireOctets(chemin);
    double crc = 0, lecture = 0, ecriture = 0;
    const auto mesurer = [](double &total, auto &&travail) {
        const auto debut = std::chrono::steady_clock::now();
        travail();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    };
    for (auto _ : state) {
        mesurer(crc, [&] {
            benchmark::DoNotOptimize(CalCRCTampon(octets.constData(), static_cast<int32_t>(octets.size())));
        });
        TFichPb doc;
        mesurer(lecture, [&] {
            bool ok = false, modif = false;
            doc.Lire(chemin, ok, modif);
            if (!ok || doc.Calculs().NbCalculs() != NbCalculs)
                state.SkipWithError("lecture ratée");
        });
        mesurer(ecriture, [&] { doc.Ecrire(chemin); });
    }
    state.counters["lecture_en_passes_CRC"] = lecture / crc;
    state.counters["ecriture_en_passes_CRC"] = ecriture / crc;
    state.counters["lecture_ecriture_en_passes_CRC"] = (lecture + ecriture) / crc;
    const double n = static_cast<double>(state.iterations());
    state.counters["crc_ms"] = 1000 * crc / n;
    state.counters["lecture_ms"] = 1000 * lecture / n;
    state.counters["ecriture_ms"] = 1000 * ecriture / n;
    state.counters["octets"] = static_cast<double>(octets.size());
}
BENCHMARK(BM_DocumentEnPassesCRC)->Unit(benchmark::kMillisecond);
