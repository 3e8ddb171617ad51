#pragma once
// The about box: the program's first window, and Help > About later on.
// Its "OK" opens the main window, or brings it to the front once it is open.

#include "form.h"

class PictureBox;
class QFrame;
class QPushButton;

// The program's version, as the about box shows it.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 14;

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
