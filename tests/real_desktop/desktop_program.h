#pragma once
// The real program, started as a child process on a test's own desktop, in a
// program folder of its own (bin/ with the resources beside it), answering the
// driver's questions (desktop_driver.cpp).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <cstdint>

#include "x_session.h"

class DesktopProgram {
  public:
    explicit DesktopProgram(const XSession& x) : x_(x) {
        QDir(dir_.path()).mkpath(QStringLiteral("bin"));
        QFile::copy(QStringLiteral(LACETROVE_DESKTOP_DRIVER), path(QStringLiteral("lacetrove")));
        QFile::link(QStringLiteral(LACETROVE_RESOURCES_DIR), dir_.filePath(QStringLiteral("resources")));
        // The shipped design, as a first start has it.
        QFile::copy(QStringLiteral(LACETROVE_SHIPPED_DESIGN), path(QStringLiteral("default.spk")));
    }
    ~DesktopProgram() { stop(); }

    // A file in the program's folder.
    QString path(const QString& name) const { return dir_.filePath(QStringLiteral("bin/") + name); }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    QByteArray readFile(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the program under the C library locale given; environment: "NAME=value"
    // sets a variable, "NAME" alone takes it away.
    void start(const QString& locale = QStringLiteral("C"), const QStringList& environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x_.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        // The German locale comes from the build tree, so it is there on any machine.
        env.insert(QStringLiteral("LOCPATH"), QStringLiteral(LACETROVE_LOCPATH));
        env.remove(QStringLiteral("SESSION_MANAGER"));
        // A desktop session has a runtime folder of its own.
        const QString runtime = dir_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        for (const QString& e : environment) {
            if (e.contains(QLatin1Char('=')))
                env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
            else
                env.remove(e);
        }
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(path(QStringLiteral("lacetrove")), {});
        process_.waitForStarted(10000);
    }
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() == QProcess::Running; }
    // Waits for the program to end; true when it ended by itself without a fault.
    bool waitForEnd(int milliseconds = 15000) {
        return process_.waitForFinished(milliseconds) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(5000);
    }

    // One question to the driver, its one-line answer (empty when none came).
    QString ask(const QString& question) {
        process_.write(question.toUtf8() + '\n');
        process_.waitForBytesWritten(5000);
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000)) return {};
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The control's place on the screen (the window's inside for a window).
    QRect where(const QString& control) {
        const QStringList a = ask(QStringLiteral("where ") + control).split(QLatin1Char(' '));
        if (a.size() != 5 || a[0] != QLatin1String("AT")) return {};
        return QRect(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt());
    }
    QString text(const QString& control) { return ask(QStringLiteral("text ") + control).mid(5); }
    QString focus() { return ask(QStringLiteral("focus")).mid(6); }
    // "<class> <window>/<control>" of the open popup, or "-".
    QString popup() { return ask(QStringLiteral("popup")).mid(6); }
    // The tooltip shown, or "-".
    QString toolTip() { return ask(QStringLiteral("tooltip")).mid(8); }
    QString focusIn(const QString& window) { return ask(QStringLiteral("focusin ") + window).mid(6); }
    std::uint32_t winId(const QString& window) {
        return ask(QStringLiteral("winid ") + window).mid(6).toUInt();
    }

    // Waits until every window of the program stands where the program put it.
    bool waitSettled() {
        return WaitUntil([&] { return ask(QStringLiteral("settled")) == QLatin1String("SETTLED 1"); });
    }

    // Real input: the pointer to the middle of a control and a click there.
    bool click(const QString& control) {
        if (!waitSettled()) return false;
        const QRect r = where(control);
        if (r.isEmpty()) return false;
        return x_.movePointer(r.center()) && x_.xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    bool key(const QString& keys) { return x_.xdotool({QStringLiteral("key"), keys}); }
    bool type(const QString& text) { return x_.xdotool({QStringLiteral("type"), text}); }

    // The about box's "OK" pressed; true once the main window is there with its first calculation.
    bool openMainWindow() {
        std::uint32_t about = 0;
        if (!WaitUntil([&] {
                return (about = winId(QStringLiteral("frm_about"))) != 0 && x_.window(about).viewable;
            }))
            return false;
        // Enter is the about box's "OK", once the about box has the keyboard.
        if (!WaitUntil([&] { return x_.activeWindow() == about; })) return false;
        if (!key(QStringLiteral("Return"))) return false;
        return WaitUntil([&] {
                   const std::uint32_t main = winId(QStringLiteral("frm_spoke_len"));
                   return main != 0 && x_.window(main).viewable && x_.frameExtents(main).top > 0;
               }) &&
               waitSettled();
    }

  private:
    const XSession& x_;
    QTemporaryDir dir_;
    QProcess process_;
};
