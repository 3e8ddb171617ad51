#pragma once
// Drives one value drag the way a user does: a press on the source field, a
// move with the button held, and the drag ending over a target, in this window
// or another one, with the events Qt delivers during a drag.

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "widgets/value_drag.h"

struct DeliveredDrag {
    bool entered = false;
    bool dropped = false;
    ValueDrag::Feedback feedback = ValueDrag::Feedback::Refused;
    Qt::DropAction action = Qt::IgnoreAction;  // the pointer Qt shows
    bool labelShown = false;                   // the mode label while the drag runs
    QString labelText;
};

// `drags` is the ValueDrag of the window the source field belongs to.
inline DeliveredDrag DeliverValueDrag(ValueDrag& drags, QLabel* modeLabel, QLineEdit* source,
                                      QWidget* target) {
    constexpr Qt::DropActions kOffered = Qt::MoveAction | Qt::LinkAction;  // what a value drag offers
    DeliveredDrag d;
    drags.setRunner([&](QDrag& drag) {
        d.labelShown = modeLabel->isVisibleTo(modeLabel->window());
        d.labelText = modeLabel->text();
        d.feedback = ValueDrag::ShowDropFeedback(target, drag.mimeData());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, kOffered, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        d.entered = enter.isAccepted();
        d.action = enter.dropAction();
        if (!d.entered) return;
        QDropEvent drop(QPointF(at), kOffered, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        d.dropped = drop.isAccepted();
    });
    const QPointF from = source->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, from, source->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(source, &press);
    const QPointF to = from + QPointF(30, 0);
    QMouseEvent move(QEvent::MouseMove, to, source->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(source, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, source->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(source, &release);
    return d;
}
