#pragma once
// Torsional Stiffness Of Crossed Spoking: how far a spoke hole on the flange
// travels per degree of hub rotation, and the torque per degree the spokes
// resist with. Starts from the main window's left side; nothing goes back.

#include "tools/common/calculator_window.h"

class QLabel;
class QPushButton;
class NumericField;

class frm_stiffspoke : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frm_stiffspoke(WindowOwner& owner);
    ~frm_stiffspoke() override;

    void loadSteps() override;
    void cmd_calc_Click();

    QPushButton* cmd_exit = nullptr;
    QPushButton* cmd_calc = nullptr;
    NumericField* txt_num_spokes = nullptr;
    NumericField* txt_spoke_len = nullptr;
    NumericField* txt_csa = nullptr;
    NumericField* txt_modulus = nullptr;
    NumericField* txt_flange_dia = nullptr;
    QLabel* lbl_dl = nullptr;
    QLabel* lbl_kt = nullptr;
};
