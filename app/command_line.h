#pragma once
// The program's command line: a design file to open, "--help" and
// "--version", which the program answers without opening a window, and the
// platform Qt runs on.

#include <QString>
#include <QStringList>

enum class CommandLineAnswer { None, Help, Version };

// "--help" (or "-h") or "--version", whichever comes first before a "--"; read
// before Qt starts, so they work without a desktop.
CommandLineAnswer AnsweredOption(const QStringList& arguments);

// The first option left once Qt has taken its own ("-platform xcb", "-style
// ..."): an argument before any "--" that starts with "-". Empty when none.
QString UnknownOption(const QStringList& arguments);

QString UsageText();
// "Lacetrove 1.1.14"
QString VersionText();

// The environment that decides Qt's platform.
struct SessionEnvironment {
    QString qpaPlatform;     // QT_QPA_PLATFORM
    QString waylandDisplay;  // WAYLAND_DISPLAY
    QString sessionType;     // XDG_SESSION_TYPE
};

// Arguments to add for Qt. The program places and moves its own windows (stored
// positions, the centred about box, dragging by the background), which a
// Wayland client may not do: on a Wayland session it runs on X11 through
// XWayland, natively only where no X server answers. A platform the user chose
// (QT_QPA_PLATFORM, "-platform") stands.
QStringList PlatformArguments(const QStringList& arguments, const SessionEnvironment& session);
