/*
 * Checks a wheel design's text fields against its rules and reports the first one broken,
 * alongside flange-hole spacing checks, the divide-by-nine test and the 16-bit spoke count.
 * FirstDesignFailure runs a fixed sequence: spoke-count parity and multiple of four, positive
 * sizes, spoke sizes, rim offset, 2:1 divisibility by three, per-flange parity for crossed sides,
 * then straight-pull exit offsets. The first hit is returned, so reordering the checks changes
 * which message the user sees. Numeric text is read through NumberText::clean and spoke counts
 * through LeadingNumber and RoundHalfEven. CheckFlanges runs CheckFlangeHoleSpacing on each J-bend
 * side with that side's own spoke count.
 */
#include "core/design_rules.h"

#include <cmath>
#include <cstdint>

#include "core/constants.h"
#include "core/number_text.h"
#include "core/wheel_results.h"

namespace {

const QString kSpokeSuffix =
    QStringLiteral("Preferred values are 36, 32, 28, or 24 spokes, tandems sometimes use 48 spoke wheels");
const QString kFlangeSuffix = QStringLiteral("Try smaller holes, less spokes, or a bigger hub flange");

// The carriage return separates the rule's message from its line of advice.
QString withSuffix(const QString& text, const QString& suffix) {
    return text + QLatin1Char('\r') + suffix;
}

// Focuses and selects the offending field, with an error icon and a beep.
RuleFailure mustBePositive(const QString& name, DesignField field) {
    return {name + QStringLiteral(" must be greater than zero"), MsgIcon::Error, true, field, field};
}

}  // namespace

