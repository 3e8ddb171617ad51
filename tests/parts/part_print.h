/*
 * Gives GoogleTest a PrintTo overload for each part type, so a failed comparison of parts prints
 * every field rather than raw bytes.
 */
#pragma once
// Parts in test failure messages, field by field.

#include <ostream>

#include "parts/part.h"

inline void PrintTo(const RimPart& p, std::ostream* os) {
    *os << "rim{" << p.name.toStdString() << " | " << p.note.toStdString() << " | erd " << p.erd
        << ", offset " << p.offset << ", shrinkage " << p.shrinkage << ", holes " << p.holes << " | "
        << p.description.toStdString() << "}";
}
// Each two-sided hub value prints as its element 0 and element 1 joined by a slash, and rear
// prints as "rear" or "front".
inline void PrintTo(const HubPart& p, std::ostream* os) {
    *os << "hub{" << p.name.toStdString() << " | " << p.note.toStdString() << " | "
        << (p.rear ? "rear" : "front") << ", holes " << p.holes << ", distance " << p.flangeDistance[0] << "/"
        << p.flangeDistance[1] << ", diameter " << p.flangeDiameter[0] << "/" << p.flangeDiameter[1]
        << ", hole " << p.flangeHoleDiameter[0] << "/" << p.flangeHoleDiameter[1] << " | "
        << p.description.toStdString() << "}";
}
// Spokes have no description, so the closing brace follows the density.
inline void PrintTo(const SpokePart& p, std::ostream* os) {
    *os << "spoke{" << p.name.toStdString() << " | " << p.note.toStdString() << " | diameter " << p.diameter
        << ", end " << p.endDiameter << ", modulus " << p.modulus << ", density " << p.density << "}";
}
