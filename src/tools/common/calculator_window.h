#pragma once
// What every workshop calculator window stands on: a fixed border without a
// maximise button, rows of caption, field and unit, the binding table of its
// fields (no spin controls), the program's shared pointers, dragging by its
// background, and the way to the main window.
//
// A calculator builds its controls in its constructor (addRow, makeButton,
// bindRows, dragBy), marks its default and cancel commands (Form), and in its
// load steps calls applyCustomCursors() and copyMainWindowIcon().

#include <QList>
#include <QString>
#include <initializer_list>
#include <vector>

#include "field_binding.h"
#include "form.h"

class QGridLayout;
class QLabel;
class QPushButton;
class NumericField;
class NumberText;
class frm_spoke_len;

// One row of a calculator's grid, as the window names its controls.
struct CalculatorRowNames {
    QString captionName{};  // objectName of the caption label
    QString caption{};      // its text
    QString fieldName{};    // objectName of the field
    QString unitName{};     // objectName of the unit label; empty: no unit label
    QString unit{};         // its text ("mm")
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
    // The text of one of the main window's fields; empty while it is not loaded.
    QString mainFieldText(NumericField* frm_spoke_len::*field) const;
    // The left spoke length the main window recommends: its last length less
    // the stretch under tension; 0 while it is not loaded.
    double mainRecommendedLeftLength() const;

  protected:
    // Adds caption, field and unit as the next row of grid (columns 0, 1, 2),
    // children of grid's widget.
    CalculatorRow addRow(QGridLayout& grid, const CalculatorRowNames& names);
    // A button named and captioned as given.
    QPushButton* makeButton(const QString& name, const QString& text);

    // Binds the fields' key filter, maximum length and Enter. Calculators have
    // no spin controls: a row's spin is ignored.
    void bindRows(std::vector<FieldBinding> rows);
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

    // A failed calculation: the labels of its results go empty and the beep sounds.
    void failCalculation(std::initializer_list<QLabel*> results);
    // True when every value is a finite number. Otherwise (an overflow, or a
    // division that has no answer) the calculation failed as above.
    bool finiteResults(std::initializer_list<double> values, std::initializer_list<QLabel*> results);

    FieldBinder* binder() const { return binder_; }

  private:
    FieldBinder* binder_ = nullptr;
};
