/*
 * Tests that draw a tension chart on a recording 400-pixel surface and read back its primitives
 * rather than pixels. Each test builds a chart, usually from eightSpokes, passes it through draw,
 * then filters the recorded circles, lines and text by kind, colour, fill or pen width. Positions
 * are checked against placeOf, which scales each reading by the largest value the chart must fit,
 * normally the highest current reading, 1050 N. The tests cover the spoke dots, the rings for
 * readings out of tolerance, the target rings, the side polygons with the earlier round behind
 * them, and the dashed right side on paper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/recording_surface.h"
#include "drawing/tension_chart.h"

namespace {

constexpr std::uint32_t kLeft = 0x0080FFu;   // orange
constexpr std::uint32_t kRight = 0xFF0000u;  // blue
constexpr std::uint32_t kRed = 0x0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

// A 400 pixel square: the chart's centre at (200, 200), its highest tension
// 182 pixels out (18 are kept for the spoke numbers).
constexpr double kCentre = 200;
constexpr double kRadius = 182;

// Spoke 8 has no reading, so seven dots are expected. The left spokes 1, 3, 5 and 7 average 1000 N
// and the right spokes 2, 4 and 6 average 800 N.
TensionChart eightSpokes() {
    TensionChart chart;
    chart.current = {1000, 800, 1050, 808, 950, 792, 1000, std::nullopt};
    chart.leftColour = kLeft;
    chart.rightColour = 0x00AA00u;
    chart.tolerance = 20;
    return chart;
}

// Each call uses a fresh surface, so the returned primitives hold only this chart, in the order
// they were drawn.
std::vector<DrawnPrimitive> draw(const TensionChart& chart) {
    RecordingSurface s(QSize(400, 400));
    s.setBackColour(kWhite);
    DrawTensionChart(chart, s);
    return s.primitives();
}

// Only solid-filled circles count as dots; the tolerance and target rings are unfilled, so they
// are left out.
std::vector<DrawnPrimitive> dots(const std::vector<DrawnPrimitive>& all) {
    std::vector<DrawnPrimitive> out;
    for (const auto& p : all)
        if (p.kind == DrawnPrimitive::Kind::Circle && p.fillStyle == FillStyle::Solid) out.push_back(p);
    return out;
}

// Where spoke (from 1) of n spokes lies at the given share of the chart's radius.
struct Place {
    double x, y;
};
// Angles run clockwise from straight up. For example, spoke 3 of 8 gives a = π/2, so at share 1 it
// lies at (382, 200), on the right edge level with the centre.
Place placeOf(int spoke, int n, double share) {
    const double a = 2 * std::numbers::pi * (spoke - 1) / n;
    return {kCentre + share * kRadius * std::sin(a), kCentre - share * kRadius * std::cos(a)};
}

TEST(TensionChart, OneDotForEachMeasuredSpokeAtItsAngleAndTension) {
    TensionChart chart = eightSpokes();
    chart.firstSide = TensionSide::Right;
    chart.rightColour = kRight;
    // Dots come out in spoke order, so found[k] belongs to spoke k + 1.
    const auto found = dots(draw(chart));
    ASSERT_EQ(found.size(), 7u);  // spoke 8 is not measured
    for (std::size_t k = 0; k < found.size(); ++k) {
        const int spoke = int(k) + 1;
        SCOPED_TRACE(spoke);
        // The highest reading, 1050 N, reaches the chart's radius.
        const Place p = placeOf(spoke, 8, *chart.current[k] / 1050.0);
        EXPECT_NEAR(found[k].x1, p.x, 1e-9);
        EXPECT_NEAR(found[k].y1, p.y, 1e-9);
        EXPECT_EQ(found[k].unit, ScaleUnit::Pixels);
        // Spoke 1 on the right, the sides alternating.
        EXPECT_EQ(found[k].fillColour, spoke % 2 == 1 ? kRight : kLeft);
    }
}

TEST(TensionChart, SpokesBeyondTheToleranceAreRinged) {
    const struct {
        double tolerance;
        std::vector<int> ringed;
    } cases[] = {{20, {}}, {4, {3, 5}}, {0.5, {3, 4, 5, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tolerance);
        TensionChart chart = eightSpokes();
        chart.tolerance = c.tolerance;
        std::vector<int> ringed;
        for (const auto& p : draw(chart)) {
            if (p.kind != DrawnPrimitive::Kind::Circle || p.colour != kRed || p.fillStyle != FillStyle::None)
                continue;
            for (int spoke = 1; spoke <= 7; ++spoke) {
                const Place at = placeOf(spoke, 8, *chart.current[std::size_t(spoke - 1)] / 1050.0);
                // A ring counts for a spoke when its centre falls exactly on that spoke's dot.
                if (std::hypot(p.x1 - at.x, p.y1 - at.y) < 1e-9) ringed.push_back(spoke);
            }
        }
        EXPECT_EQ(ringed, c.ringed);
    }
}

TEST(TensionChart, TargetsAndTheirBandsAreRingsAndTheHighestBandFitsTheChart) {
    TensionChart chart = eightSpokes();
    chart.leftTarget = 1000;
    chart.rightTarget = 800;
    chart.tolerance = 10;
    // The left band's top, 1100 N, is now the chart's edge.
    std::vector<std::pair<double, PenStyle>> leftRings;
    for (const auto& p : draw(chart))
        if (p.kind == DrawnPrimitive::Kind::Circle && p.colour == kLeft && p.fillStyle == FillStyle::None)
            leftRings.emplace_back(p.radius, p.penStyle);
    // The rings come in this order: the target, 1000 N, solid; then the band's foot, 900 N; then
    // its top, 1100 N, dotted.
    ASSERT_EQ(leftRings.size(), 3u);
    EXPECT_NEAR(leftRings[0].first, kRadius * 1000 / 1100, 1e-9);
    EXPECT_EQ(leftRings[0].second, PenStyle::Solid);
    EXPECT_NEAR(leftRings[1].first, kRadius * 900 / 1100, 1e-9);
    EXPECT_NEAR(leftRings[2].first, kRadius, 1e-9);
    EXPECT_EQ(leftRings[2].second, PenStyle::Dotted);
}

TEST(TensionChart, EachSideIsAPolygonAndTheEarlierRoundFaintlyBehindIt) {
    TensionChart chart = eightSpokes();
    chart.previous = {900, std::nullopt, 900, std::nullopt, 900, std::nullopt, std::nullopt, std::nullopt};
    const auto all = draw(chart);
    std::vector<DrawnPrimitive> left, faintLeft;
    std::size_t firstCurrent = all.size(), lastFaint = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& p = all[i];
        if (p.kind != DrawnPrimitive::Kind::Line) continue;
        if (p.colour == kLeft) {
            left.push_back(p);
            firstCurrent = std::min(firstCurrent, i);
        }
        // A quarter of the way from white to orange.
        if (p.colour == 0xC0E0FFu) {
            faintLeft.push_back(p);
            lastFaint = i;
        }
    }
    // Left spokes 1, 3, 5, 7 joined round: four edges.
    ASSERT_EQ(left.size(), 4u);
    // The left polygon closes back on spoke 1, so edge k runs from order[k] to order[k + 1].
    const int order[] = {1, 3, 5, 7, 1};
    for (std::size_t k = 0; k < 4; ++k) {
        const Place a = placeOf(order[k], 8, *chart.current[std::size_t(order[k] - 1)] / 1050.0);
        const Place b = placeOf(order[k + 1], 8, *chart.current[std::size_t(order[k + 1] - 1)] / 1050.0);
        EXPECT_NEAR(left[k].x1, a.x, 1e-9) << k;
        EXPECT_NEAR(left[k].y1, a.y, 1e-9) << k;
        EXPECT_NEAR(left[k].x2, b.x, 1e-9) << k;
        EXPECT_NEAR(left[k].y2, b.y, 1e-9) << k;
        EXPECT_EQ(left[k].penWidth, 2);
    }
    // Three earlier readings: a closed triangle, drawn first.
    ASSERT_EQ(faintLeft.size(), 3u);
    // Every faint edge comes before the first current one, so the current polygon lies on top.
    EXPECT_LT(lastFaint, firstCurrent);
    // The earlier readings are placed on the same 1050 N scale as the current ones.
    const Place top = placeOf(1, 8, 900 / 1050.0);
    EXPECT_NEAR(faintLeft[0].x1, top.x, 1e-9);
    EXPECT_NEAR(faintLeft[0].y1, top.y, 1e-9);
}

TEST(TensionChart, OnPaperTheRightSideIsDashed) {
    TensionChart chart = eightSpokes();
    chart.marks = SideMarks::Paper;
    for (const auto& p : draw(chart)) {
        // Only the polygon edges have a pen 2 wide; the spokes and rings are left out.
        if (p.kind != DrawnPrimitive::Kind::Line || p.penWidth != 2) continue;
        EXPECT_EQ(p.penStyle, p.colour == kLeft ? PenStyle::Solid : PenStyle::Dashed);
    }
}

TEST(TensionChart, NothingMeasuredDrawsOnlyTheSpokes) {
    TensionChart chart;
    chart.current = TensionReadings(36);
    const auto all = draw(chart);
    EXPECT_TRUE(dots(all).empty());
    std::size_t lines = 0, numbers = 0;
    for (const auto& p : all) {
        lines += p.kind == DrawnPrimitive::Kind::Line;
        numbers += p.kind == DrawnPrimitive::Kind::Text;
        EXPECT_NE(p.kind, DrawnPrimitive::Kind::Circle);
    }
    // With nothing measured, each of the 36 spokes still gets one line and one number.
    EXPECT_EQ(lines, 36u);
    EXPECT_EQ(numbers, 36u);
}

}  // namespace
