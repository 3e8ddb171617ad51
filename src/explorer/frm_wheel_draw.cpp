// The explorer's life and commands: opening with a copy of the main window's
// values, Draw Wheel, Use, Exit, the side colours and the pointers.

#include "explorer/frm_wheel_draw.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/field_editing.h"
#include "core/number_text.h"
#include "desktop/form_manipulation.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "document/form_placement.h"
#include "document/ini_file.h"
#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/hand_back.h"
#include "platform/platform.h"
#include "system/cursor_file.h"
#include "system/folder_paths.h"
#include "widgets/controls.h"
#include "widgets/hover_highlight.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"

namespace {

// The tooltip shared by both side labels.
const QString kChangeColour = QStringLiteral("Change colour");
// In twips; these match the fallback strings read in restorePosition.
constexpr double kDefaultTop = 1515;
constexpr double kDefaultLeft = 1080;

std::int16_t Clamp16(double value) {
    // NaN becomes 0. Other values are clamped to the 16-bit range and then truncated by the
    // conversion: 40000 becomes 32767.
    if (std::isnan(value)) return 0;
    return std::int16_t(std::clamp(value, double(std::numeric_limits<std::int16_t>::min()),
                                   double(std::numeric_limits<std::int16_t>::max())));
}

// The leading number cut down to a whole count, held within 16 bits for the drawing.
std::int16_t CountOf(const QString& text) {
    // floor before the clamp, so "32.9" gives 32 and "-0.5" gives -1.
    return Clamp16(std::floor(LeadingNumber(text)));
}

// A stored position in twips, or the default when it is not a number.
}  // namespace

frmWheelDraw::frmWheelDraw(WindowOwner& owner) : Form(owner, QStringLiteral("frmWheelDraw")) {
    setWindowTitle(QStringLiteral("Spoke Pattern Explorer"));
    // Sizable, with no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // The layout comes before binding and connecting, because those steps use its widgets.
    buildLayout();
    bindFields();
    connectHandlers();
    joinValueDrag();
}

frmWheelDraw::~frmWheelDraw() = default;

void frmWheelDraw::connectHandlers() {
    connect(cmdDrawWheel, &QPushButton::clicked, this, &frmWheelDraw::cmdDrawWheel_Click);
    // Draw Wheel is the default command.
    setDefaultCommand(cmdDrawWheel);
    connect(cmdUse, &QPushButton::clicked, this, &frmWheelDraw::cmdUse_Click);
    connect(cmd_exit, &QPushButton::clicked, this, &frmWheelDraw::cmd_exit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmWheelDraw::Command1_Click);
    connect(AnimationTimer, &QTimer::timeout, this, &frmWheelDraw::AnimationTimer_Timer);
    // This form filters the events of the picture and these labels.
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
    // Each load starts unzoomed, before the first draw reads zoom_.
    zoom_ = 1;
    restorePosition();
    // The side colours must be set before the fields are coloured and the first picture is drawn,
    // since both read nearColour_ and farColour_.
    setSideColour(lblNearSide, owner().globals().NearSpokeColor);
    setSideColour(lblFarSide, owner().globals().FarSpokeColor);
    fillFromMainWindow();
    HighlightPreferredSpokeCount(txtNumSpokes->face());
    ColourSideFields();
    // The first picture comes from the values just copied in.
    cmdDrawWheel_Click();
    SetExplorerCursors();
    lblFarSide->setToolTip(kChangeColour);
    // The near label copies the far label's tooltip, so both read the same.
    lblNearSide->setToolTip(lblFarSide->toolTip());
}

void frmWheelDraw::restorePosition() {
    const IniFile ini(owner().globals().IniFilePath);
    // The stored text falls back to the default when it is not a number.
    const double top = StoredPositionOr(
        ini.read(kExplorerSection, QStringLiteral("Top"), QStringLiteral("1515")), kDefaultTop);
    const double left = StoredPositionOr(
        ini.read(kExplorerSection, QStringLiteral("Left"), QStringLiteral("1080")), kDefaultLeft);
    WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
    placement.setTop(top);
    placement.setLeft(left);
    KeepOnScreen(placement, kDefaultLeft, kDefaultTop);
}

