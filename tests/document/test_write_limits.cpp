// A file-size limit that stops a write midway: the settings file and a design
// file keep their previous bytes and the write reports failure, instead of a
// cut file taking their place.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/default_design.h"
#include "document/design_file.h"
#include "document/ini_file.h"
#include "file_bytes.h"
#include "file_size_limit.h"

namespace {

TEST(WriteUnderFileSizeLimit, LeavesThePreviousFileWhole) {
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("wheel.spk"));
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    const QByteArray previousDesign = "the previous design\r\n";
    const QByteArray previousIni = "; kept\n[frm_spoke_len]\ntop=1\n";
    WriteFileBytes(design, previousDesign);
    WriteFileBytes(ini, previousIni);

    bool designSaved = true, iniSaved = true;
    {
        FileSizeLimit limit(64);  // the header fits, the design does not
        ASSERT_TRUE(limit.ok());
        designSaved = WriteDesignFile(design, DefaultWheelDesign(), DefaultCalculatorFields(),
                                      QStringLiteral(".")) == DesignWriteStatus::Ok;
        IniFile file(ini);
        iniSaved = file.write(QStringLiteral("frm_spoke_len"), QStringLiteral("left"),
                              QString(80, QLatin1Char('7')));
    }
    EXPECT_FALSE(designSaved);
    EXPECT_EQ(FileBytes(design), previousDesign);
    EXPECT_FALSE(iniSaved);
    EXPECT_EQ(FileBytes(ini), previousIni);
}

// A settings file in a folder that takes no new file is rewritten where it
// stands; a limit that stops it growing leaves every byte it held.
TEST(WriteUnderFileSizeLimit, InPlaceSettingsWriteLeavesTheFileWhole) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    const QByteArray previous = "; kept\n[frm_spoke_len]\ntop=1\nleft=2\n";
    WriteFileBytes(ini, previous);
    const auto readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnlyFolder));

    bool grown = true, shrunk = false;
    {
        FileSizeLimit limit(previous.size() + 8);
        ASSERT_TRUE(limit.ok());
        // The first changed byte lies inside the file, the new end beyond the limit.
        grown = IniFile(ini).write(QStringLiteral("frm_spoke_len"), QStringLiteral("top"),
                                   QString(40, QLatin1Char('9')));
        // Writing a shorter value needs no room and goes through.
        shrunk = IniFile(ini).write(QStringLiteral("frm_spoke_len"), QStringLiteral("left"), QString());
    }
    const QByteArray after = FileBytes(ini);
    QFile::setPermissions(dir.path(), readOnlyFolder | QFileDevice::WriteOwner);
    EXPECT_FALSE(grown);
    EXPECT_TRUE(shrunk);
    EXPECT_EQ(after, "; kept\n[frm_spoke_len]\ntop=1\nleft=\n");
}

}  // namespace
