// Design files through the program's own windows in a child process: a save
// that cannot be written (a new file in a read-only folder, a read-only file, a
// file-size limit reached midway) keeps the previous file byte for byte and
// says "Error saving "; a writable file in a read-only folder is rewritten
// where it stands; a broken, empty, huge, BOM-led or LF-only design at
// start-up ("default.spk") or through Load either loads as the good file does
// or leaves every field as it was, with the message that tells why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <functional>
#include <random>

#include "document/default_design.h"
#include "document/design_file.h"
#include "file_bytes.h"
#include "program_run.h"

namespace {

QByteArray goodDesign() {
    return DesignFileBytes(DefaultWheelDesign(), DefaultCalculatorFields(), QStringLiteral("."));
}

QMap<QString, QString> fields(const ProgramRun& r) {
    QMap<QString, QString> found;
    for (const QString& l : r.lines(QStringLiteral("FIELD ")))
        found.insert(l.section(QLatin1Char('='), 0, 0), l);
    return found;
}

bool commandsMissing(const ProgramRun& r) {
    return r.output.contains(QLatin1String("DISABLED frm_spoke_len/cmd_"));
}

const QString kOk = QStringLiteral("click=frm_about/cmd_ok");
const QString kDump = QStringLiteral("dump=frm_spoke_len");

const QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadOther;
const QFile::Permissions kReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions kFolder = kReadOnlyFolder | QFile::WriteOwner;

// A program folder whose "default.spk" is a whole design, so that Save has
// something to write, and a folder "designs" beside it for the saved files.
struct SaveFolder : ProgramFolder {
    QString designs = dir.filePath(QStringLiteral("designs"));
    SaveFolder() {
        QDir().mkpath(designs);
        WriteFileBytes(path(QStringLiteral("default.spk")), goodDesign());
    }
    QString design(const char* name) const { return designs + QLatin1Char('/') + QLatin1String(name); }
    static QStringList saveAs(const QString& file) {
        return {QStringLiteral("file=") + file, QStringLiteral("click=frm_spoke_len/cmd_save")};
    }
};

TEST(FailedSave, KeepsThePreviousFileAndSaysSo) {
    const QByteArray previous = "the previous design, kept\r\n";
    struct Case {
        const char* name;
        bool hasPrevious;
        QFile::Permissions folderMode, fileMode;
        qint64 fileSizeLimit;
    };
    const Case cases[] = {
        {"a new file in a read-only folder", false, kReadOnlyFolder, kReadWrite, 0},
        {"onto a read-only file", true, kFolder, kReadOnly, 0},
        {"onto a read-only file in a read-only folder", true, kReadOnlyFolder, kReadOnly, 0},
        {"past a file-size limit", true, kFolder, kReadWrite, 64},
        // Rewritten where it stands: the limit stops it before the old bytes change.
        {"past a file-size limit in a read-only folder", true, kReadOnlyFolder, kReadWrite, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder folder;
        const QString path = folder.design("wheel.spk");
        if (c.hasPrevious) WriteFileBytes(path, previous);
        folder.handToRunner();
        if (c.hasPrevious) QFile::setPermissions(path, c.fileMode);
        QFile::setPermissions(folder.designs, c.folderMode);

        const ProgramRun r =
            folder.run(QStringList{kOk} + SaveFolder::saveAs(path) + QStringList{kDump}, c.fileSizeLimit);
        if (r.skipped) GTEST_SKIP() << "cannot run as an unprivileged user here";
        ASSERT_FALSE(commandsMissing(r)) << r.output.toStdString();
        EXPECT_TRUE(r.ready) << r.output.toStdString();
        EXPECT_TRUE(r.endedCleanly()) << r.describe();
        EXPECT_TRUE(r.lines(QStringLiteral("MESSAGE ")).contains(QStringLiteral("Error saving ") + path))
            << r.output.toStdString();
        QFile::setPermissions(folder.designs, kFolder);
        // No temporary file is left behind, and a new file is not begun.
        const QStringList expected = c.hasPrevious ? QStringList{QStringLiteral("wheel.spk")} : QStringList();
        EXPECT_EQ(QDir(folder.designs).entryList(QDir::Files | QDir::Hidden), expected);
        if (c.hasPrevious) {
            EXPECT_EQ(FileBytes(path), previous);
        }
    }
}

TEST(SaveInPlace, AWritableFileInAReadOnlyFolderGetsTheDesign) {
    // Shorter and longer than the design, so that the file grows and shrinks.
    const struct {
        const char* name;
        QByteArray previous;
    } cases[] = {
        {"shorter before", "the previous design\r\n"},
        {"longer before", goodDesign() + QByteArray(3000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder folder;
        const QString path = folder.design("wheel.spk");
        // The same design saved into a folder that takes new files, for its bytes.
        const QString free = folder.dir.filePath(QStringLiteral("free.spk"));
        WriteFileBytes(path, c.previous);
        folder.handToRunner();
        QFile::setPermissions(path, kReadWrite);
        QFile::setPermissions(folder.designs, kReadOnlyFolder);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

        const ProgramRun r = folder.run(QStringList{kOk} + SaveFolder::saveAs(free) +
                                        SaveFolder::saveAs(path) + QStringList{kDump});
        if (r.skipped) GTEST_SKIP() << "cannot run as an unprivileged user here";
        EXPECT_TRUE(r.ready) << r.output.toStdString();
        EXPECT_TRUE(r.endedCleanly()) << r.describe();
        EXPECT_FALSE(r.output.contains(QLatin1String("MESSAGE Error saving"))) << r.output.toStdString();
        EXPECT_TRUE(r.lines(QStringLiteral("CAPTION ")).contains(DesignCaption(path)))
            << r.output.toStdString();
        const QByteArray saved = FileBytes(free);
        ASSERT_TRUE(saved.startsWith("Lacetrove 0.300\r\n")) << saved.constData();
        EXPECT_EQ(FileBytes(path), saved);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a replacement
        const QFile::Permissions modeBits = kReadWrite | QFile::ReadGroup | QFile::WriteGroup |
                                            QFile::WriteOther | QFile::ExeOwner | QFile::ExeOther;
        EXPECT_EQ(QFile::permissions(path) & modeBits, kReadWrite);
        QFile::setPermissions(folder.designs, kFolder);
        EXPECT_EQ(QDir(folder.designs).entryList(QDir::Files | QDir::Hidden), QStringList{"wheel.spk"});
    }
}

TEST(BadDesignFile, LoadsAsTheGoodFileOrChangesNothing) {
    const QByteArray good = goodDesign();
    QByteArray garbage(4096, '\0');
    std::mt19937 rng(11);
    for (char& ch : garbage) ch = char(rng());
    QByteArray lf = good;
    lf.replace("\r\n", "\n");
    // Loads: as the good file. Otherwise the fields stay as they were, with the message.
    enum class Outcome { Loads, NotADesign, CannotOpen };
    struct Case {
        const char* name;
        QByteArray bytes;
        Outcome expected;
    };
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2), Outcome::CannotOpen},
        {"truncated inside a line", good.left(good.indexOf('\n', good.size() / 3) - 2), Outcome::CannotOpen},
        {"binary", garbage, Outcome::NotADesign},
        {"headed binary", good.left(good.indexOf('\n') + 1) + garbage, Outcome::CannotOpen},
        {"empty", QByteArray(), Outcome::CannotOpen},
        // What follows the design's last item is not read.
        {"huge", good + QByteArray("0\r\n").repeated(50 * 1024 * 1024 / 3), Outcome::Loads},
        {"led by a BOM", QByteArray("\xEF\xBB\xBF") + good, Outcome::NotADesign},
        {"with LF line ends", lf, Outcome::Loads},
    };

    // What the main window shows with no design and with the good one, at start-up and through Load.
    struct Way {
        const char* name;
        std::function<QStringList(ProgramFolder&, const QString&)> steps;  // given the file to read
        bool atStart;
    };
    const Way ways[] = {
        // A cancelled Load tells whether the program reads designs at all yet.
        {"at start-up",
         [](ProgramFolder&, const QString&) {
             return QStringList{kOk, QStringLiteral("file="), QStringLiteral("click=frm_spoke_len/cmd_load"),
                                kDump};
         },
         true},
        {"through Load",
         [](ProgramFolder&, const QString& path) {
             return QStringList{kOk, QStringLiteral("file=") + path,
                                QStringLiteral("click=frm_spoke_len/cmd_load"), kDump};
         },
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const auto runWith = [&way](const QByteArray* bytes) {
            ProgramFolder folder;
            const QString path = way.atStart ? folder.path(QStringLiteral("default.spk"))
                                             : folder.dir.filePath(QStringLiteral("wheel.spk"));
            if (bytes) WriteFileBytes(path, *bytes);
            folder.handToRunner();
            return folder.run(way.steps(folder, path));
        };
        const ProgramRun none = runWith(nullptr);
        if (none.skipped) GTEST_SKIP() << "cannot run as an unprivileged user here";
        ASSERT_FALSE(commandsMissing(none)) << none.output.toStdString();
        const ProgramRun loaded = runWith(&good);
        ASSERT_TRUE(loaded.endedCleanly()) << loaded.describe();
        ASSERT_NE(fields(none), fields(loaded)) << "the good design changes nothing";

        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const ProgramRun r = runWith(&c.bytes);
            EXPECT_TRUE(r.ready) << r.output.toStdString();
            EXPECT_TRUE(r.endedCleanly()) << r.describe();
            // What was said about this file (a Load also follows the start-up's word about a missing
            // default.spk).
            const QString name = way.atStart ? QStringLiteral("default.spk") : QStringLiteral("wheel.spk");
            bool cannotOpen = false, notADesign = false;
            for (const QString& m : r.lines(QStringLiteral("MESSAGE "))) {
                cannotOpen =
                    cannotOpen || (m.startsWith(QLatin1String("Error opening ")) && m.endsWith(name));
                notADesign = notADesign || m == QLatin1String("Not a valid Lacetrove file!");
            }
            EXPECT_EQ(cannotOpen, c.expected == Outcome::CannotOpen) << r.output.toStdString();
            EXPECT_EQ(notADesign, c.expected == Outcome::NotADesign) << r.output.toStdString();
            EXPECT_EQ(fields(r), fields(c.expected == Outcome::Loads ? loaded : none));
        }
    }
}

}  // namespace
