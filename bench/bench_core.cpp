// Field text is converted on every use, so parsing and formatting sit on every
// calculation's path. Reported against one spoke length computation.

#include <benchmark/benchmark.h>

#include "core/number_text.h"
#include "core/spoke.h"

static void BM_SpokeLength(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpokeLength(35, 2.6, 55, 45, 602, 0.0f, 3, 36));
    }
}
BENCHMARK(BM_SpokeLength);

static void BM_CleanDecimalString(benchmark::State& state) {
    const QString text = QStringLiteral("291,206");
    for (auto _ : state) benchmark::DoNotOptimize(nfnCleanDecimalString(text));
}
BENCHMARK(BM_CleanDecimalString);

static void BM_FormatPattern(benchmark::State& state) {
    const QString sep = QStringLiteral(",");
    for (auto _ : state) benchmark::DoNotOptimize(FormatPattern(290.7349, QStringLiteral("0.0"), sep));
}
BENCHMARK(BM_FormatPattern);

BENCHMARK_MAIN();
