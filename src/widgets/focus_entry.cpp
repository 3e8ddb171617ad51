/*
 * Decides whether a focus-in brings the keyboard or only returns it. It does this by remembering
 * whether the last focus-out only lent the keyboard away. SelectOnEntry applies the result to a
 * multi-line text field.
 */
#include "widgets/focus_entry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPlainTextEdit>

bool FocusEntry::onlyLends(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

void FocusEntry::left(Qt::FocusReason reason) {
    lent_ = onlyLends(reason);
}

bool FocusEntry::entered(Qt::FocusReason reason) {
    // A field that never had the keyboard gets it for the first time, also
    // when its window opens with it there.
    const bool back = lent_ && onlyLends(reason);
    lent_ = false;
    return !back;
}

namespace {

class SelectOnEntry : public QObject {
  public:
    // The filter is a child of the field, so it is deleted with it.
    explicit SelectOnEntry(QPlainTextEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_) return false;
        if (event->type() == QEvent::FocusOut) entry_.left(static_cast<QFocusEvent*>(event)->reason());
        if (event->type() == QEvent::FocusIn && entry_.entered(static_cast<QFocusEvent*>(event)->reason()))
            field_.selectAll();
        // Never consumes the event, so the field still handles every focus and key event itself.
        return false;
    }

  private:
    QPlainTextEdit& field_;
    FocusEntry entry_;
};

}  // namespace

void SelectAllOnEntry(QPlainTextEdit& field) {
    new SelectOnEntry(field);
}
