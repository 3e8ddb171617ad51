// The calculate command, the rule checks as the user meets them, and the
// controls that start a calculation.

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <cmath>
#include <tuple>

#include "core/design_rules.h"
#include "core/field_editing.h"
#include "core/wheel_results.h"
#include "desktop/window_owner.h"
#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "drawing/lacing_pattern.h"
#include "drawing/wheel_section.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/trigger_label.h"
#include "platform/platform.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"

// Maps a rule's field to its numeric field so that a failure can focus it or select its text.
NumericField* frm_spoke_len::fieldOf(DesignField field) const {
    switch (field) {
        case DesignField::NumSpokes:
            return txt_num_spokes;
        case DesignField::RimDia:
            return txt_rim_dia;
        case DesignField::HubHalfWidth:
            return txt_hub_half_width;
        case DesignField::HubHalfWidth2:
            return txt_hub_half_width2;
        case DesignField::FlangeDia:
            return txt_flange_dia;
        case DesignField::FlangeHoleDia:
            return txt_flange_hole_dia;
        case DesignField::Modulus:
            return txt_modulus;
        case DesignField::Modulus2:
            return txt_modulus2;
        case DesignField::Dia:
            return txt_dia;
        case DesignField::Csa:
            return txt_csa;
        case DesignField::Dia2:
            return txt_dia2;
        case DesignField::Csa2:
            return txt_csa2;
        case DesignField::RimOffset:
            return txt_rim_offset;
        case DesignField::ExitOffset:
            return txt_exit_offset;
        case DesignField::ExitOffset2:
            return txt_exit_offset2;
        // These three are lists, not numeric fields, so they give null here; controlOf supplies
        // them.
        case DesignField::SpokeSplit:
        case DesignField::CrossPattern:
        case DesignField::CrossPattern2:
            break;
    }
    return nullptr;
}

// Lists are answered first; every other field falls back to fieldOf.
QWidget* frm_spoke_len::controlOf(DesignField field) const {
    switch (field) {
        case DesignField::SpokeSplit:
            return cboSpokeSplit;
        case DesignField::CrossPattern:
            return lst_cross_pattern;
        case DesignField::CrossPattern2:
            return lst_cross_pattern2;
        default:
            break;
    }
    return fieldOf(field);
}

// The beep is optional, and the message always shows. Focus and selection follow only when the
// control would be visible in this window.
void frm_spoke_len::showFailure(const RuleFailure& failure) {
    Platform& platform = owner().platform();
    if (failure.beep) platform.beep();
    platform.message(failure.message, failure.icon, MsgButtons::Ok);
    if (failure.focus) {
        QWidget* f = controlOf(*failure.focus);
        // For example, a failure naming Dia while the area form is shown finds txt_dia hidden, so
        // the focus stays where it was.
        if (f && f->isVisibleTo(this)) f->setFocus();
    }
    if (failure.select) {
        NumericField* f = fieldOf(*failure.select);
        if (f && f->isVisibleTo(this)) SelectAllText(f->face());
    }
}

// The design holds the fields' text as typed. Conversion to numbers happens later, through
// NumberText in the rule checks and in the drawing.
WheelDesign frm_spoke_len::designFromFields() const {
    WheelDesign d;
    d.rimDescription = txt_rim_description->text();
    d.rimDiameter = txt_rim_dia->text();
    d.rimShrinkage = txt_shrink->text();
    d.rimOffset = txt_rim_offset->text();
    d.spokeCount = txt_num_spokes->text();
    d.hubDescription = txt_hub_description->text();
    // A checked option is stored as -1 and an unchecked one as 0.
    d.isFront = opt_front->isChecked() ? -1 : 0;
    d.isRear = opt_rear->isChecked() ? -1 : 0;
    d.tension = txt_tension_N->text();
    d.comments = txt_comments->toPlainText();
    d.spokeSplit = std::int16_t(cboSpokeSplit->currentIndex());
    // A side row with an index member takes its list's current index, and one with a text member
    // takes its field's text. Both members are tested separately for the left side and for the
    // right side.
    for (const SideRowSpec& row : sideRows()) {
        for (const Side side : {Side::Left, Side::Right}) {
            SideSpec& values = side == Side::Left ? d.left : d.right;
            if (row.index) values.*row.index = std::int16_t(row.list(*this, side)->currentIndex());
            if (row.text) values.*row.text = row.field(*this, side)->text();
        }
    }
    return d;
}

