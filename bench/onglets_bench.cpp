// A data tab strip of 1,000 calculation tabs: selecting them all (a click and
// a Shift-click), deleting them, and undoing the deletion. The strip's change
// event recomputes the CRC of the tab list, as the main window does to follow
// the document's modified state.
#include "framework/onglets/dctabcontrol.h"
#include "utility/crc.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int NbOnglets = 1000;

// The strip is a widget: it needs an application, on the offscreen platform.
void assurerApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "talmir_bench";
    static char *argv[] = {nom, nullptr};
    static QApplication appli(argc, argv);
}

// Keeps the newest tab record, as the data-binding panel would.
class Panneau : public IPanneauUndo
{
public:
    QString dernier;
    void EmpilerSelection(const QString &, const QString &urData) override { dernier = urData; }
    void EmpilerInverseOnglets(int, const QString &, const QString &) override {}
    void Afficher() override {}
};

struct Bandeau
{
    Panneau panneau;
    std::unique_ptr<TdcTabControl> strip;
    uint32_t crc = 0;

    Bandeau()
    {
        assurerApplication();
        strip = std::make_unique<TdcTabControl>();
        strip->resize(800, 31);
        strip->SetDataControl(&panneau);
        strip->OnChange = [this] { crc = CalCRCChaine(strip->TCtoStr(false)); };
        strip->InitPG();
        std::vector<std::unique_ptr<TObjTab>> objets;
        for (int i = 1; i <= NbOnglets; ++i) {
            objets.push_back(std::make_unique<TObjTab>());
            objets.back()->nomtab = QStringLiteral("calcul %1").arg(i);
        }
        strip->AddTOs(std::move(objets));
    }

    void toutSelectionner()
    {
        strip->SelectTab(1, Qt::NoModifier);
        strip->SelectTab(NbOnglets, Qt::ShiftModifier);
    }
};

} // namespace

static void BM_OngletsToutSelectionner(benchmark::State &state)
{
    Bandeau b;
    for (auto _ : state) {
        b.strip->DeSelect();
        b.toutSelectionner();
    }
    if (b.strip->ObjTabsSel().size() != NbOnglets)
        state.SkipWithError("sélection incomplète");
}
BENCHMARK(BM_OngletsToutSelectionner)->Unit(benchmark::kMillisecond);

static void BM_OngletsSupprimer(benchmark::State &state)
{
    Bandeau b;
    for (auto _ : state) {
        state.PauseTiming();
        b.toutSelectionner();
        state.ResumeTiming();
        b.strip->Supprimer();
        state.PauseTiming();
        b.strip->AppliquerUROnglets(TdcTabControl::ModeUndo, b.panneau.dernier);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OngletsSupprimer)->Unit(benchmark::kMillisecond);

static void BM_OngletsDefaireSuppression(benchmark::State &state)
{
    Bandeau b;
    for (auto _ : state) {
        state.PauseTiming();
        b.toutSelectionner();
        b.strip->Supprimer();
        state.ResumeTiming();
        b.strip->AppliquerUROnglets(TdcTabControl::ModeUndo, b.panneau.dernier);
    }
    if (b.strip->TabsCount() != NbOnglets + 1)
        state.SkipWithError("onglets perdus");
}
BENCHMARK(BM_OngletsDefaireSuppression)->Unit(benchmark::kMillisecond);

// The whole round: select all, delete, undo.
static void BM_OngletsSelectionnerSupprimerDefaire(benchmark::State &state)
{
    Bandeau b;
    for (auto _ : state) {
        b.toutSelectionner();
        b.strip->Supprimer();
        b.strip->AppliquerUROnglets(TdcTabControl::ModeUndo, b.panneau.dernier);
    }
}
BENCHMARK(BM_OngletsSelectionnerSupprimerDefaire)->Unit(benchmark::kMillisecond);
