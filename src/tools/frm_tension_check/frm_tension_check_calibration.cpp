// The Tension Check's calibration tables: read from the folder beside the
// settings file, and typed in point by point from the chart of the builder's
// own tensiometer. A table is a small CSV file of "reading,newtons" lines,
// "." as the decimal point, named after the table.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <algorithm>

#include "core/number_text.h"
#include "desktop/window_owner.h"
#include "document/file_write.h"
#include "document/tension_csv.h"
#include "platform/platform.h"
#include "tools/frm_tension_check/frm_tension_check.h"
#include "widgets/controls.h"
#include "widgets/numeric_field.h"

namespace {

// Points of a table the list shows without scrolling: a chart's usual few.
constexpr int kCalibrationRows = 6;

}  // namespace

QGroupBox* frmTensionCheck::buildCalibrationEditor() {
    fraCalibration = new QGroupBox(QStringLiteral("Calibration table"), this);
    fraCalibration->setObjectName(QStringLiteral("fraCalibration"));
    auto* grid = new QGridLayout(fraCalibration);
    grid->addWidget(MakeLabel(QStringLiteral("lblTableName"), QStringLiteral("Name"), fraCalibration), 0, 0);
    txtTableName = new NumericField(QStringLiteral("txtTableName"), fraCalibration);
    txtTableName->setMaxLength(kLongestCalibrationName);
    grid->addWidget(txtTableName, 0, 1, 1, 4);

    lstCalibration = new QTableWidget(0, 2, fraCalibration);
    lstCalibration->setObjectName(QStringLiteral("lstCalibration"));
    lstCalibration->setHorizontalHeaderLabels({QStringLiteral("Reading"), QStringLiteral("N")});
    lstCalibration->verticalHeader()->hide();
    lstCalibration->horizontalHeader()->setStretchLastSection(true);
    lstCalibration->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstCalibration->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstCalibration->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is fixed at the height of its heading plus six whole rows. Longer tables scroll
    // instead of pushing the other controls down.
    lstCalibration->setFixedHeight(HeightForRows(*lstCalibration, kCalibrationRows));
    grid->addWidget(lstCalibration, 1, 0, 1, 5);

    grid->addWidget(MakeLabel(QStringLiteral("lblCalReading"), QStringLiteral("Reading"), fraCalibration), 2,
                    0);
    txtCalReading = addField(QStringLiteral("txtCalReading"), fraCalibration, 60, 8);
    grid->addWidget(txtCalReading, 2, 1);
    grid->addWidget(MakeLabel(QStringLiteral("lblCalNewtons"), QStringLiteral("N"), fraCalibration), 2, 2);
    txtCalNewtons = addField(QStringLiteral("txtCalNewtons"), fraCalibration, 60, 8);
    grid->addWidget(txtCalNewtons, 2, 3);

    auto* commands = new QHBoxLayout;
    cmdAddPoint = MakeButton(QStringLiteral("cmdAddPoint"), QStringLiteral("&Add point"), fraCalibration);
    cmdRemovePoint =
        MakeButton(QStringLiteral("cmdRemovePoint"), QStringLiteral("&Remove point"), fraCalibration);
    cmdDeleteTable =
        MakeButton(QStringLiteral("cmdDeleteTable"), QStringLiteral("&Delete table"), fraCalibration);
    for (QPushButton* b : {cmdAddPoint, cmdRemovePoint, cmdDeleteTable}) commands->addWidget(b);
    commands->addStretch();
    grid->addLayout(commands, 3, 0, 1, 5);
    grid->setColumnStretch(4, 1);

    connect(cmdAddPoint, &QPushButton::clicked, this, &frmTensionCheck::cmdAddPoint_Click);
    connect(cmdRemovePoint, &QPushButton::clicked, this, &frmTensionCheck::cmdRemovePoint_Click);
    connect(cmdDeleteTable, &QPushButton::clicked, this, &frmTensionCheck::cmdDeleteTable_Click);
    // Reading, Enter, tension, Enter: the point is in and the next reading is asked for.
    connect(txtCalReading, &NumericField::enterPressed, txtCalNewtons, [this] { txtCalNewtons->setFocus(); });
    // Enter in the newtons field adds the point, so a chart can be typed in without touching the
    // mouse.
    connect(txtCalNewtons, &NumericField::enterPressed, this, &frmTensionCheck::cmdAddPoint_Click);
    connect(txtTableName, &NumericField::enterPressed, txtCalReading, [this] { txtCalReading->setFocus(); });
    // Another name starts another table, or opens the one of that name.
    connect(txtTableName, &QLineEdit::editingFinished, this, [this] {
        // The name is compared trimmed, so leaving the field with the same name keeps the points
        // being edited. editTable clears them and loads the named table, or starts an empty one.
        if (txtTableName->text().trimmed() != editName_) editTable(txtTableName->text().trimmed());
    });
    return fraCalibration;
}

