/*
 * Draws the spoke-tension radar chart on a DrawingSurface. ChartGeometry sets one scale so that
 * the highest finite reading of either round, or the outer edge of a target's band, reaches the
 * radius, and x and y then place a tension on its spoke's line. DrawTensionChart clears the
 * surface and draws the guides and numbers first. If there is no scale it stops there; otherwise
 * it draws the target rings, each side's earlier and current polygons, and the dots. Pen width,
 * pen style and fill persist on the surface between calls, so each stage sets the ones it needs
 * before it draws.
 */
#include "drawing/tension_chart.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kGuideColour = 0xD8D8D8;
constexpr std::uint32_t kNumberColour = 0x606060;
constexpr std::uint32_t kOutlierColour = 0x0000FF;  // red
// Degrees to radians.
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// The colour a quarter of the way from the background to c: the earlier round.
std::uint32_t faint(std::uint32_t c, std::uint32_t back) {
    std::uint32_t out = 0;
    // Only the three low bytes are mixed and the top byte stays 0. Integer division truncates
    // toward zero: a channel of 0x00 over a background of 0xFF gives 255 + (-255)/4 = 192.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((c >> shift) & 0xFF), b = int((back >> shift) & 0xFF);
        out |= std::uint32_t(b + (a - b) / 4) << shift;
    }
    return out;
}

double angleOf(int spokeIndex, int spokes) {
    // Zero spokes gives angle 0 rather than dividing by zero. Spoke index 8 of 32 is 90°.
    return spokes > 0 ? 360.0 * spokeIndex / spokes * kDegrees : 0.0;
}

// One side's polygon through its measured spokes in spoke order.
void drawPolygon(DrawingSurface& s, const TensionChartGeometry& g, const TensionReadings& readings,
                 TensionSide side, TensionSide firstSide, SpokeSplit split, std::uint32_t colour) {
    std::vector<std::pair<double, double>> points;
    // Readings are indexed from 0 but SideOfSpoke takes spoke numbers from 1. Unmeasured spokes
    // are skipped, so the polygon joins the measured neighbours across a gap.
    for (std::size_t i = 0; i < readings.size(); ++i)
        if (readings[i] && SideOfSpoke(int(i) + 1, firstSide, split) == side)
            points.emplace_back(g.x(int(i), *readings[i]), g.y(int(i), *readings[i]));
    if (points.size() < 2) return;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        s.line(points[k].first, points[k].second, points[k + 1].first, points[k + 1].second, colour);
    // With only two points the closing edge would retrace the single segment, so it is drawn only
    // from three points up.
    if (points.size() > 2)
        s.line(points.back().first, points.back().second, points.front().first, points.front().second,
               colour);
}

}  // namespace

double TensionChartGeometry::x(int spokeIndex, double newtons) const {
    // With no scale every tension sits on the centre.
    if (newtonsPerPixel <= 0) return centreX;
    // Angle 0 points up and angles grow clockwise because screen y grows downward: at 90° the
    // point lies newtons/newtonsPerPixel to the right of centre.
    return centreX + newtons / newtonsPerPixel * std::sin(angleOf(spokeIndex, spokes));
}

double TensionChartGeometry::y(int spokeIndex, double newtons) const {
    if (newtonsPerPixel <= 0) return centreY;
    return centreY - newtons / newtonsPerPixel * std::cos(angleOf(spokeIndex, spokes));
}

TensionChartGeometry ChartGeometry(const TensionChart& chart, double width, double height) {
    TensionChartGeometry g;
    g.centreX = width / 2.0;
    g.centreY = height / 2.0;
    // Room outside the chart for the spoke numbers.
    g.radius = std::max(0.0, std::min(width, height) / 2.0 - 18.0);
    g.spokes = int(chart.current.size());
    double top = 0;
    // Both rounds count toward the top, and non-finite readings are ignored.
    for (const TensionReadings* round : {&chart.current, &chart.previous})
        for (const auto& t : *round)
            if (t && std::isfinite(*t)) top = std::max(top, *t);
    // A negative tolerance counts as 0. A tolerance of 20 gives 1.2, so a target of 1000 N makes
    // the top at least 1200 N and its outer band ring fits inside the radius.
    const double band = 1.0 + std::max(chart.tolerance, 0.0) / 100.0;
    for (const auto& target : {chart.leftTarget, chart.rightTarget})
        if (target && std::isfinite(*target * band)) top = std::max(top, *target * band);
    // If nothing positive is found, or the picture leaves no radius, newtonsPerPixel stays 0.
    if (top > 0 && g.radius > 0) g.newtonsPerPixel = top / g.radius;
    return g;
}

