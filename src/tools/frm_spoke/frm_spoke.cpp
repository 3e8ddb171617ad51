#include "frm_spoke.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "calculator_look.h"
#include "constants.h"
#include "frm_spoke_len.h"
#include "number_text.h"
#include "numeric_field.h"
#include "spoke.h"
#include "window_owner.h"

frm_spoke::frm_spoke(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_spoke"), QStringLiteral("Spoke Elongation")) {
    UseCalculatorFont(*this);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    outer->addLayout(grid);

    const auto row = [&](const char* caption, const char* field, const char* unit, int n) {
        NumericField* f = addRow(*grid, {.captionName = QStringLiteral("Label%1").arg(n),
                                         .caption = QString::fromLatin1(caption),
                                         .fieldName = QString::fromLatin1(field),
                                         .unitName = QStringLiteral("Label%1").arg(n + 1),
                                         .unit = QString::fromLatin1(unit)})
                              .field;
        f->setFixedWidth(kCalculatorFieldWidth);
        return f;
    };
    txt_tension_N = row("Tension", "txt_tension_N", "Newtons", 1);
    txt_modulus = row("Modulus of elasticity", "txt_modulus", "GPa", 3);
    txt_length = row("Initial Length", "txt_length", "mm", 5);
    txt_dia = row("Diameter", "txt_dia", "mm", 7);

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
    grid->setRowMinimumHeight(grid->rowCount(), 6);
    lbl_elongation = result("Elongation", 9, "lbl_elongation");
    lbl_corrected_len = result("Corrected length", 10, "lbl_corrected_len");

    cmd_calc = makeButton(QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"));
    cmd_exit = makeButton(QStringLiteral("cmd_exit"), QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_calc);
    buttons->addWidget(cmd_exit);
    outer->addSpacing(4);
    outer->addLayout(buttons);
    setDefaultCommand(cmd_calc);
    setCancelCommand(cmd_exit);
    connect(cmd_calc, &QPushButton::clicked, this, &frm_spoke::cmd_calc_Click);
    connect(cmd_exit, &QPushButton::clicked, this, [this] { this->owner().unload(this); });

    std::vector<FieldBinding> rows;
    for (NumericField* f : {txt_tension_N, txt_modulus, txt_length, txt_dia})
        rows.push_back({.field = f, .allowDecimal = true, .allowMinus = false});
    bindRows(rows);
    dragBy();
    fixBorder();
}

frm_spoke::~frm_spoke() = default;

void frm_spoke::loadSteps() {
    copyMainWindowIcon();
    const NumberText n = numbers();
    const frm_spoke_len* main = mainWindow();
    txt_tension_N->setText(n.plain(n.clean(mainFieldText(&frm_spoke_len::txt_tension_N))));
    txt_modulus->setText(n.plain(n.clean(mainFieldText(&frm_spoke_len::txt_modulus))));
    // The whole millimetres of the last left spoke length, read the locale-free way.
    const QString length = main ? main->lbl_spoke_len->text() : QString();
    txt_length->setText(n.plain(std::floor(LeadingNumber(length))));
    txt_dia->setText(n.plain(n.clean(mainFieldText(&frm_spoke_len::txt_dia))));
    lbl_elongation->clear();
    lbl_corrected_len->clear();
    cmd_calc_Click();
    applyCustomCursors();
}

void frm_spoke::cmd_calc_Click() {
    const NumberText n = numbers();
    const double d = n.clean(txt_dia->text());
    const double area = (d / 1000.0 / 2.0) * (d / 1000.0 / 2.0) * kPi;  // m²
    const double length = n.clean(txt_length->text());
    if (!(length > 0)) return;
    const double k = SpokeStiffness(area, n.clean(txt_modulus->text()), length);
    if (!(k > 0)) return;
    const double e = n.clean(txt_tension_N->text()) / k;
    if (!finiteResults({e, length + e}, {lbl_elongation, lbl_corrected_len})) return;
    lbl_elongation->setText(n.pattern(e, QStringLiteral("0.000")) + QStringLiteral(" mm"));
    lbl_corrected_len->setText(n.pattern(length + e, QStringLiteral("0.000")) + QStringLiteral(" mm"));
}
