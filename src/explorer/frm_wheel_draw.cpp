#include "explorer/frm_wheel_draw.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/field_editing.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "desktop/form_manipulation.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "document/ini_file.h"
#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/hand_back.h"
#include "platform/platform.h"
#include "system/cursor_file.h"
#include "system/folder_paths.h"
#include "widgets/field_binding.h"
#include "widgets/hover_highlight.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"
#include "widgets/value_drag.h"

namespace {

const QString kChangeColour = QStringLiteral("Change colour");
// The longest value a field usually shows whole in the narrow frame, such as
// a rim diameter of six characters; longer values show their first digits.
const QString kUsualLongValue = QStringLiteral("000.00");
constexpr double kDefaultTop = 1515;
constexpr double kDefaultLeft = 1080;
constexpr double kFrameWidthTwips = 2655;
constexpr double kDesignWidthTwips = 7965;
constexpr double kDesignHeightTwips = 5145;
const QColor kZoomBlue(0, 0, 255);
const QColor kZoomRed(255, 0, 0);

std::int16_t Clamp16(double value) {
    if (std::isnan(value)) return 0;
    return std::int16_t(std::clamp(value, double(std::numeric_limits<std::int16_t>::min()),
                                   double(std::numeric_limits<std::int16_t>::max())));
}

// The leading number cut down to a whole count, held within 16 bits for the drawing.
std::int16_t CountOf(const QString& text) {
    return Clamp16(std::floor(LeadingNumber(text)));
}

// A stored position in twips, or the default when it is not a number.
double PositionOr(const QString& text, double fallback) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : fallback;
}

void SetTextColour(QWidget* w, std::uint32_t bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colourFromBgr(bgr));
    p.setColor(QPalette::Text, colourFromBgr(bgr));
    w->setPalette(p);
}

}  // namespace

PatternAnimation& frmWheelDraw::animation() {
    static PatternAnimation state;
    return state;
}

frmWheelDraw::frmWheelDraw(WindowOwner& owner) : Form(owner, QStringLiteral("frmWheelDraw")) {
    setWindowTitle(QStringLiteral("Spoke Pattern Explorer"));
    // Sizable, with no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    buildLayout();
    bindFields();
    connectHandlers();
    joinValueDrag();
}

frmWheelDraw::~frmWheelDraw() = default;

void frmWheelDraw::buildLayout() {
    Platform& platform = owner().platform();
    picWheel = new PictureBox(QStringLiteral("picWheel"), this, platform.twipsPerPixelX());
    picWheel->setToolTip(QStringLiteral("Click to zoom"));
    picWheel->setAutoFillBackground(true);
    picWheel->setBackgroundRole(QPalette::Base);

    lblZoomFactor = new QLabel(picWheel);
    lblZoomFactor->setObjectName(QStringLiteral("lblZoomFactor"));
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
        auto* b = new QPushButton(QString::fromLatin1(text), fraControls);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, fraControls);
        l->setObjectName(QString::fromLatin1(name));
        return l;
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
        auto* l = new QLabel(text, fraControls);
        l->setObjectName(QStringLiteral("Label10(%1)").arg(Label10.size()));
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
        lbl_csa3[size_t(i)] = new QLabel(QStringLiteral("2"), fraControls);
        lbl_csa3[size_t(i)]->setObjectName(QStringLiteral("lbl_csa3(%1)").arg(i));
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

void frmWheelDraw::connectHandlers() {
    connect(cmdDrawWheel, &QPushButton::clicked, this, &frmWheelDraw::cmdDrawWheel_Click);
    setDefaultCommand(cmdDrawWheel);
    connect(cmdUse, &QPushButton::clicked, this, &frmWheelDraw::cmdUse_Click);
    connect(cmd_exit, &QPushButton::clicked, this, &frmWheelDraw::cmd_exit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmWheelDraw::Command1_Click);
    connect(AnimationTimer, &QTimer::timeout, this, &frmWheelDraw::AnimationTimer_Timer);
    for (QWidget* w : std::initializer_list<QWidget*>{picWheel, lblZoomFactor, lblNearSide, lblFarSide,
                                                      lblSpokeDiaCaption})
        w->installEventFilter(this);
    // The side labels take their tooltip from the main window when the pointer
    // merely passes over them, with no button held.
    for (QWidget* w : std::initializer_list<QWidget*>{lblZoomFactor, lblNearSide, lblFarSide})
        w->setMouseTracking(true);
    owner().forms().BindDrag(this, {this, fraControls, picWheel, lblSpokeEndDia});
}

