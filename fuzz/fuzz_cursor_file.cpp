// The cursor file reader on any bytes: it gives nothing or a picture of a
// sensible size with its hotspot on the picture.

#include <QByteArray>
#include <QImage>
#include <cstdint>

#include "fuzz_check.h"
#include "system/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<CursorPicture> picture = ParseCursorData(bytes, &error);
    if (!picture) {
        FUZZ_CHECK(!error.isEmpty(), QStringLiteral("no picture and no reason"));
        return 0;
    }
    const QImage& image = picture->image;
    FUZZ_CHECK(!image.isNull(), QStringLiteral("null picture"));
    FUZZ_CHECK(image.format() == QImage::Format_ARGB32, QString::number(int(image.format())));
    FUZZ_CHECK(image.width() <= 256 && image.height() <= 256,
               QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    FUZZ_CHECK(image.rect().contains(picture->hotspot),
               QStringLiteral("hotspot %1,%2").arg(picture->hotspot.x()).arg(picture->hotspot.y()));
    return 0;
}
