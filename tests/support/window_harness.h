#pragma once
// Any window of the program in a temporary program folder, on the recording
// platform: the window owner knows every window the program registers. The
// program folder is "bin" in a temporary folder, with the program's resources
// (pointers, help pages, web pages) beside it as an installed program has them.
//
//   WindowHarness h;
//   h.start();                                  // owner with every window registered
//   h.load("frm_spoke_len");                    // the main window first, when the window reads it
//   auto* w = h.open<frm_diameter>("frm_diameter");  // loaded and shown
//   ... h.platform.messages ...
//   h.close();                                  // or let the harness go out of scope

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "desktop/form.h"
#include "desktop/window_owner.h"
#include "platform/recording_platform.h"
#include "register_windows.h"

// The program folder inside a temporary folder.
struct ProgramFolder {
    QTemporaryDir root;
    ProgramFolder() { QDir(root.path()).mkpath(QStringLiteral("bin")); }
    // The resources are linked in: the link goes, what it points to stays.
    ~ProgramFolder() { QFile::remove(resources()); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    QString path() const { return root.filePath(QStringLiteral("bin")); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }
    // The resources folder beside the program folder.
    QString resources() const { return root.filePath(QStringLiteral("resources")); }
};

struct WindowHarness {
    ProgramFolder dir;
    RecordingPlatform platform;
    std::unique_ptr<WindowOwner> owner;

    WindowHarness() = default;
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;
    ~WindowHarness() { close(); }

    // A fresh owner with every window of the program registered; withResources
    // false leaves the program without its resources folder.
    WindowOwner& start(const char* locale = "en_GB.UTF-8", bool withResources = true) {
        close();
        QFile::remove(dir.resources());
        if (withResources) QFile::link(QStringLiteral(LACETROVE_RESOURCES_DIR), dir.resources());
        platform.folder = dir.path() + QLatin1Char('/');
        platform.user = dir.root.filePath(QStringLiteral("config/lacetrove/"));
        platform.localeName = QString::fromLatin1(locale);
        platform.paperLocale = platform.localeName;
        platform.documents = dir.root.filePath(QStringLiteral("Documents"));
        owner = std::make_unique<WindowOwner>(platform);
        RegisterProgramWindows(*owner);
        return *owner;
    }

    // Loads the window as the program does (its load steps run; it stays hidden
    // unless it shows itself).
    Form* load(const QString& name) {
        if (!owner) start();
        return owner->load(name);
    }
    template <typename T>
    T* load(const QString& name) {
        return qobject_cast<T*>(load(name));
    }

    // Loads and shows the window.
    Form* open(const QString& name) {
        Form* form = load(name);
        if (form) form->show();
        return form;
    }
    template <typename T>
    T* open(const QString& name) {
        return qobject_cast<T*>(open(name));
    }

    // Unloads every window and ends the owner.
    void close() {
        if (!owner) return;
        for (Form* f : owner->loadedForms()) owner->unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        owner.reset();
    }
};
