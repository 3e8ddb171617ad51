// Start-up and peak memory of the whole program against an empty Qt window,
// each started as a process of its own, side by side in one run, offscreen
// and on an X server (Xvfb with a window manager). Start-up is the time from
// the start of the process to the end of the first paint of its window (for
// the program: the main window, the about box passed at once); peak memory is
// the process's VmHWM at that moment, for the program also with every window
// open (the explorer, the calculators and the help). Each figure is the
// median of several rounds, the programs taking turns within a round.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "x_session.h"

namespace {

constexpr int kRounds = 15;

struct Run {
    double seconds = 0;
    long peakKb = 0;
};

// One start of program, which prints "<steady clock ns> <VmHWM kB>" when its window is painted.
std::optional<Run> runOnce(const QString& program, const QProcessEnvironment& environment) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(5000);
        return std::nullopt;
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2) return std::nullopt;
    const long long paintedNs = fields[0].toLongLong();
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    return Run{double(paintedNs - startNs) / 1e9, fields[1].toLong()};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Contender {
    const char* name = "";
    QString program;
    bool everyWindow = false;
    std::vector<double> seconds, peakKb;
};

void startUp(benchmark::State& state, bool onXServer) {
    const QString dir = QCoreApplication::applicationDirPath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program reads its decimal separator from the locale; no message may wait for a click.
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    std::unique_ptr<XSession> x;
    if (onXServer) {
        x = std::make_unique<XSession>();
        if (!x->failure().isEmpty()) {
            state.SkipWithError(x->failure().toStdString().c_str());
            return;
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x->display());
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    std::vector<Contender> contenders(4);
    contenders[0] = {"empty", dir + QStringLiteral("/start_empty_window"), false, {}, {}};
    contenders[1] = {"text", dir + QStringLiteral("/start_text_window"), false, {}, {}};
    contenders[2] = {"main", dir + QStringLiteral("/start_program"), false, {}, {}};
    contenders[3] = {"all", dir + QStringLiteral("/start_program"), true, {}, {}};
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (Contender& c : contenders) {
                QProcessEnvironment e = env;
                if (c.everyWindow)
                    e.insert(QStringLiteral("LACETROVE_BENCH_ALL_WINDOWS"), QStringLiteral("1"));
                const std::optional<Run> run = runOnce(c.program, e);
                if (!run) {
                    state.SkipWithError((std::string(c.name) + " did not report its first paint").c_str());
                    return;
                }
                c.seconds.push_back(run->seconds);
                c.peakKb.push_back(double(run->peakKb));
            }
        }
    }
    const double empty = median(contenders[0].seconds), text = median(contenders[1].seconds),
                 main = median(contenders[2].seconds);
    const double emptyKb = median(contenders[0].peakKb);
    state.counters["main_vs_empty"] = main / empty;
    state.counters["main_vs_text"] = main / text;
    state.counters["main_ms"] = main * 1000;
    state.counters["empty_ms"] = empty * 1000;
    state.counters["peak_main_vs_empty"] = median(contenders[2].peakKb) / emptyKb;
    state.counters["peak_all_vs_empty"] = median(contenders[3].peakKb) / emptyKb;
    state.counters["peak_text_vs_empty"] = median(contenders[1].peakKb) / emptyKb;
    state.counters["peak_empty_MB"] = emptyKb / 1024;
    state.counters["peak_main_MB"] = median(contenders[2].peakKb) / 1024;
    state.counters["peak_all_MB"] = median(contenders[3].peakKb) / 1024;
}

void BM_StartUpOffscreen(benchmark::State& state) {
    startUp(state, false);
}
BENCHMARK(BM_StartUpOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartUpOnXServer(benchmark::State& state) {
    startUp(state, true);
}
BENCHMARK(BM_StartUpOnXServer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
