#include "drawing/image_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/constants.h"
#include "drawing/colour.h"

namespace {

// Pixel centres: a point given in the surface's unit names the pixel it falls in.
constexpr double kPixelCentre = 0.5;

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Cuts a line to the rectangle (Liang-Barsky); false when nothing of it lies inside.
// Keeps far-off ends (huge zoom factors) away from the rasteriser's coordinate limits.
bool clipLine(QPointF& a, QPointF& b, const QRectF& r) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

// Rows drawn together: a band of about this many bytes stays in the cache while every shape
// crossing it is drawn.
constexpr qsizetype kBandBytes = 192 * 1024;
// Pictures this many rows high or more are drawn on two threads.
constexpr int kTwoThreadsFrom = 600;

// Qt's own drawing leaves the processor's wide vector registers in a state that slows the plain
// SSE arithmetic of the bands by a third or more; clearing their upper halves first costs nothing.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void clearUpperVectorsAvx() {
    _mm256_zeroupper();
}

void clearUpperVectors() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) clearUpperVectorsAvx();
}
#else
void clearUpperVectors() {}
#endif

bool solid(PenStyle style) {
    return style == PenStyle::Solid || style == PenStyle::InsideSolid;
}

Qt::PenStyle qtStyle(PenStyle style) {
    if (style == PenStyle::Dotted) return Qt::DotLine;
    return style == PenStyle::Dashed ? Qt::DashLine : Qt::SolidLine;
}

}  // namespace

ImageSurface::ImageSurface(QSize pixelSize, qreal devicePixelRatio, double twipsPerPixel)
    : ScaledSurface(pixelSize, twipsPerPixel),
      dpr_(devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0) {
    rebuildImage();
}

ImageSurface::~ImageSurface() {
    endPainting();
}

const QImage& ImageSurface::image() const {
    finish();
    return image_;
}

QPixmap ImageSurface::pixmap() const {
    return QPixmap::fromImage(image());
}

void ImageSurface::setDevicePixelRatio(qreal ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio == dpr_) return;
    finish();
    const QImage old = image_;
    dpr_ = ratio;
    rebuildImage();
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(0, 0), old);
}

void ImageSurface::rebuildImage() {
    const QSize logical = pixelSize();
    const QSize device(int(std::ceil(logical.width() * dpr_)), int(std::ceil(logical.height() * dpr_)));
    image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(dpr_);
    // Fonts are sized in points for the surface's own resolution (96 dpi at 15 twips per pixel).
    const int dotsPerMetre = int(std::lround(kTwipsPerInch / twipsPerPixelY() / 0.0254));
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    image_.fill(colourFromBgr(backColour()));
}

void ImageSurface::sizeChanged(QSize) {
    finish();
    const QImage old = image_;
    rebuildImage();
    QPainter p(&image_);
    p.drawImage(QPointF(0, 0), old);
}

QPainter& ImageSurface::painter() {
    drawShapes();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
}

void ImageSurface::finish() const {
    drawShapes();
    endPainting();
}

void ImageSurface::drawShapes() const {
    if (shapes_.empty() && !clearTo_) return;
    clearUpperVectors();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    const spanraster::Pixels pixels{reinterpret_cast<std::uint32_t*>(image_.bits()), bytesPerLine / 4,
                                    image_.width(), image_.height()};
    const int band = int(std::clamp<qsizetype>(kBandBytes / std::max<qsizetype>(bytesPerLine, 1), 8, 256));
    const auto drawRows = [&](int from, int to) {
        for (int top = from; top < to; top += band) {
            const int bottom = std::min(to, top + band);
            if (clearTo_) spanraster::fillRows(pixels, *clearTo_, top, bottom);
            for (const auto& shape : shapes_) {
                std::visit(
                    [&](const auto& s) {
                        if (s.firstRow < bottom && s.lastRow > top) spanraster::draw(pixels, s, top, bottom);
                    },
                    shape);
            }
        }
    };
    // A big picture is drawn in two halves at once, the top half on a second thread: each
    // writes only its own rows and both only read the shapes.
    const int half = (pixels.height / 2 + band - 1) / band * band;
    std::thread top;
    if (pixels.height >= kTwoThreadsFrom && std::thread::hardware_concurrency() > 1) {
        try {
            top = std::thread([&] {
                clearUpperVectors();
                drawRows(0, half);
            });
        } catch (const std::system_error&) {
            // No thread to be had: draw it all here.
        }
    }
    if (top.joinable()) {
        drawRows(half, pixels.height);
        top.join();
    } else {
        drawRows(0, pixels.height);
    }
    shapes_.clear();
    clearTo_.reset();
}

