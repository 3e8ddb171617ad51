#include "document/default_design.h"

WheelDesign DefaultWheelDesign() {
    WheelDesign d;
    d.rimDescription = QStringLiteral("700C aluminium road rim 36H");
    d.rimDiameter = QStringLiteral("602");
    // 36 spokes at 900 N on average (640 N left, 1159 N right) squeeze such a
    // rim (80 square mm, 70 GPa) by about this much.
    d.rimShrinkage = QStringLiteral("0.55");
    d.spokeCount = QStringLiteral("36");
    d.hubDescription = QStringLiteral("130 mm road rear hub");
    d.isFront = 0;
    d.isRear = -1;
    // The drive side balances the dish at 1159 N, within what a rim takes.
    d.tension = QStringLiteral("640");
    d.comments = QStringLiteral("Rear wheel 3 cross both sides with 2.0 mm plain gauge spokes");
    d.left = SideSpec{.centreToFlange = QStringLiteral("35.5"),
                      .flangeDiameter = QStringLiteral("45"),
                      .flangeHoleDiameter = QStringLiteral("2.6"),
                      .modulus = QStringLiteral("210"),
                      .spokeDiameter = QStringLiteral("2"),
                      .spokeArea = QStringLiteral("3.141593"),
                      .spokeEndDiameter = QStringLiteral("3.5"),
                      .crossPattern = 3,
                      .hubType = 0,
                      .exitOffset = QStringLiteral("0")};
    d.right = d.left;
    d.right.centreToFlange = QStringLiteral("19.5");  // the drive side sits closer to the centre
    return d;
}

CalculatorFields DefaultCalculatorFields() {
    CalculatorFields c;
    c.overlapMethod = -1;
    c.circumferenceMethod = 0;
    c.rimCircumference = QStringLiteral("1979.2");  // outside diameter 630 mm
    c.rimOffset = QStringLiteral("14");
    c.measuringSpoke1 = QStringLiteral("300");
    c.measuringSpoke2 = QStringLiteral("300");
    c.rimModulus = QStringLiteral("70");
    c.rimArea = QStringLiteral("80");
    c.temperatureRise = QStringLiteral("20");
    c.rimExpansionCoefficient = QStringLiteral("0.0000231");    // aluminium
    c.spokeExpansionCoefficient = QStringLiteral("0.0000173");  // stainless steel
    return c;
}

DesignWriteStatus WriteDefaultDesignFile(const QString& path) {
    return WriteDesignFile(path, DefaultWheelDesign(), DefaultCalculatorFields(), QStringLiteral("."));
}
