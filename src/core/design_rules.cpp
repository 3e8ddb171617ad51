#include "core/design_rules.h"

#include <cmath>
#include <cstdint>

#include "core/constants.h"
#include "core/number_text.h"

namespace {

const QString kSpokeSuffix =
    QStringLiteral("Preferred values are 36, 32, 28, or 24 spokes, tandems sometimes use 48 spoke wheels");
const QString kFlangeSuffix = QStringLiteral("Try smaller holes, less spokes, or a bigger hub flange");

QString withSuffix(const QString& text, const QString& suffix) {
    return text + QLatin1Char('\r') + suffix;
}

RuleFailure mustBePositive(const QString& name, DesignField field) {
    return {name + QStringLiteral(" must be greater than zero"), MsgIcon::Error, true, field, field};
}

}  // namespace

std::optional<RuleFailure> FirstDesignFailure(const WheelDesign& d, bool diaVisible,
                                              const NumberText& numbers) {
    const long long spokes = RoundHalfEven(LeadingNumber(d.spokeCount));
    if (spokes % 2 > 0)
        return RuleFailure{withSuffix(QStringLiteral("Odd number of spokes not allowed!"), kSpokeSuffix),
                           MsgIcon::Error, true, DesignField::NumSpokes, DesignField::NumSpokes};
    if (spokes % 4 != 0 && (d.left.crossPattern > 0 || d.right.crossPattern > 0))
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

    const struct {
        const QString& text;
        const char* name;
        DesignField field;
    } positives[] = {
        {d.rimDiameter, "Rim diameter", DesignField::RimDia},
        {d.left.centreToFlange, "Hub_half_width", DesignField::HubHalfWidth},
        {d.right.centreToFlange, "Hub_half_width", DesignField::HubHalfWidth2},
        {d.left.flangeDiameter, "Flange Diameter", DesignField::FlangeDia},
        {d.left.flangeHoleDiameter, "Flange hole diameter", DesignField::FlangeHoleDia},
        {d.left.modulus, "Modulus", DesignField::Modulus},
        {d.right.modulus, "Modulus", DesignField::Modulus2},
    };
    for (const auto& p : positives)
        if (numbers.clean(p.text) <= 0) return mustBePositive(QString::fromLatin1(p.name), p.field);

    // Spoke size: both forms are read whatever the entry mode.
    const auto spokeSize = [&](const QString& dia, const QString& csa, DesignField diaField,
                               DesignField csaField) -> std::optional<RuleFailure> {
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
    if (numbers.clean(d.left.centreToFlange) - offset <= 0 ||
        numbers.clean(d.right.centreToFlange) + offset <= 0)
        return RuleFailure{QStringLiteral("Rim offset must be smaller than the centre to flange distance"),
                           MsgIcon::Warning, true, DesignField::RimOffset, std::nullopt};
    return std::nullopt;
}

FlangeCheck CheckFlangeHoleSpacing(const QString& numSpokes, const QString& holeDia, const QString& flangeDia,
                                   const NumberText& numbers) {
    const double n = double(RoundHalfEven(LeadingNumber(numSpokes) / 2.0));
    const double h = numbers.clean(holeDia);
    const double d = numbers.clean(flangeDia);
    const double circle = kPi * d;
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
    return {};
}

bool DivideByNineRuleHolds(const QString& numSpokes, int crossIndex) {
    return double(crossIndex) <= std::trunc(LeadingNumber(numSpokes) / 9.0);
}

std::int16_t SpokeCount16(const QString& numSpokes) {
    const double whole = std::trunc(LeadingNumber(numSpokes));
    if (!(whole > -32768.0)) return -32768;
    if (!(whole < 32767.0)) return 32767;
    return static_cast<std::int16_t>(whole);
}
