#pragma once
// What kind of hub a wheel has: how each flange holds its spokes and how the
// spokes share the two flanges.

#include <QString>
#include <QStringList>
#include <cstdint>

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
