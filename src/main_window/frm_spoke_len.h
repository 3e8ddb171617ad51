#pragma once
// The main window: one wheel design in its fields, its calculation and results.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/design_rules.h"
#include "core/wheel_design.h"
#include "desktop/form.h"
#include "widgets/side_rows.h"

class QAction;
class QComboBox;
class QPageSize;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QLineEdit;
class NumericField;
class SpinButton;
class PictureBox;
class FieldBinder;
class HoverHighlight;
class ImageSurface;
class TriggerLabel;
struct WheelDesign;
struct LacingWheel;
struct BuildSheetInput;
struct BuildSheet;
class QAction;
class QMenu;
class QMenuBar;
struct CalculatorFields;
class ValueDrag;

class frm_spoke_len : public Form {
    Q_OBJECT
  public:
    explicit frm_spoke_len(WindowOwner& owner);
    ~frm_spoke_len() override;

    void loadSteps() override;
    void unloadSteps() override;

    // The calculate command.
    void cmd_calc_Click();
    void ApplySideColours();
    // The rule checks, shown to the user as they fail.
    bool ValidateDesignInputs();
    // The design as it stands in the input fields.
    WheelDesign designFromFields() const;
    void ShowResultErrors();
    // The wheel as the lacing drawing takes it, from the fields, in the side colours.
    LacingWheel lacingWheelFromFields() const;

    // Menu pictures, set at start-up and each time their menu opens.
    void mnu_file_Click();
    void mnuEdit_Click();
    void mnu_tools_Click();
    void mnu_help_Click();
    // The program's own pointers: loaded once, as the last start-up step.
    void LoadCustomCursors();
    // The menu item called name (its objectName), or null.
    QAction* menuItem(const QString& name) const;
    // The left spoke length and its elongation of the last calculation that ran
    // to the end; 0 before the first.
    double lastLeftSpokeLength() const { return lastLeftLength_; }
    double lastLeftElongation() const { return lastLeftElongation_; }
    // Whether the last calculation ran to the end; the build sheet items follow it.
    bool designCalculates() const { return calculatedDesign_.has_value(); }

    // Design files: the writer and the reader work on DesignFilePath.
    void WriteDesignFile();
    void ReadDesignFile();
    // The calculator windows' fields that a design file keeps.
    CalculatorFields calculatorFieldsFromWindows() const;
    // The tension readings of the wheel in hand: Load replaces them, Save
    // writes them, the Tension Check window takes them.
    TensionLog& tensionLog() { return tensionLog_; }
    const TensionLog& tensionLog() const { return tensionLog_; }

  public Q_SLOTS:
    // The Load and Save commands (the buttons and the File menu).
    void mnu_load_Click();
    void mnu_save_Click();
    // The build sheet of the calculated design: printed, or exported as a PDF file.
    void mnuPrintBuildSheet_Click();
    void mnuExportBuildSheet_Click();
    // The Edit menu's side commands.
    void mnuSwapLR_Click();
    void mnuCopyRL_Click();
    void mnuCopyLR_Click();
    // Either drag-and-drop mode item flips both.
    void mnuDragDrop_Click();

  public:
    // Every quantity the window holds for both sides, once.
    using SideRowSpec = SideRow<frm_spoke_len, SideSpec>;
    using SideRows = SideTable<frm_spoke_len, SideSpec>;
    static SideRows sideRows();

    bool bLoading = false;
    bool bSettingFields = false;
    bool bCalculating = false;

    // Controls, named as their objectName.
    QPushButton* cmd_exit = nullptr;
    QPushButton* cmd_calc = nullptr;
    QPushButton* cmd_save = nullptr;
    QPushButton* cmd_load = nullptr;
    QLabel* lblDragMode = nullptr;

    QGroupBox* fra_wheel = nullptr;
    QLineEdit* txt_rim_description = nullptr;
    QPushButton* cmd_dia_calc = nullptr;
    NumericField* txt_rim_dia = nullptr;
    SpinButton* spnRimDia = nullptr;
    QPushButton* cmd_rim_compression = nullptr;
    NumericField* txt_shrink = nullptr;
    SpinButton* spnRimShrinkage = nullptr;
    NumericField* txt_num_spokes = nullptr;
    SpinButton* spnNumSpokes = nullptr;
    QLabel* lblRimOffset = nullptr;
    NumericField* txt_rim_offset = nullptr;
    SpinButton* spnRimOffset = nullptr;
    QPushButton* cmdWheel = nullptr;
    PictureBox* picWheel = nullptr;

