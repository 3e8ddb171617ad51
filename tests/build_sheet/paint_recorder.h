#pragma once
// A paint device that keeps what a painter sends it: lines, ellipses, paths,
// texts with the boxes they take and pictures, in device coordinates, each on
// the page it was painted on. It tells vector shapes from pixels and finds
// what overlaps without parsing a PDF.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTextItem>
#include <QTransform>
#include <array>
#include <climits>
#include <vector>

class PaintRecorder : public QPaintDevice {
  public:
    struct Calls {
        std::vector<QLineF> lines;
        std::vector<QPen> linePens;    // the pen of each line
        std::vector<QRectF> ellipses;  // bounding boxes
        int paths = 0;
        int polygons = 0;
        int rects = 0;
        int images = 0;  // pixmaps and images: pixels, not shapes
        QStringList texts;
        // Each text's box: as wide as its advance, from its ascent to its descent.
        struct Box {
            QString text;
            QRectF box;
            int page = 1;
        };
        std::vector<Box> textBoxes;
        // Lines, ellipses and rectangles by the page they are on, as boxes.
        std::vector<Box> shapes;
        int pages = 1;
    };

    explicit PaintRecorder(QSize size, int dpi = 1200) : size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
    const Calls& calls() const { return engine_.calls; }
    // What is painted from now on is on the next page.
    void newPage() { ++engine_.calls.pages; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return int(size_.width() * 25.4 / dpi_);
            case PdmHeightMM:
                return int(size_.height() * 25.4 / dpi_);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                break;
        }
        return 0;
    }

  private:
    class Engine : public QPaintEngine {
      public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) transform_ = state.transform();
            if (state.state() & DirtyPen) pen_ = state.pen();
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) {
                const QLineF line = transform_.map(lines[i]);
                calls.lines.push_back(line);
                calls.linePens.push_back(pen_);
                shape(QStringLiteral("line"), QRectF(line.p1(), line.p2()).normalized());
            }
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i) drawLines(std::array{QLineF(lines[i])}.data(), 1);
        }
        void drawEllipse(const QRectF& r) override {
            calls.ellipses.push_back(transform_.mapRect(r));
            shape(QStringLiteral("ellipse"), calls.ellipses.back());
        }
        void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
        void drawPath(const QPainterPath&) override { ++calls.paths; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++calls.polygons; }
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++calls.polygons; }
        void drawRects(const QRectF* rects, int count) override {
            calls.rects += count;
            for (int i = 0; i < count; ++i) shape(QStringLiteral("rectangle"), transform_.mapRect(rects[i]));
        }
        void drawRects(const QRect* rects, int count) override {
            for (int i = 0; i < count; ++i) drawRects(std::array{QRectF(rects[i])}.data(), 1);
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++calls.images; }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
            ++calls.images;
        }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++calls.images; }
        void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
            calls.texts << item.text();
            const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            calls.textBoxes.push_back({item.text(), transform_.mapRect(box), calls.pages});
        }
        Type type() const override { return User; }

        Calls calls;

      private:
        void shape(const QString& kind, const QRectF& box) {
            calls.shapes.push_back({kind, box, calls.pages});
        }

        QTransform transform_;
        QPen pen_;
    };

    Engine engine_;
    QSize size_;
    int dpi_;
};
