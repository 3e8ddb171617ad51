#pragma once
// The state every drawing surface keeps (size, unit, pen, fill, font, current
// position). Concrete surfaces only put the primitives somewhere.

#include <QSize>

#include "drawing/drawing_surface.h"

class ScaledSurface : public DrawingSurface {
  public:
    // pixelSize in pixels of 1/96 inch at 15 twips per pixel; twipsPerPixel of 0 or less means 15.
    explicit ScaledSurface(QSize pixelSize, double twipsPerPixel = 15.0);

    QSize pixelSize() const { return size_; }
    // Keeps what was drawn at the top left corner; new area shows the background colour.
    void resize(QSize pixelSize);

    double scaleHeight() const override;
    double scaleWidth() const override;
    void makeSquare() override;

    // The image surface always keeps what it draws; the flag is only remembered.
    bool persistentImage() const override { return persistent_; }
    void setPersistentImage(bool on) override { persistent_ = on; }
    ScaleUnit unit() const override { return unit_; }
    void setUnit(ScaleUnit unit) override { unit_ = unit; }
    void clear() override;

    double twipsPerPixelX() const override { return tpp_; }
    double twipsPerPixelY() const override { return tpp_; }

    std::uint32_t backColour() const override { return back_; }
    void setBackColour(std::uint32_t colour) override { back_ = colour & 0xFFFFFFu; }

    int penWidth() const override { return penWidth_; }
    void setPenWidth(int pixels) override { penWidth_ = pixels < 1 ? 1 : pixels; }
    PenStyle penStyle() const override { return penStyle_; }
    void setPenStyle(PenStyle style) override { penStyle_ = style; }
    FillStyle fillStyle() const override { return fillStyle_; }
    void setFillStyle(FillStyle style) override { fillStyle_ = style; }
    std::uint32_t fillColour() const override { return fill_; }
    void setFillColour(std::uint32_t colour) override { fill_ = colour & 0xFFFFFFu; }

    void circle(double x, double y, double radius, std::uint32_t colour) override;
    void line(double x1, double y1, double x2, double y2, std::uint32_t colour) override;

    double fontSize() const override { return fontSize_; }
    void setFontSize(double points) override;
    bool fontBold() const override { return bold_; }
    void setFontBold(bool bold) override { bold_ = bold; }
    std::uint32_t textColour() const override { return text_; }
    void setTextColour(std::uint32_t colour) override { text_ = colour & 0xFFFFFFu; }

    double currentX() const override { return curX_; }
    double currentY() const override { return curY_; }
    void setCurrentX(double x) override { curX_ = x; }
    void setCurrentY(double y) override { curY_ = y; }

    double textHeight(const QString& text) const override;
    double textWidth(const QString& text) const override;
    void print(const QString& text) override;

  protected:
    // Current unit to pixels (a point names the pixel it falls in).
    double toPixelsX(double v) const { return unit_ == ScaleUnit::Twips ? v / tpp_ : v; }
    double toPixelsY(double v) const { return unit_ == ScaleUnit::Twips ? v / tpp_ : v; }

    // The primitives, with coordinates in the current unit; the state above is already set.
    virtual void paintClear() = 0;
    virtual void paintCircle(double x, double y, double radius, std::uint32_t colour) = 0;
    virtual void paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;
    virtual void paintText(double x, double y, const QString& text) = 0;
    virtual double textHeightPixels(const QString& text) const = 0;
    virtual double textWidthPixels(const QString& text) const = 0;
    virtual void sizeChanged(QSize oldSize) = 0;

  private:
    QSize size_;
    double tpp_ = 15.0;
    ScaleUnit unit_ = ScaleUnit::Twips;
    bool persistent_ = true;
    std::uint32_t back_ = 0xFFFFFFu;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    FillStyle fillStyle_ = FillStyle::None;
    std::uint32_t fill_ = 0;
    double fontSize_ = 8.0;
    bool bold_ = false;
    std::uint32_t text_ = 0;
    double curX_ = 0;
    double curY_ = 0;
};
