#include "form.h"

#include <QCloseEvent>

#include "window_owner.h"

Form::Form(WindowOwner& owner, const QString& name) : QWidget(nullptr), owner_(owner) {
    setObjectName(name);
}

Form::~Form() {
    owner_.forget(this);
}

void Form::closeEvent(QCloseEvent* event) {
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
