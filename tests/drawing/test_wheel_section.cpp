// The hub-to-rim section, read back from the recorded primitives.

#include <gtest/gtest.h>

#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "drawing/wheel_section.h"
#include "drawing_test_support.h"

namespace {

using Kind = DrawnPrimitive::Kind;

struct Section {
    RecordingSurface surface{QSize(150, 120)};  // 2250 x 1800 twips
    std::vector<DrawnPrimitive> lines, texts;

    void draw(double left, double right, double leftFlange = 45, double rightFlange = 58,
              double leftHole = 2.6, double rightHole = 2.6, const QString& separator = QStringLiteral("."),
              SideMarks marks = SideMarks::Colour, double offset = 0) {
        surface.setLineHeightPixels(13);  // 195 twips
        DrawWheelSection(surface,
                         WheelSection{.left = {left, leftFlange, leftHole, kNear},
                                      .right = {right, rightFlange, rightHole, kFar},
                                      .rimDia = 602,
                                      .rimOffset = offset,
                                      .marks = marks},
                         NumberText(separator, nullptr));
        for (const auto& p : surface.primitives()) {
            if (p.kind == Kind::Line) lines.push_back(p);
            if (p.kind == Kind::Text) texts.push_back(p);
        }
    }
};

TEST(WheelSection, TwentyAndFortyMillimetresOnAPictureEighteenHundredHigh) {
    Section s;
    s.draw(20, 40);
    ASSERT_EQ(s.surface.primitives().front().kind, Kind::Clear);

    // kY = 1800 / 60 = 30: the centre plane 600 below the top, dotted, right across.
    const DrawnPrimitive& plane = s.lines.at(0);
    EXPECT_EQ(plane.penStyle, PenStyle::Dotted);
    EXPECT_EQ(plane.colour, kBlack);
    EXPECT_DOUBLE_EQ(plane.y1, 600);
    EXPECT_DOUBLE_EQ(plane.y2, 600);
    EXPECT_DOUBLE_EQ(plane.x2, 2250);

    // Flanges 4 pixels wide: 30 x (22.5 - 1.3) / 2 and 30 x (29 - 1.3) / 2 long.
    const DrawnPrimitive& left = s.lines.at(1);
    const DrawnPrimitive& right = s.lines.at(2);
    EXPECT_EQ(left.penWidth, 4);
    EXPECT_DOUBLE_EQ(left.x2, 318);
    EXPECT_DOUBLE_EQ(left.y2, 1);
    EXPECT_DOUBLE_EQ(right.x2, 415.5);
    EXPECT_DOUBLE_EQ(right.y1, 1800);

    // Labels centred in their halves: 300 and 1200 below the top, less half a line.
    ASSERT_EQ(s.texts.size(), 2u);
    EXPECT_EQ(s.texts[0].text, QStringLiteral("20 mm"));
    EXPECT_EQ(s.texts[0].colour, kNear);
    EXPECT_DOUBLE_EQ(s.texts[0].x1, 60);
    EXPECT_DOUBLE_EQ(s.texts[0].y1, 300 - 97.5);
    EXPECT_EQ(s.texts[1].text, QStringLiteral("40 mm"));
    EXPECT_EQ(s.texts[1].colour, kFar);
    EXPECT_DOUBLE_EQ(s.texts[1].y1, 1200 - 97.5);
    EXPECT_EQ(s.texts[0].fontSize, 8);
    EXPECT_FALSE(s.texts[0].bold);

    // Arrows and spokes in the side colours, 1 pixel wide; each spoke meets the rim at the
    // right edge on the centre plane.
    const auto near = only(s.surface.primitives(), Kind::Line, kNear);
    const auto far = only(s.surface.primitives(), Kind::Line, kFar);
    ASSERT_EQ(near.size(), 6u);
    ASSERT_EQ(far.size(), 6u);
    for (const auto* side : {&near, &far}) {
        for (const auto& l : *side) EXPECT_EQ(l.penWidth, 1);
        EXPECT_DOUBLE_EQ(side->back().x2, 2250);
        EXPECT_DOUBLE_EQ(side->back().y2, 600);
    }
    EXPECT_DOUBLE_EQ(near.back().x1, 1 + 318);
    EXPECT_DOUBLE_EQ(far.back().x1, 1 + 415.5);
    EXPECT_DOUBLE_EQ(far.back().y1, 1800);
    EXPECT_DOUBLE_EQ(near.front().y2, 600);  // the left arrow reaches the centre plane
    EXPECT_DOUBLE_EQ(far.front().y1, 1804);  // the right one starts below the bottom edge
}

TEST(WheelSection, OnPaperTheDistancesAreLetteredAndTheRightSpokeDashed) {
    Section screen, paper;
    screen.draw(20, 40);
    paper.draw(20, 40, 45, 58, 2.6, 2.6, QStringLiteral("."), SideMarks::Paper);
    ASSERT_EQ(paper.texts.size(), 2u);
    EXPECT_EQ(paper.texts[0].text, QStringLiteral("L 20 mm"));
    EXPECT_EQ(paper.texts[1].text, QStringLiteral("R 40 mm"));
    // The right spoke, to the rim on the centre plane, is the one line drawn otherwise.
    ASSERT_EQ(paper.lines.size(), screen.lines.size());
    for (std::size_t i = 0; i < paper.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const bool rightSpoke = i + 1 == paper.lines.size();
        EXPECT_EQ(paper.lines[i].penStyle, rightSpoke ? PenStyle::Dashed : screen.lines[i].penStyle);
        EXPECT_DOUBLE_EQ(paper.lines[i].x1, screen.lines[i].x1);
        EXPECT_DOUBLE_EQ(paper.lines[i].y1, screen.lines[i].y1);
    }
    EXPECT_EQ(paper.lines.back().colour, kFar);
    EXPECT_EQ(paper.surface.penStyle(), PenStyle::Solid);
    for (const auto& l : screen.lines) EXPECT_NE(l.penStyle, PenStyle::Dashed);
}

TEST(WheelSection, LabelsUseTheProgramsDecimalSeparator) {
    Section s;
    s.draw(35.5, 35, 45, 58, 2.6, 2.6, QStringLiteral(","));
    ASSERT_EQ(s.texts.size(), 2u);
    EXPECT_EQ(s.texts[0].text, QStringLiteral("35,5 mm"));
    EXPECT_EQ(s.texts[1].text, QStringLiteral("35 mm"));
}

TEST(WheelSection, EqualDistancesPutTheCentrePlaneHalfWayDown) {
    Section s;
    s.draw(35, 35);
    EXPECT_DOUBLE_EQ(s.lines.at(0).y1, 900);
}

TEST(WheelSection, HoleAsWideAsTheFlangeStartsTheSpokeAtTheLeftEdge) {
    Section s;
    s.draw(20, 40, 45, 58, 45, 2.6);
    EXPECT_DOUBLE_EQ(s.lines.at(1).x2, 0);  // no flange left to draw
    EXPECT_DOUBLE_EQ(only(s.surface.primitives(), Kind::Line, kNear).back().x1, 1);
}

// A straight-pull flange starts its spoke on the circle, with no hole taken
// off, and its distance's label says so; the J-bend side stays as it was.
TEST(WheelSection, AStraightPullFlangeIsMarkedAndStartsOnItsCircle) {
    RecordingSurface surface{QSize(150, 120)};
    surface.setLineHeightPixels(13);
    DrawWheelSection(
        surface,
        WheelSection{.left = {20, 45, 2.6, kNear}, .right = {40, 58, 2.6, kFar, true}, .rimDia = 602},
        NumberText(QStringLiteral("."), nullptr));
    std::vector<DrawnPrimitive> lines;
    QStringList texts;
    for (const auto& p : surface.primitives()) {
        if (p.kind == Kind::Line) lines.push_back(p);
        if (p.kind == Kind::Text) texts << p.text;
    }
    EXPECT_DOUBLE_EQ(lines.at(1).x2, 318);  // 30 x (22.5 - 1.3) / 2, as before
    EXPECT_DOUBLE_EQ(lines.at(2).x2, 435);  // 30 x 29 / 2: on the circle
    EXPECT_TRUE(texts.contains("20 mm")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("40 mm, straight-pull")) << texts.join('|').toStdString();
}

TEST(WheelSection, NoHubWidthLeavesThePictureCleared) {
    for (const auto& [left, right] : {std::pair{0.0, 0.0}, std::pair{20.0, -20.0}}) {
        Section s;
        s.draw(left, right);
        ASSERT_EQ(s.surface.primitives().size(), 1u);
        EXPECT_EQ(s.surface.primitives()[0].kind, Kind::Clear);
    }
}

}  // namespace

