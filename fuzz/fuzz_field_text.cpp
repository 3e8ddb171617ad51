// Field text: the cleaner, the leading-number reader and the formatter. The
// first byte picks the separator and a pattern; the rest is field text and,
// read as raw bytes, a number to format.

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_text.h"
#include "fuzz_check.h"

namespace {

const char* const kPatterns[] = {"0",        "0.0",       "0.00", "0.000", "0.0000", "0.00000",
                                 "0.000000", "0.0000000", "0.#",  "0.##",  "0.0#",   "0.###"};

void checkPlain(double value, const QString& sep) {
    const QString text = FormatPlain(value, sep);
    FUZZ_CHECK(!HoldsForeignNumberText(text), text);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.isEmpty(), text);
        return;
    }
    // Fifteen significant digits: the text read back lies within half a unit of the 15th digit.
    const double back = nfnCleanDecimalString(text);
    const double tolerance = std::fabs(value) * 5.1e-15;
    FUZZ_CHECK(std::fabs(back - value) <= tolerance,
               QStringLiteral("%1 -> %2 -> %3").arg(value, 0, 'g', 17).arg(text).arg(back, 0, 'g', 17));

    const QString single = FormatSingle(float(value), sep);
    FUZZ_CHECK(!HoldsForeignNumberText(single), single);
}

void checkPattern(double value, const QString& pattern, const QString& sep) {
    const QString text = FormatPattern(value, pattern, sep);
    FUZZ_CHECK(!HoldsForeignNumberText(text), text);
    if (!std::isfinite(value)) return;
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    const double back = nfnCleanDecimalString(text);
    const double tolerance = 0.5000001 * std::pow(10.0, -decimals) + std::fabs(value) * 4e-16;
    FUZZ_CHECK(std::fabs(back - value) <= tolerance,
               QStringLiteral("%1 as %2 -> %3").arg(value, 0, 'g', 17).arg(pattern, text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const QString sep = (data[0] & 1) ? QStringLiteral(",") : QStringLiteral(".");
    const QString pattern = QString::fromLatin1(kPatterns[(data[0] >> 1) % std::size(kPatterns)]);
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const auto restSize = qsizetype(size - 1);

    // Any text: the readers never give anything but a finite number.
    const QString text = QString::fromUtf8(rest, restSize);
    const double cleaned = nfnCleanDecimalString(text);
    FUZZ_CHECK(std::isfinite(cleaned), text);
    const double leading = LeadingNumber(text);
    FUZZ_CHECK(std::isfinite(leading), text);
    (void)IsNumericText(text, sep);
    (void)sfnFullStopDecimalString(text, sep);
    checkPlain(cleaned, sep);
    checkPattern(cleaned, pattern, sep);

    // Any bit pattern of a double, infinities and NaN included.
    if (restSize >= qsizetype(sizeof(double))) {
        double value = 0;
        std::memcpy(&value, rest, sizeof value);
        checkPlain(value, sep);
        checkPattern(value, pattern, sep);
    }
    return 0;
}
