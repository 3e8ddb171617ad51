// Moving values between the hub's two sides: the Edit commands that swap or
// copy every side field at once, and dragging single values between fields.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "core/field_editing.h"
#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "widgets/numeric_field.h"
#include "widgets/value_drag.h"

std::vector<std::pair<NumericField*, NumericField*>> frm_spoke_len::sideFieldPairs() const {
    // The area moves before the diameter.
    return {{txt_hub_half_width, txt_hub_half_width2},
            {txt_flange_dia, txt_flange_dia2},
            {txt_flange_hole_dia, txt_flange_hole_dia2},
            {txt_modulus, txt_modulus2},
            {txtSpokeEndDia, txtSpokeEndDia2},
            {txt_csa, txt_csa2},
            {txt_dia, txt_dia2}};
}

void frm_spoke_len::mnuSwapLR_Click() {
    bCalculating = true;
    // The texts change places exactly; the spoke size pair must not rewrite one
    // side's diameter from its new area in between.
    const bool wasSettingFields = bSettingFields;
    bSettingFields = true;
    const auto pairs = sideFieldPairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i == 5) SwapListIndex(*lst_cross_pattern, *lst_cross_pattern2);  // the table's order
        SwapFieldText(pairs[i].first->face(), pairs[i].second->face());
    }
    bSettingFields = wasSettingFields;
    bCalculating = false;
    cmd_calc_Click();
}

void frm_spoke_len::copySides(bool rightToLeft) {
    for (const auto& [left, right] : sideFieldPairs()) {
        if (rightToLeft)
            left->setText(right->text());
        else
            right->setText(left->text());
    }
    cmd_calc_Click();
}

void frm_spoke_len::mnuCopyRL_Click() {
    copySides(true);
}

void frm_spoke_len::mnuCopyLR_Click() {
    copySides(false);
}

void frm_spoke_len::mnuDragDrop_Click() {
    // Either item flips both, so a click on the checked one switches as well.
    const bool copy = owner().dragDropMode() != DragDropMode::Copy;
    mnuDragDropCopy->setChecked(copy);
    mnuDragDropSwap->setChecked(!copy);
    owner().setDragDropMode(copy ? DragDropMode::Copy : DragDropMode::Swap);
}

void frm_spoke_len::buildSideEditing() {
    const auto action = [this](const char* name, const QString& caption, bool checkable) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        return a;
    };
    mnuSwapLR = action("mnuSwapLR", QStringLiteral("Swap L-R"), false);
    mnuCopyRL = action("mnuCopyRL", QStringLiteral("Copy R-L"), false);
    mnuCopyLR = action("mnuCopyLR", QStringLiteral("Copy L-R"), false);
    mnuDragDropSwap = action("mnuDragDropSwap", QStringLiteral("Swap Values"), true);
    mnuDragDropCopy = action("mnuDragDropCopy", QStringLiteral("Copy values"), true);
    const bool copy = owner().dragDropMode() == DragDropMode::Copy;
    mnuDragDropSwap->setChecked(!copy);
    mnuDragDropCopy->setChecked(copy);
    connect(mnuSwapLR, &QAction::triggered, this, &frm_spoke_len::mnuSwapLR_Click);
    connect(mnuCopyRL, &QAction::triggered, this, &frm_spoke_len::mnuCopyRL_Click);
    connect(mnuCopyLR, &QAction::triggered, this, &frm_spoke_len::mnuCopyLR_Click);
    for (QAction* a : {mnuDragDropSwap, mnuDragDropCopy})
        connect(a, &QAction::triggered, this, &frm_spoke_len::mnuDragDrop_Click);

    // One calculation after a drop, also when the drop picked a cross pattern.
    valueDrag = new ValueDrag(owner(),
                              ValueDrag::Hooks{.dropping = [this] { bCalculating = true; },
                                               .dropped =
                                                   [this] {
                                                       bCalculating = false;
                                                       cmd_calc_Click();
                                                   }},
                              this);
    for (const auto& [left, right] : sideFieldPairs()) {
        valueDrag->addField(left);
        valueDrag->addField(right);
    }
    valueDrag->addList(lst_cross_pattern);
    valueDrag->addList(lst_cross_pattern2);
    for (QWidget* w : std::initializer_list<QWidget*>{this, fra_wheel, fra_hub, fra_spoke, Frame2,
                                                      lbl_corrected_spoke_len, txt_tension_N})
        valueDrag->addNoDrop(w);
    owner().setDragModeLabel(lblDragMode);
}
