#pragma once
// For the benchmarks that hold a piece of work against a 60 Hz frame: the
// clock, and the account of a run of keystrokes (their mean and their worst).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using BenchClock = std::chrono::steady_clock;
inline constexpr double kFrameSeconds = 1.0 / 60.0;

inline double SecondsSince(BenchClock::time_point since) {
    return std::chrono::duration<double>(BenchClock::now() - since).count();
}

class KeystrokeTimes {
  public:
    void add(double seconds) {
        total_ += seconds;
        worst_ = std::max(worst_, seconds);
        ++count_;
    }
    // "of_60Hz_frame" for the mean keystroke, "worst_of_60Hz_frame" for the slowest.
    void report(benchmark::State& state) const {
        state.counters["of_60Hz_frame"] = count_ > 0 ? total_ / double(count_) / kFrameSeconds : 0.0;
        state.counters["worst_of_60Hz_frame"] = worst_ / kFrameSeconds;
    }

  private:
    double total_ = 0, worst_ = 0;
    long long count_ = 0;
};
