#pragma once
// The design shipped as "default.spk": a typical, complete 36-spoke rear wheel
// (700C aluminium rim, 130 mm road hub, 2.0 mm steel spokes, 3 cross both
// sides), so that a first start shows a full calculation and both drawings.

#include <QString>

#include "document/design_file.h"

WheelDesign DefaultWheelDesign();
CalculatorFields DefaultCalculatorFields();

// Writes the shipped design to path, in the locale-free form of every design file.
DesignWriteStatus WriteDefaultDesignFile(const QString& path);
