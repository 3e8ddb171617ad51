// The lines and circles the image surface draws straight into its pixels: coverage at known
// pixels, bands that join without a seam, nothing written outside the image, and the order
// kept with what the painter draws.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "drawing/span_raster.h"
#include "drawing_test_support.h"

namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;
// Written around the image: any change shows a write outside it.
constexpr std::uint32_t kGuard = 0x12345678u;

// An image with a guard border of pad pixels on every side.
struct Canvas {
    static constexpr int kPad = 8;
    int width, height;
    std::vector<std::uint32_t> store;

    Canvas(int w, int h) : width(w), height(h), store(std::size_t(w + 2 * kPad) * (h + 2 * kPad), kGuard) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = kWhitePixel;
    }
    std::ptrdiff_t stride() const { return width + 2 * kPad; }
    std::uint32_t& at(int x, int y) { return store[std::size_t((y + kPad) * stride() + x + kPad)]; }
    spanraster::Pixels pixels() { return {&at(0, 0), stride(), width, height}; }
    // How much of an opaque black shape covers the pixel, 0 to 255, read from its red channel.
    int ink(int x, int y) { return 255 - int((at(x, y) >> 16) & 0xFF); }
    bool guardIntact() const {
        for (int y = -kPad; y < height + kPad; ++y)
            for (int x = -kPad; x < width + kPad; ++x) {
                const bool inside = x >= 0 && x < width && y >= 0 && y < height;
                if (!inside && store[std::size_t((y + kPad) * stride() + x + kPad)] != kGuard) return false;
            }
        return true;
    }
};

struct Probe {
    int x, y;
    int low, high;  // the ink expected, inclusive
};

struct LineCase {
    const char* name;
    double x1, y1, x2, y2, width;
    std::vector<Probe> probes;
};

// Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
TEST(SpanRaster, LinesCoverThePixelsTheyCross) {
    const std::vector<LineCase> cases = {
        // A 4-pixel pen on a row boundary covers rows 18 to 21 whole; the flat ends stop at x 5 and 35.
        {"level, whole rows",
         5,
         20,
         35,
         20,
         4,
         {{20, 18, 255, 255},
          {20, 21, 255, 255},
          {20, 17, 0, 0},
          {20, 22, 0, 0},
          {4, 20, 0, 0},
          {5, 20, 255, 255},
          {34, 20, 255, 255},
          {35, 20, 0, 0}}},
        // A 3-pixel pen on a row boundary covers half of rows 18 and 21.
        {"level, half rows",
         5,
         20,
         35,
         20,
         3,
         {{20, 19, 255, 255}, {20, 18, 120, 136}, {20, 21, 120, 136}, {20, 17, 0, 0}, {20, 22, 0, 0}}},
        // A flat end through the middle of a column covers half of it.
        {"end mid-pixel", 5.5, 20, 30.5, 20, 4, {{5, 20, 120, 136}, {30, 20, 120, 136}, {31, 20, 0, 0}}},
        {"upright",
         20,
         3,
         20,
         37,
         6,
         {{17, 20, 255, 255},
          {22, 20, 255, 255},
          {16, 20, 0, 0},
          {23, 20, 0, 0},
          {20, 2, 0, 0},
          {20, 3, 255, 255},
          {20, 36, 255, 255},
          {20, 37, 0, 0}}},
        // Across the slope: solid along the middle, partly covered at the sides, nothing beyond.
        {"diagonal",
         5,
         5,
         35,
         35,
         4,
         {{20, 20, 255, 255}, {20, 19, 255, 255}, {21, 19, 200, 254}, {22, 18, 0, 0}, {18, 22, 0, 0}}},
        // One pixel wide through pixel centres: one row only; between rows: both rows half each.
        {"cosmetic on centres", 5, 20.5, 35, 20.5, 1, {{20, 20, 255, 255}, {20, 19, 0, 0}, {20, 21, 0, 0}}},
        {"cosmetic between rows", 5, 20, 35, 20, 1, {{20, 19, 120, 136}, {20, 20, 120, 136}, {20, 18, 0, 0}}},
        {"cosmetic steep", 20.5, 5, 24.5, 35, 1, {{20, 5, 200, 255}, {24, 34, 200, 255}, {26, 20, 0, 0}}},
        {"zero length", 20, 20, 20, 20, 6, {{20, 20, 0, 0}, {19, 19, 0, 0}}},
        {"zero width", 5, 20, 35, 20, 0, {{20, 20, 0, 0}, {20, 19, 0, 0}}},
        {"not a number", 5, std::nan(""), 35, 20, 4, {{20, 20, 0, 0}}},
    };
    for (const LineCase& c : cases) {
        Canvas canvas(40, 40);
        spanraster::draw(canvas.pixels(), spanraster::makeLine(c.x1, c.y1, c.x2, c.y2, c.width, kBlackPixel),
                         0, 40);
        for (const Probe& p : c.probes) {
            EXPECT_GE(canvas.ink(p.x, p.y), p.low) << c.name << " at " << p.x << "," << p.y;
            EXPECT_LE(canvas.ink(p.x, p.y), p.high) << c.name << " at " << p.x << "," << p.y;
        }
        EXPECT_TRUE(canvas.guardIntact()) << c.name;
    }
}