void frmWheelDraw::fillFromMainWindow() {
    auto* main = owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
    // Without the main window the fields keep whatever they held.
    if (!main) return;
    const NumberText n = owner().numbers();
    const WheelDesign design = main->designFromFields();
    // The split and each side's straight-pull flag and exit offset have no field here. They are
    // kept in hub_ for side() and fieldsWheel().
    hub_.split = design.spokeSplit;
    for (auto [spec, side] : {std::pair{&design.left, &hub_.left}, std::pair{&design.right, &hub_.right}}) {
        side->straightPull = spec->straightPull();
        side->exitOffset = n.clean(spec->exitOffset);
    }
    txtNumSpokes->setText(n.plain(LeadingNumber(design.spokeCount)));
    txt_rim_dia->setText(n.plain(n.clean(design.rimDiameter)));
    for (const SideRowSpec& row : sideRows()) {
        for (const Side side : {Side::Left, Side::Right}) {
            const SideSpec& values = side == Side::Left ? design.left : design.right;
            row.field(*this, side)
                ->setText(row.text ? n.plain(n.clean(values.*row.text)) : QString::number(values.*row.index));
        }
    }
}

void frmWheelDraw::unloadSteps() {
    // The animation stops before anything is saved.
    AnimationTimer->stop();
    IniFile ini(owner().globals().IniFilePath);
    // Only a normal window's place is stored, so a minimised or maximised geometry never replaces
    // it.
    if (!isMinimized() && !isMaximized()) {
        const WidgetPlacement placement(*this, owner().platform(), BorderStyle::Sizable);
        const NumberText n = owner().numbers();
        ini.set(kExplorerSection, QStringLiteral("Top"), n.plain(std::round(placement.top())));
        ini.set(kExplorerSection, QStringLiteral("left"), n.plain(std::round(placement.left())));
    }
    // The colours are stored on every unload, as decimal numbers.
    ini.set(kExplorerSection, QStringLiteral("NearSpokeColor"), QString::number(nearColour_));
    ini.set(kExplorerSection, QStringLiteral("FarSpokeColor"), QString::number(farColour_));
    ini.save();
}

// ---- Commands

SideSpec frmWheelDraw::sideValues(Side side) const {
    SideSpec values;
    for (const SideRowSpec& row : sideRows()) {
        const QString text = row.field(*this, side)->text();
        if (row.text) values.*row.text = text;
        // A count member takes the field's leading number, floored and held within 16 bits.
        if (row.index) values.*row.index = CountOf(text);
    }
    return values;
}

LacingSide frmWheelDraw::side(bool left) const {
    const NumberText n = owner().numbers();
    const SideSpec v = sideValues(left ? Side::Left : Side::Right);
    // Text sizes are cleaned to numbers. Colour, straight-pull and exit offset come from this
    // form's state, not from the fields.
    return LacingSide{.endDia = n.clean(v.spokeEndDiameter),
                      .spokeDia = n.clean(v.spokeDiameter),
                      .holeDia = n.clean(v.flangeHoleDiameter),
                      .flangeDia = n.clean(v.flangeDiameter),
                      .cross = v.crossPattern,
                      .colour = left ? nearColour_ : farColour_,
                      .straightPull = (left ? hub_.left : hub_.right).straightPull,
                      .exitOffset = (left ? hub_.left : hub_.right).exitOffset};
}

void frmWheelDraw::draw(const LacingWheel& wheel) {
    // The wheel is kept as last drawn.
    lastDrawn_ = wheel;
    // The picture's base palette colour, converted to the BGR order the surface takes, becomes the
    // drawing's background.
    const std::uint32_t back = bgrFromColour(picWheel->palette().color(QPalette::Base));
    picWheel->draw([&](ImageSurface& s) {
        s.setBackColour(back);
        DrawLacingPattern(wheel, s);
    });
}

LacingWheel frmWheelDraw::fieldsWheel() const {
    return LacingWheel{.left = side(true),
                       .right = side(false),
                       .rimDia = owner().numbers().clean(txt_rim_dia->text()),
                       .spokes = CountOf(txtNumSpokes->text()),
                       .zoom = zoom_,
                       .split = hub_.split};
}

void frmWheelDraw::cmdDrawWheel_Click() {
    // Any running animation stops before the picture is drawn afresh from the fields.
    stopAnimation();
    draw(fieldsWheel());
}

