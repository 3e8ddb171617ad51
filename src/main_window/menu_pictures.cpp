/*
 * Makes the small pictures shown beside menu items. Fixed pictures are read from an icon theme
 * folder, taking the first candidate file that loads and converting it to premultiplied ARGB. When
 * no candidate loads, the same picture is drawn with a painter on a 16 pixel transparent square.
 * The Edit arrows are drawn at kMenuPictureSize in spoke colours given as blue-green-red integers,
 * and the wheel picture is drawn by the lacing pattern code on a surface filled with the caller's
 * colour. The theme folder is a mutable static string read at every lookup.
 */
#include "main_window/menu_pictures.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <initializer_list>
#include <vector>

#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "drawing/lacing_pattern.h"

namespace {

// Size of the drawn fixed pictures only; the arrow and wheel pictures use kMenuPictureSize.
constexpr int kIconSize = 16;

// Icon names in the theme, the first found wins (names differ between theme versions).
std::vector<const char*> themeNames(MenuPicture picture) {
    // Gives the candidate files relative to the theme folder, tried in order. An empty list sends
    // FixedMenuPicture straight to drawing.
    switch (picture) {
        case MenuPicture::imgOpen:
            return {"actions/document-open-symbolic.symbolic.png", "actions/document-open.png"};
        case MenuPicture::imgSave:
            return {"actions/document-save-symbolic.symbolic.png", "actions/document-save.png"};
        case MenuPicture::imgExit:
            return {"actions/application-exit-symbolic.symbolic.png", "actions/application-exit.png"};
        case MenuPicture::imgHelp:
            return {"apps/help-contents-symbolic.symbolic.png", "legacy/help-contents-symbolic.symbolic.png",
                    "legacy/help-browser-symbolic.symbolic.png"};
        case MenuPicture::imgHelpAbout:
            return {"actions/help-about-symbolic.symbolic.png", "actions/help-about.png"};
        case MenuPicture::imgWorld:
            return {"legacy/web-browser-symbolic.symbolic.png", "apps/web-browser-symbolic.symbolic.png"};
        case MenuPicture::imgComplaints:
            return {"status/dialog-warning-symbolic.symbolic.png", "status/dialog-warning.png"};
        case MenuPicture::imgHome:
            return {"actions/go-home-symbolic.symbolic.png", "places/user-home-symbolic.symbolic.png"};
        case MenuPicture::imgBin:
            return {"places/user-trash-symbolic.symbolic.png", "places/user-trash.png"};
        case MenuPicture::imgBinoculars:
            return {"actions/edit-find-symbolic.symbolic.png", "actions/edit-find.png"};
        case MenuPicture::imgPrint:
            return {"actions/document-print-symbolic.symbolic.png", "devices/printer.png"};
        case MenuPicture::imgPdf:
            return {"mimetypes/x-office-document-symbolic.symbolic.png", "mimetypes/x-office-document.png"};
        case MenuPicture::imgFlame:
        case MenuPicture::imgBike:
        case MenuPicture::imgBug:
            break;  // the theme has none that fit
    }
    return {};
}

// Transparent and in the same format theme images are converted to, so found and drawn pictures
// match.
QImage blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

// Initialised once, on first call. A reference is returned, so an assignment changes every later
// lookup. Names are appended directly, so the folder must end with a separator.
QString& MenuIconThemeFolder() {
    static QString folder = QStringLiteral("/usr/share/icons/Adwaita/16x16/");
    return folder;
}

QImage FixedMenuPicture(MenuPicture picture) {
    // A QImage made from a path is null when the file is missing or unreadable, and the next name
    // is then tried.
    for (const char* name : themeNames(picture)) {
        QImage image(MenuIconThemeFolder() + QString::fromLatin1(name));
        if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return DrawnMenuPicture(picture);
}

// Draws in 16 pixel coordinates with a 1.5 pixel grey pen, round caps and antialiasing. Shapes are
// outlines unless a brush or fill is given.
QImage DrawnMenuPicture(MenuPicture picture) {
    QImage image = blank(kIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (picture) {
        case MenuPicture::imgOpen:  // an open folder
            // The default brush is none, so the polygon is drawn as an outline only.
            p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13}, {1.5, 13}}));
            p.drawLine(QPointF(3, 8), QPointF(15, 8));
            break;
        case MenuPicture::imgSave:  // a floppy disc
            p.drawRect(QRectF(2, 2, 12, 12));
            p.fillRect(QRectF(5, 2.5, 6, 4), ink);
            break;
        case MenuPicture::imgExit:  // a door with an arrow out
            p.drawRect(QRectF(2, 2, 7, 12));
            p.drawLine(QPointF(7, 8), QPointF(15, 8));
            p.drawLine(QPointF(12, 5), QPointF(15, 8));
            p.drawLine(QPointF(12, 11), QPointF(15, 8));
            break;
        case MenuPicture::imgFlame: {
            QPainterPath flame;
            flame.moveTo(8, 1);
            flame.cubicTo(14, 7, 14, 15, 8, 15);
            flame.cubicTo(2, 15, 2, 8, 6, 5);
            flame.cubicTo(6, 9, 8, 9, 8, 1);
            // fillPath ignores the pen, so the flame has no outline; the lighter core is filled on
            // top of it.
            p.fillPath(flame, QColor(230, 90, 20));
            QPainterPath core;
            core.moveTo(8, 8);
            core.cubicTo(11, 11, 10, 14, 8, 14);
            core.cubicTo(6, 14, 5, 12, 8, 8);
            p.fillPath(core, QColor(255, 210, 60));
            break;
        }
        case MenuPicture::imgHelp:  // a book
            p.drawRect(QRectF(3, 2, 10, 12));
            p.drawLine(QPointF(5, 2), QPointF(5, 14));
            break;
        case MenuPicture::imgHelpAbout:  // "i" in a circle
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(8, 7), QPointF(8, 12));
            p.drawPoint(QPointF(8, 4.5));
            break;
        case MenuPicture::imgWorld:  // a globe
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawEllipse(QRectF(5, 1.5, 6, 13));
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            break;
        case MenuPicture::imgComplaints:  // a warning sign
            p.drawPolygon(QPolygonF({{8, 1.5}, {14.5, 14}, {1.5, 14}}));
            p.drawLine(QPointF(8, 6), QPointF(8, 10));
            p.drawPoint(QPointF(8, 12));
            break;
        case MenuPicture::imgBike:  // two wheels and a frame
            p.drawEllipse(QPointF(4, 11), 3, 3);
            p.drawEllipse(QPointF(12, 11), 3, 3);
            p.drawPolyline(QPolygonF({{4, 11}, {7, 6}, {11, 6}, {12, 11}}));
            p.drawLine(QPointF(7, 6), QPointF(8, 11));
            break;
        case MenuPicture::imgHome:  // a house
            p.drawPolyline(QPolygonF({{1.5, 8}, {8, 2}, {14.5, 8}}));
            p.drawRect(QRectF(3.5, 7.5, 9, 6.5));
            break;
        case MenuPicture::imgPrint:  // a printer with its sheet
            p.drawRect(QRectF(4.5, 1.5, 7, 4));
            p.drawRect(QRectF(1.5, 5.5, 13, 6));
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
            break;
        case MenuPicture::imgPdf:  // a page with a folded corner
            p.drawPolygon(QPolygonF({{3, 1.5}, {10, 1.5}, {13, 4.5}, {13, 14.5}, {3, 14.5}}));
            p.drawPolyline(QPolygonF({{10, 1.5}, {10, 4.5}, {13, 4.5}}));
            for (double y : {8.0, 11.0}) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
            break;
        case MenuPicture::imgBug:  // a beetle
            // The brush makes the body solid; the three legs are then drawn across it.
            p.setBrush(ink);
            p.drawEllipse(QRectF(5, 4, 6, 10));
            for (double y : {6.0, 9.0, 12.0}) {
                p.drawLine(QPointF(2, y), QPointF(14, y));
            }
            break;
        case MenuPicture::imgBin:  // a waste bin
            p.drawLine(QPointF(2, 3.5), QPointF(14, 3.5));
            p.drawPolygon(QPolygonF({{3.5, 3.5}, {12.5, 3.5}, {11.5, 14.5}, {4.5, 14.5}}));
            break;
        case MenuPicture::imgBinoculars:
            p.drawEllipse(QPointF(4.5, 10.5), 3, 3);
            p.drawEllipse(QPointF(11.5, 10.5), 3, 3);
            p.drawLine(QPointF(7.5, 10.5), QPointF(8.5, 10.5));
            p.drawRect(QRectF(3, 3, 3, 5));
            p.drawRect(QRectF(10, 3, 3, 5));
            break;
    }
    return image;
}