void DrawTensionChart(const TensionChart& chart, DrawingSurface& s) {
    // Pixels, so that the geometry's pixel figures match the surface.
    s.setUnit(ScaleUnit::Pixels);
    s.clear();
    const TensionChartGeometry g = ChartGeometry(chart, s.scaleWidth(), s.scaleHeight());
    const int n = g.spokes;
    const auto colourOf = [&](TensionSide side) {
        return side == TensionSide::Left ? chart.leftColour : chart.rightColour;
    };
    // On paper the right side is dashed too, for grey print.
    const auto styleOf = [&](TensionSide side) {
        return side == TensionSide::Right && chart.marks == SideMarks::Paper ? PenStyle::Dashed
                                                                             : PenStyle::Solid;
    };
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.setFillStyle(FillStyle::None);

    // Each spoke's line and number.
    s.setFontSize(7);
    s.setFontBold(false);
    s.setTextColour(kNumberColour);
    for (int i = 0; i < n; ++i) {
        const double a = angleOf(i, n);
        s.line(g.centreX, g.centreY, g.centreX + g.radius * std::sin(a), g.centreY - g.radius * std::cos(a),
               kGuideColour);
        const QString number = QString::number(i + 1);
        const double h = s.textHeight(number);
        const double r = g.radius + 9.0;
        // The number is shifted left by 0.3 of the text height per character and up by half the
        // height, which roughly centres it 9 pixels beyond the spoke's end.
        s.setCurrentX(g.centreX + r * std::sin(a) - h * 0.3 * number.size());
        s.setCurrentY(g.centreY - r * std::cos(a) - h / 2.0);
        s.print(number);
    }
    // Without a scale only the guides and numbers are drawn.
    if (g.newtonsPerPixel <= 0) return;

    // Targets and their bands.
    const double band = std::max(chart.tolerance, 0.0) / 100.0;
    for (const TensionSide side : {TensionSide::Left, TensionSide::Right}) {
        const auto target = side == TensionSide::Left ? chart.leftTarget : chart.rightTarget;
        // A missing, zero, negative or NaN target is skipped, since NaN also fails the test.
        if (!target || !(*target > 0)) continue;
        s.setPenStyle(styleOf(side));
        s.circle(g.centreX, g.centreY, *target / g.newtonsPerPixel, colourOf(side));
        s.setPenStyle(PenStyle::Dotted);
        // A tolerance of 100 % or more leaves no inner ring.
        for (const double edge : {1.0 - band, 1.0 + band})
            if (edge > 0) s.circle(g.centreX, g.centreY, *target * edge / g.newtonsPerPixel, colourOf(side));
    }

    // The earlier round faintly, then this one.
    for (const TensionSide side : {TensionSide::Right, TensionSide::Left}) {
        s.setPenStyle(styleOf(side));
        s.setPenWidth(1);
        // The earlier round uses a 1-pixel pen in the faint colour and the current round a 2-pixel
        // pen, so the current round stands out.
        drawPolygon(s, g, chart.previous, side, chart.firstSide, chart.split,
                    faint(colourOf(side), s.backColour()));
        s.setPenWidth(2);
        drawPolygon(s, g, chart.current, side, chart.firstSide, chart.split, colourOf(side));
    }

    // A dot on every measured spoke, a red ring round those beyond the tolerance.
    const SideStatistics sides[] = {
        SideFigures(chart.current, TensionSide::Left, chart.firstSide, chart.split),
        SideFigures(chart.current, TensionSide::Right, chart.firstSide, chart.split)};
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    for (std::size_t i = 0; i < chart.current.size(); ++i) {
        const auto& t = chart.current[i];
        if (!t) continue;
        const TensionSide side = SideOfSpoke(int(i) + 1, chart.firstSide, chart.split);
        const double x = g.x(int(i), *t), y = g.y(int(i), *t);
        // Fill is switched on only for the dot and off again, so the outlier ring stays hollow.
        s.setFillStyle(FillStyle::Solid);
        s.setFillColour(colourOf(side));
        s.circle(x, y, kChartDotRadius, colourOf(side));
        s.setFillStyle(FillStyle::None);
        // The outlier test uses the figures for the spoke's own side of the current round.
        if (IsOutlier(t, sides[int(side)], chart.tolerance)) {
            s.setPenWidth(2);
            s.circle(x, y, kChartDotRadius * 2.5, kOutlierColour);
            s.setPenWidth(1);
        }
    }
}
