#pragma once
// The design held in the main window's input fields. Texts are kept exactly as
// they stand in the fields; numbers are read from them when they are used.

#include <QString>
#include <cstdint>

#include "core/hub_types.h"
#include "core/tension_check.h"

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
