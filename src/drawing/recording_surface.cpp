/*
 * Stores each paint call as a DrawnPrimitive in call order, holding the pen, fill and unit that
 * were current when it was drawn.
 */
#include "drawing/recording_surface.h"

// Takes the settings every kind shares; each paint method then adds its own coordinates and
// colour.
DrawnPrimitive RecordingSurface::withState(DrawnPrimitive::Kind kind) const {
    DrawnPrimitive p;
    p.kind = kind;
    p.penWidth = penWidth();
    p.penStyle = penStyle();
    p.fillStyle = fillStyle();
    p.fillColour = fillColour();
    p.unit = unit();
    return p;
}

void RecordingSurface::paintClear() {
    DrawnPrimitive p = withState(DrawnPrimitive::Kind::Clear);
    // A clear keeps the background colour in the colour field.
    p.colour = backColour();
    drawn_.push_back(p);
}

void RecordingSurface::paintCircle(double x, double y, double radius, std::uint32_t colour) {
    DrawnPrimitive p = withState(DrawnPrimitive::Kind::Circle);
    p.x1 = x;
    p.y1 = y;
    p.radius = radius;
    p.colour = colour;
    drawn_.push_back(p);
}

void RecordingSurface::paintLine(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    DrawnPrimitive p = withState(DrawnPrimitive::Kind::Line);
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.colour = colour;
    drawn_.push_back(p);
}

void RecordingSurface::paintText(double x, double y, const QString& text) {
    DrawnPrimitive p = withState(DrawnPrimitive::Kind::Text);
    p.x1 = x;
    p.y1 = y;
    // The box comes from the surface's own measures, so "ab" with the default 7 pixels per
    // character is 14 pixels wide, given in the surface's unit.
    p.x2 = x + textWidth(text);
    p.y2 = y + textHeight(text);
    p.colour = textColour();
    p.text = text;
    p.fontSize = fontSize();
    p.bold = fontBold();
    drawn_.push_back(p);
}
