/*
 * Each calculator reads its field texts through NumberText, works its formula and reports how it
 * ended. The outcome is Done, Refused when an input gives no answer, or NotFinite when a result
 * overflows or divides by nothing. Rim compression instead fills its stages in turn and stops at
 * the first one that fails.
 */
#include "core/workshop_calculations.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/number_text.h"
#include "core/spoke.h"

namespace {

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

double AverageOverlap(const std::array<QString, 4>& overlaps, const NumberText& n) {
    int count = 0;
    double sum = 0;
    for (const QString& text : overlaps) {
        if (const auto value = n.userNumber(text)) {
            ++count;
            sum += *value;
        }
    }
    // Overlaps of 2 and -2 count as two but sum to 0, so the result is 0, just as for no overlap
    // at all.
    if (sum == 0 || count == 0) return 0;
    return sum / count;
}

DiameterResult CalculateEffectiveDiameter(const DiameterInput& in, const NumberText& n) {
    DiameterResult r;
    if (in.circumferenceMethod) {
        r.outside = n.clean(in.circumference) / kPi;
        // The spoke ends sit below the outside on both sides of the rim, hence twice the depth.
        r.effective = r.outside - 2 * n.clean(in.depth);
    } else {
        r.averageOverlap = AverageOverlap(in.overlaps, n);
        r.effective = n.clean(in.spoke1) + n.clean(in.spoke2) - r.averageOverlap;
    }
    // The other method's figure stays 0, so only the figures actually worked can fail this test.
    if (!AllFinite({r.outside, r.averageOverlap, r.effective})) r.outcome = CalcOutcome::NotFinite;
    return r;
}

RimCompressionResult CalculateRimCompression(const RimCompressionInput& in, const NumberText& n) {
    RimCompressionResult r;
    const double right = n.clean(in.rightTension);
    const double left = n.clean(in.leftTension);
    const double average = (left + right) / 2;
    if (!std::isfinite(average)) return r;
    r.averageTension = average;
    // The force is worked from the average as it is shown.
    const double force = n.clean(n.plain(average)) * n.clean(in.spokeCount) / (2 * kPi);
    if (!std::isfinite(force)) return r;
    r.force = force;
    const double k =
        SpokeStiffness(n.clean(in.area) / 1000000, n.clean(in.modulus), n.clean(in.rimDiameter) * kPi);
    if (!(k > 0)) return r;
    const double circumference = force / k;
    if (std::isfinite(circumference)) r.circumferenceShrinkage = circumference;
    return r;
}

StretchResult CalculateSpokeStretch(const StretchInput& in, const NumberText& n) {
    StretchResult r;
    const double d = n.clean(in.diameter);
    // A diameter of 2 mm gives a radius of 0.001 m and an area of about 3.14e-6 m².
    const double area = (d / 1000.0 / 2.0) * (d / 1000.0 / 2.0) * kPi;  // m²
    const double length = n.clean(in.length);
    // The stiffness is worked only for a positive length; a length or spring rate that is 0,
    // negative or NaN refuses.
    const double k = length > 0 ? SpokeStiffness(area, n.clean(in.modulus), length) : 0.0;
    if (!(length > 0) || !(k > 0)) {
        r.outcome = CalcOutcome::Refused;
        return r;
    }
    r.elongation = n.clean(in.tension) / k;
    r.correctedLength = length + r.elongation;
    if (!AllFinite({r.elongation, r.correctedLength})) r.outcome = CalcOutcome::NotFinite;
    return r;
}

StiffnessResult CalculateTorsionalStiffness(const StiffnessInput& in, const NumberText& n) {
    StiffnessResult r;
    if (!(LeadingNumber(in.spokeCount) > 0 && n.clean(in.length) > 0 && n.clean(in.area) > 0 &&
          n.clean(in.modulus) > 0 && n.clean(in.flangeDiameter) > 0)) {
        r.outcome = CalcOutcome::Refused;
        return r;
    }
    const double radius = n.clean(in.flangeDiameter) / 2.0;
    // The arc one degree of turn sweeps at the flange radius: a 40 mm flange gives 20·π/180 ≈
    // 0.349 mm.
    r.holeTravel = radius * kPi / 180.0;
    const double spokes = LeadingNumber(in.spokeCount);
    // Pasted text that is no number in the user's notation is read as the checks read it.
    const double area = n.userNumber(in.area).value_or(n.clean(in.area));
    const double length = n.userNumber(in.length).value_or(n.clean(in.length));
    const double modulus = n.clean(in.modulus);
    // Half the spokes pull against the turn: each with its spring rate (N/mm)
    // over the travel gives a force, times the flange radius a torque in Nm.
    r.torque = (r.holeTravel * 0.001) * (spokes / 2.0) * (area * modulus / (length / 1000.0)) * radius;
    if (!AllFinite({r.holeTravel, r.torque})) r.outcome = CalcOutcome::NotFinite;
    return r;
}

ExpansionResult CalculateThermalExpansion(const ExpansionInput& in, const NumberText& n) {
    ExpansionResult r;
    const double dia = n.clean(in.rimDiameter);
    const double rise = n.clean(in.rise);
    const double alphaRim = n.clean(in.rimCoefficient);
    const double length = n.clean(in.spokeLength);
    const double alphaSpoke = n.clean(in.spokeCoefficient);
    // The circumference grows by the factor and is turned back into a diameter.
    r.newDiameter = (kPi * dia) * (1 + alphaRim * rise) / kPi;
    r.newLength = length * (1 + alphaSpoke * rise);
    // Half the diameter's growth, since the expansion is reported on the radius.
    r.rimExpansion = (r.newDiameter - dia) / 2;
    r.spokeExpansion = r.newLength - length;
    if (!AllFinite({r.rimExpansion, r.newDiameter, r.spokeExpansion, r.newLength}))
        r.outcome = CalcOutcome::NotFinite;
    return r;
}
