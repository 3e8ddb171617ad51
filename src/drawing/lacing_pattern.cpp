#include "drawing/lacing_pattern.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/constants.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "drawing/drawing_surface.h"

namespace {

constexpr std::uint32_t kBlack = 0;

// A pen width in whole pixels, halves to even; nothing when it does not fit a 16-bit integer.
std::optional<int> wholePixels(double width) {
    if (!std::isfinite(width) || std::abs(width) > 1e9) return std::nullopt;
    const long long rounded = RoundHalfEven(width);
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return int(rounded);
}

bool inRange(long long index, int n, const std::vector<float>& xs) {
    return index >= 0 && index < n && std::size_t(index) < xs.size();
}

}  // namespace

void PlaceHole(int index, std::vector<float>& xs, std::vector<float>& ys, double angle, double radius,
               double centreX, double centreY) {
    if (index < 0) return;
    const std::size_t needed = std::size_t(index) + 1;
    if (xs.size() < needed) xs.resize(needed);
    if (ys.size() < needed) ys.resize(needed);
    const double theta = angle * (kPi / 180.0);
    xs[std::size_t(index)] = float(centreX + radius * std::sin(theta));
    ys[std::size_t(index)] = float(centreY - radius * std::cos(theta));
}

bool DrawSpokeGroup(int first, int n, int cross, const std::vector<float>& hubX,
                    const std::vector<float>& hubY, const std::vector<float>& rimX,
                    const std::vector<float>& rimY, std::uint32_t colour, DrawingSurface& surface,
                    SpokeGroup group, double penWidth, PenStyle style) {
    const int savedWidth = surface.penWidth();
    const PenStyle savedStyle = surface.penStyle();
    const std::optional<int> pen = wholePixels(penWidth);
    if (!pen) return false;
    surface.setPenWidth(*pen);
    surface.setPenStyle(style);

    const auto spoke = [&](long long hub, long long rim) {
        if (!inRange(hub, n, hubX) || !inRange(hub, n, hubY) || !inRange(rim, n, rimX) ||
            !inRange(rim, n, rimY))
            return false;
        surface.line(hubX[std::size_t(hub)], hubY[std::size_t(hub)], rimX[std::size_t(rim)],
                     rimY[std::size_t(rim)], colour);
        return true;
    };

    const long long span = 2LL * cross;
    if (group == SpokeGroup::Clockwise) {
        for (long long i = first; i <= n - 1; i += 4) {
            long long j = i + span;
            if (j > n - 1) j -= n;  // once only: a longer span names a hole that does not exist
            if (!spoke(i, j)) return false;
        }
    } else {
        for (long long i = first + 2LL; i <= n + span - 1; i += 4) {
            const long long j = i - span;
            if (j < 0) {
                if (!spoke(i, j + n)) return false;
            } else if (i <= n - 1) {
                if (!spoke(i, j)) return false;
            }
        }
    }
    surface.setPenWidth(savedWidth);
    surface.setPenStyle(savedStyle);
    return true;
}

