// The program's command line: "--help" and "--version" answered without a
// desktop or a window, unknown options refused, Qt's own options left to Qt,
// the platform chosen on a Wayland session, and the program's icon.

#include <gtest/gtest.h>

#include <QIcon>
#include <QProcess>

#include "command_line.h"
#include "program_main.h"

namespace {

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString out, err;
};

// The real program with the arguments, in an environment without any desktop
// unless one is given; ended after a few seconds if it is still running.
ProgramRun runProgram(const QStringList& arguments, const QString& platform = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LACETROVE_EXE), arguments);
    ProgramRun r;
    if (!p.waitForStarted(10000)) return r;
    r.finished = p.waitForFinished(5000);
    if (!r.finished) {
        p.terminate();
        p.waitForFinished(10000);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADesktop) {
    const struct {
        QStringList arguments;
        const char* firstLine;
    } cases[] = {
        {{"--help"}, "Usage: lacetrove [OPTION] [--] [DESIGN-FILE]"},
        {{"-h"}, "Usage: lacetrove [OPTION] [--] [DESIGN-FILE]"},
        {{"--version"}, "Lacetrove 1.1.14"},
        // The first one asked for answers; a design file beside it changes nothing.
        {{"/designs/rear.spk", "--version", "--help"}, "Lacetrove 1.1.14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun r = runProgram(c.arguments);
        ASSERT_TRUE(r.finished) << "still running: a window opened";
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.section(QLatin1Char('\n'), 0, 0), QString::fromLatin1(c.firstLine))
            << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    EXPECT_EQ(runProgram({QStringLiteral("--version")}).out, "Lacetrove 1.1.14\n");
    const QString usage = runProgram({QStringLiteral("--help")}).out;
    for (const char* line : {"\n  -h, --help ", "\n  --version ", "\n  DESIGN-FILE "})
        EXPECT_TRUE(usage.contains(QLatin1String(line))) << line;
}

TEST(CommandLine, AnUnknownOptionIsRefusedBeforeAnyWindow) {
    for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"-x", "/designs/rear.spk"},
                                         QStringList{"/designs/rear.spk", "--versions"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun r = runProgram(arguments, QStringLiteral("offscreen"));
        ASSERT_TRUE(r.finished) << "still running: a window opened";
        EXPECT_EQ(r.exitCode, 2);
        const QString option = arguments[0].startsWith('-') ? arguments[0] : arguments[1];
        EXPECT_TRUE(r.err.contains("lacetrove: unknown option '" + option + "'\nTry 'lacetrove --help'.\n"))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(CommandLine, QtsOwnOptionsAndFilesAfterTheEndOfOptionsStartTheProgram) {
    // It opens its about box and waits there: still running when the test ends it.
    for (const QStringList& arguments :
         {QStringList{"-platform", "offscreen"}, QStringList{"--platform", "offscreen", "--", "-rear.spk"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun r = runProgram(arguments);
        EXPECT_FALSE(r.finished) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("unknown option")) << r.err.toStdString();
    }
}

TEST(CommandLine, OptionsEndAtTheirEnd) {
    const struct {
        QStringList arguments;
        CommandLineAnswer answer;
        const char* unknown;
    } cases[] = {
        {{"lacetrove"}, CommandLineAnswer::None, ""},
        {{"lacetrove", "wheel.spk"}, CommandLineAnswer::None, ""},
        {{"lacetrove", "-"}, CommandLineAnswer::None, ""},
        {{"lacetrove", "--help"}, CommandLineAnswer::Help, "--help"},
        {{"lacetrove", "--version", "-h"}, CommandLineAnswer::Version, "--version"},
        {{"lacetrove", "--", "--help"}, CommandLineAnswer::None, ""},
        {{"lacetrove", "--", "-x.spk"}, CommandLineAnswer::None, ""},
        {{"lacetrove", "wheel.spk", "-x"}, CommandLineAnswer::None, "-x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(AnsweredOption(c.arguments), c.answer);
        EXPECT_EQ(UnknownOption(c.arguments), QString::fromLatin1(c.unknown));
    }
}

TEST(CommandLine, AWaylandSessionRunsThroughXWaylandUnlessThePlatformWasChosen) {
    const QStringList xcb{"-platform", "xcb;wayland"};
    const struct {
        QStringList arguments;
        const char *qpaPlatform, *waylandDisplay, *sessionType;
        QStringList added;
    } cases[] = {
        {{"lacetrove"}, "", "", "", {}},
        {{"lacetrove"}, "", "", "x11", {}},
        {{"lacetrove"}, "", "wayland-0", "", xcb},
        {{"lacetrove"}, "", "", "wayland", xcb},
        {{"lacetrove", "wheel.spk"}, "", "wayland-0", "wayland", xcb},
        // The user's choice stands.
        {{"lacetrove"}, "wayland", "wayland-0", "", {}},
        {{"lacetrove", "-platform", "wayland"}, "", "wayland-0", "", {}},
        {{"lacetrove", "--platform", "wayland"}, "", "", "wayland", {}},
        // After "--" it is a file's name.
        {{"lacetrove", "--", "-platform"}, "", "wayland-0", "", xcb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " / " + c.qpaPlatform + " / " + c.waylandDisplay +
                     " / " + c.sessionType);
        const SessionEnvironment session{.qpaPlatform = QString::fromLatin1(c.qpaPlatform),
                                         .waylandDisplay = QString::fromLatin1(c.waylandDisplay),
                                         .sessionType = QString::fromLatin1(c.sessionType)};
        EXPECT_EQ(PlatformArguments(c.arguments, session), c.added);
    }
}

TEST(CommandLine, TheProgramsIconComesInEverySizeTheDesktopAsksFor) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The wheel: a transparent corner; from 32 px on, its dark hub shows in the middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        if (size >= 32) {
            EXPECT_LT(qGray(image.pixel(size / 2, size / 2)), 96);
        }
    }
}

}  // namespace
