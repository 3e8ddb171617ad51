// The program's own start-up up to its main window shown, then the process
// ends. Messages go to the recording platform so that none waits for a click.

#include <QApplication>
#include <QTimer>

#include "frm_spoke_len.h"
#include "recording_platform.h"
#include "window_owner.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    RecordingPlatform platform;
    platform.folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    platform.localeName = qEnvironmentVariable("LANG");
    WindowOwner owner(platform);
    owner.registerForm(QStringLiteral("frm_spoke_len"), [](WindowOwner& o) { return new frm_spoke_len(o); });
    if (!owner.load(QStringLiteral("frm_spoke_len"))) return 1;
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
