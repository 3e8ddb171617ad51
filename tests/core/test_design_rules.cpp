/*
 * Checks the wheel design rules and results against a reference design from WorkedWheel. It covers
 * which rule fails first and the message, icon, focus field and selection it reports, where the
 * flange-hole spacing thresholds fall, how far the cross pattern may go for a spoke count, and the
 * lengths and tensions CalculateWheel gives with and without a rim offset. Each case starts from a
 * fresh WorkedWheel and changes one or two fields. Most tests run once per decimal separator, so
 * every number typed into a design is localised through sep() and read by a NumberText built with
 * the same separator.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "core/design_rules.h"
#include "core/number_text.h"
#include "core/wheel_results.h"
#include "worked_wheel.h"

namespace {

// Appended after a carriage return to both spoke-count messages, odd and not a multiple of four;
// the zero-count message carries no advice.
const char* const kSpokeAdvice =
    "\rPreferred values are 36, 32, 28, or 24 spokes, tandems sometimes use 48 spoke wheels";

// One broken design: the change made to a fresh worked wheel, the flag passed as
// FirstDesignFailure's second argument, and the failure expected. A null select means the field
// gets focus but its text is not selected, as in the spoke-area case.
struct RuleCase {
    const char* what;
    std::function<void(WheelDesign&)> change;
    bool diaVisible;
    QString message;
    MsgIcon icon;
    std::optional<DesignField> focus;
    std::optional<DesignField> select;
};

class DesignRules : public ::testing::TestWithParam<const char*> {
  protected:
    QString sep() const { return QString::fromLatin1(GetParam()); }
};

TEST_P(DesignRules, TheFirstBrokenRuleGivesItsMessageAndField) {
    using F = DesignField;
    const QString spokeAdvice = QString::fromLatin1(kSpokeAdvice);
    // An empty count fails exactly like "0", and "30" only warns: the multiple-of-four rule
    // carries a Warning icon where the others carry Error.
    const RuleCase cases[] = {
        {"odd count", [](WheelDesign& d) { d.spokeCount = QStringLiteral("35"); }, true,
         QStringLiteral("Odd number of spokes not allowed!") + spokeAdvice, MsgIcon::Error, F::NumSpokes,
         F::NumSpokes},
        {"not a multiple of four", [](WheelDesign& d) { d.spokeCount = QStringLiteral("30"); }, true,
         QStringLiteral("Total number of spokes must be a multiple of four for anything other than 0 cross") +
             spokeAdvice,
         MsgIcon::Warning, F::NumSpokes, F::NumSpokes},
        {"no spokes", [](WheelDesign& d) { d.spokeCount = QStringLiteral("0"); }, true,
         QStringLiteral("Number of spokes must be greater than zero"), MsgIcon::Error, F::NumSpokes,
         F::NumSpokes},
        {"empty count", [](WheelDesign& d) { d.spokeCount.clear(); }, true,
         QStringLiteral("Number of spokes must be greater than zero"), MsgIcon::Error, F::NumSpokes,
         F::NumSpokes},
        {"rim", [](WheelDesign& d) { d.rimDiameter = QStringLiteral("0"); }, true,
         QStringLiteral("Rim diameter must be greater than zero"), MsgIcon::Error, F::RimDia, F::RimDia},
        {"right hub half width", [](WheelDesign& d) { d.right.centreToFlange.clear(); }, true,
         QStringLiteral("Hub_half_width must be greater than zero"), MsgIcon::Error, F::HubHalfWidth2,
         F::HubHalfWidth2},
        {"flange", [](WheelDesign& d) { d.left.flangeDiameter = QStringLiteral("0"); }, true,
         QStringLiteral("Flange Diameter must be greater than zero"), MsgIcon::Error, F::FlangeDia,
         F::FlangeDia},
        {"flange hole", [](WheelDesign& d) { d.left.flangeHoleDiameter = QStringLiteral("0"); }, true,
         QStringLiteral("Flange hole diameter must be greater than zero"), MsgIcon::Error, F::FlangeHoleDia,
         F::FlangeHoleDia},
        {"right modulus", [](WheelDesign& d) { d.right.modulus = QStringLiteral("0"); }, true,
         QStringLiteral("Modulus must be greater than zero"), MsgIcon::Error, F::Modulus2, F::Modulus2},
        {"right spoke by diameter", [](WheelDesign& d) { d.right.spokeDiameter = QStringLiteral("0"); }, true,
         QStringLiteral("Spoke diameter must be greater than zero"), MsgIcon::Error, F::Dia2, F::Dia2},
        // Entered as areas: the area field takes the focus, its text is left as it is.
        {"left spoke by area", [](WheelDesign& d) { d.left.spokeArea.clear(); }, false,
         QStringLiteral("Spoke cross sectional area must be greater than zero"), MsgIcon::Error, F::Csa,
         std::nullopt},
        // The first failure in the order the user is told wins.
        {"rim before hub",
         [](WheelDesign& d) {
             // Both fields are broken but only the rim is reported, so the rim check runs before
             // the hub half-width checks.
             d.rimDiameter = QStringLiteral("0");
             d.left.centreToFlange = QStringLiteral("0");
         },
         true, QStringLiteral("Rim diameter must be greater than zero"), MsgIcon::Error, F::RimDia,
         F::RimDia},
    };
    // One reader for every case, using the same separator the worked wheel's texts were written
    // with.
    const NumberText numbers(sep(), nullptr);
    for (const RuleCase& c : cases) {
        // Rebuilt per case so one case's change never leaks into the next.
        WheelDesign d = WorkedWheel(sep());
        c.change(d);
        const std::optional<RuleFailure> f = FirstDesignFailure(d, c.diaVisible, numbers);
        ASSERT_TRUE(f.has_value()) << c.what;
        EXPECT_EQ(f->message, c.message) << c.what;
        EXPECT_EQ(f->icon, c.icon) << c.what;
        // Warnings beep as well as errors.
        EXPECT_TRUE(f->beep) << c.what;
        EXPECT_EQ(f->focus, c.focus) << c.what;
        EXPECT_EQ(f->select, c.select) << c.what;
    }
    // The untouched worked wheel breaks no rule, so each failure above comes from its own case's
    // change alone.
    EXPECT_EQ(FirstDesignFailure(WorkedWheel(sep()), true, numbers), std::nullopt);
}

// The flange's circumference against its holes: no room at all, or less than
// half a hole between two; both thresholds exclusive.
TEST_P(DesignRules, TheFlangeCarriesItsHolesOrSaysWhy) {
    const QString flangeAdvice = QStringLiteral("\rTry smaller holes, less spokes, or a bigger hub flange");
    // The boundaries agree with 18 holes (half of 36) of 2.6 on the flange's circumference. π ×
    // 14.8969 ≈ 46.79999 falls just short of 18 × 2.6 = 46.8, while π × 14.897 ≈ 46.8003 clears
    // it. π × 22.3453 ≈ 70.1998 and π × 22.3454 ≈ 70.2001 straddle 18 × (2.6 + 1.3) = 70.2.
    const struct {
        const char* flange;
        FlangeSpacing result;
        QString message;
        MsgIcon icon;
    } cases[] = {
        {"14.8969", FlangeSpacing::Impossible,
         QStringLiteral("Impossible to drill this many holes in this hub flange") + flangeAdvice,
         MsgIcon::Error},
        {"14.897", FlangeSpacing::TooClose,
         QStringLiteral("Warning! Insufficient space between spoke holes in hub - hub will be weak") +
             flangeAdvice,
         MsgIcon::Warning},
        {"22.3453", FlangeSpacing::TooClose,
         QStringLiteral("Warning! Insufficient space between spoke holes in hub - hub will be weak") +
             flangeAdvice,
         MsgIcon::Warning},
        {"22.3454", FlangeSpacing::Fits, QString(), MsgIcon::None},
        {"45", FlangeSpacing::Fits, QString(), MsgIcon::None},
    };
    const NumberText numbers(sep(), nullptr);
    for (const auto& c : cases) {
        QString flange = QString::fromLatin1(c.flange);
        // Cases are spelled with "." and rewritten to the instance's separator before the check.
        flange.replace(QLatin1Char('.'), sep());
        const FlangeCheck check = CheckFlangeHoleSpacing(
            QStringLiteral("36"), QStringLiteral("2") + sep() + QStringLiteral("6"), flange, numbers);
        EXPECT_EQ(check.result, c.result) << c.flange;
        EXPECT_EQ(check.message, c.message) << c.flange;
        EXPECT_EQ(check.icon, c.icon) << c.flange;
    }
}

// The cross pattern may reach the whole part of spokes / 9, not beyond.
TEST(DivideByNine, TheCrossingsReachTheWholeNinthOfTheCount) {
    // The limit is the whole part of spokes / 9: 36 gives 4, 35 gives 3, 48 gives 5, and 8 gives
    // 0. An empty count holds at 0 crossings, and "36abc" still allows 4.
    const struct {
        const char* spokes;
        int cross;
        bool holds;
    } cases[] = {
        {"36", 4, true}, {"36", 5, false}, {"35", 3, true},    {"35", 4, false},
        {"27", 3, true}, {"48", 5, true},  {"48", 6, false},   {"8", 0, true},
        {"8", 1, false}, {"", 0, true},    {"36abc", 4, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DivideByNineRuleHolds(QString::fromLatin1(c.spokes), c.cross), c.holds)
            << c.spokes << " x" << c.cross;

    // Either side breaking it warns.
    WheelDesign d = WorkedWheel(QStringLiteral("."));
    EXPECT_FALSE(DivideByNineWarns(d));
    for (SideSpec* side : {&d.left, &d.right}) {
        // Both sides are reset to 4 on each pass, so the first side's 5 is undone before the
        // second side is tried alone.
        d.left.crossPattern = d.right.crossPattern = 4;
        EXPECT_FALSE(DivideByNineWarns(d));
        side->crossPattern = 5;
        EXPECT_TRUE(DivideByNineWarns(d));
    }
}

// The left side takes the design's tension, the right the one that balances
// its pull: the far flange's spokes pull harder.
TEST_P(DesignRules, TheWorkedWheelGivesItsLengthsAndTensions) {
    const NumberText numbers(sep(), nullptr);
    const std::optional<WheelResult> r = CalculateWheel(WorkedWheel(sep()), numbers);
    ASSERT_TRUE(r.has_value());
    // The cut lengths fit the raw lengths less the elongations: 291.206 − 0.4913 ≈ 290.715 gives
    // "290.7", and 289.792 − 0.8515 ≈ 288.941 gives "288.9".
    EXPECT_NEAR(r->left.length, 291.206, 0.0005);
    EXPECT_NEAR(r->right.length, 289.792, 0.0005);
    EXPECT_EQ(numbers.pattern(r->left.cutLength(), QStringLiteral("0.0")),
              QStringLiteral("290") + sep() + "7");
    EXPECT_EQ(numbers.pattern(r->right.cutLength(), QStringLiteral("0.0")),
              QStringLiteral("288") + sep() + "9");
    EXPECT_DOUBLE_EQ(r->left.tension, 900);
    // The right tension equalises the sideways pulls, tension × flange distance / length, with
    // flange distances 35 and 20: 900 × (35 / 291.206) / (20 / 289.792) ≈ 1567.35.
    EXPECT_NEAR(r->right.tension, 1567.35, 0.005);
    EXPECT_NEAR(r->left.elongation, 0.4913, 0.00005);
    EXPECT_NEAR(r->right.elongation, 0.8515, 0.00005);
    // Stress over tension is the same on both sides, 900 / 354.3 ≈ 1567.35 / 617.1 ≈ 2.54, and
    // strain keeps one ratio to stress: 354.3 / 0.1687 ≈ 617.1 / 0.2938 ≈ 2100.
    EXPECT_NEAR(r->left.stress, 354.3, 0.05);
    EXPECT_NEAR(r->right.stress, 617.1, 0.05);
    EXPECT_NEAR(r->left.strainPercent, 0.1687, 0.00005);
    EXPECT_NEAR(r->right.strainPercent, 0.2938, 0.00005);
    EXPECT_DOUBLE_EQ(r->left.spokes, 18);
    EXPECT_DOUBLE_EQ(r->right.spokes, 18);

    // A flange hole wider than twice the length leaves no spoke to cut.
    WheelDesign noSpoke = WorkedWheel(sep());
    noSpoke.left.flangeHoleDiameter = QStringLiteral("700");
    EXPECT_FALSE(CalculateWheel(noSpoke, numbers).has_value());
}

// An asymmetric rim: each flange's distance counts from the rim's holes, and an
// offset that reaches a flange is refused at the offset field.
TEST_P(DesignRules, TheRimOffsetMovesTheHolesBetweenTheFlanges) {
    const NumberText numbers(sep(), nullptr);
    const struct {
        const char* offset;
        const char* left;
        const char* right;
        double tension;
    } cases[] = {
        {"2", "290.5", "289.2", 1345}, {"-1.5", "290.9", "288.7", 1765}, {"0", "290.7", "288.9", 1567}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        WheelDesign d = WorkedWheel(sep());
        d.rimOffset = QString::fromLatin1(c.offset).replace(QLatin1Char('.'), sep());
        EXPECT_FALSE(FirstDesignFailure(d, true, numbers).has_value());
        const std::optional<WheelResult> r = CalculateWheel(d, numbers);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(numbers.pattern(r->left.cutLength(), QStringLiteral("0.0")),
                  QString::fromLatin1(c.left).replace(QLatin1Char('.'), sep()));
        EXPECT_EQ(numbers.pattern(r->right.cutLength(), QStringLiteral("0.0")),
                  QString::fromLatin1(c.right).replace(QLatin1Char('.'), sep()));
        EXPECT_NEAR(r->right.tension, c.tension, 0.5);
    }
    // Left 35 less the offset, right 20 plus it: each must stay above 0.
    for (const char* offset : {"35", "34.9", "-20", "-19.9"}) {
        SCOPED_TRACE(offset);
        WheelDesign d = WorkedWheel(sep());
        d.rimOffset = QString::fromLatin1(offset).replace(QLatin1Char('.'), sep());
        const std::optional<RuleFailure> f = FirstDesignFailure(d, true, numbers);
        // Refused exactly when a flange distance reaches zero, 35 − 35 or 20 + (−20); 34.9 and
        // −19.9 leave 0.1 and pass.
        const bool refused = QByteArray(offset) == "35" || QByteArray(offset) == "-20";
        ASSERT_EQ(f.has_value(), refused);
        if (refused) {
            EXPECT_EQ(f->message, "Rim offset must be smaller than the centre to flange distance");
            EXPECT_EQ(f->icon, MsgIcon::Warning);
            EXPECT_EQ(f->focus, DesignField::RimOffset);
        }
    }
}

// Runs every DesignRules test once with "." and once with ",".
INSTANTIATE_TEST_SUITE_P(Separators, DesignRules, ::testing::Values(".", ","));

}  // namespace
