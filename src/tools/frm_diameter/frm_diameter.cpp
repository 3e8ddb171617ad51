/*
 * Works out an effective rim diameter by one of two methods and can hand it to the main window.
 * The constructor only builds the widgets. loadSteps fills them from the remembered calculator
 * settings and picks a method. activateSteps refills the rim fields only when the remembered
 * values have moved, then recalculates. Each switch of method and each Calculate call passes every
 * field text to CalculateEffectiveDiameter and shows what comes back. effectiveDiameter_ holds the
 * last good result, or zero after a failure, and Use stores the inputs in the settings and hands
 * that value to the main window's txt_rim_dia before unloading the window.
 */
#include "tools/frm_diameter/frm_diameter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "core/spoke.h"
#include "core/workshop_calculations.h"
#include "desktop/window_owner.h"
#include "document/calculator_settings.h"
#include "main_window/hand_back.h"
#include "platform/platform.h"
#include "tools/common/calculator_look.h"
#include "widgets/hover_highlight.h"
#include "widgets/numeric_field.h"

// Only builds the widgets; no value goes into a field until loadSteps.
frm_diameter::frm_diameter(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_diameter"), QStringLiteral("Diameter Calculator")) {
    UseCalculatorFont(*this);
    buildLayout();
}

frm_diameter::~frm_diameter() = default;

void frm_diameter::buildLayout() {
    auto* outer = new QVBoxLayout(this);

    auto* options = new QHBoxLayout;
    const QString optionCaptions[2] = {QStringLiteral("Overlapping Spokes Method"),
                                       QStringLiteral("Circumference Method")};
    // The index i is the array slot, the suffix of the object name and the argument
    // opt_method_Click receives; 1 means the circumference method, and any other index means the
    // overlapping spokes method.
    for (int i = 0; i < 2; ++i) {
        opt_method[i] = new QRadioButton(optionCaptions[i], this);
        opt_method[i]->setObjectName(QStringLiteral("opt_method(%1)").arg(i));
        options->addWidget(opt_method[i]);
        // Every click counts, also on the option already selected.
        connect(opt_method[i], &QRadioButton::clicked, this, [this, i] { opt_method_Click(i); });
    }
    options->addStretch();
    outer->addLayout(options);

    // Both method frames share one place; the selected method's frame shows.
    fra_overlapping =
        MakeFrame(QStringLiteral("fra_overlapping"), QStringLiteral("Overlapping Spokes Method"), this);
    auto* overlapping = new QVBoxLayout(fra_overlapping);
    auto* spokes = new QGridLayout;
    overlapping->addLayout(spokes);
    txt_spoke_length[0] =
        addRow(*spokes, {"Label1", "Length of  measuring spoke 1", "txt_spoke_length(0)", "Label3", "mm", 6})
            .field;
    // addRow hands back the whole row, but only the field is kept, since the caption and unit
    // never change.
    txt_spoke_length[1] =
        addRow(*spokes, {"Label2", "Length of measuring spoke 2", "txt_spoke_length(1)", "Label4", "mm", 6})
            .field;
    // Column 3 takes the spare width, so the columns to its left keep their natural size when the
    // window widens.
    spokes->setColumnStretch(3, 1);
    auto* overlaps = new QHBoxLayout;
    overlaps->addWidget(MakeLabel(QStringLiteral("Label5"), QStringLiteral("Overlap "), fra_overlapping));
    for (int i = 0; i < 4; ++i) {
        // Four overlaps sit side by side in narrower fields.
        txt_overlap[i] = addField(QStringLiteral("txt_overlap(%1)").arg(i), fra_overlapping, 56, 5);
        overlaps->addWidget(txt_overlap[i]);
        overlaps->addWidget(
            MakeLabel(QStringLiteral("lblOverlapUnit(%1)").arg(i), QStringLiteral("mm"), fra_overlapping));
    }
    overlaps->addStretch();
    overlapping->addLayout(overlaps);
    lbl_ave_overlap = MakeLabel(QStringLiteral("lbl_ave_overlap"), QString(), fra_overlapping);
    // The label starts empty, so its width is reserved for the widest text expected, a four-digit
    // diameter with one decimal.
    ReserveWidth(lbl_ave_overlap, QStringLiteral("Average overlap = 0000.0 mm"));
    overlapping->addWidget(lbl_ave_overlap);
    overlapping->addStretch();

    fra_circumference_method =
        MakeFrame(QStringLiteral("fra_circumference_method"), QStringLiteral("Circumference Method"), this);
    auto* circumference = new QGridLayout(fra_circumference_method);
    txt_circ =
        addRow(*circumference, {"Label6", "Outside circumference of wheel rim", "txt_circ", "Label7", "mm"})
            .field;
    lbl_dia = MakeLabel(QStringLiteral("lbl_dia"), QString(), fra_circumference_method);
    ReserveWidth(lbl_dia, QStringLiteral("(Outside diameter = 0000.0 mm)"));
    // lbl_dia sits in row 1, between the circumference row and the offset row that addRow appends
    // next, and spans columns 0 to 2.
    circumference->addWidget(lbl_dia, 1, 0, 1, 3);
    txt_ofset = addRow(*circumference,
                       {"Label8", "Distance from outside of rim to spoke end", "txt_ofset", "Label9", "mm"})
                    .field;
    circumference->setColumnStretch(3, 1);
    // The stretch in row 3, below the offset row, keeps the three rows packed at the top of the
    // frame.
    circumference->setRowStretch(3, 1);

    // Only the current page of the stacked layout is visible, so switching method swaps one frame
    // for the other in the same place.
    methodFrames_ = new QStackedLayout;
    methodFrames_->addWidget(fra_overlapping);
    methodFrames_->addWidget(fra_circumference_method);
    // Until a method is chosen at load, the overlapping spokes frame shows.
    methodFrames_->setCurrentWidget(fra_overlapping);
    outer->addLayout(methodFrames_);

    lbl_corrected_dia = MakeLabel(QStringLiteral("lbl_corrected_dia"), QString(), this);
    QFont big = lbl_corrected_dia->font();
    // The result font is 1.4 times the calculator font; for example, 9 points becomes 12.6 points.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lbl_corrected_dia->setFont(big);
    SetTextColour(*lbl_corrected_dia, kResultBlue);
    lbl_corrected_dia->setAlignment(Qt::AlignCenter);
    ReserveWidth(lbl_corrected_dia, QStringLiteral("Effective diameter = 0000.0 mm"));
    outer->addWidget(lbl_corrected_dia);

    // Esc hands the result over rather than throwing it away.
    outer->addLayout(addCommands(
        {{&cmd_calc, QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"), [this] { cmd_calc_Click(); },
          CommandRole::Default},
         {&cmd_use, QStringLiteral("cmd_use"), QStringLiteral("&Use effective dia"),
          [this] { cmd_use_Click(); }, CommandRole::Cancel},
         {&cmd_exit, QStringLiteral("cmd_exit"), QStringLiteral("E&xit"), [this] { cmd_exit_Click(); }}}));

    hover_ = new HoverHighlight(this, owner().platform());
    for (QRadioButton* o : opt_method) hover_->add(o, QColor(0, 0, 0));

    dragBy({fra_circumference_method, lbl_corrected_dia});
    fixBorder();
}

