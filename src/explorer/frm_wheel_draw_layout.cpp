// The explorer's controls: the large picture, the frame of fields at its
// right and how each field steps and limits its value.

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "core/constants.h"
#include "core/field_editing.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "explorer/frm_wheel_draw.h"
#include "platform/platform.h"
#include "widgets/controls.h"
#include "widgets/field_binding.h"
#include "widgets/hover_highlight.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"

namespace {

// The longest value a field usually shows whole in the narrow frame, such as
// a rim diameter of six characters; longer values show their first digits.
const QString kUsualLongValue = QStringLiteral("000.00");
// An area as the main window and the design files give it, to six places.
const QString kUsualArea = QStringLiteral("0.000000");
constexpr double kFrameWidthTwips = 2655;
constexpr double kDesignWidthTwips = 7965;
constexpr double kDesignHeightTwips = 5145;
const QColor kZoomBlue(0, 0, 255);
const QColor kZoomRed(255, 0, 0);

}  // namespace

frmWheelDraw::SideRows frmWheelDraw::sideRows() {
    using W = frmWheelDraw;
    // Counts and sizes take neither a separator nor a minus sign; the area takes any text.
    const auto steps = [](int maxLength, float step, int upLimit, int downLimit) {
        return FieldBinding{.allowDecimal = false,
                            .allowMinus = false,
                            .maxLength = maxLength,
                            .upStep = step,
                            .upLimit = upLimit,
                            .downStep = -step,
                            .downLimit = downLimit};
    };
    static const SideRowSpec rows[] = {
        {.names = {"txtNumCrosses", "txtNumCrosses2"},
         .spinNames = {"spnNumCrosses", "spnNumCrosses2"},
         .fields = {&W::txtNumCrosses, &W::txtNumCrosses2},
         .spins = {&W::spnNumCrosses, &W::spnNumCrosses2},
         .steps = steps(2, 1.0f, 11, -1),
         .index = &SideSpec::crossPattern,
         .gridRow = 0,
         .caption = "Cross Pattern",
         .unit = "X",
         .captionName = "Label1",
         .captionLabel = &W::Label1},
        {.names = {"txt_flange_dia", "txt_flange_dia2"},
         .spinNames = {"spnFlangeDia", "spnFlangeDia2"},
         .fields = {&W::txt_flange_dia, &W::txt_flange_dia2},
         .spins = {&W::spnFlangeDia, &W::spnFlangeDia2},
         .steps = steps(6, 1.0f, 600, 20),
         .text = &SideSpec::flangeDiameter,
         .gridRow = 1,
         .caption = "Effective Flange Diameter",
         .unit = "mm",
         .captionName = "lbl_hub_half_width1",
         .captionLabel = &W::lbl_hub_half_width1},
        {.names = {"txt_dia", "txt_dia2"},
         .spinNames = {"spnSpokeDia", "spnSpokeDia2"},
         .fields = {&W::txt_dia, &W::txt_dia2},
         .spins = {&W::spnSpokeDia, &W::spnSpokeDia2},
         .steps = steps(0, 0.1f, 10, 0),
         .text = &SideSpec::spokeDiameter,
         .gridRow = 2,
         .caption = "Spoke Diameter",
         .unit = "mm",
         .captionName = "lblSpokeDiaCaption",
         .captionLabel = &W::lblSpokeDiaCaption},
        // The area shares the diameter's place and spin control.
        {.names = {"txt_csa", "txt_csa2"},
         .fields = {&W::txt_csa, &W::txt_csa2},
         .text = &SideSpec::spokeArea,
         .gridRow = 2},
        {.names = {"txt_flange_hole_dia", "txt_flange_hole_dia2"},
         .spinNames = {"spnFlangeHoleDia", "spnFlangeHoleDia2"},
         .fields = {&W::txt_flange_hole_dia, &W::txt_flange_hole_dia2},
         .spins = {&W::spnFlangeHoleDia, &W::spnFlangeHoleDia2},
         .steps = steps(0, 0.1f, 10, 0),
         .text = &SideSpec::flangeHoleDiameter,
         .gridRow = 3,
         .caption = "Flange hole diameter",
         .unit = "mm",
         .captionName = "Label5",
         .captionLabel = &W::Label5},
        {.names = {"txtSpokeEndDia", "txtSpokeEndDia2"},
         .spinNames = {"spnSpokeEndDia", "spnSpokeEndDia2"},
         .fields = {&W::txtSpokeEndDia, &W::txtSpokeEndDia2},
         .spins = {&W::spnSpokeEndDia, &W::spnSpokeEndDia2},
         .steps = steps(0, 0.1f, 40, 0),
         .text = &SideSpec::spokeEndDiameter,
         .gridRow = 4,
         .caption = "Spoke End Diameter",
         .unit = "mm",
         .captionName = "lblSpokeEndDia",
         .captionLabel = &W::lblSpokeEndDia},
    };
    return rows;
}

