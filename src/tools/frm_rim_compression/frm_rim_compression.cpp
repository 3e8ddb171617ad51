#include "frm_rim_compression.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "calculator_look.h"
#include "colour.h"
#include "coupling.h"
#include "frm_spoke_len.h"
#include "hand_back.h"
#include "number_text.h"
#include "numeric_field.h"
#include "platform.h"
#include "spoke.h"
#include "window_owner.h"

namespace {

constexpr int kFieldWidth = 64;

}  // namespace

frm_rim_compression::frm_rim_compression(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_rim_compression"),
                       QStringLiteral("Rim compression from spoke tension")) {
    UseCalculatorFont(*this);
    buildLayout();
}

frm_rim_compression::~frm_rim_compression() = default;

void frm_rim_compression::buildLayout() {
    auto* outer = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("SPOKE DETAILS"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* spoke = new QGridLayout(Frame1);
    lblLeftCaption0 = MakeLabel(QStringLiteral("lblLeftCaption(0)"), QStringLiteral("Left Side"), Frame1);
    lblRightCaption0 = MakeLabel(QStringLiteral("lblRightCaption(0)"), QStringLiteral("Right Side"), Frame1);
    QLabel* average = MakeLabel(QStringLiteral("Label11"), QStringLiteral("Average"), Frame1);
    spoke->addWidget(lblLeftCaption0, 0, 1);
    spoke->addWidget(lblRightCaption0, 0, 2);
    spoke->addWidget(average, 0, 3);
    spoke->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Tension in one spoke"), Frame1), 1,
                     0);
    txt_tension = new NumericField(QStringLiteral("txt_tension"), Frame1);
    txt_tension->setEnabled(false);
    spoke->addWidget(txt_tension, 1, 1);
    lblTension = MakeLabel(QStringLiteral("lblTension"), QString(), Frame1);
    lblAveTension = MakeLabel(QStringLiteral("lblAveTension"), QString(), Frame1);
    for (QLabel* l : {lblTension, lblAveTension}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(kFieldWidth);
    }
    spoke->addWidget(lblTension, 1, 2);
    spoke->addWidget(lblAveTension, 1, 3);
    spoke->addWidget(MakeLabel(QStringLiteral("Label2"), QStringLiteral("Newtons"), Frame1), 1, 4);
    spoke->addWidget(MakeLabel(QStringLiteral("Label3"), QStringLiteral("Number of spokes"), Frame1), 2, 0);
    txt_num = new NumericField(QStringLiteral("txt_num"), Frame1);
    spoke->addWidget(txt_num, 2, 1);
    for (NumericField* f : {txt_tension, txt_num}) f->setFixedWidth(kFieldWidth);
    spoke->setColumnStretch(5, 1);
    outer->addWidget(Frame1);

    lbl_compression = MakeLabel(QStringLiteral("lbl_compression"), QString(), this);
    lbl_compression->setAlignment(Qt::AlignCenter);
    SetTextColour(*lbl_compression, QColor(0, 0, 0));
    ReserveWidth(lbl_compression, QStringLiteral(" Compressive force at rim joint = 000000.0 Newtons"));
    outer->addWidget(lbl_compression);

    Frame2 = new QGroupBox(QStringLiteral("RIM DETAILS"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* rim = new QVBoxLayout(Frame2);
    auto* rows = new QGridLayout;
    rim->addLayout(rows);
    const auto row = [&](const char* caption, const char* captionName, const char* field,
                         const char* unitName, const char* unit) {
        const CalculatorRow r = addRow(*rows, {.captionName = QString::fromLatin1(captionName),
                                               .caption = QString::fromLatin1(caption),
                                               .fieldName = QString::fromLatin1(field),
                                               .unitName = QString::fromLatin1(unitName),
                                               .unit = QString::fromLatin1(unit)});
        r.field->setFixedWidth(kFieldWidth);
        return r;
    };
    txt_dia = row("Initial diameter", "Label4", "txt_dia", "Label5", "mm").field;
    txt_circ = row("circumference", "Label6", "txt_circ", "Label7", "mm").field;
    txt_modulus = row("Modulus of elasticity", "Label8", "txt_modulus", "Label9", "GPa").field;
    const CalculatorRow area = row("Cross sectional area of rim", "Label10", "txt_csa", "Label12", "mm");
    txt_csa = area.field;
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

    cmd_calc = makeButton(QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"));
    cmd_exit = makeButton(QStringLiteral("cmd_exit"), QStringLiteral("E&xit"));
    cmd_use = makeButton(QStringLiteral("cmd_use"), QStringLiteral("&Use shrinkage value"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_calc);
    buttons->addWidget(cmd_exit);
    buttons->addStretch();
    buttons->addWidget(cmd_use);
    outer->addLayout(buttons);
    setDefaultCommand(cmd_calc);
    setCancelCommand(cmd_exit);
    connect(cmd_calc, &QPushButton::clicked, this, &frm_rim_compression::cmd_calc_Click);
    connect(cmd_use, &QPushButton::clicked, this, &frm_rim_compression::cmd_use_Click);
    connect(cmd_exit, &QPushButton::clicked, this, &frm_rim_compression::cmd_exit_Click);

    std::vector<FieldBinding> bindings;
    for (NumericField* f : {txt_dia, txt_circ, txt_modulus, txt_csa, txt_tension})
        bindings.push_back({.field = f});
    bindings.push_back({.field = txt_num, .allowDecimal = false});
    bindRows(bindings);

    // Typing in one of the pair rewrites the other, never the one being typed in.
    connect(txt_dia, &QLineEdit::textChanged, this, [this] { coupleRim(*txt_dia, *txt_circ, kPi); });
    connect(txt_circ, &QLineEdit::textChanged, this, [this] { coupleRim(*txt_circ, *txt_dia, 1 / kPi); });

    dragBy({Frame1, Frame2, lbl_compression, lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius});
    fixBorder();
}

void frm_rim_compression::coupleRim(NumericField& changed, NumericField& other, double factor) {
    const NumberText n = numbers();
    if (n.clean(changed.text()) > 0) {
        CoupleOnChange(changed.face(), other.face(), n,
                       [&](double value) { return n.pattern(value * factor, QStringLiteral("0.00")); });
    } else {
        other.setChangedMark(false);
    }
}

void frm_rim_compression::loadSteps() {
    loading_ = true;
    copyMainWindowIcon();
    const CalculatorSettings& s = owner().calculatorSettings();
    const NumberText n = numbers();
    const frm_spoke_len* main = mainWindow();
    if (main) {
        txt_tension->setText(main->txt_tension_N->text());
        txt_num->setText(main->txt_num_spokes->text());
    }
    txt_modulus->setText(n.single(s.rimModulus));
    if (main) txt_dia->setText(main->txt_rim_dia->text());
    txt_csa->setText(n.single(s.rimArea));
    if (main) lblTension->setText(main->lbl_tension_N_rhs->text());
    lblAveTension->clear();
    const ProgramGlobals& g = owner().globals();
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
    if (isMinimized()) return;
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) ValidateRimDiameter();
    });
}

bool frm_rim_compression::ValidateRimDiameter() {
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
    txt_dia->setFocus();
    txt_dia->selectAll();
    return false;
}

bool frm_rim_compression::Calculate() {
    if (!ValidateRimDiameter()) return false;
    const NumberText n = numbers();
    const double right = n.clean(lblTension->text());
    const double left = n.clean(txt_tension->text());
    const double average = (left + right) / 2;
    if (!finiteResults({average}, {lblAveTension, lbl_compression, lbl_shrink_circum, lbl_shrink_dia,
                                   lbl_shrink_radius}))
        return false;
    lblAveTension->setText(n.plain(average));
    const double force = n.clean(lblAveTension->text()) * n.clean(txt_num->text()) / (2 * kPi);
    if (!finiteResults({force}, {lbl_compression, lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius}))
        return false;
    lbl_compression->setText(QStringLiteral(" Compressive force at rim joint = ") +
                             n.pattern(force, QStringLiteral("0.0")) + QStringLiteral(" Newtons"));
    const double k = SpokeStiffness(n.clean(txt_csa->text()) / 1000000, n.clean(txt_modulus->text()),
                                    n.clean(txt_dia->text()) * kPi);
    if (!(k > 0)) {
        failCalculation({lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius});
        return false;
    }
    const double circumference = force / k;
    if (!finiteResults({circumference}, {lbl_shrink_circum, lbl_shrink_dia, lbl_shrink_radius})) return false;
    diameterShrinkage_ = circumference / kPi;
    lbl_shrink_circum->setText(QStringLiteral("Shrinkage = ") +
                               n.pattern(circumference, QStringLiteral("0.000")) +
                               QStringLiteral(" mm circumference"));
    lbl_shrink_dia->setText(QStringLiteral("Shrinkage = ") +
                            n.pattern(diameterShrinkage_, QStringLiteral("0.000")) +
                            QStringLiteral(" mm diameter"));
    lbl_shrink_radius->setText(QStringLiteral("Shrinkage = ") +
                               n.pattern(diameterShrinkage_ / 2, QStringLiteral("0.000")) +
                               QStringLiteral(" mm radius"));
    return true;
}

void frm_rim_compression::Use() {
    // Only a shrinkage worked out just now goes to the main window.
    if (!Calculate()) return;
    const QString shrinkage = numbers().pattern(diameterShrinkage_, QStringLiteral("0.000"));
    hide();
    HandBack(owner(), QStringLiteral("txt_shrink"), shrinkage);
}

void frm_rim_compression::cmd_exit_Click() {
    owner().unload(this);
}
