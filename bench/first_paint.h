#pragma once
// For the start-up benchmark: a process tells, on its standard output, when a
// window's first paint has been put on the screen and how much memory it had
// used at its peak, then ends at once: "<steady clock ns> <VmHWM kB>".

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>

// The peak resident set so far, in kB, from the kernel's account of the process.
inline long PeakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Calls then once, right after the window's first paint: the paint is
// delivered inside the event that draws and flushes the whole window, so a
// call queued from it runs once the picture is on its way to the screen.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget* window, std::function<void()> then) : then_(std::move(then)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, std::move(then_));
            then_ = nullptr;
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

// Prints the time and the peak memory and ends the process without tearing
// anything down, so that no exit work follows.
[[noreturn]] inline void ReportAndEnd() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const long peakKb = PeakResidentKb();
    // For finding where the memory goes: LACETROVE_BENCH_SMAPS names a file for the process's mappings.
    if (const QByteArray to = qgetenv("LACETROVE_BENCH_SMAPS"); !to.isEmpty()) {
        QFile in(QStringLiteral("/proc/self/smaps")), out(QString::fromLocal8Bit(to));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
    }
    std::printf("%lld %ld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                peakKb);
    std::fflush(stdout);
    _exit(0);
}
