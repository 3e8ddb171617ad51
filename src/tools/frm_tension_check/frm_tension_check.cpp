/*
 * Records spoke tension readings round by round, lists them with each spoke's side, its deviation
 * from its side's mean, its change since the previous round and an outlier mark, sums up each side
 * against the main window's target, and draws a chart. The log lives in the main window when there
 * is one, and otherwise in ownLog_; log and editableLog choose between them. A typed reading is
 * converted to newtons by typedEntry and is kept in the current round only by keepTypedReading, on
 * Enter, on a step to another spoke or on a new round. Until then shownRound puts it on show in
 * the list, the figures and the chart. refresh redraws everything, and filling_ mutes the change
 * handlers while the code fills fields itself.
 */
#include "tools/frm_tension_check/frm_tension_check.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "desktop/window_owner.h"
#include "document/file_write.h"
#include "document/tension_csv.h"
#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "drawing/tension_chart.h"
#include "main_window/frm_spoke_len.h"
#include "platform/platform.h"
#include "widgets/controls.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"

namespace {

// The name under which restoreSizablePlace and storeSizablePlace keep the window's place.
const QString kSection = QStringLiteral("Tension Check");
const QString kCsvFilter = QStringLiteral("CSV files (*.csv)");
const QString kCsvSuffix = QStringLiteral("csv");
// The default place and size handed to restoreSizablePlace in loadSteps.
constexpr double kDefaultTop = 1200;
constexpr double kDefaultLeft = 1500;
constexpr double kDefaultWidth = 12000;
constexpr double kDefaultHeight = 8400;

// The columns of lstSpokes, in order. ColCount, the sixth, sizes the table, and ColMark has an
// empty heading.
enum Column { ColSpoke, ColSide, ColTension, ColDeviation, ColChange, ColMark, ColCount };

// Rows the spoke list shows whole at the window's smallest.
constexpr int kLeastSpokeRows = 8;

// Only Left gives "L"; every other side gives "R".
QString SideLetter(TensionSide side) {
    return side == TensionSide::Left ? QStringLiteral("L") : QStringLiteral("R");
}

}  // namespace

frmTensionCheck::frmTensionCheck(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frmTensionCheck"), QStringLiteral("Tension Check")) {
    // Sizable: the chart grows with the window.
    makeSizable();
    buildLayout();
}

frmTensionCheck::~frmTensionCheck() = default;

// Frame on both edges, plus the header, plus whole rows. Example: a frame of 1, a header of 24 and
// rows of 30 give 2 + 24 + 8 × 30 = 266 for eight rows.
int frmTensionCheck::HeightForRows(const QTableWidget& list, int rows) {
    return 2 * list.frameWidth() + list.horizontalHeader()->sizeHint().height() +
           rows * list.verticalHeader()->defaultSectionSize();
}

