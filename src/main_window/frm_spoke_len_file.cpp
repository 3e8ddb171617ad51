// The main window's design files: the Load and Save commands, the writer that
// takes the design from the fields and the reader that puts it back.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "desktop/window_owner.h"
#include "document/design_file.h"
#include "main_window/frm_spoke_len.h"
#include "platform/platform.h"
#include "widgets/numeric_field.h"

namespace {

const QString kFileFilter = QStringLiteral("(*.spk)");
const QString kFileSuffix = QStringLiteral("spk");

// A calculator window's fields as they stand while it is loaded. A window
// that is not loaded stays so: its items are left as it would fill its fields
// on opening.
class CalculatorWindowFields {
  public:
    CalculatorWindowFields(WindowOwner& owner, const QString& name) : window_(owner.find(name)) {}

    bool loaded() const { return window_ != nullptr; }
    void text(const char* control, QString& value) const {
        if (!window_) return;
        if (auto* field = window_->findChild<QLineEdit*>(QString::fromLatin1(control))) value = field->text();
    }
    void flag(const char* control, std::int16_t& value) const {
        if (!window_) return;
        if (auto* option = window_->findChild<QAbstractButton*>(QString::fromLatin1(control)))
            value = option->isChecked() ? -1 : 0;
    }

  private:
    QWidget* window_ = nullptr;
};

}  // namespace

CalculatorFields frm_spoke_len::calculatorFieldsFromWindows() const {
    WindowOwner& o = owner();
    CalculatorFields c = CalculatorFieldsFrom(o.calculatorSettings(), o.numbers().separator());
    {
        const CalculatorWindowFields diameter(o, QStringLiteral("frm_diameter"));
        // It opens with one of its two methods selected.
        if (!diameter.loaded() && o.knows(QStringLiteral("frm_diameter"))) {
            const int method = DiameterMethodOnOpening(o.calculatorSettings());
            c.overlapMethod = method == 0 ? -1 : 0;
            c.circumferenceMethod = method == 1 ? -1 : 0;
        }
        diameter.flag("opt_method(0)", c.overlapMethod);
        diameter.flag("opt_method(1)", c.circumferenceMethod);
        diameter.text("txt_circ", c.rimCircumference);
        diameter.text("txt_ofset", c.rimOffset);
        diameter.text("txt_spoke_length(0)", c.measuringSpoke1);
        diameter.text("txt_spoke_length(1)", c.measuringSpoke2);
    }
    {
        const CalculatorWindowFields compression(o, QStringLiteral("frm_rim_compression"));
        compression.text("txt_modulus", c.rimModulus);
        compression.text("txt_csa", c.rimArea);
    }
    {
        const CalculatorWindowFields expansion(o, QStringLiteral("frm_expansion"));
        expansion.text("txt_temp", c.temperatureRise);
        expansion.text("txt_alpha_rim", c.rimExpansionCoefficient);
        expansion.text("txt_alpha_spoke", c.spokeExpansionCoefficient);
    }
    return c;
}

void frm_spoke_len::WriteDesignFile() {
    WindowOwner& o = owner();
    const QString path = o.globals().DesignFilePath;
    WheelDesign design = designFromFields();
    design.tensionLog = tensionLog_;
    const DesignWriteStatus status =
        ::WriteDesignFile(path, design, calculatorFieldsFromWindows(), o.numbers().separator());
    if (const auto failure = DesignWriteMessage(status, path)) {
        o.platform().beep();
        o.platform().message(failure->text, failure->icon);
        return;
    }
    o.globals().ShownDesignFile = path;
    setWindowTitle(DesignCaption(path));
}

void frm_spoke_len::ReadDesignFile() {
    WindowOwner& o = owner();
    const QString path = o.globals().DesignFilePath;
    // The whole file is read before anything changes.
    const DesignReadResult read = ::ReadDesignFile(path, o.numbers().separator());
    if (const auto failure = DesignReadMessage(read.status, path)) {
        o.platform().beep();
        o.platform().message(failure->text, failure->icon);
        return;
    }
    o.calculatorSettings() = read.calculators;
    tensionLog_ = read.design.tensionLog;
    putDesignIntoFields(read.design);
    o.globals().ShownDesignFile = path;
    setWindowTitle(DesignCaption(path));
}

void frm_spoke_len::putDesignIntoFields(const WheelDesign& d) {
    // The lists' changes start no calculation of their own; the caller calculates once.
    const QScopedValueRollback calculating(bCalculating, true);
    txt_rim_description->setText(d.rimDescription);
    txt_rim_dia->setText(d.rimDiameter);
    txt_shrink->setText(d.rimShrinkage);
    txt_rim_offset->setText(d.rimOffset);
    txt_num_spokes->setText(d.spokeCount);
    cboSpokeSplit->setCurrentIndex(d.spokeSplit);
    // Backwards through the side rows: a diameter is set before its area, so the
    // area the file gives stands.
    const SideRows rows = sideRows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const Side side : {Side::Left, Side::Right}) {
            const SideSpec& values = side == Side::Left ? d.left : d.right;
            if (row->index) row->list(*this, side)->setCurrentIndex(values.*row->index);
            if (row->text) row->field(*this, side)->setText(values.*row->text);
        }
    }
    // Front goes first, so a file with both flags set ends up with Rear.
    // A flag that is 0 clears its option, so a file may leave both clear.
    for (QRadioButton* option : {opt_front, opt_rear}) option->setAutoExclusive(false);
    opt_front->setChecked(d.isFront != 0);
    opt_rear->setChecked(d.isRear != 0);
    if (d.isRear != 0) opt_front->setChecked(false);
    for (QRadioButton* option : {opt_front, opt_rear}) option->setAutoExclusive(true);
    txt_hub_description->setText(d.hubDescription);
    txt_tension_N->setText(d.tension);
    txt_comments->setPlainText(d.comments);
    updateHubTypeFields();
}

void frm_spoke_len::mnu_load_Click() {
    WindowOwner& o = owner();
    const auto chosen = o.platform().openFileName(QStringLiteral("Open File"), QString(),
                                                  o.globals().DesignFilePath, kFileFilter, kFileSuffix);
    if (!chosen || chosen->isEmpty()) return;
    o.globals().DesignFilePath = *chosen;
    ReadDesignFile();
    // Calculates even when the read failed.
    cmd_calc_Click();
}

void frm_spoke_len::mnu_save_Click() {
    if (!ValidateDesignInputs()) return;
    WindowOwner& o = owner();
    const auto chosen = o.platform().saveFileName(QStringLiteral("Save File"), QString(),
                                                  o.globals().DesignFilePath, kFileFilter, kFileSuffix);
    if (!chosen || chosen->isEmpty()) return;
    o.globals().DesignFilePath = *chosen;
    WriteDesignFile();
}
