// Where the program keeps its files when it is installed and when it runs from
// a folder of its own, and a design file named on the command line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "document/default_design.h"
#include "document/design_file.h"
#include "document/ini_file.h"
#include "file_bytes.h"
#include "main_window_harness.h"
#include "system/program_files.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The shipped design with another rim, so the test sees which file was read.
bool writeDesign(const QString& path, const char* rimDiameter) {
    WheelDesign d = DefaultWheelDesign();
    d.rimDiameter = QString::fromLatin1(rimDiameter);
    return WriteDesignFile(path, d, DefaultCalculatorFields(), QStringLiteral(".")) == DesignWriteStatus::Ok;
}

TEST(ProgramFiles, InstalledProgramsKeepTheirUsersFilesInTheUsersFolder) {
    QTemporaryDir tmp;
    const QString program = tmp.filePath(QStringLiteral("bin/"));
    const QString user = tmp.filePath(QStringLiteral("config/lacetrove/"));
    struct Case {
        bool installed;  // the install's marker beside the program
        bool writable;
        bool userHasDesign;
        QString settings, start, own;
    };
    const Case cases[] = {
        // A build tree or a portable copy: everything beside the program, whatever the user folder holds.
        {false, true, false, program + "lacetrov.ini", program + "default.spk", program + "default.spk"},
        {false, true, true, program + "lacetrov.ini", program + "default.spk", program + "default.spk"},
        // A copy in a folder this user may not write: the user's folder.
        {false, false, false, user + "lacetrov.ini", program + "default.spk", user + "default.spk"},
        // Installed: the shipped design until the user saves one of their own.
        {true, false, false, user + "lacetrov.ini", program + "default.spk", user + "default.spk"},
        {true, false, true, user + "lacetrov.ini", user + "default.spk", user + "default.spk"},
        // Installed and run by the superuser, who may write the folder: the superuser's own folder all the
        // same.
        {true, true, false, user + "lacetrov.ini", program + "default.spk", user + "default.spk"},
        {true, true, true, user + "lacetrov.ini", user + "default.spk", user + "default.spk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "installed " << c.installed << ", writable " << c.writable
                                          << ", user design " << c.userHasDesign);
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(program);
        if (c.installed) {
            ASSERT_TRUE(writeFile(program + kInstalledMarker, "installed\n"));
        }
        RecordingPlatform platform;
        platform.folder = program;
        platform.user = tmp.filePath(QStringLiteral("config/lacetrove"));  // no separator: one is added
        platform.programFolderWritable = c.writable;
        if (c.userHasDesign) {
            QDir().mkpath(user);
            ASSERT_TRUE(writeFile(user + "default.spk", "Lacetrove 0.300\r\n"));
        }
        const ProgramFiles files = FindProgramFiles(platform);
        EXPECT_EQ(files.besideProgram(), !c.installed && c.writable);
        EXPECT_EQ(files.programFolder, program);
        EXPECT_EQ(files.settingsFile(), c.settings);
        EXPECT_EQ(files.startDesign(), c.start);
        EXPECT_EQ(files.ownDesign(), c.own);
    }
}