namespace {

// The spokes meet at the rim's holes: 30 twips a millimetre off the centre line,
// up towards the left flange for a positive offset; the offset is marked and labelled.
TEST(WheelSection, TheSpokesMeetAtTheRimsHolesOffTheCentreLine) {
    const struct {
        double offset;
        double rimY;
        const char* label;
    } cases[] = {{2, 540, "offset 2 mm"}, {-1.5, 645, "offset -1.5 mm"}, {0, 600, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Section s;
        s.draw(20, 40, 45, 58, 2.6, 2.6, QStringLiteral("."), SideMarks::Colour, c.offset);
        const DrawnPrimitive& leftSpoke = s.lines.at(s.lines.size() - 2);
        const DrawnPrimitive& rightSpoke = s.lines.back();
        EXPECT_EQ(leftSpoke.colour, kNear);
        EXPECT_EQ(rightSpoke.colour, kFar);
        EXPECT_DOUBLE_EQ(leftSpoke.y2, c.rimY);
        EXPECT_DOUBLE_EQ(rightSpoke.y2, c.rimY);
        EXPECT_DOUBLE_EQ(s.lines.at(0).y1, 600);  // the centre plane stays
        if (c.label) {
            ASSERT_EQ(s.texts.size(), 3u);
            EXPECT_EQ(s.texts[2].text, QString::fromLatin1(c.label));
        } else {
            EXPECT_EQ(s.texts.size(), 2u);
        }
    }
}

}  // namespace

namespace {

bool segmentMeetsBox(const DrawnPrimitive& line, const QRectF& box) {
    // Points a twip apart along the line.
    const double length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    const int steps = std::max(1, int(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        if (box.contains(QPointF(line.x1 + t * (line.x2 - line.x1), line.y1 + t * (line.y2 - line.y1))))
            return true;
    }
    return false;
}

QRectF boxOf(const DrawnPrimitive& text) {
    return QRectF(QPointF(text.x1, text.y1), QPointF(text.x2, text.y2));
}

// The offset's label sits where no line crosses it and no other text or label
// of the window meets it, inside the picture: on the screen's picture (with
// the stress and strain labels on its right corners) and on paper's, for either
// dish, either way of the offset, and after the sides are swapped.
TEST(WheelSection, TheOffsetsLabelIsClearOfEveryLineAndText) {
    struct Picture {
        const char* name;
        QSize pixels;
        SideMarks marks;
        std::vector<QRectF> covered;  // pixels
    };
    const Picture screen{"screen",
                         QSize(380, 130),
                         SideMarks::Colour,
                         // Two lines of "Strain = 0.17%" at each right corner.
                         {QRectF(236, 2, 140, 30), QRectF(236, 98, 140, 30)}};
    const Picture paper{"paper", QSize(360, 150), SideMarks::Paper, {}};
    const struct {
        double left, right, leftFlange, rightFlange, offset;
    } designs[] = {
        {35.5, 19.5, 45, 45, 4.5}, {35.5, 19.5, 45, 45, -4.5}, {19.5, 35.5, 45, 45, -4.5},
        {19.5, 35.5, 45, 58, 4.5}, {20, 40, 58, 45, -1.5},     {27, 27, 45, 45, 2.5},
        {35.5, 19.5, 45, 45, 12},  {35.5, 19.5, 45, 45, -12},  {35.5, 19.5, 45, 45, 0},
    };
    for (const Picture& picture : {screen, paper}) {
        for (const auto& d : designs) {
            SCOPED_TRACE(std::string(picture.name) + " " + std::to_string(d.left) + " / " +
                         std::to_string(d.right) + " offset " + std::to_string(d.offset));
            RecordingSurface s(picture.pixels);
            DrawWheelSection(s,
                             WheelSection{.left = {d.left, d.leftFlange, 2.6, kNear},
                                          .right = {d.right, d.rightFlange, 2.6, kFar},
                                          .rimDia = 602,
                                          .rimOffset = d.offset,
                                          .marks = picture.marks,
                                          .coveredPixels = picture.covered},
                             NumberText());
            std::vector<DrawnPrimitive> lines, texts;
            const DrawnPrimitive* label = nullptr;
            for (const DrawnPrimitive& p : s.primitives()) {
                if (p.kind == Kind::Line) lines.push_back(p);
                if (p.kind == Kind::Text && p.text.startsWith(QStringLiteral("offset")))
                    label = &p;
                else if (p.kind == Kind::Text)
                    texts.push_back(p);
            }
            if (d.offset == 0) {
                EXPECT_EQ(label, nullptr);
                continue;
            }
            ASSERT_NE(label, nullptr);
            const QRectF box = boxOf(*label);
            EXPECT_TRUE(QRectF(0, 0, s.scaleWidth(), s.scaleHeight()).contains(box));
            for (const DrawnPrimitive& l : lines)
                EXPECT_FALSE(segmentMeetsBox(l, box))
                    << "a line from " << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
            for (const DrawnPrimitive& t : texts)
                EXPECT_FALSE(boxOf(t).intersects(box)) << t.text.toStdString();
            for (const QRectF& c : picture.covered)
                EXPECT_FALSE(QRectF(c.x() * 15, c.y() * 15, c.width() * 15, c.height() * 15).intersects(box));
        }
    }
}

}  // namespace
