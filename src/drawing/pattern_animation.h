#pragma once
// The explorer's animation of changing patterns: from the wheel the fields
// describe, each frame draws another spoke count, other cross counts and a
// larger right flange with larger holes.

#include <cstdint>

#include "drawing/lacing_pattern.h"

// What the animation draws next. All 0 before the first frame, which then
// takes the spoke count, the right flange and its holes from the fields.
struct PatternAnimation {
    std::int16_t spokes = 0;
    std::int16_t leftCross = 0;
    std::int16_t rightCross = 0;
    double rightFlangeDia = 0;
    double rightHoleDia = 0;

    bool operator==(const PatternAnimation&) const = default;
};

struct AnimationFrame {
    LacingWheel wheel;      // what this frame draws
    PatternAnimation next;  // what the frame after it starts from
};

// One frame. The spoke count climbs by 4 to at most 150 and starts again at 16;
// the left cross count runs 0 to 10, the right one down from 16 to 0; the right
// flange grows by 3 mm and its holes by 1 mm until they pass the rim, when they
// start again from the left flange and the right hole of the fields. Everything
// else (sizes, colours, zoom) is drawn as the fields have it.
AnimationFrame NextAnimationFrame(const PatternAnimation& state, const LacingWheel& fields);
