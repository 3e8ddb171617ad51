#include "drawing/wheel_section.h"

#include <algorithm>
#include <cmath>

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
                           .colour = colour};
    };
    return WheelSection{.left = side(d.left, nearColour),
                        .right = side(d.right, farColour),
                        .rimDia = n.clean(d.rimDiameter),
                        .rimOffset = n.clean(d.rimOffset)};
}

void DrawWheelSection(DrawingSurface& s, const WheelSection& section, const NumberText& numbers) {
    const double leftDistance = section.left.distance;
    const double rightDistance = section.right.distance;
    const std::uint32_t nearColour = section.left.colour;
    const std::uint32_t farColour = section.right.colour;
    // Across the hub to scale; along the spokes at half that scale, so the picture shows the dish.
    const double hubWidth = leftDistance + rightDistance;
    const double kY = hubWidth > 0 ? s.scaleHeight() / hubWidth : 0.0;
    const double yc = kY * leftDistance;
    const double xL = kY * (section.left.flangeDia / 2.0 - section.left.holeDia / 2.0) / 2.0;
    const double xR = kY * (section.right.flangeDia / 2.0 - section.right.holeDia / 2.0) / 2.0;
    s.clear();
    if (!(hubWidth > 0) || !std::isfinite(kY) || !std::isfinite(yc)) return;
    const double H = s.scaleHeight();
    const double W = s.scaleWidth();

    s.setPenStyle(PenStyle::Dotted);
    s.line(1, yc, W, yc, kBlack);

    s.setPenStyle(PenStyle::Solid);
    s.setPenStyle(PenStyle::InsideSolid);
    s.setPenWidth(4);
    s.line(1, 1, xL, 1, kBlack);
    s.line(1, H, xR, H - 4, kBlack);
    s.setPenStyle(PenStyle::Solid);

    // Each label centred in its half of the picture, just right of its arrow.
    const QString mm = QStringLiteral(" mm");
    const bool paper = section.marks == SideMarks::Paper;
    s.setFontSize(8);
    s.setFontBold(false);
    s.setTextColour(nearColour);
    s.setCurrentX(60);
    s.setCurrentY(yc / 2.0 - s.textHeight(QStringLiteral("3")) / 2.0);
    s.print((paper ? QStringLiteral("L ") : QString()) + numbers.plain(leftDistance) + mm);
    s.setTextColour(farColour);
    s.setCurrentY(yc + (rightDistance / 2.0) * kY - s.textHeight(QStringLiteral("3")) / 2.0);
    s.setCurrentX(60);
    s.print((paper ? QStringLiteral("R ") : QString()) + numbers.plain(rightDistance) + mm);

    s.setPenWidth(1);
    s.line(50, 5, 50, yc, nearColour);
    s.line(0, 55, 50, 4, nearColour);
    s.line(100, 55, 50, 4, nearColour);
    s.line(0, yc - 55, 50, yc - 4, nearColour);
    s.line(100, yc - 55, 50, yc - 4, nearColour);

    // The right arrow starts below the bottom edge so that it runs from the edge.
    s.line(50, H + 4, 50, yc, farColour);
    s.line(0, yc + 50, 50, yc, farColour);
    s.line(50, yc, 100, yc + 50, farColour);
    s.line(0, H - 58, 50, H - 8, farColour);
    s.line(100, H - 58, 50, H - 8, farColour);

    // The left flange is at the top: a hole towards the left sits above the centre line.
    const double yRim = yc - section.rimOffset * kY;
    if (section.rimOffset != 0 && std::isfinite(yRim)) {
        const double x = W - 150;
        s.line(x, yc, x, yRim, kBlack);
        s.line(x - 60, yRim, W, yRim, kBlack);
        s.setTextColour(kBlack);
        s.setCurrentX(W - 1500);
        const double above = std::min(yc, yRim);
        s.setCurrentY(above - s.textHeight(QStringLiteral("3")) - 15);
        s.print(QStringLiteral("offset ") + numbers.plain(section.rimOffset) + mm);
    }

    s.setPenWidth(1);
    s.line(1 + xL, 1, W, yRim, nearColour);
    if (paper) s.setPenStyle(PenStyle::Dashed);
    s.line(1 + xR, H, W, yRim, farColour);
    s.setPenStyle(PenStyle::Solid);
}