void frmWheelDraw::buildLayout() {
    Platform& platform = owner().platform();
    picWheel = new PictureBox(QStringLiteral("picWheel"), this, platform.twipsPerPixelX());
    picWheel->setToolTip(QStringLiteral("Click to zoom"));
    picWheel->setAutoFillBackground(true);
    picWheel->setBackgroundRole(QPalette::Base);

    lblZoomFactor = MakeLabel(QStringLiteral("lblZoomFactor"), QString(), picWheel);
    lblZoomFactor->setToolTip(QStringLiteral("un-zoom"));
    lblZoomFactor->setAttribute(Qt::WA_TranslucentBackground);
    // Inside the white picture a label would take the picture's text role; it keeps its own.
    lblZoomFactor->setForegroundRole(QPalette::WindowText);
    lblZoomFactor->move(0, 0);
    lblZoomFactor->hide();
    {
        QPalette p = lblZoomFactor->palette();
        p.setColor(QPalette::WindowText, kZoomBlue);
        lblZoomFactor->setPalette(p);
    }

    fraControls = new QWidget(this);
    fraControls->setObjectName(QStringLiteral("fraControls"));
    auto* grid = new QGridLayout(fraControls);
    // Each side's column is just wide enough for a field, its spin control and "mm" side by side.
    grid->setContentsMargins(1, 3, 1, 3);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(1);

    const auto button = [this](const char* name, const char* text) {
        QPushButton* b = MakeButton(QString::fromLatin1(name), QString::fromLatin1(text), fraControls);
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const char* name, const QString& text) {
        return MakeLabel(QString::fromLatin1(name), text, fraControls);
    };
    const auto field = [](const QString& name, QWidget* parent) {
        auto* t = new NumericField(name, parent);
        t->setWidthToShow(kUsualLongValue);
        return t;
    };
    const auto spin = [](const QString& name, QWidget* parent) { return new SpinButton(name, parent); };
    const auto unit = [this](const QString& text) {
        QLabel* l = MakeLabel(QStringLiteral("Label10(%1)").arg(Label10.size()), text, fraControls);
        Label10.append(l);
        return l;
    };
    // Field, spin and unit, at column `col` of row `row`.
    const auto put = [grid](int row, int col, QWidget* f, QWidget* s, QWidget* u) {
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(f);
        box->addWidget(s);
        if (u) box->addWidget(u);
        box->addStretch();
        grid->addLayout(box, row, col);
        return box;
    };

    cmdUse = button("cmdUse", "Use");
    cmdUse->setToolTip(QStringLiteral("Return current settings to main form"));
    cmd_exit = button("cmd_exit", "E&xit");
    cmdDrawWheel = button("cmdDrawWheel", "Draw Wheel");
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(cmdUse);
        row->addWidget(cmd_exit);
        grid->addLayout(row, 0, 0, 1, 2);
        grid->addWidget(cmdDrawWheel, 1, 0, 1, 2);
    }

    Label2 = label("Label2", QStringLiteral("Spokes total"));
    txtNumSpokes = field(QStringLiteral("txtNumSpokes"), fraControls);
    spnNumSpokes = spin(QStringLiteral("spnNumSpokes"), fraControls);
    grid->addWidget(Label2, 2, 0);
    put(2, 1, txtNumSpokes, spnNumSpokes, nullptr);

    Label3 = label("Label3", QStringLiteral("Effective rim diameter"));
    txt_rim_dia = field(QStringLiteral("txt_rim_dia"), fraControls);
    spnRimDia = spin(QStringLiteral("spnRimDia"), fraControls);
    grid->addWidget(Label3, 3, 0, 1, 2);
    put(4, 1, txt_rim_dia, spnRimDia, unit(QStringLiteral("mm")));

    lblNearSide = label("lblNearSide", QStringLiteral("Left Side"));
    lblFarSide = label("lblFarSide", QStringLiteral("Right Side"));
    for (QLabel* l : {lblNearSide, lblFarSide}) {
        QFont lf = l->font();
        lf.setBold(true);
        lf.setUnderline(true);
        l->setFont(lf);
    }
    grid->addWidget(lblNearSide, 5, 0);
    grid->addWidget(lblFarSide, 5, 1);

    // The side rows, each place a caption over a left and a right cell, in the table's order.
    const SideControlMakers makers{.field = field, .spin = spin};
    MakeSideRows(*this, sideRows(), makers);
    int row = 6;
    int place = -1;
    std::array<QHBoxLayout*, 2> cells{};
    std::array<QLabel*, 2> units{};
    QHBoxLayout* captionBox = nullptr;
    for (const SideRowSpec& r : sideRows()) {
        const Side sides[] = {Side::Left, Side::Right};
        if (r.gridRow == place) {
            // A field that shares the place before shows in its field's stead: the
            // area, whose six places take the room of the row's "mm"; its unit, with
            // a raised "2" (the first of the pair a side each had), goes to the end of
            // the caption and serves both sides.
            lblAreaUnit = MakeLabel(QStringLiteral("lblAreaUnit"), QStringLiteral("mm"), fraControls);
            Label10.append(lblAreaUnit);
            lbl_csa3 = MakeLabel(QStringLiteral("lbl_csa3(0)"), QStringLiteral("2"), fraControls);
            lbl_csa3->setAlignment(Qt::AlignTop);
            QFont small = lbl_csa3->font();
            small.setPointSizeF(6);
            lbl_csa3->setFont(small);
            captionBox->addWidget(lblAreaUnit);
            captionBox->addWidget(lbl_csa3);
            lblAreaUnit->hide();
            lbl_csa3->hide();
            for (const Side side : sides) {
                const std::size_t i = std::size_t(side);
                NumericField* f = r.field(*this, side);
                f->setWidthToShow(kUsualArea);
                cells[i]->insertWidget(1, f);
                f->hide();
                spokeDiaUnits_[i] = units[i];
            }
            continue;
        }
        place = r.gridRow;
        QLabel* caption = label(r.captionName, QString::fromLatin1(r.caption));
        this->*r.captionLabel = caption;
        captionBox = new QHBoxLayout;
        captionBox->setSpacing(0);
        captionBox->addWidget(caption, 1);  // the whole row takes a click, as far as a unit after it
        grid->addLayout(captionBox, row++, 0, 1, 2);
        for (const Side side : sides) {
            const std::size_t i = std::size_t(side);
            units[i] = unit(QString::fromLatin1(r.unit));
            cells[i] = put(row, int(i), r.field(*this, side), this->*r.spins[i], units[i]);
        }
        ++row;
    }
    lblSpokeDiaCaption->setCursor(Qt::UpArrowCursor);

    Command1 = button("Command1", "Draw pretty patterns!");
    {
        QFont regular = Command1->font();
        regular.setBold(false);
        Command1->setFont(regular);
    }
    grid->addWidget(Command1, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);

    AnimationTimer = new QTimer(this);
    AnimationTimer->setObjectName(QStringLiteral("AnimationTimer"));
    AnimationTimer->setInterval(50);
    AnimationTimer->setTimerType(Qt::PreciseTimer);

    hover_ = std::make_unique<HoverHighlight>(this, platform, QStringLiteral("flashTextTimer"));
    flashTextTimer = &hover_->timer();
    hover_->add(lblZoomFactor, kZoomBlue, kZoomRed,
                [this] { return QRect(picWheel->pos() + lblZoomFactor->pos(), lblZoomFactor->size()); });

    // The frame keeps the design's width; the window opens at the design size,
    // taller when the controls need it.
    const double tpp = platform.twipsPerPixelX();
    fraControls->setFixedWidth(TwipsToPixels(kFrameWidthTwips, tpp));
    const int frameHeight = fraControls->sizeHint().height();
    setMinimumSize(fraControls->width() + 16, frameHeight);
    resize(TwipsToPixels(kDesignWidthTwips, tpp),
           std::max(TwipsToPixels(kDesignHeightTwips, platform.twipsPerPixelY()), frameHeight));
}

