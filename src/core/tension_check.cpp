/*
 * Turns tension readings into newtons and summarises them per side of the wheel. ReadingToNewtons
 * parses a field through NumberText, converts it by unit (direct, kgf, interpolation in a
 * CalibrationTable or a plucked spoke's frequency) and classifies each failure. SideOfSpoke
 * assigns a 1-based spoke to a side, so that SideFigures can gather count, range, mean and sample
 * deviation per side for DeviationPercent and IsOutlier. TensionLog keeps rounds of readings, and
 * ChangeSincePrevious compares a spoke between the round before the last and the current one.
 */
#include "core/tension_check.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

TensionSide SideOfSpoke(int spoke, TensionSide firstSide, SpokeSplit split) {
    const TensionSide other = firstSide == TensionSide::Left ? TensionSide::Right : TensionSide::Left;
    if (split != SpokeSplit::TwoToOneRight && split != SpokeSplit::TwoToOneLeft)
        return (spoke - 1) % 2 == 0 ? firstSide : other;
    // The rim's holes go two of the heavier side, one of the other: from a
    // heavier hole H H L, from a lighter one L H H.
    const TensionSide heavier = split == SpokeSplit::TwoToOneRight ? TensionSide::Right : TensionSide::Left;
    // Adding 3 before the second % keeps place in 0..2 even for a spoke below 1, where % gives a
    // negative remainder.
    const int place = ((spoke - 1) % 3 + 3) % 3;
    // Example: TwoToOneRight with firstSide Right gives spokes 1 and 2 Right, 3 Left, 4 and 5
    // Right.
    if (firstSide == heavier) return place < 2 ? firstSide : other;
    return place == 0 ? firstSide : other;
}

std::optional<CalibrationTable> CalibrationTable::make(QString name, std::vector<CalibrationPoint> points) {
    // Two points are the least that give a segment to interpolate on; non-finite points are
    // refused.
    if (points.size() < 2) return std::nullopt;
    for (const CalibrationPoint& p : points)
        if (!std::isfinite(p.reading) || !std::isfinite(p.newtons)) return std::nullopt;
    // Sorting by reading lets newtons() use lower_bound, and the duplicate check rules out a zero
    // divisor in the interpolation.
    std::sort(points.begin(), points.end(),
              [](const CalibrationPoint& a, const CalibrationPoint& b) { return a.reading < b.reading; });
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].reading == points[i - 1].reading) return std::nullopt;
    CalibrationTable table;
    table.name_ = std::move(name);
    table.points_ = std::move(points);
    return table;
}

std::optional<double> CalibrationTable::newtons(double reading) const {
    // The negated test also refuses NaN; with the reading inside the range, lower_bound finds a
    // point, and one equal to the lowest is caught by the equality test, so above - 1 is always
    // valid.
    if (!(reading >= lowest() && reading <= highest())) return std::nullopt;
    const auto above = std::lower_bound(points_.begin(), points_.end(), reading,
                                        [](const CalibrationPoint& p, double r) { return p.reading < r; });
    if (above->reading == reading) return above->newtons;
    const CalibrationPoint& a = *(above - 1);
    const CalibrationPoint& b = *above;
    // Example: points (10, 500) and (20, 900) with a reading of 15 give 500 + 400 * 5 / 10 = 700
    // N.
    return a.newtons + (b.newtons - a.newtons) * (reading - a.reading) / (b.reading - a.reading);
}

QString CalibrationRangeMessage(const CalibrationTable& table, const NumberText& numbers) {
    return QStringLiteral("The reading lies outside the table \"%1\": it must be from %2 to %3.")
        .arg(table.name(), numbers.plain(table.lowest()), numbers.plain(table.highest()));
}

QString BeyondSpokeMessage(const NumberText& numbers) {
    return QStringLiteral("A tension beyond %1 N is more than any spoke carries: check the reading.")
        .arg(numbers.plain(kMostSpokeTension));
}

double PluckTension(double density, double area, double freeLength, double frequency) {
    // g/cm3 x mm2 is a thousandth of a gram per mm, which is kg/m.
    const double massPerMetre = density * area * 1e-3;
    const double metres = freeLength / 1000.0;
    // The string formula f = sqrt(T / mu) / (2 L) solved for T. Example: 0.0156 kg/m, 0.2 m and
    // 300 Hz give 4 * 0.0156 * 0.04 * 90000 = 224.64 N.
    return 4.0 * massPerMetre * metres * metres * frequency * frequency;
}

