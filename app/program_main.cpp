#include "program_main.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <vector>

#include "command_line.h"
#include "desktop/form.h"
#include "desktop/qt_platform.h"
#include "desktop/window_owner.h"
#include "program_icon.h"
#include "register_windows.h"
#include "termination.h"

namespace {

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

}  // namespace

QIcon ProgramIcon() {
    return QIcon(new PngSizesIconEngine(QStringLiteral(":/icons/lacetrove-%1.png"),
                                        {16, 22, 24, 32, 48, 64, 128, 256}));
}

int RunProgram(int argc, char* argv[], const std::function<void(WindowOwner&)>& started) {
    QStringList given;
    for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    // Read before Qt starts: the answers and the refusal need no desktop and open no window.
    const CommandLineReading reading = ReadCommandLine(given);
    switch (reading.answer) {
        case CommandLineAnswer::Help:
            print(stdout, UsageText());
            return 0;
        case CommandLineAnswer::Version:
            print(stdout, VersionText() + QLatin1Char('\n'));
            return 0;
        case CommandLineAnswer::Unknown:
            print(stderr, UnknownOptionText(reading.option));
            return 2;
        case CommandLineAnswer::None:
            break;
    }

    const QStringList platform =
        PlatformArguments(given, {.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM"),
                                  .waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY"),
                                  .sessionType = qEnvironmentVariable("XDG_SESSION_TYPE")});
    // Qt keeps the argument list for the whole run.
    std::vector<QByteArray> extra;
    for (const QString& a : platform) extra.push_back(a.toLocal8Bit());
    std::vector<char*> qtArguments(argv, argv + argc);
    for (QByteArray& a : extra) qtArguments.push_back(a.data());
    qtArguments.push_back(nullptr);
    int qtCount = int(qtArguments.size()) - 1;

    QApplication app(qtCount, qtArguments.data());
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));
    // What Qt did not take on this platform (such as "-display" off X11) is refused too.
    const QString unknown = UnknownOption(QCoreApplication::arguments());
    if (!unknown.isEmpty()) {
        print(stderr, UnknownOptionText(unknown));
        return 2;
    }
    // The desktop matches the windows with the menu entry, and so with its icon;
    // the windows carry the icon themselves too, for desktops that do not match.
    QGuiApplication::setDesktopFileName(QStringLiteral("lacetrove"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallTerminationHandler(&app);

    QtPlatform qtPlatform;
    WindowOwner owner(qtPlatform);
    RegisterProgramWindows(owner);
    if (started) started(owner);
    // The about box first; its "OK" opens the main window, and closing that ends the program.
    // A design file given on the command line (Qt's own options are taken out) opens with it.
    Form* first = StartProgram(owner, QCoreApplication::arguments());
    if (!first) return 0;
    if (TerminationRequested()) {
        first->close();
        return 0;
    }
    return QApplication::exec();
}
