// The main window's controls and their arrangement.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/trigger_label.h"
#include "platform/platform.h"
#include "widgets/controls.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"

namespace {

// The longest value a number field usually shows whole, such as the area of a
// 2 mm spoke written out in full.
const QString kUsualLongValue = QStringLiteral("0.000000");

// Wraps a label in a layout item so it can go into a grid or box with addItem; once added, that
// layout owns the item. Its font is made Normal so that units read lighter than the bold window
// font it would otherwise inherit.
QWidgetItem* unitLabel(const QString& name, const QString& text, QWidget* parent) {
    QLabel* l = MakeLabel(name, text, parent);
    l->setFont(QFont(l->font().family(), l->font().pointSize(), QFont::Normal));
    return new QWidgetItem(l);
}

// Every button in the window is made through here. With autoDefault set, the focused button
// answers Enter and cmd_calc only takes Enter when focus is elsewhere.
QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent) {
    QPushButton* b = MakeButton(name, text, parent);
    b->setAutoDefault(true);  // a focused button takes Enter itself
    return b;
}

// Fixes a label's or button's width to the widest of the texts it can hold,
// so that a new caption or result never changes the window's size.
template <typename Control>
void fitWidest(Control* control, std::initializer_list<QString> texts, int atLeast = 0) {
    // Tries each text in turn and keeps the largest size hint, starting from atLeast. For example,
    // with hints of 60 and 50 and atLeast 70, the width is 70. The control's font must already be
    // final, because the measurement uses it.
    const QString kept = control->text();
    int width = atLeast;
    for (const QString& text : texts) {
        // Setting the text here is only for measuring; the kept text is put back below, so the
        // caller sees no change except the fixed width.
        control->setText(text);
        width = std::max(width, control->sizeHint().width());
    }
    control->setText(kept);
    control->setFixedWidth(width);
}

