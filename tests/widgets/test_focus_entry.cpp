// The text is selected when the keyboard enters a field, never when the focus
// only comes back to it: the single-line field and the comments alike.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "widgets/focus_entry.h"
#include "widgets/numeric_field.h"

namespace {

struct EntryCase {
    const char* what;
    Qt::FocusReason out;  // how the focus left
    Qt::FocusReason in;   // how it came to the field again
    bool selects;
};

const EntryCase kCases[] = {
    {"Tab away and back", Qt::TabFocusReason, Qt::BacktabFocusReason, true},
    {"a click", Qt::TabFocusReason, Qt::MouseFocusReason, true},
    {"the program moves it", Qt::ActiveWindowFocusReason, Qt::OtherFocusReason, true},
    {"a shortcut", Qt::ActiveWindowFocusReason, Qt::ShortcutFocusReason, true},
    {"another window and back", Qt::ActiveWindowFocusReason, Qt::ActiveWindowFocusReason, false},
    {"a context menu closed", Qt::PopupFocusReason, Qt::PopupFocusReason, false},
    {"a menu and the menu bar left", Qt::PopupFocusReason, Qt::MenuBarFocusReason, false},
    {"the menu bar left", Qt::MenuBarFocusReason, Qt::MenuBarFocusReason, false},
    {"a click after another window", Qt::ActiveWindowFocusReason, Qt::MouseFocusReason, true},
    // A field left by Tab that gets the keyboard as its window opens again.
    {"the window's first showing", Qt::TabFocusReason, Qt::ActiveWindowFocusReason, true},
};

void Send(QWidget& w, QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent event(type, reason);
    QApplication::sendEvent(&w, &event);
}

TEST(FocusEntry, TheSingleLineFieldSelectsOnlyWhenTheKeyboardEnters) {
    for (const EntryCase& c : kCases) {
        SCOPED_TRACE(c.what);
        NumericField f(QStringLiteral("txt_rim_description"));
        f.setText(QStringLiteral("Open Pro"));
        f.show();
        f.end(false);
        Send(f, QEvent::FocusOut, c.out);
        Send(f, QEvent::FocusIn, c.in);
        EXPECT_EQ(f.selectedText(), c.selects ? QStringLiteral("Open Pro") : QString());
        // A field that only lent the keyboard has its cursor where the user left it.
        if (!c.selects) {
            EXPECT_EQ(f.cursorPosition(), 8);
        }
    }
}

TEST(FocusEntry, TheCommentsSelectOnlyWhenTheKeyboardEnters) {
    for (const EntryCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit comments;
        SelectAllOnEntry(comments);
        comments.setPlainText(QStringLiteral("Laced by hand"));
        comments.show();
        comments.moveCursor(QTextCursor::End);
        Send(comments, QEvent::FocusOut, c.out);
        Send(comments, QEvent::FocusIn, c.in);
        EXPECT_EQ(comments.textCursor().selectedText(),
                  c.selects ? QStringLiteral("Laced by hand") : QString());
    }
}

}  // namespace
