#include "drawing/span_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace spanraster {

namespace {

// Half a pixel's diagonal, a hair over: no part of a pixel lies farther than this from its centre
// along any direction.
constexpr double kReach = 0.7072;
// Slopes below this count as level: across even the widest picture the value moves by less than
// a thousandth of a pixel.
constexpr double kLevel = 1e-9;

Footprint footprint(double x, double y) {
    Footprint f;
    x = std::abs(x);
    y = std::abs(y);
    f.a = std::max(x, y);
    f.b = std::min(x, y);
    if (!(f.a > kLevel)) {
        f.a = 1;
        f.b = 0;
    }
    f.half = (f.a + f.b) / 2;
    f.linear = (f.a - f.b) / 2;
    f.invA = 1 / f.a;
    f.inv2ab = f.b > kLevel ? 1 / (2 * f.a * f.b) : 0;
    return f;
}

// The share of a pixel's square whose distance along the footprint's direction, from the
// pixel's centre, is below t: linear in the middle, quadratic where a corner crosses.
inline double share(const Footprint& f, double t) {
    const double x = std::min(std::abs(t), f.half);
    const double corner = std::max(x - f.linear, 0.0);
    const double g = x * f.invA - corner * corner * f.inv2ab;
    return t < 0 ? 0.5 - g : 0.5 + g;
}

// Without branches: edge pixels come in short runs of unpredictable length and coverage.
inline std::uint32_t alphaOf(double coverage) {
    return std::uint32_t(std::min(std::max(coverage, 0.0), 1.0) * 255 + 0.5);
}

// An opaque colour over a pixel at the given coverage, rounded as Qt's raster engine rounds;
// exactly the colour at 255 and the pixel as it was at 0.
inline std::uint32_t blend(std::uint32_t dest, std::uint32_t colour, std::uint32_t alpha) {
    const std::uint32_t rest = 255 - alpha;
    std::uint32_t rb = (colour & 0xff00ffu) * alpha + (dest & 0xff00ffu) * rest;
    std::uint32_t ag = ((colour >> 8) & 0xff00ffu) * alpha + ((dest >> 8) & 0xff00ffu) * rest;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

inline void put(std::uint32_t* pixel, std::uint32_t colour, double coverage) {
    *pixel = blend(*pixel, colour, alphaOf(coverage));
}

// Narrows [from, to] to the pixel centres x where lo < slope * x + base < hi.
inline void narrow(double slope, double invSlope, double base, double lo, double hi, double& from,
                   double& to) {
    if (std::abs(slope) < kLevel) {
        if (!(base > lo && base < hi)) to = from - 1;
        return;
    }
    double p = (lo - base) * invSlope, q = (hi - base) * invSlope;
    if (p > q) std::swap(p, q);
    from = std::max(from, p);
    to = std::min(to, q);
}

// floor and ceil of a value kept within -2 .. width + 2, so any value converts safely and
// without a call into the maths library.
inline int floorIn(double v, int width) {
    if (!(v > -2)) return -2;
    if (!(v < width + 2)) return width + 2;
    return int(v + 4) - 4;
}

inline int ceilIn(double v, int width) {
    const int i = floorIn(v, width);
    return i < v ? i + 1 : i;
}

// Pixels whose centres may lie in [from, to], half-open [first, last), within the row.
inline void outward(double from, double to, int width, int& first, int& last) {
    first = std::max(0, floorIn(from - 0.5, width));
    last = std::min(width, ceilIn(to - 0.5, width) + 1);
}

// Pixels whose centres surely lie in [from, to], half-open [first, last), within the row.
inline void inward(double from, double to, int width, int& first, int& last) {
    first = std::max(0, ceilIn(from - 0.5, width));
    last = std::min(width, floorIn(to - 0.5, width) + 1);
}

// std::fill, four pixels a store.
inline void fill(std::uint32_t* from, std::uint32_t* to, std::uint32_t colour) {
    const std::uint32_t four[4] = {colour, colour, colour, colour};
    for (; to - from >= 4; from += 4) std::memcpy(from, four, sizeof four);
    for (; from < to; ++from) *from = colour;
}

inline double clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Coverage of a pixel at the edge of a wide pen, by the direction's smaller component (rows) and
// the distance from the pixel's centre to the edge (columns, across the square's reach): looked up
// rather than worked out for each of the hundreds of thousands of edge pixels in a frame.
constexpr int kSlopes = 64;
constexpr int kSteps = 256;
constexpr double kMaxSmall = 0.70710678118654752;  // beyond it the components swap

struct EdgeTable {
    std::uint8_t alpha[kSlopes][kSteps];
    EdgeTable() {
        for (int i = 0; i < kSlopes; ++i) {
            const double b = kMaxSmall * i / (kSlopes - 1);
            const Footprint f = footprint(std::sqrt(1 - b * b), b);
            for (int j = 0; j < kSteps; ++j)
                alpha[i][j] = std::uint8_t(alphaOf(share(f, -f.half + (j + 0.5) * 2 * f.half / kSteps)));
        }
    }
};

const std::uint8_t* edgeRow(double small) {
    static const EdgeTable table;
    const int i = int(std::clamp(small / kMaxSmall * (kSlopes - 1) + 0.5, 0.0, kSlopes - 1.0));
    return table.alpha[i];
}

inline std::uint32_t edgeAlpha(const std::uint8_t* row, double scaled) {
    return row[int(std::min(std::max(scaled, 0.0), kSteps - 1.0))];
}

Rows rowsOf(double top, double bottom) {
    // Generous by a pixel either way: rows with nothing on them cost little.
    Rows r;
    r.firstRow = int(std::clamp(std::floor(top) - 1, -1.0, 1e9));
    r.lastRow = int(std::clamp(std::ceil(bottom) + 2, -1.0, 1e9));
    return r;
}

}  // namespace

Line makeLine(double x1, double y1, double x2, double y2, double width, std::uint32_t colour) {
    Line l;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !(width > 0) || !std::isfinite(length) || !std::isfinite(width)) return l;
    l.ax = x1;
    l.ay = y1;
    l.ux = dx / length;
    l.uy = dy / length;
    l.length = length;
    l.halfWidth = width / 2;
    l.cosmetic = width <= 1;
    l.foot = footprint(l.ux, l.uy);
    l.edge = edgeRow(l.foot.b);
    l.colour = colour;
    const double nx = -l.uy, ny = l.ux, half = l.foot.half;
    if (!l.cosmetic && l.halfWidth >= half && std::abs(nx) >= kLevel) {
        const double across = l.halfWidth + half;
        const double yA = y1 + half * l.uy, yB = y1 + (length - half) * l.uy;
        l.clearFrom = std::min(yA, yB) + across * std::abs(ny);
        l.clearTo = std::max(yA, yB) - across * std::abs(ny);
        l.shift = -ny / nx;
        l.reach = across / std::abs(nx);
        l.solid = (l.halfWidth - half) / std::abs(nx);
        const double scale = kSteps / (2 * half);
        l.edgeOffset = across * scale;
        l.edgeScale = std::abs(nx) * scale;
    }
    if (l.cosmetic) {
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        l.majorFrom = xMajor ? std::min(x1, x2) : std::min(y1, y2);
        l.majorTo = xMajor ? std::max(x1, x2) : std::max(y1, y2);
    }
    const double reach = l.halfWidth + 1.5;
    static_cast<Rows&>(l) = rowsOf(std::min(y1, y2) - reach, std::max(y1, y2) + reach);
    return l;
}

