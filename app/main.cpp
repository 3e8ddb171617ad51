// Lacetrove: spoke lengths and wheel design for wheel builders.

#include <QApplication>

#include "frm_spoke_len.h"
#include "qt_platform.h"
#include "termination.h"
#include "window_owner.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));
    InstallTerminationHandler(&app);

    QtPlatform platform;
    WindowOwner owner(platform);
    owner.registerForm(QStringLiteral("frm_spoke_len"), [](WindowOwner& o) { return new frm_spoke_len(o); });
    // The main window shows itself while it loads; closing it ends the program.
    Form* main = owner.load(QStringLiteral("frm_spoke_len"));
    if (!main) return 0;
    if (TerminationRequested()) {
        main->close();
        return 0;
    }
    return QApplication::exec();
}
