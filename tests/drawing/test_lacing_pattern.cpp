// The lacing drawing, read back from the recorded primitives.

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>

#include "drawing/image_surface.h"
#include "drawing_test_support.h"

namespace {

using Kind = DrawnPrimitive::Kind;

// 600 x 600 pixels at 15 twips per pixel: m = 225, c = 4485, R = 4048.
constexpr double kCentre = 4485;
constexpr double kRim = 4048;

QString describe(const DrawnPrimitive& p) {
    const auto colour = [](std::uint32_t c) {
        switch (c) {
            case kNear:
                return QStringLiteral("near");
            case kFar:
                return QStringLiteral("far");
            case kBlack:
                return QStringLiteral("black");
            case kWhite:
                return QStringLiteral("white");
            default:
                return QString::number(c, 16);
        }
    };
    switch (p.kind) {
        case Kind::Clear:
            return QStringLiteral("clear");
        case Kind::Line:
            return QStringLiteral("line %1 pen %2%3")
                .arg(colour(p.colour))
                .arg(p.penWidth)
                .arg(p.penStyle == PenStyle::InsideSolid ? QStringLiteral(" inside")
                     : p.penStyle == PenStyle::Dashed    ? QStringLiteral(" dashed")
                                                         : QString());
        case Kind::Circle:
            return QStringLiteral("circle %1 pen %2 fill %3")
                .arg(colour(p.colour))
                .arg(p.penWidth)
                .arg(p.fillStyle == FillStyle::Solid ? colour(p.fillColour) : QStringLiteral("none"));
        case Kind::Text:
            return QStringLiteral("text ") + p.text;
    }
    return {};
}

// The drawing as runs of like primitives: "9 x line far pen 2 inside".
QStringList runs(const std::vector<DrawnPrimitive>& drawn) {
    QStringList out;
    QString last;
    int count = 0;
    const auto flush = [&] {
        if (count) out << QStringLiteral("%1 x %2").arg(count).arg(last);
    };
    for (const auto& p : drawn) {
        const QString d = describe(p);
        if (d == last) {
            ++count;
            continue;
        }
        flush();
        last = d;
        count = 1;
    }
    flush();
    return out;
}

std::vector<DrawnPrimitive> drawn(const Wheel& w, QSize pixels = QSize(600, 600)) {
    RecordingSurface s(pixels);
    draw(s, w);
    return s.primitives();
}

TEST(LacingPattern, DrawsInLayersRightSideUnderLeftFlangeLeftSpokesOnTop) {
    RecordingSurface s(QSize(600, 600));
    draw(s, Wheel{});
    const QStringList expected = {
        "1 x clear",
        "2 x circle black pen 1 fill none",   // rim
        "9 x line far pen 2 inside",          // right, clockwise
        "1 x circle black pen 1 fill white",  // right flange hides their ends
        "9 x circle far pen 1 fill far",      // right heads
        "18 x circle black pen 1 fill none",  // right holes
        "9 x line far pen 2 inside",          // right, anticlockwise
        "9 x line near pen 2 inside",         // left, clockwise
        "1 x circle white pen 7 fill white",  // left flange over the right side
        "2 x circle black pen 1 fill white",  // its outer and inner edges
        "9 x circle near pen 1 fill near",    // left heads
        "18 x circle black pen 1 fill none",  // left holes
        "9 x line near pen 2 inside",         // left, anticlockwise, on top
    };
    EXPECT_EQ(runs(s.primitives()), expected);
    // Every group gives its pen back: a finished drawing leaves pen 1, solid, fill off.
    EXPECT_EQ(s.penWidth(), 1);
    EXPECT_EQ(s.penStyle(), PenStyle::Solid);
    EXPECT_EQ(s.fillStyle(), FillStyle::None);

    const auto& p = s.primitives();
    EXPECT_DOUBLE_EQ(p[1].x1, kCentre);
    EXPECT_DOUBLE_EQ(p[1].y1, kCentre);
    EXPECT_DOUBLE_EQ(p[1].radius, kRim);
    EXPECT_DOUBLE_EQ(p[2].radius, kRim + 225 - 1);
}

TEST(LacingPattern, OnPaperTheRightSpokesAreDashedAndTheSidesLettered) {
    RecordingSurface s(QSize(600, 600));
    LacingWheel wheel = lacing(Wheel{});
    wheel.marks = SideMarks::Paper;
    DrawLacingPattern(wheel, s);
    const QStringList expected = {
        "1 x clear",
        "2 x circle black pen 1 fill none",
        "9 x line far pen 2 dashed",  // right, clockwise
        "1 x circle black pen 1 fill white",
        "9 x circle far pen 1 fill far",
        "18 x circle black pen 1 fill none",
        "9 x line far pen 2 dashed",  // right, anticlockwise
        "9 x line near pen 2 inside",
        "1 x circle white pen 7 fill white",
        "2 x circle black pen 1 fill white",
        "9 x circle near pen 1 fill near",
        "18 x circle black pen 1 fill none",
        "9 x line near pen 2 inside",
        // The sides' letters with a stroke of each: solid left, dashed right.
        "1 x text L",
        "1 x line near pen 2",
        "1 x text R",
        "1 x line far pen 2 dashed",
    };
    EXPECT_EQ(runs(s.primitives()), expected);
    // In the top corners, clear of the rim: left at the left, right at the right.
    const auto& p = s.primitives();
    const DrawnPrimitive& l = p[p.size() - 4];
    const DrawnPrimitive& r = p[p.size() - 2];
    EXPECT_LT(l.x1, kCentre - kRim);
    EXPECT_GT(r.x1, kCentre + kRim);
    EXPECT_LT(l.y1, kCentre - kRim);
    EXPECT_EQ(l.colour, kBlack);
    EXPECT_TRUE(l.bold);
    // The pen is given back.
    EXPECT_EQ(s.penWidth(), 1);
    EXPECT_EQ(s.penStyle(), PenStyle::Solid);

    // On the screen the colours alone tell the sides apart.
    for (const auto& q : drawn(Wheel{})) {
        EXPECT_NE(q.kind, Kind::Text);
        EXPECT_NE(q.penStyle, PenStyle::Dashed);
    }
}

TEST(LacingPattern, ThirtySixSpokesThreeCrossRunBetweenTheRightHoles) {
    const auto p = drawn(Wheel{});
    const auto far = only(p, Kind::Line, kFar);
    const auto near = only(p, Kind::Line, kNear);
    ASSERT_EQ(far.size(), 18u);
    ASSERT_EQ(near.size(), 18u);
    EXPECT_EQ(spokeOf(far.front(), kCentre, 36), (Spoke{0, 6}));  // right clockwise
    EXPECT_EQ(spokeOf(far[8], kCentre, 36), (Spoke{32, 2}));
    EXPECT_EQ(spokeOf(far[9], kCentre, 36), (Spoke{2, 32}));       // right anticlockwise
    EXPECT_EQ(spokeOf(near.front(), kCentre, 36), (Spoke{1, 7}));  // left clockwise
    // Hub hole 0 at the top of the wheel, on the right flange; its rim hole on the rim.
    EXPECT_NEAR(far.front().x1, kCentre, 1e-3);
    EXPECT_NEAR(far.front().y1, kCentre - 22.5 / (301.0 / kRim), 1e-2);
    EXPECT_NEAR(std::hypot(far.front().x2 - kCentre, far.front().y2 - kCentre), kRim, 1e-2);
}

struct Lacing {
    std::int16_t spokes, leftCross, rightCross;
};

class EveryLacing : public ::testing::TestWithParam<Lacing> {};

// Every hub hole carries one spoke to the rim hole 2 x cross away, clockwise from hub holes
// 0, 4, 8 ... (right) and 1, 5, 9 ... (left), anticlockwise from the others; every spoke
// crosses exactly cross spokes of its own side.
TEST_P(EveryLacing, SpokesReachTheirRimHolesAndCrossTheRightNumberOfOthers) {
    const Lacing l = GetParam();
    Wheel w;
    w.spokes = l.spokes;
    w.leftCross = l.leftCross;
    w.rightCross = l.rightCross;
    const auto p = drawn(w);
    const int n = l.spokes;
    std::map<int, int> rimOfHub;
    for (const std::uint32_t colour : {kFar, kNear}) {
        const auto side = only(p, Kind::Line, colour);
        const int crossings = colour == kFar ? l.rightCross : l.leftCross;
        for (const auto& line : side) {
            const Spoke s = spokeOf(line, kCentre, n);
            EXPECT_EQ(s.hub % 2, colour == kFar ? 0 : 1) << "hub " << s.hub;
            const bool clockwise = (s.hub - (colour == kFar ? 0 : 1)) % 4 == 0;
            const int expected = ((s.hub + (clockwise ? 2 : -2) * crossings) % n + n) % n;
            EXPECT_EQ(s.rim, expected) << "hub " << s.hub;
            EXPECT_TRUE(rimOfHub.emplace(s.hub, s.rim).second) << "second spoke at hub " << s.hub;
            if (n % 2 == 0) {
                const auto crossed = std::count_if(side.begin(), side.end(),
                                                   [&](const DrawnPrimitive& o) { return cross(line, o); });
                EXPECT_EQ(crossed, crossings) << "spoke from hub " << s.hub;
            }
        }
    }
    EXPECT_EQ(int(rimOfHub.size()), n);
}

INSTANTIATE_TEST_SUITE_P(Wheels, EveryLacing,
                         ::testing::Values(Lacing{36, 3, 3}, Lacing{36, 0, 0}, Lacing{32, 2, 0},
                                           Lacing{48, 4, 4}, Lacing{28, 1, 2}, Lacing{35, 3, 3}));

TEST(LacingPattern, OddSpokeCountPutsTheExtraHoleOnTheRightFlange) {
    Wheel w;
    w.spokes = 35;
    w.leftFlange = 45;
    w.rightFlange = 58;
    const auto p = drawn(w);
    const double k = 301.0 / kRim;
    int right = 0, left = 0;
    for (const auto& c : only(p, Kind::Circle, kBlack)) {
        if (c.fillStyle != FillStyle::None || c.radius > 100) continue;  // holes only
        const double r = std::hypot(c.x1 - kCentre, c.y1 - kCentre);
        if (std::abs(r - 29 / k) < 1) ++right;
        if (std::abs(r - 22.5 / k) < 1) ++left;
    }
    EXPECT_EQ(right, 18);
    EXPECT_EQ(left, 17);
}

TEST(LacingPattern, NoSpokesLeavesTheSurfaceSquareAndCleared) {
    RecordingSurface s(QSize(600, 400));
    s.setUnit(ScaleUnit::Pixels);
    Wheel w;
    w.spokes = 0;
    draw(s, w);
    EXPECT_EQ(s.pixelSize(), QSize(600, 600));
    EXPECT_EQ(s.unit(), ScaleUnit::Twips);
    ASSERT_EQ(s.primitives().size(), 1u);
    EXPECT_EQ(s.primitives()[0].kind, Kind::Clear);
}

// Values the drawing cannot follow stop it where they strike; it keeps what it drew and the
// pen and fill of that moment.
struct Stop {
    const char* name;
    Wheel wheel;
    QStringList tail;  // the last runs drawn
    int pen;
    PenStyle style;
    FillStyle fill;
};

Wheel with(std::function<void(Wheel&)> change) {
    Wheel w;
    change(w);
    return w;
}

const QStringList kRimOnly = {"1 x clear", "2 x circle black pen 1 fill none"};

class StoppedDrawing : public ::testing::TestWithParam<Stop> {};

TEST_P(StoppedDrawing, KeepsWhatWasDrawn) {
    const Stop& c = GetParam();
    RecordingSurface s(QSize(600, 600));
    draw(s, c.wheel);
    const QStringList all = runs(s.primitives());
    ASSERT_GE(all.size(), c.tail.size());
    EXPECT_EQ(all.mid(all.size() - c.tail.size()), c.tail) << all.join("\n").toStdString();
    EXPECT_EQ(s.penWidth(), c.pen);
    EXPECT_EQ(s.penStyle(), c.style);
    EXPECT_EQ(s.fillStyle(), c.fill);

    // The same values on a real picture: nothing thrown, nothing hangs.
    ImageSurface image(QSize(200, 200));
    draw(image, c.wheel);
    EXPECT_FALSE(image.image().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StoppedDrawing,
    ::testing::Values(Stop{"RightCrossOfSixteenOnSixteenSpokes", with([](Wheel& w) {
                               w.spokes = 16;
                               w.rightCross = 16;
                           }),
                           kRimOnly, 2, PenStyle::InsideSolid, FillStyle::None},
                      Stop{"NoRim", with([](Wheel& w) { w.rim = 0; }), kRimOnly, 1, PenStyle::Solid,
                           FillStyle::None},
                      Stop{"NegativeCross", with([](Wheel& w) { w.rightCross = -1; }), kRimOnly, 2,
                           PenStyle::InsideSolid, FillStyle::None},
                      Stop{"LeftCrossOfTheWholeWheel",
                           with([](Wheel& w) { w.leftCross = 36; }),
                           {"18 x circle black pen 1 fill none", "9 x line far pen 2 inside"},
                           2,
                           PenStyle::InsideSolid,
                           FillStyle::None},
                      Stop{"SpokePenTooWideAtHugeZoom", with([](Wheel& w) { w.zoom = 32767; }), kRimOnly, 1,
                           PenStyle::Solid, FillStyle::None},
                      Stop{"FlangePenTooWide",
                           with([](Wheel& w) { w.leftHole = 1e6; }),
                           {"9 x line far pen 2 inside", "9 x line near pen 2 inside"},
                           1,
                           PenStyle::Solid,
                           FillStyle::Solid}),
    [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

TEST(LacingPattern, ZoomGrowsEverythingButTheRimBandAboutTheSameCentre) {
    RecordingSurface one(QSize(600, 600)), two(QSize(600, 600));
    Wheel w;
    draw(one, w);
    w.zoom = 2;
    draw(two, w);
    const auto& a = one.primitives();
    const auto& b = two.primitives();
    ASSERT_EQ(a.size(), b.size());
    const double r2 = (4500 - 225) * 2 - 225 - 2;
    EXPECT_DOUBLE_EQ(b[1].radius, r2);
    EXPECT_DOUBLE_EQ(b[2].radius - b[1].radius, a[2].radius - a[1].radius);  // rim band stays m wide
    const double grow = r2 / kRim;
    for (std::size_t i = 3; i < a.size(); ++i) {
        if (a[i].kind != Kind::Circle) continue;
        EXPECT_NEAR(b[i].radius, a[i].radius * grow, 1e-6 * b[i].radius) << i;
        EXPECT_NEAR(b[i].x1 - kCentre, (a[i].x1 - kCentre) * grow, 0.01) << i;
        EXPECT_NEAR(b[i].y1 - kCentre, (a[i].y1 - kCentre) * grow, 0.01) << i;
    }
    // Spoke pens 1.69 -> 2 and 3.47 -> 3 pixels; the left flange's pen 7 -> 14.
    EXPECT_EQ(only(b, Kind::Line, kFar).front().penWidth, 3);
    EXPECT_EQ(only(b, Kind::Circle, kWhite).front().penWidth, 14);
}

struct Band {
    int height;  // in the surface's unit on entry, pixels here
    double m;
};

class RimBand : public ::testing::TestWithParam<Band> {};

// The height before the surface is made square: a wide picture keeps its band.
TEST_P(RimBand, ComesFromTheHeightOnEntryRoundedHalfToEven) {
    RecordingSurface s(QSize(700, GetParam().height));
    s.setUnit(ScaleUnit::Pixels);
    draw(s, Wheel{});
    const auto& p = s.primitives();
    ASSERT_GE(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[2].radius - p[1].radius, GetParam().m - 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, RimBand,
                         ::testing::Values(Band{180, 4}, Band{100, 2}, Band{40, 2}, Band{600, 15}));

// With a 4048 mm rim on 600 pixels one twip is exactly 0.5 mm, so pens land on halves.
struct Pens {
    double spokeDia, holeDia;
    int spokePen, flangePen;
};

class PenWidths : public ::testing::TestWithParam<Pens> {};

TEST_P(PenWidths, RoundHalvesToEven) {
    Wheel w;
    w.rim = kRim;
    w.leftSpoke = w.rightSpoke = GetParam().spokeDia;
    w.leftHole = GetParam().holeDia;
    w.leftFlange = w.rightFlange = 200;
    const auto p = drawn(w);
    for (const auto& l : only(p, Kind::Line, kNear)) EXPECT_EQ(l.penWidth, GetParam().spokePen);
    for (const auto& l : only(p, Kind::Line, kFar)) EXPECT_EQ(l.penWidth, GetParam().spokePen);
    EXPECT_EQ(only(p, Kind::Circle, kWhite).front().penWidth, GetParam().flangePen);
}

INSTANTIATE_TEST_SUITE_P(Halves, PenWidths,
                         ::testing::Values(Pens{20, 6.25, 2, 2},  // 2.5 -> 2
                                           Pens{28, 8.75, 4, 4},  // 3.5 -> 4
                                           Pens{12, 2.0, 2, 1},   // 1.5 -> 2; 0.8 -> 1
                                           Pens{4, 3.0, 1, 1}));  // 0.5 -> at least 1; 1.2 -> 1

TEST(LacingPattern, ZeroHoleSpokeAndEndDiametersDrawOneTwipHolesAndOnePixelSpokes) {
    Wheel w;
    w.leftEnd = w.rightEnd = w.leftSpoke = w.rightSpoke = w.leftHole = w.rightHole = 0;
    const auto p = drawn(w);
    for (const auto& c : p) {
        if (c.kind == Kind::Line) {
            EXPECT_EQ(c.penWidth, 1);
        }
        if (c.kind == Kind::Circle && (c.x1 != kCentre || c.y1 != kCentre)) {
            EXPECT_EQ(c.radius, 1);
        }
    }
    EXPECT_EQ(only(p, Kind::Circle, kWhite).front().penWidth, 1);
}

TEST(LacingPattern, LeftFlangeLosesItsInnerEdgeWhenTheHolesTakeAThirdOfItsRadius) {
    Wheel w;
    w.rim = kRim;       // 0.5 mm per twip
    w.leftFlange = 60;  // rL = 60 twips
    for (const auto& [hole, edges] : {std::pair{20.0, 1}, std::pair{19.5, 2}, std::pair{30.0, 1}}) {
        w.leftHole = hole;  // hL = hole twips
        const auto p = drawn(w);
        const auto flange = std::find_if(p.begin(), p.end(), [](const DrawnPrimitive& d) {
            return d.kind == Kind::Circle && d.colour == kWhite;
        });
        ASSERT_NE(flange, p.end());
        const auto centred = std::count_if(flange + 1, p.end(), [](const DrawnPrimitive& d) {
            return d.kind == Kind::Circle && d.x1 == kCentre && d.y1 == kCentre;
        });
        EXPECT_EQ(centred, edges) << "hole " << hole;
    }
}

TEST(PlaceHole, GrowsTheListsKeepingTheirEntries) {
    std::vector<float> xs{7}, ys{8};
    PlaceHole(3, xs, ys, 90, 100, 500, 400);
    ASSERT_EQ(xs.size(), 4u);
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_EQ(xs[0], 7);
    EXPECT_EQ(ys[0], 8);
    EXPECT_NEAR(xs[3], 600, 1e-3);  // a quarter turn clockwise from the top: to the right
    EXPECT_NEAR(ys[3], 400, 1e-3);
    PlaceHole(1, xs, ys, 180, 100, 500, 400);
    EXPECT_EQ(xs.size(), 4u);
    EXPECT_NEAR(ys[1], 500, 1e-3);  // half a turn: straight down
}

}  // namespace

namespace {

std::vector<DrawnPrimitive> spokeLines(const std::vector<DrawnPrimitive>& all, std::uint32_t colour,
                                       int pen) {
    std::vector<DrawnPrimitive> out;
    for (const auto& p : only(all, Kind::Line, colour))
        if (p.penWidth == pen) out.push_back(p);
    return out;
}

// 2:1 lacing, two thirds on the right: each flange its own count, the rim's
// holes two right, one left; the radial left side runs straight out, the
// crossed right side's neighbours leave their flange one each way.
TEST(LacingPattern, TwoToOneGivesEachFlangeItsOwnSpokesInTheRimsOrder) {
    for (const std::int16_t split : {std::int16_t(1), std::int16_t(2)}) {
        SCOPED_TRACE(split);
        LacingWheel wheel = lacing(Wheel{.leftCross = 0, .rightCross = 2, .spokes = 24});
        if (split == 2) std::swap(wheel.left.cross, wheel.right.cross);
        wheel.split = split;
        RecordingSurface s(QSize(600, 600));
        DrawLacingPattern(wheel, s);
        const auto nearLines = spokeLines(s.primitives(), kNear, 2);
        const auto farLines = spokeLines(s.primitives(), kFar, 2);
        const std::size_t fewer = 8, more = 16;
        EXPECT_EQ(nearLines.size(), split == 1 ? fewer : more);
        EXPECT_EQ(farLines.size(), split == 1 ? more : fewer);
        std::vector<int> rims;
        for (const auto* lines : {&nearLines, &farLines})
            for (const auto& p : *lines) {
                const int rim = holeAt(p.x2, p.y2, kCentre, 24);
                EXPECT_EQ(RimHoleIsLeft(rim, split), lines == &nearLines) << rim;
                EXPECT_NEAR(std::hypot(p.x2 - kCentre, p.y2 - kCentre), kRim, 1e-6);
                rims.push_back(rim);
            }
        std::sort(rims.begin(), rims.end());
        EXPECT_EQ(std::unique(rims.begin(), rims.end()), rims.end()) << "a rim hole twice";
        EXPECT_EQ(rims.size(), 24u);
        // The radial side's spokes leave the flange in line with their rim hole.
        const auto& radial = split == 1 ? nearLines : farLines;
        for (const auto& p : radial)
            EXPECT_NEAR(std::atan2(p.x1 - kCentre, -(p.y1 - kCentre)),
                        std::atan2(p.x2 - kCentre, -(p.y2 - kCentre)), 1e-6);
        // The crossed side turns through 41.25 degrees, alternately each way.
        const auto& crossed = split == 1 ? farLines : nearLines;
        for (std::size_t j = 0; j < crossed.size(); ++j) {
            const double hub = std::atan2(crossed[j].x1 - kCentre, -(crossed[j].y1 - kCentre));
            const double rim = std::atan2(crossed[j].x2 - kCentre, -(crossed[j].y2 - kCentre));
            double turn = (hub - rim) * 180.0 / std::numbers::pi;
            turn = std::remainder(turn, 360.0);
            EXPECT_NEAR(turn, j % 2 == 0 ? 41.25 : -41.25, 1e-3) << j;
        }
    }
}

// A straight-pull spoke starts its exit offset along the tangent from its
// circle, towards its rim hole; the J-bend side starts on its circle.
TEST(LacingPattern, AStraightPullSpokeLeavesItsCircleAlongTheTangent) {
    LacingWheel wheel = lacing(Wheel{.leftFlange = 40, .rightFlange = 56});
    wheel.left.straightPull = true;
    wheel.left.exitOffset = 8;
    wheel.right.exitOffset = 8;  // kept, but not used on a J-bend side
    RecordingSurface s(QSize(600, 600));
    DrawLacingPattern(wheel, s);
    const double k = 301.0 / kRim;  // mm per twip
    const auto nearLines = spokeLines(s.primitives(), kNear, 2);
    const auto farLines = spokeLines(s.primitives(), kFar, 2);
    ASSERT_EQ(nearLines.size(), 18u);
    ASSERT_EQ(farLines.size(), 18u);
    for (const auto& p : nearLines) {
        EXPECT_NEAR(std::hypot(p.x1 - kCentre, p.y1 - kCentre), std::hypot(20.0, 8.0) / k, 1e-6);
        // Closer to the rim hole than the flange's own point would be.
        EXPECT_LT(std::hypot(p.x2 - p.x1, p.y2 - p.y1), std::sqrt(kRim * kRim + (20 / k) * (20 / k)));
    }
    for (const auto& p : farLines) EXPECT_NEAR(std::hypot(p.x1 - kCentre, p.y1 - kCentre), 28.0 / k, 1e-6);
    // Each straight-pull head shows as a stroke from the circle to the exit.
    EXPECT_EQ(spokeLines(s.primitives(), kNear, 4).size(), 18u);
    EXPECT_TRUE(spokeLines(s.primitives(), kFar, 4).empty());
}

}  // namespace
