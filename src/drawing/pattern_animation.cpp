/*
 * Works out one frame of the animation: it fills unset parts of the state from the fields, copies
 * the fields into the wheel to draw with the state's spoke count, crosses, right flange and right
 * hole, then steps each value with wrap-around. The caller passes frame.next back in for the
 * following frame.
 */
#include "drawing/pattern_animation.h"

#include <algorithm>
#include <limits>

namespace {

// A count moved on by `by`, held within 16 bits so that every count comes back
// into its round, however far off it started.
std::int16_t Stepped(std::int16_t count, int by) {
    // The sum is taken as int and clamped, so 32767 + 4 stays 32767 instead of overflowing.
    return std::int16_t(std::clamp(int(count) + by, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

AnimationFrame NextAnimationFrame(const PatternAnimation& state, const LacingWheel& fields) {
    PatternAnimation a = state;
    if (a.rightHoleDia <= 0) a.rightHoleDia = fields.right.holeDia;
    if (fields.left.flangeDia > a.rightFlangeDia) a.rightFlangeDia = fields.right.flangeDia;
    if (a.spokes == 0) a.spokes = fields.spokes;

    AnimationFrame frame{.wheel = fields, .next = a};
    frame.wheel.spokes = a.spokes;
    frame.wheel.left.cross = a.leftCross;
    frame.wheel.right.cross = a.rightCross;
    frame.wheel.right.flangeDia = a.rightFlangeDia;
    frame.wheel.right.holeDia = a.rightHoleDia;

    PatternAnimation& n = frame.next;
    n.spokes = Stepped(a.spokes, 4);
    // For example, 148 steps to 152, which is above 150, so the count goes back to 16.
    if (n.spokes > 150) n.spokes = 16;
    n.leftCross = Stepped(a.leftCross, 1);
    if (n.leftCross > 10) n.leftCross = 0;
    n.rightCross = Stepped(a.rightCross, -1);
    if (n.rightCross < 0) n.rightCross = 16;
    n.rightFlangeDia = a.rightFlangeDia + 3;
    // The flange grows while it fits the rim; once it is wider, it starts again at the left
    // flange.
    if (fields.rimDia < n.rightFlangeDia) n.rightFlangeDia = fields.left.flangeDia;
    n.rightHoleDia = a.rightHoleDia + 1;
    if (fields.rimDia < n.rightHoleDia) n.rightHoleDia = fields.right.holeDia;
    return frame;
}
