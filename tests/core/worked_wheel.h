#pragma once
// The worked wheel the core tables start from: 36 spokes three-cross on a
// 602 mm rim, flanges 45 mm with 2.6 mm holes, 35 and 20 mm from the centre,
// 1.8 mm spokes (2.54 sq.mm) of 210 GPa at 900 N; numbers in the separator given.

#include <QString>

#include "core/wheel_design.h"

inline WheelDesign WorkedWheel(const QString& sep) {
    WheelDesign d;
    d.rimDiameter = QStringLiteral("602");
    d.spokeCount = QStringLiteral("36");
    d.tension = QStringLiteral("900");
    for (SideSpec* s : {&d.left, &d.right}) {
        s->flangeDiameter = QStringLiteral("45");
        s->flangeHoleDiameter = QStringLiteral("2") + sep + QStringLiteral("6");
        s->modulus = QStringLiteral("210");
        s->spokeDiameter = QStringLiteral("1") + sep + QStringLiteral("8");
        s->spokeArea = QStringLiteral("2") + sep + QStringLiteral("54");
        s->crossPattern = 3;
    }
    d.left.centreToFlange = QStringLiteral("35");
    d.right.centreToFlange = QStringLiteral("20");
    return d;
}
