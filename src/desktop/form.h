#pragma once
// A top-level window of the program. The window owner creates it and runs its
// load steps ("loaded"); showing and hiding keep it; unloading destroys it.

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class WindowOwner;

class Form : public QWidget {
    Q_OBJECT
  public:
    Form(WindowOwner& owner, const QString& name);
    ~Form() override;

    WindowOwner& owner() const { return owner_; }

    // Runs once, right after the owner created the window (hidden).
    virtual void loadSteps() {}
    // Runs once, when the window is unloaded (close box or the owner).
    // Return false to refuse the close box.
    virtual bool queryUnload() { return true; }
    virtual void unloadSteps() {}
    // Runs each time the window becomes the program's active window, the first showing included.
    virtual void activateSteps() {}

    // Enter anywhere the focused control leaves it clicks the default command;
    // a focused button takes Enter itself. Esc clicks the cancel command.
    // A disabled or missing command does nothing.
    void setDefaultCommand(QPushButton* button) { defaultCommand_ = button; }
    void setCancelCommand(QPushButton* button) { cancelCommand_ = button; }
    QPushButton* defaultCommand() const { return defaultCommand_; }
    QPushButton* cancelCommand() const { return cancelCommand_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    WindowOwner& owner_;
    QPointer<QPushButton> defaultCommand_;
    QPointer<QPushButton> cancelCommand_;
};