EntryNewtons ReadingToNewtons(const QString& text, TensionUnit unit, const CalibrationTable* table,
                              const PluckSpoke& pluck, const NumberText& numbers) {
    using Kind = EntryNewtons::Kind;
    // An empty field gives the default-built result, with no newtons.
    if (text.trimmed().isEmpty()) return {};
    const std::optional<double> value = numbers.userNumber(text.trimmed());
    // Negative or non-finite readings are refused before any unit conversion.
    if (!value || !std::isfinite(*value) || *value < 0) return {Kind::Invalid, std::nullopt};
    std::optional<double> newtons;
    switch (unit) {
        case TensionUnit::Newtons:
            newtons = *value;
            break;
        case TensionUnit::Kgf:
            newtons = KgfToNewtons(*value);
            break;
        case TensionUnit::Tensiometer:
            // A tensiometer reading without a table is treated as out of range.
            if (!table) return {Kind::OutOfRange, std::nullopt};
            newtons = table->newtons(*value);
            if (!newtons) return {Kind::OutOfRange, std::nullopt};
            break;
        case TensionUnit::PluckHz:
            // The negated tests also refuse NaN; area is not checked here.
            if (!(pluck.freeLength > 0)) return {Kind::NoFreeLength, std::nullopt};
            if (!(pluck.density > 0)) return {Kind::NoDensity, std::nullopt};
            newtons = PluckTension(pluck.density, pluck.area, pluck.freeLength, *value);
            break;
    }
    // The converted value is checked again, and anything above kMostSpokeTension becomes
    // BeyondSpoke, which BeyondSpokeMessage describes.
    if (!std::isfinite(*newtons) || *newtons < 0) return {Kind::Invalid, std::nullopt};
    if (*newtons > kMostSpokeTension) return {Kind::BeyondSpoke, std::nullopt};
    return {Kind::Measured, newtons};
}

std::optional<double> SideStatistics::deviationPercent() const {
    // Nothing for a single reading or a zero mean, which would divide by zero.
    if (!deviation || mean == 0) return std::nullopt;
    return *deviation / mean * 100.0;
}

SideStatistics SideFigures(const TensionReadings& newtons, TensionSide side, TensionSide firstSide,
                           SpokeSplit split) {
    SideStatistics s;
    double sum = 0;
    for (std::size_t i = 0; i < newtons.size(); ++i) {
        // Readings are indexed from 0 while SideOfSpoke counts spokes from 1; empty readings are
        // skipped.
        if (!newtons[i] || SideOfSpoke(int(i) + 1, firstSide, split) != side) continue;
        const double t = *newtons[i];
        // The first reading on this side seeds both the lowest and the highest.
        s.lowest = s.count == 0 ? t : std::min(s.lowest, t);
        s.highest = s.count == 0 ? t : std::max(s.highest, t);
        sum += t;
        ++s.count;
    }
    if (s.count == 0) return s;
    s.mean = sum / s.count;
    if (s.count < 2) return s;
    double squares = 0;
    for (std::size_t i = 0; i < newtons.size(); ++i) {
        if (!newtons[i] || SideOfSpoke(int(i) + 1, firstSide, split) != side) continue;
        squares += (*newtons[i] - s.mean) * (*newtons[i] - s.mean);
    }
    // Sample standard deviation (n - 1), which is why at least two readings are required above.
    s.deviation = std::sqrt(squares / (s.count - 1));
    return s;
}

std::optional<double> DeviationPercent(std::optional<double> newtons, const SideStatistics& side) {
    if (!newtons || side.count == 0 || side.mean == 0) return std::nullopt;
    return (*newtons - side.mean) / side.mean * 100.0;
}

bool IsOutlier(std::optional<double> newtons, const SideStatistics& side, double tolerance) {
    const auto d = DeviationPercent(newtons, side);
    // Positive and negative deviations count alike, and tolerance is in percent; a missing reading
    // is never an outlier.
    return d && std::fabs(*d) > tolerance;
}

TargetDifference DifferenceFromTarget(const SideStatistics& side, double target) {
    TargetDifference d;
    d.newtons = side.mean - target;
    // The percentage stays empty for a zero target.
    if (target != 0) d.percent = d.newtons / target * 100.0;
    return d;
}

const TensionReadings* TensionLog::previous() const {
    // The round before the last, or nothing while there is only one round.
    return rounds.size() >= 2 ? &rounds[rounds.size() - 2] : nullptr;
}

void TensionLog::newRound() {
    // The new round has as many slots as the current one, all of them empty.
    rounds.push_back(TensionReadings(current().size()));
}

bool TensionLog::empty() const {
    for (const TensionReadings& round : rounds)
        for (const auto& t : round)
            if (t) return false;
    return true;
}

bool TensionLog::resize(int spokeCount) {
    // A negative count empties every round; the result is true only when a reading stood at or
    // beyond the new count.
    const std::size_t n = std::size_t(std::max(spokeCount, 0));
    bool dropped = false;
    for (TensionReadings& round : rounds) {
        for (std::size_t i = n; i < round.size(); ++i)
            if (round[i]) dropped = true;
        round.resize(n);
    }
    return dropped;
}

std::optional<double> ChangeSincePrevious(const TensionReadings* before, const TensionReadings& now,
                                          int spokeIndex) {
    if (!before || spokeIndex < 0) return std::nullopt;
    const std::size_t i = std::size_t(spokeIndex);
    // Both rounds are bounds-checked, since their sizes may differ.
    if (i >= before->size() || i >= now.size()) return std::nullopt;
    const auto& was = (*before)[i];
    const auto& is = now[i];
    if (!was || !is) return std::nullopt;
    return *is - *was;
}

std::optional<double> ChangeSincePrevious(const TensionLog& log, int spokeIndex) {
    return ChangeSincePrevious(log.previous(), log.current(), spokeIndex);
}