// Lays out the settings grid, the entry line, the spoke list, the side figures and notice on the
// left, and the chart and calibration editor on the right. The signal connections are made last,
// once every widget they name exists.
void frmTensionCheck::buildLayout() {
    auto* settings = new QGridLayout;
    settings->addWidget(MakeLabel(QStringLiteral("lblFirstSide"), QStringLiteral("Spoke 1 is"), this), 0, 0);
    auto* sides = new QHBoxLayout;
    const char* sideNames[] = {"Left", "Right"};
    // Each row of options is a choice of its own, not one with the other row.
    auto* sideChoice = new QButtonGroup(this);
    // Index 0 is Left and 1 is Right. logToSettings and settingsToLog both rely on this order.
    for (int i = 0; i < 2; ++i) {
        optFirstSide[std::size_t(i)] = new QRadioButton(QString::fromLatin1(sideNames[i]), this);
        optFirstSide[std::size_t(i)]->setObjectName(QStringLiteral("optFirstSide(%1)").arg(i));
        sideChoice->addButton(optFirstSide[std::size_t(i)]);
        sides->addWidget(optFirstSide[std::size_t(i)]);
    }
    chkOneSide = new QCheckBox(QStringLiteral("One side at a time"), this);
    chkOneSide->setObjectName(QStringLiteral("chkOneSide"));
    sides->addWidget(chkOneSide);
    settings->addLayout(sides, 0, 1, 1, 3);

    settings->addWidget(MakeLabel(QStringLiteral("lblUnit"), QStringLiteral("Readings in"), this), 1, 0);
    auto* units = new QHBoxLayout;
    // The options follow TensionUnit's order: typedEntry casts the checked index to TensionUnit,
    // and the tensiometer connection indexes optUnit by TensionUnit::Tensiometer.
    const char* unitNames[] = {"N", "kgf", "Tensiometer", "Pluck (Hz)"};
    auto* unitChoice = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optUnit[std::size_t(i)] = new QRadioButton(QString::fromLatin1(unitNames[i]), this);
        optUnit[std::size_t(i)]->setObjectName(QStringLiteral("optUnit(%1)").arg(i));
        unitChoice->addButton(optUnit[std::size_t(i)]);
        units->addWidget(optUnit[std::size_t(i)]);
    }
    // The combo's index picks the entry of tables_ that typedEntry and keepTypedReading use.
    // Indexes outside tables_ mean no table.
    cboCalibration = new QComboBox(this);
    cboCalibration->setObjectName(QStringLiteral("cboCalibration"));
    cboCalibration->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    units->addWidget(cboCalibration);
    settings->addLayout(units, 1, 1, 1, 3);

    const CalculatorRow free =
        addRow(*settings, {QStringLiteral("lblFreeLength"), QStringLiteral("Free length"),
                           QStringLiteral("txtFreeLength"), QStringLiteral("lblFreeLengthUnit"),
                           QStringLiteral("mm"), 6});
    txtFreeLength = free.field;
    const CalculatorRow density = addRow(
        *settings, {QStringLiteral("lblDensity"), QStringLiteral("Density"), QStringLiteral("txtDensity"),
                    QStringLiteral("lblDensityUnit"), QStringLiteral("g/cm3"), 6});
    txtDensity = density.field;
    const CalculatorRow tolerance =
        addRow(*settings,
               {QStringLiteral("lblTolerance"), QStringLiteral("Tolerance"), QStringLiteral("txtTolerance"),
                QStringLiteral("lblToleranceUnit"), QStringLiteral("%"), 5});
    txtTolerance = tolerance.field;

    auto* entry = new QHBoxLayout;
    lblSpoke = MakeLabel(QStringLiteral("lblSpoke"), QString(), this);
    txtReading = addField(QStringLiteral("txtReading"), this, 80, 8);
    lblRound = MakeLabel(QStringLiteral("lblRound"), QString(), this);
    entry->addWidget(lblSpoke);
    entry->addWidget(txtReading);
    entry->addWidget(lblRound);
    entry->addStretch();

    lstSpokes = new QTableWidget(0, ColCount, this);
    lstSpokes->setObjectName(QStringLiteral("lstSpokes"));
    lstSpokes->setHorizontalHeaderLabels({QStringLiteral("Spoke"), QStringLiteral("Side"),
                                          QStringLiteral("N"), QStringLiteral("%"), QStringLiteral("Change"),
                                          QString()});
    // The list is read-only, with whole-row single selection: spoke_ and the selected row are kept
    // together by selectSpoke and stepSpoke.
    lstSpokes->verticalHeader()->hide();
    lstSpokes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSpokes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstSpokes->setSelectionMode(QAbstractItemView::SingleSelection);
    // Narrow columns: the whole row shows beside the chart without scrolling.
    lstSpokes->horizontalHeader()->setDefaultSectionSize(62);
    lstSpokes->horizontalHeader()->setStretchLastSection(true);
    // Every column shows beside the scroll bar, so no row hides under a horizontal one.
    lstSpokes->setMinimumWidth(2 * lstSpokes->frameWidth() + lstSpokes->horizontalHeader()->length() +
                               lstSpokes->verticalScrollBar()->sizeHint().width());
    // Even at the window's smallest the list shows whole rows, a side's worth of a small wheel.
    lstSpokes->setMinimumHeight(HeightForRows(*lstSpokes, kLeastSpokeRows));
    // The list chooses the spoke; what is typed with it in hand is a reading.
    lstSpokes->installEventFilter(this);

    // Index 0 is the left figures and 1 the right; showFigures indexes them by the side's value.
    for (std::size_t i = 0; i < 2; ++i)
        lblSideFigures[i] = MakeLabel(
            i == 0 ? QStringLiteral("lblLeftFigures") : QStringLiteral("lblRightFigures"), QString(), this);
    lblNotice = MakeLabel(QStringLiteral("lblNotice"), QString(), this);
    // Long figures wrap instead of widening the window as the readings come in. The
    // window's least height does not follow the lines wrapped, so two lines each are
    // kept for them: at its smallest the window shows them whole under the list.
    for (QLabel* text : {lblSideFigures[0], lblSideFigures[1], lblNotice}) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setMinimumHeight(2 * text->fontMetrics().lineSpacing());
    }

    picChart = new PictureBox(QStringLiteral("picChart"), this);
    picChart->setMinimumSize(300, 300);
    picChart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The list takes the left column's spare height. In the body, the right column's stretch of 1
    // against the left's 0 gives the spare width to the chart.
    auto* left = new QVBoxLayout;
    left->addLayout(settings);
    left->addLayout(entry);
    left->addWidget(lstSpokes, 1);
    left->addWidget(lblSideFigures[0]);
    left->addWidget(lblSideFigures[1]);
    left->addWidget(lblNotice);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    // The calibration table is typed in under the chart, leaving the spoke list its room.
    auto* right = new QVBoxLayout;
    right->addWidget(picChart, 1);
    right->addWidget(buildCalibrationEditor());
    body->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(addCommands({
        {&cmdNewRound, QStringLiteral("cmdNewRound"), QStringLiteral("&New round"),
         [this] { cmdNewRound_Click(); }},
        {&cmdImport, QStringLiteral("cmdImport"), QStringLiteral("&Import CSV..."),
         [this] { cmdImport_Click(); }},
        {&cmdExport, QStringLiteral("cmdExport"), QStringLiteral("E&xport CSV..."),
         [this] { cmdExport_Click(); }},
        {},
        {&cmdClose, QStringLiteral("cmdClose"), QStringLiteral("&Close"), [this] { close(); },
         CommandRole::Cancel},
    }));

    // Enter in the reading keeps it and moves on to the next spoke.
    connect(txtReading, &NumericField::enterPressed, this, &frmTensionCheck::txtReading_Enter);
    // A stretched picture would turn the wheel into an ellipse.
    connect(picChart, &PictureBox::resized, this, &frmTensionCheck::drawChart);
    // The chart follows each key typed; the reading is kept on Enter.
    connect(txtReading, &QLineEdit::textChanged, this, [this] {
        // Skipped while the code fills the field itself, as selectSpoke does, so refresh is not
        // run twice.
        if (!filling_) refresh();
    });
    // A click on a spoke's row puts the keyboard in its reading, also on the spoke shown.
    connect(lstSpokes, &QTableWidget::cellClicked, this, [this](int row, int) { stepSpoke(row, true); });
    // Up and Down in the reading step through the spokes, keeping the typed reading first, as the
    // list's keys do.
    connect(txtReading, &NumericField::upPressed, this, [this] { stepSpoke(spoke_ - 1, true); });
    connect(txtReading, &NumericField::downPressed, this, [this] { stepSpoke(spoke_ + 1, true); });
    // The tables and their editor belong to the tensiometer alone.
    for (QWidget* tensiometer :
         {static_cast<QWidget*>(cboCalibration), static_cast<QWidget*>(fraCalibration)})
        connect(optUnit[std::size_t(TensionUnit::Tensiometer)], &QRadioButton::toggled, tensiometer,
                &QWidget::setVisible);
    // Not while the code is filling, so only a user's choice of table opens it in the editor.
    connect(cboCalibration, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!filling_) editTable(name);
    });
    for (QRadioButton* option : optFirstSide)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Only the option turning on writes the settings; its partner turning off in the same
            // switch would only write them twice.
            if (on && !filling_) settingsToLog();
        });
    for (NumericField* field : {txtFreeLength, txtDensity, txtTolerance})
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!filling_) settingsToLog();
        });
}

