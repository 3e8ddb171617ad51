#pragma once
// Captions that turn red while the pointer rests on them. Moving over a
// caption starts the window's hover timer; each tick paints every caption in
// its normal colour, then the one under the pointer in its highlight colour.
// When the pointer is over none of them the timer stops, so the highlight
// goes even though a caption never hears that the pointer has left.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <vector>

class Platform;
class QWidget;

class HoverHighlight : public QObject {
    Q_OBJECT
  public:
    // The timer is a child of `window` called `timerName`.
    HoverHighlight(QWidget* window, Platform& platform,
                   const QString& timerName = QStringLiteral("flashTextTimer"));

    // `area` gives the caption's rectangle in window pixels; without it the
    // caption's own place in the window is used.
    void add(QWidget* caption, const QColor& normal, const QColor& highlight = QColor(255, 0, 0),
             std::function<QRect()> area = {});
    void setNormalColour(QWidget* caption, const QColor& normal);

    QTimer& timer() { return *timer_; }

    // One tick of the timer.
    void tick();

    // The text colour a caption shows.
    static QColor textColour(const QWidget* caption);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> caption;
        QColor normal;
        QColor highlight;
        std::function<QRect()> area;
    };
    QRect areaOf(const Entry& entry) const;
    static void paint(QWidget* caption, const QColor& colour);

    QWidget* window_;
    Platform& platform_;
    QTimer* timer_;
    std::vector<Entry> entries_;
};
