/*
 * Implements the drawing surface on top of a painter that the caller already has open. The
 * constructor saves the painter's state, turns on antialiasing and maps the surface's pixels onto
 * the target rectangle, and the destructor restores that state. Each primitive first sets the pen
 * or brush from the surface's current settings, then draws in surface pixels converted by
 * toPixelsX and toPixelsY, and the painter's transform carries them onto the device. Fonts are
 * sized so that a point covers as many surface pixels as on a 96 dpi screen, whatever the device's
 * resolution.
 */
#include "drawing/painter_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "drawing/colour.h"

namespace {

// True only when every value is finite; a primitive given a NaN or infinite coordinate is dropped
// without drawing anything.
bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Dotted and Dashed get Qt's matching patterns; every other style, InsideSolid included, draws a
// solid line.
Qt::PenStyle qtStyle(PenStyle style) {
    if (style == PenStyle::Dotted) return Qt::DotLine;
    return style == PenStyle::Dashed ? Qt::DashLine : Qt::SolidLine;
}

// The screen's pixels: a font of so many points is that many 96ths of an inch per 72nd.
constexpr double kSurfaceDpi = 96.0;

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, const QRectF& target, QSize pixelSize, double twipsPerPixel)
    : ScaledSurface(pixelSize, twipsPerPixel), painter_(painter), target_(target) {
    // Paired with the restore in the destructor, so the render hints, transform and clip set here
    // do not outlast the surface.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    applyTransform();
}

PainterSurface::~PainterSurface() {
    painter_.restore();
}

void PainterSurface::applyTransform() {
    painter_.resetTransform();
    // The clip is set while the transform is still reset, so the rectangle is read in the
    // painter's own coordinates rather than in scaled surface pixels.
    painter_.setClipRect(target_);
    const QSize size = pixelSize();
    if (size.width() <= 0 || size.height() <= 0) return;
    // One scale for both directions: a square drawing stays square, centred across the rectangle.
    const double scale = std::min(target_.width() / size.width(), target_.height() / size.height());
    const double left = target_.left() + (target_.width() - scale * size.width()) / 2.0;
    painter_.translate(left, target_.top());
    painter_.scale(scale, scale);
}

void PainterSurface::sizeChanged(QSize) {
    applyTransform();
}

void PainterSurface::paintClear() {
    const QSize size = pixelSize();
    painter_.fillRect(QRectF(0, 0, size.width(), size.height()), colourFromBgr(backColour()));
}

void PainterSurface::paintCircle(double x, double y, double radius, std::uint32_t colour) {
    if (!finite({x, y, radius}) || radius < 0) return;
    painter_.setPen(QPen(colourFromBgr(colour), penWidth(), qtStyle(penStyle()), Qt::FlatCap, Qt::RoundJoin));
    painter_.setBrush(fillStyle() == FillStyle::Solid ? QBrush(colourFromBgr(fillColour()))
                                                      : QBrush(Qt::NoBrush));
    // The radius is converted with the X scale only, so the circle stays round.
    const double r = toPixelsX(radius);
    painter_.drawEllipse(QPointF(toPixelsX(x), toPixelsY(y)), r, r);
}

void PainterSurface::paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    if (!finite({x1, y1, x2, y2})) return;
    painter_.setPen(QPen(colourFromBgr(colour), penWidth(), qtStyle(penStyle()), Qt::FlatCap, Qt::MiterJoin));
    painter_.drawLine(QPointF(toPixelsX(x1), toPixelsY(y1)), QPointF(toPixelsX(x2), toPixelsY(y2)));
}

QFont PainterSurface::currentFont() const {
    // Sized for the surface's pixels; the painter's scale then takes it onto the rectangle.
    QFont font(QStringLiteral("DejaVu Sans"));
    const QPaintDevice* device = painter_.device();
    // A device reporting a logical DPI of 300 gives 8 x 96 / 300 = 2.56 points, which is 10.67
    // device pixels, the same as 8 points at 96 dpi. A missing device or a DPI of zero counts as
    // 96.
    const double deviceDpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kSurfaceDpi;
    font.setPointSizeF(fontSize() * kSurfaceDpi / deviceDpi);
    font.setBold(fontBold());
    return font;
}

void PainterSurface::paintText(double x, double y, const QString& text) {
    if (!finite({x, y})) return;
    const QFont font = currentFont();
    painter_.setFont(font);
    painter_.setPen(colourFromBgr(textColour()));
    const QFontMetricsF metrics(font, painter_.device());
    // The y coordinate is the text's top, while drawText places the baseline, so the ascent is
    // added.
    painter_.drawText(QPointF(toPixelsX(x), toPixelsY(y) + metrics.ascent()), text);
}

// The font's full line height, whatever the text.
double PainterSurface::textHeightPixels(const QString&) const {
    return QFontMetricsF(currentFont(), painter_.device()).height();
}

double PainterSurface::textWidthPixels(const QString& text) const {
    return QFontMetricsF(currentFont(), painter_.device()).horizontalAdvance(text);
}
