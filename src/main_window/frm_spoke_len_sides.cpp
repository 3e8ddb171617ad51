// Moving values between the hub's two sides: the Edit commands that swap or
// copy every side field at once, and dragging single values between fields.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>

#include "core/field_editing.h"
#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "widgets/numeric_field.h"
#include "widgets/value_drag.h"

namespace {

using W = frm_spoke_len;

// Every quantity of both sides, in the order Tab visits them and the Edit
// commands move them: an area moves before its diameter, so a copied diameter
// text stands as it was.
const W::SideRowSpec kSideRows[] = {
    {.names = {"txt_hub_half_width", "txt_hub_half_width2"},
     .spinNames = {"spnCentre2Flange", "spnCentre2Flange2"},
     .fields = {&W::txt_hub_half_width, &W::txt_hub_half_width2},
     .spins = {&W::spnCentre2Flange, &W::spnCentre2Flange2},
     .steps = {.maxLength = 6, .upStep = 1.0f, .upLimit = 500, .downStep = -1.0f, .downLimit = 0},
     .text = &SideSpec::centreToFlange,
     .frameName = "fra_hub",
     .gridRow = 1,
     .caption = "Centre to flange distance",
     .unit = "mm",
     .unitName = "lblUnitCentre"},
    {.names = {"txt_flange_dia", "txt_flange_dia2"},
     .spinNames = {"spnFlangeDia", "Spin1"},
     .fields = {&W::txt_flange_dia, &W::txt_flange_dia2},
     .spins = {&W::spnFlangeDia, &W::Spin1},
     .steps = {.upStep = 1.0f, .upLimit = 500, .downStep = -1.0f, .downLimit = 0},
     .text = &SideSpec::flangeDiameter,
     .frameName = "fra_hub",
     .gridRow = 2,
     .caption = "Effective flange diameter",
     .unit = "mm",
     .unitName = "lblUnitFlange"},
    {.names = {"txt_flange_hole_dia", "txt_flange_hole_dia2"},
     .spinNames = {"spnFlangeHoleDia", "Spin2"},
     .fields = {&W::txt_flange_hole_dia, &W::txt_flange_hole_dia2},
     .spins = {&W::spnFlangeHoleDia, &W::Spin2},
     .steps = {.upStep = 0.1f, .upLimit = 10, .downStep = -0.1f, .downLimit = 0},
     .text = &SideSpec::flangeHoleDiameter,
     .frameName = "fra_hub",
     .gridRow = 3,
     .caption = "Flange hole diameter",
     .unit = "mm",
     .unitName = "lblUnitHole"},
    {.names = {"txt_modulus", "txt_modulus2"},
     .spinNames = {"spnModulus", "spnModulus2"},
     .fields = {&W::txt_modulus, &W::txt_modulus2},
     .spins = {&W::spnModulus, &W::spnModulus2},
     .steps = {.upStep = 1.0f, .upLimit = 300, .downStep = -1.0f, .downLimit = 1},
     .text = &SideSpec::modulus,
     .frameName = "fra_spoke",
     .gridRow = 1,
     .caption = "Modulus of elasticity",
     .unit = "GPa",
     .unitName = "lblUnitModulus"},
    // The area shares its diameter's place and has no spin of its own: its
    // arrows step the diameter, hidden while the area shows.
    {.names = {"txt_csa", "txt_csa2"},
     .fields = {&W::txt_csa, &W::txt_csa2},
     .steps = {.upStep = 0.1f, .upLimit = 4, .downStep = -0.1f, .downLimit = 0},
     .stepTargets = {&W::txt_dia, &W::txt_dia2},
     .text = &SideSpec::spokeArea,
     .frameName = "fra_spoke",
     .gridRow = 3},
    {.names = {"txt_dia", "txt_dia2"},
     .spinNames = {"spnSpokeDia", "spnSpokeDia2"},
     .fields = {&W::txt_dia, &W::txt_dia2},
     .spins = {&W::spnSpokeDia, &W::spnSpokeDia2},
     .steps = {.upStep = 0.1f, .upLimit = 4, .downStep = -0.1f, .downLimit = 0},
     .text = &SideSpec::spokeDiameter,
     .frameName = "fra_spoke",
     .gridRow = 3},
    {.names = {"txtSpokeEndDia", "txtSpokeEndDia2"},
     .spinNames = {"spnSpokeEndDia", "spnSpokeEndDia2"},
     .fields = {&W::txtSpokeEndDia, &W::txtSpokeEndDia2},
     .spins = {&W::spnSpokeEndDia, &W::spnSpokeEndDia2},
     .steps = {.upStep = 0.1f, .upLimit = 4, .downStep = -0.1f, .downLimit = 0},
     .text = &SideSpec::spokeEndDiameter,
     .frameName = "fra_spoke",
     .gridRow = 4,
     .unit = "mm",
     .unitName = "lblUnitEnd"},
    // Swapped with the other rows, never copied.
    {.names = {"lst_cross_pattern", "lst_cross_pattern2"},
     .lists = {&W::lst_cross_pattern, &W::lst_cross_pattern2},
     .index = &SideSpec::crossPattern,
     .frameName = "fra_spoke",
     .gridRow = 5},
    {.names = {"cboHubType", "cboHubType2"},
     .lists = {&W::cboHubType, &W::cboHubType2},
     .index = &SideSpec::hubType,
     .frameName = "fra_hub",
     .gridRow = 6,
     .caption = "Hub type"},
    {.names = {"txt_exit_offset", "txt_exit_offset2"},
     .spinNames = {"spnExitOffset", "spnExitOffset2"},
     .fields = {&W::txt_exit_offset, &W::txt_exit_offset2},
     .spins = {&W::spnExitOffset, &W::spnExitOffset2},
     .steps = {.maxLength = 6, .upStep = 0.1f, .upLimit = 10, .downStep = -0.1f, .downLimit = 0},
     .text = &SideSpec::exitOffset,
     .frameName = "fra_hub",
     .gridRow = 7,
     .caption = "Exit offset (straight-pull)",
     .unit = "mm",
     .unitName = "lblUnitExitOffset"},
};

}  // namespace

