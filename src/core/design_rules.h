#pragma once
// The rules a wheel design must satisfy before it is calculated or saved.
// Pure decisions: the main window shows the message, beeps and moves the focus.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/wheel_design.h"
#include "platform/platform.h"

class NumberText;

// The fields the rules can point the user to.
enum class DesignField {
    NumSpokes,
    RimDia,
    HubHalfWidth,
    HubHalfWidth2,
    FlangeDia,
    FlangeHoleDia,
    Modulus,
    Modulus2,
    Dia,
    Csa,
    Dia2,
    Csa2,
    RimOffset,
    SpokeSplit,
    CrossPattern,
    CrossPattern2,
    ExitOffset,
    ExitOffset2
};

struct RuleFailure {
    QString message;
    MsgIcon icon = MsgIcon::Error;
    bool beep = true;
    std::optional<DesignField> focus;   // gets the focus when visible
    std::optional<DesignField> select;  // has its whole text selected when visible
};

// The first rule the design breaks, in the order the user is told; nullopt when it may be calculated.
// diaVisible: spoke sizes are entered as diameters rather than areas.
std::optional<RuleFailure> FirstDesignFailure(const WheelDesign& d, bool diaVisible,
                                              const NumberText& numbers);

// Whether a flange can carry its holes.
enum class FlangeSpacing { Fits = 0, Impossible = -1, TooClose = -2, CheckFailed = -3 };
struct FlangeCheck {
    FlangeSpacing result = FlangeSpacing::Fits;
    QString message;  // empty when nothing is to be shown
    MsgIcon icon = MsgIcon::None;
};
FlangeCheck CheckFlangeHoleSpacing(const QString& numSpokes, const QString& holeDia, const QString& flangeDia,
                                   const NumberText& numbers);
// A flange of flangeSpokes holes.
FlangeCheck CheckFlangeHoleSpacing(double flangeSpokes, const QString& holeDia, const QString& flangeDia,
                                   const NumberText& numbers);
// Each J-bend flange with its own holes, left then right.
std::vector<FlangeCheck> CheckFlanges(const WheelDesign& d, const NumberText& numbers);

// The cross pattern may not exceed the whole part of spokes / 9.
bool DivideByNineRuleHolds(const QString& numSpokes, int crossIndex);

inline const char* const kDivideByNineWarning =
    " Devide by nine rule fails! Cross pattern probably not possible.";

// The spoke count as the calculation takes it: the whole part as a 16-bit integer.
std::int16_t SpokeCount16(const QString& numSpokes);
