#pragma once
// The program's icon, read only when a size of it is first asked for: the
// desktop may never ask (offscreen, some window managers), and reading every
// size at start-up would load the image plugins and decode eight pictures
// before the first window shows.

#include <QIconEngine>
#include <QList>
#include <QSize>

class PngSizesIconEngine : public QIconEngine {
  public:
    // pathPattern holds "%1" for the side in pixels; sides in any order.
    PngSizesIconEngine(QString pathPattern, QList<int> sides);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

  private:
    // The smallest side that covers the size, else the largest.
    int sideFor(const QSize& size) const;

    QString pattern_;
    QList<int> sides_;
};
