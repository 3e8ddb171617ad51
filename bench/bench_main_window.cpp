// The main window recalculates on every Enter and every spin step, so one
// calculation with both drawings must fit well inside a display frame: a ratio
// to that budget. Start-up is measured by bench_start.

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <ctime>
#include <memory>

#include "desktop/window_owner.h"
#include "frame_share.h"
#include "main_window/frm_spoke_len.h"
#include "main_window_harness.h"
#include "parts/parts_library.h"
#include "platform/recording_platform.h"
#include "tools/frm_parts_library/frm_parts_library.h"
#include "tools/frm_tension_check/frm_tension_check.h"
#include "widgets/numeric_field.h"

namespace {

// This thread's processor time, in seconds.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int argcCopy = 1;
char argv0[] = "bench_main_window";
char* argvCopy[] = {argv0, nullptr};

void BM_Calculate(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    MainWindowHarness program;
    frm_spoke_len* w = program.open();
    program.enterWorkedExample();
    const auto start = BenchClock::now();
    for (auto _ : state) {
        w->cmd_calc_Click();
        QCoreApplication::processEvents();  // the labels and pictures repaint
    }
    const double each = SecondsSince(start) / double(state.iterations());
    state.counters["of_60Hz_frame"] = each / kFrameSeconds;
    if (!program.platform.messages.isEmpty()) state.SkipWithError("the worked example did not calculate");
    program.close();
}
BENCHMARK(BM_Calculate)->Unit(benchmark::kMicrosecond);

// The Tension Check follows every key typed into its reading: the list, the
// figures and the chart of a 48-spoke wheel with every spoke measured, as a
// ratio to a 60 Hz frame.
void BM_TensionCheckKeystroke48Spokes(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    MainWindowHarness program;
    frm_spoke_len* w = program.open();
    program.enterWorkedExample();
    w->txt_num_spokes->setText(QStringLiteral("48"));
    w->cmd_calc_Click();
    auto* check = program.WindowHarness::open<frmTensionCheck>(QStringLiteral("frmTensionCheck"));
    if (!check) {
        state.SkipWithError("the Tension Check did not open");
        return;
    }
    check->resize(900, 640);
    for (int i = 0; i < 48; ++i) {
        check->txtReading->setText(QString::number(i % 2 ? 1150 + i : 640 + i));
        check->txtReading_Enter();
    }
    QCoreApplication::processEvents();
    const QString typed[] = {QStringLiteral("6"), QStringLiteral("65"), QStringLiteral("650")};
    std::size_t k = 0;
    const auto start = BenchClock::now();
    for (auto _ : state) {
        check->txtReading->setText(typed[k++ % 3]);
        QCoreApplication::processEvents();  // the list and the chart repaint
    }
    const double each = SecondsSince(start) / double(state.iterations());
    state.counters["of_60Hz_frame"] = each / kFrameSeconds;
    program.close();
}
BENCHMARK(BM_TensionCheckKeystroke48Spokes)->Unit(benchmark::kMicrosecond);

// The Parts Library window answers each key typed into its search: the key
// event, the lists filtered and the list painted, in a library of 10,000 rims.
// A word is typed key by key and taken back with Backspace, so that the keys
// run from every rim matching through most of them to a few: a ratio to a
// 60 Hz frame, for the mean key and the slowest.
void BM_PartsWindowSearchWhileTyping(benchmark::State& state) {
    QApplication app(argcCopy, argvCopy);
    MainWindowHarness program;
    program.open();
    {
        const char* const makers[] = {"Mavic", "DT Swiss", "Velocity", "H Plus Son", "Sun Ringle",
                                      "Alex",  "Ryde",     "Kinlin",   "WTB",        "Stans"};
        QList<RimPart> rims;
        for (int i = 0; i < 10'000; ++i) {
            RimPart r;
            r.name = QStringLiteral("%1 model %2 #%3").arg(QLatin1String(makers[i % 10])).arg(i % 20).arg(i);
            r.note = QStringLiteral("measured %1").arg(2000 + i % 25);
            r.erd = 590 + (i % 200) * 0.1;
            r.holes = 32;
            rims << r;
        }
        PartsLibrary library(program.dir.filePath(QStringLiteral("parts.sqlite")));
        if (library.open() != LibraryState::ReadWrite || !library.putAll(rims).ok) {
            state.SkipWithError("no library");
            return;
        }
    }
    auto* parts = program.WindowHarness::open<frmPartsLibrary>(QStringLiteral("frmPartsLibrary"));
    if (!parts) {
        state.SkipWithError("the Parts Library did not open");
        return;
    }
    parts->resize(900, 640);
    QCoreApplication::processEvents();
    QWidget* viewport = parts->findChild<QAbstractScrollArea*>(QStringLiteral("lstRims"))->viewport();
    struct PaintCount : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    viewport->installEventFilter(&paints);
    const auto press = [parts](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(parts->txtSearch, &down);
        QApplication::sendEvent(parts->txtSearch, &up);
        QCoreApplication::processEvents();  // the list lays itself out and paints
    };
    // "m" to "model " keep every rim, "model 1" a tenth of them, "model 1 #1" a few.
    const QString typed = QStringLiteral("model 1 #1");
    // The clock on the wall, and this thread's processor time, which a machine
    // busy with other work does not stretch.
    KeystrokeTimes keys;
    double cpuTotal = 0, cpuWorst = 0;
    long long pressed = 0;
    const auto timed = [&](int key, const QString& text) {
        const auto t = BenchClock::now();
        const double c = ThreadCpuSeconds();
        press(key, text);
        keys.add(SecondsSince(t));
        const double used = ThreadCpuSeconds() - c;
        cpuTotal += used;
        cpuWorst = std::max(cpuWorst, used);
        ++pressed;
    };
    for (auto _ : state) {
        for (const QChar c : typed)
            timed(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
        for (qsizetype n = 0; n < typed.size(); ++n) timed(Qt::Key_Backspace, QString());
    }
    keys.report(state);
    state.counters["cpu_of_60Hz_frame"] = cpuTotal / double(std::max(pressed, 1LL)) / kFrameSeconds;
    state.counters["cpu_worst_of_60Hz_frame"] = cpuWorst / kFrameSeconds;
    if (!parts->txtSearch->text().isEmpty()) state.SkipWithError("the search did not follow the keys");
    if (paints.count < pressed) state.SkipWithError("the list did not paint after each key");
    program.close();
}
BENCHMARK(BM_PartsWindowSearchWhileTyping)->Unit(benchmark::kMillisecond);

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