std::optional<RuleFailure> FirstDesignFailure(const WheelDesign& d, bool diaVisible,
                                              const NumberText& numbers) {
    // C++ remainders keep the sign, so an odd negative count gives -1 here and passes on to the
    // later checks, where the spokes <= 0 test catches it unless the multiple-of-four warning
    // fires first.
    const long long spokes = RoundHalfEven(LeadingNumber(d.spokeCount));
    if (spokes % 2 > 0)
        return RuleFailure{withSuffix(QStringLiteral("Odd number of spokes not allowed!"), kSpokeSuffix),
                           MsgIcon::Error, true, DesignField::NumSpokes, DesignField::NumSpokes};
    const bool uneven = IsSplitUneven(d);
    // With an even split, crossed lacing on either side needs a multiple of four: 30 spokes with
    // any cross warns, while 30 at 0 cross on both sides passes. An uneven split skips this test
    // and is held to a multiple of three further down.
    if (!uneven && spokes % 4 != 0 && (d.left.crossPattern > 0 || d.right.crossPattern > 0))
        return RuleFailure{
            withSuffix(
                QStringLiteral(
                    "Total number of spokes must be a multiple of four for anything other than 0 cross"),
                kSpokeSuffix),
            MsgIcon::Warning, true, DesignField::NumSpokes, DesignField::NumSpokes};
    // A wheel without spokes has no length to compute.
    if (spokes <= 0)
        return RuleFailure{QStringLiteral("Number of spokes must be greater than zero"), MsgIcon::Error, true,
                           DesignField::NumSpokes, DesignField::NumSpokes};

    // Each entry refers to the design's own text rather than a copy; used is false only for an
    // entry that the side's hub type exempts.
    const struct {
        const QString& text;
        const char* name;
        DesignField field;
        bool used = true;
    } positives[] = {
        {d.rimDiameter, "Rim diameter", DesignField::RimDia},
        {d.left.centreToFlange, "Hub_half_width", DesignField::HubHalfWidth},
        {d.right.centreToFlange, "Hub_half_width", DesignField::HubHalfWidth2},
        {d.left.flangeDiameter, "Flange Diameter", DesignField::FlangeDia},
        // A straight-pull head sits in a slot: its side has no hole to size.
        {d.left.flangeHoleDiameter, "Flange hole diameter", DesignField::FlangeHoleDia,
         !d.left.straightPull()},
        {d.left.modulus, "Modulus", DesignField::Modulus},
        {d.right.modulus, "Modulus", DesignField::Modulus2},
    };
    // The cleaned value must exceed zero, so "0", a negative, or any text clean reads as zero or
    // less fails, with that field focused and selected.
    for (const auto& p : positives)
        if (p.used && numbers.clean(p.text) <= 0) return mustBePositive(QString::fromLatin1(p.name), p.field);

    // Spoke size: both forms are read whatever the entry mode.
    const auto spokeSize = [&](const QString& dia, const QString& csa, DesignField diaField,
                               DesignField csaField) -> std::optional<RuleFailure> {
        // Both forms must be positive on a side; the message and focus follow the visible entry
        // mode, and only the diameter case selects its text, the area case leaving select empty.
        if (numbers.clean(dia) > 0 && numbers.clean(csa) > 0) return std::nullopt;
        RuleFailure f;
        f.icon = MsgIcon::Error;
        if (diaVisible) {
            f.message = QStringLiteral("Spoke diameter must be greater than zero");
            f.focus = diaField;
            f.select = diaField;
        } else {
            f.message = QStringLiteral("Spoke cross sectional area must be greater than zero");
            f.focus = csaField;
        }
        return f;
    };
    if (auto f = spokeSize(d.left.spokeDiameter, d.left.spokeArea, DesignField::Dia, DesignField::Csa))
        return f;
    if (auto f = spokeSize(d.right.spokeDiameter, d.right.spokeArea, DesignField::Dia2, DesignField::Csa2))
        return f;
    // The spoke holes must stay between the flanges, or one side has no dish to pull against.
    const double offset = numbers.clean(d.rimOffset);
    // Left distance minus offset and right distance plus offset must both stay positive: flanges
    // of 35 and 20 with an offset of -25 fail on the right, since 20 - 25 = -5. Only the focus is
    // set, with no selection.
    if (numbers.clean(d.left.centreToFlange) - offset <= 0 ||
        numbers.clean(d.right.centreToFlange) + offset <= 0)
        return RuleFailure{QStringLiteral("Rim offset must be smaller than the centre to flange distance"),
                           MsgIcon::Warning, true, DesignField::RimOffset, std::nullopt};

    // The hub's own geometry, after the rules every wheel shares.
    if (uneven && spokes % 3 != 0)
        return RuleFailure{QStringLiteral("With 2:1 lacing the number of spokes must be divisible by 3"),
                           MsgIcon::Warning, true, DesignField::NumSpokes, DesignField::NumSpokes};
    // Each side's own spoke count from the split, used for the per-flange checks below.
    const SideSpokeCounts counts = SpokeCountsOf(d);
    const struct {
        const SideSpec& spec;
        double spokes;
        DesignField cross, exit;
        const QString& flangeDiameter;
    } sides[] = {
        {d.left, counts.left, DesignField::CrossPattern, DesignField::ExitOffset, d.left.flangeDiameter},
        {d.right, counts.right, DesignField::CrossPattern2, DesignField::ExitOffset2,
         d.right.flangeDiameter}};
    // A crossed side with 9 spokes on its flange fails; an uncrossed side with 9 passes, and the
    // left side is reported before the right.
    for (const auto& side : sides)
        // Crossed spokes leave a flange in pairs, one each way.
        if (side.spec.crossPattern > 0 && RoundHalfEven(side.spokes) % 2 != 0)
            return RuleFailure{QStringLiteral("A crossed side needs an even number of spokes on its flange"),
                               MsgIcon::Warning, true, side.cross, std::nullopt};
    // Only straight-pull sides have an exit offset to check; the first side that fails is the one
    // reported.
    for (const auto& side : sides) {
        if (!side.spec.straightPull()) continue;
        const double exit = numbers.clean(side.spec.exitOffset);
        if (exit < 0)
            return RuleFailure{QStringLiteral("Exit offset must not be negative"), MsgIcon::Warning, true,
                               side.exit, side.exit};
        // Written as a negated less-than so that a NaN on either side also fails; a flange of 40
        // allows offsets below 20, and 20 itself fails.
        if (!(exit < numbers.clean(side.flangeDiameter) / 2.0))
            return RuleFailure{QStringLiteral("Exit offset must be smaller than the flange radius"),
                               MsgIcon::Warning, true, side.exit, side.exit};
    }
    return std::nullopt;
}