// ---- Life

void frmTensionCheck::loadSteps() {
    // The order matters: the log is fitted to the main window's spoke count before the settings
    // are shown, and a spoke is selected only once the list has its rows.
    restoreSizablePlace(
        kSection,
        {.left = kDefaultLeft, .top = kDefaultTop, .width = kDefaultWidth, .height = kDefaultHeight});
    copyMainWindowIcon();
    applyCustomCursors();
    // Newtons is chosen first. The calibration widgets are hidden by hand, because the tensiometer
    // option's toggled signal fires only on a change and so never hides them on its own.
    optUnit[0]->setChecked(true);
    cboCalibration->hide();
    fraCalibration->hide();
    loadCalibrationTables();
    editTable(cboCalibration->currentText());
    fitLogToWheel();
    logToSettings();
    selectSpoke(0);
}

// Called when the window is brought forward again.
void frmTensionCheck::activateSteps() {
    // The main window may have loaded another design or changed its spoke count.
    fitLogToWheel();
    logToSettings();
    // The keyboard stays in the field it was in (a message box or another window in between).
    QWidget* focused = focusWidget();
    // The spoke is clamped to the possibly smaller wheel. Example: spoke_ 30 with 28 spokes gives
    // min(30, 27) = 27, and with no spokes max(-1, 0) gives 0. The reading takes the keyboard only
    // if nothing had it or it already did.
    selectSpoke(std::min(spoke_, std::max(shownSpokes() - 1, 0)), !focused || focused == txtReading);
}

