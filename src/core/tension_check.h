#pragma once
// Tension Check: each spoke's measured tension, turned into newtons from the
// unit it was taken in, and each side's figures against its target. Spokes
// are numbered from 1 in rim-hole order from the valve hole; the sides
// alternate.

#include <QString>
#include <optional>
#include <vector>

#include "core/hub_types.h"

class NumberText;

inline constexpr double kNewtonsPerKgf = 9.80665;
// Steel, g/cm3: the density a pluck is worked with unless the builder changes it.
inline constexpr double kDefaultSpokeDensity = 7.93;
// Percent of the side's mean beyond which a spoke is marked.
inline constexpr double kDefaultTensionTolerance = 20.0;
// Newtons no spoke carries: a 2.0 mm steel spoke breaks near 4,000 N. A
// tension beyond this is a slip of the keyboard or a file of something else.
inline constexpr double kMostSpokeTension = 20000;

enum class TensionSide { Left = 0, Right = 1 };

// The side of spoke (from 1) when spoke 1 is on firstSide: the sides alternate,
// or with 2:1 lacing two of the heavier side come before one of the other.
TensionSide SideOfSpoke(int spoke, TensionSide firstSide, SpokeSplit split = SpokeSplit::Even);

inline double KgfToNewtons(double kgf) {
    return kgf * kNewtonsPerKgf;
}
inline double NewtonsToKgf(double newtons) {
    return newtons / kNewtonsPerKgf;
}

// One point of a tensiometer's chart.
struct CalibrationPoint {
    double reading = 0;
    double newtons = 0;

    bool operator==(const CalibrationPoint&) const = default;
};

// A tensiometer's chart for one spoke size: points in rising order of
// reading, no reading twice, at least two of them.
class CalibrationTable {
  public:
    // Nothing when the points make no chart: fewer than two, a reading twice,
    // or a number that is not finite. The order they come in does not matter.
    static std::optional<CalibrationTable> make(QString name, std::vector<CalibrationPoint> points);

    const QString& name() const { return name_; }
    const std::vector<CalibrationPoint>& points() const { return points_; }
    double lowest() const { return points_.front().reading; }
    double highest() const { return points_.back().reading; }
    // Linear between the two neighbouring points; nothing outside the chart,
    // which is never extended.
    std::optional<double> newtons(double reading) const;

  private:
    CalibrationTable() = default;
    QString name_;
    std::vector<CalibrationPoint> points_;
};

// What the builder is told of a reading outside the chart.
QString CalibrationRangeMessage(const CalibrationTable& table, const NumberText& numbers);

// A spoke plucked like a string: T = 4 mu L^2 f^2, with mu the mass of a metre
// of spoke. Density in g/cm3, area in mm2, free length in mm, frequency in Hz.
double PluckTension(double density, double area, double freeLength, double frequency);

// The units a reading is typed in.
enum class TensionUnit { Newtons = 0, Kgf = 1, Tensiometer = 2, PluckHz = 3 };

// What a pluck is worked with: the side's spoke, the length that vibrates.
struct PluckSpoke {
    double density = kDefaultSpokeDensity;  // g/cm3
    double area = 0;                        // mm2
    double freeLength = 0;                  // mm
};

// What the builder is told of a tension beyond kMostSpokeTension.
QString BeyondSpokeMessage(const NumberText& numbers);

// One typed reading in newtons.
struct EntryNewtons {
    enum class Kind {
        NotMeasured,  // an empty entry
        Measured,
        OutOfRange,    // a tensiometer reading beyond the chart, or no chart chosen
        Invalid,       // no number in the user's notation, or below 0
        NoFreeLength,  // a pluck without the free length it needs
        NoDensity,     // a pluck without the density it needs
        BeyondSpoke,   // more than kMostSpokeTension
    };
    Kind kind = Kind::NotMeasured;
    std::optional<double> newtons;
};
EntryNewtons ReadingToNewtons(const QString& text, TensionUnit unit, const CalibrationTable* table,
                              const PluckSpoke& pluck, const NumberText& numbers);

// One side's figures over its measured spokes.
struct SideStatistics {
    int count = 0;
    double mean = 0;
    std::optional<double> deviation;  // sample standard deviation, N; needs two spokes
    double lowest = 0;
    double highest = 0;

    // The standard deviation as a percentage of the mean.
    std::optional<double> deviationPercent() const;
};

// A reading for every spoke, nothing for one not measured.
using TensionReadings = std::vector<std::optional<double>>;

SideStatistics SideFigures(const TensionReadings& newtons, TensionSide side, TensionSide firstSide,
                           SpokeSplit split = SpokeSplit::Even);

// A spoke's distance from its side's mean, in percent of that mean; nothing
// when it is not measured or the mean is 0.
std::optional<double> DeviationPercent(std::optional<double> newtons, const SideStatistics& side);

// A measured spoke further from its side's mean than the tolerance (percent).
bool IsOutlier(std::optional<double> newtons, const SideStatistics& side, double tolerance);

// The side's mean against its target.
struct TargetDifference {
    double newtons = 0;
    std::optional<double> percent;  // nothing for a target of 0
};
TargetDifference DifferenceFromTarget(const SideStatistics& side, double target);

// The log of one wheel: every round's readings in newtons and the settings
// they were taken with. A log always has a round to type into.
struct TensionLog {
    std::vector<TensionReadings> rounds{TensionReadings{}};
    TensionSide firstSide = TensionSide::Left;
    double freeLength = 0;  // mm, for plucks
    double density = kDefaultSpokeDensity;
    double tolerance = kDefaultTensionTolerance;

    bool operator==(const TensionLog&) const = default;

    TensionReadings& current() { return rounds.back(); }
    const TensionReadings& current() const { return rounds.back(); }
    // The round before the current one, if any.
    const TensionReadings* previous() const;
    // Keeps the current round and starts an empty one of the same spokes.
    void newRound();
    // True when nothing was measured in any round.
    bool empty() const;
    // Every round to spokeCount spokes: the spokes that still exist keep their
    // readings. True when a reading was dropped.
    bool resize(int spokeCount);
};

// A spoke's change since the previous round; nothing unless both are measured.
std::optional<double> ChangeSincePrevious(const TensionLog& log, int spokeIndex);
// The same between any two rounds; nothing when there is no round before.
std::optional<double> ChangeSincePrevious(const TensionReadings* before, const TensionReadings& now,
                                          int spokeIndex);