// ---- Load and unload

void frmWheelDraw::loadSteps() {
    zoom_ = 1;
    restorePosition();
    setSideColour(lblNearSide, owner().globals().NearSpokeColor);
    setSideColour(lblFarSide, owner().globals().FarSpokeColor);
    fillFromMainWindow();
    HighlightPreferredSpokeCount(txtNumSpokes->face());
    ColourSideFields();
    cmdDrawWheel_Click();
    SetExplorerCursors();
    lblFarSide->setToolTip(kChangeColour);
    lblNearSide->setToolTip(lblFarSide->toolTip());
}

void frmWheelDraw::restorePosition() {
    const IniFile ini(owner().globals().IniFilePath);
    const double top =
        PositionOr(ini.read(kExplorerSection, QStringLiteral("Top"), QStringLiteral("1515")), kDefaultTop);
    const double left =
        PositionOr(ini.read(kExplorerSection, QStringLiteral("Left"), QStringLiteral("1080")), kDefaultLeft);
    WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
    placement.setTop(top);
    placement.setLeft(left);
    KeepOnScreen(placement, kDefaultLeft, kDefaultTop);
}

void frmWheelDraw::fillFromMainWindow() {
    auto* main = owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
    if (!main) return;
    const NumberText n = owner().numbers();
    const auto copy = [&n](NumericField* to, const NumericField* from) {
        to->setText(n.plain(n.clean(from->text())));
    };
    txtNumSpokes->setText(n.plain(LeadingNumber(main->txt_num_spokes->text())));
    copy(txt_rim_dia, main->txt_rim_dia);
    txtNumCrosses->setText(QString::number(main->lst_cross_pattern->currentIndex()));
    copy(txt_flange_dia, main->txt_flange_dia);
    copy(txt_dia, main->txt_dia);
    copy(txt_csa, main->txt_csa);
    copy(txt_flange_hole_dia, main->txt_flange_hole_dia);
    copy(txtSpokeEndDia, main->txtSpokeEndDia);
    txtNumCrosses2->setText(QString::number(main->lst_cross_pattern2->currentIndex()));
    copy(txt_flange_dia2, main->txt_flange_dia2);
    copy(txt_dia2, main->txt_dia2);
    copy(txt_csa2, main->txt_csa2);
    copy(txt_flange_hole_dia2, main->txt_flange_hole_dia2);
    copy(txtSpokeEndDia2, main->txtSpokeEndDia2);
}

void frmWheelDraw::unloadSteps() {
    AnimationTimer->stop();
    IniFile ini(owner().globals().IniFilePath);
    if (!isMinimized() && !isMaximized()) {
        const WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
        const NumberText n = owner().numbers();
        ini.set(kExplorerSection, QStringLiteral("Top"), n.plain(std::round(placement.top())));
        ini.set(kExplorerSection, QStringLiteral("left"), n.plain(std::round(placement.left())));
    }
    ini.set(kExplorerSection, QStringLiteral("NearSpokeColor"), QString::number(nearColour_));
    ini.set(kExplorerSection, QStringLiteral("FarSpokeColor"), QString::number(farColour_));
    ini.save();
}

// ---- Commands

LacingSide frmWheelDraw::side(bool left) const {
    const NumberText n = owner().numbers();
    return LacingSide{.endDia = n.clean((left ? txtSpokeEndDia : txtSpokeEndDia2)->text()),
                      .spokeDia = n.clean((left ? txt_dia : txt_dia2)->text()),
                      .holeDia = n.clean((left ? txt_flange_hole_dia : txt_flange_hole_dia2)->text()),
                      .flangeDia = n.clean((left ? txt_flange_dia : txt_flange_dia2)->text()),
                      .cross = CountOf((left ? txtNumCrosses : txtNumCrosses2)->text()),
                      .colour = left ? nearColour_ : farColour_};
}

