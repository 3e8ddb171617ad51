/*
 * Turns the design's field texts into each side's spoke count, length, stretch, stress and
 * tension. Lengths are worked first, from the flange distances corrected for the rim offset. The
 * design fails as a whole if either length is not a positive finite number. Only then are the
 * loads worked, since stretch and strain need each side's length.
 */
#include "core/wheel_results.h"

#include <cmath>

#include "core/design_rules.h"
#include "core/number_text.h"
#include "core/spoke.h"

bool IsSplitUneven(const WheelDesign& d) {
    return d.spokeSplit == std::int16_t(SpokeSplit::TwoToOneRight) ||
           d.spokeSplit == std::int16_t(SpokeSplit::TwoToOneLeft);
}

SideSpokeCounts SpokeCountsOf(const WheelDesign& d) {
    const double spokes = LeadingNumber(d.spokeCount);
    // With 36 spokes an even split gives 18 and 18, and 2:1 gives 12 and 24, the heavier side
    // being the one the split names.
    if (!IsSplitUneven(d)) return {spokes / 2.0, spokes / 2.0};
    const double fewer = spokes / 3.0;
    const double more = spokes - fewer;
    if (d.spokeSplit == std::int16_t(SpokeSplit::TwoToOneLeft)) return {more, fewer};
    return {fewer, more};
}

std::optional<WheelResult> CalculateWheel(const WheelDesign& d, const NumberText& n) {
    // Each flange's distance from the plane of the rim's spoke holes.
    const double offset = n.clean(d.rimOffset);
    // Left 35 and right 20 with an offset of 2 give 33 and 22: a positive offset brings the rim's
    // holes nearer the left flange.
    const double leftW = n.clean(d.left.centreToFlange) - offset;
    const double rightW = n.clean(d.right.centreToFlange) + offset;
    const double hubWidth = leftW + rightW;
    const double rim = n.clean(d.rimDiameter);
    const float shrink = float(n.clean(d.rimShrinkage));
    const std::int16_t spokes = SpokeCount16(d.spokeCount);
    const bool uneven = IsSplitUneven(d);
    const SideSpokeCounts counts = SpokeCountsOf(d);
    const auto length = [&](const SideSpec& s, double w, double sideSpokes) {
        const double flange = n.clean(s.flangeDiameter);
        const double angle = uneven ? SplitHubAngleDegrees(s.crossPattern, sideSpokes, double(spokes))
                                    : EvenHubAngleDegrees(s.crossPattern, spokes);
        // A straight-pull side takes its exit offset whatever the split. An even J-bend side uses
        // the crossing pattern and the whole hub width. An uneven one uses the angle from its own
        // spoke count.
        if (s.straightPull())
            return StraightPullSpokeLength(w, flange, rim, shrink, angle, n.clean(s.exitOffset));
        if (!uneven)
            return SpokeLength(w, n.clean(s.flangeHoleDiameter), hubWidth, flange, rim, shrink,
                               s.crossPattern, spokes);
        return JBendSpokeLength(w, n.clean(s.flangeHoleDiameter), flange, rim, shrink, angle);
    };
    WheelResult r;
    r.left.spokes = counts.left;
    r.right.spokes = counts.right;
    r.left.length = length(d.left, leftW, counts.left);
    r.right.length = length(d.right, rightW, counts.right);
    // The negated test also refuses NaN, which compares false with everything.
    if (!(std::isfinite(r.left.length) && r.left.length > 0 && std::isfinite(r.right.length) &&
          r.right.length > 0))
        return std::nullopt;

    const auto load = [&n](SideResult& side, const SideSpec& s, double tension) {
        const double area = n.clean(s.spokeArea);
        side.tension = tension;
        side.elongation = SpokeElongation(n.clean(s.modulus), area, side.length, tension);
        side.stress = SpokeStress(tension, area);
        side.strainPercent = SpokeStrainPercent(side.elongation, side.length);
    };
    const double tension = n.clean(d.tension);
    load(r.left, d.left, tension);
    // BalancingTension is given the lengths and widths right side first; with an uneven split it
    // is also given the two spoke counts.
    load(r.right, d.right,
         uneven ? BalancingTension(tension, r.right.length, r.left.length, rightW, leftW, counts.right,
                                   counts.left)
                : BalancingTension(tension, r.right.length, r.left.length, rightW, leftW));
    return r;
}

bool DivideByNineWarns(const WheelDesign& d) {
    return !DivideByNineRuleHolds(d.spokeCount, d.left.crossPattern) ||
           !DivideByNineRuleHolds(d.spokeCount, d.right.crossPattern);
}