    QGroupBox* fra_hub = nullptr;
    NumericField* txt_hub_half_width = nullptr;
    SpinButton* spnCentre2Flange = nullptr;
    NumericField* txt_hub_half_width2 = nullptr;
    SpinButton* spnCentre2Flange2 = nullptr;
    NumericField* txt_flange_dia = nullptr;
    SpinButton* spnFlangeDia = nullptr;
    NumericField* txt_flange_dia2 = nullptr;
    SpinButton* Spin1 = nullptr;
    NumericField* txt_flange_hole_dia = nullptr;
    SpinButton* spnFlangeHoleDia = nullptr;
    NumericField* txt_flange_hole_dia2 = nullptr;
    SpinButton* Spin2 = nullptr;
    QRadioButton* opt_front = nullptr;
    QRadioButton* opt_rear = nullptr;
    QLineEdit* txt_hub_description = nullptr;
    TriggerLabel* lblTriggerCalc = nullptr;
    // The hub's own geometry: each flange's type and exit, and how the spokes
    // share the flanges.
    QComboBox* cboHubType = nullptr;
    QComboBox* cboHubType2 = nullptr;
    NumericField* txt_exit_offset = nullptr;
    SpinButton* spnExitOffset = nullptr;
    NumericField* txt_exit_offset2 = nullptr;
    SpinButton* spnExitOffset2 = nullptr;
    QLabel* lblSpokeSplit = nullptr;
    QComboBox* cboSpokeSplit = nullptr;

    QGroupBox* fra_spoke = nullptr;
    NumericField* txt_modulus = nullptr;
    SpinButton* spnModulus = nullptr;
    NumericField* txt_modulus2 = nullptr;
    SpinButton* spnModulus2 = nullptr;
    NumericField* txt_tension_N = nullptr;
    SpinButton* spnTension = nullptr;
    QLabel* lbl_tension_N_rhs = nullptr;
    QPushButton* cmd_spoke_method = nullptr;
    NumericField* txt_dia = nullptr;
    NumericField* txt_csa = nullptr;
    SpinButton* spnSpokeDia = nullptr;
    NumericField* txt_dia2 = nullptr;
    NumericField* txt_csa2 = nullptr;
    SpinButton* spnSpokeDia2 = nullptr;
    QLabel* lbl_csa3 = nullptr;
    QLabel* lblSpokeEndDia = nullptr;
    NumericField* txtSpokeEndDia = nullptr;
    SpinButton* spnSpokeEndDia = nullptr;
    NumericField* txtSpokeEndDia2 = nullptr;
    SpinButton* spnSpokeEndDia2 = nullptr;
    QLabel* lblCrossPattern = nullptr;
    QComboBox* lst_cross_pattern = nullptr;
    QComboBox* lst_cross_pattern2 = nullptr;
    QLabel* lbl_spoke_len = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* lbl_corrected_spoke_len = nullptr;
    QLabel* lbl_corrected_spoke_len2 = nullptr;

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* txt_comments = nullptr;

    QLabel* lbl_elongation = nullptr;
    QLabel* lbl_elongation2 = nullptr;
    PictureBox* picWheelSection = nullptr;
    QLabel* lblStressLeft = nullptr;
    QLabel* lblStrainLeft = nullptr;
    QLabel* lblStressRight = nullptr;
    QLabel* lblStrainRight = nullptr;

    std::array<QLabel*, 4> lblLeftCaption{};
    std::array<QLabel*, 4> lblRightCaption{};
    std::vector<QLabel*> Label1;  // the row captions
    QTimer* flashTextTimer = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* mnu_file = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuDragnDrop = nullptr;
    QMenu* mnu_tools = nullptr;
    QMenu* mnu_help = nullptr;
    QMenu* mnuQuillfernOnTheWeb = nullptr;
    // Edit menu items, shown by the menus.
    QAction* mnuSwapLR = nullptr;
    QAction* mnuCopyRL = nullptr;
    QAction* mnuCopyLR = nullptr;
    QAction* mnuDragDropSwap = nullptr;  // checked: swap mode
    QAction* mnuDragDropCopy = nullptr;  // checked: copy mode
    ValueDrag* valueDrag = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout();
    void buildMenus();
    void updateMenuItems();
    void mnu_exit_Click();
    void mnu_about_Click();
    void bindFields();
    void connectHandlers();
    void pickSideColour(bool left);
    void closingSteps();
    void buildSideEditing();
    void putDesignIntoFields(const WheelDesign& design);
    void copySides(bool rightToLeft);

    // Calculation helpers.
    void drawWheel();
    void drawSection();
    void showFailure(const RuleFailure& failure);
    NumericField* fieldOf(DesignField field) const;
    QWidget* controlOf(DesignField field) const;
    // A straight-pull side has no flange hole to enter.
    void updateHubTypeFields();
    void cboHubType_Click();

    void cmd_spoke_method_Click();
    void lblTriggerCalc_Change();
    void lst_cross_pattern_Click();
    void cmdWheel_Click();
    void openTool(const QString& name);
    void cmd_exit_Click();
    void flashTextTimer_Timer();

    FieldBinder* binder_ = nullptr;
    std::unique_ptr<HoverHighlight> hover_;
    bool closing_ = false;
    // Menu items of this window and when each can be chosen.
    std::vector<std::pair<QAction*, std::function<bool()>>> itemAvailable_;
    // The build sheet of the design as the last calculation left it; nothing while it does not calculate.
    std::optional<BuildSheetInput> buildSheetInput();
    // The sheet of the calculated design; none while it does not calculate.
    std::optional<BuildSheet> currentBuildSheet();
    // The paper the sheet goes on: the user's paper locale's, else the system's.
    QPageSize sheetPaper();
    // The fields as the last calculation that ran to the end read them.
    std::optional<WheelDesign> calculatedDesign_;
    double lastLeftLength_ = 0;
    double lastLeftElongation_ = 0;
    TensionLog tensionLog_;
};