void frmWheelDraw::draw(const LacingWheel& wheel) {
    lastDrawn_ = wheel;
    const std::uint32_t back = bgrFromColour(picWheel->palette().color(QPalette::Base));
    picWheel->draw([&](ImageSurface& s) {
        s.setBackColour(back);
        DrawLacingPattern(wheel, s);
    });
}

void frmWheelDraw::cmdDrawWheel_Click() {
    stopAnimation();
    draw(LacingWheel{.left = side(true),
                     .right = side(false),
                     .rimDia = owner().numbers().clean(txt_rim_dia->text()),
                     .spokes = CountOf(txtNumSpokes->text()),
                     .zoom = zoom_});
}

void frmWheelDraw::cmdUse_Click() {
    WindowOwner& o = owner();
    const NumberText n = o.numbers();
    const auto value = [&n](const NumericField* f) { return n.plain(n.clean(f->text())); };
    SetMainField(o, QStringLiteral("txt_rim_dia"), value(txt_rim_dia));
    SetMainField(o, QStringLiteral("txt_num_spokes"), n.plain(LeadingNumber(txtNumSpokes->text())));
    const auto sideBack = [&](NumericField* crosses, const char* list,
                              std::initializer_list<NumericField*> fields) {
        // A cross count the list does not hold (below 0 or above 10) leaves it where it is.
        const long long cross = RoundHalfEven(LeadingNumber(crosses->text()));
        if (cross >= 0 && cross <= 10) SetMainList(o, QString::fromLatin1(list), int(cross));
        for (NumericField* f : fields) SetMainField(o, f->objectName(), value(f));
    };
    sideBack(txtNumCrosses, "lst_cross_pattern",
             {txt_flange_dia, txt_dia, txt_csa, txt_flange_hole_dia, txtSpokeEndDia});
    sideBack(txtNumCrosses2, "lst_cross_pattern2",
             {txt_flange_dia2, txt_dia2, txt_csa2, txt_flange_hole_dia2, txtSpokeEndDia2});
    o.globals().NearSpokeColor = nearColour_;
    o.globals().FarSpokeColor = farColour_;
    hide();
    RequestMainCalculation(o);
    o.unload(this);
}

void frmWheelDraw::cmd_exit_Click() {
    stopAnimation();
    hide();
}

void frmWheelDraw::ColourSideFields() {
    for (NumericField* f :
         {txtNumCrosses, txt_flange_dia, txt_dia, txt_csa, txt_flange_hole_dia, txtSpokeEndDia})
        SetTextColour(f, nearColour_);
    for (NumericField* f :
         {txtNumCrosses2, txt_flange_dia2, txt_dia2, txt_csa2, txt_flange_hole_dia2, txtSpokeEndDia2})
        SetTextColour(f, farColour_);
}

void frmWheelDraw::setSideColour(QLabel* label, std::uint32_t colour) {
    (label == lblNearSide ? nearColour_ : farColour_) = colour;
    SetTextColour(label, colour);
}

void frmWheelDraw::chooseSideColour(QLabel* sideLabel) {
    const auto chosen = owner().platform().chooseColour(sideLabel == lblNearSide ? nearColour_ : farColour_);
    if (!chosen) return;
    setSideColour(sideLabel, *chosen);
    cmdDrawWheel_Click();
    ColourSideFields();
}

void frmWheelDraw::lblSpokeDiaCaption_Click() {
    const NumberText n = owner().numbers();
    const bool toArea = txt_dia->isVisibleTo(this);
    lblSpokeDiaCaption->setText(toArea ? QStringLiteral("Cross sectional area")
                                       : QStringLiteral("Spoke Diameter"));
    for (QWidget* w : std::initializer_list<QWidget*>{txt_dia, txt_dia2}) w->setVisible(!toArea);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_csa, txt_csa2, lbl_csa3[0], lbl_csa3[1]})
        w->setVisible(toArea);
    for (const auto& [dia, csa] : {std::pair{txt_dia, txt_csa}, std::pair{txt_dia2, txt_csa2}}) {
        NumericField* from = toArea ? dia : csa;
        NumericField* to = toArea ? csa : dia;
        if (n.clean(from->text()) <= 0) to->setText(QStringLiteral("0"));
    }
}

