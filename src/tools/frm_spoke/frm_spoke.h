#pragma once
// Spoke Elongation: how far one round spoke stretches under a tension, and its
// length under that tension. Starts from the main window's left side; nothing
// goes back.

#include "tools/common/calculator_window.h"

class QLabel;
class QPushButton;
class NumericField;

class frm_spoke : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frm_spoke(WindowOwner& owner);
    ~frm_spoke() override;

    void loadSteps() override;
    void cmd_calc_Click();

    QPushButton* cmd_exit = nullptr;
    QPushButton* cmd_calc = nullptr;
    NumericField* txt_tension_N = nullptr;
    NumericField* txt_modulus = nullptr;
    NumericField* txt_length = nullptr;
    NumericField* txt_dia = nullptr;
    QLabel* lbl_elongation = nullptr;
    QLabel* lbl_corrected_len = nullptr;
};
