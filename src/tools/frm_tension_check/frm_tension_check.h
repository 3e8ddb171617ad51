#pragma once
// Tension Check: every spoke's measured tension typed spoke by spoke round
// the wheel, each side's figures against the main window's target tensions,
// a radar chart, and rounds kept in the main window's tension log.

#include <array>
#include <optional>
#include <vector>

#include "core/tension_check.h"
#include "tools/common/calculator_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QTableWidget;
class PictureBox;

class frmTensionCheck : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frmTensionCheck(WindowOwner& owner);
    ~frmTensionCheck() override;

    void loadSteps() override;
    void unloadSteps() override;
    void activateSteps() override;

    // Enter in the reading field: the reading is kept for the spoke shown and
    // the next spoke comes up.
    void txtReading_Enter();
    void cmdNewRound_Click();
    void cmdExport_Click();
    void cmdImport_Click();

    // The spoke the reading field is for, from 0.
    int currentSpoke() const { return spoke_; }
    // Shows spoke index for entry; the reading takes the keyboard unless told otherwise.
    void selectSpoke(int index, bool takeFocus = true);
    // The log being typed into: the main window's.
    const TensionLog& log() const;
    // The targets of the main window's last complete calculation.
    std::optional<double> leftTarget() const;
    std::optional<double> rightTarget() const;
    // The calibration tables found beside the settings file, by name.
    const std::vector<CalibrationTable>& calibrationTables() const { return tables_; }
    // The folder the calibration tables live in.
    QString calibrationFolder() const;
    // The calibration table editor: a point typed in joins the table named in
    // txtTableName (a reading there already gets the new tension); the table
    // is written to its file as soon as it has two points.
    void cmdAddPoint_Click();
    void cmdRemovePoint_Click();
    void cmdDeleteTable_Click();
    // The points of the table being edited, in rising order of reading.
    const std::vector<CalibrationPoint>& editedPoints() const { return editPoints_; }

    std::array<QRadioButton*, 2> optFirstSide{};
    QCheckBox* chkOneSide = nullptr;
    std::array<QRadioButton*, 4> optUnit{};
    QComboBox* cboCalibration = nullptr;
    QGroupBox* fraCalibration = nullptr;
    NumericField* txtTableName = nullptr;
    QTableWidget* lstCalibration = nullptr;
    NumericField* txtCalReading = nullptr;
    NumericField* txtCalNewtons = nullptr;
    QPushButton* cmdAddPoint = nullptr;
    QPushButton* cmdRemovePoint = nullptr;
    QPushButton* cmdDeleteTable = nullptr;
    NumericField* txtFreeLength = nullptr;
    NumericField* txtDensity = nullptr;
    NumericField* txtTolerance = nullptr;
    NumericField* txtReading = nullptr;
    QLabel* lblSpoke = nullptr;
    QLabel* lblRound = nullptr;
    QLabel* lblNotice = nullptr;
    std::array<QLabel*, 2> lblSideFigures{};
    QTableWidget* lstSpokes = nullptr;
    PictureBox* picChart = nullptr;
    QPushButton* cmdNewRound = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The height that shows the list's heading and that many whole rows.
    static int HeightForRows(const QTableWidget& list, int rows);
    void buildLayout();
    QGroupBox* buildCalibrationEditor();
    // The reading field's text as newtons, with the unit, table and spoke chosen.
    EntryNewtons typedEntry() const;
    // Keeps a typed reading that differs from the spoke's own, as Enter would;
    // false when it is refused.
    bool keepTypedReading(bool tellRefusal);
    // The round on show: the current one, with what is being typed for the
    // spoke shown while it reads as a tension.
    TensionReadings shownRound() const;
    // Another spoke for entry, chosen in the list or with the arrow keys: the
    // reading typed is kept first, as Enter keeps it.
    void stepSpoke(int index, bool takeFocus);
    bool lstSpokes_KeyPress(const QKeyEvent& key);
    void editTable(const QString& name);
    void showEditedTable();
    bool writeEditedTable();
    void chooseTable(const QString& name);
    TensionLog& editableLog();
    // How the main window's spokes share the flanges: which side each spoke is on.
    SpokeSplit spokeSplit() const;
    int spokeCount() const;
    int shownSpokes() const;
    // The log sized to the main window's spoke count; says so when readings went.
    void fitLogToWheel();
    // Every table in the folder; says which files could not be read.
    void loadCalibrationTables();
    void settingsToLog();
    void logToSettings();
    void refresh();
    void showSpoke();
    void showList();
    void showFigures();
    void drawChart();
    std::optional<double> sideArea(TensionSide side) const;

    int spoke_ = 0;
    bool filling_ = false;
    std::vector<CalibrationTable> tables_;
    QString editName_;
    std::vector<CalibrationPoint> editPoints_;
    // The reading field's text as it was shown for the spoke.
    QString shownReading_;
    // The log while no main window is loaded.
    TensionLog ownLog_;
};
