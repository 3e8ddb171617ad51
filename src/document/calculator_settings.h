#pragma once
// The calculator inputs the program remembers for the whole run: what the
// diameter, rim compression and thermal expansion windows show when they
// open, and what a design file carries besides the design itself.

#include <cstdint>

struct CalculatorSettings {
    // Flags: -1 selected, 0 not.
    std::int16_t overlapMethod = 0;
    std::int16_t circumferenceMethod = 0;
    double rimCircumference = 0;          // mm
    float rimOffset = 0;                  // mm, outside of the rim to the spoke end
    double measuringSpoke1 = 0;           // mm
    double measuringSpoke2 = 0;           // mm
    float rimModulus = 0;                 // GPa
    float rimArea = 0;                    // square mm
    float temperatureRise = 0;            // degrees Celsius
    float rimExpansionCoefficient = 0;    // per kelvin
    float spokeExpansionCoefficient = 0;  // per kelvin
};

// The method the Diameter Calculator selects when it opens: 1, the
// circumference method, when its flag is set (the later flag wins), else 0,
// the overlapping spokes.
inline int DiameterMethodOnOpening(const CalculatorSettings& s) {
    return s.circumferenceMethod != 0 ? 1 : 0;
}
