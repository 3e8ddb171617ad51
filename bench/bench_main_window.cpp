// The main window recalculates on every Enter and every spin step, so one
// calculation with both drawings must fit well inside a display frame; and
// the program should open about as fast as an empty Qt window. Both figures
// are ratios to a budget or a baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "frm_spoke_len.h"
#include "main_window_harness.h"
#include "numeric_field.h"
#include "recording_platform.h"
#include "window_owner.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

int argcCopy = 1;
char argv0[] = "bench_main_window";
char* argvCopy[] = {argv0, nullptr};

void BM_Calculate(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    MainWindowHarness program;
    frm_spoke_len* w = program.open();
    program.enterWorkedExample();
    const auto start = Clock::now();
    for (auto _ : state) {
        w->cmd_calc_Click();
        QCoreApplication::processEvents();  // the labels and pictures repaint
    }
    const double each = seconds(start) / double(state.iterations());
    state.counters["of_60Hz_frame"] = each / kFrameSeconds;
    if (!program.platform.messages.isEmpty()) state.SkipWithError("the worked example did not calculate");
    program.close();
}
BENCHMARK(BM_Calculate)->Unit(benchmark::kMicrosecond);

// From process start to the main window shown, against an empty Qt window
// started the same way; both processes end once their window is up.
double runSeconds(const QString& program, int runs) {
    const auto t = Clock::now();
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(program, {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    }
    return seconds(t) / runs;
}

void BM_StartUp(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    const QString dir = QCoreApplication::applicationDirPath();
    double empty = 0, text = 0, main = 0;
    for (auto _ : state) {
        empty = runSeconds(dir + QStringLiteral("/start_empty_window"), 10);
        text = runSeconds(dir + QStringLiteral("/start_text_window"), 10);
        main = runSeconds(dir + QStringLiteral("/start_main_window"), 10);
    }
    if (empty <= 0 || text <= 0 || main <= 0) {
        state.SkipWithError("a start-up program failed");
        return;
    }
    state.counters["vs_empty_window"] = main / empty;
    state.counters["vs_text_window"] = main / text;
    state.counters["main_ms"] = main * 1000.0;
    state.counters["empty_ms"] = empty * 1000.0;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns about fixed-size windows on every show.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
