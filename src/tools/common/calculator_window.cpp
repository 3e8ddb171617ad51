#include "tools/common/calculator_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <cmath>

#include "core/number_text.h"
#include "desktop/form_manipulation.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "document/form_placement.h"
#include "document/ini_file.h"
#include "main_window/frm_spoke_len.h"
#include "platform/platform.h"
#include "tools/common/calculator_look.h"
#include "widgets/controls.h"
#include "widgets/numeric_field.h"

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

MainWindowValues CalculatorWindow::mainValues() const {
    const frm_spoke_len* main = mainWindow();
    if (!main) return {};
    return {.loaded = true,
            .tension = main->txt_tension_N->text(),
            .rightTension = main->lbl_tension_N_rhs->text(),
            .spokeCount = main->txt_num_spokes->text(),
            .rimDiameter = main->txt_rim_dia->text(),
            .modulus = main->txt_modulus->text(),
            .spokeDiameter = main->txt_dia->text(),
            .spokeArea = main->txt_csa->text(),
            .flangeDiameter = main->txt_flange_dia->text(),
            .leftSpokeLength = main->lbl_spoke_len->text(),
            .recommendedLeftLength = main->lastLeftSpokeLength() - main->lastLeftElongation()};
}

CalculatorRow CalculatorWindow::addRow(QGridLayout& grid, const CalculatorRowSpec& row) {
    QWidget* parent = grid.parentWidget() ? grid.parentWidget() : this;
    // An empty grid still counts one row.
    const int at = grid.count() == 0 ? 0 : grid.rowCount();
    CalculatorRow out;
    out.caption = MakeLabel(row.captionName, row.caption, parent);
    out.field = addField(row.fieldName, parent, kCalculatorFieldWidth, row.maxLength, row.allowDecimal);
    grid.addWidget(out.caption, at, 0);
    grid.addWidget(out.field, at, 1);
    if (!row.unitName.isEmpty()) {
        out.unit = MakeLabel(row.unitName, row.unit, parent);
        grid.addWidget(out.unit, at, 2);
    }
    return out;
}

NumericField* CalculatorWindow::addField(const QString& name, QWidget* parent, int width, int maxLength,
                                         bool allowDecimal) {
    auto* field = new NumericField(name, parent);
    field->setFixedWidth(width);
    bind(field, maxLength, allowDecimal);
    return field;
}

void CalculatorWindow::bind(NumericField* field, int maxLength, bool allowDecimal) {
    const FieldBinding row{.field = field, .allowDecimal = allowDecimal, .maxLength = maxLength};
    if (!binder_) {
        binder_ = BindFields(this, owner().platform(), [this] { return numbers(); }, {row});
    } else {
        binder_->bind(row);
    }
}

QHBoxLayout* CalculatorWindow::addCommands(std::initializer_list<CalculatorCommand> commands) {
    auto* row = new QHBoxLayout;
    for (const CalculatorCommand& c : commands) {
        if (!c.button) {
            row->addStretch();
            continue;
        }
        QPushButton* button = MakeButton(c.name, c.text, this);
        *c.button = button;
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, c.onClick);
        if (c.role == CommandRole::Default) setDefaultCommand(button);
        if (c.role == CommandRole::Cancel) setCancelCommand(button);
    }
    return row;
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

void CalculatorWindow::makeSizable() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
}

void CalculatorWindow::restoreSizablePlace(const QString& section, const SizablePlace& defaults) {
    const IniFile ini(owner().globals().IniFilePath);
    const auto stored = [&](const char* key, double fallback) {
        return StoredPositionOr(ini.read(section, QString::fromLatin1(key), QString()), fallback);
    };
    WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
    placement.setWidth(stored("Width", defaults.width));
    placement.setHeight(stored("Height", defaults.height));
    placement.setTop(stored("Top", defaults.top));
    placement.setLeft(stored("Left", defaults.left));
    KeepOnScreen(placement, defaults.left, defaults.top);
}

void CalculatorWindow::storeSizablePlace(const QString& section) {
    if (isMinimized() || isMaximized()) return;
    IniFile ini(owner().globals().IniFilePath);
    const WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
    const auto twips = [](double value) { return QString::number(std::llround(value)); };
    ini.set(section, QStringLiteral("Top"), twips(placement.top()));
    ini.set(section, QStringLiteral("Left"), twips(placement.left()));
    // The size inside the frame, as the placement sets it again.
    Platform& platform = owner().platform();
    ini.set(section, QStringLiteral("Width"), twips(width() * platform.twipsPerPixelX()));
    ini.set(section, QStringLiteral("Height"), twips(height() * platform.twipsPerPixelY()));
    ini.save();
}