QString frmTensionCheck::calibrationFolder() const {
    // The folder is "calibration" beside the settings file named by IniFilePath. It is only a path
    // here and may not exist yet.
    return QFileInfo(owner().globals().IniFilePath).dir().filePath(QStringLiteral("calibration"));
}

void frmTensionCheck::loadCalibrationTables() {
    // QScopedValueRollback sets filling_ to true while the combo is cleared and refilled, and puts
    // back its earlier value on every return from this method.
    const QScopedValueRollback<bool> quiet(filling_, true);
    tables_.clear();
    cboCalibration->clear();
    QStringList unreadable;
    const QDir folder(calibrationFolder());
    // Only regular files ending in .csv are read, sorted by name, so the combo and tables_ list
    // the tables in file-name order and share their indexes.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        QFile f(file.filePath());
        std::optional<CalibrationTable> table;
        QString why = QStringLiteral("cannot be read");
        if (f.open(QIODevice::ReadOnly)) {
            // One byte past the limit is read, so an oversized file shows up as bytes.size() >
            // limit without the whole file being read.
            const QByteArray bytes = f.read(kMostCalibrationFileBytes + 1);
            if (bytes.size() > kMostCalibrationFileBytes) {
                // The limit is shown in whole megabytes by integer division of the byte count by
                // 1000000.
                why = QStringLiteral("larger than %1 MB").arg(kMostCalibrationFileBytes / 1000000);
            } else if (f.error() == QFileDevice::NoError) {
                CalibrationFileRead read = ParseCalibrationFile(bytes);
                if (read.points)
                    table = CalibrationTable::make(file.completeBaseName(), std::move(*read.points));
                why = read.refusal;
            }
        }
        // A file that fails to open, is too large, has a read error or is refused by the parser or
        // by make is listed with its reason and left out of both tables_ and the combo.
        if (!table) {
            unreadable.append(QStringLiteral("%1 (%2)").arg(file.fileName(), why));
            continue;
        }
        cboCalibration->addItem(table->name());
        tables_.push_back(std::move(*table));
    }
    // When every file reads, lblNotice is left as it was, not cleared.
    if (!unreadable.isEmpty())
        lblNotice->setText(QStringLiteral("These calibration files hold no table and are left out: %1.")
                               .arg(unreadable.join(QStringLiteral(", "))));
}

void frmTensionCheck::chooseTable(const QString& name) {
    const QScopedValueRollback<bool> quiet(filling_, true);
    // findText gives -1 when no table has the name, and index -1 leaves the combo with no table
    // chosen.
    cboCalibration->setCurrentIndex(cboCalibration->findText(name));
}

// A name found in tables_ loads a copy of its points and selects it in the combo. Any other name
// starts an empty table that exists only in memory until it is written.
void frmTensionCheck::editTable(const QString& name) {
    editName_ = name;
    editPoints_.clear();
    const auto found = std::find_if(tables_.begin(), tables_.end(),
                                    [&](const CalibrationTable& t) { return t.name() == name; });
    if (found != tables_.end()) {
        editPoints_ = found->points();
        chooseTable(name);
    }
    showEditedTable();
}

void frmTensionCheck::showEditedTable() {
    const NumberText n = numbers();
    txtTableName->setText(editName_);
    lstCalibration->setRowCount(int(editPoints_.size()));
    for (std::size_t i = 0; i < editPoints_.size(); ++i) {
        lstCalibration->setItem(int(i), 0, new QTableWidgetItem(n.plain(editPoints_[i].reading)));
        lstCalibration->setItem(int(i), 1, new QTableWidgetItem(n.plain(editPoints_[i].newtons)));
    }
    // Remove needs a point to remove. Delete is enabled only when a table of the edited name was
    // read from the folder.
    cmdRemovePoint->setEnabled(!editPoints_.empty());
    cmdDeleteTable->setEnabled(std::any_of(tables_.begin(), tables_.end(),
                                           [&](const CalibrationTable& t) { return t.name() == editName_; }));
}

// Writes the table being edited once it makes a chart; the others are read again.
bool frmTensionCheck::writeEditedTable() {
    // Points that make refuses are not an error: the notice asks for more points, true is returned
    // and the points stay only in editPoints_.
    const auto table = CalibrationTable::make(editName_, editPoints_);
    if (!table) {
        lblNotice->setText(QStringLiteral("The table \"%1\" needs at least two points before it can be used.")
                               .arg(editName_));
        return true;
    }
    Platform& platform = owner().platform();
    const QString path = QDir(calibrationFolder()).filePath(CalibrationFileName(editName_));
    // mkpath creates the folder on the first save. Failing to create it or to write the file
    // leaves the caller to restore the old points.
    if (!QDir().mkpath(calibrationFolder()) ||
        WriteWholeFile(path, CalibrationFileBytes(*table)) != FileWriteStatus::Ok) {
        platform.beep();
        platform.message(QStringLiteral("Error saving ") + path, MsgIcon::Warning);
        return false;
    }
    lblNotice->clear();
    // Reloading puts the written table into tables_ and the combo. Because the reload clears the
    // combo, chooseTable selects the edited table again.
    loadCalibrationTables();
    chooseTable(editName_);
    return true;
}

