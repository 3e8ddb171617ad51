// How the main window's fields edit, step and start a calculation, and which
// surfaces drag the window or highlight under the pointer.

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTimer>

#include "core/field_editing.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "desktop/form_manipulation.h"
#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/trigger_label.h"
#include "widgets/field_binding.h"
#include "widgets/focus_entry.h"
#include "widgets/hover_highlight.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"

// The constructor calls this after buildLayout and before connectHandlers. Each row is handed to
// BindFields in one table, so the limits and callbacks live here and not in separate handlers.
void frm_spoke_len::bindFields() {
    // Every stepped or Enter-confirmed field goes through this one lambda, so a change in any
    // bound field runs the whole calculation again.
    const auto calc = [this] { cmd_calc_Click(); };

    // Each row gives a field, its spin button, the step each way and the limit for that way. For
    // example, the rim diameter steps by 1 with limits of 1500 up and 20 down, and the shrinkage
    // steps by 0.1 between 5 and 0. The tension row sets no maxLength.
    std::vector<FieldBinding> rows = {
        {.field = txt_rim_dia,
         .maxLength = 6,
         .spin = spnRimDia,
         .upStep = 1.0f,
         .upLimit = 1500,
         .downStep = -1.0f,
         .downLimit = 20,
         .afterStep = calc,
         .onEnter = calc},
        {.field = txt_shrink,
         .maxLength = 6,
         .spin = spnRimShrinkage,
         .upStep = 0.1f,
         .upLimit = 5,
         .downStep = -0.1f,
         .downLimit = 0,
         .afterStep = calc,
         .onEnter = calc},
        // The one field that takes a sign: the rim's holes may sit either way.
        {.field = txt_rim_offset,
         .allowMinus = true,
         .maxLength = 6,
         .spin = spnRimOffset,
         .upStep = 0.5f,
         .upLimit = 20,
         .downStep = -0.5f,
         .downLimit = -20,
         .afterStep = calc,
         .onEnter = calc},
        {.field = txt_tension_N,
         .spin = spnTension,
         .upStep = 1.0f,
         .upLimit = 2000,
         .downStep = -1.0f,
         .downLimit = 1,
         .afterStep = calc,
         .onEnter = calc},
    };

    // The spoke count gets its row from SpokeCountBinding, and only the two callbacks are added
    // here so that it also recalculates.
    FieldBinding spokes = SpokeCountBinding(txt_num_spokes, spnNumSpokes);
    spokes.afterStep = calc;
    spokes.onEnter = calc;
    rows.push_back(std::move(spokes));
    // SideBindings builds the rows for both sides of every quantity in sideRows(). The lambda
    // gives each row the same two recalculation callbacks before it is appended.
    for (FieldBinding& side : SideBindings(*this, sideRows(), [&](FieldBinding& row) {
             row.afterStep = calc;
             row.onEnter = calc;
         }))
        rows.push_back(std::move(side));

    // The number format is reached through a lambda, so the binder calls owner().numbers() each
    // time it needs it.
    binder_ = BindFields(
        this, owner().platform(), [this] { return owner().numbers(); }, rows);

    // Diameter and area of each side keep each other in step, except while the window fills itself.
    const auto quiet = [this] { return bSettingFields; };
    const auto numbers = [this] { return owner().numbers(); };
    // The quiet test returns bSettingFields. loadSteps sets it true before filling the fields and
    // false just before its own calculation, so start-up defaults and design-file values for one
    // form do not rewrite the other.
    PairSpokeSizeFields(*txt_dia, *txt_csa, numbers, quiet);
    PairSpokeSizeFields(*txt_dia2, *txt_csa2, numbers, quiet);
}