struct CircleCase {
    const char* name;
    double radius, pen;
    bool filled;
    std::vector<Probe> probes;  // relative to the centre pixel (20, 20); ink of the pen
};

TEST(SpanRaster, CirclesFillThenOutline) {
    constexpr std::uint32_t kFill = 0xFF00FFFFu;  // cyan inside, black pen
    const std::vector<CircleCase> cases = {
        {"ring",
         10,
         1,
         false,
         {{0, 0, 0, 0}, {10, 0, 200, 255}, {0, -10, 200, 255}, {12, 0, 0, 0}, {5, 0, 0, 0}}},
        {"wide ring",
         10,
         4,
         false,
         {{0, 0, 0, 0}, {10, 0, 255, 255}, {9, 0, 255, 255}, {13, 0, 0, 0}, {7, 0, 0, 0}}},
        {"disc", 10, 1, true, {{0, 0, 0, 0}, {10, 0, 200, 255}, {12, 0, 0, 0}}},
        // Qt's stroker leaves a hole of the overhang's size when the pen is wider than the circle.
        {"pen wider than the circle", 2, 8, false, {{0, 0, 0, 0}, {4, 0, 255, 255}, {7, 0, 0, 0}}},
    };
    for (const CircleCase& c : cases) {
        Canvas canvas(40, 40);
        spanraster::draw(canvas.pixels(),
                         spanraster::makeCircle(20.5, 20.5, c.radius, c.pen, kBlackPixel, c.filled, kFill), 0,
                         40);
        for (const Probe& p : c.probes) {
            const int x = 20 + p.x, y = 20 + p.y;
            const std::uint32_t pixel = canvas.at(x, y);
            // The pen is black: its ink shows in the green channel whether over white or cyan.
            const int ink = 255 - int((pixel >> 8) & 0xFF);
            EXPECT_GE(ink, p.low) << c.name << " at " << p.x << "," << p.y;
            EXPECT_LE(ink, p.high) << c.name << " at " << p.x << "," << p.y;
        }
        // Inside, the fill's own colour, exactly, or the background untouched.
        EXPECT_EQ(canvas.at(20, 20), c.filled ? kFill : kWhitePixel) << c.name;
        EXPECT_EQ(canvas.at(20 + 1, 20), c.filled ? kFill : kWhitePixel) << c.name;
        EXPECT_TRUE(canvas.guardIntact()) << c.name;
    }
}

