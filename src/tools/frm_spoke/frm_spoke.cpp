/*
 * Builds the Spoke Elongation window: four input rows, two result lines, and Calculate and Exit
 * commands. loadSteps fills the inputs from the main window's values and runs one calculation, so
 * the window opens with results. cmd_calc_Click hands the four field texts, as typed, to
 * CalculateSpokeStretch and shows its elongation and corrected length in mm with three decimals.
 */
#include "tools/frm_spoke/frm_spoke.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/number_text.h"
#include "core/workshop_calculations.h"
#include "desktop/window_owner.h"
#include "tools/common/calculator_look.h"
#include "widgets/numeric_field.h"

frm_spoke::frm_spoke(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_spoke"), QStringLiteral("Spoke Elongation")) {
    UseCalculatorFont(*this);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    outer->addLayout(grid);

    txt_tension_N = addRow(*grid, {"Label1", "Tension", "txt_tension_N", "Label2", "Newtons"}).field;
    txt_modulus = addRow(*grid, {"Label3", "Modulus of elasticity", "txt_modulus", "Label4", "GPa"}).field;
    txt_length = addRow(*grid, {"Label5", "Initial Length", "txt_length", "Label6", "mm"}).field;
    txt_dia = addRow(*grid, {"Label7", "Diameter", "txt_dia", "Label8", "mm"}).field;

    // The results, each after its blue caption.
    const auto result = [&](const char* caption, int n, const char* name) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(n));
        SetTextColour(*label, kResultBlue);
        QLabel* value = MakeResultLabel(QString::fromLatin1(name), QStringLiteral("00000.000 mm"), this);
        const int r = grid->rowCount();
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1, 1, 2);
        return value;
    };
    // The gap row sits at rowCount(), which makes it the next row, so the first result's row, read
    // from rowCount() in turn, falls below it.
    grid->setRowMinimumHeight(grid->rowCount(), 6);
    lbl_elongation = result("Elongation", 9, "lbl_elongation");
    lbl_corrected_len = result("Corrected length", 10, "lbl_corrected_len");

    outer->addSpacing(4);
    // Calculate is the default command, and Exit, with the Cancel role, asks the owner to unload
    // the window rather than only hiding it.
    outer->addLayout(addCommands({{},
                                  {&cmd_calc, QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"),
                                   [this] { cmd_calc_Click(); }, CommandRole::Default},
                                  {&cmd_exit, QStringLiteral("cmd_exit"), QStringLiteral("E&xit"),
                                   [this] { this->owner().unload(this); }, CommandRole::Cancel}}));
    dragBy();
    fixBorder();
}

frm_spoke::~frm_spoke() = default;

void frm_spoke::loadSteps() {
    copyMainWindowIcon();
    const NumberText n = numbers();
    const MainWindowValues main = mainValues();
    // Each value goes through clean and then plain, so the field holds a plain number and not the
    // main window's text as shown there.
    txt_tension_N->setText(n.plain(n.clean(main.tension)));
    txt_modulus->setText(n.plain(n.clean(main.modulus)));
    // The whole millimetres of the last left spoke length, read the locale-free way.
    txt_length->setText(n.plain(std::floor(LeadingNumber(main.leftSpokeLength))));
    txt_dia->setText(n.plain(n.clean(main.spokeDiameter)));
    // Clearing first matters: a refused first calculation leaves the lines as they are, so without
    // this a reopened window would show stale results.
    lbl_elongation->clear();
    lbl_corrected_len->clear();
    // Calculates once with the values just loaded, so the window opens with its results.
    cmd_calc_Click();
    applyCustomCursors();
}

// The fields' texts go unparsed to CalculateSpokeStretch, which reads them with the same
// NumberText used to show the results.
void frm_spoke::cmd_calc_Click() {
    const NumberText n = numbers();
    const StretchResult r = CalculateSpokeStretch({.tension = txt_tension_N->text(),
                                                   .modulus = txt_modulus->text(),
                                                   .length = txt_length->text(),
                                                   .diameter = txt_dia->text()},
                                                  n);
    // Without a length or a spring rate the lines keep what they showed.
    if (r.outcome == CalcOutcome::Refused) return;
    if (r.outcome == CalcOutcome::NotFinite) {
        // A result that is not finite goes to failCalculation for both lines together, so neither
        // keeps a figure from an earlier calculation.
        failCalculation({lbl_elongation, lbl_corrected_len});
        return;
    }
    lbl_elongation->setText(n.pattern(r.elongation, QStringLiteral("0.000")) + QStringLiteral(" mm"));
    lbl_corrected_len->setText(n.pattern(r.correctedLength, QStringLiteral("0.000")) + QStringLiteral(" mm"));
}
