/*
 * Tests how the program opens a web address in the desktop's handler: LaunchBrowser end to end,
 * and the pieces it is tested through (findDesktopHandler, execCommand, XdgDirs,
 * WebSiteBaseAddress). LaunchTest points the four XDG variables at a temporary folder, so only the
 * desktop entries and mimeapps.list files a test writes there exist, and restores the variables
 * after each test. The handler the tests install is a shell script that writes the arguments it
 * got to a file beside itself. StartingPlatform records each start like the test double and also
 * really starts it. A test reads that file back through scriptArguments to see exactly what the
 * program was given.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "desktop/qt_platform.h"
#include "platform/recording_platform.h"
#include "system/browser_launch.h"

namespace {

// Records like the test double, but really starts programs, so a handler script runs.
class StartingPlatform : public RecordingPlatform {
  public:
    // Returns the real start's result, so a handler whose program does not exist fails as it would
    // on a desktop.
    bool startProgram(const QString& program, const QStringList& arguments) override {
        RecordingPlatform::startProgram(program, arguments);
        return real.startProgram(program, arguments);
    }
    QtPlatform real;
};

// Makes the parent folders first. A failed open fails the test but returns only from this helper,
// and the caller carries on.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A desktop whose settings and applications all lie in a temporary folder.
class LaunchTest : public ::testing::Test {
  protected:
    // All four variables are saved before any is overwritten, so TearDown can put each one back.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        const QString root = tmp.path();
        dataHome = root + "/data-home";
        configHome = root + "/config-home";
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            saved.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
        qputenv("XDG_DATA_DIRS", (root + "/data-dir").toUtf8());
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + "/config-dir").toUtf8());
        QDir().mkpath(dataHome + "/applications");
        // The desktop's type database stays in reach; its applications do not.
        QDir().mkpath(root + "/data-dir");
        // The link is made only when the system has a type database at that path.
        if (QFileInfo::exists("/usr/share/mime")) QFile::link("/usr/share/mime", root + "/data-dir/mime");
        // Records its arguments, NUL-separated, and only then makes them visible.
        script = root + "/handler.sh";
        // printf '%s\0' ends each argument with a NUL, so spaces and quotes inside an argument
        // survive. The file appears only through mv, so scriptArguments, which polls for the file,
        // never reads it half written.
        writeFile(script,
                  "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
        QFile::setPermissions(script,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // qgetenv gives a null array for a variable that was unset, so such a variable is unset again
    // rather than left set to empty.
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    // Writes the entry into data-home's applications folder. With asDefault, the user's
    // mimeapps.list is replaced so that this entry is the only default for the type.
    void installHandler(const QString& id, const QString& exec, const QString& mimeType, bool asDefault) {
        writeFile(dataHome + "/applications/" + id,
                  "[Desktop Entry]\nType=Application\nName=Handler\nExec=" + exec.toUtf8() + "\n");
        if (asDefault)
            writeFile(configHome + "/mimeapps.list",
                      "[Default Applications]\n" + mimeType.toUtf8() + "=" + id.toUtf8() + ";\n");
    }

    // The arguments the script got, waiting a little for it to run.
    std::optional<QStringList> scriptArguments() {
        // Polls every 20 ms for up to 10 s and gives nullopt when the file never came.
        QElapsedTimer timer;
        timer.start();
        QFile file(script + ".args");
        while (!file.exists() && timer.elapsed() < 10000) QThread::msleep(20);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
        // Example: arguments a and b are stored as "a\0b\0", which splits into a, b and an empty
        // string, so the last entry is always the empty one. No arguments gives an empty file,
        // which splits into one empty string and ends as an empty list.
        args.removeLast();  // after the last NUL
        return args;
    }

    QTemporaryDir tmp;
    QString dataHome, configHome, script;
    QList<std::pair<const char*, QByteArray>> saved;
    // Each test gets its own platform, so recorded messages, starts and answers do not carry over
    // between tests.
    StartingPlatform platform;
};

const QString kNotFoundText =
    "Could not find associated Application for this file type - would you like to open in notepad instead";

}  // namespace

// The quoted script path and the extra option come from Exec. The address, with its space and
// fragment, must arrive as one argument, exactly as given.
TEST_F(LaunchTest, StartsTheDefaultHandlerWithTheAddressAsOneArgument) {
    installHandler("browser.desktop", "\"" + script + "\" --new-window %u", "text/html", true);
    const QString address = "file:///opt/lace trove/web/index.html#top";
    EXPECT_TRUE(LaunchBrowser(platform, address));
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(scriptArguments(), QStringList({"--new-window", address}));
}

// Had any shell read the address, one of the touch commands would have made the marker file. With
// %U the single address must still come through unchanged.
TEST_F(LaunchTest, ShellCharactersReachTheHandlerUnchanged) {
    installHandler("browser.desktop", script + " %U", "text/html", true);
    const QString marker = tmp.path() + "/ran";
    const QString address =
        "file:///tmp/a b;touch " + marker + ";$(touch " + marker + ")`touch " + marker + "`'\"&|><*.html";
    EXPECT_TRUE(LaunchBrowser(platform, address));
    EXPECT_EQ(scriptArguments(), QStringList({address}));
    EXPECT_FALSE(QFile::exists(marker));
}

// The recorded No answers the question; nothing else is asked and nothing is started.
TEST_F(LaunchTest, NoHandlerAsksAndNoStartsNothing) {
    platform.messageAnswers.push_back(MsgResult::No);
    EXPECT_FALSE(LaunchBrowser(platform, "file:///web/index.html"));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, kNotFoundText);
    EXPECT_EQ(platform.messages[0].title, "Application Not Found");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(platform.started.isEmpty());
}

// There is no mimeapps.list here, only MimeType= in the entry. LaunchBrowser still reports false,
// because the address went to the plain-text handler and not to a browser.
TEST_F(LaunchTest, NoHandlerYesOpensThePlainTextHandler) {
    // Found through the entry's own type list, as a desktop without mimeapps.list does.
    writeFile(dataHome + "/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nMimeType=text/plain;\nExec=" + script.toUtf8() + " %F\n");
    platform.messageAnswers.push_back(MsgResult::Yes);
    const QString address = "http://example.org/readme";  // no extension: no handler
    EXPECT_FALSE(LaunchBrowser(platform, address));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(scriptArguments(), QStringList({address}));
}

// The second message follows the Yes, when no text/plain handler is found.
TEST_F(LaunchTest, NoHandlerYesWithoutPlainTextHandlerReportsNotOpened) {
    platform.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_FALSE(LaunchBrowser(platform, "file:///web/index.html"));
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[1].text, "File not Opened");
    EXPECT_EQ(platform.messages[1].title, "URL Failed");
    EXPECT_EQ(platform.messages[1].icon, MsgIcon::Warning);
}

// The entry is found, but its program does not exist, so the real start fails.
TEST_F(LaunchTest, AHandlerThatFailsToStartReportsNotOpened) {
    installHandler("broken.desktop", tmp.path() + "/no-such-program %u", "text/html", true);
    EXPECT_FALSE(LaunchBrowser(platform, "file:///web/index.html"));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "File not Opened");
    EXPECT_EQ(platform.messages[0].title, "URL Failed");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
}

// The entry's name is in the message, so the user can tell which entry is at fault.
TEST_F(LaunchTest, AnUnreadableCommandLineIsReportedAsAnError) {
    installHandler("odd.desktop", "\"" + script + " %u", "text/html", true);  // open quote
    EXPECT_FALSE(LaunchBrowser(platform, "file:///web/index.html"));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(platform.messages[0].text.contains("odd.desktop"));
    EXPECT_TRUE(platform.started.isEmpty());
}

// First, the system default list names missing.desktop before a.desktop; the missing entry is
// skipped, and the default a wins over the added b. Then the user's default is a Hidden entry and
// the user's file removes a, so only b is left from the added associations.
TEST_F(LaunchTest, DefaultsComeBeforeAddedAssociationsAndMissingOrRemovedEntriesAreSkipped) {
    writeFile(dataHome + "/applications/a.desktop", "[Desktop Entry]\nType=Application\nExec=a %u\n");
    writeFile(dataHome + "/applications/b.desktop", "[Desktop Entry]\nType=Application\nExec=b %u\n");
    writeFile(dataHome + "/applications/hidden.desktop",
              "[Desktop Entry]\nType=Application\nHidden=true\nExec=h\n");
    writeFile(tmp.path() + "/config-dir/mimeapps.list",
              "[Added Associations]\ntext/html=b.desktop;\n[Default "
              "Applications]\ntext/html=missing.desktop;a.desktop\n");
    const XdgDirs dirs = XdgDirs::fromEnvironment();
    EXPECT_EQ(findDesktopHandler("text/html", dirs), dataHome + "/applications/a.desktop");

    writeFile(
        configHome + "/mimeapps.list",
        "[Default Applications]\ntext/html=hidden.desktop\n[Removed Associations]\ntext/html=a.desktop\n");
    writeFile(tmp.path() + "/config-dir/mimeapps.list",
              "[Added Associations]\ntext/html=a.desktop;b.desktop;\n");
    EXPECT_EQ(findDesktopHandler("text/html", dirs), dataHome + "/applications/b.desktop");
    EXPECT_EQ(findDesktopHandler("image/png", dirs), std::nullopt);
}

// The console entry's program does not exist. That is harmless here, because with a terminal set
// only the script, standing in for the terminal, is started.
TEST_F(LaunchTest, AHandlerThatNeedsATerminalRunsInTheDesktopsTerminalOrIsPassedOver) {
    // The chosen handler runs in a terminal; the next one does not.
    writeFile(dataHome + "/applications/console.desktop",
              "[Desktop Entry]\nType=Application\nTerminal=true\nExec=/opt/console-browser %u\n");
    writeFile(dataHome + "/applications/window.desktop",
              "[Desktop Entry]\nType=Application\nExec=" + script.toUtf8() + " %u\n");
    const QString address = "file:///web/index.html";
    struct Case {
        const char* name;
        QString defaults;
        bool terminal;
        QStringList arguments;  // what the script gets; empty: nothing starts
    };
    const Case cases[] = {
        // The script stands in for the terminal and records what it was told to run.
        {"in the terminal", "console.desktop;window.desktop", true, {"-e", "/opt/console-browser", address}},
        {"no terminal: the next handler", "console.desktop;window.desktop", false, {address}},
        {"no terminal and no other handler", "console.desktop", false, {}},
    };
    // Each case clears the argument file, the recordings and the answers. The single No answers
    // the question asked when nothing can start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(script + ".args");
        platform.clear();
        platform.started.clear();
        platform.messageAnswers.clear();
        platform.messageAnswers.push_back(MsgResult::No);
        writeFile(configHome + "/mimeapps.list",
                  "[Default Applications]\ntext/html=" + c.defaults.toUtf8() + "\n");
        XdgDirs dirs = XdgDirs::fromEnvironment();
        // An empty terminal stands for a desktop without a terminal.
        dirs.terminal = c.terminal ? script : QString();
        const bool started = LaunchBrowser(platform, address, dirs);
        EXPECT_EQ(started, !c.arguments.isEmpty());
        if (c.arguments.isEmpty()) {
            EXPECT_TRUE(platform.started.isEmpty());
            ASSERT_EQ(platform.messages.size(), 1);
            EXPECT_EQ(platform.messages[0].text, kNotFoundText);
        } else {
            EXPECT_TRUE(platform.messages.isEmpty());
            EXPECT_EQ(scriptArguments(), c.arguments);
        }
    }
}

// The copy is found first because its folder is put at the front of PATH. PATH is restored right
// after the lookup, before the check, so a failing expectation cannot leave it changed.
TEST_F(LaunchTest, TheDesktopsTerminalIsFoundOnTheSearchPath) {
    const QByteArray path = qgetenv("PATH");
    const QString bin = tmp.path() + "/bin";
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::copy(script, bin + "/x-terminal-emulator"));
    qputenv("PATH", (bin + ":").toUtf8() + path);
    const QString terminal = XdgDirs::fromEnvironment().terminal;
    qputenv("PATH", path);
    EXPECT_EQ(terminal, bin + "/x-terminal-emulator");
}

// %u, %U and %f become the address as one argument, even inside a word such as --file=%f. The
// other codes are dropped, and %% becomes a single %. Without a field code the address goes last.
// A command with an open quote, an empty command, or one that starts with a field code gives
// nullopt.
TEST(ExecCommand, FieldCodesAndQuoting) {
    const QString url = "file:///a b/c.html";
    struct Case {
        QString exec;
        std::optional<QStringList> command;
    };
    const Case cases[] = {
        {"webview %u", QStringList{"webview", url}},
        {"webview %U", QStringList{"webview", url}},
        {"viewer %f --x", QStringList{"viewer", url, "--x"}},
        {"viewer --file=%f", QStringList{"viewer", "--file=" + url}},
        {"browser", QStringList{"browser", url}},      // no field code: the address goes last
        {"app %i %c %k %u", QStringList{"app", url}},  // other codes are dropped
        {"app 100%% %u", QStringList{"app", "100%", url}},
        {"\"/opt/my app/run\" \"a \\\"q\\\" \\$x\" %u", QStringList{"/opt/my app/run", "a \"q\" $x", url}},
        {"\"app\\sname\" %u", QStringList{"app name", url}},  // the value's own escape, then quoting
        {"\"/opt/app %u", std::nullopt},                      // open quote
        {"", std::nullopt},
        {"%u --x", std::nullopt},  // no program of its own
    };
    for (const Case& c : cases) EXPECT_EQ(execCommand(c.exec, url), c.command) << c.exec.toStdString();
}

TEST(WebSite, BaseAddressIsTheWebFolderBesideTheProgramAsAFileAddress) {
    // The web folder sits in resources beside the program's folder, and the space in the path is
    // percent-encoded in the file address.
    EXPECT_EQ(WebSiteBaseAddress("/opt/lace trove/bin/"), "file:///opt/lace%20trove/resources/web/");
}
