// A settings file the program cannot use as it likes: in a folder it may not
// write, a folder where the file should be, a NUL byte, 50 MB, binary garbage.
// The program starts, opens its main window, calculates, ends politely on
// SIGTERM, and every byte of the file it does not own stays as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <random>

#include "file_bytes.h"
#include "program_run.h"

namespace {

// Every byte of a literal, NULs included.
template <std::size_t N>
QByteArray literal(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

QByteArray garbage(qsizetype size, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

// Lines the program has no business with, among its own.
const QByteArray kForeign = "; kept by hand\r\n[Someone Else]\r\nkey = value ; with a comment\r\n";
const QByteArray kOwnSection = "[frm_spoke_len]\nTop=1500\nleft=450\nPlugin=keep me\n";

const QStringList kWork{QStringLiteral("click=frm_about/cmd_ok"),
                        QStringLiteral("click=frm_spoke_len/cmd_calc"), QStringLiteral("dump=frm_spoke_len"),
                        QStringLiteral("wait")};

struct Case {
    const char* name;
    std::function<void(ProgramFolder&)> prepare;  // makes the settings file (or what stands in its place)
    // Bytes that must stand in the file afterwards exactly as before, in order.
    std::function<QList<QByteArray>(ProgramFolder&)> kept;
    qint64 fileSizeLimit = 0;  // bytes the program may write into a file, 0: no limit
};

TEST(BadSettingsFile, TheProgramStartsWorksEndsAndLeavesForeignBytesAlone) {
    const QByteArray big = QByteArray("; padding\n").repeated(5 * 1024 * 1024);  // 50 MB
    const QByteArray junk = garbage(64 * 1024, 7);
    const Case cases[] = {
        {"in a read-only folder",
         [](ProgramFolder& p) {
             WriteFileBytes(p.path("lacetrov.ini"), kForeign + kOwnSection);
             QFile::setPermissions(p.bin,
                                   QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
         },
         [](ProgramFolder&) {
             return QList<QByteArray>{kForeign, "Plugin=keep me\n"};
         }},
        {"read-only itself",
         [](ProgramFolder& p) {
             WriteFileBytes(p.path("lacetrov.ini"), kForeign + kOwnSection);
             QFile::setPermissions(p.path("lacetrov.ini"), QFile::ReadOwner | QFile::ReadOther);
         },
         [](ProgramFolder&) { return QList<QByteArray>{kForeign + kOwnSection}; }},
        {"a folder",
         [](ProgramFolder& p) {
             ASSERT_TRUE(QDir().mkpath(p.path("lacetrov.ini")));
             WriteFileBytes(p.path("lacetrov.ini/inside"), kForeign);
         },
         [](ProgramFolder&) { return QList<QByteArray>{}; }},
        {"with a NUL byte",
         [](ProgramFolder& p) {
             WriteFileBytes(p.path("lacetrov.ini"), kForeign +
                                                        literal("[frm_spoke_len]\nTop=15\0zz\nleft=450\n") +
                                                        literal("; after\0the NUL\n"));
         },
         [](ProgramFolder&) {
             return QList<QByteArray>{kForeign, literal("; after\0the NUL\n")};
         }},
        {"of 50 MB",
         [&big](ProgramFolder& p) { WriteFileBytes(p.path("lacetrov.ini"), kOwnSection + big + kForeign); },
         [&big](ProgramFolder&) { return QList<QByteArray>{big + kForeign}; }},
        {"written under a file-size limit that stops the write",
         [](ProgramFolder& p) { WriteFileBytes(p.path("lacetrov.ini"), kForeign + kOwnSection); },
         [](ProgramFolder&) { return QList<QByteArray>{kForeign + kOwnSection}; }, 100},
        {"binary garbage", [&junk](ProgramFolder& p) { WriteFileBytes(p.path("lacetrov.ini"), junk); },
         [&junk](ProgramFolder&) { return QList<QByteArray>{junk}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        c.prepare(folder);
        folder.handToRunner();
        const bool wasDir = QFileInfo(folder.path("lacetrov.ini")).isDir();

        const ProgramRun r = folder.run(kWork, c.fileSizeLimit);
        if (r.skipped) GTEST_SKIP() << "cannot run as an unprivileged user here";
        EXPECT_TRUE(r.ready) << r.output.toStdString();
        EXPECT_TRUE(r.endedCleanly()) << r.describe();
        // The main window opened with its fields and calculated (no design yet, so it asks for a rim).
        EXPECT_NE(r.field(QStringLiteral("txt_rim_dia")), QStringLiteral("<none>")) << r.output.toStdString();
        EXPECT_TRUE(r.lines(QStringLiteral("MESSAGE "))
                        .contains(QStringLiteral("Rim diameter must be greater than zero")))
            << r.output.toStdString();
        for (const QString& m : r.lines(QStringLiteral("MESSAGE ")))
            EXPECT_FALSE(m.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << m.toStdString();

        if (wasDir) {
            EXPECT_TRUE(QFileInfo(folder.path("lacetrov.ini")).isDir());
            EXPECT_EQ(FileBytes(folder.path("lacetrov.ini/inside")), kForeign);
            continue;
        }
        const QByteArray after = FileBytes(folder.path("lacetrov.ini"));
        qsizetype from = 0;
        for (const QByteArray& piece : c.kept(folder)) {
            const qsizetype at = after.indexOf(piece, from);
            EXPECT_GE(at, 0) << "lost: " << piece.left(60).toStdString();
            if (at >= 0) from = at + piece.size();
        }
    }
}

}  // namespace
