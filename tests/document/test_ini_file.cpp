#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "ini_file.h"

namespace {

class IniFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lacetrov.ini"));

    void write(const QByteArray& contents) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QByteArray contents() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "65280", path), "65280");
    write("[Pattern Explorer]\nNearSpokeColor=255\n");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "65280", path), "65280");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", " 0 ", path), "0");
}

TEST_F(IniFile, ValuesAreTrimmedClippedAndMatchedWithoutCase) {
    write("[Pattern Explorer]\nNearSpokeColor=  255  \nLong=" + QByteArray(60, 'x') +
          "\n[FRM_SPOKE_LEN]\nTOP=\nLeft=3000\n");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "NearSpokeColor", "0", path), "255");
    EXPECT_EQ(ReadIniString("pattern explorer", "nearspokecolor", "0", path), "255");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "Long", "", path), QString(49, QLatin1Char('x')));
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "0", path), "");  // present and empty: not the default
    EXPECT_EQ(ReadIniString("frm_spoke_len", "left", "0", path), "3000");
}

TEST_F(IniFile, WriteCreatesFileSectionAndKey) {
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "top", "1200", path));
    ASSERT_TRUE(WriteIniString("frm_spoke_len", "left", "3000", path));
    ASSERT_TRUE(WriteIniString("Pattern Explorer", "NearSpokeColor", "255", path));
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "0", path), "1200");
    EXPECT_TRUE(contents().contains("[Pattern Explorer]"));
    EXPECT_TRUE(contents().contains("top=1200"));

    // Another INI reader reads it the same way.
    QSettings other(path, QSettings::IniFormat);
    EXPECT_EQ(other.value("frm_spoke_len/left").toString(), "3000");
    EXPECT_EQ(other.value("Pattern Explorer/NearSpokeColor").toString(), "255");
}

TEST_F(IniFile, WriteReplacesAKeyOfOtherCaseAndKeepsTheRest) {
    write("; settings of Lacetrove\n[Pattern Explorer]\nLeft=1080\nTop=1515\n\n[Other]\nkeep=me\n");
    ASSERT_TRUE(WriteIniString("pattern explorer", "left", "2000", path));
    const QByteArray after = contents();
    EXPECT_EQ(ReadIniString("Pattern Explorer", "Left", "", path), "2000");
    EXPECT_EQ(after.count("eft="), 1) << after.constData();
    EXPECT_TRUE(after.contains("; settings of Lacetrove"));
    EXPECT_TRUE(after.contains("Top=1515"));
    EXPECT_TRUE(after.contains("keep=me"));
}

TEST_F(IniFile, GarbageFileGivesDefaults) {
    QByteArray junk;
    for (int i = 0; i < 4096; ++i) junk.append(char((i * 37) % 256));
    write(junk);
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "65280", path), "65280");
}

TEST_F(IniFile, FailedWriteIsQuietAndDamagesNothing) {
    // A folder that does not exist.
    EXPECT_FALSE(WriteIniString("a", "b", "c", dir.filePath("missing/lacetrov.ini")));
    // A read-only folder keeps the file as it was.
    write("[frm_spoke_len]\ntop=5\n");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = WriteIniString("frm_spoke_len", "top", "99", path);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root may write anyway; otherwise the old file must be intact.
    if (written) {
        EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", path), "99");
    } else {
        EXPECT_EQ(contents(), QByteArray("[frm_spoke_len]\ntop=5\n"));
    }
}

}  // namespace
