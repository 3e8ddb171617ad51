#pragma once
// The spoke formulas. Lengths in mm, forces in N, moduli in GPa, areas in mm²
// (SpokeStiffness takes m²). 3.141593 stands for pi throughout.

#include <cstdint>

#include "core/constants.h"

// Length from hub hole to rim: W centre-to-flange, h flange hole diameter,
// hubWidth (unused), d flange diameter, D rim diameter, s rim shrinkage,
// X crossings, N spokes of the whole wheel.
double SpokeLength(double W, double h, double hubWidth, double d, double D, float s, std::int16_t X,
                   std::int16_t N);

// The degrees between a spoke's hub hole and its rim hole when both flanges
// carry half the spokes: 360 X / (N / 2), the product in 16-bit arithmetic.
double EvenHubAngleDegrees(std::int16_t X, std::int16_t N);

// The same angle for a flange of sideSpokes of a wheel's N (2:1 lacing): a
// radial side has none; a crossed one X * aF - (aR - aF / 2), aF = 360 / n and
// aR = 360 / N, since its holes sit between the other flange's.
double SplitHubAngleDegrees(std::int16_t X, double sideSpokes, double N);

// J-bend: hub hole to rim hole at the given angle, less half the flange hole.
double JBendSpokeLength(double W, double h, double d, double D, float s, double angleDegrees);

// Straight-pull: the spoke leaves the pitch circle exitOffset along the tangent
// towards its rim hole; the head sits in its slot, so no hole is taken off.
double StraightPullSpokeLength(double W, double d, double D, float s, double angleDegrees, double exitOffset);

// Spring rate in N/mm of a member of areaM2 (m²), modulus E (GPa), length L (mm).
double SpokeStiffness(double areaM2, double E, double L);

// Elastic elongation in mm under tension T.
double SpokeElongation(double E, double A, double L, double T);

// The other side's tension that cancels the given side's lateral pull.
double BalancingTension(double givenTension, double otherLength, double givenLength, double otherW,
                        double givenW);
// The same when the flanges carry different numbers of spokes: the lateral pulls
// of whole flanges balance, n T W / L on either side.
double BalancingTension(double givenTension, double otherLength, double givenLength, double otherW,
                        double givenW, double otherSpokes, double givenSpokes);

inline double SpokeStress(double T, double A) {
    return T / A;
}
inline double SpokeStrainPercent(double elongation, double L) {
    return elongation / L * 100.0;
}

// Spoke diameter <-> cross-sectional area.
inline double AreaFromDiameter(double dia) {
    return (dia / 2.0) * (dia / 2.0) * kPi;
}
double DiameterFromArea(double area);
