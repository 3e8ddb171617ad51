/*
 * Works out the compressive force that spoke tension puts on a rim joint, and the shrinkage it
 * causes in the rim's circumference, diameter and radius. loadSteps fills the fields from the main
 * window's values and the calculator settings, then calls Calculate. Calculate checks the rim
 * diameter, passes the field texts to CalculateRimCompression and shows each stage of its result
 * in turn. Use recalculates and hands the diameter shrinkage back to the main window's txt_shrink.
 * A rim diameter message that comes up while loading is held in rimMessagePending_ until showEvent
 * finds the window visible.
 */
#include "tools/frm_rim_compression/frm_rim_compression.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "core/spoke.h"
#include "core/workshop_calculations.h"
#include "desktop/window_owner.h"
#include "drawing/colour.h"
#include "main_window/hand_back.h"
#include "platform/platform.h"
#include "tools/common/calculator_look.h"
#include "widgets/field_binding.h"
#include "widgets/numeric_field.h"

frm_rim_compression::frm_rim_compression(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_rim_compression"),
                       QStringLiteral("Rim compression from spoke tension")) {
    UseCalculatorFont(*this);
    // The layout is built once, at construction; the values come later, in loadSteps.
    buildLayout();
}

frm_rim_compression::~frm_rim_compression() = default;

void frm_rim_compression::buildLayout() {
    auto* outer = new QVBoxLayout(this);

    Frame1 = MakeFrame(QStringLiteral("Frame1"), QStringLiteral("SPOKE DETAILS"), this);
    auto* spoke = new QGridLayout(Frame1);
    lblLeftCaption0 = MakeLabel(QStringLiteral("lblLeftCaption(0)"), QStringLiteral("Left Side"), Frame1);
    lblRightCaption0 = MakeLabel(QStringLiteral("lblRightCaption(0)"), QStringLiteral("Right Side"), Frame1);
    QLabel* average = MakeLabel(QStringLiteral("Label11"), QStringLiteral("Average"), Frame1);
    spoke->addWidget(lblLeftCaption0, 0, 1);
    spoke->addWidget(lblRightCaption0, 0, 2);
    spoke->addWidget(average, 0, 3);
    spoke->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Tension in one spoke"), Frame1), 1,
                     0);
    txt_tension = addField(QStringLiteral("txt_tension"), Frame1, kCalculatorFieldWidth);
    // The left tension comes from the main window in loadSteps and cannot be typed here.
    txt_tension->setEnabled(false);
    spoke->addWidget(txt_tension, 1, 1);
    // The right tension is held in a label, yet Calculate reads its text just as it reads a field.
    lblTension = MakeLabel(QStringLiteral("lblTension"), QString(), Frame1);
    lblAveTension = MakeLabel(QStringLiteral("lblAveTension"), QString(), Frame1);
    for (QLabel* l : {lblTension, lblAveTension}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(kCalculatorFieldWidth);
    }
    spoke->addWidget(lblTension, 1, 2);
    spoke->addWidget(lblAveTension, 1, 3);
    spoke->addWidget(MakeLabel(QStringLiteral("Label2"), QStringLiteral("Newtons"), Frame1), 1, 4);
    spoke->addWidget(MakeLabel(QStringLiteral("Label3"), QStringLiteral("Number of spokes"), Frame1), 2, 0);
    txt_num = addField(QStringLiteral("txt_num"), Frame1, kCalculatorFieldWidth, 0, false);
    spoke->addWidget(txt_num, 2, 1);
    spoke->setColumnStretch(5, 1);
    outer->addWidget(Frame1);

    lbl_compression = MakeLabel(QStringLiteral("lbl_compression"), QString(), this);
    lbl_compression->setAlignment(Qt::AlignCenter);
    SetTextColour(*lbl_compression, QColor(0, 0, 0));
    // Sized for the longest result line, so the label's width does not change as results come and
    // go.
    ReserveWidth(lbl_compression, QStringLiteral(" Compressive force at rim joint = 000000.0 Newtons"));
    outer->addWidget(lbl_compression);

    Frame2 = MakeFrame(QStringLiteral("Frame2"), QStringLiteral("RIM DETAILS"), this);
    auto* rim = new QVBoxLayout(Frame2);
    auto* rows = new QGridLayout;
    rim->addLayout(rows);
    txt_dia = addRow(*rows, {"Label4", "Initial diameter", "txt_dia", "Label5", "mm"}).field;
    txt_circ = addRow(*rows, {"Label6", "circumference", "txt_circ", "Label7", "mm"}).field;
    txt_modulus = addRow(*rows, {"Label8", "Modulus of elasticity", "txt_modulus", "Label9", "GPa"}).field;
    const CalculatorRow area =
        addRow(*rows, {"Label10", "Cross sectional area of rim", "txt_csa", "Label12", "mm"});
    txt_csa = area.field;
    // The area's unit label is shown squared, as mm².
    ShowSquared(*area.unit);
    rows->setColumnStretch(3, 1);
    lbl_shrink_circum = MakeLabel(QStringLiteral("lbl_shrink_circum"), QString(), Frame2);
    lbl_shrink_dia = MakeLabel(QStringLiteral("lbl_shrink_dia"), QString(), Frame2);
    lbl_shrink_radius = MakeLabel(QStringLiteral("lbl_shrink_radius"), QString(), Frame2);
    SetTextColour(*lbl_shrink_dia, QColor(255, 0, 0));
    for (QLabel* l : {lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius}) {
        ReserveWidth(l, QStringLiteral("Shrinkage = 0000.000 mm circumference"));
        rim->addWidget(l);
    }
    outer->addWidget(Frame2);

    outer->addLayout(addCommands({{&cmd_calc, QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"),
                                   [this] { cmd_calc_Click(); }, CommandRole::Default},
                                  {&cmd_exit, QStringLiteral("cmd_exit"), QStringLiteral("E&xit"),
                                   [this] { cmd_exit_Click(); }, CommandRole::Cancel},
                                  {},
                                  {&cmd_use, QStringLiteral("cmd_use"),
                                   QStringLiteral("&Use shrinkage value"), [this] { cmd_use_Click(); }}}));

    // Typing in one of the pair rewrites the other, never the one being typed in;
    // a rim of zero leaves the other as it is.
    PairFields(
        *txt_dia, *txt_circ, [this] { return numbers(); },
        [this](double dia) { return numbers().pattern(dia * kPi, QStringLiteral("0.00")); },
        [this](double circumference) {
            // The diameter is the circumference times 1/π. Example: a diameter of 622 gives 622 ×
            // π ≈ 1954.07, and 1954.07 typed back gives 622.00; the last argument keeps any value
            // of zero or less from rewriting the other field.
            return numbers().pattern(circumference * (1 / kPi), QStringLiteral("0.00"));
        },
        {}, [](double value) { return value > 0; });

    dragBy({Frame1, Frame2, lbl_compression, lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius});
    fixBorder();
}

