// The real program in a program folder of its own: it starts with its about
// box and, asked to end before "OK" opened the main window, exits cleanly
// without touching its settings (the main window's closing stores them; the
// window tests follow the path through "OK"). It runs as the desktop tests'
// driver, which is the program with one addition: it says on request which
// windows it shows.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "document/ini_file.h"

namespace {

TEST(Program, StartsWithItsAboutBoxAndEndsPolitelyLeavingItsSettingsAlone) {
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString exe = bin + QStringLiteral("/lacetrove");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LACETROVE_DESKTOP_DRIVER), exe));
    const QString ini = bin + QStringLiteral("/lacetrov.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "; kept by hand\n[Pattern Explorer]\nNearSpokeColor=255\nFarSpokeColor=16711680\nTop=1515\n"
            "[frm_spoke_len]\ntop=307.6\nleft=450\n");
    }

    // A German desktop: the "," locale generated into the build tree, so that the
    // C library really has it, whatever the machine has installed.
    const QString locale = QStringLiteral(LACETROVE_COMMA_LOCALE);
    ASSERT_TRUE(QFile::exists(QStringLiteral(LACETROVE_LOCPATH "/%1/LC_NUMERIC").arg(locale)));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LOCPATH"), QStringLiteral(LACETROVE_LOCPATH));
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    program.setProcessEnvironment(env);
    program.start(exe, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Asked until it shows its about box; a program that hangs or ends before it fails here.
    QByteArray answers;
    const QDeadlineTimer deadline(30000);
    while (!answers.contains(" frm_about:1:0") && !deadline.hasExpired() &&
           program.state() == QProcess::Running) {
        program.write("loaded\n");
        program.waitForReadyRead(100);
        answers += program.readAllStandardOutput();
    }
    ASSERT_TRUE(answers.contains(" frm_about:1:0"))
        << answers.constData() << program.readAllStandardError().constData();
    EXPECT_FALSE(answers.contains(" frm_spoke_len:1")) << answers.constData();  // not before "OK"

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();

    EXPECT_EQ(ReadIniString("Pattern Explorer", "NearSpokeColor", "", ini), "255");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "", ini), "16711680");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "Top", "", ini), "1515");
    // The main window never opened, so its place stays as it was written.
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", ini), "307.6");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "left", "", ini), "450");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("; kept by hand"));
}

}  // namespace
