#pragma once
// Antialiased solid lines and circles written straight into the pixels of an
// ARGB32-premultiplied image, one band of rows at a time. The lacing picture's
// animation draws some 150 spokes and 100 circles a frame; drawn band by band
// the rows stay in the cache, which Qt's painter, one shape over the whole
// picture at a time, cannot do. The coverage follows Qt's raster engine: the
// area of the pixel inside the shape, or for pens of one device pixel or less
// the cosmetic pen's two pixels shared across the line.
//
// Coordinates are device pixels with a pixel's centre at +0.5; colours are
// opaque 0xAARRGGBB. Shapes must come with finite coordinates of modest size
// (the image surface clips far-off line ends before).

#include <cstddef>
#include <cstdint>

namespace spanraster {

struct Pixels {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next
    int width = 0;
    int height = 0;
};

// Which rows a shape may touch: firstRow to lastRow - 1.
struct Rows {
    int firstRow = 0;
    int lastRow = 0;
};

// Coverage of a pixel's square along a direction whose larger and smaller
// absolute components are a and b: the share of the square below a distance.
struct Footprint {
    double a = 1, b = 0;
    double half = 0.5;    // (a + b) / 2: beyond it the square lies wholly on one side
    double linear = 0.5;  // (a - b) / 2: within it the share grows linearly
    double invA = 1;
    double inv2ab = 0;
};

// A straight line with flat ends, centred on the segment.
struct Line : Rows {
    double ax = 0, ay = 0;  // start
    double ux = 1, uy = 0;  // unit direction
    double length = 0;
    double halfWidth = 0;
    bool cosmetic = false;              // one device pixel wide or less
    double majorFrom = 0, majorTo = 0;  // a cosmetic line's extent along its major axis
    Footprint foot;
    const std::uint8_t* edge = nullptr;  // the coverage of its side pixels, by distance
    // Rows with centres from clearFrom to clearTo cross a wide pen away from its ends. There the
    // pen's middle moves across by shift each row; pixels within reach of it are touched, within
    // solid wholly covered, and a side pixel's entry in the edge table is edgeOffset less
    // edgeScale for each pixel from the middle.
    double clearFrom = 1, clearTo = 0;
    double shift = 0, reach = 0, solid = 0, edgeOffset = 0, edgeScale = 0;
    std::uint32_t colour = 0;
};

// Nothing to draw (zero length, no width) leaves the rows empty.
Line makeLine(double x1, double y1, double x2, double y2, double width, std::uint32_t colour);

// A circle: the inside in the fill colour when filled, then a pen centred on the radius.
struct Circle : Rows {
    double cx = 0, cy = 0, radius = 0;
    double inner = 0, outer = 0;  // the pen's edges
    bool cosmetic = false;
    bool filled = false;
    std::uint32_t pen = 0, fill = 0;
};

Circle makeCircle(double cx, double cy, double radius, double penWidth, std::uint32_t pen, bool filled,
                  std::uint32_t fill);

// Draws the part of the shape in rows rowFrom to rowTo - 1 (clipped to the image).
void draw(const Pixels& image, const Line& line, int rowFrom, int rowTo);
void draw(const Pixels& image, const Circle& circle, int rowFrom, int rowTo);

// Fills rows rowFrom to rowTo - 1 with an opaque colour.
void fillRows(const Pixels& image, std::uint32_t colour, int rowFrom, int rowTo);

}  // namespace spanraster
