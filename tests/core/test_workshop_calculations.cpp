/*
 * Checks the workshop calculators: effective rim diameter, rim compression, spoke stretch,
 * torsional stiffness and thermal expansion. Each calculator takes the raw text of its fields in a
 * struct, together with a NumberText for the current separator, and returns an outcome with its
 * figures. The Calculations fixture runs every case under both separators and compares results as
 * the text a window would show. Refused marks inputs that cannot give a result, such as a zero
 * length or modulus. NotFinite marks sums or products that overflow a double, which the kHuge,
 * kHalfHuge and kBig strings provoke.
 */
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "core/number_text.h"
#include "core/workshop_calculations.h"

namespace {

// Every table runs under both decimal separators. A case's text is written
// with "."; "~" stands for the other separator, which is no number's point.
class Calculations : public ::testing::TestWithParam<const char*> {
  protected:
    QString sep() const { return QString::fromLatin1(GetParam()); }
    NumberText numbers() const { return NumberText(sep(), nullptr); }
    QString in(const QString& text) const {
        QString s = text;
        s.replace(QLatin1Char('.'), sep());
        // "~" becomes whichever separator is not in use, so a case can write a number in the wrong
        // notation under either run.
        s.replace(QLatin1Char('~'), sep() == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral("."));
        return s;
    }
    QString in(const char* text) const { return in(QString::fromLatin1(text)); }
    // The value as the window shows it.
    QString shown(double value, const char* pattern) const {
        return numbers().pattern(value, QString::fromLatin1(pattern));
    }
    QString expected(const char* text) const { return in(text); }
};

// Longer than a double holds once added up or doubled.
const QString kHuge = QStringLiteral("1") + QString(308, QLatin1Char('0'));
const QString kHalfHuge = QStringLiteral("17") + QString(307, QLatin1Char('0'));
// kBig, 1e307, fits a double on its own and overflows only once it is multiplied by a
// calculation's other inputs.
const QString kBig = QStringLiteral("1") + QString(307, QLatin1Char('0'));

struct OverlapCase {
    const char* spoke1;
    const char* spoke2;
    std::array<const char*, 4> overlaps;
    const char* average;
    const char* effective;
};

class OverlappingSpokes : public Calculations {};

TEST_P(OverlappingSpokes, GiveTheirSumLessTheMeanOfTheOverlapsThatAreNumbers) {
    // The effective diameter is the two spoke lengths added, less the mean of the overlaps that
    // read as numbers: 10 and 12 average 11, so 300 + 302 - 11 = 591. Text such as "12 mm", or a
    // number in the other notation, is skipped rather than cut short. A negative overlap adds to
    // the sum, and an empty spoke counts as 0.
    const OverlapCase cases[] = {
        {"300", "302", {"10", "", "12", ""}, "11.0", "591.0"},
        {"300", "302", {"0", "0", "0", "0"}, "0.0", "602.0"},   // all zero count as none: no division
        {"300", "302", {"9", "3.6", ".", ""}, "6.3", "595.7"},  // a lone point is no number
        {"300", "302", {"9", "3~6", "", ""}, "9.0", "593.0"},   // nor is the other notation's
        {"300", "302", {"10", "12 mm", "", ""}, "10.0", "592.0"},
        {"300", "302", {"", "", "", ""}, "0.0", "602.0"},
        {"600", "", {"", "", "", ""}, "0.0", "600.0"},
        {"300.5", "0", {"-1", "", "", ""}, "-1.0", "301.5"},
    };
    for (const OverlapCase& c : cases) {
        DiameterInput input{.spoke1 = in(c.spoke1), .spoke2 = in(c.spoke2)};
        for (std::size_t i = 0; i < 4; ++i) input.overlaps[i] = in(c.overlaps[i]);
        const DiameterResult r = CalculateEffectiveDiameter(input, numbers());
        EXPECT_EQ(r.outcome, CalcOutcome::Done) << c.effective;
        EXPECT_EQ(shown(r.averageOverlap, "0.0"), expected(c.average)) << c.overlaps[1];
        EXPECT_EQ(shown(r.effective, "0.0"), expected(c.effective)) << c.overlaps[1];
        // The overlap method leaves the outside diameter at 0.
        EXPECT_EQ(r.outside, 0);
    }
}

// The outside diameter is the circumference over π, and the effective diameter is that less twice
// the depth: 1950 / π ≈ 620.70, less 4, is 616.7.
TEST_P(OverlappingSpokes, TheCircumferenceLessTwiceTheDepthOfTheSpokeEnds) {
    const struct {
        const char* circumference;
        const char* depth;
        const char* outside;
        const char* effective;
    } cases[] = {
        {"1950", "2", "620.7", "616.7"},
        {"1950.5", "2.3", "620.9", "616.3"},
        {"1960", "2.5", "623.9", "618.9"},
        {"0", "0", "0.0", "0.0"},
        {"", "", "0.0", "0.0"},
    };
    for (const auto& c : cases) {
        const DiameterResult r = CalculateEffectiveDiameter({.circumferenceMethod = true,
                                                             .spoke1 = in("300"),
                                                             .spoke2 = in("302"),
                                                             .overlaps = {in("10"), {}, {}, {}},
                                                             .circumference = in(c.circumference),
                                                             .depth = in(c.depth)},
                                                            numbers());
        EXPECT_EQ(r.outcome, CalcOutcome::Done);
        EXPECT_EQ(shown(r.outside, "0.0"), expected(c.outside)) << c.circumference;
        EXPECT_EQ(shown(r.effective, "0.0"), expected(c.effective)) << c.circumference;
        EXPECT_EQ(r.averageOverlap, 0);  // the other method's overlaps are not read
    }
}

TEST_P(OverlappingSpokes, SumsNoNumberHoldsFailTheCalculation) {
    EXPECT_EQ(CalculateEffectiveDiameter({.spoke1 = kHuge, .spoke2 = kHuge}, numbers()).outcome,
              CalcOutcome::NotFinite);
    // A depth of 1.7e308 overflows once doubled.
    EXPECT_EQ(CalculateEffectiveDiameter(
                  {.circumferenceMethod = true, .circumference = in("1950"), .depth = kHalfHuge}, numbers())
                  .outcome,
              CalcOutcome::NotFinite);
}

INSTANTIATE_TEST_SUITE_P(Separators, OverlappingSpokes, ::testing::Values(".", ","));

class RimCompressionStages : public Calculations {
  protected:
    // 1000 N on the left, 900 N on the right, 32 spokes on a 622 mm rim of 70 GPa and 80 mm².
    RimCompressionInput worked() const {
        return {.leftTension = in("1000"),
                .rightTension = in("900"),
                .spokeCount = in("32"),
                .rimDiameter = in("622"),
                .modulus = in("70"),
                .area = in("80")};
    }
};

// The average tension is the mean of both sides, 950 N. The force is the spoke count times that
// average over 2π: 32 × 950 / 2π ≈ 4838.3 N. The circumference shrinks by the force times π × 622,
// over 70000 N/mm² × 80 mm², about 1.688 mm. The diameter shrinks by that amount over π, and the
// radius by half of the diameter's shrinkage.
TEST_P(RimCompressionStages, TheWorkedWheelGivesForceAndShrinkage) {
    const struct {
        const char* left;
        const char* spokes;
        const char* modulus;
        const char* average;
        const char* force;
        const char* circumference;
        const char* diameter;
        const char* radius;
    } cases[] = {
        {"1000", "32", "70", "950", "4838.3", "1.688", "0.537", "0.269"},
        {"1000", "36", "70", "950", "5443.1", "1.899", "0.605", "0.302"},
        {"900", "32", "70.3", "900", "4583.7", "1.593", "0.507", "0.253"},
        {"1000.5", "32", "70", "950.25", "4839.6", "1.689", "0.538", "0.269"},
    };
    for (const auto& c : cases) {
        RimCompressionInput input = worked();
        input.leftTension = in(c.left);
        input.spokeCount = in(c.spokes);
        input.modulus = in(c.modulus);
        const RimCompressionResult r = CalculateRimCompression(input, numbers());
        ASSERT_TRUE(r.averageTension && r.force && r.circumferenceShrinkage) << c.force;
        // The average is written plain, so 950.25 keeps both of its decimals.
        EXPECT_EQ(numbers().plain(*r.averageTension), expected(c.average));
        EXPECT_EQ(shown(*r.force, "0.0"), expected(c.force));
        EXPECT_EQ(shown(*r.circumferenceShrinkage, "0.000"), expected(c.circumference)) << c.force;
        EXPECT_EQ(shown(r.diameterShrinkage(), "0.000"), expected(c.diameter)) << c.force;
        EXPECT_EQ(shown(r.diameterShrinkage() / 2, "0.000"), expected(c.radius)) << c.force;
    }
}

// Each stage stands on the one before: the first that fails ends the results there.
TEST_P(RimCompressionStages, TheFirstStageThatFailsEndsTheResults) {
    RimCompressionInput noStiffness = worked();
    noStiffness.modulus = in("0");
    RimCompressionInput noArea = worked();
    noArea.area = QString();
    RimCompressionInput countTooLarge = worked();
    countTooLarge.spokeCount = kBig;
    RimCompressionInput tensionsTooLarge = worked();
    tensionsTooLarge.leftTension = tensionsTooLarge.rightTension = kHalfHuge;
    // A zero modulus or an empty area stops only the shrinkage. A count of 1e307 spokes overflows
    // the force. Two tensions of 1.7e308 overflow their sum, so no stage has a result.
    const struct {
        const char* what;
        RimCompressionInput input;
        bool average, force, shrinkage;
    } cases[] = {
        {"worked", worked(), true, true, true},
        {"no modulus", noStiffness, true, true, false},
        {"no area", noArea, true, true, false},
        {"count too large", countTooLarge, true, false, false},
        {"tensions too large", tensionsTooLarge, false, false, false},
    };
    for (const auto& c : cases) {
        const RimCompressionResult r = CalculateRimCompression(c.input, numbers());
        EXPECT_EQ(r.averageTension.has_value(), c.average) << c.what;
        EXPECT_EQ(r.force.has_value(), c.force) << c.what;
        EXPECT_EQ(r.circumferenceShrinkage.has_value(), c.shrinkage) << c.what;
    }
}

// The force is worked from the average as it is shown, so a long average
// gives the force the user can check by hand.
TEST_P(RimCompressionStages, ALongAverageIsKeptWhole) {
    RimCompressionInput input = worked();
    input.leftTension = in("123456789012");
    const RimCompressionResult r = CalculateRimCompression(input, numbers());
    ASSERT_TRUE(r.averageTension);
    // (123456789012 + 900) / 2 is exactly 61728394956, written with all eleven digits and no
    // exponent.
    EXPECT_EQ(numbers().plain(*r.averageTension), "61728394956");
}

INSTANTIATE_TEST_SUITE_P(Separators, RimCompressionStages, ::testing::Values(".", ","));

class SpokeStretch : public Calculations {};

// The stretch is tension times length over modulus times the wire's area, π d² / 4: 1000 × 290 /
// (210000 × π) ≈ 0.440 mm for a 2 mm spoke. The length under tension adds the stretch back. Zero
// tension is allowed, but a zero or empty diameter, a zero modulus or a zero length is refused.
TEST_P(SpokeStretch, TheStretchAndTheLengthUnderTension) {
    const struct {
        const char* tension;
        const char* modulus;
        const char* length;
        const char* dia;
        CalcOutcome outcome;
        const char* elongation;
        const char* corrected;
    } cases[] = {
        {"1000", "210", "290", "2", CalcOutcome::Done, "0.440", "290.440"},
        {"1000", "210", "290", "1.8", CalcOutcome::Done, "0.543", "290.543"},
        {"900", "210", "291", "1.8", CalcOutcome::Done, "0.490", "291.490"},
        {"0", "210", "290", "2", CalcOutcome::Done, "0.000", "290.000"},
        {"1000", "210", "290", "0", CalcOutcome::Refused, "", ""},  // no spring
        {"1000", "210", "290", "", CalcOutcome::Refused, "", ""},
        {"1000", "0", "290", "2", CalcOutcome::Refused, "", ""},
        {"1000", "210", "0", "2", CalcOutcome::Refused, "", ""},  // no length
    };
    for (const auto& c : cases) {
        const StretchResult r = CalculateSpokeStretch({.tension = in(c.tension),
                                                       .modulus = in(c.modulus),
                                                       .length = in(c.length),
                                                       .diameter = in(c.dia)},
                                                      numbers());
        ASSERT_EQ(r.outcome, c.outcome) << c.tension << " " << c.dia;
        if (c.outcome != CalcOutcome::Done) continue;
        EXPECT_EQ(shown(r.elongation, "0.000"), expected(c.elongation)) << c.dia;
        EXPECT_EQ(shown(r.correctedLength, "0.000"), expected(c.corrected)) << c.dia;
    }
}

// 1e307 N over a modulus of 0.000001 GPa overflows the stretch.
TEST_P(SpokeStretch, AStretchNoNumberHoldsFailsTheCalculation) {
    const StretchResult r = CalculateSpokeStretch(
        {.tension = kBig, .modulus = in("0.000001"), .length = in("290"), .diameter = in("2")}, numbers());
    EXPECT_EQ(r.outcome, CalcOutcome::NotFinite);
}

INSTANTIATE_TEST_SUITE_P(Separators, SpokeStretch, ::testing::Values(".", ","));

class TorsionalStiffness : public Calculations {};

// The hole travel is the flange radius turned through one degree: 29 mm × π / 180 ≈ 0.506 mm, and
// 22.5 mm gives 0.393 mm. Any zero or empty field is refused, including a modulus written "0.0".
TEST_P(TorsionalStiffness, TheHoleTravelAndTheTorquePerDegree) {
    const char* const none = "";
    const struct {
        const char* spokes;
        const char* length;
        const char* area;
        const char* modulus;
        const char* flange;
        const char* travel;  // empty: refused
        const char* torque;
    } cases[] = {
        {"32", "290", "3.14", "210", "58", "0.506", "534"},
        {"36", "288.9", "2.01", "210", "45", "0.393", "232"},
        // Pasted text that is no number in the user's notation is read as the
        // checks read it, never as a zero length that would divide by zero.
        {"32", "290 mm", "3.14", "210", "58", "0.506", "534"},
        {"32", "290", "3.14 sq", "210", "58", "0.506", "534"},
        {"0", "290", "3.14", "210", "58", none, none},
        {"", "290", "3.14", "210", "58", none, none},
        {"32", "0", "3.14", "210", "58", none, none},
        {"32", "290", "", "210", "58", none, none},
        {"32", "290", "3.14", "0.0", "58", none, none},
        {"32", "290", "3.14", "210", "0", none, none},
    };
    for (const auto& c : cases) {
        const StiffnessResult r = CalculateTorsionalStiffness({.spokeCount = in(c.spokes),
                                                               .length = in(c.length),
                                                               .area = in(c.area),
                                                               .modulus = in(c.modulus),
                                                               .flangeDiameter = in(c.flange)},
                                                              numbers());
        // An empty travel string marks a case expected to be refused.
        const bool refused = *c.travel == 0;
        ASSERT_EQ(r.outcome, refused ? CalcOutcome::Refused : CalcOutcome::Done)
            << c.spokes << " " << c.length << " " << c.area << " " << c.modulus << " " << c.flange;
        if (refused) continue;
        EXPECT_EQ(shown(r.holeTravel, "0.000"), expected(c.travel)) << c.length << " " << c.area;
        EXPECT_EQ(shown(r.torque, "0"), expected(c.torque)) << c.length << " " << c.area;
    }
}

// A count of 1e307 spokes overflows the torque.
TEST_P(TorsionalStiffness, ATorqueNoNumberHoldsFailsTheCalculation) {
    const StiffnessResult r = CalculateTorsionalStiffness({.spokeCount = kBig,
                                                           .length = in("290"),
                                                           .area = in("3.14"),
                                                           .modulus = in("100000"),
                                                           .flangeDiameter = in("58")},
                                                          numbers());
    EXPECT_EQ(r.outcome, CalcOutcome::NotFinite);
}

INSTANTIATE_TEST_SUITE_P(Separators, TorsionalStiffness, ::testing::Values(".", ","));

class ThermalExpansion : public Calculations {};

// The rim grows by rise × coefficient × diameter / 2, and the new diameter adds that growth twice:
// 30 × 0.000023 × 622 / 2 = 0.21459, so 622.42918. The spoke grows by rise × coefficient × length:
// 30 × 0.000012 × 288.9 = 0.104004. Empty fields read as 0, so the calculation still completes,
// with all zeros.
TEST_P(ThermalExpansion, TheGrowthOfRimAndSpoke) {
    const struct {
        const char* rise;
        const char* dia;
        const char* alphaRim;
        const char* length;
        const char* alphaSpoke;
        const char* rimExpansion;
        const char* newDia;
        const char* spokeExpansion;
        const char* newLength;
    } cases[] = {
        {"30", "622", "0.000023", "288.9", "0.000012", "0.2145900", "622.4291800", "0.1040040",
         "289.0040040"},
        {"30", "10000", "0.000023", "100000", "0.000012", "3.4500000", "10006.9000000", "36.0000000",
         "100036.0000000"},
        {"0", "602", "0", "290.7", "0", "0.0000000", "602.0000000", "0.0000000", "290.7000000"},
        {"", "", "", "", "", "0.0000000", "0.0000000", "0.0000000", "0.0000000"},
    };
    for (const auto& c : cases) {
        const ExpansionResult r = CalculateThermalExpansion({.rise = in(c.rise),
                                                             .rimDiameter = in(c.dia),
                                                             .rimCoefficient = in(c.alphaRim),
                                                             .spokeLength = in(c.length),
                                                             .spokeCoefficient = in(c.alphaSpoke)},
                                                            numbers());
        ASSERT_EQ(r.outcome, CalcOutcome::Done) << c.dia;
        EXPECT_EQ(shown(r.rimExpansion, "0.0000000"), expected(c.rimExpansion)) << c.dia;
        EXPECT_EQ(shown(r.newDiameter, "0.0000000"), expected(c.newDia)) << c.dia;
        EXPECT_EQ(shown(r.spokeExpansion, "0.0000000"), expected(c.spokeExpansion)) << c.dia;
        EXPECT_EQ(shown(r.newLength, "0.0000000"), expected(c.newLength)) << c.dia;
    }
}

// A rise of 1e307 times 100 times 622 overflows the rim's growth.
TEST_P(ThermalExpansion, GrowthNoNumberHoldsFailsTheCalculation) {
    const ExpansionResult r = CalculateThermalExpansion({.rise = kBig,
                                                         .rimDiameter = in("622"),
                                                         .rimCoefficient = in("100"),
                                                         .spokeLength = in("290"),
                                                         .spokeCoefficient = in("0")},
                                                        numbers());
    EXPECT_EQ(r.outcome, CalcOutcome::NotFinite);
}

INSTANTIATE_TEST_SUITE_P(Separators, ThermalExpansion, ::testing::Values(".", ","));

}  // namespace