// Overlap fields are cleared at every load, so overlaps never carry over from an earlier opening,
// while the spoke lengths come back from the settings.
void frm_diameter::loadSteps() {
    lbl_dia->clear();
    copyMainWindowIcon();
    for (NumericField* f : txt_overlap) f->clear();
    const CalculatorSettings& s = owner().calculatorSettings();
    const NumberText n = numbers();
    txt_spoke_length[0]->setText(n.plain(s.measuringSpoke1));
    txt_spoke_length[1]->setText(n.plain(s.measuringSpoke2));
    // Selecting one option clears the other, so the later flag wins; with
    // neither flag set the overlapping spokes method is chosen. Selecting it
    // here does what a click does.
    const int method = DiameterMethodOnOpening(s);
    opt_method[method]->setChecked(true);
    opt_method_Click(method);
    takeRememberedRim();
    applyCustomCursors();
}

// Remembering the values taken lets activateSteps tell a change in the settings from the builder's
// own typing; the offset goes through n.single and is held as a float, like takenOffset_.
void frm_diameter::takeRememberedRim() {
    const CalculatorSettings& s = owner().calculatorSettings();
    const NumberText n = numbers();
    txt_circ->setText(n.plain(s.rimCircumference));
    txt_ofset->setText(n.single(s.rimOffset));
    takenCircumference_ = s.rimCircumference;
    takenOffset_ = s.rimOffset;
}

