// The heap's peaks, in a program of their own whose allocator counts every
// block (memoire.cpp): reading the document of 1,000 calculations, and
// opening the document whose profile has 20,000 points and computing it.
#include "exemples.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/sorties/vuepageweb.h"
#include "memoire.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

// Counters, in multiples of the file's size: the peak above what was in use
// before the read, and the part of it that stays as the document read.
static void BM_MemoireLectureDocument(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mesure.TLM"));
    EcrireDocumentMesure(chemin);
    const double taille = static_cast<double>(QFileInfo(chemin).size());
    size_t pic = 0, reste = 0;
    for (auto _ : state) {
        TFichPb doc;
        const size_t avant = MemoireEnUsage();
        RemettrePic();
        bool ok = false, modif = false;
        doc.Lire(chemin, ok, modif);
        if (!ok)
            state.SkipWithError("lecture ratée");
        pic = PicMemoire() - avant;
        reste = MemoireEnUsage() - avant;
    }
    state.counters["pic_sur_taille"] = static_cast<double>(pic) / taille;
    state.counters["document_sur_taille"] = static_cast<double>(reste) / taille;
    state.counters["pic_hors_document_sur_taille"] = static_cast<double>(pic - reste) / taille;
    state.counters["octets"] = taille;
}
BENCHMARK(BM_MemoireLectureDocument)->Unit(benchmark::kMillisecond);

// Counter: the peak above what was in use before, in megabytes, from the
// program's start on the document, through the computation of its
// calculation, until the note's last part is in the view.
static void BM_MemoireOuvrirProfil20000(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("dense.TLM"));
    EcrireDocumentDense(chemin, static_cast<int>(state.range(0)));
    size_t pic = 0;
    for (auto _ : state) {
        pic = PicPendant([&] {
            std::unique_ptr<TFBaseM2> fenetre = OuvrirEtCalculer(chemin, dossier.path());
            QApplication::processEvents();
            benchmark::DoNotOptimize(fenetre->grab().width());
            // Until the note's last part is in the view.
            auto *vue = fenetre->findChild<VuePageWeb *>();
            while (vue && vue->AMettreAJour())
                QApplication::processEvents();
        });
    }
    state.counters["pic_Mo"] = static_cast<double>(pic) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MemoireOuvrirProfil20000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