void frm_rim_compression::loadSteps() {
    // While this is set, ValidateRimDiameter puts off its message instead of showing it from a
    // window that is not on screen.
    loading_ = true;
    copyMainWindowIcon();
    const CalculatorSettings& s = owner().calculatorSettings();
    const NumberText n = numbers();
    const MainWindowValues main = mainValues();
    // The main window's values are used only when they were loaded; otherwise those fields keep
    // their text.
    if (main.loaded) {
        txt_tension->setText(main.tension);
        txt_num->setText(main.spokeCount);
    }
    // Modulus and area always come from the calculator settings, never from the main window.
    txt_modulus->setText(n.single(s.rimModulus));
    if (main.loaded) txt_dia->setText(main.rimDiameter);
    txt_csa->setText(n.single(s.rimArea));
    if (main.loaded) lblTension->setText(main.rightTension);
    // The average is cleared here and filled again by Calculate.
    lblAveTension->clear();
    const ProgramGlobals& g = owner().globals();
    // Left, near-side captions and values take the near spoke colour; the right ones, below, take
    // the far spoke colour.
    for (QWidget* w : {static_cast<QWidget*>(lblLeftCaption0), static_cast<QWidget*>(txt_tension)})
        SetTextColour(*w, colourFromBgr(g.NearSpokeColor));
    for (QWidget* w : {lblRightCaption0, lblTension}) SetTextColour(*w, colourFromBgr(g.FarSpokeColor));
    Calculate();
    applyCustomCursors();
    loading_ = false;
    // A window loaded only to be read is never shown: its message goes with this load.
    if (rimMessagePending_) QTimer::singleShot(0, this, [this] { rimMessagePending_ = false; });
}