// A thin unfilled circle is Qt's cosmetic pen: along its steeper parts two pixels of a row share
// the pen by their distance across from the circle, along its flatter parts two pixels of a
// column by their distance up or down. Worked out here for every pixel of the image, the same
// value must come out whatever part of the circle a pixel lies on and however the rows are banded.
TEST(SpanRaster, ThinRingsMatchTheCosmeticPenAtEveryPixel) {
    struct RingCase {
        const char* name;
        double cx, cy, radius;
    };
    const std::vector<RingCase> cases = {
        {"centred on a pixel centre", 30.5, 30.5, 20},
        {"centred on a pixel corner", 30, 30, 13.25},
        {"off centre", 31.3, 28.9, 17.7},
        {"smaller than a pixel", 20.2, 40.7, 0.4},
        {"a pixel across", 11.5, 12.5, 1},
        {"cut by every edge", 30.1, 29.8, 33},
        {"far bigger than the image, its arc crossing it", 30.4, -950.6, 990.3},
        {"centre left of the image", -12.3, 30.7, 25.2},
        {"centre below the image", 35.6, 75.2, 20.9},
        {"wholly outside", 140, 30, 20},
    };
    const auto expected = [](const RingCase& c, int x, int y) {
        const double adx = std::abs(x + 0.5 - c.cx), ady = std::abs(y + 0.5 - c.cy), r = c.radius;
        const double distance = adx >= ady ? adx - (r > ady ? std::sqrt(r * r - ady * ady) : -2.0)
                                           : ady - (r > adx ? std::sqrt(r * r - adx * adx) : -2.0);
        const double cover = std::clamp(1 - std::abs(distance), 0.0, 1.0);
        return 255 - int(std::uint32_t(cover * 255 + 0.5));
    };
    for (const RingCase& c : cases) {
        for (const int band : {1, 7, 61}) {
            Canvas canvas(60, 61);
            const auto ring = spanraster::makeCircle(c.cx, c.cy, c.radius, 1, kBlackPixel, false, 0);
            for (int top = 0; top < canvas.height; top += band)
                spanraster::draw(canvas.pixels(), ring, top, top + band);
            int wrong = 0;
            for (int y = 0; y < canvas.height; ++y)
                for (int x = 0; x < canvas.width; ++x) {
                    const int want = expected(c, x, y);
                    const int got = int((canvas.at(x, y) >> 16) & 0xFF);
                    if (got != want && wrong++ < 3)
                        ADD_FAILURE() << c.name << ", bands of " << band << ": pixel " << x << "," << y
                                      << " is " << got << ", not " << want;
                }
            EXPECT_EQ(wrong, 0) << c.name << ", bands of " << band;
            EXPECT_TRUE(canvas.guardIntact()) << c.name;
        }
    }
}

TEST(SpanRaster, InsideColoursAreExact) {
    Canvas canvas(40, 40);
    constexpr std::uint32_t kLine = 0xFF123456u, kRing = 0xFF0A0B0Cu;
    spanraster::draw(canvas.pixels(), spanraster::makeLine(3, 7, 37, 31, 6, kLine), 0, 40);
    spanraster::draw(canvas.pixels(), spanraster::makeCircle(30.5, 10.5, 6, 5, kRing, false, 0), 0, 40);
    EXPECT_EQ(canvas.at(20, 19), kLine);
    EXPECT_EQ(canvas.at(30, 4), kRing);
    EXPECT_EQ(canvas.at(36, 10), kRing);
    EXPECT_EQ(canvas.at(30, 10), kWhitePixel);
}

// Shapes partly or wholly off the image, or far bigger than it, never write outside it.
TEST(SpanRaster, NothingIsWrittenOutsideTheImage) {
    Canvas canvas(30, 20);
    const auto p = canvas.pixels();
    for (const auto& l : {spanraster::makeLine(-50, -50, 80, 70, 9, kBlackPixel),
                          spanraster::makeLine(-5, 10, 35, 10, 30, kBlackPixel),
                          spanraster::makeLine(-40, -3, -4, -30, 5, kBlackPixel),
                          spanraster::makeLine(0, 0, 1e5, 1, 1, kBlackPixel),
                          spanraster::makeLine(3, -1e5, 4, 1e5, 1, kBlackPixel)})
        spanraster::draw(p, l, -100, 100);
    for (const auto& c : {spanraster::makeCircle(15, 10, 40, 3, kBlackPixel, true, kBlackPixel),
                          spanraster::makeCircle(-3, -3, 6, 9, kBlackPixel, true, kBlackPixel),
                          spanraster::makeCircle(29.9, 19.9, 1e4, 30, kBlackPixel, false, 0),
                          spanraster::makeCircle(5, 5, std::numeric_limits<double>::infinity(), 1,
                                                 kBlackPixel, true, kBlackPixel)})
        spanraster::draw(p, c, -100, 100);
    spanraster::fillRows(p, kBlackPixel, -5, 25);
    EXPECT_TRUE(canvas.guardIntact());
    EXPECT_EQ(canvas.at(29, 19), kBlackPixel);
}

