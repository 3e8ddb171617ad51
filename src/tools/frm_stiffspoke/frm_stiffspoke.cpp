/*
 * Builds the Torsional Stiffness Of Crossed Spoking window: five input rows, two centred result
 * lines, and Calculate and Exit commands. loadSteps copies the main window's spoke count,
 * recommended left length, spoke area, modulus and flange diameter into the fields, clears the
 * results and calculates once. cmd_calc_Click hands the five field texts to
 * CalculateTorsionalStiffness and shows either the hole travel and torque per degree, a refusal
 * with a beep, or a failed calculation.
 */
#include "tools/frm_stiffspoke/frm_stiffspoke.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "core/workshop_calculations.h"
#include "desktop/window_owner.h"
#include "platform/platform.h"
#include "tools/common/calculator_look.h"
#include "widgets/numeric_field.h"

frm_stiffspoke::frm_stiffspoke(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_stiffspoke"),
                       QStringLiteral("Torsional Stiffness Of Crossed Spoking")) {
    UseCalculatorFont(*this);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    outer->addLayout(grid);

    txt_num_spokes = addRow(*grid, {"Label1", "Number of spokes", "txt_num_spokes", {}, {}, 0, false}).field;
    txt_spoke_len = addRow(*grid, {"Label2", "Spoke length", "txt_spoke_len", "Label3", "mm"}).field;
    // The area row is kept whole because its unit label is needed as well as its field.
    const CalculatorRow area =
        addRow(*grid, {"Label4", "Spoke cross sectional area", "txt_csa", "Label5", "mm"});
    txt_csa = area.field;
    // The row's unit text is plain "mm", and ShowSquared is applied to that unit label, since an
    // area's unit is square.
    ShowSquared(*area.unit);
    txt_modulus =
        addRow(*grid, {"Label6", "Modulus of elasticity (spoke)", "txt_modulus", "Label7", "GPa"}).field;
    txt_flange_dia =
        addRow(*grid, {"Label8", "Effective flange dia", "txt_flange_dia", "Label9", "mm"}).field;

    outer->addSpacing(6);
    // Both result lines are built alike and each is written through its own member pointer. The
    // object name is picked by comparing that pointer with &lbl_dl.
    for (QLabel** result : {&lbl_dl, &lbl_kt}) {
        *result =
            MakeResultLabel(result == &lbl_dl ? QStringLiteral("lbl_dl") : QStringLiteral("lbl_kt"),
                            QStringLiteral("Torsional stiffness of hub rotation = 000000 Nm / degree"), this);
        (*result)->setAlignment(Qt::AlignCenter);
        outer->addWidget(*result, 0, Qt::AlignHCenter);
    }

    outer->addSpacing(4);
    // Calculate is the default command. Exit asks the owner to unload the window and, unlike
    // Calculate, is given no role.
    outer->addLayout(addCommands({{},
                                  {&cmd_calc, QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"),
                                   [this] { cmd_calc_Click(); }, CommandRole::Default},
                                  {&cmd_exit, QStringLiteral("cmd_exit"), QStringLiteral("E&xit"),
                                   [this] { this->owner().unload(this); }},
                                  {}}));
    dragBy();
    fixBorder();
}

frm_stiffspoke::~frm_stiffspoke() = default;

void frm_stiffspoke::loadSteps() {
    copyMainWindowIcon();
    const NumberText n = numbers();
    const MainWindowValues main = mainValues();
    txt_num_spokes->setText(main.spokeCount);
    // Only the length is reformatted, to one decimal, from the main window's number; the other
    // four fields take the main window's text unchanged.
    txt_spoke_len->setText(n.pattern(main.recommendedLeftLength, QStringLiteral("0.0")));
    txt_csa->setText(main.spokeArea);
    txt_modulus->setText(main.modulus);
    txt_flange_dia->setText(main.flangeDiameter);
    // Both lines are cleared before the first calculation, so a non-finite result never leaves
    // figures from an earlier opening on show.
    lbl_dl->clear();
    lbl_kt->clear();
    cmd_calc_Click();
    applyCustomCursors();
}

void frm_stiffspoke::cmd_calc_Click() {
    const NumberText n = numbers();
    const StiffnessResult r = CalculateTorsionalStiffness({.spokeCount = txt_num_spokes->text(),
                                                           .length = txt_spoke_len->text(),
                                                           .area = txt_csa->text(),
                                                           .modulus = txt_modulus->text(),
                                                           .flangeDiameter = txt_flange_dia->text()},
                                                          n);
    // Unlike the spoke elongation window, a refusal here is shown: both lines read "Unable to
    // evaluate" and the platform beeps.
    if (r.outcome == CalcOutcome::Refused) {
        lbl_dl->setText(QStringLiteral("Unable to evaluate"));
        lbl_kt->setText(QStringLiteral("Unable to evaluate"));
        owner().platform().beep();
        return;
    }
    if (r.outcome == CalcOutcome::NotFinite) {
        failCalculation({lbl_dl, lbl_kt});
        return;
    }
    // Hole travel is shown with three decimals in mm per degree. Torque is shown in whole Nm per
    // degree, with the pattern "0".
    lbl_dl->setText(QStringLiteral("Spoke elongation = ") + n.pattern(r.holeTravel, QStringLiteral("0.000")) +
                    QStringLiteral(" mm / degree"));
    lbl_kt->setText(QStringLiteral("Torsional stiffness of hub rotation = ") +
                    n.pattern(r.torque, QStringLiteral("0")) + QStringLiteral(" Nm / degree"));
}
