/*
 * Holds a surface's drawing state and reports sizes and text extents in the current unit, pixels
 * or twips, while the pixel work goes to the subclass's paint hooks. resize tells the subclass
 * through sizeChanged, and line and print move the current position for the next call.
 */
#include "drawing/scaled_surface.h"

#include <algorithm>
#include <cmath>

// Negative sizes clamp to zero; a twipsPerPixel that is zero, negative, NaN or infinite falls back
// to 15.
ScaledSurface::ScaledSurface(QSize pixelSize, double twipsPerPixel)
    : size_(std::max(pixelSize.width(), 0), std::max(pixelSize.height(), 0)),
      tpp_(twipsPerPixel > 0 && std::isfinite(twipsPerPixel) ? twipsPerPixel : 15.0) {}

void ScaledSurface::resize(QSize pixelSize) {
    const QSize old = size_;
    size_ = QSize(std::max(pixelSize.width(), 0), std::max(pixelSize.height(), 0));
    // The subclass hears only of real changes, so resizing to the same size costs nothing.
    if (size_ != old) sizeChanged(old);
}

double ScaledSurface::scaleHeight() const {
    // In twips, a 200-pixel height at 15 twips per pixel reports 3000.
    return unit_ == ScaleUnit::Twips ? size_.height() * tpp_ : size_.height();
}

double ScaledSurface::scaleWidth() const {
    return unit_ == ScaleUnit::Twips ? size_.width() * tpp_ : size_.width();
}

void ScaledSurface::makeSquare() {
    resize(QSize(size_.width(), size_.width()));
}

void ScaledSurface::clear() {
    paintClear();
    curX_ = 0;
    curY_ = 0;
}

void ScaledSurface::circle(double x, double y, double radius, std::uint32_t colour) {
    // Only the low 24 bits reach the hook; any top byte is dropped.
    paintCircle(x, y, radius, colour & 0xFFFFFFu);
}

void ScaledSurface::line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    paintLine(x1, y1, x2, y2, colour & 0xFFFFFFu);
    // The line's end becomes the current position.
    curX_ = x2;
    curY_ = y2;
}

void ScaledSurface::setFontSize(double points) {
    if (std::isfinite(points) && points > 0) fontSize_ = points;
}

double ScaledSurface::textHeight(const QString& text) const {
    const double px = textHeightPixels(text);
    return unit_ == ScaleUnit::Twips ? px * tpp_ : px;
}

double ScaledSurface::textWidth(const QString& text) const {
    const double px = textWidthPixels(text);
    return unit_ == ScaleUnit::Twips ? px * tpp_ : px;
}

void ScaledSurface::print(const QString& text) {
    paintText(curX_, curY_, text);
    // Each print moves down by its text's height in the current unit and back to the left edge.
    curY_ += textHeight(text);
    curX_ = 0;
}
