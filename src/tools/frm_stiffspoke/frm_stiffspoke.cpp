#include "frm_stiffspoke.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculator_look.h"
#include "constants.h"
#include "frm_spoke_len.h"
#include "number_text.h"
#include "numeric_field.h"
#include "platform.h"
#include "window_owner.h"

frm_stiffspoke::frm_stiffspoke(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_stiffspoke"),
                       QStringLiteral("Torsional Stiffness Of Crossed Spoking")) {
    UseCalculatorFont(*this);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    outer->addLayout(grid);

    int n = 1;
    const auto row = [&](const char* caption, const char* field, const char* unit) {
        CalculatorRowNames names{.captionName = QStringLiteral("Label%1").arg(n++),
                                 .caption = QString::fromLatin1(caption),
                                 .fieldName = QString::fromLatin1(field)};
        if (unit) {
            names.unitName = QStringLiteral("Label%1").arg(n++);
            names.unit = QString::fromLatin1(unit);
        }
        const CalculatorRow r = addRow(*grid, names);
        r.field->setFixedWidth(kCalculatorFieldWidth);
        return r;
    };
    txt_num_spokes = row("Number of spokes", "txt_num_spokes", nullptr).field;
    txt_spoke_len = row("Spoke length", "txt_spoke_len", "mm").field;
    const CalculatorRow area = row("Spoke cross sectional area", "txt_csa", "mm");
    txt_csa = area.field;
    ShowSquared(*area.unit);
    txt_modulus = row("Modulus of elasticity (spoke)", "txt_modulus", "GPa").field;
    txt_flange_dia = row("Effective flange dia", "txt_flange_dia", "mm").field;

    outer->addSpacing(6);
    for (QLabel** result : {&lbl_dl, &lbl_kt}) {
        *result =
            MakeResultLabel(result == &lbl_dl ? QStringLiteral("lbl_dl") : QStringLiteral("lbl_kt"),
                            QStringLiteral("Torsional stiffness of hub rotation = 000000 Nm / degree"), this);
        (*result)->setAlignment(Qt::AlignCenter);
        outer->addWidget(*result, 0, Qt::AlignHCenter);
    }

    cmd_calc = makeButton(QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"));
    cmd_exit = makeButton(QStringLiteral("cmd_exit"), QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_calc);
    buttons->addWidget(cmd_exit);
    buttons->addStretch();
    outer->addSpacing(4);
    outer->addLayout(buttons);
    setDefaultCommand(cmd_calc);
    connect(cmd_calc, &QPushButton::clicked, this, &frm_stiffspoke::cmd_calc_Click);
    connect(cmd_exit, &QPushButton::clicked, this, [this] { this->owner().unload(this); });

    std::vector<FieldBinding> rows{{.field = txt_num_spokes, .allowDecimal = false, .allowMinus = false}};
    for (NumericField* f : {txt_spoke_len, txt_csa, txt_modulus, txt_flange_dia})
        rows.push_back({.field = f, .allowDecimal = true, .allowMinus = false});
    bindRows(rows);
    dragBy();
    fixBorder();
}

frm_stiffspoke::~frm_stiffspoke() = default;

void frm_stiffspoke::loadSteps() {
    copyMainWindowIcon();
    const NumberText n = numbers();
    txt_num_spokes->setText(mainFieldText(&frm_spoke_len::txt_num_spokes));
    txt_spoke_len->setText(n.pattern(mainRecommendedLeftLength(), QStringLiteral("0.0")));
    txt_csa->setText(mainFieldText(&frm_spoke_len::txt_csa));
    txt_modulus->setText(mainFieldText(&frm_spoke_len::txt_modulus));
    txt_flange_dia->setText(mainFieldText(&frm_spoke_len::txt_flange_dia));
    lbl_dl->clear();
    lbl_kt->clear();
    cmd_calc_Click();
    applyCustomCursors();
}

bool frm_stiffspoke::StiffnessInputsValid() const {
    const NumberText n = numbers();
    return LeadingNumber(txt_num_spokes->text()) > 0 && n.clean(txt_spoke_len->text()) > 0 &&
           n.clean(txt_csa->text()) > 0 && n.clean(txt_modulus->text()) > 0 &&
           n.clean(txt_flange_dia->text()) > 0;
}

double frm_stiffspoke::localeNumber(const QString& text) const {
    const NumberText n = numbers();
    if (!n.isNumeric(text)) return n.clean(text);
    bool ok = false;
    const double value = QLocale::c().toDouble(n.fullStop(text.trimmed()), &ok);
    return ok ? value : n.clean(text);
}

void frm_stiffspoke::cmd_calc_Click() {
    if (!StiffnessInputsValid()) {
        lbl_dl->setText(QStringLiteral("Unable to evaluate"));
        lbl_kt->setText(QStringLiteral("Unable to evaluate"));
        owner().platform().beep();
        return;
    }
    const NumberText n = numbers();
    const double r = n.clean(txt_flange_dia->text()) / 2.0;
    const double delta = r * kPi / 180.0;  // mm a flange hole travels per degree
    const double spokes = LeadingNumber(txt_num_spokes->text());
    const double area = localeNumber(txt_csa->text());
    const double length = localeNumber(txt_spoke_len->text());
    const double modulus = n.clean(txt_modulus->text());
    // Half the spokes pull against the turn: each with its spring rate (N/mm)
    // over the travel gives a force, times the flange radius a torque in Nm.
    const double torque = (delta * 0.001) * (spokes / 2.0) * (area * modulus / (length / 1000.0)) * r;
    if (!finiteResults({delta, torque}, {lbl_dl, lbl_kt})) return;
    lbl_dl->setText(QStringLiteral("Spoke elongation = ") + n.pattern(delta, QStringLiteral("0.000")) +
                    QStringLiteral(" mm / degree"));
    lbl_kt->setText(QStringLiteral("Torsional stiffness of hub rotation = ") +
                    n.pattern(torque, QStringLiteral("0")) + QStringLiteral(" Nm / degree"));
}
