// Writes pictures of a few wheels and a section into the build folder, to be looked at:
// spokes crossing the right number of others, heads on the flanges, left side on top.
// Each file as saved holds both sides in their colours.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "core/number_text.h"
#include "drawing/image_surface.h"
#include "drawing/wheel_section.h"
#include "drawing_test_support.h"

namespace {

// A folder per locale: the suite's runs under each locale may go side by side.
QString picturePath(const char* name) {
    const QByteArray locale = qgetenv("LC_ALL");
    QDir dir(QStringLiteral(LACETROVE_PICTURE_DIR));
    const QString sub = locale.isEmpty() ? QStringLiteral("default") : QString::fromLatin1(locale);
    dir.mkpath(sub);
    return dir.filePath(sub + QLatin1Char('/') + QLatin1String(name));
}

// Whether the saved file has a pixel of each side's colour (0x00BBGGRR) in the rows given.
bool holds(const QString& path, std::uint32_t colour, int fromRow = 0, int toRow = -1) {
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    if (toRow < 0) toRow = image.height();
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted) return true;
    return false;
}

TEST(Pictures, WheelsAndSectionAreWrittenForInspection) {
    struct Picture {
        const char* file;
        Wheel wheel;
    };
    Wheel rear;
    rear.spokes = 32;
    rear.leftCross = 2;
    rear.rightCross = 0;
    rear.leftFlange = 58;
    rear.rightFlange = 45;
    Wheel tandem;
    tandem.spokes = 48;
    tandem.leftCross = tandem.rightCross = 4;
    tandem.rim = 622;
    Wheel hub;  // the 36-spoke wheel zoomed in on its flanges
    hub.zoom = 6;
    for (const Picture& p : {Picture{"wheel_36_3x.png", Wheel{}}, Picture{"wheel_32_2x_radial.png", rear},
                             Picture{"wheel_48_4x.png", tandem}, Picture{"wheel_36_3x_zoom6.png", hub}}) {
        ImageSurface s(QSize(600, 600));
        DrawLacingPattern(lacing(p.wheel, kNear, kFar), s);
        ASSERT_TRUE(s.image().save(picturePath(p.file))) << p.file;
        EXPECT_TRUE(holds(picturePath(p.file), kNear)) << p.file;
        EXPECT_TRUE(holds(picturePath(p.file), kFar)) << p.file;
    }

    // The left side above the centre line, the right below it (35.5 of 55.5 mm down).
    ImageSurface section(QSize(240, 140));
    DrawWheelSection(section, WheelSection{.left = {35.5, 45, 2.6, kNear}, .right = {20, 58, 2.6, kFar}},
                     NumberText(QStringLiteral(","), nullptr));
    const QString path = picturePath("section_35_5_20.png");
    ASSERT_TRUE(section.image().save(path));
    const int centre = 140 * 355 / 555;
    EXPECT_TRUE(holds(path, kNear, 0, centre - 2));
    EXPECT_FALSE(holds(path, kNear, centre + 2));
    EXPECT_TRUE(holds(path, kFar, centre + 2));
    EXPECT_FALSE(holds(path, kFar, 0, centre - 2));
}

}  // namespace
