#pragma once
// A wheel window states once, in a constant table, each quantity it holds for
// both sides of the hub: the two controls and their names, how the fields step,
// and where a side's values keep it. The window builds its controls, bindings,
// side pairs, colour and drag lists from that one table.

#include <QComboBox>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "widgets/field_binding.h"
#include "widgets/numeric_field.h"
#include "widgets/spin_button.h"

class QLabel;

enum class Side { Left = 0, Right = 1 };

template <class Window, class Values>
struct SideRow {
    template <class Control>
    using Member = Control* Window::*;
    using Pair = std::array<const char*, 2>;

    // The controls' objectNames, left then right; a row holds fields or lists.
    Pair names{};
    // Their spin controls' objectNames; null: the row has none.
    Pair spinNames{};
    std::array<Member<NumericField>, 2> fields{};
    std::array<Member<SpinButton>, 2> spins{};
    std::array<Member<QComboBox>, 2> lists{};
    // Key filter, length, steps and limits of both fields; the field and spin are the row's.
    FieldBinding steps{};
    // The fields a step changes instead of the row's own (an area steps its diameter).
    std::array<Member<NumericField>, 2> stepTargets{};
    // Where a side's values keep the text; null: not kept there.
    QString Values::*text = nullptr;
    // Where they keep a list's selected entry.
    std::int16_t Values::*index = nullptr;
    // Where the row shows: its frame, its row in the frame's grid, its caption and
    // unit (null: the window places its own control there).
    const char* frameName = nullptr;
    int gridRow = 0;
    const char* caption = nullptr;
    const char* unit = nullptr;
    const char* unitName = nullptr;
    // The caption's objectName and the window's member that keeps it; null: the
    // caption has no name of its own.
    const char* captionName = nullptr;
    Member<QLabel> captionLabel = nullptr;

    bool isList() const { return lists[0] != nullptr; }
    bool stepping() const { return steps.upStep != 0 || steps.downStep != 0; }
    NumericField* field(const Window& window, Side side) const { return window.*fields[std::size_t(side)]; }
    QComboBox* list(const Window& window, Side side) const { return window.*lists[std::size_t(side)]; }
    // The field or list of one side.
    QWidget* control(const Window& window, Side side) const {
        if (isList()) return list(window, side);
        return field(window, side);
    }
};

template <class Window, class Values>
using SideTable = std::span<const SideRow<Window, Values>>;

// The ways a window makes its controls; each names what it makes.
struct SideControlMakers {
    std::function<NumericField*(const QString&, QWidget*)> field;
    std::function<SpinButton*(const QString&, QWidget*)> spin;
    std::function<QComboBox*(const QString&, QWidget*)> list{};
};

// Makes one row's fields (or lists) and spin controls as members of the window,
// in the row's frame, left before right, so that Tab goes along the row.
template <class Window, class Values>
void MakeSideRow(Window& window, const SideRow<Window, Values>& row, const SideControlMakers& make) {
    QWidget* parent = &window;
    if (row.frameName) parent = window.template findChild<QWidget*>(QString::fromLatin1(row.frameName));
    for (std::size_t i = 0; i < 2; ++i) {
        const QString name = QString::fromLatin1(row.names[i]);
        if (row.isList())
            window.*row.lists[i] = make.list(name, parent);
        else
            window.*row.fields[i] = make.field(name, parent);
        if (row.spinNames[i]) window.*row.spins[i] = make.spin(QString::fromLatin1(row.spinNames[i]), parent);
    }
}

// Every row of the table, in its order.
template <class Window, class Values>
void MakeSideRows(Window& window, const SideTable<Window, Values>& table, const SideControlMakers& make) {
    for (const auto& row : table) MakeSideRow(window, row, make);
}

// The table's field rows as binder rows, both sides; `finish` adds what every row does
// after a step and on Enter.
template <class Window, class Values>
std::vector<FieldBinding> SideBindings(const Window& window, const SideTable<Window, Values>& table,
                                       const std::function<void(FieldBinding&)>& finish) {
    std::vector<FieldBinding> rows;
    for (const auto& row : table) {
        if (row.isList() || !row.stepping()) continue;
        for (std::size_t i = 0; i < 2; ++i) {
            FieldBinding b = row.steps;
            b.field = window.*row.fields[i];
            b.spin = row.spins[i] ? window.*row.spins[i] : nullptr;
            b.stepTarget = row.stepTargets[i] ? window.*row.stepTargets[i] : nullptr;
            finish(b);
            rows.push_back(std::move(b));
        }
    }
    return rows;
}

// The field pairs (left, right) in the table's order; lists are left out.
template <class Window, class Values>
std::vector<std::pair<NumericField*, NumericField*>> SideFieldPairs(const Window& window,
                                                                    const SideTable<Window, Values>& table) {
    std::vector<std::pair<NumericField*, NumericField*>> pairs;
    for (const auto& row : table)
        if (!row.isList()) pairs.emplace_back(window.*row.fields[0], window.*row.fields[1]);
    return pairs;
}

// One side's fields and lists in the table's order.
template <class Window, class Values>
std::vector<QWidget*> SideControls(const Window& window, const SideTable<Window, Values>& table, Side side) {
    std::vector<QWidget*> controls;
    for (const auto& row : table) controls.push_back(row.control(window, side));
    return controls;
}

// The row of another window's table that keeps the same value as `row` (the same
// member of the side's values); null: none does.
template <class Other, class Window, class Values>
const SideRow<Other, Values>* MatchingSideRow(const SideTable<Other, Values>& table,
                                              const SideRow<Window, Values>& row) {
    for (const auto& other : table)
        if ((row.text && other.text == row.text) || (row.index && other.index == row.index)) return &other;
    return nullptr;
}
