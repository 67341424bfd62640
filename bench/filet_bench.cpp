// Opening a document of 1,000 calculations and saving it over itself, as
// the user does, with the safety net that looks at every opening:
//   /0  the document as this program wrote it: the reading knows it as
//       such, and the net compares nothing;
//   /1  the same with one calculation whose density is written with a
//       decimal comma: the net compares the whole file at the opening, and
//       the save looks for the lines at risk (the calculation untouched, so
//       nothing is kept).
// The counters give the time of an opening and a save together, and the
// same in passes of the byte-by-byte CRC over the file, which stays steady
// on a loaded machine. Before the net looked at every opening, the sound
// document (/0) took 235 million instructions (callgrind: 107 to open,
// 128 to save); it must stay within 10 % of that.
#include "exemples.h"
#include "framework/documents/fichpb.h"
#include "utility/crc.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

static void BM_OuvrirEtEnregistrer(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mesure.TLM"));
    EcrireDocumentMesure(chemin);
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    QByteArray octets = f.readAll();
    f.close();
    if (state.range(0) == 1) {
        const qsizetype p = octets.indexOf("8600.00", octets.size() / 2);
        octets.replace(p, 7, "8600,00");
        QFile e(chemin);
        e.open(QIODevice::WriteOnly);
        e.write(octets);
    }
    double crc = 0, travail = 0;
    const auto mesurer = [](double &total, auto &&t) {
        const auto debut = std::chrono::steady_clock::now();
        t();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    };
    for (auto _ : state) {
        mesurer(crc, [&] {
            benchmark::DoNotOptimize(CalCRCTampon(octets.constData(), static_cast<int32_t>(octets.size())));
        });
        mesurer(travail, [&] {
            TFichPb doc;
            bool ok = false, modif = false;
            doc.Lire(chemin, ok, modif);
            if (!ok || doc.Calculs().NbCalculs() != NbCalculsMesure || doc.Filet().Arme() != (state.range(0) == 1))
                state.SkipWithError("lecture ratée");
            if (!doc.Ecrire(chemin, false, chemin + QStringLiteral(".bak")))
                state.SkipWithError("enregistrement raté");
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ouvrir_enregistrer_ms"] = 1000 * travail / n;
    state.counters["en_passes_CRC"] = travail / crc;
    state.counters["octets"] = static_cast<double>(octets.size());
}
BENCHMARK(BM_OuvrirEtEnregistrer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