void frm_rim_compression::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    if (!rimMessagePending_) return;
    rimMessagePending_ = false;
    // The pending message is cleared before this check, so a minimized window drops it.
    if (isMinimized()) return;
    QTimer::singleShot(0, this, [this] {
        // The diameter is checked again once the show is over, so a diameter corrected in the
        // meantime raises no message.
        if (isVisible()) ValidateRimDiameter();
    });
}

bool frm_rim_compression::ValidateRimDiameter() {
    // An empty, zero or negative diameter fails.
    if (numbers().clean(txt_dia->text()) > 0) return true;
    // Unseen, the window keeps its message until it is shown.
    if (loading_ || !isVisible()) {
        if (loading_) rimMessagePending_ = true;
        return false;
    }
    Platform& platform = owner().platform();
    platform.beep();
    platform.message(QStringLiteral("Rim diameter") + QStringLiteral(" must be greater than zero"),
                     MsgIcon::Error, MsgButtons::Ok);
    // Focus and selection put the builder straight into the diameter to type it again.
    txt_dia->setFocus();
    txt_dia->selectAll();
    return false;
}

bool frm_rim_compression::Calculate() {
    if (!ValidateRimDiameter()) return false;
    const NumberText n = numbers();
    // The raw texts are passed, and the calculation reads them as numbers with n.
    const RimCompressionResult r = CalculateRimCompression({.leftTension = txt_tension->text(),
                                                            .rightTension = lblTension->text(),
                                                            .spokeCount = txt_num->text(),
                                                            .rimDiameter = txt_dia->text(),
                                                            .modulus = txt_modulus->text(),
                                                            .area = txt_csa->text()},
                                                           n);
    // Each result stands on the one before: a failed stage empties its lines and those after it.
    if (!r.averageTension) {
        failCalculation(
            {lblAveTension, lbl_compression, lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius});
        return false;
    }
    lblAveTension->setText(n.plain(*r.averageTension));
    if (!r.force) {
        failCalculation({lbl_compression, lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius});
        return false;
    }
    lbl_compression->setText(QStringLiteral(" Compressive force at rim joint = ") +
                             n.pattern(*r.force, QStringLiteral("0.0")) + QStringLiteral(" Newtons"));
    if (!r.circumferenceShrinkage) {
        failCalculation({lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius});
        return false;
    }
    // Kept for Use, which hands back this exact value.
    diameterShrinkage_ = r.diameterShrinkage();
    lbl_shrink_circum->setText(QStringLiteral("Shrinkage = ") +
                               n.pattern(*r.circumferenceShrinkage, QStringLiteral("0.000")) +
                               QStringLiteral(" mm circumference"));
    lbl_shrink_dia->setText(QStringLiteral("Shrinkage = ") +
                            n.pattern(diameterShrinkage_, QStringLiteral("0.000")) +
                            QStringLiteral(" mm diameter"));
    // The radius shrinkage is half the diameter shrinkage: 0.400 mm of diameter shows as 0.200 mm
    // of radius.
    lbl_shrink_radius->setText(QStringLiteral("Shrinkage = ") +
                               n.pattern(diameterShrinkage_ / 2, QStringLiteral("0.000")) +
                               QStringLiteral(" mm radius"));
    return true;
}

void frm_rim_compression::Use() {
    // Only a shrinkage worked out just now goes to the main window.
    if (!Calculate()) return;
    // Written with the same three decimals the window shows.
    const QString shrinkage = numbers().pattern(diameterShrinkage_, QStringLiteral("0.000"));
    hide();
    HandBack(owner(), QStringLiteral("txt_shrink"), shrinkage);
}

void frm_rim_compression::cmd_exit_Click() {
    // Exit unloads the window through its owner rather than only hiding it.
    owner().unload(this);
}