void frmTensionCheck::unloadSteps() {
    storeSizablePlace(kSection);
}

// ---- The log

const TensionLog& frmTensionCheck::log() const {
    // With a main window, the readings are that window's log; without one, the window's own
    // ownLog_.
    if (const frm_spoke_len* main = mainWindow()) return main->tensionLog();
    return ownLog_;
}

TensionLog& frmTensionCheck::editableLog() {
    if (frm_spoke_len* main = mainWindow()) return main->tensionLog();
    return ownLog_;
}

// The spokes of the round on show: the main window's count as it stood when the
// window was last brought forward.
int frmTensionCheck::shownSpokes() const {
    return int(log().current().size());
}

// The main window's spoke split, as given in its values, sets which spokes are left and right
// throughout.
SpokeSplit frmTensionCheck::spokeSplit() const {
    return SpokeSplit(mainValues().spokeSplit);
}

int frmTensionCheck::spokeCount() const {
    // Counts outside 1 to 999 give 0, an empty round. Example: "36" gives 36, while "1000" and "0"
    // both give 0.
    const double n = std::floor(LeadingNumber(mainValues().spokeCount));
    return n >= 1 && n <= 999 ? int(n) : 0;
}

void frmTensionCheck::fitLogToWheel() {
    TensionLog& log = editableLog();
    const int n = spokeCount();
    // Growth is measured before resize, which changes the size. An empty round that gets its first
    // size gives no notice.
    const bool grew = !log.current().empty() && int(log.current().size()) < n;
    // A true from resize means readings beyond spoke n are gone, and the notice says so. Growing
    // from 32 to 36 with readings taken says they are kept.
    if (log.resize(n))
        lblNotice->setText(
            QStringLiteral("The wheel now has %1 spokes: the readings of the spokes beyond spoke %1 "
                           "were dropped.")
                .arg(n));
    else if (grew)
        lblNotice->setText(
            QStringLiteral("The wheel now has %1 spokes: the readings taken are kept.").arg(n));
}

// Shows the log's settings in the fields. filling_ stops those setText calls from writing the
// fields back through settingsToLog, and refresh then runs once, at the end.
void frmTensionCheck::logToSettings() {
    filling_ = true;
    const TensionLog& l = log();
    const NumberText n = numbers();
    optFirstSide[l.firstSide == TensionSide::Left ? 0 : 1]->setChecked(true);
    // A free length of 0 shows an empty field rather than "0".
    txtFreeLength->setText(l.freeLength != 0 ? n.plain(l.freeLength) : QString());
    txtDensity->setText(n.plain(l.density));
    txtTolerance->setText(n.plain(l.tolerance));
    filling_ = false;
    refresh();
}

// Writes the fields into the log. Negative or unreadable values are floored at 0 after clean: "-5"
// stores 0.
void frmTensionCheck::settingsToLog() {
    TensionLog& l = editableLog();
    const NumberText n = numbers();
    // Left unless the second option, Right, is checked.
    l.firstSide = optFirstSide[1]->isChecked() ? TensionSide::Right : TensionSide::Left;
    l.freeLength = std::max(0.0, n.clean(txtFreeLength->text()));
    l.density = std::max(0.0, n.clean(txtDensity->text()));
    l.tolerance = std::max(0.0, n.clean(txtTolerance->text()));
    refresh();
}

// ---- Entry

