/*
 * Checks spoke length and the mechanics built on it for one worked wheel. Results are compared
 * either to fixed figures or to the text FormatPattern writes under either separator.
 */
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "core/spoke.h"

namespace {

// The worked wheel: 602 mm rim, 36 spokes three cross, 45 mm flanges with
// 2.6 mm holes, 35 mm left and 20 mm right of the centre plane.
constexpr double kRim = 602, kFlange = 45, kHole = 2.6, kLeftW = 35, kRightW = 20;

// To a millionth of a millimetre: the program's own 3.141593 for pi shows
// in the fifth decimal against a shorter one.
TEST(SpokeLength, WorkedWheel) {
    EXPECT_NEAR(SpokeLength(kLeftW, kHole, kLeftW + kRightW, kFlange, kRim, 0.0f, 3, 36), 291.2059852, 1e-6);
    EXPECT_NEAR(SpokeLength(kRightW, kHole, kLeftW + kRightW, kFlange, kRim, 0.0f, 3, 36), 289.7923416, 1e-6);
    EXPECT_NEAR(SpokeLength(kLeftW, kHole, 0, kFlange, kRim, 0.0f, 0, 36), 279.3906660, 1e-6);
}

// With every other size at zero, a 2 mm shrinkage shortens the spoke by exactly 1 mm, half the
// shrinkage.
TEST(SpokeLength, ShrinkageComesOffTheRadius) {
    const double full = SpokeLength(0, 0, 0, 0, 600, 0.0f, 0, 36);
    const double shrunk = SpokeLength(0, 0, 0, 0, 600, 2.0f, 0, 36);
    EXPECT_DOUBLE_EQ(full - shrunk, 1.0);
}

TEST(SpokeMechanics, WorkedWheel) {
    const double left = SpokeLength(kLeftW, kHole, 0, kFlange, kRim, 0.0f, 3, 36);
    const double right = SpokeLength(kRightW, kHole, 0, kFlange, kRim, 0.0f, 3, 36);
    const double area = 2.54, e = 210, t = 900;

    // The left spoke carries 900 N. Its stretch is 900 N times its length, over 210000 N/mm² times
    // 2.54 mm², which is about 0.4913 mm.
    const double eLeft = SpokeElongation(e, area, left, t);
    // BalancingTension gives the right spoke its tension from the left one, the two lengths and
    // the two offsets, here about 1567.35 N.
    const double tRight = BalancingTension(t, right, left, kRightW, kLeftW);
    const double eRight = SpokeElongation(e, area, right, tRight);
    EXPECT_EQ(FormatPattern(eLeft, QStringLiteral("0.0000"), QStringLiteral(".")), QStringLiteral("0.4913"));
    EXPECT_NEAR(tRight, 1567.35, 0.005);
    EXPECT_EQ(FormatPattern(eRight, QStringLiteral("0.0000"), QStringLiteral(",")), QStringLiteral("0,8515"));

    // Stress is tension over area: 900 / 2.54 ≈ 354.3 and 1567.35 / 2.54 ≈ 617.1 N/mm².
    EXPECT_EQ(FormatPattern(SpokeStress(t, area), QStringLiteral("0"), QStringLiteral(".")),
              QStringLiteral("354"));
    EXPECT_EQ(FormatPattern(SpokeStress(tRight, area), QStringLiteral("0"), QStringLiteral(".")),
              QStringLiteral("617"));
    // Strain is stretch over length as a percent: 0.4913 mm over about 291 mm is about 0.17 %.
    EXPECT_EQ(FormatPattern(SpokeStrainPercent(eLeft, left), QStringLiteral("0.00"), QStringLiteral(".")),
              QStringLiteral("0.17"));
    EXPECT_EQ(FormatPattern(SpokeStrainPercent(eRight, right), QStringLiteral("0.00"), QStringLiteral(",")),
              QStringLiteral("0,29"));
}

// The area is passed in square metres and the modulus in GPa, giving N/mm for a length in mm;
// 2.54e-6 m² is 2.54 mm².
TEST(SpokeMechanics, StiffnessIsEaOverL) {
    // 2.54 mm² of steel, 290 mm long: E*A/L in N/mm.
    EXPECT_NEAR(SpokeStiffness(2.54e-6, 210, 290), 210000.0 * 2.54 / 290, 1e-9);
}

// π × 0.9² ≈ 2.5447 is written as 2.54. The diameter back from 2.54 mm² is about 1.798, written as
// 1.80. A 2 mm diameter gives π ≈ 3.14.
TEST(DiameterArea, RoundTripsAtTwoDecimals) {
    for (const char* sep : {".", ","}) {
        const QString s = QString::fromLatin1(sep);
        EXPECT_EQ(FormatPattern(AreaFromDiameter(1.8), QStringLiteral("0.00"), s),
                  QStringLiteral("2") + s + "54");
        EXPECT_EQ(FormatPattern(DiameterFromArea(2.54), QStringLiteral("0.00"), s),
                  QStringLiteral("1") + s + "80");
        EXPECT_EQ(FormatPattern(AreaFromDiameter(2), QStringLiteral("0.00"), s),
                  QStringLiteral("3") + s + "14");
    }
}

}  // namespace
