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

// Spring rate in N/mm of a member of areaM2 (m²), modulus E (GPa), length L (mm).
double SpokeStiffness(double areaM2, double E, double L);

// Elastic elongation in mm under tension T.
double SpokeElongation(double E, double A, double L, double T);

// The other side's tension that cancels the given side's lateral pull.
double BalancingTension(double givenTension, double otherLength, double givenLength, double otherW,
                        double givenW);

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
