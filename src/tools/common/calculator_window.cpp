#include "calculator_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "form_manipulation.h"
#include "frm_spoke_len.h"
#include "number_text.h"
#include "numeric_field.h"
#include "platform.h"
#include "window_owner.h"

CalculatorWindow::CalculatorWindow(WindowOwner& owner, const QString& name, const QString& title)
    : Form(owner, name) {
    setWindowTitle(title);
    // A fixed border: it can be minimised and closed, never maximised or sized.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

CalculatorWindow::~CalculatorWindow() = default;

frm_spoke_len* CalculatorWindow::mainWindow() const {
    return owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
}

QString CalculatorWindow::mainFieldText(NumericField* frm_spoke_len::*field) const {
    const frm_spoke_len* main = mainWindow();
    return main ? (main->*field)->text() : QString();
}

double CalculatorWindow::mainRecommendedLeftLength() const {
    const frm_spoke_len* main = mainWindow();
    return main ? main->lastLeftSpokeLength() - main->lastLeftElongation() : 0.0;
}

CalculatorRow CalculatorWindow::addRow(QGridLayout& grid, const CalculatorRowNames& names) {
    QWidget* parent = grid.parentWidget() ? grid.parentWidget() : this;
    // An empty grid still counts one row.
    const int row = grid.count() == 0 ? 0 : grid.rowCount();
    CalculatorRow out;
    out.caption = new QLabel(names.caption, parent);
    out.caption->setObjectName(names.captionName);
    out.field = new NumericField(names.fieldName, parent);
    grid.addWidget(out.caption, row, 0);
    grid.addWidget(out.field, row, 1);
    if (!names.unitName.isEmpty()) {
        out.unit = new QLabel(names.unit, parent);
        out.unit->setObjectName(names.unitName);
        grid.addWidget(out.unit, row, 2);
    }
    return out;
}

QPushButton* CalculatorWindow::makeButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    return button;
}

void CalculatorWindow::bindRows(std::vector<FieldBinding> rows) {
    for (FieldBinding& row : rows) row.spin = nullptr;
    if (!binder_) {
        binder_ = BindFields(
            this, owner().platform(), [this] { return numbers(); }, rows);
    } else {
        binder_->bind(rows);
    }
}

NumberText CalculatorWindow::numbers() const {
    return owner().numbers();
}

void CalculatorWindow::dragBy(const QList<QWidget*>& surfaces) {
    QList<QWidget*> all{this};
    all.append(surfaces);
    owner().forms().BindDrag(this, all);
}

void CalculatorWindow::applyCustomCursors() {
    owner().applyCustomCursors(this);
}

void CalculatorWindow::copyMainWindowIcon() {
    if (const frm_spoke_len* main = mainWindow()) setWindowIcon(main->windowIcon());
}

void CalculatorWindow::fixBorder() {
    if (QLayout* l = layout()) l->setSizeConstraint(QLayout::SetFixedSize);
}

void CalculatorWindow::failCalculation(std::initializer_list<QLabel*> results) {
    for (QLabel* label : results) label->clear();
    owner().platform().beep();
}

bool CalculatorWindow::finiteResults(std::initializer_list<double> values,
                                     std::initializer_list<QLabel*> results) {
    if (std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) return true;
    failCalculation(results);
    return false;
}
