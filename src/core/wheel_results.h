#pragma once
// A design's results as the calculate command shows them, computed from the
// field texts: one routine for the main window and the build sheet alike.

#include <optional>

#include "core/wheel_design.h"

class NumberText;

struct SideResult {
    double spokes = 0;      // on this side's flange
    double length = 0;      // hub hole to rim, mm
    double elongation = 0;  // stretch under the side's tension, mm
    double tension = 0;     // N
    double stress = 0;      // N/sq.mm
    double strainPercent = 0;
    // The length to cut: the spoke is that much shorter before it is tensioned.
    double cutLength() const { return length - elongation; }
};

struct WheelResult {
    SideResult left, right;  // the left side takes the design's tension, the right balances it
};

// How many spokes each flange carries: half each, or a third and two thirds.
struct SideSpokeCounts {
    double left = 0, right = 0;
};
SideSpokeCounts SpokeCountsOf(const WheelDesign& design);

// Whether the spokes are shared other than half and half.
bool IsSplitUneven(const WheelDesign& design);

// nullopt when either side leaves no spoke to cut (a flange hole wider than twice
// the distance, absurd inputs). The design's checks are the caller's.
std::optional<WheelResult> CalculateWheel(const WheelDesign& design, const NumberText& numbers);

// Whether either side breaks the divide-by-nine rule (the calculation warns and goes on).
bool DivideByNineWarns(const WheelDesign& design);