// A field is only as wide as it needs to be to show kUsualLongValue, not its content. Right
// alignment lines up the decimal parts of the values in a column.
NumericField* makeField(const QString& name, QWidget* parent) {
    auto* f = new NumericField(parent);
    f->setObjectName(name);
    f->setWidthToShow(kUsualLongValue);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

// Each control gets an object name so that findChild lookups by name, like the frame lookup in
// placeSideRows, can find it.
SpinButton* makeSpin(const QString& name, QWidget* parent) {
    auto* s = new SpinButton(parent);
    s->setObjectName(name);
    return s;
}

// Controls side by side as one cell of a grid; fields that share a place show one at a time.
QWidget* cellOf(const QList<QWidget*>& controls, QWidget* parent) {
    // Reparenting moves each control into the new cell widget. The zero margins and 1-pixel
    // spacing keep a field close to its spin control.
    auto* cell = new QWidget(parent);
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    for (QWidget* control : controls) {
        control->setParent(cell);
        h->addWidget(control);
    }
    // The trailing stretch keeps the controls at their natural width on the left of the cell
    // instead of spreading them across it.
    h->addStretch();
    return cell;
}

// A side's controls at one place of its frame's grid: its list, or its fields
// followed by their spin control.
QWidget* sideCell(const frm_spoke_len& window, const char* frame, int gridRow, Side side, QWidget* parent) {
    // Gathers every side row of this frame that sits at this grid place. All their fields go into
    // one cell, followed by one spin control; if several rows have a spin, the last one found is
    // used.
    QList<QWidget*> controls;
    SpinButton* spin = nullptr;
    for (const frm_spoke_len::SideRowSpec& row : frm_spoke_len::sideRows()) {
        if (qstrcmp(row.frameName, frame) != 0 || row.gridRow != gridRow) continue;
        // A list row's place gets the list itself as the grid widget, with no wrapping cell.
        if (row.isList()) return row.list(window, side);
        controls.push_back(row.field(window, side));
        // The spin pointers are pointers to members of frm_spoke_len, indexed by side, so they are
        // read from the given window.
        if (row.spins[size_t(side)]) spin = window.*row.spins[size_t(side)];
    }
    if (spin) controls.push_back(spin);
    return cellOf(controls, parent);
}

// One row of a left/right table: caption, left cell, right cell, unit.
void addSideRow(QGridLayout* g, int row, QWidget* caption, QWidget* left, QWidget* right, QLayoutItem* unit) {
    // Columns are fixed: 0 is the caption, 1 is left, 2 is right, 3 is the unit. A null unit
    // leaves column 3 empty for that row.
    g->addWidget(caption, row, 0);
    g->addWidget(left, row, 1);
    g->addWidget(right, row, 2);
    if (unit) g->addItem(unit, row, 3);
}

// The spacing matches the wheel frame's grid, so the left and right tables line up visually with
// it.
QGridLayout* sideTable(QWidget* frame) {
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    return g;
}

// Every side caption starts as "Left Side" and is underlined; the right-caption maker then
// replaces the text.
QLabel* sideCaption(const QString& name, QWidget* parent) {
    QLabel* l = MakeLabel(name, QStringLiteral("Left Side"), parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

}  // namespace

// Builds every control and layout of the main window once. Controls are created in the order Tab
// should visit them, because Qt's default focus chain follows creation order.
void frm_spoke_len::buildLayout() {
    setWindowTitle(QStringLiteral("Lacetrove"));
    // There is no maximize button, and the fixed-size hint matches the fixed size constraint set
    // on the outer layout at the end.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // Children inherit this bold 8-point font unless they set their own. Unit labels, results and
    // comments set their own.
    QFont windowFont(QStringLiteral("DejaVu Sans"), 8);
    windowFont.setBold(true);
    setFont(windowFont);

    // Captions without a member of their own are named Label1(0), Label1(1) and so on, in the
    // order this lambda is called. Reordering calls therefore renames them.
    const auto rowCaption = [&](const QString& text, QWidget* parent) {
        Label1.push_back(MakeLabel(QStringLiteral("Label1(%1)").arg(Label1.size()), text, parent));
        return Label1.back();
    };
    // The caption index picks the place: 0 is the spoke frame, 1 the hub frame, 2 the section view
    // and 3 Frame2. The same indices are used for the right captions.
    const auto leftCaption = [&](int i, QWidget* parent) {
        lblLeftCaption[size_t(i)] = sideCaption(QStringLiteral("lblLeftCaption(%1)").arg(i), parent);
        return lblLeftCaption[size_t(i)];
    };
    const auto rightCaption = [&](int i, QWidget* parent) {
        QLabel* l = sideCaption(QStringLiteral("lblRightCaption(%1)").arg(i), parent);
        l->setText(QStringLiteral("Right Side"));
        lblRightCaption[size_t(i)] = l;
        return l;
    };

    // The side rows of one frame at grid rows first to last, left before right.
    const SideControlMakers makers{
        .field = makeField, .spin = makeSpin, .list = [](const QString& name, QWidget* parent) {
            auto* list = new QComboBox(parent);
            list->setObjectName(name);
            return list;
        }};
    // Creates the controls of one frame's side rows within a range of grid rows. It is called in
    // pieces so those controls are created, and tabbed through, in between the window's other
    // controls.
    const auto makeSideRows = [&](const char* frame, int first, int last) {
        for (const SideRowSpec& row : sideRows())
            if (qstrcmp(row.frameName, frame) == 0 && row.gridRow >= first && row.gridRow <= last)
                MakeSideRow(*this, row, makers);
    };
    // Each place of a frame's side rows in its grid, with the row's caption and
    // unit, or the window's own control where the row names none.
    const auto placeSideRows = [&](QGridLayout* g, const char* frame, const std::map<int, QWidget*>& captions,
                                   const std::map<int, QLayoutItem*>& units) {
        // The frame is found by object name, so it must already be created with that name before
        // its rows are placed.
        QWidget* f = findChild<QWidget*>(QString::fromLatin1(frame));
        std::set<int> placed;
        for (const SideRowSpec& row : sideRows()) {
            // insert fails for a grid place that is already placed, so a place shared by several
            // rows gets one caption and one pair of cells.
            if (qstrcmp(row.frameName, frame) != 0 || !placed.insert(row.gridRow).second) continue;
            // A row without its own caption must have one in the captions map; otherwise at()
            // throws.
            QWidget* caption =
                row.caption ? rowCaption(QString::fromLatin1(row.caption), f) : captions.at(row.gridRow);
            QLayoutItem* unit = nullptr;
            // A row's own unit comes first. The units map is used only when the row names no unit.
            if (row.unit)
                unit = unitLabel(QString::fromLatin1(row.unitName), QString::fromLatin1(row.unit), f);
            else if (units.count(row.gridRow))
                unit = units.at(row.gridRow);
            // Both sides' cells for this place are built here, after every row's controls exist.
            addSideRow(g, row.gridRow, caption, sideCell(*this, frame, row.gridRow, Side::Left, f),
                       sideCell(*this, frame, row.gridRow, Side::Right, f), unit);
        }
    };

    // Top row.
    cmd_exit = makeButton(QStringLiteral("cmd_exit"), QStringLiteral("E&xit"), this);
    cmd_calc = makeButton(QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"), this);
    // Enter pressed in a field, where no button has focus, runs Calculate.
    cmd_calc->setDefault(true);
    cmd_save = makeButton(QStringLiteral("cmd_save"), QStringLiteral("&Save"), this);
    cmd_load = makeButton(QStringLiteral("cmd_load"), QStringLiteral("&Load"), this);
    lblDragMode = MakeLabel(QStringLiteral("lblDragMode"), QString(), this);
    SetTextColour(*lblDragMode, QColor(255, 0, 0));
    // The drag-mode label is created empty and hidden; the stretch after it keeps it and the
    // buttons at the left.
    lblDragMode->hide();
    auto* top = new QHBoxLayout;
    for (QPushButton* b : {cmd_exit, cmd_calc, cmd_save, cmd_load}) top->addWidget(b);
    top->addWidget(lblDragMode);
    top->addStretch();

    // WHEEL DETAILS.
    fra_wheel = MakeFrame(QStringLiteral("fra_wheel"), QStringLiteral("WHEEL DETAILS"), this);
    // Free text, but with the fields' select-all on focus.
    txt_rim_description = new NumericField(QStringLiteral("txt_rim_description"), fra_wheel);
    // The diameter and shrinkage captions are buttons rather than labels.
    cmd_dia_calc =
        makeButton(QStringLiteral("cmd_dia_calc"), QStringLiteral("Effective rim diameter"), fra_wheel);
    txt_rim_dia = makeField(QStringLiteral("txt_rim_dia"), fra_wheel);
    spnRimDia = makeSpin(QStringLiteral("spnRimDia"), fra_wheel);
    cmd_rim_compression =
        makeButton(QStringLiteral("cmd_rim_compression"), QStringLiteral("Rim shrinkage (dia)"), fra_wheel);
    txt_shrink = makeField(QStringLiteral("txt_shrink"), fra_wheel);
    spnRimShrinkage = makeSpin(QStringLiteral("spnRimShrinkage"), fra_wheel);
    txt_num_spokes = makeField(QStringLiteral("txt_num_spokes"), fra_wheel);
    spnNumSpokes = makeSpin(QStringLiteral("spnNumSpokes"), fra_wheel);
    // An asymmetric rim's spoke holes sit off its centre plane.
    txt_rim_offset = makeField(QStringLiteral("txt_rim_offset"), fra_wheel);
    txt_rim_offset->setToolTip(QStringLiteral(
        "Spoke holes off the rim's centre: positive towards the left side, negative towards the right"));
    spnRimOffset = makeSpin(QStringLiteral("spnRimOffset"), fra_wheel);
    lblRimOffset = MakeLabel(QStringLiteral("lblRimOffset"), QStringLiteral("Rim offset"), fra_wheel);
    lblRimOffset->setToolTip(txt_rim_offset->toolTip());
    // The wheel button has no text; its icon is 80 by 80 inside an 86 by 86 button. picWheel below
    // is sized to that icon size and stays hidden.
    cmdWheel = makeButton(QStringLiteral("cmdWheel"), QString(), fra_wheel);
    cmdWheel->setToolTip(QStringLiteral("Open the spoke pattern explorer"));
    cmdWheel->setFixedSize(86, 86);
    cmdWheel->setIconSize(QSize(80, 80));
    // The picture box takes the platform's twips per pixel, so its measurements convert to pixels.
    picWheel = new PictureBox(QStringLiteral("picWheel"), fra_wheel, owner().platform().twipsPerPixelX());
    picWheel->setFixedSize(cmdWheel->iconSize());
    picWheel->hide();
    {
        // Column 1 holds fields, column 2 units and column 3 the wheel button; the description
        // spans all three.
        auto* g = new QGridLayout(fra_wheel);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(3);
        g->addWidget(rowCaption(QStringLiteral("Rim description"), fra_wheel), 0, 0);
        g->addWidget(txt_rim_description, 0, 1, 1, 3);
        g->addWidget(cmd_dia_calc, 1, 0);
        g->addWidget(cellOf({txt_rim_dia, spnRimDia}, fra_wheel), 1, 1);
        g->addItem(unitLabel(QStringLiteral("lblUnitRimDia"), QStringLiteral("mm"), fra_wheel), 1, 2);
        g->addWidget(cmd_rim_compression, 2, 0);
        g->addWidget(cellOf({txt_shrink, spnRimShrinkage}, fra_wheel), 2, 1);
        g->addItem(unitLabel(QStringLiteral("lblUnitShrink"), QStringLiteral("mm"), fra_wheel), 2, 2);
        g->addWidget(rowCaption(QStringLiteral("Number of Spokes"), fra_wheel), 3, 0);
        g->addWidget(cellOf({txt_num_spokes, spnNumSpokes}, fra_wheel), 3, 1);
        g->addWidget(lblRimOffset, 4, 0);
        g->addWidget(cellOf({txt_rim_offset, spnRimOffset}, fra_wheel), 4, 1);
        g->addItem(unitLabel(QStringLiteral("lblUnitRimOffset"), QStringLiteral("mm"), fra_wheel), 4, 2);
        // The wheel button spans the offset's row too, which takes the room it left below the spokes.
        g->addWidget(cmdWheel, 1, 3, 4, 1, Qt::AlignRight | Qt::AlignVCenter);
        // The unit column takes any spare width, so the fields keep their size and the wheel
        // button stays at the right edge.
        g->setColumnStretch(2, 1);
    }

    // HUB DETAILS.
    fra_hub = MakeFrame(QStringLiteral("fra_hub"), QStringLiteral("HUB DETAILS"), this);
    // Hub rows 1 to 3 are created before the Front/Rear options and the description; rows 6 to 7
    // come after them.
    makeSideRows("fra_hub", 1, 3);
    opt_front = new QRadioButton(QStringLiteral("Front"), fra_hub);
    opt_front->setObjectName(QStringLiteral("opt_front"));
    opt_rear = new QRadioButton(QStringLiteral("Rear"), fra_hub);
    opt_rear->setObjectName(QStringLiteral("opt_rear"));
    // A new window starts with Front selected. Both options share fra_hub as parent, so Qt's
    // auto-exclusivity keeps only one checked.
    opt_front->setChecked(true);
    txt_hub_description = new NumericField(QStringLiteral("txt_hub_description"), fra_hub);
    lblTriggerCalc = new TriggerLabel(fra_hub);
    lblTriggerCalc->setObjectName(QStringLiteral("lblTriggerCalc"));
    lblTriggerCalc->hide();
    makeSideRows("fra_hub", 6, 7);
    lblSpokeSplit = MakeLabel(QStringLiteral("lblSpokeSplit"), QStringLiteral("Spoke split"), fra_hub);
    cboSpokeSplit = new QComboBox(fra_hub);
    cboSpokeSplit->setObjectName(QStringLiteral("cboSpokeSplit"));
    {
        QWidget* f = fra_hub;
        QGridLayout* g = sideTable(f);
        g->addWidget(leftCaption(1, f), 0, 1);
        g->addWidget(rightCaption(1, f), 0, 2);
        // With empty maps, every hub side row must carry its own caption, or captions.at throws.
        placeSideRows(g, "fra_hub", {}, {});
        auto* options = new QHBoxLayout;
        options->addWidget(opt_front);
        options->addWidget(opt_rear);
        options->addStretch();
        // The options take grid row 4 across the left and right columns, between the side rows 1
        // to 3 and the description at row 5.
        g->addLayout(options, 4, 1, 1, 2);
        g->addWidget(rowCaption(QStringLiteral("Hub description"), fra_hub), 5, 0);
        g->addWidget(txt_hub_description, 5, 1, 1, 3);
        g->addWidget(lblSpokeSplit, 8, 0);
        g->addWidget(cboSpokeSplit, 8, 1, 1, 2);
    }

    // SPOKE DETAILS.
    fra_spoke = MakeFrame(QStringLiteral("fra_spoke"), QStringLiteral("SPOKE DETAILS"), this);
    // Spoke row 1 is created before the tension controls, which sit at row 2.
    makeSideRows("fra_spoke", 1, 1);
    txt_tension_N = makeField(QStringLiteral("txt_tension_N"), fra_spoke);
    spnTension = makeSpin(QStringLiteral("spnTension"), fra_spoke);
    lbl_tension_N_rhs = MakeLabel(QStringLiteral("lbl_tension_N_rhs"), QString(), fra_spoke);
    lbl_tension_N_rhs->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbl_tension_N_rhs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // "Newtons" until the first calculation, then the balancing tension.
    fitWidest(lbl_tension_N_rhs, {QStringLiteral("Newtons"), QStringLiteral("000000")},
              txt_tension_N->width());
    cmd_spoke_method =
        makeButton(QStringLiteral("cmd_spoke_method"), QStringLiteral("Spoke diameter"), fra_spoke);
    // Sized for the widest of the three captions the button can show, so a change of caption keeps
    // the frame's width.
    fitWidest(cmd_spoke_method, {QStringLiteral("Spoke diameter"), QStringLiteral("Spoke Diameter"),
                                 QStringLiteral("Cross sectional area")});
    makeSideRows("fra_spoke", 3, 3);
    // The area fields start hidden. lbl_csa3 is a small superscript "2" placed after "mm" in row
    // 3's unit, so the unit reads as square millimetres when shown.
    txt_csa->hide();
    txt_csa2->hide();
    lbl_csa3 = MakeLabel(QStringLiteral("lbl_csa3"), QStringLiteral("2"), fra_spoke);
    lbl_csa3->setFont(QFont(font().family(), 6, QFont::Normal));
    lbl_csa3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_csa3->hide();
    lblSpokeEndDia =
        MakeLabel(QStringLiteral("lblSpokeEndDia"), QStringLiteral("Spoke End Diameter"), fra_spoke);
    makeSideRows("fra_spoke", 4, 4);
    lblCrossPattern =
        MakeLabel(QStringLiteral("lblCrossPattern"), QStringLiteral("Cross Pattern"), fra_spoke);
    // Mouse tracking delivers mouse-move events to the label even with no button pressed.
    lblCrossPattern->setMouseTracking(true);
    makeSideRows("fra_spoke", 5, 5);
    lbl_spoke_len = MakeLabel(QStringLiteral("lbl_spoke_len"), QString(), fra_spoke);
    lbl_spoke_len->hide();

    // Frame2 sits inside the spoke frame with a 10-point bold font that its children would
    // inherit.
    Frame2 = MakeFrame(QStringLiteral("Frame2"), QStringLiteral("Spokes Required"), fra_spoke);
    {
        QFont f(font().family(), 10, QFont::Bold);
        Frame2->setFont(f);
    }
    lbl_corrected_spoke_len = MakeLabel(QStringLiteral("lbl_corrected_spoke_len"), QString(), Frame2);
    lbl_corrected_spoke_len2 = MakeLabel(QStringLiteral("lbl_corrected_spoke_len2"), QString(), Frame2);
    // The 12-point font is set before fitWidest, so the width is measured in the font the result
    // is shown in.
    for (QLabel* l : {lbl_corrected_spoke_len, lbl_corrected_spoke_len2}) {
        l->setFont(QFont(font().family(), 12, QFont::Bold));
        l->setAlignment(Qt::AlignCenter);
        fitWidest(l, {QStringLiteral("ERROR!"), QStringLiteral("000 off, 0000.0 mm spokes.")});
    }
    {
        auto* g = new QGridLayout(Frame2);
        g->setVerticalSpacing(1);
        QLabel* left = leftCaption(3, Frame2);
        QLabel* right = rightCaption(3, Frame2);
        // The captions inherited Frame2's 10-point font. They are put back to the window font,
        // then underlined to match the other side captions.
        left->setFont(font());
        right->setFont(font());
        QFont u = left->font();
        u.setUnderline(true);
        left->setFont(u);
        right->setFont(u);
        g->addWidget(left, 0, 0, Qt::AlignCenter);
        g->addWidget(lbl_corrected_spoke_len, 1, 0);
        g->addWidget(right, 2, 0, Qt::AlignCenter);
        g->addWidget(lbl_corrected_spoke_len2, 3, 0);
    }
    {
        QWidget* f = fra_spoke;
        QGridLayout* g = sideTable(f);
        g->addWidget(leftCaption(0, f), 0, 1);
        g->addWidget(rightCaption(0, f), 0, 2);
        auto* spokeSizeUnit = new QHBoxLayout;
        spokeSizeUnit->setSpacing(0);
        spokeSizeUnit->addItem(unitLabel(QStringLiteral("lblUnitSpokeDia"), QStringLiteral("mm"), f));
        spokeSizeUnit->addWidget(lbl_csa3);
        spokeSizeUnit->addStretch();
        // Rows 3 to 5 take their captions from the window's own controls; row 3's unit is the "mm"
        // plus superscript box.
        placeSideRows(g, "fra_spoke", {{3, cmd_spoke_method}, {4, lblSpokeEndDia}, {5, lblCrossPattern}},
                      {{3, spokeSizeUnit}});
        // The tension row is not a side row: its left cell is the field with its spin, and its
        // right cell is the balancing-tension label.
        addSideRow(g, 2, rowCaption(QStringLiteral("Tension"), f), cellOf({txt_tension_N, spnTension}, f),
                   lbl_tension_N_rhs,
                   unitLabel(QStringLiteral("lblUnitTension"), QStringLiteral("Newtons"), f));
        // The required-spokes box takes grid row 6 across all four columns, below the side rows.
        g->addWidget(Frame2, 6, 0, 1, 4);
    }

    // Comments.
    Frame1 = MakeFrame(QStringLiteral("Frame1"), QStringLiteral("Comments"), this);
    txt_comments = new QPlainTextEdit(Frame1);
    txt_comments->setObjectName(QStringLiteral("txt_comments"));
    // An always-on scrollbar and a fixed height keep the comments box the same size whatever text
    // it holds.
    txt_comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_comments->setFont(QFont(font().family(), 8, QFont::Normal));
    txt_comments->setFixedHeight(60);
    // Tab leaves the comments as it leaves every other field; typed into the
    // whole text selected on focus, it would replace the comments.
    txt_comments->setTabChangesFocus(true);
    {
        auto* v = new QVBoxLayout(Frame1);
        v->setContentsMargins(4, 2, 4, 4);
        v->addWidget(txt_comments);
    }

    // Section and its results.
    lbl_elongation = MakeLabel(QStringLiteral("lbl_elongation"), QString(), this);
    lbl_elongation2 = MakeLabel(QStringLiteral("lbl_elongation2"), QString(), this);
    lbl_elongation->hide();
    lbl_elongation2->hide();
    // Results must not resize the fixed window: they get the room of a long result up
    // front, and keep it while hidden before the first calculation.
    for (QLabel* l : {lbl_elongation, lbl_elongation2}) {
        fitWidest(l, {QStringLiteral("Elongation = 00.0000mm @ 00000 Newtons")});
        QSizePolicy policy = l->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        l->setSizePolicy(policy);
    }
    // The section view is painted with a white background. The stress and strain labels sit inside
    // it: the left pair at the top and the right pair at the bottom, split by the stretch.
    picWheelSection =
        new PictureBox(QStringLiteral("picWheelSection"), this, owner().platform().twipsPerPixelX());
    picWheelSection->setAutoFillBackground(true);
    {
        QPalette pal = picWheelSection->palette();
        pal.setColor(QPalette::Window, Qt::white);
        picWheelSection->setPalette(pal);
    }
    picWheelSection->setFixedHeight(130);
    picWheelSection->setMinimumWidth(300);
    lblStressLeft = MakeLabel(QStringLiteral("lblStressLeft"), QString(), picWheelSection);
    lblStrainLeft = MakeLabel(QStringLiteral("lblStrainLeft"), QString(), picWheelSection);
    lblStressRight = MakeLabel(QStringLiteral("lblStressRight"), QString(), picWheelSection);
    lblStrainRight = MakeLabel(QStringLiteral("lblStrainRight"), QString(), picWheelSection);
    for (QLabel* l : {lblStressLeft, lblStrainLeft, lblStressRight, lblStrainRight}) {
        // One width fits both the stress and the strain texts, so all four labels share a right
        // edge.
        fitWidest(l, {QStringLiteral("Stress = 00000 N/sq.mm"), QStringLiteral("Strain = 00.00%")});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    {
        auto* v = new QVBoxLayout(picWheelSection);
        v->setContentsMargins(4, 2, 4, 2);
        v->setSpacing(0);
        for (QLabel* l : {lblStressLeft, lblStrainLeft}) v->addWidget(l, 0, Qt::AlignRight);
        v->addStretch();
        for (QLabel* l : {lblStressRight, lblStrainRight}) v->addWidget(l, 0, Qt::AlignRight);
    }
    auto* section = new QVBoxLayout;
    section->setSpacing(2);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(leftCaption(2, this));
        h->addWidget(lbl_elongation);
        h->addStretch();
        section->addLayout(h);
    }
    // The picture takes any spare height between the left and right caption rows.
    section->addWidget(picWheelSection, 1);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(rightCaption(2, this));
        h->addWidget(lbl_elongation2);
        h->addStretch();
        section->addLayout(h);
    }

    // The wheel and spoke frames form the left column; the hub, comments and section view form the
    // right.
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(fra_wheel);
    leftColumn->addWidget(fra_spoke, 1);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(fra_hub);
    rightColumn->addWidget(Frame1);
    rightColumn->addLayout(section, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(leftColumn);
    columns->addLayout(rightColumn);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);
    outer->addLayout(top);
    outer->addLayout(columns, 1);
    // The window is fixed at its layout's size hint, so the fixed widths set above are what keep
    // its size constant as results change.
    outer->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
}