Circle makeCircle(double cx, double cy, double radius, double penWidth, std::uint32_t pen, bool filled,
                  std::uint32_t fill) {
    Circle c;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(radius >= 0) || !std::isfinite(radius) ||
        !(penWidth > 0) || !std::isfinite(penWidth))
        return c;
    c.cx = cx;
    c.cy = cy;
    c.radius = radius;
    c.cosmetic = penWidth <= 1;
    // A pen wider than the circle leaves a hole of the overhang's size in the middle, as Qt's
    // stroker does.
    c.inner = std::abs(radius - penWidth / 2);
    c.outer = radius + penWidth / 2;
    c.filled = filled;
    c.pen = pen;
    c.fill = fill;
    const double reach = std::max(c.outer, radius) + 2;
    static_cast<Rows&>(c) = rowsOf(cy - reach, cy + reach);
    return c;
}

void draw(const Pixels& image, const Line& l, int rowFrom, int rowTo) {
    const int top = std::max({rowFrom, l.firstRow, 0});
    const int bottom = std::min({rowTo, l.lastRow, image.height});
    const int width = image.width;
    const double nx = -l.uy, ny = l.ux;
    const double invNx = std::abs(nx) < kLevel ? 0 : 1 / nx;
    const double invUx = std::abs(l.ux) < kLevel ? 0 : 1 / l.ux;
    const Footprint& f = l.foot;
    const double hw = l.halfWidth;
    const bool wide = hw >= f.half;
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5 - l.ay;
        // Across the line s = nx * px + sBase, along it t = ux * px + tBase (px a pixel's centre).
        const double sBase = py * ny - l.ax * nx;
        const double tBase = py * l.uy - l.ax * l.ux;
        std::uint32_t* row = image.bits + std::ptrdiff_t(y) * image.stride;
        if (l.cosmetic) {
            // Qt's cosmetic pen: two pixels across the line share it by their distance along the
            // minor axis, and the end pixels by the part of them the line spans.
            const bool xMajor = std::abs(l.ux) >= std::abs(l.uy);
            const double major = y + 0.5;  // for a line that runs down the picture
            if (!xMajor) {
                // Down the picture: the two pixels either side of the line's crossing of the row.
                const double along =
                    clamp01(std::min(major + 0.5, l.majorTo) - std::max(major - 0.5, l.majorFrom));
                if (!(along > 0)) continue;
                const double at = l.ax + (major - l.ay) * l.ux / l.uy - 0.5;
                const int left = floorIn(at, width);
                const double right = at - left;  // the share of the right pixel
                if (left >= 0 && left < width) put(row + left, l.colour, (1 - right) * along);
                if (left + 1 >= 0 && left + 1 < width) put(row + left + 1, l.colour, right * along);
                continue;
            }
            double from = -1e18, to = 1e18;
            narrow(nx, invNx, sBase, -f.a, f.a, from, to);
            if (xMajor)
                narrow(1, 1, 0, l.majorFrom - 0.5, l.majorTo + 0.5, from, to);
            else if (!(major > l.majorFrom - 0.5 && major < l.majorTo + 0.5))
                continue;
            if (!(from <= to)) continue;
            int first, last;
            outward(from, to, width, first, last);
            for (int x = first; x < last; ++x) {
                const double px = x + 0.5;
                const double s = nx * px + sBase;
                const double m = xMajor ? px : major;
                const double along = std::min(m + 0.5, l.majorTo) - std::max(m - 0.5, l.majorFrom);
                put(row + x, l.colour, std::max(0.0, 1 - std::abs(s) * f.invA) * clamp01(along));
            }
            continue;
        }
        if (y + 0.5 >= l.clearFrom && y + 0.5 <= l.clearTo) {
            // Away from the ends: the two sides bound the row, each side pixel's coverage comes
            // from the table.
            const double centre = l.ax + py * l.shift;
            const int first = std::max(0, floorIn(centre - l.reach - 0.5, width));
            const int last = std::min(width, ceilIn(centre + l.reach - 0.5, width) + 1);
            if (first >= last) continue;
            int solidFirst = last, solidLast = last;
            if (l.solid > 0) {
                solidFirst = std::clamp(ceilIn(centre - l.solid - 0.5, width), first, last);
                solidLast = std::clamp(floorIn(centre + l.solid - 0.5, width) + 1, solidFirst, last);
            }
            const double at = centre - 0.5;
            // Most side pixels within reach are either missed or wholly covered: neither needs a blend.
            const auto side = [&](int x) {
                const std::uint32_t alpha = edgeAlpha(l.edge, l.edgeOffset - std::abs(x - at) * l.edgeScale);
                if (alpha == 255)
                    row[x] = l.colour;
                else if (alpha != 0)
                    row[x] = blend(row[x], l.colour, alpha);
            };
            for (int x = first; x < solidFirst; ++x) side(x);
            fill(row + solidFirst, row + solidLast, l.colour);
            for (int x = solidLast; x < last; ++x) side(x);
            continue;
        }
        double from = -1e18, to = 1e18;
        narrow(nx, invNx, sBase, -hw - f.half, hw + f.half, from, to);
        narrow(l.ux, invUx, tBase, -f.half, l.length + f.half, from, to);
        if (!(from <= to)) continue;
        int first, last;
        outward(from, to, width, first, last);
        // The pixels wholly inside: one colour, no blending.
        int solidFirst = last, solidLast = last;
        if (hw > f.half && l.length > 2 * f.half) {
            double sFrom = -1e18, sTo = 1e18;
            narrow(nx, invNx, sBase, -hw + f.half, hw - f.half, sFrom, sTo);
            narrow(l.ux, invUx, tBase, f.half, l.length - f.half, sFrom, sTo);
            if (sFrom <= sTo) {
                inward(sFrom, sTo, width, solidFirst, solidLast);
                solidFirst = std::clamp(solidFirst, first, last);
                solidLast = std::clamp(solidLast, solidFirst, last);
            }
        }
        // Away from the ends every pixel of the row lies wholly between them.
        const double tFirst = l.ux * (first + 0.5) + tBase, tLast = l.ux * (last - 0.5) + tBase;
        const bool clearOfEnds =
            std::min(tFirst, tLast) >= f.half && std::max(tFirst, tLast) <= l.length - f.half;
        const auto edge = [&](int x) {
            const double px = x + 0.5;
            const double s = nx * px + sBase;
            // With the pen at least a pixel's reach wide only the nearer side shows in a pixel.
            double cover = wide ? share(f, hw - std::abs(s)) : share(f, hw - s) - share(f, -hw - s);
            if (!clearOfEnds) {
                const double t = l.ux * px + tBase;
                cover *= share(f, l.length - t) - share(f, -t);
            }
            put(row + x, l.colour, cover);
        };
        for (int x = first; x < solidFirst; ++x) edge(x);
        fill(row + solidFirst, row + solidLast, l.colour);
        for (int x = solidLast; x < last; ++x) edge(x);
    }
}

