#pragma once
// The picture the wheel drawings draw on. Coordinates are in the surface's
// current unit (twips or pixels), x to the right and y downward from the top
// left corner; pen widths are whole pixels; colours are 0x00BBGGRR.

#include <QString>
#include <cstdint>

enum class ScaleUnit { Twips, Pixels };

// InsideSolid draws a line exactly as Solid; a circle's pen is centred on its line either way.
enum class PenStyle { Solid, Dotted, InsideSolid, Dashed };

// How the drawings tell the sides apart: on the screen by their colours alone;
// on paper, which may print in grey, the right side's spokes are dashed too
// and the sides are lettered "L" and "R".
enum class SideMarks { Colour, Paper };

// None leaves the inside of a circle as it is ("transparent").
enum class FillStyle { Solid, None };

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Size of the drawing area in the current unit.
    virtual double scaleHeight() const = 0;
    virtual double scaleWidth() const = 0;
    // Height := width.
    virtual void makeSquare() = 0;

    virtual bool persistentImage() const = 0;
    virtual void setPersistentImage(bool on) = 0;
    virtual ScaleUnit unit() const = 0;
    virtual void setUnit(ScaleUnit unit) = 0;
    // Fills the surface with its background colour and moves the current position to (0, 0).
    virtual void clear() = 0;

    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    virtual std::uint32_t backColour() const = 0;
    virtual void setBackColour(std::uint32_t colour) = 0;

    virtual int penWidth() const = 0;
    virtual void setPenWidth(int pixels) = 0;
    virtual PenStyle penStyle() const = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual FillStyle fillStyle() const = 0;
    virtual void setFillStyle(FillStyle style) = 0;
    virtual std::uint32_t fillColour() const = 0;
    virtual void setFillColour(std::uint32_t colour) = 0;

    // Outline in the given colour with the current pen; inside in the fill colour when fill is solid.
    virtual void circle(double x, double y, double radius, std::uint32_t colour) = 0;
    // With the current pen; leaves the current position at the line's end.
    virtual void line(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;

    virtual double fontSize() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual std::uint32_t textColour() const = 0;
    virtual void setTextColour(std::uint32_t colour) = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // Height of a line of the given text in the current font, in the current unit.
    virtual double textHeight(const QString& text) const = 0;
    // Width of the text in the current font, in the current unit.
    virtual double textWidth(const QString& text) const = 0;
    // Draws the text with the top left of its line at the current position, without
    // background, then moves the current position to the start of the next line.
    virtual void print(const QString& text) = 0;
};
