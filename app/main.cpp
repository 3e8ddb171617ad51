// Lacetrove: spoke lengths and wheel design for wheel builders.

#include <QApplication>

#include "form.h"
#include "qt_platform.h"
#include "register_windows.h"
#include "termination.h"
#include "window_owner.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));
    InstallTerminationHandler(&app);

    QtPlatform platform;
    WindowOwner owner(platform);
    RegisterProgramWindows(owner);
    // The main window shows itself while it loads; closing it ends the program.
    Form* main = owner.load(QStringLiteral("frm_spoke_len"));
    if (!main) return 0;
    if (TerminationRequested()) {
        main->close();
        return 0;
    }
    return QApplication::exec();
}