namespace {

// Pixel end points of one line, as whole numbers.
struct Line {
    int x1, y1, x2, y2;
};

// Lines of pen width 2 on the 12 x 12 picture, in pixels from the top left corner.
void drawLines(QImage& image, std::uint32_t colour, std::initializer_list<Line> lines) {
    QPainter p(&image);
    // Square caps and mitre joins keep the 2 pixel strokes sharp at arrow tips.
    p.setPen(QPen(colourFromBgr(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const Line& l : lines) p.drawLine(l.x1, l.y1, l.x2, l.y2);
}

}  // namespace

QImage SwapPicture(std::uint32_t nearColour, std::uint32_t farColour) {
    QImage image = blank(kMenuPictureSize);
    // The far-colour arrow points left and is drawn first, so the right-pointing near-colour arrow
    // lies on top where they cross.
    drawLines(image, farColour, {{1, 7, 12, 8}, {1, 7, 5, 12}, {1, 7, 5, 4}});
    drawLines(image, nearColour, {{11, 4, 1, 4}, {11, 4, 8, 1}, {11, 4, 8, 6}});
    return image;
}

QImage CopyRightToLeftPicture(std::uint32_t farColour) {
    QImage image = blank(kMenuPictureSize);
    // A single far-colour arrow with its head at the left edge.
    drawLines(image, farColour, {{1, 6, 11, 6}, {1, 6, 5, 9}, {1, 6, 5, 4}});
    return image;
}

QImage CopyLeftToRightPicture(std::uint32_t nearColour) {
    QImage image = blank(kMenuPictureSize);
    // A single near-colour arrow with its head at the right edge.
    drawLines(image, nearColour, {{11, 6, 1, 6}, {11, 6, 8, 4}, {11, 6, 8, 9}});
    return image;
}

QImage WheelPicture(const LacingWheel& wheel, std::uint32_t backColour) {
    ImageSurface buffer(QSize(kMenuPictureSize, kMenuPictureSize));
    // The background colour is set and the surface cleared before the pattern is drawn, so the
    // pattern lies on that colour.
    buffer.setPersistentImage(true);
    buffer.setBackColour(backColour);
    buffer.clear();
    DrawLacingPattern(wheel, buffer);
    return buffer.image();
}