// The constructor calls this after bindFields. Every button and list signal is connected here,
// along with the event filters, drag surfaces and hover highlights.
void frm_spoke_len::connectHandlers() {
    connect(cmd_calc, &QPushButton::clicked, this, &frm_spoke_len::cmd_calc_Click);
    // Calculate is the window's default command.
    setDefaultCommand(cmd_calc);
    connect(cmd_exit, &QPushButton::clicked, this, &frm_spoke_len::cmd_exit_Click);
    connect(cmd_save, &QPushButton::clicked, this, &frm_spoke_len::mnu_save_Click);
    connect(cmd_load, &QPushButton::clicked, this, &frm_spoke_len::mnu_load_Click);
    connect(cmd_spoke_method, &QPushButton::clicked, this, &frm_spoke_len::cmd_spoke_method_Click);
    connect(cmdWheel, &QPushButton::clicked, this, &frm_spoke_len::cmdWheel_Click);
    // These two buttons open their tools by form name. showEvent greys them out when the owner
    // does not know those forms.
    connect(cmd_dia_calc, &QPushButton::clicked, this, [this] { openTool(QStringLiteral("frm_diameter")); });
    connect(cmd_rim_compression, &QPushButton::clicked, this,
            [this] { openTool(QStringLiteral("frm_rim_compression")); });
    // The handler acts only when the label's text is "CALC"; it then calculates and clears the
    // text.
    connect(lblTriggerCalc, &TriggerLabel::Change, this, &frm_spoke_len::lblTriggerCalc_Change);
    // Both cross-pattern lists and the spoke split share one handler. That handler recalculates
    // only while no calculation is marked as running.
    for (QComboBox* list : {lst_cross_pattern, lst_cross_pattern2, cboSpokeSplit})
        connect(list, &QComboBox::currentIndexChanged, this, &frm_spoke_len::lst_cross_pattern_Click);
    // A hub-type change first enables or disables that side's flange-hole field, then takes the
    // same recalculation path.
    for (QComboBox* list : {cboHubType, cboHubType2})
        connect(list, &QComboBox::currentIndexChanged, this, &frm_spoke_len::cboHubType_Click);

    // The comments hold at most 400 characters, however they arrive.
    connect(txt_comments, &QPlainTextEdit::textChanged, this, [this] {
        constexpr int kMaxComments = 400;
        const QString text = txt_comments->toPlainText();
        if (text.size() <= kMaxComments) return;
        QTextCursor cursor = txt_comments->textCursor();
        // The cursor position is clamped so that restoring it stays inside the shortened text. For
        // example, a paste that leaves the cursor at 415 restores it at 400.
        const int at = std::min(cursor.position(), kMaxComments);
        // Replacing the text fires textChanged again. This time the text is exactly 400 characters
        // long, so the handler returns at its length test instead of recursing.
        txt_comments->setPlainText(text.left(kMaxComments));
        // The cursor is fetched again after the text is replaced, then moved to the clamped
        // position.
        cursor = txt_comments->textCursor();
        cursor.setPosition(at);
        txt_comments->setTextCursor(cursor);
        owner().platform().beep();
    });
    SelectAllOnEntry(*txt_comments);

    // Clicks and pointer moves on labels and buttons that have no signal of their own.
    for (QLabel* l : lblLeftCaption) l->installEventFilter(this);
    for (QLabel* l : lblRightCaption) l->installEventFilter(this);
    // Mouse tracking lets MouseMove reach eventFilter with no button held. eventFilter uses those
    // moves to set the tooltips of the cross-pattern label and the spoke method button.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCrossPattern, cmd_spoke_method, fra_wheel, fra_hub, fra_spoke}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }

    // The window moves when dragged by its body, its frames and its result labels.
    QList<QWidget*> dragSurfaces = {this,
                                    fra_wheel,
                                    fra_hub,
                                    fra_spoke,
                                    Frame1,
                                    Frame2,
                                    lblDragMode,
                                    lblSpokeEndDia,
                                    lblRimOffset,
                                    lbl_corrected_spoke_len,
                                    lbl_corrected_spoke_len2,
                                    lbl_elongation,
                                    lbl_elongation2,
                                    lblStressLeft,
                                    lblStressRight,
                                    lblStrainLeft,
                                    lblStrainRight,
                                    picWheelSection};
    // The row captions join the drag list as well, so the window can be dragged by any of them.
    for (QLabel* l : Label1) dragSurfaces.push_back(l);
    owner().forms().BindDrag(this, dragSurfaces);

    // The hover helper owns the flash timer. flashTextTimer only points into it, so it is valid
    // only while hover_ lives.
    hover_ = std::make_unique<HoverHighlight>(this, owner().platform());
    flashTextTimer = &hover_->timer();
    for (QWidget* caption : std::initializer_list<QWidget*>{opt_front, opt_rear, lblCrossPattern})
        hover_->add(caption, Qt::black);
}

// A left-button release on a side caption opens that side's colour picker. On the cross-pattern
// label it opens the pattern explorer, and on a frame it raises that frame. Pointer moves refresh
// two tooltips.
bool frm_spoke_len::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Any of a side's four captions picks that side's colour. pickSideColour recalculates and
        // reapplies the colours only when a colour is actually chosen.
        for (QLabel* l : lblLeftCaption)
            if (watched == l) pickSideColour(true);
        for (QLabel* l : lblRightCaption)
            if (watched == l) pickSideColour(false);
        if (watched == lblCrossPattern) cmdWheel_Click();
        // A click on a frame brings it in front of the other controls.
        if (watched == fra_wheel || watched == fra_hub || watched == fra_spoke)
            static_cast<QWidget*>(watched)->raise();
    }
    if (type == QEvent::MouseMove) {
        if (watched == lblCrossPattern) {
            // The hover highlight itself follows from the hover helper's own filter.
            lblCrossPattern->setToolTip(cmdWheel->toolTip());
        } else if (watched == cmd_spoke_method) {
            // The button's text names the form now shown, and the tooltip offers the other one.
            // For example, "Spoke Diameter" (in any case) gives "Convert to cross sectional area".
            const bool diameter =
                cmd_spoke_method->text().compare(QStringLiteral("Spoke Diameter"), Qt::CaseInsensitive) == 0;
            cmd_spoke_method->setToolTip(
                QStringLiteral("Convert to ") +
                (diameter ? QStringLiteral("cross sectional area") : QStringLiteral("diameter")));
        }
    }
    // The event is always passed on to Form::eventFilter, so none of the handling above consumes
    // it.
    return Form::eventFilter(watched, event);
}
