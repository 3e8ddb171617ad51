#pragma once
// The about box: the program's first window, and Help > About later on.
// Its "OK" opens the main window, or brings it to the front once it is open.

#include "core/program_version.h"
#include "desktop/form.h"

class PictureBox;
class QFrame;
class QPushButton;

class frm_about : public Form {
    Q_OBJECT
  public:
    explicit frm_about(WindowOwner& owner);

    void loadSteps() override;
    void cmd_ok_Click();

    QFrame* Image1Border = nullptr;
    PictureBox* Image1 = nullptr;
    QPushButton* cmd_ok = nullptr;

  private:
    void drawWheel();
};
