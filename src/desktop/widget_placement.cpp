#include "widget_placement.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "constants.h"
#include "platform.h"

namespace {
int toPixels(double twips, double perPixel) {
    return TwipsToPixels(twips, perPixel);
}
}  // namespace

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
    window_.move(window_.pos().x(), toPixels(twips, platform_.twipsPerPixelY()));
}
void WidgetPlacement::setLeft(double twips) {
    window_.move(toPixels(twips, platform_.twipsPerPixelX()), window_.pos().y());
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

QList<QRectF> WidgetPlacement::screenAreas() const {
    const double x = platform_.twipsPerPixelX();
    const double y = platform_.twipsPerPixelY();
    QList<QRectF> areas;
    for (const QRect& r : platform_.screenAreas())
        areas.append(QRectF(r.x() * x, r.y() * y, r.width() * x, r.height() * y));
    return areas;
}
