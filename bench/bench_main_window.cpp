// The main window recalculates on every Enter and every spin step, so one
// calculation with both drawings must fit well inside a display frame: a ratio
// to that budget. Start-up is measured by bench_start.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <memory>

#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "main_window_harness.h"
#include "platform/recording_platform.h"
#include "widgets/numeric_field.h"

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
