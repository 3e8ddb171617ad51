#pragma once
// The workshop calculators' arithmetic, from their field texts in the user's
// notation. The windows only show what these return.

#include <QString>
#include <array>
#include <optional>

#include "core/constants.h"

class NumberText;

// How a calculation ended.
enum class CalcOutcome {
    Done,
    Refused,    // the inputs give no answer; the window says so in its own way
    NotFinite,  // an overflow, or a division that has no answer: the calculation failed
};

// The effective rim diameter, by either method.
struct DiameterInput {
    bool circumferenceMethod = false;
    QString spoke1{};  // the two measuring spokes' lengths
    QString spoke2{};
    std::array<QString, 4> overlaps{};  // their overlaps; fields that are no number are left out
    QString circumference{};            // the rim's outside circumference
    QString depth{};                    // the spoke ends' depth below it
};
struct DiameterResult {
    CalcOutcome outcome = CalcOutcome::Done;
    double outside = 0;         // circumference method only
    double averageOverlap = 0;  // overlapping spokes method only
    double effective = 0;
};
DiameterResult CalculateEffectiveDiameter(const DiameterInput& in, const NumberText& n);

// Mean of the overlaps that are numbers in the user's notation; 0 when none or all 0.
double AverageOverlap(const std::array<QString, 4>& overlaps, const NumberText& n);

// Rim compression from spoke tension. Each stage stands on the one before;
// an empty stage failed (its value and those after it are not finite, or the
// rim has no stiffness).
struct RimCompressionInput {
    QString leftTension{};
    QString rightTension{};
    QString spokeCount{};
    QString rimDiameter{};
    QString modulus{};
    QString area{};
};
struct RimCompressionResult {
    std::optional<double> averageTension;
    std::optional<double> force;                   // N
    std::optional<double> circumferenceShrinkage;  // mm
    double diameterShrinkage() const { return circumferenceShrinkage.value_or(0) / kPi; }
};
RimCompressionResult CalculateRimCompression(const RimCompressionInput& in, const NumberText& n);

// How far one round spoke stretches under a tension. Refused without a length
// or a spring rate.
struct StretchInput {
    QString tension{};
    QString modulus{};
    QString length{};
    QString diameter{};
};
struct StretchResult {
    CalcOutcome outcome = CalcOutcome::Done;
    double elongation = 0;       // mm
    double correctedLength = 0;  // the length under tension, mm
};
StretchResult CalculateSpokeStretch(const StretchInput& in, const NumberText& n);

// Torsional stiffness of crossed spoking. Refused unless all five inputs are above zero.
struct StiffnessInput {
    QString spokeCount{};
    QString length{};
    QString area{};
    QString modulus{};
    QString flangeDiameter{};
};
struct StiffnessResult {
    CalcOutcome outcome = CalcOutcome::Done;
    double holeTravel = 0;  // mm a flange hole travels per degree of hub rotation
    double torque = 0;      // Nm per degree
};
StiffnessResult CalculateTorsionalStiffness(const StiffnessInput& in, const NumberText& n);

// Thermal expansion of the rim and a spoke.
struct ExpansionInput {
    QString rise{};
    QString rimDiameter{};
    QString rimCoefficient{};
    QString spokeLength{};
    QString spokeCoefficient{};
};
struct ExpansionResult {
    CalcOutcome outcome = CalcOutcome::Done;
    double rimExpansion = 0;  // on the radius, mm
    double newDiameter = 0;
    double spokeExpansion = 0;
    double newLength = 0;
};
ExpansionResult CalculateThermalExpansion(const ExpansionInput& in, const NumberText& n);
