/*
 * Checks how tension readings become newtons and how a wheel's readings are summed up per side,
 * per round and against limits. The TensionFigures fixture runs every case under both separators:
 * in() rewrites a case's "." into the current separator, and shown() formats a result or gives
 * "none", so each expectation is compared as text. ReadingToNewtons takes the text, its unit, an
 * optional calibration chart and the spoke's pluck data, and returns a kind with an optional
 * value. SideFigures, DeviationPercent, IsOutlier and DifferenceFromTarget then work from those
 * newtons. TensionLog keeps rounds of readings, and a final group checks how spokes are assigned
 * to sides under uneven lacing.
 */
#include <gtest/gtest.h>

#include <QString>
#include <limits>
#include <optional>

#include "core/number_text.h"
#include "core/tension_check.h"

namespace {

// Every table runs under both decimal separators; a case's text is written
// with ".".
class TensionFigures : public ::testing::TestWithParam<const char*> {
  protected:
    QString sep() const { return QString::fromLatin1(GetParam()); }
    NumberText numbers() const { return NumberText(sep(), nullptr); }
    QString in(const char* text) const {
        QString s = QString::fromLatin1(text);
        s.replace(QLatin1Char('.'), sep());
        return s;
    }
    QString shown(std::optional<double> value, const char* pattern) const {
        if (!value) return QStringLiteral("none");
        return numbers().pattern(*value, QString::fromLatin1(pattern));
    }
    // This is a three-point chart from 20 to 24 on the scale and from 600 to 1050 N. The result of
    // make is dereferenced directly because these points are valid.
    static CalibrationTable meter() {
        return *CalibrationTable::make(QStringLiteral("2.0 mm"), {{20, 600}, {22, 800}, {24, 1050}});
    }
};

TEST_P(TensionFigures, ReadingsTurnIntoNewtonsFromEachUnit) {
    const CalibrationTable table = meter();
    // Pluck tension follows 4 × μ × L² × f², where μ is density times area. Here μ = 7930 kg/m³ ×
    // 3.14e-6 m² ≈ 0.0249 kg/m, and 4 × 0.15² × 500² × 0.0249 ≈ 560.3 N.
    const PluckSpoke pluck{.density = 7.93, .area = 3.14, .freeLength = 150};
    using Kind = EntryNewtons::Kind;
    // Kgf readings are multiplied by 9.80665. Chart readings are interpolated in a straight line
    // between points, so 23 lies halfway from 800 to 1050, at 925. Text that is not wholly a
    // non-negative number is Invalid, and blank text is NotMeasured. The 20000 N limit is
    // inclusive; 2040 kgf is about 20005.6 N and 3000 Hz is 36 times 560.3 N, so both go beyond
    // it.
    const struct {
        TensionUnit unit;
        const char* text;
        Kind kind;
        const char* newtons;
    } cases[] = {
        {TensionUnit::Newtons, "1000", Kind::Measured, "1000.0"},
        {TensionUnit::Newtons, "987.6", Kind::Measured, "987.6"},
        {TensionUnit::Newtons, "", Kind::NotMeasured, "none"},
        {TensionUnit::Newtons, "  ", Kind::NotMeasured, "none"},
        {TensionUnit::Newtons, "-5", Kind::Invalid, "none"},
        {TensionUnit::Newtons, "12a", Kind::Invalid, "none"},
        {TensionUnit::Kgf, "100", Kind::Measured, "980.665"},
        {TensionUnit::Kgf, "1", Kind::Measured, "9.807"},
        {TensionUnit::Kgf, "112.5", Kind::Measured, "1103.248"},
        {TensionUnit::Tensiometer, "23", Kind::Measured, "925.000"},
        {TensionUnit::Tensiometer, "21", Kind::Measured, "700.000"},
        {TensionUnit::Tensiometer, "20", Kind::Measured, "600.000"},  // the chart's own ends are in it
        {TensionUnit::Tensiometer, "24", Kind::Measured, "1050.000"},
        {TensionUnit::Tensiometer, "22", Kind::Measured, "800.000"},
        {TensionUnit::Tensiometer, "23.5", Kind::Measured, "987.500"},
        {TensionUnit::Tensiometer, "19.9", Kind::OutOfRange, "none"},  // never extended
        {TensionUnit::Tensiometer, "24.1", Kind::OutOfRange, "none"},
        {TensionUnit::PluckHz, "500", Kind::Measured, "560.3"},
        {TensionUnit::PluckHz, "250", Kind::Measured, "140.1"},  // a quarter for half the pitch
        {TensionUnit::PluckHz, "0", Kind::Measured, "0.0"},
        // More than any spoke carries, in each unit.
        {TensionUnit::Newtons, "20000", Kind::Measured, "20000.0"},
        {TensionUnit::Newtons, "20000.1", Kind::BeyondSpoke, "none"},
        {TensionUnit::Kgf, "2040", Kind::BeyondSpoke, "none"},
        {TensionUnit::PluckHz, "3000", Kind::BeyondSpoke, "none"},
    };
    for (const auto& c : cases) {
        const EntryNewtons r = ReadingToNewtons(in(c.text), c.unit, &table, pluck, numbers());
        EXPECT_EQ(r.kind, c.kind) << c.text;
        // Newton and pluck results are compared at one decimal, converted units at three.
        const char* pattern =
            c.unit == TensionUnit::Newtons || c.unit == TensionUnit::PluckHz ? "0.0" : "0.000";
        EXPECT_EQ(shown(r.newtons, pattern), in(c.newtons)) << c.text;
    }
}

// A free length of zero or less is refused before the density is looked at, so a spoke missing
// both reports NoFreeLength. Only a Measured result carries newtons.
TEST_P(TensionFigures, APluckWithoutItsFreeLengthOrDensityIsRefused) {
    using Kind = EntryNewtons::Kind;
    const struct {
        double freeLength, density;
        Kind kind;
    } cases[] = {{0, 7.93, Kind::NoFreeLength},
                 {-1, 7.93, Kind::NoFreeLength},
                 {150, 0, Kind::NoDensity},
                 {0, 0, Kind::NoFreeLength},
                 {150, 7.93, Kind::Measured}};
    for (const auto& c : cases) {
        const PluckSpoke pluck{.density = c.density, .area = 3.14, .freeLength = c.freeLength};
        const EntryNewtons r = ReadingToNewtons(in("500"), TensionUnit::PluckHz, nullptr, pluck, numbers());
        EXPECT_EQ(r.kind, c.kind) << c.freeLength << " " << c.density;
        EXPECT_EQ(r.newtons.has_value(), c.kind == Kind::Measured) << c.freeLength << " " << c.density;
    }
}

// Without a chart, a tensiometer reading has no range to fall in and is reported OutOfRange.
TEST_P(TensionFigures, ATensiometerReadingWithoutAChartIsRefused) {
    const EntryNewtons r = ReadingToNewtons(in("23"), TensionUnit::Tensiometer, nullptr, {}, numbers());
    EXPECT_EQ(r.kind, EntryNewtons::Kind::OutOfRange);
    EXPECT_FALSE(r.newtons);
}

// The message names the chart and its two ends, each written in the current notation; 24 has no
// decimals to write.
TEST_P(TensionFigures, TheRefusalNamesTheChartsRange) {
    const CalibrationTable table =
        *CalibrationTable::make(QStringLiteral("DT 2.0"), {{20.5, 600}, {24, 1050}});
    EXPECT_EQ(CalibrationRangeMessage(table, numbers()),
              QStringLiteral("The reading lies outside the table \"DT 2.0\": it must be from %1 to 24.")
                  .arg(in("20.5")));
}

TEST_P(TensionFigures, OneSidesMeanSpreadAndDeviations) {
    // Spoke 1 on the left: the left spokes are 1, 3, 5, 7.
    const TensionReadings readings{1000, 700, 1050, 710, 950, std::nullopt, 1000, 690};
    const SideStatistics left = SideFigures(readings, TensionSide::Left, TensionSide::Left);
    EXPECT_EQ(left.count, 4);
    EXPECT_EQ(shown(left.mean, "0.0"), in("1000.0"));
    // The spread is the sample standard deviation. Deviations of 0, 50, -50 and 0 square to 5000;
    // divided by n - 1 = 3 that is about 1666.7, whose root is 40.8 N, or 4.1 % of the mean.
    EXPECT_EQ(shown(left.deviation, "0.0"), in("40.8"));
    EXPECT_EQ(shown(left.deviationPercent(), "0.0"), in("4.1"));
    EXPECT_EQ(left.lowest, 950);
    EXPECT_EQ(left.highest, 1050);
    // Each spoke's deviation is its distance from the side's mean as a percent of that mean, so
    // 1050 is 5 % above 1000.
    const char* deviations[] = {"0.0", "5.0", "-5.0", "0.0"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shown(DeviationPercent(readings[std::size_t(2 * k)], left), "0.0"), in(deviations[k])) << k;

    // The spoke not measured takes no part.
    const SideStatistics right = SideFigures(readings, TensionSide::Right, TensionSide::Left);
    EXPECT_EQ(right.count, 3);
    EXPECT_EQ(shown(right.mean, "0.0"), in("700.0"));
    // 700, 710 and 690 give squares of 0, 100 and 100; divided by 2 and rooted, that is a spread
    // of 10 N.
    EXPECT_EQ(shown(right.deviation, "0.0"), in("10.0"));
    EXPECT_EQ(right.lowest, 690);
    EXPECT_EQ(right.highest, 710);
    // A spoke that was not measured has no deviation to show.
    EXPECT_FALSE(DeviationPercent(readings[5], right));
}

// With the first spoke on the right, the odd spokes hold 1000 and the even ones 700, so the left
// mean is 700. SideOfSpoke counts from 1, and spoke 36 from a left start lands on the right.
TEST_P(TensionFigures, TheFirstSideChoiceSwapsTheSpokesSides) {
    const TensionReadings readings{1000, 700, 1000, 700};
    EXPECT_EQ(SideFigures(readings, TensionSide::Left, TensionSide::Right).mean, 700);
    EXPECT_EQ(SideFigures(readings, TensionSide::Right, TensionSide::Right).mean, 1000);
    EXPECT_EQ(SideOfSpoke(1, TensionSide::Right), TensionSide::Right);
    EXPECT_EQ(SideOfSpoke(2, TensionSide::Right), TensionSide::Left);
    EXPECT_EQ(SideOfSpoke(36, TensionSide::Left), TensionSide::Right);
}

// With no spoke measured, the mean is 0 and there is no spread. One spoke gives a mean but still
// no spread, because the sample deviation needs two. 900 and 1000 give √5000 ≈ 70.7.
TEST_P(TensionFigures, SidesWithFewSpokesHaveNoSpread) {
    const struct {
        const char* what;
        TensionReadings readings;
        int count;
        const char* mean;
        const char* deviation;
    } cases[] = {
        {"nothing measured", {std::nullopt, 800, std::nullopt}, 0, "0.0", "none"},
        {"one spoke", {900, 800}, 1, "900.0", "none"},
        {"two alike", {900, 800, 900}, 2, "900.0", "0.0"},
        {"two apart", {900, 800, 1000}, 2, "950.0", "70.7"},
    };
    for (const auto& c : cases) {
        const SideStatistics s = SideFigures(c.readings, TensionSide::Left, TensionSide::Left);
        EXPECT_EQ(s.count, c.count) << c.what;
        EXPECT_EQ(shown(s.mean, "0.0"), in(c.mean)) << c.what;
        EXPECT_EQ(shown(s.deviation, "0.0"), in(c.deviation)) << c.what;
    }
}

// The band is the mean plus or minus the tolerance as a percent of the mean. 20 % of 1000 gives
// 800 to 1200, edges included; 5 % gives 950 to 1050, which leaves 1060 out. A spoke that was not
// measured is never an outlier.
TEST_P(TensionFigures, SpokesBeyondTheToleranceAreOutliers) {
    SideStatistics side;
    side.count = 4;
    side.mean = 1000;
    const struct {
        std::optional<double> newtons;
        double tolerance;
        bool outlier;
    } cases[] = {
        {1200, 20, false},  // on the band's edge is inside it
        {1200.1, 20, true}, {799.9, 20, true}, {800, 20, false}, {1060, 5, true}, {std::nullopt, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOutlier(c.newtons, side, c.tolerance), c.outlier)
            << c.newtons.value_or(-1) << " " << c.tolerance;
}

// The difference is mean minus target, and the percent is of the target: 50 of 1000 is 5 % and -80
// of 800 is -10 %. A target of zero gives no percent.
TEST_P(TensionFigures, EachMeanAgainstItsTarget) {
    SideStatistics side;
    side.count = 2;
    side.mean = 1050;
    const TargetDifference above = DifferenceFromTarget(side, 1000);
    EXPECT_EQ(shown(above.newtons, "0.0"), in("50.0"));
    EXPECT_EQ(shown(above.percent, "0.0"), in("5.0"));
    side.mean = 720;
    const TargetDifference below = DifferenceFromTarget(side, 800);
    EXPECT_EQ(shown(below.newtons, "0.0"), in("-80.0"));
    EXPECT_EQ(shown(below.percent, "0.0"), in("-10.0"));
    EXPECT_FALSE(DifferenceFromTarget(side, 0).percent);
}

INSTANTIATE_TEST_SUITE_P(Separators, TensionFigures, ::testing::Values(".", ","));

// make sorts the points by reading, so a shuffled list gives the same chart. Fewer than two
// points, a repeated reading or a value that is not finite gives no chart.
TEST(CalibrationTables, PointsInAnyOrderMakeOneChartAndBadOnesNone) {
    const auto shuffled = CalibrationTable::make(QStringLiteral("a"), {{24, 1050}, {20, 600}, {22, 800}});
    ASSERT_TRUE(shuffled);
    EXPECT_EQ(shuffled->lowest(), 20);
    EXPECT_EQ(shuffled->highest(), 24);
    EXPECT_EQ(shuffled->newtons(23), 925);
    const struct {
        const char* what;
        std::vector<CalibrationPoint> points;
    } refused[] = {
        {"none", {}},
        {"one", {{20, 600}}},
        {"a reading twice", {{20, 600}, {22, 800}, {20, 650}}},
        {"not finite", {{20, 600}, {std::numeric_limits<double>::infinity(), 800}}},
        {"no number", {{20, 600}, {22, std::numeric_limits<double>::quiet_NaN()}}},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(CalibrationTable::make(QStringLiteral("a"), c.points)) << c.what;
}

// A NaN reading lies in no range and yields no newtons.
TEST(CalibrationTables, NoNumberIsNoReading) {
    const auto table = CalibrationTable::make(QStringLiteral("a"), {{20, 600}, {24, 1050}});
    EXPECT_FALSE(table->newtons(std::numeric_limits<double>::quiet_NaN()));
}

// newRound keeps the current readings as a round and starts a fresh one of the same size with
// nothing measured. ChangeSincePrevious takes a 0-based index and returns current minus previous.
// It returns nothing when either reading is missing, the index is out of range, or there is no
// earlier round.
TEST(TensionRounds, ANewRoundKeepsTheLastAndTheChangeIsCounted) {
    TensionLog log;
    log.resize(4);
    log.current() = {1000, 800, std::nullopt, 790};
    EXPECT_FALSE(log.previous());
    EXPECT_FALSE(ChangeSincePrevious(log, 0));
    log.newRound();
    ASSERT_EQ(log.rounds.size(), 2u);
    EXPECT_EQ(log.rounds[0], (TensionReadings{1000, 800, std::nullopt, 790}));
    EXPECT_EQ(log.current(), TensionReadings(4));
    log.current() = {1020, 800, 900, std::nullopt};
    const struct {
        int spoke;
        std::optional<double> change;
    } cases[] = {{0, 20},           {1, 0}, {2, std::nullopt}, {3, std::nullopt}, {4, std::nullopt},
                 {-1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ChangeSincePrevious(log, c.spoke), c.change) << c.spoke;
}

// resize returns true only when it drops a measured reading from some round. Growing pads every
// round with unmeasured spokes.
TEST(TensionRounds, AChangedSpokeCountKeepsTheSpokesThatStillExist) {
    TensionLog log;
    log.resize(4);
    log.current() = {1000, 800, std::nullopt, std::nullopt};
    log.newRound();
    log.current() = {1010, 810, 1000, std::nullopt};
    EXPECT_FALSE(log.resize(6));  // more spokes drop nothing
    EXPECT_EQ(log.rounds[0],
              (TensionReadings{1000, 800, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_FALSE(log.resize(3));  // only spokes not measured went
    // Going down to 2 drops index 2, which the current round had measured at 1000.
    EXPECT_TRUE(log.resize(2));
    EXPECT_EQ(log.rounds[0], (TensionReadings{1000, 800}));
    EXPECT_EQ(log.rounds[1], (TensionReadings{1010, 810}));
}

// A log counts as empty until some round holds a reading, and 0 N counts as a reading.
TEST(TensionRounds, ALogIsEmptyUntilSomethingIsMeasured) {
    TensionLog log;
    EXPECT_TRUE(log.empty());
    log.resize(3);
    log.newRound();
    EXPECT_TRUE(log.empty());
    log.rounds[0][1] = 0.0;  // a slack spoke is a reading
    EXPECT_FALSE(log.empty());
}

}  // namespace

namespace {

// With 2:1 lacing the rim's holes go two of the heavier side, then one of the
// other; spoke 1's side is the builder's, and the rest follow the rim.
TEST(SpokeSides, TwoToOneFollowsTheRimsOrderFromSpokeOne) {
    using S = TensionSide;
    // The pattern repeats every two spokes for even lacing and every three for 2:1. Starting on
    // the lighter side puts that side first, followed by two of the heavier.
    const struct {
        const char* what;
        S first;
        SpokeSplit split;
        const char* sides;  // spokes 1 to 7
    } cases[] = {
        {"even from the left", S::Left, SpokeSplit::Even, "LRLRLRL"},
        {"even from the right", S::Right, SpokeSplit::Even, "RLRLRLR"},
        {"more right, from a right hole", S::Right, SpokeSplit::TwoToOneRight, "RRLRRLR"},
        {"more right, from the left hole", S::Left, SpokeSplit::TwoToOneRight, "LRRLRRL"},
        {"more left, from a left hole", S::Left, SpokeSplit::TwoToOneLeft, "LLRLLRL"},
        {"more left, from the right hole", S::Right, SpokeSplit::TwoToOneLeft, "RLLRLLR"},
    };
    for (const auto& c : cases) {
        QString got;
        for (int spoke = 1; spoke <= 7; ++spoke)
            got += SideOfSpoke(spoke, c.first, c.split) == S::Left ? QLatin1Char('L') : QLatin1Char('R');
        EXPECT_EQ(got, QString::fromLatin1(c.sides)) << c.what;
    }
    // Each side's figures count only its own spokes: 8 left and 16 right of 24.
    TensionReadings readings(24, 1000.0);
    // Every third spoke from the third, eight in all, falls on the left from a right start with
    // more spokes on the right, and those are set to 500 N.
    for (int i = 2; i < 24; i += 3) readings[std::size_t(i)] = 500.0;
    EXPECT_EQ(SideFigures(readings, S::Right, S::Right, SpokeSplit::TwoToOneRight).count, 16);
    EXPECT_EQ(SideFigures(readings, S::Left, S::Right, SpokeSplit::TwoToOneRight).mean, 500);
    EXPECT_EQ(SideFigures(readings, S::Right, S::Right, SpokeSplit::TwoToOneRight).mean, 1000);
}

}  // namespace
