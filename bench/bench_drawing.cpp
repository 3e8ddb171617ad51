// The explorer redraws its wheel on every 50 ms animation tick, so a frame must
// cost a small part of that interval. Each figure is given as a ratio to the
// interval and to only clearing the same picture, measured in the same run.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>

#include "core/number_text.h"
#include "drawing/image_surface.h"
#include "drawing/lacing_pattern.h"
#include "drawing/tension_chart.h"
#include "drawing/wheel_section.h"

namespace {

constexpr double kIntervalSeconds = 0.050;
constexpr std::uint32_t kLeft = 0;  // the program's side colours until the user picks others
constexpr std::uint32_t kRight = 65280;

using Clock = std::chrono::steady_clock;

// What showing only an empty picture of this size costs: clear it and read the image.
double clearSeconds(ImageSurface& surface) {
    constexpr int kRounds = 200;
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        surface.clear();
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
}

template <typename Draw>
void measure(benchmark::State& state, ImageSurface& surface, Draw draw) {
    const double clear = clearSeconds(surface);
    const auto start = Clock::now();
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    const double perFrame =
        std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["of_interval"] = perFrame / kIntervalSeconds;
    state.counters["x_clear"] = perFrame / clear;
}

void wheel(ImageSurface& s, std::int16_t spokes, std::int16_t cross, std::int16_t zoom) {
    DrawLacingPattern({.left = {.endDia = 4.5,
                                .spokeDia = 2.0,
                                .holeDia = 2.6,
                                .flangeDia = 45,
                                .cross = cross,
                                .colour = kLeft},
                       .right = {.endDia = 4.5,
                                 .spokeDia = 2.0,
                                 .holeDia = 2.6,
                                 .flangeDia = 58,
                                 .cross = cross,
                                 .colour = kRight},
                       .rimDia = 602,
                       .spokes = spokes,
                       .zoom = zoom},
                      s);
}

// One animation frame of the explorer: 150 spokes on a 600 x 600 picture.
void BM_ExplorerFrame150Spokes(benchmark::State& state) {
    ImageSurface surface(QSize(600, 600));
    const auto zoom = std::int16_t(state.range(0));
    measure(state, surface, [&] { wheel(surface, 150, 4, zoom); });
}
BENCHMARK(BM_ExplorerFrame150Spokes)->ArgName("zoom")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The main window's wheel button after every calculation.
void BM_MainWindowThumbnail36Spokes(benchmark::State& state) {
    ImageSurface surface(QSize(80, 80));  // the size of the main window's wheel button
    measure(state, surface, [&] { wheel(surface, 36, 3, 1); });
}
BENCHMARK(BM_MainWindowThumbnail36Spokes)->Unit(benchmark::kMicrosecond);

void BM_WheelSection(benchmark::State& state) {
    ImageSurface surface(QSize(300, 110));  // the main window's section picture
    const NumberText numbers(QStringLiteral(","), nullptr);
    measure(state, surface, [&] {
        DrawWheelSection(
            surface, WheelSection{.left = {35.5, 45, 2.6, kLeft}, .right = {20, 58, 2.6, kRight}}, numbers);
    });
}
BENCHMARK(BM_WheelSection)->Unit(benchmark::kMicrosecond);

// The Tension Check chart redraws after every reading typed: a 48-spoke wheel
// with two rounds, both targets and outliers, on a 500 x 500 picture. The
// figure of the 50 ms interval is read here against a 60 Hz frame (a third of it).
void BM_TensionChart48Spokes(benchmark::State& state) {
    ImageSurface surface(QSize(500, 500));
    TensionChart chart{.firstSide = TensionSide::Left,
                       .leftTarget = 1000,
                       .rightTarget = 800,
                       .tolerance = 5,
                       .leftColour = kLeft,
                       .rightColour = kRight};
    for (int i = 0; i < 48; ++i) {
        const double target = i % 2 == 0 ? 1000 : 800;
        chart.current.push_back(target * (1 + 0.01 * ((i * 7) % 13 - 6)));
        chart.previous.push_back(target * (1 + 0.015 * ((i * 5) % 11 - 5)));
    }
    measure(state, surface, [&] { DrawTensionChart(chart, surface); });
}
BENCHMARK(BM_TensionChart48Spokes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Text needs the GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
