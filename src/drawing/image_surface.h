#pragma once
// A drawing surface over an image that keeps what is drawn on it, so a window
// can show it or copy it to a button or a menu item. Antialiased; one pixel
// of the surface is one device-independent pixel at any device pixel ratio.

#include <QImage>
#include <QPixmap>
#include <memory>

#include "drawing/scaled_surface.h"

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
    void sizeChanged(QSize oldSize) override;

  private:
    QPainter& painter();
    void endPainting() const;
    void rebuildImage();
    QFont currentFont() const;

    qreal dpr_ = 1.0;
    QImage image_;
    // Opened on the first primitive and kept open until the image is read.
    mutable std::unique_ptr<QPainter> painter_;
};
