/*
 * Checks hub geometry: the angles spokes turn through at the hub for even and 2:1 lacing, and how
 * a straight-pull spoke's length relates to a J-bend one. It also checks how the worked wheel's
 * results, design rules and flange-hole checks change with a straight-pull flange or 2:1 lacing.
 * The parameterised tests run once per decimal separator, with expected texts written in "." and
 * localised by local(). The plain worked wheel is also compared against the direct SpokeLength and
 * BalancingTension formulas.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "core/design_rules.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "core/wheel_results.h"
#include "worked_wheel.h"

namespace {

// Even lacing gives cross × 720 / spokes, so 3 × 720 / 32 = 67.5. The split rows fit cross × (360
// / n) − (360 / total − 180 / n): 8 of 24 one cross gives 45 − (15 − 22.5) = 52.5, and 20 of 30
// three cross gives 54 − (12 − 9) = 51. Radial stays 0.
TEST(HubAngle, HalfTheSpokesOnEachFlangeOrTwoToOne) {
    const struct {
        const char* what;
        double degrees, expected;
    } cases[] = {
        {"36 three cross", EvenHubAngleDegrees(3, 36), 60},
        {"32 three cross", EvenHubAngleDegrees(3, 32), 67.5},
        {"24 radial", EvenHubAngleDegrees(0, 24), 0},
        // 16 of 24 two cross: 2 * 22.5 - (15 - 11.25).
        {"16 of 24 two cross", SplitHubAngleDegrees(2, 16, 24), 41.25},
        {"8 of 24 one cross", SplitHubAngleDegrees(1, 8, 24), 52.5},
        {"8 of 24 radial", SplitHubAngleDegrees(0, 8, 24), 0},
        {"20 of 30 three cross", SplitHubAngleDegrees(3, 20, 30), 51},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.degrees, c.expected, 1e-12) << c.what;
}

// With no exit offset a straight-pull spoke runs centre to centre, as a J-bend
// one does before half its hole comes off.
TEST(StraightPull, WithoutExitOffsetIsTheCentreToCentreLength) {
    for (const double angle : {0.0, 41.25, 60.0}) {
        // The 1.3 added is half the 2.6 hole passed to the J-bend length; every angle tried keeps
        // the two equal.
        EXPECT_NEAR(StraightPullSpokeLength(35, 45, 602, 0.0f, angle, 0),
                    JBendSpokeLength(35, 2.6, 45, 602, 0.0f, angle) + 1.3, 1e-9)
            << angle;
    }
    // The exit moves the spoke's start towards its rim hole: shorter.
    EXPECT_LT(StraightPullSpokeLength(35, 45, 602, 0.0f, 60, 2),
              StraightPullSpokeLength(35, 45, 602, 0.0f, 60, 0));
}

// The worked wheel with a straight-pull flange or 2:1 lacing; every row's sides differ.
class HubGeometry : public ::testing::TestWithParam<const char*> {
  protected:
    QString sep() const { return QString::fromLatin1(GetParam()); }
    // Rewrites "." in an expected text to this instance's separator.
    QString local(const char* text) const {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), sep());
    }
};

TEST_P(HubGeometry, TheWorkedRowsGiveTheirSpokesAndBalancingTension) {
    // Returns a change that makes the left hub straight-pull with the given exit offset, localised
    // by the separator the row is applied with.
    const auto straightLeft = [](const char* exit) {
        return [exit](WheelDesign& d, const QString& sep) {
            d.left.hubType = std::int16_t(HubType::StraightPull);
            d.left.exitOffset = QString::fromLatin1(exit).replace(QLatin1Char('.'), sep);
        };
    };
    // 24 spokes, 16 on the right and 8 on the left as the results show; the right crosses 2 and
    // the left crosses as given.
    const auto twoToOne = [](std::int16_t leftCross) {
        return [leftCross](WheelDesign& d, const QString&) {
            d.spokeCount = QStringLiteral("24");
            d.spokeSplit = std::int16_t(SpokeSplit::TwoToOneRight);
            d.left.crossPattern = leftCross;
            d.right.crossPattern = 2;
        };
    };
    // Exit 0 makes the left cut 292.0 = 290.7 + 1.3, and the longer spoke moves the tension to
    // 1560. The 2:1 rows fit balancing count × tension × distance / length per flange: 900 × 16 ×
    // 35 / (8 × 20) = 3150, scaled by about 276 / 285, gives about 3068.
    const struct {
        const char* what;
        std::function<void(WheelDesign&, const QString&)> change;
        const char* left;
        const char* right;
        const char* tension;
    } cases[] = {
        {"nothing chosen", [](WheelDesign&, const QString&) {}, "18 off, 290.7", "18 off, 288.9", "1567"},
        {"left straight-pull", straightLeft("0"), "18 off, 292.0", "18 off, 288.9", "1560"},
        {"left straight-pull, exit 2", straightLeft("2"), "18 off, 290.2", "18 off, 288.9", "1570"},
        {"2:1, left radial", twoToOne(0), "8 off, 278.9", "16 off, 283.4", "800"},
        {"2:1, left one cross", twoToOne(1), "8 off, 288.2", "16 off, 283.5", "774"},
        // The heavier flange on the left: its spokes, its angle.
        {"2:1, more on the left",
         [](WheelDesign& d, const QString&) {
             d.spokeCount = QStringLiteral("24");
             d.spokeSplit = std::int16_t(SpokeSplit::TwoToOneLeft);
             d.left.crossPattern = 2;
             d.right.crossPattern = 0;
         },
         "16 off, 284.8", "8 off, 276.3", "3068"},
    };
    const NumberText n(sep(), nullptr);
    for (const auto& c : cases) {
        WheelDesign d = WorkedWheel(sep());
        c.change(d, sep());
        EXPECT_EQ(FirstDesignFailure(d, true, n), std::nullopt) << c.what;
        const std::optional<WheelResult> r = CalculateWheel(d, n);
        // Reported and skipped rather than asserted, so the later rows still run.
        if (!r) {
            ADD_FAILURE() << c.what << ": no result";
            continue;
        }
        // Formats a side as its spoke count and its cut length to one decimal, such as "18 off,
        // 290.7".
        const auto side = [&n](const SideResult& s) {
            return n.pattern(s.spokes, QStringLiteral("0")) + QStringLiteral(" off, ") +
                   n.pattern(s.cutLength(), QStringLiteral("0.0"));
        };
        EXPECT_EQ(side(r->left), local(c.left)) << c.what;
        EXPECT_EQ(side(r->right), local(c.right)) << c.what;
        EXPECT_EQ(n.pattern(r->right.tension, QStringLiteral("0")), local(c.tension)) << c.what;
        // The design's tension stays on the left in every row; only the right side's balancing
        // tension moves.
        EXPECT_DOUBLE_EQ(r->left.tension, 900) << c.what;
    }
}

// A classic hub with even lacing gives today's numbers to the last bit.
TEST_P(HubGeometry, NothingChosenIsTheClassicFormula) {
    const NumberText n(sep(), nullptr);
    WheelDesign d = WorkedWheel(sep());
    d.left.exitOffset = QStringLiteral("3");  // kept, but a J-bend side does not use it
    const std::optional<WheelResult> r = CalculateWheel(d, n);
    ASSERT_TRUE(r.has_value());
    // Exact equality: the classic path must match the direct formula with flange distances 35 and
    // 20, 36 spokes and 3 crossings.
    EXPECT_EQ(r->left.length, SpokeLength(35, 2.6, 55, 45, 602, 0.0f, 3, 36));
    EXPECT_EQ(r->right.length, SpokeLength(20, 2.6, 55, 45, 602, 0.0f, 3, 36));
    EXPECT_EQ(r->right.tension, BalancingTension(900, r->right.length, r->left.length, 20, 35));
}

// A null message means the design must pass, and focus and select are then unused.
struct HubRuleCase {
    const char* what;
    std::function<void(WheelDesign&)> change;
    const char* message;  // null: no rule breaks
    std::optional<DesignField> focus;
    std::optional<DesignField> select;
};

TEST_P(HubGeometry, TheHubRulesComeAfterTheWheelsAndPointAtTheControl) {
    using F = DesignField;
    const auto split = [](const char* spokes, SpokeSplit s) {
        return [spokes, s](WheelDesign& d) {
            d.spokeCount = QString::fromLatin1(spokes);
            d.spokeSplit = std::int16_t(s);
        };
    };
    const auto exit = [](bool right, const char* offset) {
        return [right, offset](WheelDesign& d) {
            SideSpec& s = right ? d.right : d.left;
            s.hubType = std::int16_t(HubType::StraightPull);
            // Offsets are written with "." whatever the instance's separator, and each case
            // expects the same outcome under both.
            s.exitOffset = QString::fromLatin1(offset);
        };
    };
    // "30" with 2:1 passes although even lacing warns on it, and an odd count is reported before
    // divisibility by 3. Exit offset rules apply only to straight-pull sides: 22.5, at the flange
    // radius, is refused and 22.4 passes.
    const HubRuleCase cases[] = {
        {"2:1 of 32", split("32", SpokeSplit::TwoToOneRight),
         "With 2:1 lacing the number of spokes must be divisible by 3", F::NumSpokes, F::NumSpokes},
        {"2:1 of 30 crossed", split("30", SpokeSplit::TwoToOneLeft), nullptr, {}, {}},
        {"even 30 crossed", split("30", SpokeSplit::Even),
         "Total number of spokes must be a multiple of four for anything other than 0 cross\rPreferred "
         "values "
         "are 36, 32, 28, or 24 spokes, tandems sometimes use 48 spoke wheels",
         F::NumSpokes, F::NumSpokes},
        {"odd before 2:1", split("33", SpokeSplit::TwoToOneRight),
         "Odd number of spokes not allowed!\rPreferred values are 36, 32, 28, or 24 spokes, tandems "
         "sometimes "
         "use 48 spoke wheels",
         F::NumSpokes, F::NumSpokes},
        {"left exit below 0", exit(false, "-0.1"), "Exit offset must not be negative", F::ExitOffset,
         F::ExitOffset},
        {"right exit at the flange radius", exit(true, "22.5"),
         "Exit offset must be smaller than the flange radius", F::ExitOffset2, F::ExitOffset2},
        {"right exit inside the flange", exit(true, "22.4"), nullptr, {}, {}},
        {"a J-bend side's exit is not used",
         [](WheelDesign& d) { d.right.exitOffset = QStringLiteral("-4"); },
         nullptr,
         {},
         {}},
        {"a straight-pull side needs no hole",
         [](WheelDesign& d) {
             d.left.hubType = std::int16_t(HubType::StraightPull);
             d.left.flangeHoleDiameter = QStringLiteral("0");
         },
         nullptr,
         {},
         {}},
        {"the wheel's rules first",
         [](WheelDesign& d) {
             d.rimDiameter = QStringLiteral("0");
             d.left.hubType = std::int16_t(HubType::StraightPull);
             d.left.exitOffset = QStringLiteral("-1");
         },
         "Rim diameter must be greater than zero", F::RimDia, F::RimDia},
    };
    const NumberText n(sep(), nullptr);
    for (const HubRuleCase& c : cases) {
        WheelDesign d = WorkedWheel(sep());
        c.change(d);
        const std::optional<RuleFailure> f = FirstDesignFailure(d, true, n);
        if (!c.message) {
            EXPECT_EQ(f, std::nullopt) << c.what;
            continue;
        }
        if (!f) {
            ADD_FAILURE() << c.what << ": no rule broken";
            continue;
        }
        EXPECT_EQ(f->message, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(f->focus, c.focus) << c.what;
        EXPECT_EQ(f->select, c.select) << c.what;
        // Every hub rule failure beeps.
        EXPECT_TRUE(f->beep) << c.what;
    }
}

// Each J-bend flange is checked with its own holes; a straight-pull one has none.
TEST_P(HubGeometry, EachFlangeCarriesItsOwnHoles) {
    const NumberText n(sep(), nullptr);
    WheelDesign d = WorkedWheel(sep());
    d.spokeCount = QStringLiteral("24");
    d.spokeSplit = std::int16_t(SpokeSplit::TwoToOneRight);
    // A 9 mm flange's 28.3 mm round holds 8 holes of 2.6 mm, barely, but not 16.
    d.left.flangeDiameter = local("9");
    d.right.flangeDiameter = local("9");
    std::vector<FlangeCheck> checks = CheckFlanges(d, n);
    ASSERT_EQ(checks.size(), 2u);
    // Entries come left then right; under TwoToOneRight the left carries 8 holes and the right 16.
    EXPECT_EQ(checks[0].result, FlangeSpacing::TooClose);
    EXPECT_EQ(checks[1].result, FlangeSpacing::Impossible);
    d.right.hubType = std::int16_t(HubType::StraightPull);
    checks = CheckFlanges(d, n);
    // A straight-pull right flange is skipped, leaving only the left's check.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].result, FlangeSpacing::TooClose);
}

// Runs every HubGeometry test once with "." and once with ",".
INSTANTIATE_TEST_SUITE_P(Separators, HubGeometry, ::testing::Values(".", ","));

}  // namespace
