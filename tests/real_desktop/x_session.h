#pragma once
// A desktop of its own for one test: an X server (Xvfb) with a window manager
// (openbox), real input through the X server's test extension (xdotool), and
// what the X server knows of the windows: their place with the frame the
// window manager gives them, their ICCCM state, the active window, the pointer.
//
// A test that cannot get its desktop fails; it never skips.

#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One top-level window of a client, as the X server sees it.
struct XClientWindow {
    std::uint32_t id = 0;
    QString title;
    int wmState = -1;  // 0 withdrawn, 1 normal, 3 iconic; -1 none set
    bool viewable = false;
};

struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The pointer's picture as the X server shows it.
struct XCursorImage {
    QImage image;  // ARGB32
    QPoint hotSpot;
};

class XSession {
  public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Empty when the desktop is up; otherwise what went wrong.
    const QString& failure() const { return failure_; }
    QString display() const { return QStringLiteral(":%1").arg(number_); }
    QRect screen() const { return QRect(0, 0, 1280, 1024); }

    // Runs xdotool with the arguments and waits for it; true when it succeeded.
    bool xdotool(const QStringList& arguments) const;
    // Moves the pointer and waits until the X server has it there.
    bool movePointer(const QPoint& to) const;
    QPoint pointer() const;

    // The client windows (those with a title) that the given process owns.
    std::vector<XClientWindow> clientWindows(qint64 pid) const;
    XClientWindow window(std::uint32_t id) const;
    bool exists(std::uint32_t id) const;
    // The window's inside, in screen pixels.
    QRect insideGeometry(std::uint32_t id) const;
    FrameExtents frameExtents(std::uint32_t id) const;
    // The sizes of the icon the window gives the window manager (_NET_WM_ICON), in order.
    std::vector<QSize> iconSizes(std::uint32_t id) const;
    // The outer frame: the inside with the window manager's frame around it.
    QRect frameGeometry(std::uint32_t id) const;
    std::uint32_t activeWindow() const;
    XCursorImage cursorImage() const;

    // As a taskbar asks the window manager: close (the close box), minimise, restore and activate.
    void requestClose(std::uint32_t id) const;
    void requestMinimise(std::uint32_t id) const;
    void requestActivate(std::uint32_t id) const;

  private:
    std::uint32_t atom(const char* name) const;
    std::vector<std::uint32_t> cardinals(std::uint32_t window, const char* property, const char* type) const;
    QString text(std::uint32_t window, const char* property) const;
    void clientMessage(std::uint32_t window, const char* type, std::vector<std::uint32_t> data) const;
    void collectClients(std::uint32_t parent, std::vector<std::uint32_t>& out) const;

    int number_ = 0;
    QString failure_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> manager_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

// Waits until the condition holds or the time is up (polling, the X server and
// the program work meanwhile); true when it held.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000);
