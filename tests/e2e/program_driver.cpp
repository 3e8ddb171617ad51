// The program's own windows on the desktop platform, steered by steps given
// on the command line, for tests that run it as a child process (as another
// user, under a file-size limit). Only what needs a person changes: message
// boxes are answered "OK"/"Yes" and printed, file dialogs answered in order.
//
//   program_driver click=frm_about/cmd_ok file=/tmp/a.spk click=frm_spoke_len/cmd_save dump=frm_spoke_len
//
// Steps: click=<window>/<control>, file=<path> (the next file dialog's answer;
// "file=" cancels; "accept" takes the name the dialog proposes), dump=<window> (prints "FIELD <name>=<text>"
// for each of its fields and labels and "CAPTION <title>"), close=<window>, wait (stays until ended; without
// it the program closes its windows after the last step). Any other argument is the program's own (a design
// file to open). Prints "READY" once every step has run. SIGTERM ends it as the close box does.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <deque>

#include "desktop/form.h"
#include "desktop/qt_platform.h"
#include "desktop/window_owner.h"
#include "register_windows.h"
#include "termination.h"

namespace {

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class DriverPlatform : public QtPlatform {
  public:
    MsgResult message(const QString& text, MsgIcon, MsgButtons buttons, const QString&) override {
        say(QStringLiteral("MESSAGE ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')));
        return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                    : MsgResult::Ok;
    }
    void beep() override { say(QStringLiteral("BEEP")); }
    std::optional<QString> openFileName(const QString&, const QString&, const QString& proposed,
                                        const QString&, const QString&) override {
        return next(proposed);
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString& proposed,
                                        const QString&, const QString&) override {
        return next(proposed);
    }
    std::optional<std::uint32_t> chooseColour(std::uint32_t) override { return std::nullopt; }
    bool printDialog(QPrinter&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openUrl(const QString&) override { return false; }
    void showHelp(const QString&, const QString&) override {}

    // The answers in order; kProposed takes the name the dialog proposes.
    std::deque<std::optional<QString>> files;
    static inline const QString kProposed = QStringLiteral("\n proposed");

  private:
    std::optional<QString> next(const QString& proposed) {
        if (files.empty()) return std::nullopt;
        auto r = files.front();
        files.pop_front();
        if (r == kProposed) {
            say(QStringLiteral("PROPOSED ") + proposed);
            return proposed;
        }
        return r;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lacetrove"));
    InstallTerminationHandler(&app);

    DriverPlatform platform;
    WindowOwner owner(platform);
    RegisterProgramWindows(owner);
    // The arguments that are no steps reach the program as its own command line does.
    QStringList steps;
    QStringList arguments = QCoreApplication::arguments().mid(0, 1);
    for (const QString& a : QCoreApplication::arguments().mid(1)) {
        const bool step = a == QLatin1String("wait") || a == QLatin1String("accept") ||
                          QRegularExpression(QStringLiteral("^(click|file|dump|close)=")).match(a).hasMatch();
        (step ? steps : arguments).append(a);
    }
    if (!StartProgram(owner, arguments)) return 0;

    bool wait = false;
    QTimer::singleShot(0, &app, [&] {
        for (const QString& step : steps) {
            if (TerminationRequested()) return;
            const QString arg = step.section(QLatin1Char('='), 1);
            if (step == QLatin1String("wait")) {
                wait = true;
            } else if (step == QLatin1String("accept")) {
                platform.files.push_back(DriverPlatform::kProposed);
            } else if (step.startsWith(QLatin1String("file="))) {
                platform.files.push_back(arg.isEmpty() ? std::nullopt : std::optional<QString>(arg));
            } else if (step.startsWith(QLatin1String("click="))) {
                Form* form = owner.find(arg.section(QLatin1Char('/'), 0, 0));
                auto* button =
                    form ? form->findChild<QAbstractButton*>(arg.section(QLatin1Char('/'), 1)) : nullptr;
                if (!button) {
                    say(QStringLiteral("NO CONTROL ") + arg);
                    continue;
                }
                if (!button->isEnabled()) say(QStringLiteral("DISABLED ") + arg);
                button->click();
            } else if (step.startsWith(QLatin1String("dump="))) {
                Form* form = owner.find(arg);
                if (!form) {
                    say(QStringLiteral("NO WINDOW ") + arg);
                    continue;
                }
                say(QStringLiteral("CAPTION ") + form->windowTitle());
                for (QWidget* w : form->findChildren<QWidget*>()) {
                    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                        continue;
                    if (auto* f = qobject_cast<QLineEdit*>(w))
                        say(QStringLiteral("FIELD ") + f->objectName() + QLatin1Char('=') + f->text());
                    else if (auto* l = qobject_cast<QLabel*>(w))
                        say(QStringLiteral("FIELD ") + l->objectName() + QLatin1Char('=') + l->text());
                }
            } else if (step.startsWith(QLatin1String("close="))) {
                if (Form* form = owner.find(arg)) form->close();
            }
            QCoreApplication::processEvents();
        }
        say(QStringLiteral("READY"));
        if (!wait) {
            // The main window's closing closes the others; a window it closed is gone.
            QList<QPointer<Form>> forms;
            for (Form* f : owner.loadedForms()) forms.append(f);
            for (const QPointer<Form>& f : forms)
                if (f) f->close();
            QCoreApplication::quit();
        }
    });
    return QApplication::exec();
}
