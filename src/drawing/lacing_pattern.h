#pragma once
// The laced wheel as seen from its left side: rim, both flanges with their
// holes, every spoke from hub hole to rim hole, and the spoke heads showing on
// each flange. Left-side items are drawn in the near colour and lie on top.

#include <cstdint>
#include <vector>

#include "drawing/drawing_surface.h"

enum class SpokeGroup { Clockwise = 1, Anticlockwise = 2 };

// Grows both lists to hold entries 0 to index (keeping those already there) and
// stores the hole at angle degrees clockwise from the top, on a circle of the
// given radius about (centreX, centreY). A negative index stores nothing.
void PlaceHole(int index, std::vector<float>& xs, std::vector<float>& ys, double angle, double radius,
               double centreX, double centreY);

// One side's clockwise or anticlockwise spokes, starting at hub hole first, each
// spanning 2 x cross holes of the rim. Draws with the pen width rounded to whole
// pixels in the style given and restores the surface's pen afterwards. Returns false, leaving the
// pen as it was at that moment, when a hole number falls outside 0 to n - 1 or
// the pen width does not fit a 16-bit integer; the drawing must then stop.
bool DrawSpokeGroup(int first, int n, int cross, const std::vector<float>& hubX,
                    const std::vector<float>& hubY, const std::vector<float>& rimX,
                    const std::vector<float>& rimY, std::uint32_t colour, DrawingSurface& surface,
                    SpokeGroup group, double penWidth, PenStyle style = PenStyle::InsideSolid);

// One side of the hub as the drawing sees it. Diameters in mm; colour 0x00BBGGRR.
struct LacingSide {
    double endDia = 0;  // the wide bit on the bent end of the spoke
    double spokeDia = 0;
    double holeDia = 0;  // flange holes
    double flangeDia = 0;
    std::int16_t cross = 0;
    std::uint32_t colour = 0;
    // A straight-pull flange: the spoke leaves its circle exitOffset (mm) along
    // the tangent towards its rim hole, from a slot rather than a hole.
    bool straightPull = false;
    double exitOffset = 0;
};

// The wheel to draw: the left side is the near one, drawn on top.
struct LacingWheel {
    LacingSide left;
    LacingSide right;
    double rimDia = 0;
    std::int16_t spokes = 0;
    std::int16_t zoom = 1;  // at least 1; 1 shows the whole wheel
    SideMarks marks = SideMarks::Colour;
    // How the spokes share the flanges (a SpokeSplit): with 2:1 lacing the rim's
    // holes go two of the heavier side, then one of the other.
    std::int16_t split = 0;
};

// Whether rim hole i (from 0) takes a left spoke.
bool RimHoleIsLeft(int i, std::int16_t split);

// Values that cannot be drawn (no spokes, no rim, a cross count above half the
// spokes or below 0, pens too wide) end the drawing early: what was drawn stays,
// with the pen and fill of that moment. Never throws and shows nothing.
void DrawLacingPattern(const LacingWheel& wheel, DrawingSurface& surface);