void frmTensionCheck::cmdAddPoint_Click() {
    Platform& platform = owner().platform();
    const QString name = txtTableName->text().trimmed();
    if (!IsUsableCalibrationName(name)) {
        platform.beep();
        platform.message(QStringLiteral("A table needs a name of up to %1 characters that does not start "
                                        "with a dot and holds none of / \\ : * ? \" < > |.")
                             .arg(kLongestCalibrationName),
                         MsgIcon::Warning);
        txtTableName->setFocus();
        return;
    }
    // A changed name switches to that table first, so the new point joins the table named in
    // txtTableName, not the one edited before.
    if (name != editName_) editTable(name);
    const NumberText n = numbers();
    const auto reading = n.userNumber(txtCalReading->text());
    const auto newtons = n.userNumber(txtCalNewtons->text());
    // A reading that does not parse sends focus to the reading field. Otherwise focus goes to the
    // newtons field. Zero newtons is accepted; a negative value is not.
    if (!reading || !newtons || *newtons < 0) {
        platform.beep();
        (reading ? txtCalNewtons : txtCalReading)->setFocus();
        return;
    }
    if (*newtons > kMostSpokeTension) {
        platform.beep();
        platform.message(BeyondSpokeMessage(n), MsgIcon::Warning);
        txtCalNewtons->setFocus();
        txtCalNewtons->selectAll();
        return;
    }
    // A copy taken before the change lets a failed write leave the points as they were.
    const std::vector<CalibrationPoint> before = editPoints_;
    const auto same = std::find_if(editPoints_.begin(), editPoints_.end(),
                                   [&](const CalibrationPoint& p) { return p.reading == *reading; });
    // A reading already in the table gets the new tension, so readings stay unique. For example,
    // (10, 500) and (20, 900) plus (10, 520) gives (10, 520) and (20, 900).
    if (same != editPoints_.end())
        same->newtons = *newtons;
    else
        editPoints_.push_back({*reading, *newtons});
    // Points are kept in rising order of reading after each add, which is the order editedPoints
    // promises and the order the list shows.
    std::sort(editPoints_.begin(), editPoints_.end(),
              [](const CalibrationPoint& a, const CalibrationPoint& b) { return a.reading < b.reading; });
    if (!writeEditedTable()) {
        editPoints_ = before;
        return;
    }
    // The fields are cleared and focus returns to the reading, ready for the next point of the
    // chart.
    showEditedTable();
    txtCalReading->clear();
    txtCalNewtons->clear();
    txtCalReading->setFocus();
    refresh();
}

void frmTensionCheck::cmdRemovePoint_Click() {
    Platform& platform = owner().platform();
    // currentRow is -1 when no row is selected. The size check also refuses a row the list shows
    // but editPoints_ no longer holds.
    const int row = lstCalibration->currentRow();
    if (row < 0 || std::size_t(row) >= editPoints_.size()) {
        platform.beep();
        return;
    }
    const bool saved = std::any_of(tables_.begin(), tables_.end(),
                                   [&](const CalibrationTable& t) { return t.name() == editName_; });
    // A saved table stays a chart: the file and the list never disagree.
    if (saved && editPoints_.size() <= 2) {
        platform.beep();
        platform.message(QStringLiteral("A table keeps at least two points: add another point first, "
                                        "or delete the table."),
                         MsgIcon::Warning);
        return;
    }
    const std::vector<CalibrationPoint> before = editPoints_;
    editPoints_.erase(editPoints_.begin() + row);
    // An unsaved table only loses the point in memory. A saved one is rewritten, and the point
    // comes back if the write fails.
    if (saved && !writeEditedTable()) editPoints_ = before;
    showEditedTable();
    refresh();
}

void frmTensionCheck::cmdDeleteTable_Click() {
    Platform& platform = owner().platform();
    // Any answer but Yes leaves the file and the table untouched.
    if (platform.message(QStringLiteral("Delete the calibration table \"%1\"?").arg(editName_),
                         MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const QString path = QDir(calibrationFolder()).filePath(CalibrationFileName(editName_));
    if (!QFile::remove(path)) {
        platform.beep();
        platform.message(QStringLiteral("Error deleting ") + path, MsgIcon::Warning);
        return;
    }
    // After the file is gone, the folder is read again, so tables_ and the combo no longer hold
    // the table.
    loadCalibrationTables();
    // The table the combo now shows becomes the one edited. After the reload that is normally the
    // first table by file name, if any remain.
    editTable(cboCalibration->currentText());
    refresh();
}