// This runs the same rule check that the calculation runs first. It passes whether the diameter
// fields are the ones shown.
bool frm_spoke_len::ValidateDesignInputs() {
    if (auto failure =
            FirstDesignFailure(designFromFields(), txt_dia->isVisibleTo(this), owner().numbers())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

void frm_spoke_len::ShowResultErrors() {
    lbl_corrected_spoke_len2->setText(QStringLiteral("ERROR!"));
    lbl_corrected_spoke_len->setText(QStringLiteral("ERROR!"));
}

// Every measurement goes through n.clean into numbers, each side takes its colour from the
// globals, and the zoom is fixed at 1.
LacingWheel frm_spoke_len::lacingWheelFromFields() const {
    const NumberText n = owner().numbers();
    const ProgramGlobals& g = owner().globals();
    const WheelDesign d = designFromFields();
    const auto side = [&n](const SideSpec& spec, std::uint32_t colour) {
        return LacingSide{.endDia = n.clean(spec.spokeEndDiameter),
                          .spokeDia = n.clean(spec.spokeDiameter),
                          .holeDia = n.clean(spec.flangeHoleDiameter),
                          .flangeDia = n.clean(spec.flangeDiameter),
                          .cross = spec.crossPattern,
                          .colour = colour,
                          .straightPull = spec.straightPull(),
                          .exitOffset = n.clean(spec.exitOffset)};
    };
    return LacingWheel{.left = side(d.left, g.NearSpokeColor),
                       .right = side(d.right, g.FarSpokeColor),
                       .rimDia = n.clean(d.rimDiameter),
                       .spokes = SpokeCount16(d.spokeCount),
                       .zoom = 1,
                       .split = d.spokeSplit};
}

// The pattern is drawn on the window's background colour. The finished image then becomes
// cmdWheel's icon, so the button shows the current pattern.
void frm_spoke_len::drawWheel() {
    const LacingWheel wheel = lacingWheelFromFields();
    picWheel->draw([&](ImageSurface& s) {
        s.setBackColour(bgrFromColour(picWheel->palette().color(QPalette::Window)));
        DrawLacingPattern(wheel, s);
    });
    cmdWheel->setIcon(QIcon(QPixmap::fromImage(picWheel->image())));
}

void frm_spoke_len::drawSection() {
    const NumberText n = owner().numbers();
    const ProgramGlobals& g = owner().globals();
    WheelSection section = SectionOfDesign(designFromFields(), n, g.NearSpokeColor, g.FarSpokeColor);
    // The stress and strain labels sit on the picture's right corners: the drawing's own labels keep clear.
    if (picWheelSection->layout()) picWheelSection->layout()->activate();
    // The label rectangles are passed as covered pixels, so the section drawing keeps its own
    // labels out of them.
    for (const QLabel* l : {lblStressLeft, lblStrainLeft, lblStressRight, lblStrainRight})
        section.coveredPixels.emplace_back(l->geometry());
    picWheelSection->draw([&](ImageSurface& s) {
        // The section is drawn in twips on white, whatever the window's background.
        s.setUnit(ScaleUnit::Twips);
        s.setBackColour(0xFFFFFF);
        DrawWheelSection(s, section, n);
    });
}

// The steps run in order: rule checks, flange checks, the divide-by-nine warning, both drawings,
// then the calculation and its labels. Any early return leaves the results showing "ERROR!" and
// calculatedDesign_ empty.
void frm_spoke_len::cmd_calc_Click() {
    bCalculating = true;
    // While the window is loading, the flag stays true. List changes made during start-up call
    // lst_cross_pattern_Click, which then skips the calculation until loadSteps runs its own with
    // bLoading false.
    if (bLoading) return;  // start-up's own calculation clears the flag
    // From here on, every return clears bCalculating.
    const auto done = qScopeGuard([this] { bCalculating = false; });

    // The results say "ERROR!" until the new ones stand. Nobody sees them before
    // a message or the end of the command, so they are set just before the
    // first of these: a calculation that ends well leaves unchanged labels
    // alone instead of repainting them.
    bool errorsShown = false;
    // Safe to call more than once: the labels are set to "ERROR!" once per run.
    const auto showErrors = [&] {
        if (!errorsShown) ShowResultErrors();
        errorsShown = true;
    };
    // This guard shows the errors on any return unless errorsShown is already true. An early
    // return with no message, such as a flange check that does not fit and says nothing, still
    // leaves "ERROR!".
    const auto failed = qScopeGuard(showErrors);
    // Cleared first, so designCalculates() and the build sheet items see no design until this run
    // succeeds.
    calculatedDesign_.reset();
    const NumberText n = owner().numbers();
    const WheelDesign design = designFromFields();

    if (const auto failure = FirstDesignFailure(design, txt_dia->isVisibleTo(this), n)) {
        showErrors();
        showFailure(*failure);
        return;
    }
    // A check's message shows whether or not the spacing fits. The first check whose result is not
    // Fits ends the calculation, and later checks are not run.
    for (const FlangeCheck& check : CheckFlanges(design, n)) {
        if (!check.message.isEmpty()) {
            showErrors();
            owner().platform().message(check.message, check.icon, MsgButtons::Ok);
        }
        if (check.result != FlangeSpacing::Fits) return;
    }
    // A warning only: after the message, the calculation continues.
    if (DivideByNineWarns(design)) {
        showErrors();
        owner().platform().beep();
        owner().platform().message(QString::fromLatin1(kDivideByNineWarning), MsgIcon::Warning,
                                   MsgButtons::Ok);
    }

    // Both pictures are drawn before CalculateWheel, so they show the fields even when no length
    // results.
    drawWheel();
    drawSection();

    const std::optional<WheelResult> result = CalculateWheel(design, n);
    if (!result) {
        showErrors();
        owner().platform().beep();
        owner().platform().message(QStringLiteral("Spoke length must be greater than zero"), MsgIcon::Error,
                                   MsgButtons::Ok);
        return;
    }
    const SideResult& left = result->left;
    const SideResult& right = result->right;
    const auto elongationText = [&](const SideResult& side) {
        return QStringLiteral("Elongation = ") + n.pattern(side.elongation, QStringLiteral("0.0000")) +
               QStringLiteral("mm @ ") + n.pattern(side.tension, QStringLiteral("0")) +
               QStringLiteral(" Newtons");
    };
    const auto stressText = [&](const SideResult& side) {
        return QStringLiteral("Stress = ") + n.pattern(side.stress, QStringLiteral("0")) +
               QStringLiteral(" N/sq.mm");
    };
    const auto strainText = [&](const SideResult& side) {
        return QStringLiteral("Strain = ") + n.pattern(side.strainPercent, QStringLiteral("0.00")) +
               QStringLiteral("%");
    };
    lbl_elongation->show();
    lbl_elongation->setText(elongationText(left));
    lblStressLeft->setText(stressText(left));
    lblStrainLeft->setText(strainText(left));

    // The right side's tension appears in the label beside the left tension field. loadSteps sets
    // that label to "Newtons" until the first calculation.
    lbl_tension_N_rhs->setText(n.pattern(right.tension, QStringLiteral("0")));
    lbl_elongation2->show();
    lbl_elongation2->setText(elongationText(right));
    lblStressRight->setText(stressText(right));
    lblStrainRight->setText(strainText(right));

    // These are the values that lastLeftSpokeLength() and lastLeftElongation() report.
    lastLeftLength_ = left.length;
    lastLeftElongation_ = left.elongation;
    lbl_spoke_len->setText(QString());
    lbl_spoke_len->setText(n.plain(left.length));
    // For example, a side with 18 spokes and a cut length of 291.46 reads "18 off, 291.5 mm
    // spokes.".
    const auto requiredText = [&](const SideResult& side) {
        return n.pattern(side.spokes, QStringLiteral("0")) + QStringLiteral(" off, ") +
               n.pattern(side.cutLength(), QStringLiteral("0.0")) + QStringLiteral(" mm spokes.");
    };
    lbl_corrected_spoke_len->setText(requiredText(left));
    lbl_corrected_spoke_len2->setText(requiredText(right));
    // The design stored is the one read at the start of this run, the same one every check and
    // result used.
    calculatedDesign_ = design;
    errorsShown = true;  // nothing to say: the results stand
}

void frm_spoke_len::lblTriggerCalc_Change() {
    // Any other text is ignored. After the run the label is cleared, so it holds no pending
    // request.
    if (lblTriggerCalc->text() != QLatin1String("CALC")) return;
    cmd_calc_Click();
    ApplySideColours();
    lblTriggerCalc->setText(QString());
}

// This is called from the cross-pattern lists, the spoke split and the hub types. The guard keeps
// a list change made during a calculation, or during loading, from starting another one.
void frm_spoke_len::lst_cross_pattern_Click() {
    if (!bCalculating) cmd_calc_Click();
}

void frm_spoke_len::updateHubTypeFields() {
    for (const auto& [type, hole, spin] : {std::tuple{cboHubType, txt_flange_hole_dia, spnFlangeHoleDia},
                                           std::tuple{cboHubType2, txt_flange_hole_dia2, Spin2}}) {
        // A straight-pull side has its flange-hole field and spin button disabled, with a tooltip
        // saying why.
        const bool holes = type->currentIndex() != int(HubType::StraightPull);
        hole->setEnabled(holes);
        spin->setEnabled(holes);
        hole->setToolTip(holes ? QString()
                               : QStringLiteral("Not used: a straight-pull head sits in its slot"));
    }
}

// The enabling comes first, so the calculation sees the fields as they now stand.
void frm_spoke_len::cboHubType_Click() {
    updateHubTypeFields();
    lst_cross_pattern_Click();
}

void frm_spoke_len::cmd_spoke_method_Click() {
    const NumberText n = owner().numbers();
    // The form shown before the switch decides the direction: visible diameter fields mean the
    // switch is to area.
    const bool toArea = txt_dia->isVisibleTo(this);
    cmd_spoke_method->setText(toArea ? QStringLiteral("Cross sectional area")
                                     : QStringLiteral("Spoke Diameter"));
    for (QWidget* w : std::initializer_list<QWidget*>{txt_dia, txt_dia2}) w->setVisible(!toArea);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_csa, txt_csa2, lbl_csa3}) w->setVisible(toArea);
    // A side whose old form is not positive starts the new form at "0".
    for (const auto& [dia, csa] : {std::pair{txt_dia, txt_csa}, std::pair{txt_dia2, txt_csa2}}) {
        NumericField* from = toArea ? dia : csa;
        NumericField* to = toArea ? csa : dia;
        // The test reads the form being hidden. For example, a diameter of "0" or an empty field
        // makes the area field "0".
        if (n.clean(from->text()) <= 0) to->setText(QStringLiteral("0"));
    }
}