void frmWheelDraw::bindFields() {
    const auto draw = [this] { cmdDrawWheel_Click(); };
    const auto spokesStepped = [this] {
        HighlightPreferredSpokeCount(txtNumSpokes->face());
        cmdDrawWheel_Click();
    };
    const auto row = [&](NumericField* f, SpinButton* s, float up, int upLimit, float down, int downLimit,
                         int maxLength = 0) {
        return FieldBinding{.field = f,
                            .allowDecimal = false,
                            .allowMinus = false,
                            .maxLength = maxLength,
                            .spin = s,
                            .upStep = up,
                            .upLimit = upLimit,
                            .downStep = down,
                            .downLimit = downLimit,
                            .afterStep = draw,
                            .onEnter = draw};
    };
    FieldBinding spokes = SpokeCountBinding(txtNumSpokes, spnNumSpokes);
    spokes.afterStep = spokesStepped;
    spokes.onEnter = draw;
    std::vector<FieldBinding> rows = {spokes, row(txt_rim_dia, spnRimDia, 2.0f, 9999, -1.0f, 30, 6)};
    for (FieldBinding& b : SideBindings(*this, sideRows(), [&](FieldBinding& side) {
             side.afterStep = draw;
             side.onEnter = draw;
         }))
        rows.push_back(std::move(b));
    binder_ = BindFields(
        this, owner().platform(), [this] { return owner().numbers(); }, rows);

    // Each side's diameter and area keep each other in step, also while the window fills itself.
    const auto numbers = [this] { return owner().numbers(); };
    PairSpokeSizeFields(*txt_dia, *txt_csa, numbers);
    PairSpokeSizeFields(*txt_dia2, *txt_csa2, numbers);
}
