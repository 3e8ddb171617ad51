/*
 * Reads cursor files into an ARGB32 picture and a hotspot. LoadCursorFile goes through
 * ReadCursorFile, which opens the file and limits its size before handing its bytes to
 * ParseCursorData. ParseCursorData walks the entry directory and sends each entry to decodePng or
 * decodeBitmap, chosen by the entry's first bytes. All reads go through Bytes, with the bounds
 * checked before the read. Each failure returns an empty optional and writes kInvalidPicture, or
 * the file's own error text, through the optional error pointer.
 */
#include "system/cursor_file.h"

#include <QByteArray>
#include <QCursor>
#include <QFile>
#include <QPixmap>
#include <algorithm>
#include <cstdint>

namespace {

const QString kInvalidPicture = QStringLiteral("Invalid picture");
// Neither side of a picture may exceed this, for PNG and bitmap alike; a bitmap's stored height
// may reach twice it because it counts the mask rows.
constexpr int kMaxSide = 256;
constexpr int kMaxEntries = 64;
constexpr int kCursorType = 2;

// Little-endian reads over a byte view; every read is bounds-checked by the caller.
struct Bytes {
    const unsigned char* p;
    std::int64_t size;

    std::uint32_t u8(std::int64_t at) const { return p[at]; }
    std::uint32_t u16(std::int64_t at) const { return p[at] | (std::uint32_t(p[at + 1]) << 8); }
    std::uint32_t u32(std::int64_t at) const {
        return p[at] | (std::uint32_t(p[at + 1]) << 8) | (std::uint32_t(p[at + 2]) << 16) |
               (std::uint32_t(p[at + 3]) << 24);
    }
    std::int32_t i32(std::int64_t at) const { return std::int32_t(u32(at)); }
    // True when the bytes from at for length lie inside the view; a negative start or length is
    // never inside, while a zero length ending exactly at size is.
    bool has(std::int64_t at, std::int64_t length) const {
        return at >= 0 && length >= 0 && at + length <= size;
    }
};

std::optional<QImage> decodePng(const Bytes& b, std::int64_t at, std::int64_t length) {
    // The entry's bytes are decoded as PNG only; a picture too large on either side is refused,
    // and the rest are converted so every result shares the ARGB32 format.
    const QImage image = QImage::fromData(b.p + at, int(length), "PNG");
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide) return std::nullopt;
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A device-independent bitmap as stored in cursor files: the colour rows
// followed by a one-bit transparency mask, both bottom-up, height counting both.
std::optional<QImage> decodeBitmap(const Bytes& b, std::int64_t at, std::int64_t length) {
    if (length < 40 || !b.has(at, 40)) return std::nullopt;
    const std::int64_t headerSize = b.u32(at);
    const std::int32_t width = b.i32(at + 4);
    const std::int32_t doubleHeight = b.i32(at + 8);
    const std::uint32_t bitCount = b.u16(at + 14);
    const std::uint32_t compression = b.u32(at + 16);
    const std::uint32_t coloursUsed = b.u32(at + 32);
    if (headerSize < 40 || headerSize > length) return std::nullopt;
    if (width <= 0 || width > kMaxSide || doubleHeight <= 0 || doubleHeight > 2 * kMaxSide)
        return std::nullopt;
    // The stored height covers colour and mask rows: 64 gives a 32-row picture, while 1 halves to
    // 0 and is refused.
    const int height = doubleHeight / 2;
    if (height <= 0) return std::nullopt;
    if (compression != 0) return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;

    std::int64_t paletteCount = 0;
    if (bitCount <= 8) {
        // A zero colour count means the full palette: 8 bits give 256 entries, 1024 bytes; a
        // larger count than that is refused.
        const std::int64_t full = std::int64_t(1) << bitCount;
        paletteCount = coloursUsed == 0 ? full : coloursUsed;
        if (paletteCount > full) return std::nullopt;
    }
    const std::int64_t paletteAt = at + headerSize;
    const std::int64_t colourAt = paletteAt + paletteCount * 4;
    // Rows are padded to four bytes: a 20-pixel 4-bit row takes ((80 + 31) / 32) * 4 = 12 bytes,
    // and its mask row ((20 + 31) / 32) * 4 = 4.
    const std::int64_t colourStride = ((std::int64_t(width) * bitCount + 31) / 32) * 4;
    const std::int64_t maskAt = colourAt + colourStride * height;
    const std::int64_t maskStride = ((std::int64_t(width) + 31) / 32) * 4;
    const std::int64_t end = at + length;
    // The palette and all colour rows must lie inside both the entry and the data; every later
    // colour and palette read relies on this check.
    if (maskAt > end || !b.has(paletteAt, maskAt - paletteAt)) return std::nullopt;
    // True-colour pictures with alpha may leave the mask out.
    const bool hasMask = maskAt + maskStride * height <= end && b.has(maskAt, maskStride * height);
    if (!hasMask && bitCount != 32) return std::nullopt;

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        // Rows are stored bottom-up, so picture row 0 reads the last stored line.
        const std::int64_t line = colourAt + colourStride * (height - 1 - row);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < width; ++x) {
            std::uint32_t r = 0, g = 0, bl = 0, a = 255;
            if (bitCount == 32) {
                const std::int64_t px = line + std::int64_t(x) * 4;
                bl = b.u8(px);
                g = b.u8(px + 1);
                r = b.u8(px + 2);
                a = b.u8(px + 3);
                if (a != 0) anyAlpha = true;
            } else if (bitCount == 24) {
                const std::int64_t px = line + std::int64_t(x) * 3;
                bl = b.u8(px);
                g = b.u8(px + 1);
                r = b.u8(px + 2);
            } else {
                const std::int64_t bit = std::int64_t(x) * bitCount;
                const std::uint32_t byte = b.u8(line + bit / 8);
                // Pixels pack from the high bits: at 4 bits, x = 2 reads the high nibble of byte 1
                // (shift 4) and x = 3 its low nibble (shift 0).
                const int shift = 8 - bitCount - int(bit % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bitCount) - 1);
                if (index >= paletteCount) return std::nullopt;
                const std::int64_t entry = paletteAt + std::int64_t(index) * 4;
                bl = b.u8(entry);
                g = b.u8(entry + 1);
                r = b.u8(entry + 2);
            }
            out[x] = qRgba(int(r), int(g), int(bl), int(a));
        }
    }
    // A 32-bit picture with any non-zero alpha keeps its own alpha and the mask is ignored; with
    // all alpha zero it falls through to the mask, and without a mask it is refused.
    if (bitCount == 32 && anyAlpha) return image;
    if (!hasMask) return std::nullopt;

    // The mask decides: a set bit over black is see-through; over a colour the
    // screen would be inverted, which shows as black here.
    for (int row = 0; row < height; ++row) {
        const std::int64_t line = maskAt + maskStride * (height - 1 - row);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < width; ++x) {
            // Mask bits are packed high bit first: x = 10 reads bit 5 of byte 1.
            const bool masked = (b.u8(line + x / 8) >> (7 - x % 8)) & 1;
            if (!masked) {
                out[x] = qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), 255);
            } else if ((out[x] & 0xFFFFFF) == 0) {
                out[x] = qRgba(0, 0, 0, 0);
            } else {
                out[x] = qRgba(0, 0, 0, 255);
            }
        }
    }
    return image;
}

