/*
 * Links Qt's window events to the owner's load cycle. Closing asks queryUnload and then has the
 * owner unload the window, and destruction tells the owner to forget it. Enter and Esc go to the
 * chosen commands, F1 to the help, and activation to activateSteps.
 */
#include "desktop/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

#include "desktop/window_owner.h"
#include "platform/platform.h"

Form::Form(WindowOwner& owner, const QString& name) : QWidget(nullptr), owner_(owner) {
    setObjectName(name);
    // F1 opens this window's help page, once the main window has named the help.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // The help file is looked up at each press, so a name set after the window was made is
        // still found.
        const QString helpFile = owner_.globals().HelpFile;
        if (!helpFile.isEmpty()) owner_.platform().showHelp(helpFile, objectName());
    });
}

Form::~Form() {
    owner_.forget(this);
}

void Form::closeEvent(QCloseEvent* event) {
    // A window the owner does not count as loaded closes without being asked.
    if (!owner_.isLoaded(this)) {
        event->accept();
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    owner_.unload(this);
}

namespace {
bool clickIfEnabled(QPushButton* button) {
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
}
}  // namespace

void Form::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag is masked off so the keypad's Enter counts as a plain key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A button with the focus is the command Enter means.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (focused && focused->window() == this) {
            // A focused but disabled button still takes Enter, so the default command does not
            // run.
            if (focused->isEnabled()) focused->click();
            event->accept();
            return;
        }
        if (clickIfEnabled(defaultCommand_)) {
            event->accept();
            return;
        }
    } else if (plain && key == Qt::Key_Escape && clickIfEnabled(cancelCommand_)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation; only gaining runs the
    // steps.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activateSteps();
}
