#pragma once
// Whether a focus-in is the keyboard entering a field, which then selects its
// whole text, or only the focus coming back to the field that had it: the
// window activated again, a menu or a popup closed. Coming back keeps the
// user's cursor and selection, so the next key types where the user was.

#include <Qt>

class QPlainTextEdit;

class FocusEntry {
  public:
    // On the field's focus-out.
    void left(Qt::FocusReason reason);
    // On its focus-in: true when the keyboard enters the field (Tab, Shift+Tab,
    // a click, a shortcut, the program moving it, or the window's first
    // showing), false when the focus only comes back.
    bool entered(Qt::FocusReason reason);

    // Reasons that lend the keyboard away and give it back without the user
    // moving it between controls.
    static bool onlyLends(Qt::FocusReason reason);

  private:
    bool lent_ = false;
};

// A text field of several lines selects its whole text each time the keyboard
// enters it, as the single-line fields do.
void SelectAllOnEntry(QPlainTextEdit& field);
