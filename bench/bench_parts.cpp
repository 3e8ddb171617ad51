// The parts library's list follows the search field as the builder types: in
// a library of 10,000 rims, the filter for each longer prefix of a typed word
// should take a small share of a 60 Hz frame. The first listing after opening
// reads every part from the file; it is reported against the same frame.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>
#include <QTemporaryDir>

#include "frame_share.h"
#include "parts/parts_library.h"

namespace {

constexpr int kParts = 10'000;
const QString kTyped = QStringLiteral("Velocity Dyad 36");

// Rims of ten makers and twenty models each, in every hole count.
struct BigLibrary {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("parts.sqlite"));
    bool made = false;

    BigLibrary() {
        const char* const makers[] = {"Mavic", "DT Swiss", "Velocity", "H Plus Son", "Sun Ringle",
                                      "Alex",  "Ryde",     "Kinlin",   "WTB",        "Stans"};
        const char* const models[] = {"Open Pro", "Dyad",   "A23",      "TB14",   "Archetype",
                                      "RR 411",   "XR 31T", "Andra",    "i23",    "Flow",
                                      "Crest",    "Grail",  "Aeroheat", "Deep V", "Blunt",
                                      "Atlas",    "Quest",  "Chukker",  "Fusion", "Ascent"};
        const int holes[] = {20, 24, 28, 32, 36, 40, 48};
        QList<RimPart> rims;
        for (int i = 0; i < kParts; ++i) {
            RimPart r;
            r.name = QStringLiteral("%1 %2 %3 #%4")
                         .arg(QLatin1String(makers[i % 10]), QLatin1String(models[(i / 10) % 20]))
                         .arg(holes[i % 7])
                         .arg(i);
            r.note = QStringLiteral("measured %1, rear wheel of bike %2").arg(2000 + i % 25).arg(i % 300);
            r.erd = 590 + (i % 200) * 0.1;
            r.holes = holes[i % 7];
            rims << r;
        }
        PartsLibrary library(path);
        made = library.open() == LibraryState::ReadWrite && library.putAll(rims).ok;
    }
};

void BM_FilterWhileTyping(benchmark::State& state) {
    const BigLibrary big;
    PartsLibrary library(big.path);
    if (!big.made || library.open() != LibraryState::ReadWrite) {
        state.SkipWithError("no library");
        return;
    }
    benchmark::DoNotOptimize(library.rims());  // the window lists everything when it opens
    KeystrokeTimes keys;
    for (auto _ : state) {
        for (qsizetype n = 1; n <= kTyped.size(); ++n) {
            const auto t = BenchClock::now();
            benchmark::DoNotOptimize(library.rims(kTyped.left(n)));
            keys.add(SecondsSince(t));
        }
    }
    keys.report(state);
    state.counters["matches_at_end"] = double(library.rims(kTyped).size());
}
BENCHMARK(BM_FilterWhileTyping)->Unit(benchmark::kMillisecond);

void BM_FirstListing(benchmark::State& state) {
    const BigLibrary big;
    if (!big.made) {
        state.SkipWithError("no library");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        PartsLibrary library(big.path);
        const auto t = BenchClock::now();
        library.open();
        benchmark::DoNotOptimize(library.rims());
        total += SecondsSince(t);
    }
    state.counters["of_60Hz_frame"] = total / double(state.iterations()) / kFrameSeconds;
}
BENCHMARK(BM_FirstListing)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt finds its SQL driver plugins through the application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
