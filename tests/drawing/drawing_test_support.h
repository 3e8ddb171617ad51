#pragma once
// Reading a recorded lacing drawing back as a wheel builder would: which hub
// hole each spoke leaves from and which rim hole it reaches.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "drawing/lacing_pattern.h"
#include "drawing/recording_surface.h"

constexpr std::uint32_t kNear = 0x0000FFu;  // red
constexpr std::uint32_t kFar = 0xFF0000u;   // blue
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

struct Wheel {
    double leftEnd = 4.5, rightEnd = 4.5;
    double leftSpoke = 2.0, rightSpoke = 2.0;
    double leftHole = 2.6, rightHole = 2.6;
    double leftFlange = 45, rightFlange = 45;
    double rim = 602;
    std::int16_t leftCross = 3, rightCross = 3, spokes = 36;
    std::int16_t zoom = 1;
};

inline LacingWheel lacing(const Wheel& w, std::uint32_t nearColour = kNear, std::uint32_t farColour = kFar) {
    return {.left = {w.leftEnd, w.leftSpoke, w.leftHole, w.leftFlange, w.leftCross, nearColour},
            .right = {w.rightEnd, w.rightSpoke, w.rightHole, w.rightFlange, w.rightCross, farColour},
            .rimDia = w.rim,
            .spokes = w.spokes,
            .zoom = w.zoom};
}

inline void draw(DrawingSurface& s, const Wheel& w) {
    DrawLacingPattern(lacing(w), s);
}

inline std::vector<DrawnPrimitive> only(const std::vector<DrawnPrimitive>& all, DrawnPrimitive::Kind kind,
                                        std::uint32_t colour) {
    std::vector<DrawnPrimitive> out;
    for (const auto& p : all)
        if (p.kind == kind && p.colour == colour) out.push_back(p);
    return out;
}

// Hole number of a point, from its angle clockwise from the top about (c, c).
inline int holeAt(double x, double y, double c, int n) {
    double degrees = std::atan2(x - c, -(y - c)) * 180.0 / std::numbers::pi;
    if (degrees < 0) degrees += 360.0;
    return int(std::lround(degrees / (360.0 / n))) % n;
}

struct Spoke {
    int hub;
    int rim;
    bool operator==(const Spoke&) const = default;
};

inline Spoke spokeOf(const DrawnPrimitive& line, double c, int n) {
    return {holeAt(line.x1, line.y1, c, n), holeAt(line.x2, line.y2, c, n)};
}

// True when the two segments cross at a point inside both.
inline bool cross(const DrawnPrimitive& a, const DrawnPrimitive& b) {
    const auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
    const double d2 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const double d3 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
    const double d4 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}