void frmWheelDraw::cmdUse_Click() {
    WindowOwner& o = owner();
    const NumberText n = o.numbers();
    // Each value is handed over as its cleaned number written out plainly.
    const auto value = [&n](const NumericField* f) { return n.plain(n.clean(f->text())); };
    SetMainField(o, QStringLiteral("txt_rim_dia"), value(txt_rim_dia));
    // The spoke count goes over as its leading number.
    SetMainField(o, QStringLiteral("txt_num_spokes"), n.plain(LeadingNumber(txtNumSpokes->text())));
    // Each side field to the main window's control that keeps the same value.
    for (const SideRowSpec& row : sideRows()) {
        const frm_spoke_len::SideRowSpec* mainRow = MatchingSideRow(frm_spoke_len::sideRows(), row);
        // Rows with no counterpart in the main window are skipped.
        if (!mainRow) continue;
        for (const Side side : {Side::Left, Side::Right}) {
            const NumericField* f = row.field(*this, side);
            const QString mainName = QString::fromLatin1(mainRow->names[std::size_t(side)]);
            if (mainRow->isList()) {
                // A cross count the list does not hold (below 0 or above 10) leaves it where it is.
                const long long cross = RoundHalfEven(LeadingNumber(f->text()));
                if (cross >= 0 && cross <= 10) SetMainList(o, mainName, int(cross));
            } else {
                SetMainField(o, mainName, value(f));
            }
        }
    }
    // The side colours pass to the globals along with the values.
    o.globals().NearSpokeColor = nearColour_;
    o.globals().FarSpokeColor = farColour_;
    // The main window's calculation is requested after hiding this form, and the form is unloaded
    // last.
    hide();
    RequestMainCalculation(o);
    o.unload(this);
}

void frmWheelDraw::cmd_exit_Click() {
    // Unlike Use, Exit only hides the form and hands nothing back.
    stopAnimation();
    hide();
}

void frmWheelDraw::ColourSideFields() {
    for (const Side side : {Side::Left, Side::Right}) {
        const QColor colour = colourFromBgr(side == Side::Left ? nearColour_ : farColour_);
        // Each side's controls take that side's colour.
        for (QWidget* control : SideControls(*this, sideRows(), side)) SetTextColour(*control, colour);
    }
}

void frmWheelDraw::setSideColour(QLabel* label, std::uint32_t colour) {
    (label == lblNearSide ? nearColour_ : farColour_) = colour;
    SetTextColour(*label, colourFromBgr(colour));
}

void frmWheelDraw::chooseSideColour(QLabel* sideLabel) {
    const auto chosen = owner().platform().chooseColour(sideLabel == lblNearSide ? nearColour_ : farColour_);
    // Cancelling the chooser changes nothing.
    if (!chosen) return;
    setSideColour(sideLabel, *chosen);
    // The picture is redrawn and the fields recoloured in the new colour.
    cmdDrawWheel_Click();
    ColourSideFields();
}

void frmWheelDraw::lblSpokeDiaCaption_Click() {
    const NumberText n = owner().numbers();
    // The caption toggles: while the diameter fields show, a click switches to the area fields,
    // and back again.
    const bool toArea = txt_dia->isVisibleTo(this);
    lblSpokeDiaCaption->setText(toArea ? QStringLiteral("Cross sectional area")
                                       : QStringLiteral("Spoke Diameter"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{txt_dia, txt_dia2, spokeDiaUnits_[0], spokeDiaUnits_[1]})
        w->setVisible(!toArea);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_csa, txt_csa2, lblAreaUnit, lbl_csa3})
        w->setVisible(toArea);
    for (const auto& [dia, csa] : {std::pair{txt_dia, txt_csa}, std::pair{txt_dia2, txt_csa2}}) {
        NumericField* from = toArea ? dia : csa;
        NumericField* to = toArea ? csa : dia;
        // Nothing is converted. The field switched to becomes 0 only when the field switched from
        // holds no positive value, and otherwise keeps its own value.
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
    // If the magnifier cannot be loaded the error is shown as a warning and the picture keeps its
    // pointer.
    if (const auto cursor = LoadCursorFile(path, &error))
        picWheel->setCursor(*cursor);
    else
        platform.message(error, MsgIcon::Warning);
}

QCursor frmWheelDraw::handCursor() const {
    // The main window's rim spin pointer when that window exists, else Qt's pointing hand.
    if (auto* main = owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len")))
        return main->spnRimDia->pointerPicture();
    return QCursor(Qt::PointingHandCursor);
}
