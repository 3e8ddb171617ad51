/*
 * Base of the workshop calculator windows. Constructors build controls through addRow, which
 * places caption, field and unit in the grid and binds the field through addField and bind, so all
 * fields of a window share one FieldBinder created with the first. Each layout request or show
 * runs keepWithinScreenWidth. When the fixed-size window would outgrow its screen, it caps the
 * widest one-line label and attaches a ShortenedLabel to paint it with "...", and it lifts such
 * caps again as room returns. Sizable calculators keep their place in the settings file in twips,
 * and platform, numbers, dragging and settings all come through owner().
 */
#include "tools/common/calculator_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>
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

namespace {

// Paints a label's plain text cut short with "..." where it does not fit the
// label, and shows the whole text as its tooltip.
class ShortenedLabel : public QObject {
  public:
    // Parented to the label, it is deleted with it; as an event filter it sees each event of the
    // label first.
    explicit ShortenedLabel(QLabel& label) : QObject(&label), label_(label) {
        setObjectName(QStringLiteral("shortenedLabel"));
        label.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // While the text fits, events pass through and the label paints itself as usual.
        if (watched != &label_ || !cut()) return false;
        if (event->type() == QEvent::Paint) {
            paint();
            return true;
        }
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            // The tooltip with the whole text is shown only while the text is cut.
            QToolTip::showText(help->globalPos(), label_.text(), &label_);
            return true;
        }
        return false;
    }

  private:
    // The width the text may use: the contents less the margin on both sides, the same rect
    // paint() draws into.
    int room() const { return label_.contentsRect().width() - 2 * label_.margin(); }
    bool cut() const { return label_.fontMetrics().horizontalAdvance(label_.text()) > room(); }

    // Taking the paint event skips the label's own frame too, so the frame is drawn here from the
    // label's frame settings before the text.
    void paint() {
        QPainter painter(&label_);
        if (label_.frameShape() != QFrame::NoFrame) {
            QStyleOptionFrame frame;
            frame.initFrom(&label_);
            frame.rect = label_.frameRect();
            frame.frameShape = label_.frameShape();
            frame.lineWidth = label_.lineWidth();
            frame.midLineWidth = label_.midLineWidth();
            if (label_.frameShadow() == QFrame::Sunken) frame.state |= QStyle::State_Sunken;
            if (label_.frameShadow() == QFrame::Raised) frame.state |= QStyle::State_Raised;
            label_.style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, &label_);
        }
        const QRect inside = label_.contentsRect().adjusted(label_.margin(), label_.margin(),
                                                            -label_.margin(), -label_.margin());
        // Elides at the right to the inner width, then draws in the label's alignment, mirrored
        // for right-to-left layouts.
        const QString shown = label_.fontMetrics().elidedText(label_.text(), Qt::ElideRight, inside.width());
        label_.style()->drawItemText(
            &painter, inside, QStyle::visualAlignment(label_.layoutDirection(), label_.alignment()).toInt(),
            label_.palette(), label_.isEnabled(), shown, label_.foregroundRole());
    }

    QLabel& label_;
};

// Only plain text on one line, without wrapping or pixmap, can be shortened, because the filter
// draws a single elided line of the label's text.
bool onOneLine(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return !rich && !label.wordWrap() && label.pixmap().isNull() && !label.text().contains(QLatin1Char('\n'));
}

}  // namespace

