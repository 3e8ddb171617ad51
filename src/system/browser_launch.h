#pragma once
// Opening a web page in the program the desktop has chosen for the page's type.
// The handler is looked up the freedesktop way (mimeapps.list, then the
// applications' own MimeType lists) and started with an argument list, never
// through a shell, so nothing in the address can change what is run.

#include <QString>
#include <QStringList>
#include <optional>

class Platform;

// Where the desktop keeps its settings and applications, most important first.
struct XdgDirs {
    QStringList configDirs;  // XDG_CONFIG_HOME, then XDG_CONFIG_DIRS
    QStringList dataDirs;    // XDG_DATA_HOME, then XDG_DATA_DIRS
    // The desktop's terminal ("x-terminal-emulator" on the search path), which
    // runs the handlers that need one; empty when there is none.
    QString terminal;
    static XdgDirs fromEnvironment();
};

// The desktop entry file of the handler for mimeType, or nullopt when none is
// installed. A handler that runs in a terminal counts only where there is one.
std::optional<QString> findDesktopHandler(const QString& mimeType, const XdgDirs& dirs);

// The command line of a desktop entry's Exec value (already read from its file)
// with address as one argument: program first, then the arguments. nullopt
// when the value cannot be split (an open quote) or names no program.
std::optional<QStringList> execCommand(const QString& exec, const QString& address);

// Opens address in the handler registered for its extension. True when the
// handler started; otherwise the user has been told (and may have chosen the
// plain text handler instead), and the result is false.
bool LaunchBrowser(Platform& platform, const QString& address);
bool LaunchBrowser(Platform& platform, const QString& address, const XdgDirs& dirs);

// The program's own web pages: a file address of the "web" folder inside the
// resources folder beside programFolder, ending with "/".
QString WebSiteBaseAddress(const QString& programFolder);

// Page names of the web menu.
inline const QString kWebHomePage = QStringLiteral("index.html");
inline const QString kWebBikeSoftware = QStringLiteral("cycling.html");
inline const QString kWebBugs = QStringLiteral("buglist.html");
inline const QString kWebComplaints = QStringLiteral("complaints.html");
inline const QString kWebDisclaimer = QStringLiteral("disclaim.html");
