#pragma once
// A top-level window of the program. The window owner creates it and runs its
// load steps ("loaded"); showing and hiding keep it; unloading destroys it.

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

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    WindowOwner& owner_;
};
