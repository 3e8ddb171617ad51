#pragma once
// Section through one spoke plane: the hub's axis down the left edge, the left
// flange along the top, the right flange along the bottom, the centre plane
// dotted across, and one spoke from each flange to the rim at the right edge,
// with the two centre-to-flange distances marked and labelled in mm.

#include <cstdint>

#include "drawing/drawing_surface.h"

class NumberText;

// Distances and diameters in mm; the rim diameter is not drawn. Colours 0x00BBGGRR.
// Draws in the surface's own unit. Distances that do not add up to more than 0
// leave the surface cleared. On paper the distances read "L 35 mm" and
// "R 20 mm" and the right spoke is dashed.
void DrawWheelSection(DrawingSurface& surface, double leftDistance, double rightDistance,
                      double leftFlangeDia, double rightFlangeDia, double leftHoleDia, double rightHoleDia,
                      double rimDia, std::uint32_t nearColour, std::uint32_t farColour,
                      const NumberText& numbers, SideMarks marks = SideMarks::Colour);