namespace {

// The flat part of a thin circle in columns xFrom to xTo - 1, rows from to to - 1, all on one side
// of the centre (sign -1 above, +1 below): the two pixels of a column either side of its crossing.
void thinColumns(const Pixels& image, const Circle& c, int sign, int from, int to, int xFrom, int xTo) {
    // Copies the loop keeps in registers.
    const double cx = c.cx, cy = c.cy, r = c.radius, rr = r * r;
    const std::uint32_t pen = c.pen;
    const int height = image.height;
    std::uint32_t* const bits = image.bits;
    const std::ptrdiff_t stride = image.stride;
    for (int x = xFrom; x < xTo; ++x) {
        const double adx = std::abs(x + 0.5 - cx);
        if (!(r > adx)) continue;
        const double yc = std::sqrt(rr - adx * adx);
        const double at = cy + sign * yc;  // the crossing
        const int yFrom = std::max(from, floorIn(at - 0.5, height));
        const int yTo = std::min(to, ceilIn(at + 0.5, height));
        for (int y = yFrom; y < yTo; ++y) {
            const double ady = std::abs(y + 0.5 - cy);
            if (ady > adx) put(bits + std::ptrdiff_t(y) * stride + x, pen, 1 - std::abs(ady - yc));
        }
    }
}

// An unfilled circle with a pen of a device pixel or less, drawn as Qt's cosmetic pen draws it:
// where the circle runs steeper than 45 degrees two pixels of a row share the pen by their
// distance across from it, where it runs flatter two pixels of a column by their distance up or
// down. Each row of the steep parts and each column of the flat parts costs one square root, and
// only the pixels the pen reaches are visited: the animation draws dozens of these circles as
// large as the rim.
void drawThinRing(const Pixels& image, const Circle& c, int top, int bottom) {
    const double r = c.radius;
    const int width = image.width;
    // Steep parts: pixels at least as far across from the centre as up or down. Their rows lie
    // within (r + 1) / sqrt(2) of the centre, since there ady^2 < (across + 1)^2 <= r^2 - ady^2 + 2r + 1.
    const double steepReach = (r + 1) * 0.70710678118654752 + 1;
    // Copies the loops keep in registers.
    const double cx = c.cx, cy = c.cy, rr = r * r;
    const int steepFrom = std::max(top, floorIn(cy - steepReach, image.height));
    const int steepTo = std::min(bottom, ceilIn(cy + steepReach, image.height));
    const std::uint32_t pen = c.pen;
    const int split = ceilIn(cx - 0.5, width);  // the first column right of the centre
    for (int y = steepFrom; y < steepTo; ++y) {
        const double dy = y + 0.5 - cy;
        const double ady = std::abs(dy);
        if (!(r > ady)) continue;
        const double across = std::sqrt(rr - dy * dy);
        if (!(across + 1 > ady)) continue;
        std::uint32_t* row = image.bits + std::ptrdiff_t(y) * image.stride;
        // The pen reaches pixels with adx within a pixel of across: right of the centre
        // x + 0.5 - cx = adx, left of it cx - (x + 0.5) = adx.
        const auto pixels = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const double adx = std::abs(x + 0.5 - cx);
                if (adx >= ady) put(row + x, pen, 1 - std::abs(adx - across));
            }
        };
        pixels(std::max({0, split, floorIn(cx + across - 0.5, width)}),
               std::min(width, ceilIn(cx + across + 0.5, width)));
        pixels(std::max(0, floorIn(cx - across - 0.5, width)),
               std::min({width, split, ceilIn(cx - across + 0.5, width)}));
    }
    // Flat parts, above and below the centre: pixels farther up or down than across.
    for (const int sign : {-1, 1}) {
        // The rows of the band on this side of the centre.
        int from = top, to = bottom;
        if (sign < 0)
            to = std::min(to, ceilIn(cy - 0.5, image.height + 2));
        else
            from = std::max(from, floorIn(cy - 0.5, image.height + 2) + 1);
        // Rows whose centre lies exactly on cy are neither side: they hold no flat pixel.
        if (from >= to) continue;
        const double dyA = std::abs(from + 0.5 - cy), dyB = std::abs(to - 0.5 - cy);
        const double nearest = std::min(dyA, dyB), farthest = std::max(dyA, dyB);
        // A column's crossing lies within a pixel of these rows: yc = sqrt(r^2 - adx^2) between
        // nearest - 1 and farthest + 1; and flat pixels need adx < farthest.
        const double lo = farthest + 1 < r ? std::sqrt(rr - (farthest + 1) * (farthest + 1)) : 0.0;
        const double nearOut = std::max(nearest - 1, 0.0);
        if (!(nearOut < r)) continue;
        const double hi = std::min(std::sqrt(rr - nearOut * nearOut), farthest);
        if (!(lo <= hi)) continue;
        // Columns right of the centre, then left of it.
        thinColumns(image, c, sign, from, to, std::max({0, split, floorIn(cx + lo - 0.5, width)}),
                    std::min(width, ceilIn(cx + hi - 0.5, width) + 1));
        thinColumns(image, c, sign, from, to, std::max(0, floorIn(cx - hi - 0.5, width)),
                    std::min({width, split, ceilIn(cx - lo - 0.5, width) + 1}));
    }
}

}  // namespace

