#include "desktop/widget_placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "platform/platform.h"

namespace {
int toPixels(double twips, double perPixel) {
    return TwipsToPixels(twips, perPixel);
}

// Keeps a window's frame where it was asked for until the window manager has
// framed the window; then it goes. A platform without frames never tells of
// one, and the keeper goes after a while.
class FrameKeeper : public QObject {
  public:
    FrameKeeper(QWidget& window, const QPoint& at) : QObject(&window), window_(window), at_(at) {
        setObjectName(QString::fromLatin1(kFrameKeeperName));
        timer_.setInterval(15);
        connect(&timer_, &QTimer::timeout, this, &FrameKeeper::check);
        window.installEventFilter(this);
        if (window.isVisible()) start();
    }
    void retarget(const QPoint& at) { at_ = at; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) start();
        return false;
    }

  private:
    void start() {
        clock_.start();
        timer_.start();
    }
    void check() {
        QWindow* handle = window_.windowHandle();
        const bool framed = handle && handle->isExposed() && !handle->frameMargins().isNull();
        if (framed && handle->framePosition() == at_) return deleteLater();
        if (framed) {
            // The inside goes where the frame, as the window manager drew it, puts it.
            // A window manager that will not have it there is not asked forever.
            if (++moves_ > 3) return deleteLater();
            const QMargins frame = handle->frameMargins();
            window_.setGeometry(QRect(at_ + QPoint(frame.left(), frame.top()), window_.size()));
        }
        if (clock_.elapsed() > 2000) deleteLater();
    }

    QWidget& window_;
    QPoint at_;
    QTimer timer_;
    QElapsedTimer clock_;
    int moves_ = 0;
};

}  // namespace

void MoveOuterFrame(QWidget& window, const QPoint& at) {
    window.move(at);
    // A window already on the screen has its frame; one that is not yet gets it later.
    if (window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed()) return;
    for (QObject* child : window.children())
        if (auto* keeper = dynamic_cast<FrameKeeper*>(child)) return keeper->retarget(at);
    new FrameKeeper(window, at);
}

QString WidgetPlacement::name() const {
    return window_.objectName();
}
double WidgetPlacement::top() const {
    return window_.pos().y() * platform_.twipsPerPixelY();
}
double WidgetPlacement::left() const {
    return window_.pos().x() * platform_.twipsPerPixelX();
}
double WidgetPlacement::width() const {
    return window_.frameGeometry().width() * platform_.twipsPerPixelX();
}
double WidgetPlacement::height() const {
    return window_.frameGeometry().height() * platform_.twipsPerPixelY();
}

void WidgetPlacement::setTop(double twips) {
    MoveOuterFrame(window_, QPoint(window_.pos().x(), toPixels(twips, platform_.twipsPerPixelY())));
}
void WidgetPlacement::setLeft(double twips) {
    MoveOuterFrame(window_, QPoint(toPixels(twips, platform_.twipsPerPixelX()), window_.pos().y()));
}
void WidgetPlacement::setWidth(double twips) {
    window_.resize(std::max(1, toPixels(twips, platform_.twipsPerPixelX())), window_.height());
}
void WidgetPlacement::setHeight(double twips) {
    window_.resize(window_.width(), std::max(1, toPixels(twips, platform_.twipsPerPixelY())));
}

WindowState WidgetPlacement::windowState() const {
    if (window_.isMinimized()) return WindowState::Minimized;
    if (window_.isMaximized()) return WindowState::Maximized;
    return WindowState::Normal;
}

bool WidgetPlacement::isVisible() const {
    return window_.isVisible();
}

double WidgetPlacement::titleBarHeight() const {
    // The window manager's own once the window is framed, the style's guess before.
    int pixels = window_.geometry().top() - window_.frameGeometry().top();
    if (pixels <= 0) pixels = window_.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window_);
    return pixels * platform_.twipsPerPixelY();
}

QList<QRectF> WidgetPlacement::screenAreas() const {
    const double x = platform_.twipsPerPixelX();
    const double y = platform_.twipsPerPixelY();
    QList<QRectF> areas;
    for (const QRect& r : platform_.screenAreas())
        areas.append(QRectF(r.x() * x, r.y() * y, r.width() * x, r.height() * y));
    return areas;
}
