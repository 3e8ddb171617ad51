#pragma once
// The Diameter Calculator: the effective rim diameter from two measuring
// spokes and their overlap, or from the rim's outside circumference and the
// depth of the spoke ends. Use hands the result to the main window and
// remembers the inputs for the run.

#include <array>

#include "tools/common/calculator_window.h"

class HoverHighlight;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedLayout;

class frm_diameter : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frm_diameter(WindowOwner& owner);
    ~frm_diameter() override;

    void loadSteps() override;
    void activateSteps() override;

    void Calculate();
    void Use();
    double effectiveDiameter() const { return effectiveDiameter_; }

    void cmd_calc_Click() { Calculate(); }
    void cmd_use_Click() { Use(); }
    void cmd_exit_Click() { hide(); }
    void opt_method_Click(int index);

    QPushButton* cmd_calc = nullptr;
    QPushButton* cmd_use = nullptr;
    QPushButton* cmd_exit = nullptr;
    std::array<QRadioButton*, 2> opt_method{};
    QGroupBox* fra_overlapping = nullptr;
    QGroupBox* fra_circumference_method = nullptr;
    std::array<NumericField*, 2> txt_spoke_length{};
    std::array<NumericField*, 4> txt_overlap{};
    QLabel* lbl_ave_overlap = nullptr;
    NumericField* txt_circ = nullptr;
    QLabel* lbl_dia = nullptr;
    NumericField* txt_ofset = nullptr;
    QLabel* lbl_corrected_dia = nullptr;

  private:
    void buildLayout();
    // Puts the remembered circumference and distance into their fields.
    void takeRememberedRim();

    HoverHighlight* hover_ = nullptr;
    QStackedLayout* methodFrames_ = nullptr;
    double effectiveDiameter_ = 0;
    // The remembered circumference and distance the fields last took.
    double takenCircumference_ = 0;
    float takenOffset_ = 0;
};