void draw(const Pixels& image, const Circle& c, int rowFrom, int rowTo) {
    const int top = std::max({rowFrom, c.firstRow, 0});
    const int bottom = std::min({rowTo, c.lastRow, image.height});
    const int width = image.width;
    if (c.firstRow >= c.lastRow) return;
    if (c.cosmetic && !c.filled) return drawThinRing(image, c, top, bottom);
    const double r = c.radius;
    // Radii that split a row: beyond touch nothing shows; between solidOut and solidIn the pen
    // covers whole pixels; below hole the pen does not reach (the fill, if any, covers them).
    const double touch = c.cosmetic ? r + 1 : c.outer + kReach;
    const double solidOut = c.cosmetic ? -1 : c.outer - kReach;
    const double solidIn = c.cosmetic ? -1 : c.inner + kReach;
    const bool hasSolid = !c.cosmetic && solidIn <= solidOut;
    const double hole = c.cosmetic ? r - 1 : c.inner - kReach;

    const auto extent = [](double radius, double dy) {
        return radius > std::abs(dy) ? std::sqrt(radius * radius - dy * dy) : -1.0;
    };
    for (int y = top; y < bottom; ++y) {
        const double dy = y + 0.5 - c.cy;
        const double et = extent(touch, dy);
        if (et < 0) continue;
        std::uint32_t* row = image.bits + std::ptrdiff_t(y) * image.stride;
        int t0, t1;
        outward(c.cx - et, c.cx + et, width, t0, t1);
        if (t0 >= t1) continue;

        // Seven runs from left to right: edge, solid pen, edge, hole, edge, solid pen, edge.
        int s0 = t1, s1 = t1, c0 = t1, c1 = t1, h0 = t1, h1 = t1;
        const double eh = extent(hole, dy);
        int hf = 0, hl = 0;
        if (eh >= 0) inward(c.cx - eh, c.cx + eh, width, hf, hl);
        const double es = hasSolid ? extent(solidOut, dy) : -1.0;
        if (es >= 0) inward(c.cx - es, c.cx + es, width, s0, s1);
        if (es >= 0 && s0 < s1) {
            s0 = std::clamp(s0, t0, t1);
            s1 = std::clamp(s1, s0, t1);
            const double ec = extent(solidIn, dy);
            c0 = c1 = s0;
            if (ec >= 0) {
                outward(c.cx - ec, c.cx + ec, width, c0, c1);
                c0 = std::clamp(c0, s0, s1);
                c1 = std::clamp(c1, c0, s1);
            }
            h0 = h1 = c0;
            if (hf < hl) {
                h0 = std::clamp(hf, c0, c1);
                h1 = std::clamp(hl, h0, c1);
            }
        } else {
            h0 = h1 = t1;
            if (hf < hl) {
                h0 = std::clamp(hf, t0, t1);
                h1 = std::clamp(hl, h0, t1);
            }
            s0 = c0 = h0;
            s1 = c1 = h1;
        }

        // The direction changes little along a run of edge pixels: one footprint serves the run.
        const auto footAt = [&](int x) {
            const double dx = std::abs(x + 0.5 - c.cx), ady = std::abs(dy);
            const double d = std::sqrt(dx * dx + dy * dy);
            return d > kLevel ? footprint(dx / d, ady / d) : footprint(1, 0);
        };
        // A cosmetic pen, as Qt's: along the circle's steeper parts two pixels of a row share
        // the pen by their distance across from the circle, along its flatter parts two pixels
        // of a column by their distance up or down; the inside counts the same way.
        const double ady = std::abs(dy);
        const double across = r > ady ? std::sqrt(r * r - dy * dy) : -2.0;
        const auto cosmeticEdges = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const double adx = std::abs(x + 0.5 - c.cx);
                double distance;  // from the circle, negative inside
                if (adx >= ady)
                    distance = adx - across;
                else
                    distance = ady - (r > adx ? std::sqrt(r * r - adx * adx) : -2.0);
                if (c.filled) put(row + x, c.fill, 0.5 - distance);
                put(row + x, c.pen, 1 - std::abs(distance));
            }
        };
        const auto edges = [&](int from, int to) {
            if (from >= to) return;
            if (c.cosmetic) return cosmeticEdges(from, to);
            const Footprint f = footAt((from + to) / 2);
            for (int x = from; x < to; ++x) {
                const double dx = x + 0.5 - c.cx;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (c.filled) put(row + x, c.fill, share(f, r - d));
                if (c.cosmetic)
                    put(row + x, c.pen, 1 - std::abs(d - r) * f.invA);
                else
                    put(row + x, c.pen, share(f, c.outer - d) - (c.inner > 0 ? share(f, c.inner - d) : 0.0));
            }
        };
        edges(t0, s0);
        fill(row + s0, row + c0, c.pen);
        edges(c0, h0);
        if (c.filled) fill(row + h0, row + h1, c.fill);
        edges(h1, c1);
        fill(row + c1, row + s1, c.pen);
        edges(s1, t1);
    }
}

void fillRows(const Pixels& image, std::uint32_t colour, int rowFrom, int rowTo) {
    const int top = std::max(rowFrom, 0), bottom = std::min(rowTo, image.height);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = image.bits + std::ptrdiff_t(y) * image.stride;
        fill(row, row + image.width, colour);
    }
}

}  // namespace spanraster