TEST(ProgramFiles, TheCommandLineNamesOneDesignFileAsAFullPath) {
    const QString here = QDir::currentPath();
    struct Case {
        QStringList arguments;
        QString file;
    };
    const Case cases[] = {
        {{"lacetrove"}, ""},
        {{}, ""},
        {{"lacetrove", "/designs/Road Wheel.spk"}, "/designs/Road Wheel.spk"},
        {{"lacetrove", "wheel.spk"}, here + "/wheel.spk"},
        {{"lacetrove", "", "/designs/a.spk", "/designs/b.spk"}, "/designs/a.spk"},
        // "--" ends the options: a file may start with "-", and may be named "--".
        {{"lacetrove", "--", "-rear.spk"}, here + "/-rear.spk"},
        {{"lacetrove", "--", "--"}, here + "/--"},
        {{"lacetrove", "--"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesignFileArgument(c.arguments), c.file) << c.arguments.join(',').toStdString();
}

class InstalledProgram : public ::testing::Test, protected MainWindowHarness {
  protected:
    QString programFile(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString userFile(const char* name) const {
        return dir.root.filePath(QStringLiteral("config/lacetrove/")) + QString::fromLatin1(name);
    }
    void SetUp() override {
        platform.programFolderWritable = false;
        ASSERT_EQ(WriteDefaultDesignFile(programFile("default.spk")), DesignWriteStatus::Ok);
        // The program folder's settings belong to nobody in particular: an installed program ignores them.
        ASSERT_TRUE(
            writeFile(programFile("lacetrov.ini"),
                      "[Pattern Explorer]\nNearSpokeColor=255\n[frm_spoke_len]\ntop=1500\nleft=1500\n"));
    }
    void TearDown() override { close(); }
};

TEST_F(InstalledProgram, FirstStartReadsTheShippedDesignAndKeepsSettingsAndSavesInTheUsersFolder) {
    const QByteArray programSettings = FileBytes(programFile("lacetrov.ini"));
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->txt_rim_dia->text(), "602");
    EXPECT_EQ(w->windowTitle(), DesignCaption(programFile("default.spk")));
    EXPECT_EQ(owner->globals().NearSpokeColor, 0u);  // not the program folder's 255
    EXPECT_TRUE(QFileInfo(userFile("")).isDir());    // made for the settings the close writes

    // Save proposes the user's own "default.spk", not the read-only one that was read.
    platform.fileAnswers.push_back(std::nullopt);
    w->mnu_save_Click();
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(platform.fileDialogs[0].fileName, userFile("default.spk"));

    owner->globals().NearSpokeColor = 16711680;
    w->close();
    EXPECT_EQ(ReadIniString("Pattern Explorer", "NearSpokeColor", "", userFile("lacetrov.ini")), "16711680");
    EXPECT_EQ(FileBytes(programFile("lacetrov.ini")), programSettings);
}

TEST_F(InstalledProgram, TheUsersOwnDesignAndSettingsComeBackAtTheNextStart) {
    QDir().mkpath(userFile(""));
    ASSERT_TRUE(writeDesign(userFile("default.spk"), "584"));
    ASSERT_TRUE(writeFile(userFile("lacetrov.ini"), "[Pattern Explorer]\nFarSpokeColor=255\n"));
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->txt_rim_dia->text(), "584");
    EXPECT_EQ(w->windowTitle(), DesignCaption(userFile("default.spk")));
    EXPECT_EQ(owner->globals().FarSpokeColor, 255u);
    EXPECT_EQ(owner->globals().IniFilePath, userFile("lacetrov.ini"));
}

TEST_F(InstalledProgram, AWritableProgramFolderKeepsEveryFileBesideTheProgram) {
    platform.programFolderWritable = true;
    QDir().mkpath(userFile(""));
    ASSERT_TRUE(writeDesign(userFile("default.spk"), "584"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->txt_rim_dia->text(), "602");
    EXPECT_EQ(owner->globals().NearSpokeColor, 255u);
    EXPECT_EQ(owner->globals().DesignFilePath, programFile("default.spk"));
    w->close();
    EXPECT_FALSE(QFile::exists(userFile("lacetrov.ini")));
    EXPECT_TRUE(FileBytes(programFile("lacetrov.ini")).contains("FarSpokeColor=65280"));
}

// The program as it starts: the about box, then its "OK" opens the main window.
class CommandLineDesign : public ::testing::Test, protected MainWindowHarness {
  protected:
    void SetUp() override {
        ASSERT_EQ(WriteDefaultDesignFile(dir.filePath(QStringLiteral("default.spk"))), DesignWriteStatus::Ok);
    }
    void TearDown() override { close(); }

    void startWith(const QString& file) {
        start();
        Form* about = StartProgram(*owner, {QStringLiteral("lacetrove"), file});
        ASSERT_NE(about, nullptr);
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmd_ok"));
        ASSERT_NE(ok, nullptr);
        ok->click();
        w = owner->find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
        ASSERT_NE(w, nullptr);
    }

    // What the Load command shows for the file, from a program started without one.
    QStringList loadEvents(const QString& file) {
        start();
        w = load<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
        platform.clear();
        platform.fileAnswers.push_back(file);
        w->mnu_load_Click();
        const QStringList events = platform.events;
        close();
        platform.clear();
        return events;
    }
};

TEST_F(CommandLineDesign, ADesignFileOpensAfterTheDefaultDesignAsLoadOpensIt) {
    const QString path = dir.root.filePath(QStringLiteral("Track Wheel.spk"));
    ASSERT_TRUE(writeDesign(path, "584"));
    startWith(path);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->txt_rim_dia->text(), "584");
    EXPECT_EQ(w->windowTitle(), DesignCaption(path));
    EXPECT_EQ(owner->globals().DesignFilePath, path);
    EXPECT_TRUE(w->lbl_corrected_spoke_len->text().startsWith("18 off, "))
        << w->lbl_corrected_spoke_len->text().toStdString();

    // Save and Load now propose the file that was opened.
    platform.fileAnswers.push_back(std::nullopt);
    w->mnu_load_Click();
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(platform.fileDialogs[0].fileName, path);
}

TEST_F(CommandLineDesign, ABadFileGivesTheLoadCommandsMessagesOnceOverTheDefaultDesign) {
    const QString missing = dir.root.filePath(QStringLiteral("gone.spk"));
    const QString notDesign = dir.root.filePath(QStringLiteral("notes.spk"));
    ASSERT_TRUE(writeFile(notDesign, "shopping list\r\n"));
    // Reads well, but its calculation refuses it: its message comes once, from the one calculation.
    const QString noRim = dir.root.filePath(QStringLiteral("no rim.spk"));
    ASSERT_TRUE(writeDesign(noRim, ""));
    for (const QString& file : {missing, notDesign, noRim}) {
        SCOPED_TRACE(file.toStdString());
        const QStringList expected = loadEvents(file);
        ASSERT_FALSE(expected.isEmpty());
        startWith(file);
        EXPECT_EQ(platform.events, expected);
        EXPECT_EQ(owner->globals().DesignFilePath, file);
        if (file != noRim) {
            // The default design stays.
            EXPECT_EQ(w->txt_rim_dia->text(), "602");
            EXPECT_EQ(w->windowTitle(), DesignCaption(dir.filePath(QStringLiteral("default.spk"))));
        }
        close();
        platform.clear();
    }
}

}  // namespace
