// The expression evaluator on what a user types into a numeric field, and
// on a long flat expression.
#include "utility/balises.h"
#include "utility/expression.h"

#include <benchmark/benchmark.h>

// Each pass makes a fresh Tvaleur, so no result from a previous pass is reused. Both the return
// value and the result are kept live, so neither the evaluation nor the read of its value can be
// dropped.
static void BM_EvaluerExprCourte(benchmark::State &state)
{
    const QString expr = QStringLiteral("2*PI*0.35 + RAC2(2)/3 - (1.5^2)");
    for (auto _ : state) {
        Tvaleur res;
        benchmark::DoNotOptimize(EvaluerExpr(res, expr));
        benchmark::DoNotOptimize(res.val_D());
    }
}
BENCHMARK(BM_EvaluerExprCourte);

static void BM_EvaluerExprLongue(benchmark::State &state)
{
    // The expression is "0" plus range(0) copies of "+1.5*2", so 16 terms give 1 + 6·16 = 97
    // characters; the length grows linearly with the argument.
    QString expr = QStringLiteral("0");
    for (int k = 0; k < state.range(0); ++k)
        expr += QStringLiteral("+1.5*2");
    for (auto _ : state) {
        Tvaleur res;
        benchmark::DoNotOptimize(EvaluerExpr(res, expr));
    }
    state.SetComplexityN(state.range(0));
}
// Range steps by the library's default factor of 8 (16, 128, 1024, 4096). Complexity fits the
// times against the term count that SetComplexityN records.
BENCHMARK(BM_EvaluerExprLongue)->Range(16, 4096)->Complexity();

static void BM_BalisesVersHtml(benchmark::State &state)
{
    // One string mixing several tag forms, a non-ASCII letter and a CRLF line break, so the
    // conversion runs through each of these paths.
    const QString s = QStringLiteral("Contrainte &&@GCR&σ&&-max&&&@gCN& = 12.5 N/mm&&+2& &&\\abg& & fin\r\nsuite");
    for (auto _ : state)
        benchmark::DoNotOptimize(BalisesVersHtml(s));
}
BENCHMARK(BM_BalisesVersHtml);
