#pragma once
// The radar chart of a wheel's spoke tensions: each spoke at its place round
// the wheel from the top, clockwise, as far from the centre as it is tight;
// each side's spokes joined into a polygon in the side's colour, the targets
// and their tolerance bands as rings, spokes beyond the tolerance ringed.

#include <cstdint>
#include <optional>

#include "core/tension_check.h"
#include "drawing/drawing_surface.h"

struct TensionChart {
    TensionReadings current{};
    TensionReadings previous{};  // drawn faintly behind; empty when there is no earlier round
    TensionSide firstSide = TensionSide::Left;
    SpokeSplit split = SpokeSplit::Even;  // which side each spoke is on follows it
    std::optional<double> leftTarget;
    std::optional<double> rightTarget;
    double tolerance = kDefaultTensionTolerance;  // percent
    std::uint32_t leftColour = 0;
    std::uint32_t rightColour = 0;
    SideMarks marks = SideMarks::Colour;
};

// Where the chart puts things, in the surface's pixels.
struct TensionChartGeometry {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;           // of the highest tension shown
    double newtonsPerPixel = 0;  // 0 when nothing is shown
    int spokes = 0;

    // A tension on a spoke's line (index from 0); (centre) when nothing is shown.
    double x(int spokeIndex, double newtons) const;
    double y(int spokeIndex, double newtons) const;
};

TensionChartGeometry ChartGeometry(const TensionChart& chart, double width, double height);

// The radius of the dot drawn on each measured spoke, in pixels.
inline constexpr double kChartDotRadius = 3.0;

// Clears the surface and draws in pixels.
void DrawTensionChart(const TensionChart& chart, DrawingSurface& surface);