namespace {

// Where the wheel goes on a cleared, square picture: the rim band's width m
// (from the picture's height as the caller left it), the centre c and the rim's radius R.
struct WheelFrame {
    double m = 0, c = 0, R = 0;
};

WheelFrame startWheel(DrawingSurface& s, int zoom) {
    const double entryHeight = s.scaleHeight();
    WheelFrame f;
    f.m = double(std::max(2LL, RoundHalfEven(entryHeight / 40.0)));
    s.makeSquare();
    s.setPersistentImage(true);
    s.setUnit(ScaleUnit::Twips);
    s.clear();
    const double S = s.scaleHeight();
    f.c = (S - 2.0 * s.twipsPerPixelY()) / 2.0;
    f.R = (S / 2.0 - f.m) * zoom - f.m - 2.0;
    return f;
}

// The drawing's steps in order; false where a step cannot go on.
bool drawLacing(double leftEndDia, double rightEndDia, double leftSpokeDia, double rightSpokeDia,
                double leftHoleDia, double rightHoleDia, double leftFlangeDia, double rightFlangeDia,
                double rimDia, int leftCross, int rightCross, int n, DrawingSurface& s,
                std::uint32_t nearColour, std::uint32_t farColour, int zoom, PenStyle farStyle) {
    const auto [m, c, R] = startWheel(s, zoom);
    if (n == 0) return false;
    const double a = 360.0 / n;

    // Rim, with whatever pen and fill the picture has (a menu picture keeps its wider pen).
    s.circle(c, c, R, kBlack);
    s.circle(c, c, R + m - 1.0, kBlack);

    std::vector<float> rimX, rimY, hubX, hubY;
    for (int i = 0; i < n; ++i) PlaceHole(i, rimX, rimY, a * i, R, c, c);

    if (R == 0.0) return false;
    const double k = (rimDia / 2.0) / R;  // mm per twip
    if (k == 0.0) return false;
    const double rL = (leftFlangeDia / 2.0) / k;
    const double rR = (rightFlangeDia / 2.0) / k;

    // Even holes on the right flange, odd ones on the left, each on the radius of its rim hole.
    for (int i = 0; i < n; ++i) PlaceHole(i, hubX, hubY, a * i, i % 2 == 0 ? rR : rL, c, c);

    const double wL = std::max(leftSpokeDia / 4.0 / 4.0 / k, 1.0);
    const double wR = std::max(rightSpokeDia / 4.0 / 4.0 / k, 1.0);

    if (!DrawSpokeGroup(0, n, rightCross, hubX, hubY, rimX, rimY, farColour, s, SpokeGroup::Clockwise, wR,
                        farStyle))
        return false;

    const double hR = std::max((rightHoleDia / 2.0) / k, 1.0);
    const double eL = std::max((leftEndDia / 2.0) / k, 1.0);
    const double eR = std::max((rightEndDia / 2.0) / k, 1.0);

    // The right flange's disc hides the inner ends of the clockwise spokes.
    s.setFillStyle(FillStyle::Solid);
    s.setFillColour(s.backColour());
    s.setPenWidth(1);
    if (rR + 3.0 * hR > 0) s.circle(c, c, rR + 3.0 * hR, kBlack);

    s.setFillColour(farColour);
    s.setFillStyle(FillStyle::Solid);
    for (int i = 0; i <= n - 1; i += 4) s.circle(hubX[std::size_t(i)], hubY[std::size_t(i)], eR, farColour);

    s.setFillStyle(FillStyle::None);
    for (int i = 0; i <= n - 1; i += 2) s.circle(hubX[std::size_t(i)], hubY[std::size_t(i)], hR, kBlack);

    if (!DrawSpokeGroup(0, n, rightCross, hubX, hubY, rimX, rimY, farColour, s, SpokeGroup::Anticlockwise, wR,
                        farStyle))
        return false;
    if (!DrawSpokeGroup(1, n, leftCross, hubX, hubY, rimX, rimY, nearColour, s, SpokeGroup::Clockwise, wL))
        return false;

    const double hL = std::max((leftHoleDia / 2.0) / k, 1.0);

    // The left flange: its wide pen covers the ring of holes and its fill blanks the middle, so
    // the right side passes behind it.
    s.setFillStyle(FillStyle::Solid);
    s.setFillColour(s.backColour());
    const double tppX = s.twipsPerPixelX();
    if (tppX == 0.0) return false;
    const double ringPen = 6.0 * hL / tppX;
    int flangePen = 1;
    if (ringPen > 1.0) {
        const std::optional<int> pen = wholePixels(ringPen);
        if (!pen) return false;
        flangePen = *pen;
    }
    s.setPenWidth(flangePen);
    s.circle(c, c, rL, s.backColour());

    s.setPenWidth(1);
    if (rL + 3.0 * hL > 0) s.circle(c, c, rL + 3.0 * hL, kBlack);
    if (rL - 3.0 * hL > 0) s.circle(c, c, rL - 3.0 * hL, kBlack);

    s.setFillColour(nearColour);
    s.setFillStyle(FillStyle::Solid);
    for (int i = 1; i <= n - 1; i += 4) s.circle(hubX[std::size_t(i)], hubY[std::size_t(i)], eL, nearColour);

    s.setFillStyle(FillStyle::None);
    for (int i = 1; i <= n - 1; i += 2) s.circle(hubX[std::size_t(i)], hubY[std::size_t(i)], hL, kBlack);

    return DrawSpokeGroup(1, n, leftCross, hubX, hubY, rimX, rimY, nearColour, s, SpokeGroup::Anticlockwise,
                          wL);
}

// The rim's holes as two sides of their own: each flange with its own count
// and crossing angle, straight-pull spokes leaving along the tangent. Drawn
// right side first, the left one on top, as the classic drawing does.
bool drawAnyLacing(const LacingWheel& w, DrawingSurface& s, PenStyle farStyle) {
    const auto [m, c, R] = startWheel(s, std::max<int>(w.zoom, 1));
    const int n = w.spokes;
    if (n <= 0 || R <= 0.0 || !(w.rimDia > 0)) return false;
    const double a = 360.0 / n;
    s.circle(c, c, R, kBlack);
    s.circle(c, c, R + m - 1.0, kBlack);
    const double k = (w.rimDia / 2.0) / R;  // mm per twip
    const bool even = w.split != 1 && w.split != 2;

    for (const bool left : {false, true}) {
        const LacingSide& side = left ? w.left : w.right;
        std::vector<double> rims;
        for (int i = 0; i < n; ++i)
            if (RimHoleIsLeft(i, w.split) == left) rims.push_back(a * i);
        if (rims.empty()) continue;
        const double alpha = even ? EvenHubAngleDegrees(side.cross, std::int16_t(n))
                                  : SplitHubAngleDegrees(side.cross, double(rims.size()), double(n));
        if (!std::isfinite(alpha)) return false;
        const double r = (side.flangeDia / 2.0) / k;
        const double exit = side.straightPull ? side.exitOffset / k : 0.0;
        const double hole = std::max((side.holeDia / 2.0) / k, 1.0);
        const std::optional<int> pen = wholePixels(std::max(side.spokeDia / 4.0 / 4.0 / k, 1.0));
        if (!pen || !std::isfinite(r) || !std::isfinite(exit)) return false;
        const std::uint32_t colour = side.colour;

        // The flange's circle, blanking what lies behind it.
        s.setPenWidth(1);
        s.setPenStyle(PenStyle::Solid);
        s.setFillStyle(FillStyle::Solid);
        s.setFillColour(s.backColour());
        if (r > 0) s.circle(c, c, r, kBlack);
        s.setFillStyle(FillStyle::None);
        for (std::size_t j = 0; j < rims.size(); ++j) {
            // Neighbouring spokes of a flange leave it one each way.
            const double hub = rims[j] + (j % 2 == 0 ? alpha : -alpha);
            const double t = hub * (kPi / 180.0);
            const double hx = c + r * std::sin(t), hy = c - r * std::cos(t);
            const double rimT = rims[j] * (kPi / 180.0);
            const double rx = c + R * std::sin(rimT), ry = c - R * std::cos(rimT);
            // The tangent at the hub point, turned towards the rim hole.
            double tx = std::cos(t), ty = std::sin(t);
            if ((rx - hx) * tx + (ry - hy) * ty < 0) {
                tx = -tx;
                ty = -ty;
            }
            const double ex = hx + exit * tx, ey = hy + exit * ty;
            s.setPenWidth(*pen);
            s.setPenStyle(left ? PenStyle::InsideSolid : farStyle);
            s.line(ex, ey, rx, ry, colour);
            s.setPenStyle(PenStyle::Solid);
            if (side.straightPull) {
                // The head in its slot, from the circle to where the spoke leaves the flange.
                s.setPenWidth(std::max(*pen * 2, 2));
                s.line(hx, hy, ex, ey, colour);
                s.setPenWidth(1);
                s.circle(hx, hy, hole, kBlack);
            } else {
                s.setPenWidth(1);
                s.circle(hx, hy, hole, kBlack);
            }
        }
    }
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    return true;
}

// The sides' letters in the top corners, outside the rim, each with a stroke in
// its side's colour and style: "L" solid at the left, "R" dashed at the right.
void drawSideLetters(DrawingSurface& s, std::uint32_t nearColour, std::uint32_t farColour) {
    const double px = s.twipsPerPixelX();
    const double width = s.scaleWidth();
    const int savedWidth = s.penWidth();
    const PenStyle savedStyle = s.penStyle();
    s.setFontSize(8);
    s.setFontBold(true);
    s.setTextColour(kBlack);
    const double y = 3 * px;
    const double strokeY = y + s.textHeight(QStringLiteral("L")) / 2.0;
    s.setPenWidth(2);
    s.setCurrentX(3 * px);
    s.setCurrentY(y);
    s.print(QStringLiteral("L"));
    s.setPenStyle(PenStyle::Solid);
    s.line(14 * px, strokeY, 38 * px, strokeY, nearColour);
    s.setCurrentX(width - 11 * px);
    s.setCurrentY(y);
    s.print(QStringLiteral("R"));
    s.setPenStyle(PenStyle::Dashed);
    s.line(width - 38 * px, strokeY, width - 14 * px, strokeY, farColour);
    s.setPenWidth(savedWidth);
    s.setPenStyle(savedStyle);
}

}  // namespace

