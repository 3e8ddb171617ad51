/*
 * Tests ReadIniString, WriteIniString and the IniFile class against real files in a temporary
 * folder. A fixture writes exact bytes to lacetrov.ini, reads them back and reports mode bits, so
 * each test compares the precise bytes a call leaves behind. The cases cover the reading rules
 * (names without regard to case, first match wins, trimming, a cut at 49 characters), edits that
 * change only the line of the value, files holding binary data or NUL bytes, and writes into
 * places that can't be written. IniFile loads the file once, answers reads, keeps set values until
 * save, and its write keeps what another writer put in the file after the load.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <vector>

#include "document/ini_file.h"

namespace {

// Each test gets a fresh QTemporaryDir, so no file is shared between tests.
class IniFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Declared after dir because members are initialised in declaration order; the other way
    // round, filePath would run on a QTemporaryDir not yet built.
    QString path = dir.filePath(QStringLiteral("lacetrov.ini"));

    // Replaces the whole file with the given bytes; a failed ASSERT here returns from this helper
    // only, not from the calling test.
    void write(const QByteArray& contents) {
        QFile f(path);
        // WriteOnly truncates, so nothing from an earlier case survives.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    // The mode bits alone, without what the system would let this user do.
    static QFileDevice::Permissions mode(const QString& p) {
        // With the user flags masked, a file set to ReadOwner, WriteOwner and ReadOther compares
        // equal to exactly that set.
        return QFile::permissions(p) &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }
    QByteArray contents() {
        QFile f(path);
        // A missing or unopenable file gives empty bytes, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The file does not exist yet; the first write must create it, the second add to the same section,
// the third start a second section.
TEST_F(IniFileTest, WriteCreatesFileSectionAndKey) {
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "top", "1200", path));
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "left", "3000", path));
    ASSERT_TRUE(WriteIniString("Pattern Explorer", "NearSpokeColor", "255", path));
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "0", path), "1200");
    EXPECT_TRUE(contents().contains("[Pattern Explorer]"));
    EXPECT_TRUE(contents().contains("top=1200"));

    // Another INI reader reads it the same way.
    QSettings other(path, QSettings::IniFormat);
    // QSettings addresses a key as section/key.
    EXPECT_EQ(other.value("frm_spoke_len/left").toString(), "3000");
    EXPECT_EQ(other.value("Pattern Explorer/NearSpokeColor").toString(), "255");
}

TEST_F(IniFileTest, WriteReplacesAKeyOfOtherCaseAndKeepsTheRest) {
    // The file spells the names in mixed case and the call in lower case: the write must find Left
    // under Pattern Explorer and replace it rather than add a second key.
    write("; settings of Lacetrove\n[Pattern Explorer]\nLeft=1080\nTop=1515\n\n[Other]\nkeep=me\n");
    ASSERT_TRUE(WriteIniString("pattern explorer", "left", "2000", path));
    const QByteArray after = contents();
    EXPECT_EQ(ReadIniString("Pattern Explorer", "Left", "", path), "2000");
    // "eft=" matches both Left= and left=, so a count of one proves no duplicate was added under
    // either spelling.
    EXPECT_EQ(after.count("eft="), 1) << after.constData();
    EXPECT_TRUE(after.contains("; settings of Lacetrove"));
    EXPECT_TRUE(after.contains("Top=1515"));
    EXPECT_TRUE(after.contains("keep=me"));
}

TEST_F(IniFileTest, GarbageFileGivesDefaults) {
    QByteArray junk;
    // 37 is odd, so i*37 mod 256 runs through all 256 byte values in each block of 256, including
    // NUL, CR, LF, '[' and '='.
    for (int i = 0; i < 4096; ++i) junk.append(char((i * 37) % 256));
    write(junk);
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "65280", path), "65280");
}

// Places no user can write to, the superuser neither. A read-only file and a
// read-only folder have tests of their own below.
TEST_F(IniFileTest, FailedWriteIsQuietAndDamagesNothing) {
    write("[frm_spoke_len]\ntop=5\n");
    // The first path names a folder that does not exist; the second puts a file inside
    // lacetrov.ini, which is a file and not a folder.
    for (const char* where : {"missing/lacetrov.ini", "lacetrov.ini/lacetrov.ini"}) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(WriteIniString("frm_spoke_len", "top", "99", dir.filePath(QString::fromLatin1(where))));
        EXPECT_EQ(contents(), QByteArray("[frm_spoke_len]\ntop=5\n"));
        // Only the ini file remains: a failed write leaves no temporary or partial file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"lacetrov.ini"});
    }
}

// Each loss the whole-file rewrite caused: the writes run three times, as on
// three closes, and the file must end exactly as expected, not growing.
struct Write {
    const char *section, *key, *value;
};
// One edit scenario: the bytes before, the writes applied in order, and the exact bytes expected
// after.
struct EditCase {
    const char* name;
    QByteArray before;
    std::vector<Write> writes;
    QByteArray after;
};

TEST_F(IniFileTest, WritesChangeOnlyTheLineOfTheValue) {
    // The length is needed: without it the constructor stops at the NUL and keeps only "x=a".
    const QByteArray nul("x=a\0b", 5);
    const std::vector<EditCase> cases = {
        {"NUL byte with data after it",
         "[Other]\r\n" + nul + "\r\n[frm_spoke_len]\r\ntop=300\r\nleft=450\r\n",
         {{"frm_spoke_len", "top", "1200"}},
         "[Other]\r\n" + nul + "\r\n[frm_spoke_len]\r\ntop=1200\r\nleft=450\r\n"},
        {"header without its bracket",
         "[frm_spoke_len\ntop=300\n[Pattern Explorer]\nTop=1515\n",
         {{"frm_spoke_len", "top", "1200"}, {"frm_spoke_len", "left", "3000"}},
         "[frm_spoke_len\ntop=1200\nleft=3000\n[Pattern Explorer]\nTop=1515\n"},
        {"final comment",
         "[frm_spoke_len]\ntop=1\n; written by hand",
         {{"frm_spoke_len", "left", "2"}, {"Pattern Explorer", "NearSpokeColor", "255"}},
         "[frm_spoke_len]\ntop=1\nleft=2\n; written by hand\n[Pattern Explorer]\nNearSpokeColor=255"},
        {"CR LF line ends",
         "[frm_spoke_len]\r\ntop=1\r\n",
         {{"frm_spoke_len", "left", "2"}, {"Pattern Explorer", "FarSpokeColor", "65280"}},
         "[frm_spoke_len]\r\ntop=1\r\nleft=2\r\n[Pattern Explorer]\r\nFarSpokeColor=65280\r\n"},
        {"CR line ends", "[a]\rx=1\r", {{"a", "y", "2"}}, "[a]\rx=1\ry=2\r"},
        {"blanks around =",
         "[frm_spoke_len]\r\nleft = 5\r\n  top\t=  7  \r\n",
         {{"frm_spoke_len", "top", "1200"}},
         "[frm_spoke_len]\r\nleft = 5\r\n  top\t=  1200  \r\n"},
        {"no blank lines added",
         "[a]\nx=1\n\n[b]\ny=2\n",
         {{"a", "z", "3"}, {"c", "k", "v"}},
         "[a]\nx=1\nz=3\n\n[b]\ny=2\n[c]\nk=v\n"},
        {"key keeps its spelling",
         "[frm_spoke_len]\ntop=1\n",
         {{"FRM_SPOKE_LEN", "Top", "5"}, {"frm_spoke_len", "Left", "6"}},
         "[frm_spoke_len]\ntop=5\nLeft=6\n"},
        {"empty value", "[a]\nx=\ny=   \n", {{"a", "x", "1"}, {"a", "y", "2"}}, "[a]\nx=1\ny=2\n"},
        {"last line without line end", "[a]\r\nx=1", {{"a", "y", "2"}}, "[a]\r\nx=1\r\ny=2"},
        {"section with nothing but its header", "[a]\n[b]\nz=0\n", {{"a", "x", "1"}}, "[a]\nx=1\n[b]\nz=0\n"},
        {"first of two matching sections",
         "[a]\nx=1\n[A]\nx=2\n",
         {{"a", "x", "9"}, {"a", "y", "8"}},
         "[a]\nx=9\ny=8\n[A]\nx=2\n"},
        {"new file",
         "",
         {{"frm_spoke_len", "top", "1200"}, {"frm_spoke_len", "left", "3000"}},
         "[frm_spoke_len]\ntop=1200\nleft=3000\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first, and skipping write for an empty before, makes the "new file" case start
        // with no file at all.
        QFile::remove(path);
        if (!c.before.isEmpty()) write(c.before);
        // After the first run every key is present, so later runs must leave the bytes as they
        // are; a write that appended again would make the file grow.
        for (int run = 0; run < 3; ++run)
            for (const Write& w : c.writes) EXPECT_TRUE(WriteIniString(w.section, w.key, w.value, path));
        EXPECT_EQ(contents(), c.after);
    }
}

TEST_F(IniFileTest, ValueAfterANulByteIsRead) {
    // "; notes\n" is 8 bytes, so the NUL sits at offset 3008 with 1000 more bytes and the sections
    // after it; reading must not stop at the NUL.
    QByteArray data = "; notes\n" + QByteArray(3000, 'n') + QByteArray(1, '\0') + QByteArray(1000, 'z');
    data += "\n[frm_spoke_len]\ntop=1200\nleft=3000\n";
    write(data);
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "0", path), "1200");
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "left", "450", path));
    // The write must change only left=3000 to left=450 and keep every other byte, the NUL and the
    // junk included.
    data.replace("left=3000", "left=450");
    EXPECT_EQ(contents(), data);
}

struct ReadCase {
    const char* name;
    QByteArray file;
    const char *section, *key, *defaultValue;
    QByteArray expected;
};

TEST_F(IniFileTest, ReadsFollowTheProfileRules) {
    // Sixty characters, more than the 49 a read returns.
    const QByteArray sixty(60, 'v');
    const std::vector<ReadCase> cases = {
        {"60 characters come back as 49", "[a]\nk=" + sixty + "\n", "a", "k", "", QByteArray(49, 'v')},
        // A character of two UTF-16 units at the cut is left out whole.
        {"no half character at the cut", "[a]\nk=" + QByteArray(48, 'v') + "\xF0\x9F\x9A\xB2w\n", "a", "k",
         "", QByteArray(48, 'v')},
        {"a whole character before the cut", "[a]\nk=" + QByteArray(47, 'v') + "\xF0\x9F\x9A\xB2w\n", "a",
         "k", "", QByteArray(47, 'v') + "\xF0\x9F\x9A\xB2"},
        {"blanks trimmed", "[Pattern Explorer]\nNearSpokeColor=  255  \n", "Pattern Explorer",
         "NearSpokeColor", "0", "255"},
        {"blanks at the cut trimmed", "[a]\nk=" + QByteArray(45, 'v') + "    w\n", "a", "k", "",
         QByteArray(45, 'v')},
        {"present and empty is not the default", "[frm_spoke_len]\ntop=\n", "frm_spoke_len", "top", "0", ""},
        {"missing key gives the default trimmed", "[frm_spoke_len]\nleft=1\n", "frm_spoke_len", "top", " 0 ",
         "0"},
        {"missing section gives the default", "[Pattern Explorer]\nNearSpokeColor=255\n", "Pattern Explorer",
         "FarSpokeColor", "65280", "65280"},
        {"names without regard to case", "[FRM_Spoke_Len]\nTOP=7\n", "frm_spoke_len", "top", "0", "7"},
        {"first matching section wins", "[a]\nk=1\n[A]\nk=2\nonly=3\n", "a", "k", "", "1"},
        {"a later matching section is not searched", "[a]\nk=1\n[A]\nonly=3\n", "a", "only", "none", "none"},
        {"first matching key wins", "[a]\nK=1\nk=2\n", "a", "k", "", "1"},
        {"blanks around names", "  [ a ]  \n  k  =  5\n", "a", "k", "", "5"},
        {"keys before any section belong to none", "k=1\n[a]\n", "a", "k", "none", "none"},
        {"a comment is no key", "[a]\n;k=1\n", "a", ";k", "none", "none"},
        {"header without bracket", "[a\nk=4\n", "a", "k", "", "4"},
        {"a NUL ends a value",
         QByteArray("[a]\nk=12\0"
                    "34\n",
                    12),
         "a", "k", "", "12"},
        {"lone CR ends a line", "[a]\rk=6\r[b]\rk=7", "b", "k", "", "7"},
        {"value with = in it", "[a]\nk=x=y\n", "a", "k", "", "x=y"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // write replaces the file for each case; the expected bytes are decoded as UTF-8 to
        // compare with the QString result.
        write(c.file);
        EXPECT_EQ(ReadIniString(c.section, c.key, c.defaultValue, path), QString::fromUtf8(c.expected));
    }
    QFile::remove(path);
    // With the file removed, the default comes back.
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "65280", path), "65280");  // no file
    // The default is cut to 49 characters just as a stored value is.
    EXPECT_EQ(ReadIniString("a", "k", QString(60, QLatin1Char('d')), path), QString(49, QLatin1Char('d')));
}

TEST_F(IniFileTest, BinaryGarbageIsKeptAndAppendedTo) {
    QByteArray junk;
    quint32 x = 12345;
    // Each step is x*1103515245+12345 in unsigned 32-bit arithmetic, which wraps, so the same
    // 200000 bytes come out on every run; the top byte of each state is kept.
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        junk.append(char(x >> 24));
    }
    // The cut header has no closing bracket and no line end, so it ends the file in mid-line.
    junk += "\n[frm_spoke_len";  // a header cut off at the end of the file
    write(junk);
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "65280", path), "65280");
    ASSERT_TRUE(WriteIniString("Pattern Explorer", "FarSpokeColor", "255", path));
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "top", "10", path));
    const QByteArray after = contents();
    // The writes go after the junk; the original bytes stay as an exact prefix.
    EXPECT_TRUE(after.startsWith(junk));
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "", path), "255");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", path), "10");
}

TEST_F(IniFileTest, OneLoadAnswersEveryReadAndOneSaveWritesEveryKey) {
    write("[Pattern Explorer]\r\nNearSpokeColor=255\r\n[frm_spoke_len]\r\ntop=1\r\n");
    // The file is read once here; the later reads and sets work on this loaded copy.
    IniFile ini(path);
    EXPECT_EQ(ini.read("Pattern Explorer", "NearSpokeColor", "0"), "255");
    EXPECT_EQ(ini.read("frm_spoke_len", "top", "0"), "1");
    // set records the new value only; the file stays as it was until save.
    EXPECT_TRUE(ini.set("Pattern Explorer", "NearSpokeColor", "16711680"));
    EXPECT_TRUE(ini.set("Pattern Explorer", "FarSpokeColor", "65280"));
    EXPECT_TRUE(ini.set("frm_spoke_len", "top", "1200"));
    EXPECT_TRUE(ini.set("frm_spoke_len", "left", "3000"));
    // A pending edit is already visible to read.
    EXPECT_EQ(ini.read("frm_spoke_len", "left", "0"), "3000");  // edits are read back before the save
    EXPECT_EQ(contents(), "[Pattern Explorer]\r\nNearSpokeColor=255\r\n[frm_spoke_len]\r\ntop=1\r\n");
    // One save writes all four values: two replaced in place, FarSpokeColor after NearSpokeColor
    // and left after top, all with the file's CR LF line ends.
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(contents(),
              "[Pattern Explorer]\r\nNearSpokeColor=16711680\r\nFarSpokeColor=65280\r\n"
              "[frm_spoke_len]\r\ntop=1200\r\nleft=3000\r\n");
}

TEST_F(IniFileTest, AWriterLoadedEarlierKeepsTheOtherWritersValues) {
    write("[frm_spoke_len]\ntop=1\n");
    // Loaded while top is still 1.
    IniFile explorer(path);
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "top", "1200", path));  // the main window closes first
    // write goes to the file at once and must not put back the stale top=1 from its loaded copy:
    // the result keeps top=1200 from the other writer.
    ASSERT_TRUE(explorer.write("Pattern Explorer", "Top", "1515"));
    EXPECT_EQ(contents(), "[frm_spoke_len]\ntop=1200\n[Pattern Explorer]\nTop=1515\n");
}

// The other writer's edit is the same size: only the file's time tells.
TEST_F(IniFileTest, AnEditOfTheSameSizeByAnotherWriterIsKept) {
    write("[frm_spoke_len]\ntop=1\n");
    IniFile explorer(path);
    const QDateTime loaded = QFileInfo(path).lastModified();
    // top=1 and top=2 have the same length, so the size alone can't show the change.
    write("[frm_spoke_len]\ntop=2\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Moves the time 10 seconds past the load, so the change shows even when both writes would
        // fall on the same timestamp.
        ASSERT_TRUE(f.setFileTime(loaded.addSecs(10), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(explorer.write("Pattern Explorer", "Top", "1515"));
    EXPECT_EQ(contents(), "[frm_spoke_len]\ntop=2\n[Pattern Explorer]\nTop=1515\n");
}

TEST_F(IniFileTest, NothingCanStartALineOfItsOwn) {
    write("[a]\nk=1\n");
    // Each call puts a line break, a bracket, an '=' or a NUL where it could start or split a
    // line; all must fail and leave the file as it was.
    EXPECT_FALSE(WriteIniString("a", "k", "2\n[b]", path));
    EXPECT_FALSE(WriteIniString("a]\n[b", "k", "2", path));
    EXPECT_FALSE(WriteIniString("a", "k=x", "2", path));
    EXPECT_FALSE(WriteIniString("a", "[k", "2", path));
    // The NUL is added as a QChar, since a char literal would end at it.
    EXPECT_FALSE(WriteIniString("a", QString("k") + QChar(u'\0'), "2", path));
    EXPECT_EQ(contents(), "[a]\nk=1\n");
}

TEST_F(IniFileTest, ReadOnlyFolderWithWritableFileIsWrittenInPlace) {
    write("[frm_spoke_len]\r\ntop=5\r\nleft=6\r\n");
    const auto fileMode = mode(path);
    // The file's inode before the writes, to check that the same file is kept.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // The owner can list and enter the folder but not create or rename entries in it, so a new
    // file can't be moved into place.
    const auto readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnlyFolder));
    // && stops at the first failure, so written is true only when all three writes succeed.
    const bool written = WriteIniString("frm_spoke_len", "top", "1200", path) &&
                         WriteIniString("Pattern Explorer", "NearSpokeColor", "255", path) &&
                         WriteIniString("frm_spoke_len", "left", "7", path);
    const auto folderMode = mode(dir.path());
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Write access comes back before the checks so that the folder can still be cleaned up if one
    // of them fails.
    QFile::setPermissions(dir.path(), readOnlyFolder | QFileDevice::WriteOwner);
    EXPECT_TRUE(written);
    EXPECT_EQ(contents(),
              "[frm_spoke_len]\r\ntop=1200\r\nleft=7\r\n[Pattern Explorer]\r\nNearSpokeColor=255\r\n");
    EXPECT_EQ(mode(path), fileMode);
    EXPECT_EQ(folderMode, readOnlyFolder);
    EXPECT_EQ(entries, QStringList{"lacetrov.ini"});  // no temporary file left behind
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The same inode: the file was written in place, not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a replacement
}

TEST_F(IniFileTest, ReadOnlyFileLosesNothingAndKeepsItsMode) {
    // Every process, root too, must leave a file alone that has no write permission.
    const QByteArray before = "[frm_spoke_len]\ntop=5\n; mine\n";
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Both rounds start from the same read-only file; the second also takes away the folder's
    // write permission.
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "writable folder" : "read-only folder");
        write(before);
        ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        if (!folderWritable)
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(WriteIniString("frm_spoke_len", "top", "99", path));
        EXPECT_FALSE(WriteIniString("Pattern Explorer", "Top", "1", path));
        // The folder's write permission comes back before the checks, so that the cleanup and the
        // next round can change it.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(mode(path), readOnly);
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", path), "5");
        QFile::setPermissions(path, readOnly | QFileDevice::WriteOwner);
        // Removed so that the next round's write() creates the file again.
        QFile::remove(path);
    }
}

TEST_F(IniFileTest, ReplacingTheFileKeepsItsPermissions) {
    write("[a]\nk=1\n");
    // Others may read while the group may not, so a mode that is not carried over to the rewritten
    // file would show.
    const auto odd = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, odd));
    ASSERT_TRUE(WriteIniString("a", "k", "2", path));
    EXPECT_EQ(contents(), "[a]\nk=2\n");
    EXPECT_EQ(mode(path), odd);
}

TEST_F(IniFileTest, AnExistingFileThatCannotBeReadIsNeverReplaced) {
    // A folder takes the file's place, so the path exists but can't be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("lacetrov.ini"));
    EXPECT_EQ(IniFile(path).state(), IniFile::State::Unreadable);
    EXPECT_EQ(ReadIniString("a", "k", "d", path), "d");
    EXPECT_FALSE(WriteIniString("a", "k", "v", path));
    // The folder is still there: the failed write did not put a new file in its place.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