void frmWheelDraw::SetExplorerCursors() {
    Platform& platform = owner().platform();
    // Step 1: the shared pointers on buttons and spin controls.
    owner().applyCustomCursors(this);
    // Step 2: the hand of the main window's rim spin control on the clickable labels.
    for (QLabel* l : {lblZoomFactor, lblNearSide, lblFarSide}) l->setCursor(handCursor());
    // Step 3: the magnifier on the picture.
    QString error;
    const QString path = sfnSiblingFolder(owner().globals().AppFolder, QStringLiteral("resources")) +
                         QStringLiteral("magnify.cur");
    if (const auto cursor = LoadCursorFile(path, &error))
        picWheel->setCursor(*cursor);
    else
        platform.message(error, MsgIcon::Warning);
}

QCursor frmWheelDraw::handCursor() const {
    if (auto* main = owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len")))
        return main->spnRimDia->pointerPicture();
    return QCursor(Qt::PointingHandCursor);
}

// ---- Zoom

void frmWheelDraw::zoomClick(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        zoom_ = Clamp16(double(zoom_) + 1);
    else if (button == Qt::RightButton)
        zoom_ = Clamp16(double(zoom_) - 1);
    if (zoom_ < 1) zoom_ = 1;
    showZoom();
    cmdDrawWheel_Click();
}

void frmWheelDraw::showZoom() {
    lblZoomFactor->show();
    if (zoom_ == 1) {
        lblZoomFactor->hide();
        lblZoomFactor->setText(QStringLiteral("Normal Viewing"));
    } else {
        lblZoomFactor->setText(QStringLiteral("Zoom=%1X").arg(zoom_));
    }
    lblZoomFactor->adjustSize();
    lblZoomFactor->raise();
}

// ---- Animation

void frmWheelDraw::stopAnimation() {
    AnimationTimer->stop();
}

void frmWheelDraw::Command1_Click() {
    if (AnimationTimer->isActive()) {
        AnimationTimer->stop();
        cmdDrawWheel_Click();
    } else {
        AnimationTimer->start();
    }
}

void frmWheelDraw::AnimationTimer_Timer() {
    // Frames never overlap: a tick that finds one drawing is dropped.
    if (drawingFrame_) return;
    drawingFrame_ = true;
    PatternAnimation& a = animation();
    const NumberText n = owner().numbers();
    const double leftFlange = n.clean(txt_flange_dia->text());
    const double rightFlange = n.clean(txt_flange_dia2->text());
    const double rightHole = n.clean(txt_flange_hole_dia2->text());
    const double rim = n.clean(txt_rim_dia->text());
    if (a.rightHoleDia <= 0) a.rightHoleDia = rightHole;
    if (leftFlange > a.rightFlangeDia) a.rightFlangeDia = rightFlange;
    if (a.spokes == 0) a.spokes = CountOf(txtNumSpokes->text());
    // The user's events run between frames, from the event loop, never inside one.
    LacingSide right = side(false);
    right.holeDia = a.rightHoleDia;
    right.flangeDia = a.rightFlangeDia;
    right.cross = a.rightCross;
    LacingSide left = side(true);
    left.cross = a.leftCross;
    draw(LacingWheel{.left = left, .right = right, .rimDia = rim, .spokes = a.spokes, .zoom = zoom_});
    a.spokes = Clamp16(double(a.spokes) + 4);
    if (a.spokes > 150) a.spokes = 16;
    a.leftCross = Clamp16(double(a.leftCross) + 1);
    if (a.leftCross > 10) a.leftCross = 0;
    a.rightCross = Clamp16(double(a.rightCross) - 1);
    if (a.rightCross < 0) a.rightCross = 16;
    a.rightFlangeDia += 3;
    if (rim < a.rightFlangeDia) a.rightFlangeDia = leftFlange;
    a.rightHoleDia += 1;
    if (rim < a.rightHoleDia) a.rightHoleDia = rightHole;
    drawingFrame_ = false;
}

// ---- Resize

void frmWheelDraw::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    const int innerW = event->size().width();
    const int innerH = event->size().height();
    const QPoint at = picWheel->pos();
    const int side = std::max(0, std::min(innerH - at.y(), innerW - fraControls->width() - at.x()));
    picWheel->resize(side, side);
    fraControls->setGeometry(innerW - fraControls->width(), 0, fraControls->width(), innerH);
    if (side * owner().platform().twipsPerPixelX() > 16) cmdDrawWheel_Click();
}