void ImageSurface::endPainting() const {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void ImageSurface::paintClear() {
    // Whatever waits is covered by the clear.
    endPainting();
    shapes_.clear();
    clearTo_ = colourFromBgr(backColour()).rgba();
}

void ImageSurface::paintCircle(double x, double y, double radius, std::uint32_t colour) {
    if (!finite({x, y, radius}) || radius < 0) return;
    const double cx = toPixelsX(x) + kPixelCentre;
    const double cy = toPixelsY(y) + kPixelCentre;
    const double r = toPixelsX(radius);
    const double halfPen = penWidth() / 2.0 + 1.0;
    const double w = pixelSize().width(), h = pixelSize().height();
    const bool filled = fillStyle() == FillStyle::Solid;

    // Circles far bigger than the picture (high zoom) are decided here rather than rasterised.
    const double nearX = std::clamp(cx, 0.0, w) - cx, nearY = std::clamp(cy, 0.0, h) - cy;
    const double nearest = std::hypot(nearX, nearY);
    const double farX = std::max(std::abs(cx), std::abs(cx - w)),
                 farY = std::max(std::abs(cy), std::abs(cy - h));
    const double farthest = std::hypot(farX, farY);
    if (nearest > r + halfPen) return;
    if (farthest < r - halfPen) {
        // The inside covers the whole picture in one opaque colour: as a clear, it hides
        // whatever waits to be drawn.
        if (filled) {
            endPainting();
            shapes_.clear();  // under the fill
            clearTo_ = colourFromBgr(fillColour()).rgba();
        }
        return;
    }

    const double diagonal = std::hypot(w, h);
    if (solid(penStyle()) && r <= 2 * diagonal) {
        shapes_.push_back(spanraster::makeCircle(cx * dpr_, cy * dpr_, r * dpr_, penWidth() * dpr_,
                                                 colourFromBgr(colour).rgba(), filled,
                                                 colourFromBgr(fillColour()).rgba()));
        return;
    }
    QPainter& p = painter();
    QPen pen(colourFromBgr(colour), penWidth(), qtStyle(penStyle()), Qt::FlatCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(filled ? QBrush(colourFromBgr(fillColour())) : QBrush(Qt::NoBrush));
    if (r <= 2 * diagonal) {
        p.drawEllipse(QPointF(cx, cy), r, r);
        return;
    }
    // Only a shallow arc of a circle much bigger than the picture crosses it (high zoom); the
    // rasteriser would flatten the whole circle, so draw just that arc, in chords that stay
    // within a twentieth of a pixel of it.
    const double a0 = std::atan2(nearY, nearX);
    const double span = std::min(std::numbers::pi, 3 * (diagonal + 4 * halfPen) / r);
    const int chords = std::max(8, int(std::ceil(2 * span / std::sqrt(0.4 / r))));
    QPolygonF arc;
    arc.reserve(chords + 3);
    for (int i = 0; i <= chords; ++i) {
        const double a = a0 - span + 2 * span * i / chords;
        arc << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    if (filled) {
        // The inside near the picture: the arc closed by its ends moved inward past the picture.
        const double depth = diagonal + 4 * halfPen;
        QPolygonF inside = arc;
        for (const double a : {a0 + span, a0 - span}) {
            const double inner = std::max(0.0, r - depth);
            inside << QPointF(cx + inner * std::cos(a), cy + inner * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.drawPolygon(inside);
        p.setPen(pen);
    }
    p.drawPolyline(arc);
}

void ImageSurface::paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    if (!finite({x1, y1, x2, y2})) return;
    QPointF a(toPixelsX(x1) + kPixelCentre, toPixelsY(y1) + kPixelCentre);
    QPointF b(toPixelsX(x2) + kPixelCentre, toPixelsY(y2) + kPixelCentre);
    const double margin = penWidth() + 2.0;
    const QRectF bounds(-margin, -margin, pixelSize().width() + 2 * margin,
                        pixelSize().height() + 2 * margin);
    if (!clipLine(a, b, bounds)) return;
    if (solid(penStyle())) {
        shapes_.push_back(spanraster::makeLine(a.x() * dpr_, a.y() * dpr_, b.x() * dpr_, b.y() * dpr_,
                                               penWidth() * dpr_, colourFromBgr(colour).rgba()));
        return;
    }
    QPainter& p = painter();
    // Flat ends: the rasteriser draws such lines directly instead of stroking an outline, which
    // keeps a frame of the explorer's animation cheap.
    p.setPen(QPen(colourFromBgr(colour), penWidth(), qtStyle(penStyle()), Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(a, b);
}

QFont ImageSurface::currentFont() const {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(fontSize());
    font.setBold(fontBold());
    return font;
}

void ImageSurface::paintText(double x, double y, const QString& text) {
    if (!finite({x, y})) return;
    QPainter& p = painter();
    const QFont font = currentFont();
    p.setFont(font);
    p.setPen(colourFromBgr(textColour()));
    const QFontMetricsF metrics(font, &image_);
    p.drawText(QPointF(toPixelsX(x), toPixelsY(y) + metrics.ascent()), text);
}

double ImageSurface::textHeightPixels(const QString&) const {
    return QFontMetricsF(currentFont(), &image_).height();
}

double ImageSurface::textWidthPixels(const QString& text) const {
    return QFontMetricsF(currentFont(), &image_).horizontalAdvance(text);
}
