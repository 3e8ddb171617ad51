#pragma once
// The one object that owns every window of the program and the program's
// globals. Windows reach each other and the globals through it.

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/number_text.h"
#include "document/calculator_settings.h"
#include "widgets/value_drag_host.h"

class Form;
class Platform;
class QWidget;
class clsFormManipulation;

struct ProgramGlobals {
    QString AppFolder;                    // the program's folder, ending with "/"
    QString IniFilePath;                  // "lacetrov.ini" beside the program or in the user's folder
    QString DesignFilePath;               // the design file Load and Save propose: the last one chosen
    QString ShownDesignFile;              // the file the shown design was last read from or saved to
    QString StartDesignFile;              // a design named on the command line, read after "default.spk"
    QString DecimalSeparator;             // set once at start-up
    QString HelpFile;                     // the help folder the help viewer shows, ending with "/"
    std::uint32_t NearSpokeColor = 0;     // left side, 0x00BBGGRR
    std::uint32_t FarSpokeColor = 65280;  // right side
};

// The program's own pointers, loaded once at start-up and shared by every
// window: buttons and the spin controls' rest state, spin up, spin down.
// Empty until loaded; windows then keep Qt's pointers.
struct SharedCursors {
    std::optional<QCursor> curNormal;
    std::optional<QCursor> curUP;
    std::optional<QCursor> curDOWN;
    bool loaded() const { return curNormal && curUP && curDOWN; }
};

class WindowOwner : public ValueDragHost {
  public:
    using Factory = std::function<Form*(WindowOwner&)>;

    explicit WindowOwner(Platform& platform);
    ~WindowOwner() override;
    WindowOwner(const WindowOwner&) = delete;
    WindowOwner& operator=(const WindowOwner&) = delete;

    Platform& platform() const { return platform_; }
    ProgramGlobals& globals() { return globals_; }
    const ProgramGlobals& globals() const { return globals_; }
    QString programFolder() const override { return globals_.AppFolder; }
    // Number conversions with the program's decimal separator.
    NumberText numbers() const override {
        return NumberText(
            globals_.DecimalSeparator.isEmpty() ? QStringLiteral(".") : globals_.DecimalSeparator,
            &platform_);
    }

    // The one window-manipulation object every window shares.
    clsFormManipulation& forms() const { return *manipulation_; }
    SharedCursors& cursors() { return cursors_; }
    const SharedCursors& cursors() const { return cursors_; }
    // Gives window's buttons and spin controls the shared pointers, once they are loaded.
    void applyCustomCursors(QWidget* window);
    CalculatorSettings& calculatorSettings() { return calculatorSettings_; }
    const CalculatorSettings& calculatorSettings() const { return calculatorSettings_; }
    DragDropMode dragDropMode() const override { return dragDropMode_; }
    void setDragDropMode(DragDropMode mode) { dragDropMode_ = mode; }
    // The label that shows the mode while a value is dragged (the main window's).
    QWidget* dragModeLabel() const override { return dragModeLabel_; }
    void setDragModeLabel(QWidget* label) { dragModeLabel_ = label; }

    // Tells the owner how to create the window called name.
    void registerForm(const QString& name, Factory factory);

    // Whether a window called name can be created.
    bool knows(const QString& name) const { return factories_.count(name) != 0; }
    // The names of every window that can be created, in name order.
    QStringList registeredNames() const;

    // The loaded window called name, creating and loading it (hidden) when needed.
    // Null when no such window is known.
    Form* load(const QString& name);
    // The loaded window called name, or null.
    Form* find(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const {
        return qobject_cast<T*>(find(name));
    }
    template <typename T>
    T* load(const QString& name) {
        return qobject_cast<T*>(load(name));
    }

    // Opens a tool window: loads it when needed, shows it, brings a minimised
    // one back to its normal size, and puts it in front. Null when unknown.
    Form* showTool(const QString& name);

    bool isLoaded(const Form* form) const;
    QList<Form*> loadedForms() const;

    // Runs the window's unload steps, hides it and destroys it.
    void unload(Form* form);
    void unload(const QString& name);

    // Called when a form is destroyed by other means.
    void forget(Form* form);

  private:
    Platform& platform_;
    ProgramGlobals globals_;
    std::unique_ptr<clsFormManipulation> manipulation_;
    SharedCursors cursors_;
    CalculatorSettings calculatorSettings_;
    DragDropMode dragDropMode_ = DragDropMode::Swap;
    QPointer<QWidget> dragModeLabel_;
    std::map<QString, Factory> factories_;
    QList<QPointer<Form>> forms_;
};
