/*
 * Builds a throwaway program folder holding a copy of the driver, can hand it to an unprivileged
 * user, and runs the driver with steps through a shell wrapper script, gathering its merged output
 * into a ProgramRun. Files meant for the run should be written before handToRunner, whose
 * ownership change walks only the entries that exist by then. run polls the child's output until
 * "READY" appears or the child ends, then sends SIGTERM when "wait" kept it alive. ProgramRun
 * afterwards picks out lines by prefix, so tests match on the driver's printed words.
 */
#pragma once
// Runs the program's windows (program_driver) as a child process in a program
// folder of its own, as an unprivileged user when the tests run as the
// superuser, optionally under a file-size limit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

struct ProgramRun {
    bool skipped = false;  // no way to run as another user here
    bool ready = false;    // every step ran
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString output;

    // Gives the rest of each output line that begins with prefix, in output order; "FIELD txt_a=5"
    // with prefix "FIELD " yields "txt_a=5".
    QStringList lines(const QString& prefix) const {
        QStringList found;
        for (const QString& l : output.split(QLatin1Char('\n')))
            if (l.startsWith(prefix)) found.append(l.mid(prefix.size()));
        return found;
    }
    QString field(const QString& name) const {
        for (const QString& l : lines(QStringLiteral("FIELD ")))
            if (l.startsWith(name + QLatin1Char('='))) return l.mid(name.size() + 1);
        return QStringLiteral("<none>");
    }
    bool endedCleanly() const { return finished && status == QProcess::NormalExit && exitCode == 0; }
    // For a failure's message.
    std::string describe() const {
        return QStringLiteral("finished %1, %2, exit code %3\n%4")
            .arg(finished)
            .arg(status == QProcess::NormalExit ? QStringLiteral("normal exit") : QStringLiteral("crashed"))
            .arg(exitCode)
            .arg(output)
            .toStdString();
    }
};

struct ProgramFolder {
    QTemporaryDir dir;
    QString bin;
    QString exe;

    ProgramFolder() {
        bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        exe = bin + QStringLiteral("/lacetrove");
        QFile::copy(QStringLiteral(LACETROVE_DRIVER), exe);
    }
    // Gives directories owner read, write and execute so the QTemporaryDir member, destroyed after
    // this body, can empty and remove them; symlinked directories are passed over so nothing
    // outside the folder changes.
    ~ProgramFolder() {
        // A folder made read-only by a test still goes.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        while (it.hasNext()) {
            const QString p = it.next();
            if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
                QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QString path(const QString& name) const { return bin + QLatin1Char('/') + name; }

    // The unprivileged user owns the folder, as a user owns their program folder.
    static bool asSuperuser() { return ::geteuid() == 0; }
    void handToRunner() const {
        if (!asSuperuser()) return;
        const auto own = [](const QString& p) {
            // lchown changes a symlink itself, never the file it points at.
            if (::lchown(QFile::encodeName(p).constData(), 65534, 65534) != 0)
                ADD_FAILURE() << "chown " << p.toStdString();
        };
        own(dir.path());
        // Others get read and execute on the root so the other user can reach the folder inside.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) own(it.next());
    }

    // Starts the program with its steps; with "wait" among them it is ended by
    // SIGTERM once every step ran. fileSizeLimit: bytes, 0 for none.
    ProgramRun run(const QStringList& steps, qint64 fileSizeLimit = 0, int seconds = 60) const {
        QStringList command;
        // prlimit caps how many bytes the child may write to any one file; a limit of 0 or less
        // adds no cap.
        if (fileSizeLimit > 0)
            command << QStringLiteral("prlimit") << QStringLiteral("--fsize=%1").arg(fileSizeLimit)
                    << QStringLiteral("--");
        command << exe << steps;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral(LACETROVE_AS_UNPRIVILEGED)} + command);
        ProgramRun r;
        if (!p.waitForStarted(10000)) return r;
        const bool waits = steps.contains(QStringLiteral("wait"));
        QElapsedTimer clock;
        clock.start();
        // Each pass waits at most 200 ms for output, so a silent child still gets its state
        // checked several times a second.
        while (clock.elapsed() < seconds * 1000) {
            p.waitForReadyRead(200);
            r.output += QString::fromUtf8(p.readAll());
            if (r.output.contains(QLatin1String("READY\n"))) r.ready = true;
            if (p.state() == QProcess::NotRunning) break;
            // With "wait" the driver stays after READY, so terminate sends it SIGTERM to end it as
            // its close box would.
            if (r.ready && waits) {
                p.terminate();
                break;
            }
        }
        // The child counts as finished if it has already stopped or stops within another full
        // timeout.
        r.finished = p.state() == QProcess::NotRunning || p.waitForFinished(seconds * 1000);
        if (!r.finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        r.output += QString::fromUtf8(p.readAll());
        r.status = p.exitStatus();
        r.exitCode = p.exitCode();
        // An exit code of 77 before READY marks the run as skipped rather than failed.
        r.skipped = r.finished && r.status == QProcess::NormalExit && r.exitCode == 77 && !r.ready;
        return r;
    }
};