void frmTensionCheck::selectSpoke(int index, bool takeFocus) {
    const int n = shownSpokes();
    // An out-of-range index is clamped to the round, and an empty round gives spoke 0.
    spoke_ = n > 0 ? std::clamp(index, 0, n - 1) : 0;
    const TensionLog& l = log();
    const auto& t = n > 0 ? l.current()[std::size_t(spoke_)] : std::nullopt;
    // shownReading_ is the stored tension in N as plain text, so keepTypedReading can tell whether
    // the field has been edited since.
    shownReading_ = t ? numbers().plain(*t) : QString();
    {
        // The rollback restores filling_'s earlier value, not false, once the text is set.
        const QScopedValueRollback<bool> quiet(filling_, true);
        txtReading->setText(shownReading_);
    }
    if (n > 0) lstSpokes->selectRow(spoke_);
    refresh();
    if (!takeFocus) return;
    txtReading->setFocus();
    // Selecting all lets the first key typed replace the reading shown.
    txtReading->selectAll();
}

std::optional<double> frmTensionCheck::sideArea(TensionSide side) const {
    const frm_spoke_len* main = mainWindow();
    if (!main) return std::nullopt;
    // The left area comes from txt_csa and the right from txt_csa2. With no main window there is
    // no area.
    const QString text = side == TensionSide::Left ? main->txt_csa->text() : main->txt_csa2->text();
    return numbers().clean(text);
}

EntryNewtons frmTensionCheck::typedEntry() const {
    const TensionLog& l = log();
    // spoke_ counts from 0, while SideOfSpoke counts spokes from 1.
    const TensionSide side = SideOfSpoke(spoke_ + 1, l.firstSide, spokeSplit());
    TensionUnit unit = TensionUnit::Newtons;
    // The last checked option wins; with none checked the unit stays Newtons.
    for (std::size_t i = 0; i < optUnit.size(); ++i)
        if (optUnit[i]->isChecked()) unit = TensionUnit(i);
    const CalibrationTable* table = nullptr;
    // A table is used only when the combo's index lies within tables_.
    if (cboCalibration->currentIndex() >= 0 && std::size_t(cboCalibration->currentIndex()) < tables_.size())
        table = &tables_[std::size_t(cboCalibration->currentIndex())];
    const PluckSpoke pluck{
        .density = l.density, .area = sideArea(side).value_or(0), .freeLength = l.freeLength};
    return ReadingToNewtons(txtReading->text(), unit, table, pluck, numbers());
}

// Moves to another spoke, clamped to the round, but only once the typed reading is kept.
void frmTensionCheck::stepSpoke(int index, bool takeFocus) {
    const int n = shownSpokes();
    if (n == 0) return;
    if (!keepTypedReading(true)) {
        // The refused reading stays on show for its own spoke.
        lstSpokes->selectRow(spoke_);
        return;
    }
    selectSpoke(std::clamp(index, 0, n - 1), takeFocus);
}

bool frmTensionCheck::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list are handled; lstSpokes_KeyPress returns true for those it used.
    if (watched == lstSpokes && event->type() == QEvent::KeyPress &&
        lstSpokes_KeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return CalculatorWindow::eventFilter(watched, event);
}

// The list never searches for what is typed: a reading typed with the list in
// hand goes to the spoke chosen, and the arrow keys choose the spoke.
bool frmTensionCheck::lstSpokes_KeyPress(const QKeyEvent& key) {
    // The keypad modifier is ignored, so keypad digits count as typing; with Control, Alt or Meta
    // held, the list gets the key.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int rowHeight = std::max(lstSpokes->verticalHeader()->defaultSectionSize(), 1);
    // A page is the rows the viewport shows, less one, and at least one. Example: 300 pixels of
    // 30-pixel rows gives 9 spokes.
    const int page = std::max(lstSpokes->viewport()->height() / rowHeight - 1, 1);
    switch (key.key()) {
        case Qt::Key_Up:
            stepSpoke(spoke_ - 1, false);
            return true;
        case Qt::Key_Down:
            stepSpoke(spoke_ + 1, false);
            return true;
        case Qt::Key_PageUp:
            stepSpoke(spoke_ - page, false);
            return true;
        case Qt::Key_PageDown:
            stepSpoke(spoke_ + page, false);
            return true;
        case Qt::Key_Home:
            stepSpoke(0, false);
            return true;
        case Qt::Key_End:
            stepSpoke(shownSpokes() - 1, false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // As in the reading: the spoke's reading is kept and the next spoke comes up.
            txtReading_Enter();
            return true;
        default:
            break;
    }
    // Only printable text moves to the reading; other keys go to the list.
    if (key.text().isEmpty() || !key.text().at(0).isPrint()) return false;
    // The first key typed replaces the reading shown, as after a click on the row.
    txtReading->setFocus(Qt::OtherFocusReason);
    txtReading->selectAll();
    // A copy goes to the reading, since returning true keeps the original from the list.
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                    ushort(key.count()));
    QCoreApplication::sendEvent(txtReading, &typed);
    return true;
}

