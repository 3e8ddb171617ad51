/*
 * Wires each table row's field once. The binder stores the row, sets the field's length and key
 * rules, and connects the arrow keys, spin control and Enter to handlers. Those handlers hold a
 * pointer to the stored row, and step reads its steps, limits and hooks at each press. PairFields
 * links two fields so that a change in either rewrites the other. A quiet hook and an accepts hook
 * can hold that back.
 */
#include "widgets/field_binding.h"

#include <utility>

#include "core/coupling.h"
#include "core/field_editing.h"
#include "core/spoke.h"
#include "widgets/numeric_field.h"
#include "widgets/spin_button.h"

// Held through unique_ptr in rows_, so the Row pointers captured by the handlers stay valid when
// the vector grows.
struct FieldBinder::Row {
    FieldBinding binding;
    // A row steps when either step is nonzero.
    bool steps() const { return binding.upStep != 0 || binding.downStep != 0; }
};

FieldBinder::FieldBinder(QObject* parent, Platform& platform, std::function<NumberText()> numbers)
    : QObject(parent), platform_(platform), numbers_(std::move(numbers)) {}

FieldBinder::~FieldBinder() = default;

void FieldBinder::bind(const std::vector<FieldBinding>& rows) {
    for (const auto& row : rows) bind(row);
}

void FieldBinder::bind(const FieldBinding& binding) {
    NumericField* field = binding.field;
    // A row without a field is neither stored nor wired.
    if (!field) return;
    rows_.push_back(std::make_unique<Row>(Row{binding}));
    const Row* row = rows_.back().get();

    field->setMaxLengthOrNone(binding.maxLength);
    // The lambda holds its own copy of numbers_ and asks it for the separator at each key, not
    // once here.
    field->setKeyFilter(
        platform_, [numbers = numbers_] { return numbers().separator(); }, binding.allowDecimal,
        binding.allowMinus);

    // A field whose row has no steps gets no Up or Down listener, so NumericField passes those
    // keys on to the line edit.
    if (row->steps()) {
        connect(field, &NumericField::upPressed, this, [this, row] { step(*row, StepDirection::Up); });
        connect(field, &NumericField::downPressed, this, [this, row] { step(*row, StepDirection::Down); });
        if (binding.spin) {
            connect(binding.spin, &SpinButton::SpinUp, this, [this, row] { step(*row, StepDirection::Up); });
            connect(binding.spin, &SpinButton::SpinDown, this,
                    [this, row] { step(*row, StepDirection::Down); });
        }
    }
    // Without onEnter nothing listens, and Enter goes on to the window's default command.
    if (binding.onEnter) connect(field, &NumericField::enterPressed, this, [row] { row->binding.onEnter(); });
}

void FieldBinder::step(const Row& row, StepDirection direction) {
    const FieldBinding& b = row.binding;
    NumericField* target = b.stepTarget ? b.stepTarget : b.field;
    // Runs before the face is read, so a snap made here is the value that gets stepped.
    if (b.beforeStep) b.beforeStep(direction);
    const bool up = direction == StepDirection::Up;
    // For a spoke count stepping up, this passes a step of 4 and the limit 96, and the step and
    // limit come from the same direction.
    SpinFieldValue(target->face(), up ? b.upStep : b.downStep, up ? b.upLimit : b.downLimit, numbers_(),
                   platform_);
    // Runs whatever SpinFieldValue did, so the window recalculates even after a refused step.
    if (b.afterStep) b.afterStep();
}

// Linear search that returns the first row bound to the field, or null.
const FieldBinder::Row* FieldBinder::find(const NumericField* field) const {
    for (const auto& row : rows_)
        if (row->binding.field == field) return row.get();
    return nullptr;
}

void FieldBinder::stepUp(const NumericField* field) {
    // An unbound field, or one whose row has no steps, is left as it is.
    if (const Row* row = find(field); row && row->steps()) step(*row, StepDirection::Up);
}

void FieldBinder::stepDown(const NumericField* field) {
    if (const Row* row = find(field); row && row->steps()) step(*row, StepDirection::Down);
}

FieldBinding SpokeCountBinding(NumericField* field, SpinButton* spin) {
    return FieldBinding{
        .field = field,
        .allowDecimal = false,
        .maxLength = 3,
        .spin = spin,
        .upStep = 4.0f,
        .upLimit = 96,
        .downStep = -4.0f,
        .downLimit = 6,
        .beforeStep = [field](StepDirection direction) { SnapSpokeCountForStep(field->face(), direction); }};
}

FieldBinder* BindFields(QObject* window, Platform& platform, std::function<NumberText()> numbers,
                        const std::vector<FieldBinding>& rows) {
    // The binder is a child of the window, so Qt deletes it along with its rows when the window
    // goes.
    auto* binder = new FieldBinder(window, platform, std::move(numbers));
    binder->bind(rows);
    return binder;
}

namespace {
// Three outcomes. Quiet clears both marks and writes nothing. A value turned down by accepts
// clears only the other field's mark. Otherwise CoupleOnChange writes the other field.
void coupleOrQuiet(NumericField& changed, NumericField& other, const std::function<NumberText()>& numbers,
                   const std::function<QString(double)>& convert, const std::function<bool()>& quiet,
                   const std::function<bool(double)>& accepts) {
    if (quiet && quiet()) {
        changed.setChangedMark(false);
        other.setChangedMark(false);
        return;
    }
    // The text is cleaned with the current separator before accepts judges it as a number.
    if (accepts && !accepts(numbers().clean(changed.text()))) {
        other.setChangedMark(false);
        return;
    }
    CoupleOnChange(changed.face(), other.face(), numbers(), convert);
}
}  // namespace

void PairFields(NumericField& a, NumericField& b, std::function<NumberText()> numbers,
                std::function<QString(double)> aToB, std::function<QString(double)> bToA,
                std::function<bool()> quiet, std::function<bool(double)> accepts) {
    // Each handler lives as long as the field it writes.
    QObject::connect(&a, &QLineEdit::textChanged, &b, [&a, &b, numbers, aToB, quiet, accepts] {
        coupleOrQuiet(a, b, numbers, aToB, quiet, accepts);
    });
    QObject::connect(&b, &QLineEdit::textChanged, &a, [&a, &b, numbers, bToA, quiet, accepts] {
        coupleOrQuiet(b, a, numbers, bToA, quiet, accepts);
    });
}

void PairSpokeSizeFields(NumericField& dia, NumericField& csa, std::function<NumberText()> numbers,
                         std::function<bool()> quiet) {
    // Both directions format with two decimals through the current NumberText.
    const auto toArea = [numbers](double d) {
        return numbers().pattern(AreaFromDiameter(d), QStringLiteral("0.00"));
    };
    const auto toDia = [numbers](double area) {
        return numbers().pattern(DiameterFromArea(area), QStringLiteral("0.00"));
    };
    // No accepts hook is given, so every value couples.
    PairFields(dia, csa, numbers, toArea, toDia, std::move(quiet));
}