void frm_diameter::activateSteps() {
    // Typed values stay unless the remembered ones changed since the fields took them.
    const CalculatorSettings& s = owner().calculatorSettings();
    // Once either remembered value differs from what was taken, both fields are refilled, and
    // anything typed in either field is overwritten.
    if (s.rimCircumference != takenCircumference_ || s.rimOffset != takenOffset_) takeRememberedRim();
    Calculate();
}

void frm_diameter::opt_method_Click(int index) {
    // Any index other than 1 shows the overlapping spokes frame.
    methodFrames_->setCurrentWidget(index == 1 ? fra_circumference_method : fra_overlapping);
    Calculate();
}

// All field texts go to CalculateEffectiveDiameter as typed, whichever method is chosen, and the
// checked option alone tells it which method to use.
void frm_diameter::Calculate() {
    const NumberText n = numbers();
    DiameterInput in{.circumferenceMethod = opt_method[1]->isChecked(),
                     .spoke1 = txt_spoke_length[0]->text(),
                     .spoke2 = txt_spoke_length[1]->text(),
                     .circumference = txt_circ->text(),
                     .depth = txt_ofset->text()};
    // in.overlaps is filled slot for slot from the four overlap fields.
    for (std::size_t i = 0; i < txt_overlap.size(); ++i) in.overlaps[i] = txt_overlap[i]->text();
    const DiameterResult r = CalculateEffectiveDiameter(in, n);
    // On any outcome other than Done, the average overlap and effective diameter labels go through
    // failCalculation; lbl_dia is cleared only under the circumference method, the only method
    // that fills it.
    if (r.outcome != CalcOutcome::Done) {
        failCalculation({lbl_ave_overlap, lbl_corrected_dia});
        if (in.circumferenceMethod) lbl_dia->clear();
        // A failed calculation leaves no diameter for Use to hand over.
        effectiveDiameter_ = 0;
        return;
    }
    // Only a successful result replaces effectiveDiameter_, and all three labels show it with one
    // decimal.
    effectiveDiameter_ = r.effective;
    if (in.circumferenceMethod)
        lbl_dia->setText(QStringLiteral("(Outside diameter = ") +
                         n.pattern(r.outside, QStringLiteral("0.0")) + QStringLiteral(" mm)"));
    lbl_ave_overlap->setText(QStringLiteral("Average overlap = ") +
                             n.pattern(r.averageOverlap, QStringLiteral("0.0")) + QStringLiteral(" mm"));
    lbl_corrected_dia->setText(QStringLiteral("Effective diameter = ") +
                               n.pattern(effectiveDiameter_, QStringLiteral("0.0")) + QStringLiteral(" mm"));
}

void frm_diameter::Use() {
    Platform& platform = owner().platform();
    // Because the test is written as !(x > 0), a NaN is refused as well as zero or a negative
    // value.
    if (!(effectiveDiameter_ > 0)) {
        platform.beep();
        platform.message(QStringLiteral("Must have a diameter bigger than zero"), MsgIcon::Error,
                         MsgButtons::Ok);
        return;
    }
    const NumberText n = numbers();
    CalculatorSettings& s = owner().calculatorSettings();
    // A measuring length that is not a number in the user's notation is kept as the cleaner reads it.
    const auto spokeLength = [&](const NumericField* f) {
        return n.userNumber(f->text()).value_or(n.clean(f->text()));
    };
    s.measuringSpoke1 = spokeLength(txt_spoke_length[0]);
    s.measuringSpoke2 = spokeLength(txt_spoke_length[1]);
    // Each option gets its own flag, -1 when checked and 0 when not, and DiameterMethodOnOpening
    // reads both flags back at the next load.
    s.overlapMethod = opt_method[0]->isChecked() ? -1 : 0;
    s.circumferenceMethod = opt_method[1]->isChecked() ? -1 : 0;
    s.rimCircumference = n.clean(txt_circ->text());
    // The offset is narrowed to float here.
    s.rimOffset = float(n.clean(txt_ofset->text()));
    // The settings are written first; the window unloads only after the rounded diameter text has
    // been handed over.
    HandBack(owner(), QStringLiteral("txt_rim_dia"), n.pattern(effectiveDiameter_, QStringLiteral("0.0")));
    owner().unload(this);
}