// Stores the typed reading, converted to N, in the current round for spoke_, and returns false
// when it is refused. With tellRefusal false, every refusal is silent and only an invalid reading
// takes the keyboard back.
bool frmTensionCheck::keepTypedReading(bool tellRefusal) {
    const int n = shownSpokes();
    // What the field shows for a spoke is its tension in N: taken again it
    // would be converted a second time.
    if (n == 0 || txtReading->text() == shownReading_) return true;
    const EntryNewtons entry = typedEntry();
    Platform& platform = owner().platform();
    switch (entry.kind) {
        case EntryNewtons::Kind::Invalid:
            // An unreadable entry only beeps, and the field keeps the text for correcting.
            if (tellRefusal) platform.beep();
            txtReading->setFocus();
            txtReading->selectAll();
            return false;
        case EntryNewtons::Kind::OutOfRange: {
            if (!tellRefusal) return false;
            platform.beep();
            const int table = cboCalibration->currentIndex();
            // The message gives the chosen table's range, or asks for a table when none is chosen.
            platform.message(table >= 0 && std::size_t(table) < tables_.size()
                                 ? CalibrationRangeMessage(tables_[std::size_t(table)], numbers())
                                 : QStringLiteral("Choose a calibration table for the tensiometer first."),
                             MsgIcon::Warning);
            txtReading->setFocus();
            txtReading->selectAll();
            return false;
        }
        case EntryNewtons::Kind::BeyondSpoke:
            if (!tellRefusal) return false;
            platform.beep();
            platform.message(BeyondSpokeMessage(numbers()), MsgIcon::Warning);
            txtReading->setFocus();
            txtReading->selectAll();
            return false;
        case EntryNewtons::Kind::NoFreeLength:
        case EntryNewtons::Kind::NoDensity: {
            if (!tellRefusal) return false;
            const bool length = entry.kind == EntryNewtons::Kind::NoFreeLength;
            platform.beep();
            platform.message(length ? QStringLiteral("A pluck needs the spokes' free length: type it first.")
                                    : QStringLiteral("A pluck needs the spokes' density: type it first."),
                             MsgIcon::Warning);
            // The keyboard goes to the setting the pluck lacks, not back to the reading.
            NumericField* wanted = length ? txtFreeLength : txtDensity;
            wanted->setFocus();
            wanted->selectAll();
            return false;
        }
        // Both kinds are stored as they come, in entry.newtons.
        case EntryNewtons::Kind::NotMeasured:
        case EntryNewtons::Kind::Measured:
            break;
    }
    editableLog().current()[std::size_t(spoke_)] = entry.newtons;
    // The new text becomes the shown one, so it is neither converted again nor shown as
    // provisional.
    shownReading_ = txtReading->text();
    return true;
}

void frmTensionCheck::txtReading_Enter() {
    const int n = shownSpokes();
    if (n == 0 || !keepTypedReading(true)) return;
    // On to the next spoke round the wheel, or the next of the same side.
    const int step = chkOneSide->isChecked() ? 2 : 1;
    selectSpoke((spoke_ + step) % n);
}

void frmTensionCheck::cmdNewRound_Click() {
    // The typed reading is kept first, so it lands in the round it was typed for.
    if (!keepTypedReading(true)) return;
    editableLog().newRound();
    selectSpoke(0);
}

void frmTensionCheck::cmdExport_Click() {
    Platform& platform = owner().platform();
    const auto path = platform.saveFileName(QStringLiteral("Export CSV"), platform.documentsFolder(),
                                            QStringLiteral("tensions.csv"), kCsvFilter, kCsvSuffix);
    if (!path) return;
    // The whole log is written, with the split that decides each spoke's side. Any status but Ok
    // beeps and names the file.
    if (WriteWholeFile(*path, TensionCsvBytes(log(), spokeSplit())) != FileWriteStatus::Ok) {
        platform.beep();
        platform.message(QStringLiteral("Error saving ") + *path, MsgIcon::Warning);
    }
}

