#pragma once
// The builder's own measured parts, as the parts library keeps them: numbers,
// never field text.

#include <QString>
#include <array>

enum class PartKind { Rim, Hub, Spoke };

struct RimPart {
    QString name{};  // unique among the rims
    QString note{};
    double erd = 0;        // effective rim diameter, mm
    double offset = 0;     // rim offset, mm
    double shrinkage = 0;  // mm
    int holes = 0;
    QString description{};
    bool operator==(const RimPart&) const = default;
};

struct HubPart {
    QString name{};
    QString note{};
    bool rear = false;
    int holes = 0;
    // [0] left, [1] right
    std::array<double, 2> flangeDistance{};      // centre to flange, mm
    std::array<double, 2> flangeDiameter{};      // mm
    std::array<double, 2> flangeHoleDiameter{};  // mm
    QString description{};
    bool operator==(const HubPart&) const = default;
};

struct SpokePart {
    QString name{};
    QString note{};
    double diameter = 0;     // mm
    double endDiameter = 0;  // mm
    double modulus = 0;      // as the main window's modulus field
    double density = 7.93;   // g/cm3, for the tension check's pluck frequency
    bool operator==(const SpokePart&) const = default;
};