// Drawn in bands of any height, the shapes come out exactly as drawn over the whole image.
TEST(SpanRaster, BandsJoinWithoutASeam) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-10, 70), size(0.5, 9);
    std::vector<spanraster::Line> lines;
    std::vector<spanraster::Circle> circles;
    for (int i = 0; i < 40; ++i)
        lines.push_back(spanraster::makeLine(coordinate(random), coordinate(random), coordinate(random),
                                             coordinate(random), size(random),
                                             0xFF000000u | (i * 0x050301u)));
    for (int i = 0; i < 20; ++i)
        circles.push_back(spanraster::makeCircle(coordinate(random), coordinate(random), size(random) * 3,
                                                 size(random), 0xFF202020u, i % 2 == 0, 0xFF00C000u | i));
    // Without a clear a row drawn by two bands shows: its edge pixels are blended twice.
    const auto drawAll = [&](Canvas& canvas, int band) {
        for (int top = 0; top < canvas.height; top += band) {
            for (const auto& l : lines) spanraster::draw(canvas.pixels(), l, top, top + band);
            for (const auto& c : circles) spanraster::draw(canvas.pixels(), c, top, top + band);
        }
    };
    Canvas whole(64, 61);
    drawAll(whole, 61);
    for (const int band : {1, 2, 7, 16, 32}) {
        Canvas banded(64, 61);
        drawAll(banded, band);
        EXPECT_EQ(banded.store, whole.store) << "bands of " << band;
    }
}

// Drawn with Qt's antialiased painter, the same lines differ little: the edges lie where Qt puts them.
TEST(SpanRaster, LinesAgreeWithQtsPainter) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(10, 110);
    for (const double width : {1.0, 2.0, 3.0, 5.0, 10.0}) {
        QImage qt(120, 120, QImage::Format_ARGB32_Premultiplied);
        qt.fill(Qt::white);
        Canvas own(120, 120);
        QPainter painter(&qt);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 12; ++i) {
            const double x1 = coordinate(random), y1 = coordinate(random);
            const double x2 = coordinate(random), y2 = coordinate(random);
            painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
            spanraster::draw(own.pixels(), spanraster::makeLine(x1, y1, x2, y2, width, kBlackPixel), 0, 120);
        }
        painter.end();
        int inked = 0, far = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                const int theirs = 255 - qRed(qt.pixel(x, y)), ours = own.ink(x, y);
                if (theirs || ours) ++inked;
                if (std::abs(theirs - ours) > 24) ++far;
            }
        }
        EXPECT_GT(inked, 1000) << width;
        EXPECT_LT(far, inked / 100) << width;  // a few end pixels at most
    }
}

// ---- Through the image surface

QColor at(const ImageSurface& s, int x, int y) {
    return s.image().pixelColor(x, y);
}

TEST(SpanRasterSurface, PensScaleWithThePixelRatio) {
    ImageSurface s(QSize(40, 40), 2.0);
    s.setUnit(ScaleUnit::Pixels);
    s.setPenWidth(2);
    s.line(5, 10, 35, 10, kNear);  // centre y 10.5 logical, 21 device; 4 device pixels wide
    for (const int y : {19, 20, 21, 22}) EXPECT_EQ(at(s, 40, y), Qt::red) << y;
    EXPECT_EQ(at(s, 40, 18), Qt::white);
    EXPECT_EQ(at(s, 40, 23), Qt::white);
    EXPECT_EQ(at(s, 10, 21), Qt::white);  // the flat end at device x 11
    EXPECT_EQ(at(s, 11, 21), Qt::red);
}

