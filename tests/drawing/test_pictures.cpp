// Writes pictures of a few wheels and a section into the build folder, to be looked at:
// spokes crossing the right number of others, heads on the flanges, left side on top.

#include <gtest/gtest.h>

#include <QDir>

#include "core/number_text.h"
#include "drawing/image_surface.h"
#include "drawing/wheel_section.h"
#include "drawing_test_support.h"

namespace {

// The program's own side colours until the user picks others: left black, right green.
constexpr std::uint32_t kLeftDefault = 0;
constexpr std::uint32_t kRightDefault = 65280;

QString picturePath(const char* name) {
    return QDir(QStringLiteral(LACETROVE_PICTURE_DIR)).filePath(name);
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
        const Wheel& w = p.wheel;
        DrawLacingPattern(lacing(w, kLeftDefault, kRightDefault), s);
        EXPECT_TRUE(s.image().save(picturePath(p.file))) << p.file;
    }

    ImageSurface section(QSize(240, 140));
    DrawWheelSection(
        section, WheelSection{.left = {35.5, 45, 2.6, kLeftDefault}, .right = {20, 58, 2.6, kRightDefault}},
        NumberText(QStringLiteral(","), nullptr));
    EXPECT_TRUE(section.image().save(picturePath("section_35_5_20.png")));
}

}  // namespace
