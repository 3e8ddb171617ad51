// A file-size limit that stops a write midway: the settings file and a design
// file keep their previous bytes and the write reports failure, instead of a
// cut file taking their place.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "default_design.h"
#include "design_file.h"
#include "file_size_limit.h"
#include "ini_file.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(WriteUnderFileSizeLimit, LeavesThePreviousFileWhole) {
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("wheel.spk"));
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    const QByteArray previousDesign = "the previous design\r\n";
    const QByteArray previousIni = "; kept\n[frm_spoke_len]\ntop=1\n";
    write(design, previousDesign);
    write(ini, previousIni);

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
    EXPECT_EQ(readAll(design), previousDesign);
    EXPECT_FALSE(iniSaved);
    EXPECT_EQ(readAll(ini), previousIni);
}

}  // namespace