// ---- Mouse

bool frmWheelDraw::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == picWheel && type == QEvent::MouseButtonPress) {
        zoomClick(static_cast<QMouseEvent*>(event)->button());
        return false;
    }
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched == lblZoomFactor && mouse) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            if (me->button() == Qt::LeftButton) {
                zoom_ = 1;
                lblZoomFactor->hide();
                cmdDrawWheel_Click();
            } else {
                grabPoint_ = me->position().toPoint();
                movingZoomLabel_ = true;
            }
            return true;
        }
        if (type == QEvent::MouseMove && movingZoomLabel_) {
            const QPoint inPicture = picWheel->mapFromGlobal(me->globalPosition().toPoint());
            lblZoomFactor->setCursor(picWheel->rect().contains(inPicture) ? handCursor()
                                                                          : QCursor(Qt::ForbiddenCursor));
            return true;
        }
        if (type == QEvent::MouseButtonRelease && movingZoomLabel_) {
            movingZoomLabel_ = false;
            const QPoint inPicture = picWheel->mapFromGlobal(me->globalPosition().toPoint());
            // Only the picture takes the label.
            if (picWheel->rect().contains(inPicture)) {
                lblZoomFactor->move(inPicture - grabPoint_);
                lblZoomFactor->raise();
            }
            lblZoomFactor->setCursor(handCursor());
            return true;
        }
        return false;  // the hover highlight hears the move on its own
    }
    if ((watched == lblNearSide || watched == lblFarSide) && type == QEvent::MouseMove) {
        if (auto* main = owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len")))
            static_cast<QWidget*>(watched)->setToolTip(main->lblLeftCaption[0]->toolTip());
    }
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblNearSide || watched == lblFarSide) chooseSideColour(static_cast<QLabel*>(watched));
        if (watched == lblSpokeDiaCaption) lblSpokeDiaCaption_Click();
    }
    return Form::eventFilter(watched, event);
}

// ---- Drag-and-drop

void frmWheelDraw::joinValueDrag() {
    // The same drag as the main window's, so a value may cross between the two;
    // the mode and its label belong to the owner. Every drop here redraws.
    valueDrag = new ValueDrag(
        owner(), ValueDrag::Hooks{.dropping = {}, .dropped = [this] { cmdDrawWheel_Click(); }}, this);
    for (NumericField* f : dragFields()) valueDrag->addField(f);
    for (QWidget* w : noDropSurfaces()) valueDrag->addNoDrop(w);
}

QList<NumericField*> frmWheelDraw::dragFields() const {
    return {txtNumCrosses,  txtNumCrosses2, txt_flange_dia, txt_flange_dia2,     txt_dia,
            txt_dia2,       txt_csa,        txt_csa2,       txt_flange_hole_dia, txt_flange_hole_dia2,
            txtSpokeEndDia, txtSpokeEndDia2};
}

QList<QWidget*> frmWheelDraw::noDropSurfaces() const {
    QList<QWidget*> surfaces{const_cast<frmWheelDraw*>(this),
                             fraControls,
                             Label1,
                             Label2,
                             Label3,
                             lbl_hub_half_width1,
                             lblNearSide,
                             lblFarSide,
                             cmdUse,
                             cmdDrawWheel,
                             txtNumSpokes,
                             txt_rim_dia};
    for (QLabel* l : Label10) surfaces.append(l);
    for (SpinButton* s : {spnNumSpokes, spnRimDia, spnNumCrosses, spnFlangeDia, spnFlangeDia2,
                          spnFlangeHoleDia, spnFlangeHoleDia2, spnSpokeEndDia, spnSpokeEndDia2})
        surfaces.append(s);
    return surfaces;
}
