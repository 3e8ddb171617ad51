#include "program_main.h"

#include <QApplication>

#include "form.h"
#include "qt_platform.h"
#include "register_windows.h"
#include "termination.h"
#include "window_owner.h"

int RunProgram(int argc, char* argv[], const std::function<void(WindowOwner&)>& started) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));
    // The desktop matches the windows with the menu entry, and so with its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("lacetrove"));
    InstallTerminationHandler(&app);

    QtPlatform platform;
    WindowOwner owner(platform);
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
