/*
 * Implements the registry of window factories and the list of loaded windows. load creates a form
 * through its factory, lists it and runs its load steps. unload delists the form, runs its unload
 * steps, hides it and defers its deletion. The destructor deletes whatever is still listed.
 */
#include "desktop/window_owner.h"

#include "desktop/form.h"
#include "desktop/form_manipulation.h"

WindowOwner::WindowOwner(Platform& platform)
    : platform_(platform), manipulation_(std::make_unique<clsFormManipulation>(platform)) {}

WindowOwner::~WindowOwner() {
    // Windows still loaded at the end go with the owner.
    const auto forms = loadedForms();
    // Iterates a copy, so removals from forms_ during the loop do not disturb it.
    for (Form* f : forms) {
        forms_.removeAll(f);
        delete f;
    }
}

QStringList WindowOwner::registeredNames() const {
    QStringList names;
    for (const auto& entry : factories_) names.append(entry.first);
    return names;
}

void WindowOwner::registerForm(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

Form* WindowOwner::load(const QString& name) {
    // A window already loaded under that object name is returned as is. The factory runs only when
    // none is.
    if (Form* existing = find(name)) return existing;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    Form* form = it->second(*this);
    if (!form) return nullptr;
    // The form is listed before its load steps run, so they can reach it through the owner. If
    // they unload it, load returns null.
    forms_.append(form);
    form->loadSteps();
    return isLoaded(form) ? form : nullptr;
}

Form* WindowOwner::showTool(const QString& name) {
    Form* tool = load(name);
    if (!tool) return nullptr;
    // A minimised window is restored with showNormal, because show alone would leave it minimised.
    if (tool->isMinimized())
        tool->showNormal();
    else
        tool->show();
    tool->raise();
    tool->activateWindow();
    return tool;
}

Form* WindowOwner::find(const QString& name) const {
    // Entries whose form was destroyed are null pointers and are skipped.
    for (const auto& f : forms_)
        if (f && f->objectName() == name) return f;
    return nullptr;
}

bool WindowOwner::isLoaded(const Form* form) const {
    for (const auto& f : forms_)
        if (f == form) return true;
    return false;
}

QList<Form*> WindowOwner::loadedForms() const {
    QList<Form*> out;
    for (const auto& f : forms_)
        if (f) out.append(f);
    return out;
}

void WindowOwner::unload(Form* form) {
    // A null pointer, or a form not listed (for instance one already unloaded), is ignored.
    if (!form || !isLoaded(form)) return;
    // The form is delisted before its unload steps, so find no longer reports it during them.
    // deleteLater keeps the caller's pointer valid until control returns to the event loop.
    forms_.removeAll(form);
    form->unloadSteps();
    form->hide();
    form->deleteLater();
}

void WindowOwner::unload(const QString& name) {
    unload(find(name));
}

void WindowOwner::forget(Form* form) {
    forms_.removeAll(form);
}

void WindowOwner::applyCustomCursors(QWidget* window) {
    // Until all three cursors are loaded, windows keep Qt's own.
    if (!cursors_.loaded()) return;
    manipulation_->SetDefaultCustomCursors(window, *cursors_.curNormal, *cursors_.curUP, *cursors_.curDOWN);
}
