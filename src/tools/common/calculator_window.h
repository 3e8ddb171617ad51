#pragma once
// What every workshop calculator window stands on: a fixed border without a
// maximise button, rows of caption, field and unit, the binding table of its
// fields (no spin controls), the program's shared pointers, dragging by its
// background, and the way to the main window.
//
// A calculator declares its controls in its constructor (addRow, addField,
// addCommands, dragBy) and in its load steps calls applyCustomCursors() and
// copyMainWindowIcon().

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "desktop/form.h"
#include "widgets/field_binding.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class NumericField;
class NumberText;
class frm_spoke_len;

// One row of a calculator's grid, as the window names its controls, and how
// its field takes keys. Calculators have no spin controls and no minus.
struct CalculatorRowSpec {
    QString captionName{};  // objectName of the caption label
    QString caption{};      // its text
    QString fieldName{};    // objectName of the field
    QString unitName{};     // objectName of the unit label; empty: no unit label
    QString unit{};         // its text ("mm")
    int maxLength = 0;      // 0: no limit
    bool allowDecimal = true;
};

// A command button: the default command takes Enter, the cancel command Esc.
enum class CommandRole { Plain, Default, Cancel };
struct CalculatorCommand {
    QPushButton** button = nullptr;  // where the window keeps it; null: a stretch in the row
    QString name{};
    QString text{};
    std::function<void()> onClick{};
    CommandRole role = CommandRole::Plain;
};

// What the calculators take from the main window: its fields as they stand.
struct MainWindowValues {
    bool loaded = false;  // while it is not loaded, every text is empty and every number 0
    QString tension{};
    QString rightTension{};
    QString spokeCount{};
    std::int16_t spokeSplit = 0;  // a SpokeSplit
    QString rimDiameter{};
    QString modulus{};
    QString spokeDiameter{};
    QString spokeArea{};
    QString flangeDiameter{};
    QString leftSpokeLength{};  // the left length's result line
    // The length the main window recommends: its last left length less the
    // stretch under tension.
    double recommendedLeftLength = 0;
};

struct CalculatorRow {
    QLabel* caption = nullptr;
    NumericField* field = nullptr;
    QLabel* unit = nullptr;
};

class CalculatorWindow : public Form {
    Q_OBJECT
  public:
    CalculatorWindow(WindowOwner& owner, const QString& name, const QString& title);
    ~CalculatorWindow() override;

    // The main window, when it is loaded.
    frm_spoke_len* mainWindow() const;
    // The main window's values.
    MainWindowValues mainValues() const;

  protected:
    // Adds caption, field and unit as the next row of grid (columns 0, 1, 2),
    // children of grid's widget; the field has the calculators' width and is bound.
    CalculatorRow addRow(QGridLayout& grid, const CalculatorRowSpec& row);
    // A bound field of the given width outside the grid rows.
    NumericField* addField(const QString& name, QWidget* parent, int width, int maxLength = 0,
                           bool allowDecimal = true);
    // The command buttons side by side, each with its click and role.
    QHBoxLayout* addCommands(std::initializer_list<CalculatorCommand> commands);
    // The program's number conversions, with its decimal separator.
    NumberText numbers() const;

    // The window moves when dragged by its background or any of `surfaces`.
    void dragBy(const QList<QWidget*>& surfaces = {});
    // Buttons, options and lists get the shared pointers (once they are loaded).
    void applyCustomCursors();
    // The calculator wears the main window's icon.
    void copyMainWindowIcon();

    // Once the layout is set: the window keeps the size its contents need.
    void fixBorder();

    // A window the user may size: its place and size in twips, kept in the
    // settings file under section; the defaults where nothing readable is kept.
    struct SizablePlace {
        double left = 0, top = 0, width = 0, height = 0;
    };
    void makeSizable();
    void restoreSizablePlace(const QString& section, const SizablePlace& defaults);
    // Nothing is kept while the window is minimised or maximised.
    void storeSizablePlace(const QString& section);

    // A failed calculation: the labels of its results go empty and the beep sounds.
    void failCalculation(std::initializer_list<QLabel*> results);

    bool event(QEvent* event) override;

  private:
    void bind(NumericField* field, int maxLength, bool allowDecimal);
    // No calculator grows wider than its screen: the widest label gives up
    // what the screen lacks and shows its text cut short with "...", the whole
    // text in its tooltip; it takes the room back when its text fits again.
    void keepWithinScreenWidth();

    FieldBinder* binder_ = nullptr;
};