CalculatorWindow::CalculatorWindow(WindowOwner& owner, const QString& name, const QString& title)
    : Form(owner, name) {
    setWindowTitle(title);
    // A fixed border: it can be minimised and closed, never maximised or sized.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

CalculatorWindow::~CalculatorWindow() = default;

frm_spoke_len* CalculatorWindow::mainWindow() const {
    // Found by object name through the owner; null while the main window is not loaded.
    return owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
}

MainWindowValues CalculatorWindow::mainValues() const {
    const frm_spoke_len* main = mainWindow();
    // Without the main window the defaults come back, with loaded false and empty texts.
    if (!main) return {};
    return {.loaded = true,
            .tension = main->txt_tension_N->text(),
            .rightTension = main->lbl_tension_N_rhs->text(),
            .spokeCount = main->txt_num_spokes->text(),
            .spokeSplit = std::int16_t(main->cboSpokeSplit->currentIndex()),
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
    // With no unit name, column 2 stays empty and unit stays null.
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
    // The first field creates the window's one binder, handing it numbers() as a callback; later
    // fields are added to that binder.
    if (!binder_) {
        binder_ = BindFields(this, owner().platform(), [this] { return numbers(); }, {row});
    } else {
        binder_->bind(row);
    }
}

QHBoxLayout* CalculatorWindow::addCommands(std::initializer_list<CalculatorCommand> commands) {
    auto* row = new QHBoxLayout;
    for (const CalculatorCommand& c : commands) {
        // A null button pointer stands for a stretch that pushes later buttons aside.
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

bool CalculatorWindow::event(QEvent* event) {
    // The base handles the event first, so the layout has already sized the window when the width
    // is checked.
    const bool done = Form::event(event);
    // The layout has just given the window the size its contents ask for.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) keepWithinScreenWidth();
    return done;
}

void CalculatorWindow::keepWithinScreenWidth() {
    // A window the user sizes is as wide as the user makes it.
    QLayout* l = layout();
    // Only a layout fixed by fixBorder is adjusted.
    if (!l || l->sizeConstraint() != QLayout::SetFixedSize) return;
    // Activating first makes width() the size the contents ask for now.
    l->activate();
    const int room = RoomOnScreen(*this, owner().platform()).width();
    // A room this large means no screen limit applies.
    if (room >= QWIDGETSIZE_MAX) return;
    // A negative spare is how much wider than the screen the window is.
    const int spare = room - width();
    const QList<QLabel*> labels = findChildren<QLabel*>();
    // A label cut short earlier takes back what it needs of the room there is.
    for (QLabel* label : labels) {
        if (label->maximumWidth() >= QWIDGETSIZE_MAX || spare <= 0) continue;
        const int whole = label->sizeHint().width();
        const int most = label->width() + spare;
        // A label capped earlier gets room back: width 100, hint 180 and spare 50 give a cap of
        // 150; with hint 140 the cap is lifted.
        label->setMaximumWidth(whole <= most ? QWIDGETSIZE_MAX : std::max(label->minimumWidth(), most));
    }
    // Only a window wider than the screen goes on to shrink a label.
    if (spare >= 0) return;
    // The label with the longest text that can still give way.
    QLabel* widest = nullptr;
    for (QLabel* label : labels)
        if (label->isVisibleTo(this) && onOneLine(*label) && label->maximumWidth() > label->minimumWidth() &&
            (!widest || label->sizeHint().width() > widest->sizeHint().width()))
            widest = label;
    if (!widest) return;
    // The painter is attached once per label and found again by its object name.
    if (!widest->findChild<QObject*>(QStringLiteral("shortenedLabel"), Qt::FindDirectChildrenOnly))
        new ShortenedLabel(*widest);
    const int now = std::min(widest->width(), widest->sizeHint().width());
    // The cap takes the shortfall from the current width: 300 wide with spare -40 gives 260, but
    // never under the label's minimum; the layout request that follows runs this again.
    widest->setMaximumWidth(std::max(widest->minimumWidth(), now + spare));
}

void CalculatorWindow::makeSizable() {
    // Replaces the fixed-border flags with a title, system menu, minimise and maximise, and close.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
}

void CalculatorWindow::restoreSizablePlace(const QString& section, const SizablePlace& defaults) {
    const IniFile ini(owner().globals().IniFilePath);
    const auto stored = [&](const char* key, double fallback) {
        // Each key falls back to its default when the stored text is missing or unreadable.
        return StoredPositionOr(ini.read(section, QString::fromLatin1(key), QString()), fallback);
    };
    WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
    placement.setWidth(stored("Width", defaults.width));
    placement.setHeight(stored("Height", defaults.height));
    // Never larger than the screen, whatever size was kept.
    resize(size().boundedTo(RoomOnScreen(*this, owner().platform())));
    // The position is set only after the size is final and bounded to the screen.
    placement.setTop(stored("Top", defaults.top));
    placement.setLeft(stored("Left", defaults.left));
    KeepOnScreen(placement, defaults.left, defaults.top);
}

void CalculatorWindow::storeSizablePlace(const QString& section) {
    // A minimised or maximised window leaves the stored values as they were.
    if (isMinimized() || isMaximized()) return;
    IniFile ini(owner().globals().IniFilePath);
    const WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
    // Rounded to whole twips: 1234.6 becomes "1235".
    const auto twips = [](double value) { return QString::number(std::llround(value)); };
    ini.set(section, QStringLiteral("Top"), twips(placement.top()));
    ini.set(section, QStringLiteral("Left"), twips(placement.left()));
    // The size inside the frame, as the placement sets it again; a window
    // that grew past the screen keeps no more than the screen holds.
    Platform& platform = owner().platform();
    const QSize kept = size().boundedTo(RoomOnScreen(*this, platform));
    // Pixels become twips by the platform's factor: 400 pixels at 15 twips per pixel store 6000.
    ini.set(section, QStringLiteral("Width"), twips(kept.width() * platform.twipsPerPixelX()));
    ini.set(section, QStringLiteral("Height"), twips(kept.height() * platform.twipsPerPixelY()));
    ini.save();
}
