// A settings file that has grown to 50 MB must not make a start or a close
// take seconds. Start-up (one load, every key the main window and the explorer
// read) is reported against reading the file's bytes once; a close (one load,
// four keys set, one save) against writing the file's bytes once.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <chrono>

#include "document/ini_file.h"

namespace {

using Clock = std::chrono::steady_clock;
// Elapsed wall-clock time since the given point, in seconds.
double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// 50 MiB; bigFile adds lines until it reaches this, so the file ends a little larger.
constexpr qsizetype kFileBytes = 50 * 1024 * 1024;

// Many small sections, or one section of many keys, with the program's own
// sections last, where finding them costs most.
QByteArray bigFile(bool oneSection) {
    QByteArray data;
    // The extra kilobyte holds the closing sections, so the array never grows again.
    data.reserve(kFileBytes + 1024);
    if (oneSection) data += "[frm_spoke_len]\r\n";
    for (int i = 0; data.size() < kFileBytes; ++i) {
        // Without one section a header starts every eighth key: Key0 to Key7 under Section 0, Key8
        // under Section 1, and so on.
        if (!oneSection && i % 8 == 0) data += "[Section " + QByteArray::number(i / 8) + "]\r\n";
        data += "Key" + QByteArray::number(i) + " = some value of a setting\r\n";
    }
    data += "[Pattern Explorer]\r\nNearSpokeColor=255\r\nFarSpokeColor=65280\r\nTop=1515\r\nleft=1080\r\n";
    // In the many-sections file top and left land under this closing frm_spoke_len header;
    // otherwise they follow the Pattern Explorer lines.
    if (!oneSection) data += "[frm_spoke_len]\r\n";
    data += "top=1200\r\nleft=3000\r\n";
    return data;
}

struct BigFile {
    QTemporaryDir dir;
    QString path;
    // dir is declared before path, so the directory exists when path is built from it; both go
    // when the object is destroyed.
    explicit BigFile(bool oneSection) : path(dir.filePath(QStringLiteral("lacetrov.ini"))) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bigFile(oneSection));
    }
};

double readBytes(const QString& path) {
    const auto t = Clock::now();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(f.readAll());
    return seconds(t);
}

void BM_StartUpReads(benchmark::State& state) {
    // Argument 0 builds the many-sections file, 1 the single-section one.
    const BigFile file(state.range(0) != 0);
    double reads = 0, bytes = 0;
    for (auto _ : state) {
        // The baseline is taken in every iteration beside the timed part, so both see the same
        // file cache.
        bytes += readBytes(file.path);
        const auto t = Clock::now();
        // A fresh IniFile each time, so the parse of the whole file is inside the timing.
        const IniFile ini(file.path);
        const QString p = QStringLiteral("Pattern Explorer"), m = QStringLiteral("frm_spoke_len");
        benchmark::DoNotOptimize(ini.read(p, QStringLiteral("NearSpokeColor"), QStringLiteral("0")));
        benchmark::DoNotOptimize(ini.read(p, QStringLiteral("FarSpokeColor"), QStringLiteral("65280")));
        benchmark::DoNotOptimize(ini.read(m, QStringLiteral("top"), QStringLiteral("0")));
        benchmark::DoNotOptimize(ini.read(m, QStringLiteral("left"), QStringLiteral("0")));
        benchmark::DoNotOptimize(ini.read(p, QStringLiteral("Top"), QStringLiteral("1515")));
        benchmark::DoNotOptimize(ini.read(p, QStringLiteral("Left"), QStringLiteral("1080")));
        reads += seconds(t);
    }
    // A ratio of total times: 600 ms of start-up against 200 ms of reading gives 3.
    state.counters["vs_read_bytes"] = reads / bytes;
    state.counters["start_ms"] = reads * 1000.0 / double(state.iterations());
}
// Five fixed iterations, since each one reads about 50 MiB.
BENCHMARK(BM_StartUpReads)
    ->ArgName("one_section")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_CloseWrites(benchmark::State& state) {
    const BigFile file(state.range(0) != 0);
    double writes = 0, bytes = 0;
    int run = 0;
    for (auto _ : state) {
        const auto b = Clock::now();
        {
            QFile in(file.path);
            in.open(QIODevice::ReadOnly);
            const QByteArray data = in.readAll();
            QSaveFile out(file.path);
            out.open(QIODevice::WriteOnly);
            out.write(data);
            out.commit();
        }
        bytes += seconds(b);
        const QString value = QString::number(1000 + run++);  // a real change every time
        const auto t = Clock::now();
        IniFile ini(file.path);
        ini.set(QStringLiteral("Pattern Explorer"), QStringLiteral("NearSpokeColor"), value);
        ini.set(QStringLiteral("Pattern Explorer"), QStringLiteral("FarSpokeColor"), value);
        ini.set(QStringLiteral("frm_spoke_len"), QStringLiteral("top"), value);
        ini.set(QStringLiteral("frm_spoke_len"), QStringLiteral("left"), value);
        if (!ini.save()) state.SkipWithError("the settings file was not written");
        writes += seconds(t);
    }
    state.counters["vs_copy_bytes"] = writes / bytes;
    state.counters["close_ms"] = writes * 1000.0 / double(state.iterations());
}
// Same five iterations, for both layouts.
BENCHMARK(BM_CloseWrites)
    ->ArgName("one_section")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
