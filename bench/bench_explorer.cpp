// The explorer's animation redraws its whole picture every 50 ms: one frame
// of 150 spokes should take a small share of that interval, at the size the
// window opens with and on a large, maximised picture; a resize redraws once;
// and the running timer should start its frames on time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <chrono>
#include <vector>

#include "desktop/window_owner.h"
#include "explorer/frm_wheel_draw.h"
#include "main_window/hand_back.h"
#include "main_window_harness.h"
#include "widgets/picture_box.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kIntervalSeconds = 0.050;

int argcCopy = 1;
char argv0[] = "bench_explorer";
char* argvCopy[] = {argv0, nullptr};

struct OpenExplorer {
    MainWindowHarness program;
    frmWheelDraw* x = nullptr;
    OpenExplorer() {
        program.open();
        program.enterWorkedExample();
        OpenPatternExplorer(*program.owner);
        x = program.owner->find<frmWheelDraw>(QStringLiteral("frmWheelDraw"));
    }
};

// One frame of the running window at 150 spokes; args: the picture's side in pixels (0: the size the
// window opens with) and the zoom factor, set by left clicks on the picture as the user does.
void BM_ExplorerWindowFrame(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    frmWheelDraw::animation() = {.spokes = 150, .leftCross = 3, .rightCross = 3};
    OpenExplorer e;
    if (state.range(0) > 0) e.x->resize(int(state.range(0)) + e.x->fraControls->width(), int(state.range(0)));
    while (e.x->zoomFactor() < state.range(1)) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), e.x->picWheel->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e.x->picWheel, &click);
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        frmWheelDraw::animation().spokes = 148;  // the frame draws 148 then 152 -> 16: keep it large
        frmWheelDraw::animation().leftCross = 3;
        frmWheelDraw::animation().rightCross = 3;
        e.x->AnimationTimer_Timer();
    }
    const double each =
        std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["of_50ms"] = each / kIntervalSeconds;
    state.counters["picture_px"] = e.x->picWheel->width();
    state.counters["zoom"] = e.x->zoomFactor();
}
BENCHMARK(BM_ExplorerWindowFrame)
    ->ArgsProduct({{0, 1000, 1600}, {1, 4}})
    ->ArgNames({"px", "zoom"})
    ->Unit(benchmark::kMicrosecond);

// A resize to a new size and its redraw.
void BM_ExplorerResize(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    OpenExplorer e;
    const int base = e.x->height();
    int i = 0;
    for (auto _ : state) {
        const int grow = (i++ % 2) * 40;
        e.x->resize(e.x->fraControls->width() + base + grow, base + grow);
    }
}
BENCHMARK(BM_ExplorerResize)->Unit(benchmark::kMicrosecond);

// The real timer for 200 ticks: the share of frames that start within 5 ms of their 50 ms slot.
void BM_ExplorerCadence(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    OpenExplorer e;
    e.x->show();
    for (auto _ : state) {
        std::vector<qint64> starts;
        QElapsedTimer clock;
        QEventLoop loop;
        const auto tick = QObject::connect(e.x->AnimationTimer, &QTimer::timeout, [&] {
            starts.push_back(clock.nsecsElapsed());
            if (starts.size() >= 201) loop.quit();
        });
        clock.start();
        e.x->Command1->click();
        loop.exec();
        e.x->Command1->click();
        QObject::disconnect(tick);
        int onTime = 0;
        for (size_t k = 1; k < starts.size(); ++k) {
            const double slot = double(starts[0]) + double(k) * 50e6;
            if (std::abs(double(starts[k]) - slot) <= 5e6) ++onTime;
        }
        state.counters["on_time_share"] = double(onTime) / double(starts.size() - 1);
    }
}
BENCHMARK(BM_ExplorerCadence)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
