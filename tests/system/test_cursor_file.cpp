/*
 * Checks the cursor reader from both ends. The cursor files shipped with the program must load
 * with known sizes, hotspots and shapes. A cursor built byte by byte in memory must come out with
 * the expected colours. Missing, cut or damaged data must give no picture, or else a sane one.
 * ReadCursorFile and ParseCursorData return a picture holding an image and a hotspot,
 * LoadCursorFile makes a QCursor from a file, and both file readers can report a reason through an
 * optional error string.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCursor>
#include <QDataStream>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "system/cursor_file.h"

namespace {

QString resource(const char* name) {
    // LACETROVE_RESOURCES_DIR is a string literal pasted beside "/" inside QStringLiteral, so the
    // resource folder is fixed when the tests are built, not looked up at run time.
    return QStringLiteral(LACETROVE_RESOURCES_DIR "/") + QString::fromLatin1(name);
}

TEST(CursorFile, ProgramCursorsLoadWithTheirHotspots) {
    const struct {
        const char* file;
        QPoint hotspot;
    } cases[] = {{"hand.cur", {11, 1}},
                 {"spinup.cur", {15, 1}},
                 {"spindown.cur", {15, 30}},
                 {"finger.cur", {3, 6}},
                 {"magnify.cur", {12, 12}}};
    for (const auto& c : cases) {
        QString error;
        // ReadCursorFile gives the decoded picture, and LoadCursorFile below must agree with it on
        // hotspot and size once the picture is a QCursor.
        const auto picture = ReadCursorFile(resource(c.file), &error);
        ASSERT_TRUE(picture) << c.file << " " << error.toStdString();
        EXPECT_EQ(picture->image.size(), QSize(32, 32)) << c.file;
        EXPECT_EQ(picture->hotspot, c.hotspot) << c.file;
        // A picture on a see-through ground, with its hotspot on the drawing.
        EXPECT_EQ(qAlpha(picture->image.pixel(0, 31)), 0) << c.file;
        EXPECT_EQ(qAlpha(picture->image.pixel(31, 0)), 0) << c.file;
        EXPECT_GT(qAlpha(picture->image.pixel(c.hotspot)), 0) << c.file;

        const auto cursor = LoadCursorFile(resource(c.file));
        ASSERT_TRUE(cursor) << c.file;
        EXPECT_EQ(cursor->hotSpot(), c.hotspot) << c.file;
        EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32)) << c.file;
    }
}

TEST(CursorFile, ArrowsPointTheWayTheirNamesSay) {
    const auto up = ReadCursorFile(resource("spinup.cur"));
    const auto down = ReadCursorFile(resource("spindown.cur"));
    ASSERT_TRUE(up && down);
    // Counts the pixels of one row that are more than half opaque, as a measure of how wide the
    // drawn arrow is on that row.
    auto widthOfRow = [](const QImage& image, int y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 128;
        return n;
    };
    // Narrow at the tip, wide at the head's base.
    EXPECT_LT(widthOfRow(up->image, 3), widthOfRow(up->image, 10));
    // The up arrow's tip lies near the top, matching its hotspot at y 1, and the down arrow's tip
    // lies near the bottom, matching its hotspot at y 30.
    EXPECT_LT(widthOfRow(down->image, 28), widthOfRow(down->image, 21));
}

// An 8 x 8 two-colour cursor: row 0 white, row 1 black, row 2 see-through,
// row 3 inverting, the rest see-through.
QByteArray twoColourCursor() {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The size follows the well-known cursor layout: a 40-byte bitmap header, an 8-byte palette of
    // two entries, then a colour bitmap and a mask bitmap of 8 rows each, every row padded to 4
    // bytes, so 32 bytes each.
    const quint32 imageSize = 40 + 8 + 8 * 4 + 8 * 4;
    // File header: reserved 0, type 2 for a cursor, one image; the directory entry that follows
    // gives the 8 by 8 size, two colours, the hotspot at 3, 1 and the image offset 22, that is 6
    // header bytes plus 16 entry bytes.
    s << quint16(0) << quint16(2) << quint16(1);
    s << quint8(8) << quint8(8) << quint8(2) << quint8(0) << quint16(3) << quint16(1) << imageSize
      << quint32(22);
    // The bitmap header gives height 16 because it counts the colour and mask bitmaps together,
    // with one plane and one bit per pixel.
    s << quint32(40) << qint32(8) << qint32(16) << quint16(1) << quint16(1) << quint32(0) << quint32(64)
      << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    s << quint32(0x000000) << quint32(0xFFFFFF);  // palette: black, white
    const quint8 colour[8] = {0xFF, 0x00, 0x00, 0xFF, 0, 0, 0, 0};
    const quint8 mask[8] = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Rows are written bottom-up, as the format stores them, and each row's one byte is padded
    // with three zeros to the 4-byte boundary.
    for (int row = 7; row >= 0; --row) s << colour[row] << quint8(0) << quint8(0) << quint8(0);
    for (int row = 7; row >= 0; --row) s << mask[row] << quint8(0) << quint8(0) << quint8(0);
    return out;
}

TEST(CursorFile, TwoColourCursorWithMask) {
    const auto picture = ParseCursorData(twoColourCursor());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->hotspot, QPoint(3, 1));
    const QImage& image = picture->image;
    // Where the mask bit is 0, colour bit 1 picks palette entry 1, white, and bit 0 picks black.
    // Where the mask bit is 1, colour 0 is see-through, and row 3's inverting pixels (mask 1,
    // colour 1) must come out as opaque black.
    EXPECT_EQ(image.pixel(4, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixel(4, 1), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(4, 2)), 0);
    EXPECT_EQ(image.pixel(4, 3), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(4, 7)), 0);
}

TEST(CursorFile, MissingOrBrokenFilesGiveNothingAndSayWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile original(resource("hand.cur"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();

    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // Each case reaches the parser with a different flaw: the good file cut at 200 bytes, plain
    // text, no bytes at all, and a header whose type field says icon, not cursor. All four must
    // fail with the same message.
    const QString cases[] = {
        write("truncated.cur", good.left(200)),
        write("garbage.cur", QByteArray("this is no cursor at all, only some text in a file")),
        write("empty.cur", QByteArray()),
        write("icon.cur", QByteArray::fromHex("000001000100") + good.mid(6)),  // an icon, no hotspot
    };
    for (const QString& path : cases) {
        QString error;
        EXPECT_FALSE(LoadCursorFile(path, &error)) << path.toStdString();
        EXPECT_EQ(error, QStringLiteral("Invalid picture")) << path.toStdString();
    }
    QString error;
    // A file that does not exist must fail too, but the test asks only for a non-empty reason, not
    // the wording used for bad data.
    EXPECT_FALSE(LoadCursorFile(dir.filePath(QStringLiteral("absent.cur")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CursorFile, NoCutOrDamageMakesTheReaderFail) {
    QFile original(resource("hand.cur"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();
    // Every seventh prefix of the good file, starting with the empty one, must be rejected, so no
    // partly read file comes out as a picture.
    for (qsizetype n = 0; n < good.size(); n += 7) EXPECT_FALSE(ParseCursorData(good.left(n))) << n;

    // Every header byte set to extremes: whatever comes out is a sane picture.
    for (int at = 0; at < 22 + 40; ++at) {
        for (const char value : {'\x00', '\x7F', '\xFF'}) {
            QByteArray damaged = good;
            damaged[at] = value;
            // A damaged file may still parse; if it does, its image must exist and its hotspot
            // must lie inside the image.
            if (const auto picture = ParseCursorData(damaged)) {
                EXPECT_FALSE(picture->image.isNull());
                EXPECT_TRUE(picture->image.rect().contains(picture->hotspot));
            }
        }
    }
}

}  // namespace
