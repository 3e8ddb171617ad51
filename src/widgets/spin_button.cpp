/*
 * Draws and runs a two-arrow stepping control sized in twips at the screen's resolution. A press
 * picks the upper or lower half by its height, emits the matching signal at once, then starts a
 * periodic timer that steps again after the delay and every interval while the button stays down.
 * The mouse handlers, the repeat timer and the painting share the held half, whether the pointer
 * is still over it and a re-entry guard. A second single-shot timer keeps the last stepped arrow
 * in the flash colour for a moment after each step.
 */
#include "widgets/spin_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace {
// The control's size beside its field.
constexpr int kWidthTwips = 225;
constexpr int kHeightTwips = 285;
// Bevel of each arrow button.
constexpr int kBevel = 2;
// How long an arrow keeps the flash colour after a step, so a quick click still shows.
constexpr int kFlashMs = 120;

// Never less than one pixel, whatever the conversion yields at a low resolution.
int twipsToPixels(int twips, int dpi) {
    return std::max(1, TwipsToPixels(twips, TwipsPerPixel(dpi)));
}
}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Tracking lets moves with no button down switch the pointer between the halves.
    setMouseTracking(true);
    setFixedSize(sizeHint());
    // Periodic: it first waits the delay, and repeat() then changes it to the interval.
    repeatTimer_.setSingleShot(false);
    connect(&repeatTimer_, &QTimer::timeout, this, &SpinButton::repeat);
    flashTimer_.setSingleShot(true);
    flashTimer_.setInterval(kFlashMs);
    connect(&flashTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

SpinButton::SpinButton(const QString& name, QWidget* parent) : SpinButton(parent) {
    setObjectName(name);
}

QSize SpinButton::sizeHint() const {
    return {twipsToPixels(kWidthTwips, logicalDpiX()), twipsToPixels(kHeightTwips, logicalDpiY())};
}

void SpinButton::SetupMouseIcons(QCursor& normal, QCursor& up, QCursor& down) {
    normal_ = normal;
    up_ = up;
    down_ = down;
    customPointers_ = true;
    // Sets the pointer at once when the mouse is already over the control, without waiting for a
    // move.
    updatePointer(underMouse() ? halfAt(mapFromGlobal(QCursor::pos())) : Half::None);
}

void SpinButton::setRepeat(int delayMs, int intervalMs) {
    // A zero or negative time becomes one millisecond.
    repeatDelay_ = std::max(1, delayMs);
    repeatInterval_ = std::max(1, intervalMs);
}

SpinButton::Half SpinButton::halfAt(const QPoint& pos) const {
    if (!rect().contains(pos)) return Half::None;
    // With a height of 20, y 0 to 9 is the upper arrow and 10 to 19 the lower.
    return pos.y() * 2 < height() ? Half::Up : Half::Down;
}

void SpinButton::updatePointer(Half over) {
    if (!customPointers_) return;
    switch (over) {
        case Half::Up:
            setCursor(up_);
            break;
        case Half::Down:
            setCursor(down_);
            break;
        case Half::None:
            setCursor(normal_);
            break;
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    const Half half = halfAt(event->position().toPoint());
    // A press that comes while a signal handler is still running, for instance from a message
    // box's event loop, is ignored.
    if (event->button() != Qt::LeftButton || half == Half::None || firing_) {
        event->ignore();
        return;
    }
    // A new press ends any earlier hold: its release may have gone to a message
    // box that a handler showed, and the click must step all the same.
    repeatTimer_.stop();
    event->accept();
    // Set before fire(), which reads it to choose the signal; a handler may reset it, for example
    // by disabling the control, and then no repeat starts.
    pressed_ = half;
    pointerInPressed_ = true;
    fire();
    // Started only now: a handler that opened a message box has had its answer.
    if (pressed_ != Half::None) repeatTimer_.start(repeatDelay_);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
    const Half over = halfAt(event->position().toPoint());
    updatePointer(over);
    if (pressed_ != Half::None) {
        const bool inside = over == pressed_;
        // Only changes repaint, so the arrow pops out as the pointer leaves the held half and
        // sinks again on return.
        if (inside != pointerInPressed_) {
            pointerInPressed_ = inside;
            update();
        }
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The release ends the hold wherever the pointer is.
    pressed_ = Half::None;
    repeatTimer_.stop();
    update();
}

void SpinButton::leaveEvent(QEvent* event) {
    updatePointer(Half::None);
    QWidget::leaveEvent(event);
}

void SpinButton::changeEvent(QEvent* event) {
    // Disabling the control during a hold ends it, so the timer steps no disabled value.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        pressed_ = Half::None;
        repeatTimer_.stop();
        update();
    }
    QWidget::changeEvent(event);
}

void SpinButton::fire() {
    firing_ = true;
    // Kept apart from pressed_ so the flash still shows after the release clears the held half.
    flashHalf_ = pressed_;
    flashTimer_.start();
    update();
    if (pressed_ == Half::Up) {
        Q_EMIT SpinUp();
    } else if (pressed_ == Half::Down) {
        Q_EMIT SpinDown();
    }
    firing_ = false;
}

void SpinButton::repeat() {
    // The release may have gone to a message box that a handler opened, or the
    // control may have gone away under the pointer: then the hold is over.
    const bool held = (QGuiApplication::mouseButtons() & Qt::LeftButton) && isVisible() && isEnabled() &&
                      !QApplication::activeModalWidget();
    if (pressed_ == Half::None || !held) {
        pressed_ = Half::None;
        repeatTimer_.stop();
        update();
        return;
    }
    // After the first delay the timer keeps running even while the pointer is outside the held
    // half, so moving back in resumes stepping.
    repeatTimer_.setInterval(repeatInterval_);
    if (firing_ || !pointerInPressed_) return;
    fire();
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The lower half takes the odd row: a height of 19 gives 9 above and 10 below.
    const int upperHeight = height() / 2;
    const bool upPressed = pressed_ == Half::Up && pointerInPressed_;
    const bool downPressed = pressed_ == Half::Down && pointerInPressed_;
    drawHalf(painter, QRect(0, 0, width(), upperHeight), true, upPressed);
    drawHalf(painter, QRect(0, upperHeight, width(), height() - upperHeight), false, downPressed);
}

void SpinButton::drawHalf(QPainter& painter, const QRect& r, bool upward, bool pressed) const {
    const QPalette& pal = palette();
    painter.fillRect(r, pal.color(QPalette::Button));
    const QColor topLeft = pressed ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
    const QColor bottomRight = pressed ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
    for (int i = 0; i < kBevel; ++i) {
        const QRect b = r.adjusted(i, i, -i, -i);
        painter.setPen(topLeft);
        painter.drawLine(b.topLeft(), b.topRight());
        painter.drawLine(b.topLeft(), b.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(b.bottomLeft(), b.bottomRight());
        painter.drawLine(b.topRight(), b.bottomRight());
    }

    // An odd-width triangle, one pixel per row narrower on each side, the same
    // size in both halves (the lower one may be a pixel taller).
    const int innerWidth = r.width() - 2 * (kBevel + 1);
    // Taken from half the control's height, not from the half's own rectangle, so both arrows
    // match. For a 15 by 19 control: inner width 9, inner height 3, rows 3, base 5, left edge 5
    // pixels in.
    const int innerHeight = height() / 2 - 2 * (kBevel + 1);
    const int rows = std::max(1, std::min((innerWidth + 1) / 2, innerHeight));
    const int base = 2 * rows - 1;
    // A pressed arrow moves one pixel right and down.
    const int shift = pressed ? 1 : 0;
    const int left = r.left() + (r.width() - base) / 2 + shift;
    const int top = r.top() + (r.height() - rows) / 2 + shift;

    // Lit while held with the pointer inside, or while the flash timer runs for this half; a
    // disabled control always shows the grey text colour.
    const bool flashing =
        (pressed || (flashTimer_.isActive() && flashHalf_ == (upward ? Half::Up : Half::Down))) &&
        isEnabled();
    const QColor arrow = !isEnabled() ? pal.color(QPalette::Disabled, QPalette::ButtonText)
                         : flashing   ? flashColour_
                                      : pal.color(QPalette::ButtonText);
    painter.setPen(arrow);
    for (int i = 0; i < rows; ++i) {
        // Row 0 is the one-pixel tip: at the top for the upper arrow, at the bottom for the lower.
        const int y = upward ? top + i : top + rows - 1 - i;
        const int half = i;  // row i spans 2i+1 pixels
        const int mid = left + rows - 1;
        painter.drawLine(mid - half, y, mid + half, y);
    }
}