void frmTensionCheck::cmdImport_Click() {
    Platform& platform = owner().platform();
    const auto path = platform.openFileName(QStringLiteral("Import CSV"), platform.documentsFolder(),
                                            QString(), kCsvFilter, kCsvSuffix);
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform.beep();
        platform.message(QStringLiteral("Error opening ") + *path, MsgIcon::Warning);
        return;
    }
    // Reading one byte more than the limit tells an oversized file apart without reading all of
    // it.
    const QByteArray bytes = file.read(kMostTensionCsvBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        platform.beep();
        platform.message(QStringLiteral("Error opening ") + *path, MsgIcon::Warning);
        return;
    }
    // Example: with a limit of 5,000,000 bytes the message says 5 MB, from integer division by
    // 1,000,000.
    if (bytes.size() > kMostTensionCsvBytes) {
        platform.beep();
        platform.message(QStringLiteral("The file is larger than %1 MB, far more than any tension log: "
                                        "nothing was imported.")
                             .arg(kMostTensionCsvBytes / 1000000),
                         MsgIcon::Warning);
        return;
    }
    // Parsed against the current spoke count and split; a failed parse carries its own message.
    const TensionCsvRead read = ParseTensionCsv(bytes, spokeCount(), spokeSplit());
    if (!read.log) {
        platform.beep();
        platform.message(read.message, MsgIcon::Warning);
        return;
    }
    // A file of headings alone would only empty the log.
    if (TensionLog{.rounds = read.log->rounds}.empty()) {
        platform.beep();
        platform.message(QStringLiteral("The file holds no readings: nothing to import."), MsgIcon::Warning);
        return;
    }
    // The rounds are replaced; the first side changes only when the file gave one. logToSettings
    // then shows it and refreshes before spoke 0 is chosen.
    lblNotice->clear();
    TensionLog& l = editableLog();
    l.rounds = read.log->rounds;
    if (read.log->firstSide) l.firstSide = *read.log->firstSide;
    logToSettings();
    selectSpoke(0);
}

// ---- What the window shows

std::optional<double> frmTensionCheck::leftTarget() const {
    // Targets exist only when there is a main window and its design calculates; the left one is
    // read from txt_tension_N, the right from lbl_tension_N_rhs.
    const frm_spoke_len* main = mainWindow();
    if (!main || !main->designCalculates()) return std::nullopt;
    return numbers().clean(main->txt_tension_N->text());
}

std::optional<double> frmTensionCheck::rightTarget() const {
    const frm_spoke_len* main = mainWindow();
    if (!main || !main->designCalculates()) return std::nullopt;
    return numbers().clean(main->lbl_tension_N_rhs->text());
}

// The spoke being typed for, with its side as the first side chosen makes it.
void frmTensionCheck::showSpoke() {
    lblSpoke->setText(shownSpokes() > 0
                          ? QStringLiteral("Spoke %1 (%2)")
                                .arg(spoke_ + 1)
                                .arg(SideLetter(SideOfSpoke(spoke_ + 1, log().firstSide, spokeSplit())))
                          : QString());
}

// A copy of the current round, with the typed reading put in for spoke_ while it is unsaved. Only
// Measured and NotMeasured entries show; refused kinds leave the stored value on show.
TensionReadings frmTensionCheck::shownRound() const {
    TensionReadings round = log().current();
    if (spoke_ < int(round.size()) && txtReading->text() != shownReading_) {
        const EntryNewtons entry = typedEntry();
        if (entry.kind == EntryNewtons::Kind::Measured || entry.kind == EntryNewtons::Kind::NotMeasured)
            round[std::size_t(spoke_)] = entry.newtons;
    }
    return round;
}

// Every view is redrawn from the log and the typed reading: caption, round number, list, figures,
// chart.
void frmTensionCheck::refresh() {
    showSpoke();
    lblRound->setText(QStringLiteral("Round %1").arg(log().rounds.size()));
    showList();
    showFigures();
    drawChart();
}

