/*
 * Walks the bytes one sequence at a time, checking each lead byte and the bytes after it against
 * UTF-8's rules. LineNotUtf8 turns the place of the first failure into a line number.
 */
#include "core/utf8_text.h"

qsizetype FirstNotUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        // ASCII is one byte and is always well-formed.
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length a lead byte announces, and the range of the byte after it
        // that keeps the code point neither overlong, a surrogate nor too large.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c == 0xE0) {
            length = 3;
            low = 0xA0;
        } else if (c == 0xED) {
            length = 3;
            high = 0x9F;
        } else if (c >= 0xE1 && c <= 0xEF) {
            length = 3;
        } else if (c == 0xF0) {
            length = 4;
            low = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            length = 4;
        } else if (c == 0xF4) {
            length = 4;
            high = 0x8F;
        } else {
            // 0x80 to 0xC1 and 0xF5 up never lead a sequence.
            return i;
        }
        // The length is checked before any following byte is read, so a sequence cut off by the
        // end of the data is refused without reading past it.
        if (n - i < length || p[i + 1] < low || p[i + 1] > high) return i;
        for (int k = 2; k < length; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return i;
        i += length;
    }
    return -1;
}

int LineNotUtf8(const QByteArray& bytes) {
    const qsizetype bad = FirstNotUtf8(bytes);
    if (bad < 0) return 0;
    return int(QByteArrayView(bytes).first(bad).count('\n')) + 1;
}
