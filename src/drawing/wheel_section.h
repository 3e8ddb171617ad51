#pragma once
// Section through one spoke plane: the hub's axis down the left edge, the left
// flange along the top, the right flange along the bottom, the centre plane
// dotted across, and one spoke from each flange to the rim at the right edge,
// with the two centre-to-flange distances marked and labelled in mm.

#include <QRectF>
#include <cstdint>
#include <vector>

#include "drawing/drawing_surface.h"

class NumberText;
struct WheelDesign;

// One side of the section, in mm; its colour 0x00BBGGRR.
struct SectionSide {
    double distance = 0;  // centre to flange
    double flangeDia = 0;
    double holeDia = 0;
    std::uint32_t colour = 0;
    // A straight-pull flange: its spoke starts on the flange's circle, and its
    // distance's label says so.
    bool straightPull = false;
};

struct WheelSection {
    SectionSide left, right;
    double rimDia = 0;  // not drawn
    // The rim's spoke holes off the centre plane, mm, positive towards the left side.
    double rimOffset = 0;
    // On paper the distances read "L 35 mm" and "R 20 mm" and the right spoke is dashed.
    SideMarks marks = SideMarks::Colour;
    // Parts of the picture its window covers with labels of its own, in pixels.
    std::vector<QRectF> coveredPixels = {};
};

// The section of a design's fields as they read, in the two side colours.
WheelSection SectionOfDesign(const WheelDesign& design, const NumberText& numbers, std::uint32_t nearColour,
                             std::uint32_t farColour);

// Draws in the surface's own unit. Distances that do not add up to more than 0
// leave the surface cleared. The spokes meet at the rim's holes, off the dotted
// centre line by the rim offset, which is then marked and labelled where no line,
// other label or covered part of the picture crosses the label.
void DrawWheelSection(DrawingSurface& surface, const WheelSection& section, const NumberText& numbers);
