// Lacetrove: spoke lengths and wheel design for wheel builders.

#include <QApplication>

#include "form.h"
#include "qt_platform.h"
#include "window_owner.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));
    QApplication::setQuitOnLastWindowClosed(true);

    QtPlatform platform;
    WindowOwner owner(platform);
    owner.registerForm(QStringLiteral("frm_spoke_len"), [](WindowOwner& o) {
        auto* f = new Form(o, QStringLiteral("frm_spoke_len"));
        f->setWindowTitle(QStringLiteral("Lacetrove"));
        f->resize(587, 402);
        return f;
    });
    Form* main = owner.load(QStringLiteral("frm_spoke_len"));
    if (!main) return 1;
    main->show();
    return QApplication::exec();
}
