#pragma once
// A drawing surface over a painter that is already painting on any device (a
// PDF, a printer): the drawing's area of pixelSize pixels is mapped onto a
// rectangle of the device and every primitive goes out as a vector shape, so
// the drawing stays sharp at any zoom. Pens, fonts and text scale with the area,
// as on the screen; nothing is drawn outside the rectangle.

#include <QRectF>

#include "drawing/scaled_surface.h"

class QFont;
class QPainter;

class PainterSurface : public ScaledSurface {
  public:
    // The painter must stay open while the surface draws; its state is restored afterwards.
    PainterSurface(QPainter& painter, const QRectF& target, QSize pixelSize, double twipsPerPixel = 15.0);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

  protected:
    void paintClear() override;
    void paintCircle(double x, double y, double radius, std::uint32_t colour) override;
    void paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void paintText(double x, double y, const QString& text) override;
    double textHeightPixels(const QString& text) const override;
    double textWidthPixels(const QString& text) const override;
    void sizeChanged(QSize oldSize) override;

  private:
    QFont currentFont() const;
    void applyTransform();

    QPainter& painter_;
    QRectF target_;
};
