// The explorer's controls: the large picture, the frame of fields at its
// right and how each field steps and limits its value.

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "constants.h"
#include "controls.h"
#include "field_binding.h"
#include "field_editing.h"
#include "frm_wheel_draw.h"
#include "hover_highlight.h"
#include "numeric_field.h"
#include "picture_box.h"
#include "platform.h"
#include "spin_button.h"
#include "widget_placement.h"
#include "window_owner.h"

namespace {

// The longest value a field usually shows whole in the narrow frame, such as
// a rim diameter of six characters; longer values show their first digits.
const QString kUsualLongValue = QStringLiteral("000.00");
constexpr double kFrameWidthTwips = 2655;
constexpr double kDesignWidthTwips = 7965;
constexpr double kDesignHeightTwips = 5145;
const QColor kZoomBlue(0, 0, 255);
const QColor kZoomRed(255, 0, 0);

}  // namespace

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
    grid->setContentsMargins(3, 3, 3, 3);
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
    const auto field = [this](const char* name) {
        auto* t = new NumericField(QString::fromLatin1(name), fraControls);
        t->setWidthToShow(kUsualLongValue);
        return t;
    };
    const auto spin = [this](const char* name) {
        return new SpinButton(QString::fromLatin1(name), fraControls);
    };
    const auto unit = [this](const QString& text) {
        QLabel* l = MakeLabel(QStringLiteral("Label10(%1)").arg(Label10.size()), text, fraControls);
        Label10.append(l);
        return l;
    };
    // Field, spin and unit, at column `col` of row `row`.
    const auto put = [grid](int row, int col, QWidget* f, QWidget* s, QWidget* u) {
        auto* box = new QHBoxLayout;
        box->setSpacing(1);
        box->addWidget(f);
        box->addWidget(s);
        if (u) box->addWidget(u);
        box->addStretch();
        grid->addLayout(box, row, col);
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
    txtNumSpokes = field("txtNumSpokes");
    spnNumSpokes = spin("spnNumSpokes");
    grid->addWidget(Label2, 2, 0);
    put(2, 1, txtNumSpokes, spnNumSpokes, nullptr);

    Label3 = label("Label3", QStringLiteral("Effective rim diameter"));
    txt_rim_dia = field("txt_rim_dia");
    spnRimDia = spin("spnRimDia");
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

    int row = 6;
    const auto pair = [&](QLabel* caption, NumericField* l, SpinButton* ls, NumericField* r, SpinButton* rs,
                          const QString& unitText) {
        grid->addWidget(caption, row++, 0, 1, 2);
        put(row, 0, l, ls, unit(unitText));
        put(row, 1, r, rs, unit(unitText));
        ++row;
    };

    Label1 = label("Label1", QStringLiteral("Cross Pattern"));
    txtNumCrosses = field("txtNumCrosses");
    txtNumCrosses2 = field("txtNumCrosses2");
    spnNumCrosses = spin("spnNumCrosses");
    spnNumCrosses2 = spin("spnNumCrosses2");
    pair(Label1, txtNumCrosses, spnNumCrosses, txtNumCrosses2, spnNumCrosses2, QStringLiteral("X"));

    lbl_hub_half_width1 = label("lbl_hub_half_width1", QStringLiteral("Effective Flange Diameter"));
    txt_flange_dia = field("txt_flange_dia");
    txt_flange_dia2 = field("txt_flange_dia2");
    spnFlangeDia = spin("spnFlangeDia");
    spnFlangeDia2 = spin("spnFlangeDia2");
    pair(lbl_hub_half_width1, txt_flange_dia, spnFlangeDia, txt_flange_dia2, spnFlangeDia2,
         QStringLiteral("mm"));

    // Diameter and area share their places; the area's unit carries a raised "2".
    lblSpokeDiaCaption = label("lblSpokeDiaCaption", QStringLiteral("Spoke Diameter"));
    lblSpokeDiaCaption->setCursor(Qt::UpArrowCursor);
    txt_dia = field("txt_dia");
    txt_dia2 = field("txt_dia2");
    txt_csa = field("txt_csa");
    txt_csa2 = field("txt_csa2");
    spnSpokeDia = spin("spnSpokeDia");
    spnSpokeDia2 = spin("spnSpokeDia2");
    grid->addWidget(lblSpokeDiaCaption, row++, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        NumericField* dia = i == 0 ? txt_dia : txt_dia2;
        NumericField* csa = i == 0 ? txt_csa : txt_csa2;
        auto* box = new QHBoxLayout;
        box->setSpacing(1);
        box->addWidget(dia);
        box->addWidget(csa);
        box->addWidget(i == 0 ? spnSpokeDia : spnSpokeDia2);
        box->addWidget(unit(QStringLiteral("mm")));
        lbl_csa3[size_t(i)] =
            MakeLabel(QStringLiteral("lbl_csa3(%1)").arg(i), QStringLiteral("2"), fraControls);
        lbl_csa3[size_t(i)]->setAlignment(Qt::AlignTop);
        QFont small = lbl_csa3[size_t(i)]->font();
        small.setPointSizeF(6);
        lbl_csa3[size_t(i)]->setFont(small);
        box->addWidget(lbl_csa3[size_t(i)]);
        box->addStretch();
        grid->addLayout(box, row, i);
        csa->hide();
        lbl_csa3[size_t(i)]->hide();
    }
    ++row;

    Label5 = label("Label5", QStringLiteral("Flange hole diameter"));
    txt_flange_hole_dia = field("txt_flange_hole_dia");
    txt_flange_hole_dia2 = field("txt_flange_hole_dia2");
    spnFlangeHoleDia = spin("spnFlangeHoleDia");
    spnFlangeHoleDia2 = spin("spnFlangeHoleDia2");
    pair(Label5, txt_flange_hole_dia, spnFlangeHoleDia, txt_flange_hole_dia2, spnFlangeHoleDia2,
         QStringLiteral("mm"));

    lblSpokeEndDia = label("lblSpokeEndDia", QStringLiteral("Spoke End Diameter"));
    txtSpokeEndDia = field("txtSpokeEndDia");
    txtSpokeEndDia2 = field("txtSpokeEndDia2");
    spnSpokeEndDia = spin("spnSpokeEndDia");
    spnSpokeEndDia2 = spin("spnSpokeEndDia2");
    pair(lblSpokeEndDia, txtSpokeEndDia, spnSpokeEndDia, txtSpokeEndDia2, spnSpokeEndDia2,
         QStringLiteral("mm"));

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
    const auto snapSpokes = [this](StepDirection direction) {
        SnapSpokeCountForStep(txtNumSpokes->face(), direction);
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
    std::vector<FieldBinding> rows = {
        {.field = txtNumSpokes,
         .allowDecimal = false,
         .allowMinus = false,
         .maxLength = 3,
         .spin = spnNumSpokes,
         .upStep = 4.0f,
         .upLimit = 96,
         .downStep = -4.0f,
         .downLimit = 6,
         .beforeStep = snapSpokes,
         .afterStep = spokesStepped,
         .onEnter = draw},
        row(txt_rim_dia, spnRimDia, 2.0f, 9999, -1.0f, 30, 6),
        row(txtNumCrosses, spnNumCrosses, 1.0f, 11, -1.0f, -1, 2),
        row(txtNumCrosses2, spnNumCrosses2, 1.0f, 11, -1.0f, -1, 2),
        row(txt_flange_dia, spnFlangeDia, 1.0f, 600, -1.0f, 20, 6),
        row(txt_flange_dia2, spnFlangeDia2, 1.0f, 600, -1.0f, 20, 6),
        row(txt_dia, spnSpokeDia, 0.1f, 10, -0.1f, 0),
        row(txt_dia2, spnSpokeDia2, 0.1f, 10, -0.1f, 0),
        row(txt_flange_hole_dia, spnFlangeHoleDia, 0.1f, 10, -0.1f, 0),
        row(txt_flange_hole_dia2, spnFlangeHoleDia2, 0.1f, 10, -0.1f, 0),
        row(txtSpokeEndDia, spnSpokeEndDia, 0.1f, 40, -0.1f, 0),
        row(txtSpokeEndDia2, spnSpokeEndDia2, 0.1f, 40, -0.1f, 0),
    };
    binder_ = BindFields(
        this, owner().platform(), [this] { return owner().numbers(); }, rows);

    // Each side's diameter and area keep each other in step, also while the window fills itself.
    const auto numbers = [this] { return owner().numbers(); };
    PairSpokeSizeFields(*txt_dia, *txt_csa, numbers);
    PairSpokeSizeFields(*txt_dia2, *txt_csa2, numbers);
}
