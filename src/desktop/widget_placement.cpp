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
#include <utility>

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
    // Once the frame is known, `decide` may put the frame elsewhere: it gets
    // the place asked for and the frame, and gives the place to go.
    using Decide = std::function<QPoint(const QPoint& at, const QMargins& frame)>;
    void decideOnceFramed(Decide decide) { decide_ = std::move(decide); }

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
        if (framed && decide_) at_ = std::exchange(decide_, nullptr)(at_, handle->frameMargins());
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
    Decide decide_;
};

// The window as it will stand once framed: its outer frame at `at`, with the
// window manager's frame around its inside.
class FramedPlace : public FormPlacement {
  public:
    FramedPlace(const WidgetPlacement& window, const QWidget& widget, Platform& platform, const QPoint& at,
                const QMargins& frame)
        : window_(window), widget_(widget), platform_(platform), at_(at), frame_(frame) {}

    QPoint at() const { return at_; }

    QString name() const override { return window_.name(); }
    double top() const override { return at_.y() * platform_.twipsPerPixelY(); }
    double left() const override { return at_.x() * platform_.twipsPerPixelX(); }
    double width() const override {
        return (widget_.width() + frame_.left() + frame_.right()) * platform_.twipsPerPixelX();
    }
    double height() const override {
        return (widget_.height() + frame_.top() + frame_.bottom()) * platform_.twipsPerPixelY();
    }
    void setTop(double twips) override { at_.setY(toPixels(twips, platform_.twipsPerPixelY())); }
    void setLeft(double twips) override { at_.setX(toPixels(twips, platform_.twipsPerPixelX())); }
    void setWidth(double) override {}
    void setHeight(double) override {}
    BorderStyle borderStyle() const override { return window_.borderStyle(); }
    WindowState windowState() const override { return window_.windowState(); }
    bool isVisible() const override { return window_.isVisible(); }
    QList<QRectF> screenAreas() const override { return window_.screenAreas(); }
    double titleBarHeight() const override { return frame_.top() * platform_.twipsPerPixelY(); }

  private:
    const WidgetPlacement& window_;
    const QWidget& widget_;
    Platform& platform_;
    QPoint at_;
    QMargins frame_;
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

QSize RoomOnScreen(const QWidget& window, Platform& platform) {
    const QList<QRect> areas = platform.screenAreas();
    if (areas.isEmpty()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect outer = window.frameGeometry();
    QRect area = areas.first();
    int most = 0;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(outer);
        const int shared = common.isEmpty() ? 0 : common.width() * common.height();
        if (shared > most) {
            most = shared;
            area = a;
        }
    }
    int across = outer.width() - window.width();
    int down = outer.height() - window.height();
    if (down <= 0) {
        // Not framed yet: a title bar and a border all round, as the style sees them.
        const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
        across = 2 * border;
        down = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 2 * border;
    }
    return QSize(std::max(1, area.width() - across), std::max(1, area.height() - down));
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

void WidgetPlacement::onceFramed(std::function<void(FormPlacement&)> again) {
    QWidget* window = &window_;
    if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()) return;
    MoveOuterFrame(*window, window->pos());
    FrameKeeper* keeper = nullptr;
    for (QObject* child : window->children())
        if (auto* k = dynamic_cast<FrameKeeper*>(child)) keeper = k;
    if (!keeper) return;
    Platform* platform = &platform_;
    const BorderStyle border = border_;
    keeper->decideOnceFramed(
        [window, platform, border, again = std::move(again)](const QPoint& at, const QMargins& frame) {
            const WidgetPlacement placement(*window, *platform, border);
            FramedPlace place(placement, *window, *platform, at, frame);
            again(place);
            return place.at();
        });
}

QList<QRectF> WidgetPlacement::screenAreas() const {
    const double x = platform_.twipsPerPixelX();
    const double y = platform_.twipsPerPixelY();
    QList<QRectF> areas;
    for (const QRect& r : platform_.screenAreas())
        areas.append(QRectF(r.x() * x, r.y() * y, r.width() * x, r.height() * y));
    return areas;
}
