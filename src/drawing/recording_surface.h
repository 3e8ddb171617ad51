#pragma once
// A drawing surface for tests: keeps every primitive drawn, in order, with the
// pen, fill and text settings it was drawn with.

#include <vector>

#include "drawing/scaled_surface.h"

struct DrawnPrimitive {
    enum class Kind { Clear, Circle, Line, Text };
    Kind kind = Kind::Clear;
    // Circle: centre (x1, y1) and radius; line: (x1, y1) to (x2, y2); text: its top left at (x1, y1)
    // and its box's bottom right at (x2, y2), as the surface measures the text.
    // All in the unit the surface had when it was drawn.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    std::uint32_t colour = 0;  // outline, line, text or (for Clear) background colour
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    FillStyle fillStyle = FillStyle::None;
    std::uint32_t fillColour = 0;
    ScaleUnit unit = ScaleUnit::Twips;
    QString text;
    double fontSize = 0;
    bool bold = false;
};

class RecordingSurface : public ScaledSurface {
  public:
    explicit RecordingSurface(QSize pixelSize, double twipsPerPixel = 15.0)
        : ScaledSurface(pixelSize, twipsPerPixel) {}

    const std::vector<DrawnPrimitive>& primitives() const { return drawn_; }
    void forget() { drawn_.clear(); }

    // The line height text measurements report, in pixels (13 unless set).
    void setLineHeightPixels(double pixels) { lineHeight_ = pixels; }
    // Texts measure this many pixels a character (7 unless set).
    void setCharWidthPixels(double pixels) { charWidth_ = pixels; }

  protected:
    void paintClear() override;
    void paintCircle(double x, double y, double radius, std::uint32_t colour) override;
    void paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void paintText(double x, double y, const QString& text) override;
    double textHeightPixels(const QString&) const override { return lineHeight_; }
    double textWidthPixels(const QString& text) const override { return charWidth_ * double(text.size()); }
    void sizeChanged(QSize) override {}

  private:
    DrawnPrimitive withState(DrawnPrimitive::Kind kind) const;

    std::vector<DrawnPrimitive> drawn_;
    double lineHeight_ = 13.0;
    double charWidth_ = 7.0;
};
