#include "main_window/frm_about.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>

#include "core/constants.h"
#include "desktop/window_owner.h"
#include "drawing/image_surface.h"
#include "drawing/lacing_pattern.h"
#include "platform/platform.h"
#include "system/cursor_file.h"
#include "system/folder_paths.h"
#include "widgets/picture_box.h"

namespace {

// Sizes in twips.
constexpr double kWidth = 7275;
constexpr double kHeight = 4845;
constexpr double kPictureWidth = 5460;
constexpr double kPictureHeight = 3195;
constexpr double kOkWidth = 975;
constexpr double kOkHeight = 495;

}  // namespace

frm_about::frm_about(WindowOwner& owner) : Form(owner, QStringLiteral("frm_about")) {
    // No control box: the box ends through its "OK".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Platform& platform = owner.platform();
    const double tx = platform.twipsPerPixelX();
    const double ty = platform.twipsPerPixelY();
    setFixedSize(TwipsToPixels(kWidth, tx), TwipsToPixels(kHeight, ty));

    Image1Border = new QFrame(this);
    Image1Border->setObjectName(QStringLiteral("Image1Border"));
    Image1Border->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1Border->setLineWidth(1);
    const QSize picture(TwipsToPixels(kPictureWidth, tx), TwipsToPixels(kPictureHeight, ty));
    Image1Border->setGeometry(
        QRect(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture));
    Image1 = new PictureBox(QStringLiteral("Image1"), Image1Border, tx);
    Image1->setGeometry(Image1Border->contentsRect());

    cmd_ok = new QPushButton(QStringLiteral("OK"), this);
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    const QSize ok(TwipsToPixels(kOkWidth, tx), TwipsToPixels(kOkHeight, ty));
    cmd_ok->setGeometry(
        QRect(Image1Border->geometry().center() - QPoint(ok.width() / 2, ok.height() / 2), ok));
    cmd_ok->setDefault(true);
    setDefaultCommand(cmd_ok);
    connect(cmd_ok, &QPushButton::clicked, this, &frm_about::cmd_ok_Click);
}

void frm_about::loadSteps() {
    Platform& platform = owner().platform();
    setWindowTitle(QStringLiteral("Lacetrove (32 bit) v%1.%2.%3")
                       .arg(kVersionMajor)
                       .arg(kVersionMinor)
                       .arg(kVersionRevision));
    // Centred on the screen; Help > About centres it over the main window instead.
    const QList<QRect> screens = platform.screenAreas();
    if (!screens.isEmpty()) {
        const QRect screen = screens.first();
        move(screen.x() + screen.width() / 2 - frameGeometry().width() / 2,
             screen.y() + screen.height() / 2 - frameGeometry().height() / 2);
    }
    drawWheel();
    // Without the pointer file the button keeps the standard pointer.
    const QString folder = sfnSiblingFolder(sfnAppendSeparator(platform.programFolder(), kFolderSeparator),
                                            QStringLiteral("resources"));
    if (const std::optional<QCursor> hand = LoadCursorFile(folder + QStringLiteral("hand.cur")))
        cmd_ok->setCursor(*hand);
}

void frm_about::drawWheel() {
    // A 36-spoke wheel laced three cross, in the side colours.
    const ProgramGlobals& g = owner().globals();
    const auto side = [](std::uint32_t colour) {
        return LacingSide{
            .endDia = 4.0, .spokeDia = 2.0, .holeDia = 2.6, .flangeDia = 45.0, .cross = 3, .colour = colour};
    };
    const LacingWheel wheel{.left = side(g.NearSpokeColor),
                            .right = side(g.FarSpokeColor),
                            .rimDia = 602.0,
                            .spokes = 36,
                            .zoom = 1};
    // The drawing fills a square; the picture is wider, so the wheel sits in its middle.
    const int edge = Image1->height();
    ImageSurface square(QSize(edge, edge), 1.0, owner().platform().twipsPerPixelX());
    square.setBackColour(0xFFFFFF);
    square.clear();
    DrawLacingPattern(wheel, square);
    QImage picture(Image1->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawImage((picture.width() - edge) / 2, 0, square.image());
    Image1->setImage(picture);
}

void frm_about::cmd_ok_Click() {
    WindowOwner& o = owner();
    hide();
    // At program start this opens the main window, whose start-up runs now;
    // later the main window only comes to the front.
    if (Form* main = o.load(QStringLiteral("frm_spoke_len"))) {
        main->show();
        main->raise();
        main->activateWindow();
    }
    o.unload(this);
}
