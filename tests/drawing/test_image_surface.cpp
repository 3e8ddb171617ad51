// The image surface: what the drawings leave in its pixels.

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <numbers>

#include "core/number_text.h"
#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "drawing/wheel_section.h"
#include "drawing_test_support.h"

namespace {

// The pixel a point in twips falls in, at the given device pixel ratio.
QColor pixelAt(const QImage& image, double xTwips, double yTwips) {
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int(std::floor((xTwips / 15 + 0.5) * dpr)),
                            int(std::floor((yTwips / 15 + 0.5) * dpr)));
}

class RenderedWheel : public ::testing::TestWithParam<qreal> {};

// 598 pixels put the rim's inner circle on pixel centres (c = 298, R = 269 pixels).
TEST_P(RenderedWheel, SpokesShowTheirSideColourAndTheRimIsBlack) {
    Wheel w;
    w.leftSpoke = w.rightSpoke = 3.2;  // 3-pixel spokes cover the pixel nearest their middle
    RecordingSurface recorded(QSize(598, 598));
    draw(recorded, w);
    ImageSurface surface(QSize(598, 598), GetParam());
    draw(surface, w);
    const QImage& image = surface.image();
    ASSERT_EQ(image.width(), int(std::ceil(598 * GetParam())));

    const auto& p = recorded.primitives();
    const double c = p[1].x1, r = p[1].radius;
    ASSERT_EQ(c, 4470);
    ASSERT_EQ(r, 4035);
    for (const std::uint32_t colour : {kNear, kFar}) {
        const auto spokes = only(p, DrawnPrimitive::Kind::Line, colour);
        ASSERT_FALSE(spokes.empty());
        for (const auto* spoke : {&spokes.front(), &spokes.back()}) {
            const QColor mid = pixelAt(image, (spoke->x1 + spoke->x2) / 2, (spoke->y1 + spoke->y2) / 2);
            EXPECT_EQ(mid, colourFromBgr(colour)) << "spoke from " << spoke->x1 << "," << spoke->y1;
        }
    }
    // The rim between its holes (spoke ends cover it at the holes), top, bottom and left.
    const double between = 5 * std::numbers::pi / 180;
    for (const double turn : {0.0, std::numbers::pi, 1.5 * std::numbers::pi}) {
        const double x = c + r * std::sin(turn + between), y = c - r * std::cos(turn + between);
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor rim = pixelAt(image, x + 15 * dx, y + 15 * dy);
                darkest = std::min(darkest, std::max({rim.red(), rim.green(), rim.blue()}));
            }
        }
        EXPECT_LT(darkest, 40) << x << "," << y;
    }
    EXPECT_EQ(pixelAt(image, c, c - r - 112), Qt::white);  // inside the rim band
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, RenderedWheel, ::testing::Values(1.0, 2.0));

// Circles many times the picture's size (high zoom) are drawn as the arc that crosses it.
TEST(ImageSurface, HugeCirclesShowTheirEdgeAndInsideWhereTheyCrossThePicture) {
    for (const double radius : {1000.0, 1e6, 1e8}) {
        for (const bool filled : {true, false}) {
            ImageSurface s(QSize(200, 200));
            s.setUnit(ScaleUnit::Pixels);
            s.setFillColour(kNear);
            s.setFillStyle(filled ? FillStyle::Solid : FillStyle::None);
            s.setPenWidth(3);
            s.circle(99.5, 99.5 + radius, radius, kBlack);  // top of the circle through (100, 100)
            const QImage& image = s.image();
            EXPECT_EQ(image.pixelColor(100, 100), Qt::black) << radius;
            EXPECT_EQ(image.pixelColor(100, 40), Qt::white) << radius;
            EXPECT_EQ(image.pixelColor(10, 190), filled ? QColor(Qt::red) : QColor(Qt::white)) << radius;
            EXPECT_EQ(image.pixelColor(190, 190), filled ? QColor(Qt::red) : QColor(Qt::white)) << radius;
        }
    }
    ImageSurface s(QSize(100, 100));
    s.setUnit(ScaleUnit::Pixels);
    s.setFillColour(kNear);
    s.setFillStyle(FillStyle::Solid);
    s.circle(50, 50, 1e7, kBlack);  // the picture lies inside: all fill
    s.circle(50, 1e7, 10, kBlack);  // far away: nothing
    EXPECT_EQ(s.image().pixelColor(0, 0), Qt::red);
    EXPECT_EQ(s.image().pixelColor(99, 99), Qt::red);
}

TEST(ImageSurface, LinesWithFarOffEndsStillCrossThePicture) {
    ImageSurface s(QSize(100, 100));
    s.setUnit(ScaleUnit::Pixels);
    s.line(-1e12, 50, 1e12, 50, kFar);
    s.line(std::nan(""), 0, 10, 10, kBlack);
    EXPECT_EQ(s.image().pixelColor(3, 50), Qt::blue);
    EXPECT_EQ(s.image().pixelColor(97, 50), Qt::blue);
    EXPECT_EQ(s.image().pixelColor(5, 5), Qt::white);
}

TEST(ImageSurface, SizeInTwipsOrPixelsAndResizeKeepsTheTopLeft) {
    ImageSurface s(QSize(40, 30), 2.0);
    EXPECT_EQ(s.scaleWidth(), 600);
    EXPECT_EQ(s.scaleHeight(), 450);
    s.setUnit(ScaleUnit::Pixels);
    EXPECT_EQ(s.scaleHeight(), 30);
    s.setFillColour(kFar);
    s.setFillStyle(FillStyle::Solid);
    s.circle(10, 10, 5, kFar);
    s.makeSquare();
    EXPECT_EQ(s.image().size(), QSize(80, 80));
    EXPECT_EQ(s.image().pixelColor(20, 20), Qt::blue);
    EXPECT_EQ(s.image().pixelColor(70, 70), Qt::white);
    EXPECT_EQ(s.pixmap().deviceIndependentSize(), QSizeF(40, 40));
    s.setBackColour(kNear);
    s.clear();
    EXPECT_EQ(s.image().pixelColor(20, 20), Qt::red);
}

// Text is sized in points for the picture, whatever the screen: the same height in twips at
// any pixel ratio, and the labels show in their side's colour.
TEST(ImageSurface, SectionLabelsRenderTheSameAtAnyPixelRatio) {
    double heights[2] = {};
    int i = 0;
    for (const qreal dpr : {1.0, 2.0}) {
        ImageSurface s(QSize(150, 120), dpr);
        DrawWheelSection(s, WheelSection{.left = {20, 45, 2.6, kNear}, .right = {40, 58, 2.6, kFar}},
                         NumberText());
        heights[i++] = s.textHeight(QStringLiteral("3"));
        const QImage& image = s.image();
        int red = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = int(60 / 15 * dpr); x < image.width() / 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 90 && c.blue() < 90 && y < image.height() / 3) ++red;
                if (c.blue() > 200 && c.green() < 90 && c.red() < 90 && y > image.height() / 3) ++blue;
            }
        }
        EXPECT_GT(red, 10) << dpr;
        EXPECT_GT(blue, 10) << dpr;
    }
    EXPECT_NEAR(heights[0], heights[1], 15);
    EXPECT_GT(heights[0], 150);  // about 12 pixels for 8 points
    EXPECT_LT(heights[0], 250);
}

}  // namespace
