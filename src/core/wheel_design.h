#pragma once
// The design held in the main window's input fields. Texts are kept exactly as
// they stand in the fields; numbers are read from them when they are used.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/tension_check.h"

// How a flange holds its spokes: a hooked head through a hole, or a straight
// head in a slot that leaves the flange along its tangent.
enum class HubType : std::int16_t { JBend = 0, StraightPull = 1 };

// How the wheel's spokes share the two flanges.
enum class SpokeSplit : std::int16_t { Even = 0, TwoToOneRight = 1, TwoToOneLeft = 2 };

// The lists' entries, in the order of the enums.
inline QStringList HubTypeNames() {
    return {QStringLiteral("J-bend"), QStringLiteral("Straight-pull")};
}
inline QStringList SpokeSplitNames() {
    return {QStringLiteral("Even"), QStringLiteral("2:1, more on the right"),
            QStringLiteral("2:1, more on the left")};
}

// The values that exist once for each side of the hub.
struct SideSpec {
    QString centreToFlange;          // mm
    QString flangeDiameter;          // effective flange diameter, mm
    QString flangeHoleDiameter;      // mm
    QString modulus;                 // spoke modulus of elasticity, GPa
    QString spokeDiameter;           // mm
    QString spokeArea;               // cross-sectional area, square mm
    QString spokeEndDiameter;        // the wide bit on the bent end, mm
    std::int16_t crossPattern = -1;  // the list's index: crossings 0 to 10, -1 when nothing is selected
    std::int16_t hubType = 0;        // the list's index: a HubType
    // How far a straight-pull spoke leaves the pitch circle along its tangent, mm;
    // empty reads as 0. A J-bend side keeps it but does not use it.
    QString exitOffset;

    bool straightPull() const { return hubType == std::int16_t(HubType::StraightPull); }

    bool operator==(const SideSpec&) const = default;
};

struct WheelDesign {
    QString rimDescription;
    QString rimDiameter;   // effective rim diameter, mm
    QString rimShrinkage;  // mm
    // How far the rim's spoke holes sit from its centre plane, mm: positive
    // towards the left side, negative towards the right; empty reads as 0.
    QString rimOffset;
    QString spokeCount;
    QString hubDescription;
    std::int16_t isFront = 0;  // flags: -1 selected, 0 not
    std::int16_t isRear = 0;
    QString tension;   // N
    QString comments;  // line breaks as "\n"
    SideSpec left, right;
    std::int16_t spokeSplit = 0;  // the list's index: a SpokeSplit
    // The tension readings taken on the wheel as it is built.
    TensionLog tensionLog;

    bool operator==(const WheelDesign&) const = default;
};
