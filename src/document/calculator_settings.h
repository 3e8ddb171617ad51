#pragma once
// The inputs three calculator windows remember for the run; a design file
// carries them too.

#include <cstdint>

struct CalculatorSettings {
    std::int16_t overlapMethod = 0;        // flag: -1 selected, 0 not
    std::int16_t circumferenceMethod = 0;  // flag: -1 selected, 0 not
    double rimCircumference = 0;           // mm
    float rimOffset = 0;                   // mm
    double measuringSpoke1 = 0;            // mm
    double measuringSpoke2 = 0;            // mm
    float rimModulus = 0;                  // GPa
    float rimArea = 0;                     // square mm
    float temperatureRise = 0;             // degrees Celsius
    float rimExpansionCoefficient = 0;     // per kelvin
    float spokeExpansionCoefficient = 0;   // per kelvin
};
