// The explorer's animation, frame by frame: what each frame draws and what the
// next one starts from, with every count and size coming round again.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "drawing/pattern_animation.h"

// For gtest's messages: {spokes, left cross, right cross, right flange, right hole}.
static void PrintTo(const PatternAnimation& a, std::ostream* os) {
    *os << "{" << a.spokes << ", " << a.leftCross << ", " << a.rightCross << ", " << a.rightFlangeDia << ", "
        << a.rightHoleDia << "}";
}

namespace {

// The fields' wheel. The right flange differs from the left one so that a
// frame taking the wrong one shows.
LacingWheel Fields(double rim, std::int16_t spokes = 36) {
    return LacingWheel{
        .left =
            {.endDia = 4.5, .spokeDia = 2, .holeDia = 2.25, .flangeDia = 45, .cross = 3, .colour = 0x0000FF},
        .right =
            {.endDia = 4.2, .spokeDia = 1.8, .holeDia = 2.5, .flangeDia = 58, .cross = 2, .colour = 0xFF0000},
        .rimDia = rim,
        .spokes = spokes,
        .zoom = 3};
}

TEST(PatternAnimation, EachFrameDrawsItsStateAndStepsOn) {
    constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
    constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();
    struct Case {
        const char* name;
        double rim;
        std::int16_t fieldSpokes;
        PatternAnimation before;
        PatternAnimation drawn;  // spokes, crosses, right flange and hole of the frame
        PatternAnimation after;
    };
    const Case cases[] = {
        // Left flange 45, right flange 58, right hole 2.5 in the fields.
        {"the first frame of a run takes the fields", 600, 36, {}, {36, 0, 0, 58, 2.5}, {40, 1, 16, 61, 3.5}},
        {"a later frame keeps its own sizes",
         600,
         36,
         {40, 1, 16, 48, 3.5},
         {40, 1, 16, 48, 3.5},
         {44, 2, 15, 51, 4.5}},
        {"a right flange below the left one becomes the right flange field",
         600,
         36,
         {44, 2, 15, 40, 3},
         {44, 2, 15, 58, 3},
         {48, 3, 14, 61, 4}},
        {"a right flange equal to the left one stays",
         600,
         36,
         {44, 2, 15, 45, 3},
         {44, 2, 15, 45, 3},
         {48, 3, 14, 48, 4}},
        {"a hole of nought or less becomes the right hole field",
         600,
         36,
         {44, 2, 15, 48, -1},
         {44, 2, 15, 48, 2.5},
         {48, 3, 14, 51, 3.5}},
        {"a spoke count of nought with no spokes in the fields",
         600,
         0,
         {},
         {0, 0, 0, 58, 2.5},
         {4, 1, 16, 61, 3.5}},
        // Each count comes round again.
        {"150 spokes is the most", 600, 36, {146, 9, 1, 48, 3}, {146, 9, 1, 48, 3}, {150, 10, 0, 51, 4}},
        {"past 150 spokes starts again at 16",
         600,
         36,
         {148, 10, 0, 48, 3},
         {148, 10, 0, 48, 3},
         {16, 0, 16, 51, 4}},
        {"counts far out of their round come back into it",
         600,
         36,
         {kMax, kMax, kMin, 48, 3},
         {kMax, kMax, kMin, 48, 3},
         {16, 0, 16, 51, 4}},
        // Rim 50: the flange and its holes may reach the rim but not pass it.
        {"a flange and holes reaching the rim stay",
         50,
         36,
         {36, 0, 0, 47, 49},
         {36, 0, 0, 47, 49},
         {40, 1, 16, 50, 50}},
        {"a flange passing the rim starts again from the left flange",
         50,
         36,
         {36, 0, 0, 48, 3},
         {36, 0, 0, 48, 3},
         {40, 1, 16, 45, 4}},
        {"holes passing the rim start again from the right hole field",
         50,
         36,
         {36, 0, 0, 47, 49.5},
         {36, 0, 0, 47, 49.5},
         {40, 1, 16, 50, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationFrame f = NextAnimationFrame(c.before, Fields(c.rim, c.fieldSpokes));
        const PatternAnimation drawn{.spokes = f.wheel.spokes,
                                     .leftCross = f.wheel.left.cross,
                                     .rightCross = f.wheel.right.cross,
                                     .rightFlangeDia = f.wheel.right.flangeDia,
                                     .rightHoleDia = f.wheel.right.holeDia};
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(f.next, c.after);
    }
}

TEST(PatternAnimation, AFrameDrawsEverythingElseAsTheFieldsHaveIt) {
    const LacingWheel fields = Fields(600);
    const LacingWheel w = NextAnimationFrame({40, 1, 16, 48, 3.5}, fields).wheel;
    EXPECT_DOUBLE_EQ(w.rimDia, 600);
    EXPECT_EQ(w.zoom, 3);
    EXPECT_EQ(w.marks, fields.marks);
    for (const auto& [drawn, field] : {std::pair{w.left, fields.left}, std::pair{w.right, fields.right}}) {
        EXPECT_DOUBLE_EQ(drawn.endDia, field.endDia);
        EXPECT_DOUBLE_EQ(drawn.spokeDia, field.spokeDia);
        EXPECT_EQ(drawn.colour, field.colour);
    }
    EXPECT_DOUBLE_EQ(w.left.holeDia, 2.25);
    EXPECT_DOUBLE_EQ(w.left.flangeDia, 45);
}

}  // namespace
