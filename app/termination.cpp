#include "termination.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;

void onSignal(int) {
    requested = 1;
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

void closeWindows() {
    // A message box waits for an answer inside some window's handler: end the
    // box first and close the windows once that handler has run to its end.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(50, closeWindows);
        return;
    }
    // Close the main window first: its closing steps close the others.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frm_spoke_len") && w->isVisible()) w->close();
    QApplication::closeAllWindows();
    QApplication::quit();
}

}  // namespace

void InstallTerminationHandler(QObject* context) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        closeWindows();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Under a file-size limit a write that goes past it fails with an error the
    // program reports ("Error saving ..."), instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool TerminationRequested() {
    return requested != 0;
}
