// Lacetrove: spoke lengths and wheel design for wheel builders.

#include <QApplication>

#include "frm_spoke_len.h"
#include "qt_platform.h"
#include "window_owner.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));

    QtPlatform platform;
    WindowOwner owner(platform);
    owner.registerForm(QStringLiteral("frm_spoke_len"), [](WindowOwner& o) { return new frm_spoke_len(o); });
    // The main window shows itself while it loads.
    if (!owner.load(QStringLiteral("frm_spoke_len"))) return 1;
    return QApplication::exec();
}