void frmTensionCheck::showList() {
    const TensionLog& l = log();
    const NumberText n = numbers();
    const TensionReadings round = shownRound();
    // Each side's statistics are worked out once, and each row reads its own side's by index.
    const SideStatistics sides[] = {SideFigures(round, TensionSide::Left, l.firstSide, spokeSplit()),
                                    SideFigures(round, TensionSide::Right, l.firstSide, spokeSplit())};
    lstSpokes->setRowCount(int(round.size()));
    // Items are reused, and made only for cells that have none yet.
    const auto cell = [&](int row, int column, const QString& text) {
        auto* item = lstSpokes->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            lstSpokes->setItem(row, column, item);
        }
        item->setText(text);
    };
    for (std::size_t i = 0; i < round.size(); ++i) {
        const int row = int(i);
        const TensionSide side = SideOfSpoke(row + 1, l.firstSide, spokeSplit());
        const auto& t = round[i];
        cell(row, ColSpoke, QString::number(row + 1));
        cell(row, ColSide, SideLetter(side));
        cell(row, ColTension, t ? n.pattern(*t, QStringLiteral("0.0")) : QString());
        const auto deviation = DeviationPercent(t, sides[int(side)]);
        cell(row, ColDeviation, deviation ? n.signedPattern(*deviation, QStringLiteral("0.0")) : QString());
        // The change is against the previous round, if the log has one.
        const auto change = ChangeSincePrevious(l.previous(), round, row);
        cell(row, ColChange, change ? n.signedPattern(*change, QStringLiteral("0.0")) : QString());
        cell(row, ColMark, IsOutlier(t, sides[int(side)], l.tolerance) ? QStringLiteral("!") : QString());
    }
}

void frmTensionCheck::showFigures() {
    const TensionLog& l = log();
    const NumberText n = numbers();
    const TensionReadings round = shownRound();
    for (const TensionSide side : {TensionSide::Left, TensionSide::Right}) {
        const SideStatistics s = SideFigures(round, side, l.firstSide, spokeSplit());
        QString text = side == TensionSide::Left ? QStringLiteral("Left: ") : QStringLiteral("Right: ");
        // A side with no readings says so, in place of figures.
        if (s.count == 0) {
            text += QStringLiteral("nothing measured");
        } else {
            text += QStringLiteral("%1 measured, mean %2 N")
                        .arg(s.count)
                        .arg(n.pattern(s.mean, QStringLiteral("0.0")));
            // The standard deviation part appears only when SideFigures gives one.
            if (s.deviation)
                text += QStringLiteral(", s.d. %1 N (%2 %)")
                            .arg(n.pattern(*s.deviation, QStringLiteral("0.0")),
                                 n.pattern(s.deviationPercent().value_or(0), QStringLiteral("0.0")));
            text += QStringLiteral(", %1 to %2 N")
                        .arg(n.pattern(s.lowest, QStringLiteral("0.0")),
                             n.pattern(s.highest, QStringLiteral("0.0")));
            const auto target = side == TensionSide::Left ? leftTarget() : rightTarget();
            // The target part appears only when the main window gives that side's target, and its
            // percent only when DifferenceFromTarget gives one.
            if (target) {
                const TargetDifference d = DifferenceFromTarget(s, *target);
                text += QStringLiteral("; target %1 N, %2 N")
                            .arg(n.pattern(*target, QStringLiteral("0.0")),
                                 n.pattern(d.newtons, QStringLiteral("0.0")));
                if (d.percent)
                    text += QStringLiteral(" (%1 %)").arg(n.pattern(*d.percent, QStringLiteral("0.0")));
            }
        }
        lblSideFigures[std::size_t(side)]->setText(text);
    }
}

// The chart shows the same round as the list, with the previous round when there is one, the
// targets, the tolerance and the colours from the owner's globals.
void frmTensionCheck::drawChart() {
    const TensionLog& l = log();
    TensionChart chart;
    chart.current = shownRound();
    if (const TensionReadings* before = l.previous()) chart.previous = *before;
    chart.firstSide = l.firstSide;
    chart.split = spokeSplit();
    chart.leftTarget = leftTarget();
    chart.rightTarget = rightTarget();
    chart.tolerance = l.tolerance;
    chart.leftColour = owner().globals().NearSpokeColor;
    chart.rightColour = owner().globals().FarSpokeColor;
    // The chart's background is the picture box's Base colour, turned into BGR for the surface.
    const std::uint32_t back = bgrFromColour(picChart->palette().color(QPalette::Base));
    picChart->draw([&](ImageSurface& s) {
        s.setBackColour(back);
        DrawTensionChart(chart, s);
    });
}
