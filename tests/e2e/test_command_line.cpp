// The program's command line: "--help" and "--version" answered and unknown
// options refused without a desktop or a window, Qt's own options left to Qt,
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

// Without any desktop: every answer and every refusal comes before Qt would need one.
TEST(CommandLine, AnswersAndRefusalsNeedNoDesktop) {
    const QString usage = UsageText();
    const auto unknown = [](const char* option) {
        return QStringLiteral("lacetrove: unknown option '%1'\nTry 'lacetrove --help'.\n").arg(option);
    };
    const struct {
        QStringList arguments;
        int status;
        QString out, err;
    } cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, "Lacetrove 1.1.14\n", ""},
        // The first option decides; a design file beside it changes nothing.
        {{"/designs/rear.spk", "--version", "--help"}, 0, "Lacetrove 1.1.14\n", ""},
        {{"--help", "--bogus"}, 0, usage, ""},
        {{"--bogus"}, 2, "", unknown("--bogus")},
        {{"-v"}, 2, "", unknown("-v")},
        {{"--help=x"}, 2, "", unknown("--help=x")},
        {{"--versions"}, 2, "", unknown("--versions")},
        {{"--bogus", "--help"}, 2, "", unknown("--bogus")},
        {{"-x", "/designs/rear.spk"}, 2, "", unknown("-x")},
        {{"/designs/rear.spk", "-x"}, 2, "", unknown("-x")},
        // Qt's own options are passed over with their values, in either spelling.
        {{"-style", "fusion", "--bogus"}, 2, "", unknown("--bogus")},
        {{"--platform", "xcb", "-reverse", "-style=fusion", "-v"}, 2, "", unknown("-v")},
        {{"-qwindowtitle", "-v", "--version"}, 0, "Lacetrove 1.1.14\n", ""},
        // Without a value "-style" is not Qt's.
        {{"/designs/rear.spk", "-style"}, 2, "", unknown("-style")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun r = runProgram(c.arguments);
        ASSERT_TRUE(r.finished) << "still running: a window opened";
        EXPECT_EQ(r.exitCode, c.status) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    // The usage names every option the program has.
    for (const char* line : {"\n  -h, --help ", "\n  --version ", "\n  DESIGN-FILE "})
        EXPECT_TRUE(usage.contains(QLatin1String(line))) << line;
}

// With a platform: what that platform's Qt does not take is refused before any window.
TEST(CommandLine, AnOptionThePlatformDoesNotTakeIsRefusedBeforeAnyWindow) {
    for (const QStringList& arguments : {QStringList{"-display", ":5"}, QStringList{"-nograb", "rear.spk"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun r = runProgram(arguments, QStringLiteral("offscreen"));
        ASSERT_TRUE(r.finished) << "still running: a window opened";
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(
            r.err.endsWith("lacetrove: unknown option '" + arguments[0] + "'\nTry 'lacetrove --help'.\n"))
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
    using A = CommandLineAnswer;
    const struct {
        QStringList arguments;
        A answer;
        const char* option;  // the one that decided
    } cases[] = {
        {{"lacetrove"}, A::None, ""},
        {{"lacetrove", "wheel.spk"}, A::None, ""},
        {{"lacetrove", "-"}, A::None, ""},
        {{"lacetrove", "--help"}, A::Help, "--help"},
        {{"lacetrove", "--version", "-h"}, A::Version, "--version"},
        {{"lacetrove", "--", "--help"}, A::None, ""},
        {{"lacetrove", "--", "-x.spk"}, A::None, ""},
        {{"lacetrove", "wheel.spk", "-x"}, A::Unknown, "-x"},
        {{"lacetrove", "---platform", "xcb"}, A::Unknown, "---platform"},
        // Qt's options and their values.
        {{"lacetrove", "-platform", "offscreen", "wheel.spk"}, A::None, ""},
        {{"lacetrove", "-style", "--help", "wheel.spk"}, A::None, ""},
        {{"lacetrove", "--stylesheet=a.qss", "-style", "-x"}, A::None, ""},
        {{"lacetrove", "-display", ":1", "-name", "n", "-visual", "33", "-nograb"}, A::None, ""},
        {{"lacetrove", "-plugin"}, A::None, ""},
        {{"lacetrove", "-session"}, A::Unknown, "-session"},
        {{"lacetrove", "-platform=xcb"}, A::Unknown, "-platform=xcb"},
        {{"lacetrove", "-reverse", "-widgetcount", "-testability", "--qmljsdebugger=port:1", "-dograb"},
         A::None,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineReading reading = ReadCommandLine(c.arguments);
        EXPECT_EQ(reading.answer, c.answer);
        EXPECT_EQ(reading.option, QString::fromLatin1(c.option));
    }
    // Once Qt has taken its own, what starts with a dash before any "--" is left.
    EXPECT_EQ(UnknownOption({"lacetrove", "wheel.spk", "-x", "-y"}), QStringLiteral("-x"));
    EXPECT_EQ(UnknownOption({"lacetrove", "--", "-x.spk"}), QString());
    EXPECT_EQ(UnknownOption({"lacetrove", "-", "wheel.spk"}), QString());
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