// A null error pointer means the caller wants no text.
void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

std::optional<CursorPicture> ParseCursorData(const QByteArray& data, QString* error) {
    const Bytes b{reinterpret_cast<const unsigned char*>(data.constData()), data.size()};
    // The six-byte header: a zero word, the cursor type, then the entry count.
    if (!b.has(0, 6) || b.u16(0) != 0 || b.u16(2) != kCursorType) {
        setError(error, kInvalidPicture);
        return std::nullopt;
    }
    const int count = int(b.u16(4));
    // Up to kMaxEntries directory entries of 16 bytes each must fit right after the header.
    if (count < 1 || count > kMaxEntries || !b.has(6, std::int64_t(count) * 16)) {
        setError(error, kInvalidPicture);
        return std::nullopt;
    }

    std::optional<CursorPicture> chosen;
    for (int i = 0; i < count; ++i) {
        const std::int64_t entry = 6 + std::int64_t(i) * 16;
        const QPoint hotspot(int(b.u16(entry + 4)), int(b.u16(entry + 6)));
        const std::int64_t length = b.u32(entry + 8);
        const std::int64_t at = b.u32(entry + 12);
        // An entry whose bytes run past the data, or that is too short to hold the eight-byte
        // signature, is skipped rather than failing the file.
        if (!b.has(at, length) || length < 8) continue;

        static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        const bool png = std::equal(kPngSignature, kPngSignature + 8, b.p + at);
        const std::optional<QImage> image = png ? decodePng(b, at, length) : decodeBitmap(b, at, length);
        if (!image) continue;

        // A hotspot outside the picture is pulled to its edge: (40, 5) on a 32 x 32 picture
        // becomes (31, 5).
        CursorPicture picture{*image, QPoint(std::clamp(hotspot.x(), 0, image->width() - 1),
                                             std::clamp(hotspot.y(), 0, image->height() - 1))};
        const bool standardSize = image->width() == 32 && image->height() == 32;
        // The first decodable picture is kept until a 32 x 32 one turns up; with entries of 16, 32
        // and 48 pixels in that order, the 32 one wins and the 48 one is never decoded.
        if (!chosen || standardSize) chosen = std::move(picture);
        if (standardSize) break;
    }
    // Bad entries beside a good one pass silently; the error is set only when no entry decoded.
    if (!chosen) setError(error, kInvalidPicture);
    return chosen;
}

std::optional<CursorPicture> ReadCursorFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A failed open reports QFile's own text instead of kInvalidPicture.
        setError(error, file.errorString());
        return std::nullopt;
    }
    // Cursor files are small; anything far larger is not one.
    constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
    if (file.size() > kMaxFileSize) {
        setError(error, kInvalidPicture);
        return std::nullopt;
    }
    return ParseCursorData(file.readAll(), error);
}

std::optional<QCursor> LoadCursorFile(const QString& path, QString* error) {
    const std::optional<CursorPicture> picture = ReadCursorFile(path, error);
    if (!picture) return std::nullopt;
    return QCursor(QPixmap::fromImage(picture->image), picture->hotspot.x(), picture->hotspot.y());
}
