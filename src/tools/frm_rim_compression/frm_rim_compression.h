#pragma once
// Rim compression from spoke tension: the compressive force the spokes put
// on the rim and the rim's shrinkage under it. Use hands the diameter
// shrinkage to the main window.

#include "tools/common/calculator_window.h"

class QGroupBox;
class QLabel;

class frm_rim_compression : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frm_rim_compression(WindowOwner& owner);
    ~frm_rim_compression() override;

    void loadSteps() override;

    // True when it got as far as a shrinkage.
    bool Calculate();
    void Use();
    bool ValidateRimDiameter();
    double diameterShrinkage() const { return diameterShrinkage_; }

    void cmd_calc_Click() { Calculate(); }
    void cmd_use_Click() { Use(); }
    void cmd_exit_Click();

    QPushButton* cmd_calc = nullptr;
    QPushButton* cmd_exit = nullptr;
    QPushButton* cmd_use = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* lblLeftCaption0 = nullptr;
    QLabel* lblRightCaption0 = nullptr;
    NumericField* txt_tension = nullptr;
    QLabel* lblTension = nullptr;
    QLabel* lblAveTension = nullptr;
    NumericField* txt_num = nullptr;
    QLabel* lbl_compression = nullptr;
    NumericField* txt_dia = nullptr;
    NumericField* txt_circ = nullptr;
    NumericField* txt_modulus = nullptr;
    NumericField* txt_csa = nullptr;
    QLabel* lbl_shrink_circum = nullptr;
    QLabel* lbl_shrink_dia = nullptr;
    QLabel* lbl_shrink_radius = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildLayout();

    // The diameter shrinkage of the last Calculate that got that far.
    double diameterShrinkage_ = 0;
    // The rim diameter check failed while loading: the message waits for the
    // window to be shown, and is dropped when the window stays unseen.
    bool loading_ = false;
    bool rimMessagePending_ = false;
};
