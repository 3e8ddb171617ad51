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
    void selectSpoke(int index);
    // The log being typed into: the main window's.
    const TensionLog& log() const;
    // The targets of the main window's last complete calculation.
    std::optional<double> leftTarget() const;
    std::optional<double> rightTarget() const;
    // The calibration tables found beside the settings file, by name.
    const std::vector<CalibrationTable>& calibrationTables() const { return tables_; }
    // The folder the calibration tables live in.
    QString calibrationFolder() const;

    std::array<QRadioButton*, 2> optFirstSide{};
    QCheckBox* chkOneSide = nullptr;
    std::array<QRadioButton*, 4> optUnit{};
    QComboBox* cboCalibration = nullptr;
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

  private:
    void buildLayout();
    TensionLog& editableLog();
    int spokeCount() const;
    // The log sized to the main window's spoke count; says so when readings went.
    void fitLogToWheel();
    void loadCalibrationTables();
    void settingsToLog();
    void logToSettings();
    void refresh();
    void showSpoke();
    void showList();
    void showFigures();
    void drawChart();
    std::optional<double> sideArea(TensionSide side) const;
    void restorePosition();

    int spoke_ = 0;
    bool filling_ = false;
    std::vector<CalibrationTable> tables_;
    // The log while no main window is loaded.
    TensionLog ownLog_;
};