FlangeCheck CheckFlangeHoleSpacing(const QString& numSpokes, const QString& holeDia, const QString& flangeDia,
                                   const NumberText& numbers) {
    // The whole wheel's count is halved for one flange, so "32" gives 16 holes.
    return CheckFlangeHoleSpacing(LeadingNumber(numSpokes) / 2.0, holeDia, flangeDia, numbers);
}

FlangeCheck CheckFlangeHoleSpacing(double flangeSpokes, const QString& holeDia, const QString& flangeDia,
                                   const NumberText& numbers) {
    const double n = double(RoundHalfEven(flangeSpokes));
    const double h = numbers.clean(holeDia);
    const double d = numbers.clean(flangeDia);
    // The flange circumference is compared with n holes of diameter h laid edge to edge: at or
    // below n·h they cannot fit, and up to 1.5·n·h the webs between them are too thin. For 16
    // holes of 2.6 on a 40 flange, circle ≈ 125.66, n·h = 41.6 and 1.5·n·h = 62.4, so it fits.
    const double circle = kPi * d;
    // A non-finite circumference or product gives CheckFailed with no message and no icon, so
    // nothing is shown.
    if (!std::isfinite(circle) || !std::isfinite(n * h))
        return {FlangeSpacing::CheckFailed, {}, MsgIcon::None};
    if (circle <= n * h)
        return {FlangeSpacing::Impossible,
                withSuffix(QStringLiteral("Impossible to drill this many holes in this hub flange"),
                           kFlangeSuffix),
                MsgIcon::Error};
    if (circle <= n * h * 1.5)
        return {FlangeSpacing::TooClose,
                withSuffix(QStringLiteral(
                               "Warning! Insufficient space between spoke holes in hub - hub will be weak"),
                           kFlangeSuffix),
                MsgIcon::Warning};
    // The default FlangeCheck: Fits, with an empty message and no icon.
    return {};
}

std::vector<FlangeCheck> CheckFlanges(const WheelDesign& d, const NumberText& numbers) {
    const SideSpokeCounts counts = SpokeCountsOf(d);
    std::vector<FlangeCheck> checks;
    // One entry per J-bend side, left before right; a wheel with two straight-pull sides gives an
    // empty vector.
    for (const auto& [side, spokes] : {std::pair{&d.left, counts.left}, std::pair{&d.right, counts.right}})
        // A straight-pull head sits in a slot, not a drilled hole.
        if (!side->straightPull())
            checks.push_back(
                CheckFlangeHoleSpacing(spokes, side->flangeHoleDiameter, side->flangeDiameter, numbers));
    return checks;
}

bool DivideByNineRuleHolds(const QString& numSpokes, int crossIndex) {
    // Compares against the whole part of count/9: 36 spokes allow up to 4, 35 allow 3 and 17 only
    // 1; a count of -9 or below gives a negative bound, so even index 0 fails.
    return double(crossIndex) <= std::trunc(LeadingNumber(numSpokes) / 9.0);
}

std::int16_t SpokeCount16(const QString& numSpokes) {
    // Truncates rather than rounds, so "36.9" gives 36; the negated comparisons send NaN to
    // -32768, values at or below -32768 to -32768, and values at or above 32767 to 32767.
    const double whole = std::trunc(LeadingNumber(numSpokes));
    if (!(whole > -32768.0)) return -32768;
    if (!(whole < 32767.0)) return 32767;
    return static_cast<std::int16_t>(whole);
}
