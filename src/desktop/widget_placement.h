#pragma once
// A real window seen through the placement routines: positions in twips.

#include "document/form_placement.h"

class QPoint;
class QSize;
class QWidget;
class Platform;

// Puts the window's outer frame (its title bar and border included) at `at`,
// in pixels. A window manager frames a window only once it is on the screen,
// and until then places the inside where the frame was asked for; so a window
// not yet framed is moved again as soon as its frame is known.
void MoveOuterFrame(QWidget& window, const QPoint& at);
// The name of the window's child that waits for its frame, while it waits.
inline constexpr const char* kFrameKeeperName = "frameKeeper";

// The most a window's inside may measure so that its outer frame fits the
// screen area it is on (the one holding most of it, the first when it is on
// none); the frame is the window manager's once known, the style's guess
// before. No limit (QWIDGETSIZE_MAX) when no screen is known.
QSize RoomOnScreen(const QWidget& window, Platform& platform);

class WidgetPlacement : public FormPlacement {
  public:
    WidgetPlacement(QWidget& window, Platform& platform, BorderStyle border)
        : window_(window), platform_(platform), border_(border) {}

    QString name() const override;
    double top() const override;
    double left() const override;
    double width() const override;
    double height() const override;
    void setTop(double twips) override;
    void setLeft(double twips) override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    BorderStyle borderStyle() const override { return border_; }
    WindowState windowState() const override;
    bool isVisible() const override;
    QList<QRectF> screenAreas() const override;
    double titleBarHeight() const override;
    void onceFramed(std::function<void(FormPlacement&)> again) override;

  private:
    QWidget& window_;
    Platform& platform_;
    BorderStyle border_;
};
