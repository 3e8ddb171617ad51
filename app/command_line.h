#pragma once
// The program's command line: a design file to open, "--help" and
// "--version", which the program answers without opening a window, and the
// platform Qt runs on.

#include <QString>
#include <QStringList>

enum class CommandLineAnswer { None, Help, Version, Unknown };

struct CommandLineReading {
    CommandLineAnswer answer = CommandLineAnswer::None;
    QString option;  // the option that decided, as given
};

// Read before Qt starts, so it needs no desktop: the first option before any
// "--" decides ("--help" or "-h", "--version", or one neither the program nor
// Qt knows); Qt's own options are passed over with their values. None when
// the program is to start.
CommandLineReading ReadCommandLine(const QStringList& arguments);

// The first option left once Qt has taken its own ("-platform xcb", "-style
// ..."): an argument before any "--" that starts with "-". Empty when none.
// Catches what Qt takes only on some platforms ("-display" off X11).
QString UnknownOption(const QStringList& arguments);

QString UsageText();
// "Lacetrove 1.1.14"
QString VersionText();
// What the program writes to its error output for an option it does not know.
QString UnknownOptionText(const QString& option);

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
