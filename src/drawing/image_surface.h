#pragma once
// A drawing surface over an image that keeps what is drawn on it, so a window
// can show it or copy it to a button or a menu item. Antialiased; one pixel
// of the surface is one device-independent pixel at any device pixel ratio.

#include <QImage>
#include <QPixmap>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "drawing/scaled_surface.h"
#include "drawing/span_raster.h"

class QPainter;

class ImageSurface : public ScaledSurface {
  public:
    explicit ImageSurface(QSize pixelSize, qreal devicePixelRatio = 1.0, double twipsPerPixel = 15.0);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // The picture as drawn so far (finishes any painting in progress).
    const QImage& image() const;
    QPixmap pixmap() const;

    qreal devicePixelRatio() const { return dpr_; }
    void setDevicePixelRatio(qreal ratio);

  protected:
    void paintClear() override;
    void paintCircle(double x, double y, double radius, std::uint32_t colour) override;
    void paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void paintText(double x, double y, const QString& text) override;
    double textHeightPixels(const QString& text) const override;
    double textWidthPixels(const QString& text) const override;
    void sizeChanged(QSize oldSize) override;

  private:
    QPainter& painter();
    // Draws the waiting shapes, then closes the painter: the picture as it stands.
    void finish() const;
    void endPainting() const;
    void drawShapes() const;
    void rebuildImage();
    QFont currentFont() const;

    qreal dpr_ = 1.0;
    // Mutable: shapes waiting to be drawn land in it when the picture is read.
    mutable QImage image_;
    // Solid lines and circles wait here, after a clear if one came, and are drawn a band of rows
    // at a time (the rows stay in the cache) when the picture is read or the painter is needed.
    mutable std::optional<std::uint32_t> clearTo_;
    mutable std::vector<std::variant<spanraster::Line, spanraster::Circle>> shapes_;
    // Opened on the first primitive and kept open until the image is read.
    mutable std::unique_ptr<QPainter> painter_;
};
