// The bell of the worked example: computing it, and its text form.
#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "bell/profilsdefaut.h"

#include <benchmark/benchmark.h>

// The swing angle is the benchmark argument, so the bell is computed at 90 and at 180 degrees; d
// is reused by every pass, and DoNotOptimize on its courbesHV buffer keeps that data counted as
// used.
static void BM_CalculerTalmir(benchmark::State &state)
{
    TData d = ClocheExemple();
    d.AngleBalancementDeg = static_cast<double>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalculerTalmir(d));
        benchmark::DoNotOptimize(d.courbesHV.data());
    }
}
BENCHMARK(BM_CalculerTalmir)->Arg(90)->Arg(180);

static void BM_CalculerPeriode(benchmark::State &state)
{
    // Passing angle through DoNotOptimize each pass stops the compiler from treating the argument
    // as a constant and folding the call away.
    double angle = 90;
    for (auto _ : state) {
        benchmark::DoNotOptimize(angle);
        benchmark::DoNotOptimize(CalculerPeriode(355.5, 7913.3, 0.525, angle));
    }
}
BENCHMARK(BM_CalculerPeriode);

namespace {
// Header fields plus the example bell: the data that BM_DAToStr writes out and TexteExemple turns
// into text.
void Remplir(TDonneesAppli &da)
{
    da.Indice = QStringLiteral("B");
    da.DateIndice = QStringLiteral("12/03/2024");
    da.Repere = QStringLiteral("Cloche n° 2");
    da.Data = ClocheExemple();
}

// The text form of the example calculation, as a document stores it.
QString TexteExemple()
{
    TDonneesAppli da;
    Remplir(da);
    return da.DAToStr(false);
}
} // namespace

static void BM_DAToStr(benchmark::State &state)
{
    TDonneesAppli da;
    Remplir(da);
    for (auto _ : state)
        benchmark::DoNotOptimize(da.DAToStr(false));
}
BENCHMARK(BM_DAToStr);

static void BM_StrToDA(benchmark::State &state)
{
    const QString texte = TexteExemple();
    TDonneesAppli lu;
    for (auto _ : state) {
        // StrToDA takes a non-const QString, so each pass reads a fresh copy of texte and never a
        // string the previous pass may have changed.
        QString s = texte;
        lu.StrToDA(s, 1);
        benchmark::DoNotOptimize(lu.Data.GeomInt.data());
    }
}
BENCHMARK(BM_StrToDA);

// Reading then writing: what loading and saving a calculation cost.
static void BM_TexteDA_LectureEcriture(benchmark::State &state)
{
    const QString texte = TexteExemple();
    TDonneesAppli lu;
    for (auto _ : state) {
        QString s = texte;
        lu.StrToDA(s, 1);
        benchmark::DoNotOptimize(lu.DAToStr(false));
    }
}
BENCHMARK(BM_TexteDA_LectureEcriture);

static void BM_ProfilsDefaut(benchmark::State &state)
{
    for (auto _ : state) {
        // Building the default profiles as text, without reading them back.
        benchmark::DoNotOptimize(ProfilExtDefaut(1.0f, 0.8f));
        benchmark::DoNotOptimize(ProfilIntDefaut(1.0f, 0.8f, 4));
    }
}
BENCHMARK(BM_ProfilsDefaut);

static void BM_LireProfil(benchmark::State &state)
{
    // Only the reading is timed; the profile text is built once before the loop.
    const QString ext = ProfilExtDefaut(1.0f, 0.8f);
    for (auto _ : state)
        benchmark::DoNotOptimize(LireProfil(ext).data());
}
BENCHMARK(BM_LireProfil);
