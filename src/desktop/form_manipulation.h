#pragma once
// Desktop behaviour every window shares and that has nothing to do with
// wheels: moving a window by dragging its body, centring one window over
// another, closing every window but one, and the program's own pointers on
// buttons and spin controls. One object, shared by all windows.

#include <QList>

class Form;
class Platform;
class QCursor;
class QWidget;

class clsFormManipulation {
  public:
    explicit clsFormManipulation(Platform& platform) : platform_(platform) {}

    // With the left button alone held, hands the window to the window manager
    // to move, as if its title bar had been pressed. True when it took it.
    bool FormDrag(QWidget* TheForm, Qt::MouseButtons Button);

    // Dragging with the left button over any of `surfaces` (the window itself,
    // frames, labels, pictures) moves `window`. Other controls of the window,
    // and children of a surface that are not listed, do not drag it.
    void BindDrag(QWidget* window, const QList<QWidget*>& surfaces);

    // Puts childForm's centre on parentForm's centre (twips, outer frames) and
    // shows it; a modal show returns when the child is hidden or gone.
    // `bLoadFormFirst` lets the child's layout settle its size before centring.
    void ShowFormCentredOnForm(QWidget* parentForm, QWidget* childForm, bool bShowModal, bool bBring2Top,
                               bool bLoadFormFirst);

    // Unloads every loaded window of the owner whose name differs from meForm's.
    void CloseAllFormsExceptMe(Form* meForm);

    // Buttons, option buttons, check boxes, scroll bars and file lists of frm get
    // curNormal; spin controls get all three through SetupMouseIcons.
    void SetDefaultCustomCursors(QWidget* frm, QCursor& curNormal, QCursor& curUP, QCursor& curDOWN);

  private:
    Platform& platform_;
};
