// A document of 1,000 calculations of the worked-example bell: writing it to
// its file, reading it back, and the CRC of its bytes alone for comparison.
#include "bell/donneesappli.h"
#include "framework/fichpb.h"
#include "bell/clocheexemple.h"
#include "utility/crc.h"
#include "utility/textes.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;
constexpr int NbCalculs = 1000;

void remplir(TFichPb &doc)
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    doc.MemoFich = QStringLiteral("Document de mesure");
    for (int i = 0; i < NbCalculs; ++i) {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = QStringLiteral("C%1").arg(i + 1);
        auto &da = static_cast<DonneesCloche &>(c->DAP()).Donnees();
        da.Data = ClocheExemple();
        da.Repere = c->nomtab;
        da.CalCRC();
        da.ClearModified();
        doc.AddCalcul(std::move(c));
    }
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
    {
        TFichPb doc;
        remplir(doc);
        doc.Ecrire(chemin);
    }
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
