#pragma once
// The program's constants, in one place.

#include <QString>
#include <algorithm>
#include <cmath>

// Pi as the program's formulas have always used it.
inline constexpr double kPi = 3.141593;

// The settings file section the explorer and the side colours share.
inline const QString kExplorerSection = QStringLiteral("Pattern Explorer");

// The folder separator of this platform.
inline const QString kFolderSeparator = QStringLiteral("/");

// Window positions and sizes are kept in twips: 1440 to the inch.
inline constexpr double kTwipsPerInch = 1440.0;

// Twips per pixel of a screen with the given logical dots per inch (15 at 96).
inline double TwipsPerPixel(double dpi) {
    return kTwipsPerInch / dpi;
}

// Twips to whole pixels, to the nearest; absurd values stop at +/- 100000
// pixels instead of wrapping a window's coordinates.
inline int TwipsToPixels(double twips, double twipsPerPixel) {
    const double px = std::round(twips / twipsPerPixel);
    if (!std::isfinite(px)) return 0;
    return int(std::clamp(px, -100000.0, 100000.0));
}
