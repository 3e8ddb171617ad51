#pragma once
// Thermal Expansion: how much the rim and a spoke grow for a rise in
// temperature. Starts from the main window's rim diameter and left spoke
// length and from the remembered temperature rise and coefficients; nothing
// goes back. The design file writer reads the three remembered fields.

#include "tools/common/calculator_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class NumericField;

class frm_expansion : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frm_expansion(WindowOwner& owner);
    ~frm_expansion() override;

    void loadSteps() override;
    void cmd_calc_Click();

    QPushButton* cmd_calc = nullptr;
    QPushButton* cmd_exit = nullptr;
    NumericField* txt_temp = nullptr;
    QGroupBox* Frame1 = nullptr;
    NumericField* txt_dia = nullptr;
    NumericField* txt_alpha_rim = nullptr;
    QLabel* lbl_exp_rim = nullptr;
    QLabel* lbl_new_dia = nullptr;
    QGroupBox* Frame2 = nullptr;
    NumericField* txt_spoke_len = nullptr;
    NumericField* txt_alpha_spoke = nullptr;
    QLabel* lbl_exp_spoke = nullptr;
    QLabel* lbl_new_spoke = nullptr;
};
