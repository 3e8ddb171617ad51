#pragma once
// The narrow up/down control beside a stepped field: two stacked arrows that
// report SpinUp and SpinDown, repeat while held, flash the pressed arrow red
// and show their own pointers. It never takes the focus, so clicking it leaves
// the focus (and any check on leaving a field) where it is.

#include <QCursor>
#include <QTimer>
#include <QWidget>

class SpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit SpinButton(QWidget* parent = nullptr);
    explicit SpinButton(const QString& name, QWidget* parent = nullptr);

    // Pointers: `up` over the upper arrow, `down` over the lower one, `normal`
    // elsewhere. The pictures are kept as given.
    void SetupMouseIcons(QCursor& normal, QCursor& up, QCursor& down);
    // The picture of the control's own pointer (the normal one).
    QCursor pointerPicture() const { return normal_; }

    // Colour of a pressed arrow.
    void setArrowFlashColour(const QColor& colour) { flashColour_ = colour; }

    // Held arrows repeat: first after `delayMs`, then every `intervalMs`.
    void setRepeat(int delayMs, int intervalMs);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    void SpinUp();
    void SpinDown();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class Half { None, Up, Down };

    Half halfAt(const QPoint& pos) const;
    void fire();
    void repeat();
    void updatePointer(Half over);
    void drawHalf(class QPainter& painter, const QRect& rect, bool upward, bool pressed) const;

    QCursor normal_{Qt::ArrowCursor};
    QCursor up_{Qt::ArrowCursor};
    QCursor down_{Qt::ArrowCursor};
    bool customPointers_ = false;
    QColor flashColour_{255, 0, 0};
    Half pressed_ = Half::None;  // the arrow the held button went down on
    Half flashHalf_ = Half::None;
    bool pointerInPressed_ = false;
    bool firing_ = false;
    QTimer repeatTimer_;
    QTimer flashTimer_;
    int repeatDelay_ = 400;
    int repeatInterval_ = 80;
};