bool RimHoleIsLeft(int i, std::int16_t split) {
    if (split == 1) return i % 3 == 2;  // two thirds on the right
    if (split == 2) return i % 3 != 2;  // two thirds on the left
    return i % 2 == 1;
}

void DrawLacingPattern(const LacingWheel& w, DrawingSurface& surface) {
    // A drawing that cannot go on simply stops; the caller shows whatever was drawn.
    const bool paper = w.marks == SideMarks::Paper;
    // The classic hub laced evenly keeps its own, faster drawing.
    if (w.split == 1 || w.split == 2 || w.left.straightPull || w.right.straightPull) {
        if (drawAnyLacing(w, surface, paper ? PenStyle::Dashed : PenStyle::InsideSolid) && paper)
            drawSideLetters(surface, w.left.colour, w.right.colour);
        return;
    }
    if (drawLacing(w.left.endDia, w.right.endDia, w.left.spokeDia, w.right.spokeDia, w.left.holeDia,
                   w.right.holeDia, w.left.flangeDia, w.right.flangeDia, w.rimDia, w.left.cross,
                   w.right.cross, w.spokes, surface, w.left.colour, w.right.colour, w.zoom,
                   paper ? PenStyle::Dashed : PenStyle::InsideSolid) &&
        paper)
        drawSideLetters(surface, w.left.colour, w.right.colour);
}