frm_spoke_len::SideRows frm_spoke_len::sideRows() {
    // Every row-by-row operation below walks this table, so its order is the order of swapping,
    // copying and drag registration.
    return kSideRows;
}

// The flags are rolled back when the inner block closes, so the one calculation at the end runs
// with both flags at their earlier values.
void frm_spoke_len::mnuSwapLR_Click() {
    {
        // The lists' changes start no calculation of their own.
        const QScopedValueRollback calculating(bCalculating, true);
        // The texts change places exactly; the spoke size pair must not rewrite
        // one side's diameter from its new area in between.
        const QScopedValueRollback settingFields(bSettingFields, true);
        for (const SideRowSpec& row : sideRows()) {
            // List rows swap their selected index; field rows swap the raw text of their face, so
            // no value is reformatted on the way.
            if (row.isList())
                SwapListIndex(*row.list(*this, Side::Left), *row.list(*this, Side::Right));
            else
                SwapFieldText(row.field(*this, Side::Left)->face(), row.field(*this, Side::Right)->face());
        }
        // The rim turned round: its holes now sit towards the other side.
        txt_rim_offset->setText(NegatedNumberText(txt_rim_offset->text()));
    }
    cmd_calc_Click();
}

// Copies the text of every field row from one side to the other. List rows, hub type among them,
// and the rim offset are left as they are.
void frm_spoke_len::copySides(bool rightToLeft) {
    const Side from = rightToLeft ? Side::Right : Side::Left;
    const Side to = rightToLeft ? Side::Left : Side::Right;
    for (const SideRowSpec& row : sideRows())
        if (!row.isList()) row.field(*this, to)->setText(row.field(*this, from)->text());
    // One calculation after all rows are copied.
    cmd_calc_Click();
}

void frm_spoke_len::mnuCopyRL_Click() {
    // Right to left: from is Right, to is Left.
    copySides(true);
}

// Left to right: from is Left, to is Right.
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

// Makes the Edit actions as children of the window, so buildMenus can find them by name. It
// connects their commands and registers every side control for dragging.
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
    // The two mode items start checked to match the owner's current mode, exactly one of them
    // checked.
    const bool copy = owner().dragDropMode() == DragDropMode::Copy;
    mnuDragDropSwap->setChecked(!copy);
    mnuDragDropCopy->setChecked(copy);
    connect(mnuSwapLR, &QAction::triggered, this, &frm_spoke_len::mnuSwapLR_Click);
    connect(mnuCopyRL, &QAction::triggered, this, &frm_spoke_len::mnuCopyRL_Click);
    connect(mnuCopyLR, &QAction::triggered, this, &frm_spoke_len::mnuCopyLR_Click);
    // Both mode items go to the same slot, which decides the new mode by itself.
    for (QAction* a : {mnuDragDropSwap, mnuDragDropCopy})
        connect(a, &QAction::triggered, this, &frm_spoke_len::mnuDragDrop_Click);

    // One calculation after a drop, also when the drop picked a cross pattern.
    valueDrag = new ValueDrag(owner(),
                              ValueDrag::Hooks{.dropping = [this] { bCalculating = true; },
                                               .dropped =
                                                   [this] {
                                                       // Clears the flag outright rather than restoring its
                                                       // earlier value, then runs the single calculation.
                                                       bCalculating = false;
                                                       cmd_calc_Click();
                                                   }},
                              this);
    // Both sides of every row are registered: lists as lists, all other rows as fields, the area
    // fields included.
    for (const SideRowSpec& row : sideRows()) {
        for (const Side side : {Side::Left, Side::Right}) {
            if (row.isList())
                valueDrag->addList(row.list(*this, side));
            else
                valueDrag->addField(row.field(*this, side));
        }
    }
    // The rim offset is not a side row but can still be dragged.
    valueDrag->addField(txt_rim_offset);
    // These widgets are registered as no-drop targets: the window itself, its frames, the
    // corrected length label and the tension field.
    for (QWidget* w : std::initializer_list<QWidget*>{this, fra_wheel, fra_hub, fra_spoke, Frame2,
                                                      lbl_corrected_spoke_len, txt_tension_N})
        valueDrag->addNoDrop(w);
    // The owner is given lblDragMode as its drag mode label.
    owner().setDragModeLabel(lblDragMode);
}
