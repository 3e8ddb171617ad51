#include "drawing/wheel_section.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "core/wheel_design.h"
#include "drawing/drawing_surface.h"

namespace {
constexpr std::uint32_t kBlack = 0;
}

WheelSection SectionOfDesign(const WheelDesign& d, const NumberText& n, std::uint32_t nearColour,
                             std::uint32_t farColour) {
    const auto side = [&n](const SideSpec& spec, std::uint32_t colour) {
        return SectionSide{.distance = n.clean(spec.centreToFlange),
                           .flangeDia = n.clean(spec.flangeDiameter),
                           .holeDia = n.clean(spec.flangeHoleDiameter),
                           .colour = colour,
                           .straightPull = spec.straightPull()};
    };
    return WheelSection{.left = side(d.left, nearColour),
                        .right = side(d.right, farColour),
                        .rimDia = n.clean(d.rimDiameter),
                        .rimOffset = n.clean(d.rimOffset)};
}

namespace {

// What the picture holds so far, for a label to keep clear of.
struct Obstacles {
    std::vector<QLineF> lines;
    std::vector<QRectF> boxes;

    bool hit(const QRectF& box) const {
        for (const QRectF& b : boxes)
            if (b.intersects(box)) return true;
        const QLineF edges[] = {{box.topLeft(), box.topRight()},
                                {box.topRight(), box.bottomRight()},
                                {box.bottomRight(), box.bottomLeft()},
                                {box.bottomLeft(), box.topLeft()}};
        for (const QLineF& l : lines) {
            if (box.contains(l.p1()) || box.contains(l.p2())) return true;
            for (const QLineF& e : edges)
                if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
        }
        return false;
    }
};

// The free place for a box of w by h nearest the anchor: inside the picture,
// a margin clear of every line and box. Nothing when there is none.
std::optional<QPointF> freePlace(const Obstacles& drawn, double w, double h, double margin, double width,
                                 double height, QPointF anchor) {
    std::optional<QPointF> best;
    double bestDistance = 0;
    const double stepX = std::max(width / 60.0, margin);
    const double stepY = std::max(h / 4.0, margin);
    for (double right = width - margin; right - w >= margin; right -= stepX) {
        for (double top = margin; top + h <= height - margin; top += stepY) {
            const QRectF box(right - w, top, w, h);
            const double dx = std::max({box.left() - anchor.x(), 0.0, anchor.x() - box.right()});
            const double dy = std::max({box.top() - anchor.y(), 0.0, anchor.y() - box.bottom()});
            const double distance = std::hypot(dx, dy);
            if (best && distance >= bestDistance) continue;
            if (drawn.hit(box.adjusted(-margin, -margin, margin, margin))) continue;
            best = box.topLeft();
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

void DrawWheelSection(DrawingSurface& s, const WheelSection& section, const NumberText& numbers) {
    const double leftDistance = section.left.distance;
    const double rightDistance = section.right.distance;
    const std::uint32_t nearColour = section.left.colour;
    const std::uint32_t farColour = section.right.colour;
    // Across the hub to scale; along the spokes at half that scale, so the picture shows the dish.
    const double hubWidth = leftDistance + rightDistance;
    const double kY = hubWidth > 0 ? s.scaleHeight() / hubWidth : 0.0;
    const double yc = kY * leftDistance;
    // A J-bend spoke starts at the near edge of its hole, a straight-pull one on the circle.
    const auto start = [kY](const SectionSide& side) {
        return kY * (side.flangeDia / 2.0 - (side.straightPull ? 0.0 : side.holeDia / 2.0)) / 2.0;
    };
    const double xL = start(section.left);
    const double xR = start(section.right);
    s.clear();
    if (!(hubWidth > 0) || !std::isfinite(kY) || !std::isfinite(yc)) return;
    const double H = s.scaleHeight();
    const double W = s.scaleWidth();

    Obstacles drawn;
    const double pixel = s.unit() == ScaleUnit::Twips ? s.twipsPerPixelX() : 1.0;
    for (const QRectF& r : section.coveredPixels)
        drawn.boxes.emplace_back(r.x() * pixel, r.y() * pixel, r.width() * pixel, r.height() * pixel);
    const auto line = [&](double x1, double y1, double x2, double y2, std::uint32_t colour) {
        s.line(x1, y1, x2, y2, colour);
        drawn.lines.emplace_back(x1, y1, x2, y2);
    };
    const auto print = [&](const QString& text) {
        drawn.boxes.emplace_back(s.currentX(), s.currentY(), s.textWidth(text), s.textHeight(text));
        s.print(text);
    };

    s.setPenStyle(PenStyle::Dotted);
    line(1, yc, W, yc, kBlack);

    s.setPenStyle(PenStyle::Solid);
    s.setPenStyle(PenStyle::InsideSolid);
    s.setPenWidth(4);
    line(1, 1, xL, 1, kBlack);
    line(1, H, xR, H - 4, kBlack);
    s.setPenStyle(PenStyle::Solid);

    // Each label centred in its half of the picture, just right of its arrow.
    const QString mm = QStringLiteral(" mm");
    const bool paper = section.marks == SideMarks::Paper;
    s.setFontSize(8);
    s.setFontBold(false);
    s.setTextColour(nearColour);
    s.setCurrentX(60);
    s.setCurrentY(yc / 2.0 - s.textHeight(QStringLiteral("3")) / 2.0);
    const QString straight = QStringLiteral(", straight-pull");
    print((paper ? QStringLiteral("L ") : QString()) + numbers.plain(leftDistance) + mm +
          (section.left.straightPull ? straight : QString()));
    s.setTextColour(farColour);
    s.setCurrentY(yc + (rightDistance / 2.0) * kY - s.textHeight(QStringLiteral("3")) / 2.0);
    s.setCurrentX(60);
    print((paper ? QStringLiteral("R ") : QString()) + numbers.plain(rightDistance) + mm +
          (section.right.straightPull ? straight : QString()));

    s.setPenWidth(1);
    line(50, 5, 50, yc, nearColour);
    line(0, 55, 50, 4, nearColour);
    line(100, 55, 50, 4, nearColour);
    line(0, yc - 55, 50, yc - 4, nearColour);
    line(100, yc - 55, 50, yc - 4, nearColour);

    // The right arrow starts below the bottom edge so that it runs from the edge.
    line(50, H + 4, 50, yc, farColour);
    line(0, yc + 50, 50, yc, farColour);
    line(50, yc, 100, yc + 50, farColour);
    line(0, H - 58, 50, H - 8, farColour);
    line(100, H - 58, 50, H - 8, farColour);

    // The left flange is at the top: a hole towards the left sits above the centre line.
    const double yRim = yc - section.rimOffset * kY;
    // The spokes are drawn last, over everything, but the offset's label keeps clear of them.
    const QLineF leftSpoke(1 + xL, 1, W, yRim), rightSpoke(1 + xR, H, W, yRim);
    drawn.lines.push_back(leftSpoke);
    drawn.lines.push_back(rightSpoke);
    if (section.rimOffset != 0 && std::isfinite(yRim)) {
        const double x = W - 150;
        line(x, yc, x, yRim, kBlack);
        line(x - 60, yRim, W, yRim, kBlack);
        s.setTextColour(kBlack);
        // As near the rim's hole as there is room for it, where no line or other text crosses it.
        const QString label = QStringLiteral("offset ") + numbers.plain(section.rimOffset) + mm;
        const std::optional<QPointF> at =
            freePlace(drawn, s.textWidth(label), s.textHeight(label), 2 * pixel, W, H, QPointF(x, yRim));
        if (at) {
            s.setCurrentX(at->x());
            s.setCurrentY(at->y());
        } else {
            // A picture too small for it to keep clear: above the centre line and the hole.
            s.setCurrentX(W - 1500);
            s.setCurrentY(std::min(yc, yRim) - s.textHeight(label) - 15);
        }
        print(label);
    }

    s.setPenWidth(1);
    s.line(leftSpoke.x1(), leftSpoke.y1(), leftSpoke.x2(), leftSpoke.y2(), nearColour);
    if (paper) s.setPenStyle(PenStyle::Dashed);
    s.line(rightSpoke.x1(), rightSpoke.y1(), rightSpoke.x2(), rightSpoke.y2(), farColour);
    s.setPenStyle(PenStyle::Solid);
}
