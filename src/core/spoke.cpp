/*
 * Computes spoke geometry and mechanics with no shared state: a hub angle from even lacing
 * (EvenHubAngleDegrees) or 2:1 lacing (SplitHubAngleDegrees) feeds the J-bend or straight-pull
 * length, and SpokeLength chains the even angle into the J-bend length. Stiffness and elongation
 * convert mm, mm² and GPa to SI and back, and the balancing tensions equate the lateral pulls of
 * the two sides.
 */
#include "core/spoke.h"

#include <cmath>

double EvenHubAngleDegrees(std::int16_t X, std::int16_t N) {
    // 360 * X in 16-bit arithmetic, the rest in double.
    const auto degrees360 = static_cast<std::int16_t>(360 * X);
    return double(degrees360) / (double(N) / 2.0);
}

double SplitHubAngleDegrees(std::int16_t X, double sideSpokes, double N) {
    if (X == 0) return 0;
    const double flangeStep = 360.0 / sideSpokes;
    const double rimStep = 360.0 / N;
    // Example: 16 of 24 spokes on this flange, X = 2: aF = 22.5 and aR = 15, so 45 - (15 - 11.25)
    // = 41.25 degrees.
    return X * flangeStep - (rimStep - flangeStep / 2.0);
}

double JBendSpokeLength(double W, double h, double d, double D, float s, double angleDegrees) {
    const double alpha = angleDegrees * (kPi / 180.0);
    const double a = (d / 2.0) * std::sin(alpha);
    // a and b are the components of the flange hole's offset from the effective rim point, whose
    // radius is D/2 less half the shrinkage; W adds the third, axial, component.
    const double b = D / 2.0 - double(s) / 2.0 - (d / 2.0) * std::cos(alpha);
    return std::sqrt(a * a + b * b + W * W) - h / 2.0;
}

double StraightPullSpokeLength(double W, double d, double D, float s, double angleDegrees,
                               double exitOffset) {
    const double alpha = angleDegrees * (kPi / 180.0);
    const double R = D / 2.0 - double(s) / 2.0;
    const double x = R * std::cos(alpha) - d / 2.0;
    const double y = R * std::sin(alpha) - exitOffset;
    return std::sqrt(x * x + y * y + W * W);
}

double SpokeLength(double W, double h, double /*hubWidth*/, double d, double D, float s, std::int16_t X,
                   std::int16_t N) {
    return JBendSpokeLength(W, h, d, D, s, EvenHubAngleDegrees(X, N));
}

double SpokeStiffness(double areaM2, double E, double L) {
    // E * 1e6 is E in pascals over 1000, which turns the N/m rate of a length in metres into N/mm.
    return areaM2 * (E * 1000000.0) / (L / 1000.0);
}

double SpokeElongation(double E, double A, double L, double T) {
    // A arrives in mm² and is turned into m² for SpokeStiffness.
    const double k = SpokeStiffness(A / 1000000.0, E, L);
    return T / k;
}

double BalancingTension(double givenTension, double otherLength, double givenLength, double otherW,
                        double givenW) {
    // Each side's lateral pull is T * W / L, so the other tension is the given pull over the other
    // side's W / L.
    return givenTension * (givenW / givenLength) / (otherW / otherLength);
}

double BalancingTension(double givenTension, double otherLength, double givenLength, double otherW,
                        double givenW, double otherSpokes, double givenSpokes) {
    return givenTension * (givenSpokes * givenW / givenLength) / (otherSpokes * otherW / otherLength);
}

double DiameterFromArea(double area) {
    return std::sqrt(area / kPi) * 2.0;
}
