#pragma once
// Where the pointer is over a window, for captions that light up while the
// pointer rests on them (they never learn that it has left).

class Platform;
class QTimer;
class QWidget;

// The units a window measures its controls in.
enum class ScaleMode { Twips, Pixels, Other };

// The pointer's position relative to the window's client area, in the window's units.
// A window in other units is told so and gets pixels.
void GetMousePositionOnForm(const QWidget& window, float& x, float& y, Platform& platform,
                            ScaleMode mode = ScaleMode::Pixels);

// True when (x, y) lies strictly inside the rectangle: a point on its edge is outside.
bool IsPointInArea(float x, float y, float top, float left, float width, float height);

// True when the pointer lies strictly inside the rectangle given in the window's units.
bool IsMouseOverArea(const QWidget& window, float top, float left, float width, float height,
                     Platform& platform, ScaleMode mode = ScaleMode::Pixels);

// Runs a window's hover timer at 90 ms and lets waiting events through before returning.
void StartFlashTextTimer(QTimer& timer);
