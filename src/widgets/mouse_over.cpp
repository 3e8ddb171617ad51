/*
 * Computes the pointer's position from screen coordinates relative to the window's top-left
 * corner, in pixels or twips. It then tests that position against a rectangle, and it also starts
 * the hover timer at a fixed interval.
 */
#include "widgets/mouse_over.h"

#include <QCoreApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include "platform/platform.h"

namespace {
constexpr int kFlashTextIntervalMs = 90;
}  // namespace

void GetMousePositionOnForm(const QWidget& window, float& x, float& y, Platform& platform, ScaleMode mode) {
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QPoint pointer = QCursor::pos();
    // For example, a window origin at (100, 50) with the pointer at (130, 70) gives (30, 20).
    x = float(pointer.x() - origin.x());
    y = float(pointer.y() - origin.y());
    switch (mode) {
        case ScaleMode::Twips:
            x = float(x * platform.twipsPerPixelX());
            y = float(y * platform.twipsPerPixelY());
            break;
        case ScaleMode::Pixels:
            break;
        case ScaleMode::Other:
            // After the message, x and y stay in pixels.
            platform.message(QStringLiteral("forms scalemode must be twips or pixels"), MsgIcon::None,
                             MsgButtons::Ok);
            break;
    }
}

bool IsPointInArea(float x, float y, float top, float left, float width, float height) {
    // Strict comparisons. With top 10 and height 20, y of 10 or 30 is outside and y of 11 is
    // inside.
    return y > top && y < top + height && x > left && x < left + width;
}

bool IsMouseOverArea(const QWidget& window, float top, float left, float width, float height,
                     Platform& platform, ScaleMode mode) {
    float x = 0, y = 0;
    GetMousePositionOnForm(window, x, y, platform, mode);
    return IsPointInArea(x, y, top, left, width, height);
}

void StartFlashTextTimer(QTimer& timer) {
    timer.setInterval(kFlashTextIntervalMs);
    timer.start();
    // Lets pending events run before returning, so the caller sees the timer running and repaints
    // done.
    QCoreApplication::processEvents();
}
