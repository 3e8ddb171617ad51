#include "core/wheel_results.h"

#include <cmath>

#include "core/design_rules.h"
#include "core/number_text.h"
#include "core/spoke.h"

std::optional<WheelResult> CalculateWheel(const WheelDesign& d, const NumberText& n) {
    // Each flange's distance from the plane of the rim's spoke holes.
    const double offset = n.clean(d.rimOffset);
    const double leftW = n.clean(d.left.centreToFlange) - offset;
    const double rightW = n.clean(d.right.centreToFlange) + offset;
    const double hubWidth = leftW + rightW;
    const double rim = n.clean(d.rimDiameter);
    const float shrink = float(n.clean(d.rimShrinkage));
    const std::int16_t spokes = SpokeCount16(d.spokeCount);
    const auto length = [&](const SideSpec& s, double w) {
        return SpokeLength(w, n.clean(s.flangeHoleDiameter), hubWidth, n.clean(s.flangeDiameter), rim, shrink,
                           s.crossPattern, spokes);
    };
    WheelResult r;
    r.left.length = length(d.left, leftW);
    r.right.length = length(d.right, rightW);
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
    load(r.right, d.right, BalancingTension(tension, r.right.length, r.left.length, rightW, leftW));
    r.spokesPerSide = LeadingNumber(d.spokeCount) / 2.0;
    return r;
}

bool DivideByNineWarns(const WheelDesign& d) {
    return !DivideByNineRuleHolds(d.spokeCount, d.left.crossPattern) ||
           !DivideByNineRuleHolds(d.spokeCount, d.right.crossPattern);
}