// What the painter draws (here a huge circle's arc) lands in order with the shapes around it.
TEST(SpanRasterSurface, DrawingOrderIsKeptAroundThePainter) {
    ImageSurface s(QSize(100, 100));
    s.setUnit(ScaleUnit::Pixels);
    s.setPenWidth(5);
    s.line(10, 20, 90, 20, kNear);  // under the huge circle's inside
    s.setFillStyle(FillStyle::Solid);
    s.setFillColour(kFar);
    s.circle(50, 1e6 + 10, 1e6, kBlack);  // top edge at y 10: everything below is blue
    s.setFillStyle(FillStyle::None);
    s.line(10, 60, 90, 60, kNear);  // over it
    EXPECT_EQ(at(s, 50, 20), Qt::blue);
    EXPECT_EQ(at(s, 50, 60), Qt::red);
    EXPECT_EQ(at(s, 50, 40), Qt::blue);
}

// A filled circle around the whole picture paints it all in its inside colour: what came before,
// shapes and the painter's text alike, is gone; what comes after lies on top.
TEST(SpanRasterSurface, AFilledCircleAroundThePictureCoversWhatCameBefore) {
    ImageSurface s(QSize(100, 100));
    s.setUnit(ScaleUnit::Pixels);
    s.setPenWidth(5);
    s.setCurrentX(10);
    s.setCurrentY(70);
    s.print(QStringLiteral("MMMM"));
    s.line(10, 20, 90, 20, kNear);  // still waiting to be drawn when the circle comes
    s.setFillStyle(FillStyle::Solid);
    s.setFillColour(kFar);
    s.circle(50, 50, 1e4, kBlack);
    s.setFillStyle(FillStyle::None);
    s.line(10, 60, 90, 60, kNear);
    const QImage& image = s.image();
    int notBlue = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (std::abs(y - 60) > 4 && image.pixelColor(x, y) != QColor(Qt::blue)) ++notBlue;
    EXPECT_EQ(notBlue, 0);
    EXPECT_EQ(at(s, 50, 60), Qt::red);
}

// A tall picture, drawn in bands on two threads, comes out as the shapes drawn one by one over
// the whole image.
TEST(SpanRasterSurface, TallPicturesMatchTheShapesDrawnWhole) {
    constexpr int kSide = 700;
    ImageSurface s(QSize(kSide, kSide));
    s.setUnit(ScaleUnit::Pixels);
    Canvas whole(kSide, kSide);
    std::mt19937 random(5);
    // Eighths of a pixel inside the picture: the surface's clipping then leaves the ends exactly as given.
    std::uniform_int_distribution<int> eighths(0, 8 * (kSide - 1));
    const auto coordinate = [&](std::mt19937& r) { return eighths(r) / 8.0; };
    for (int i = 0; i < 60; ++i) {
        const double x1 = coordinate(random), y1 = coordinate(random);
        const double x2 = coordinate(random), y2 = coordinate(random);
        const int pen = 1 + i % 7;
        const std::uint32_t colour = i % 2 ? kNear : kFar;
        s.setPenWidth(pen);
        s.line(x1, y1, x2, y2, colour);
        // The surface names a pixel by its corner; the rasteriser works with centres.
        spanraster::draw(
            whole.pixels(),
            spanraster::makeLine(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, pen, colourFromBgr(colour).rgba()),
            0, kSide);
    }
    const QImage& image = s.image();
    int differing = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (image.pixel(x, y) != whole.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

// A clear drops what waits; the picture is the same however often it is read in between.
TEST(SpanRasterSurface, ClearAndReadingInBetween) {
    ImageSurface once(QSize(60, 60)), often(QSize(60, 60));
    for (ImageSurface* s : {&once, &often}) {
        s->setUnit(ScaleUnit::Pixels);
        s->setPenWidth(3);
        s->line(0, 0, 59, 59, kFar);
        s->clear();
        for (int i = 0; i < 6; ++i) {
            s->line(5, 5 + 9 * i, 55, 50 - 7 * i, i % 2 ? kNear : kFar);
            s->circle(30, 30, 4 + 4 * i, kBlack);
            if (s == &often) (void)s->image();
        }
    }
    EXPECT_EQ(once.image(), often.image());
    EXPECT_EQ(at(once, 58, 58), Qt::white);  // the line before the clear is gone
}

}  // namespace
