#pragma once
// A window states once, in a table, how each of its numeric fields behaves:
// key filter, maximum length, spin control, steps and limits, what Enter does.
// The binder wires fields, spin controls and arrow keys from that table.

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "core/field_editing.h"
#include "core/number_text.h"

class NumericField;
class Platform;
class SpinButton;

struct FieldBinding {
    NumericField* field = nullptr;
    bool allowDecimal = true;
    bool allowMinus = false;
    int maxLength = 0;  // 0: no limit
    // The spin control beside the field, if any; its SpinUp and SpinDown step like Up and Down.
    SpinButton* spin = nullptr;
    // Steps and exclusive limits; a row with both steps 0 does not step.
    float upStep = 0;
    int upLimit = 0;
    float downStep = 0;
    int downLimit = 0;
    // Runs before every step (a spoke count first moves to a multiple of four).
    std::function<void(StepDirection)> beforeStep{};
    // The field a step changes; null: the field itself (an area field steps its diameter).
    NumericField* stepTarget = nullptr;
    // Runs after every step, made or refused (the window recalculates).
    std::function<void()> afterStep{};
    // Runs when Enter is pressed in the field.
    std::function<void()> onEnter{};
};

class FieldBinder : public QObject {
    Q_OBJECT
  public:
    // `numbers` is asked at every use: the separator is found after the window is built.
    FieldBinder(QObject* parent, Platform& platform, std::function<NumberText()> numbers);
    ~FieldBinder() override;

    void bind(const FieldBinding& row);
    void bind(const std::vector<FieldBinding>& rows);

    // What a spin control's SpinUp/SpinDown or the field's arrow keys do.
    void stepUp(const NumericField* field);
    void stepDown(const NumericField* field);

  private:
    struct Row;
    void step(const Row& row, StepDirection direction);
    const Row* find(const NumericField* field) const;

    Platform& platform_;
    std::function<NumberText()> numbers_;
    std::vector<std::unique_ptr<Row>> rows_;
};

// A wheel window's spoke count: a whole number of up to three digits, stepped
// by four between 6 and 96 once it stands on the grid of fours. The window adds
// what a step and Enter start.
FieldBinding SpokeCountBinding(NumericField* field, SpinButton* spin);

// Binds the rows on a binder owned by `window`; the binder is returned for later rows.
FieldBinder* BindFields(QObject* window, Platform& platform, std::function<NumberText()> numbers,
                        const std::vector<FieldBinding>& rows);

// Two fields that show one quantity in two forms keep each other in step:
// a change of either writes the other (with aToB or bToA). While `quiet` says
// so (a window filling its fields), nothing is written and both changed marks
// are cleared, so the pair starts in step afterwards. A value `accepts` turns
// down (a rim of zero) leaves the other field as it is.
void PairFields(NumericField& a, NumericField& b, std::function<NumberText()> numbers,
                std::function<QString(double)> aToB, std::function<QString(double)> bToA,
                std::function<bool()> quiet = {}, std::function<bool(double)> accepts = {});

// A spoke's diameter field and its cross-sectional area field: each writes the
// other with two decimals, so the area a calculation reads is the area shown.
void PairSpokeSizeFields(NumericField& dia, NumericField& csa, std::function<NumberText()> numbers,
                         std::function<bool()> quiet = {});
