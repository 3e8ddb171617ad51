/*
 * Entries hold each caption through a QPointer, so a caption that is destroyed reads as null and
 * is skipped. The event filter starts the timer, and tick repaints and decides whether the timer
 * keeps running.
 */
#include "widgets/hover_highlight.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include "widgets/mouse_over.h"

HoverHighlight::HoverHighlight(QWidget* window, Platform& platform, const QString& timerName)
    : QObject(window), window_(window), platform_(platform), timer_(new QTimer(window)) {
    timer_->setObjectName(timerName);
    connect(timer_, &QTimer::timeout, this, &HoverHighlight::tick);
}

void HoverHighlight::add(QWidget* caption, const QColor& normal, const QColor& highlight,
                         std::function<QRect()> area) {
    if (!caption) return;
    entries_.push_back(Entry{caption, normal, highlight, std::move(area)});
    // Shown in its normal colour at once, before any tick.
    paint(caption, normal);
    // Moves without a button held count too.
    caption->setMouseTracking(true);
    caption->installEventFilter(this);
}

void HoverHighlight::setNormalColour(QWidget* caption, const QColor& normal) {
    for (auto& e : entries_)
        if (e.caption == caption) e.normal = normal;
    // Repaints now. If the pointer is over no caption, this also stops the timer.
    tick();
}

bool HoverHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        for (const auto& e : entries_) {
            if (e.caption == watched) {
                StartFlashTextTimer(*timer_);
                break;
            }
        }
    }
    return false;
}

QRect HoverHighlight::areaOf(const Entry& e) const {
    if (e.area) return e.area();
    // Without an area, the caption's top-left is mapped into window coordinates and paired with
    // its own size.
    return QRect(e.caption->mapTo(window_, QPoint(0, 0)), e.caption->size());
}

void HoverHighlight::tick() {
    // Every caption is reset first, so only those under the pointer end up highlighted;
    // overlapping areas can light more than one.
    for (const auto& e : entries_)
        if (e.caption) paint(e.caption, e.normal);
    bool over = false;
    for (const auto& e : entries_) {
        if (!e.caption || !e.caption->isVisible()) continue;
        const QRect r = areaOf(e);
        // The rectangle is passed as top, left, width, height, and a point on its edge does not
        // count.
        if (IsMouseOverArea(*window_, float(r.top()), float(r.left()), float(r.width()), float(r.height()),
                            platform_)) {
            paint(e.caption, e.highlight);
            over = true;
        }
    }
    if (!over) {
        timer_->setInterval(0);
        timer_->stop();
    }
}

void HoverHighlight::paint(QWidget* caption, const QColor& colour) {
    QPalette palette = caption->palette();
    // Skips setPalette when both roles already hold the colour, so a tick causes no palette
    // change.
    if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::ButtonText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    caption->setPalette(palette);
}

QColor HoverHighlight::textColour(const QWidget* caption) {
    return caption->palette().color(QPalette::WindowText);
}
