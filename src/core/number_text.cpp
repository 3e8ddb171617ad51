#include "core/number_text.h"

#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace {

QString separatorOfLocale(const QString& name) {
    // "de_DE.UTF-8@euro" -> "de_DE"
    QString bare = name;
    for (const QChar end : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype cut = bare.indexOf(end);
        if (cut >= 0) bare.truncate(cut);
    }
    if (bare.isEmpty()) return {};
    return QLocale(bare).decimalPoint();
}

QString legacyLocaleValue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString numeric, lang;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 &&
            (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) &&
            value.endsWith(value.front()))
            value = value.mid(1, value.size() - 2);
        if (key == QLatin1String("LC_NUMERIC")) numeric = value;
        if (key == QLatin1String("LANG")) lang = value;
    }
    return numeric.isEmpty() ? lang : numeric;
}

// Plain "-ddd.ddd" text to a number with "." as the point whatever the process
// locale says: the application object sets the C library's locale from the
// user's environment, and under a "," locale strtod would stop at the ".".
// No value when the number lies beyond the range of a double; a number too
// small to hold is 0.
std::optional<double> fullStopNumber(std::string_view text) {
    double value = 0.0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // Too large when a digit other than 0 comes before the point, else too small.
        const std::string_view whole = text.substr(0, text.find('.'));
        if (whole.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
        return 0.0;
    }
    return error == std::errc() ? value : 0.0;
}

constexpr char kDigits[] = "0123456789";
constexpr char kDigitsAndMinus[] = "0123456789-";

// Moves the digits of [from, to) to out (at or before from), leaving out every "-".
char* copyDigits(const char* from, const char* to, char* out) {
    while (from < to) {
        const char* minus = static_cast<const char*>(std::memchr(from, '-', std::size_t(to - from)));
        const char* stop = minus ? minus : to;
        std::memmove(out, from, std::size_t(stop - from));
        out += stop - from;
        from = minus ? minus + 1 : to;
    }
    return out;
}

}  // namespace

Latin1Text::Latin1Text(QStringView text) {
    if (std::size_t(text.size()) >= sizeof small_) {
        large_ = std::make_unique_for_overwrite<char[]>(std::size_t(text.size()) + 1);
        data_ = large_.get();
    }
    QStringEncoder latin1(QStringEncoder::Latin1);
    char* end = latin1.appendToBuffer(data_, text);
    *end = 0;
    size_ = std::size_t(end - data_);
}

QString FindDecimalSeparator(Platform& platform) {
    QString sep = separatorOfLocale(platform.userLocaleName());
    if (sep.isEmpty()) sep = separatorOfLocale(legacyLocaleValue(platform.legacyLocaleFile()));
    if (sep.isEmpty()) {
        platform.message(
            platform.exeName() +
                QStringLiteral(" Couldn't find your decimal separator in the registry or in win.ini\r"
                               "Setting to a full stop caharacer (.) default\r"
                               "Please contact Quillfern Software with details of your system"),
            MsgIcon::Warning, MsgButtons::Ok);
        sep = QStringLiteral(".");
    }
    return sep;
}

double nfnCleanDecimalString(const QString& text, Platform* platform) {
    // Digits are kept and "-" only as the first character; the first other
    // character stands for the point and the second one ends the number.
    // The number is written over the text, which is never shorter.
    Latin1Text latin1(QStringView(text).trimmed());
    const char* p = latin1.data();
    const char* const end = p + latin1.view().size();
    char* const number = latin1.data();
    char* o = number;
    if (p < end && *p == '-') *o++ = *p++;
    // A 0 character ends a run as any other character does.
    const auto run = [&] { return std::min(end, p + std::strspn(p, kDigitsAndMinus)); };
    const char* stop = run();
    o = copyDigits(p, stop, o);
    if (stop < end) {
        *o++ = '.';
        p = stop + 1;
        stop = run();
        o = copyDigits(p, stop, o);
    }
    const std::string_view digits(number, std::size_t(o - number));
    if (digits.find_first_of(kDigits) == std::string_view::npos) return 0.0;
    const std::optional<double> value = fullStopNumber(digits);
    if (!value) {
        if (platform)
            platform->message(QStringLiteral("Overflow\rin nfnCleanDecimalString()"), MsgIcon::None,
                              MsgButtons::Ok);
        return 0.0;
    }
    return *value;
}

QString sfnFullStopDecimalString(const QString& text, const QString& separator) {
    // A text without the separator is handed back as it is, without a copy.
    if (text.isEmpty() || separator.size() != 1 || separator.at(0) == QLatin1Char('.') ||
        !text.contains(separator.at(0)))
        return text;
    QString out = text;
    out.replace(separator.at(0), QLatin1Char('.'));
    return out;
}

double LeadingNumber(QStringView text) {
    // Blanks are skipped wherever they stand, as the classic conversion does;
    // then an optional sign, digits and one "." with digits. The number is
    // written over the text, which is never shorter.
    Latin1Text latin1(text);
    char* const num = latin1.data();
    qsizetype length = 0;
    bool first = true, point = false, digits = false;
    for (const char c : latin1.view()) {
        if (c == ' ' || c == '\t') continue;
        if (first) {
            first = false;
            if (c == '-' || c == '+') {
                if (c == '-') num[length++] = '-';
                continue;
            }
        }
        if (c >= '0' && c <= '9') {
            num[length++] = c;
            digits = true;
        } else if (c == '.' && !point) {
            num[length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    return fullStopNumber(std::string_view(num, std::size_t(length))).value_or(0.0);
}

bool IsNumericText(const QString& text, const QString& separator) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (!point && !separator.isEmpty() && c == separator.at(0)) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

long long RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= 9.2e18) return 9'200'000'000'000'000'000LL;
    if (value <= -9.2e18) return -9'200'000'000'000'000'000LL;
    return static_cast<long long>(std::nearbyint(value));  // default rounding mode: to nearest, ties to even
}

namespace {

QString withSeparator(QString s, const QString& separator) {
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) s.replace(dot, 1, separator);
    return s;
}

QString stripNegativeZero(QString s) {
    if (s.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (const QChar c : s)
            if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
        if (allZero) s.remove(0, 1);
    }
    return s;
}

// A value's first significant digits, rounded; exponent is the power of ten
// of the first digit.
struct SignificantDigits {
    bool negative = false;
    char digits[20] = {};
    int count = 0;
    int exponent = 0;
};

// The digits of "-d.ddde+XX" as std::to_chars writes it with count digits.
SignificantDigits DigitsOfScientific(const char* first, const char* last, int count) {
    SignificantDigits d;
    const char* p = first;
    d.negative = *p == '-';
    if (d.negative) ++p;
    d.count = count;
    d.digits[0] = *p;
    if (count > 1) std::memcpy(d.digits + 1, p + 2, std::size_t(count - 1));
    p += count > 1 ? count + 1 : 1;  // at the "e"
    const bool negativeExponent = p[1] == '-';
    for (p += 2; p < last; ++p) d.exponent = d.exponent * 10 + (*p - '0');
    if (negativeExponent) d.exponent = -d.exponent;
    return d;
}

// True when value lies exactly halfway between two multiples of 10^place:
// value = (2n + 1) * 10^place / 2 for a whole n.
bool IsHalfwayAt(double value, int place) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int q = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0) m |= std::uint64_t(1) << 52;
    if (m == 0) return false;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    q += zeros;
    // value = m * 2^q with m odd; 2 * value / 10^place must be an odd whole number.
    if (q != place - 1) return false;
    if (place <= 0) return true;
    if (place > 27) return false;  // 5^place exceeds every odd part a double has
    static constexpr auto kFives = [] {
        std::array<std::uint64_t, 28> fives{};
        fives[0] = 1;
        for (std::size_t i = 1; i < fives.size(); ++i) fives[i] = fives[i - 1] * 5;
        return fives;
    }();
    return m % kFives[std::size_t(place)] == 0;
}

// The value rounded to the significant digits, halves away from zero (as
// Qt's own conversion rounds), written without an exponent, with the
// separator for its point.
QString plainDigits(double value, int significant, const QString& separator) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return QStringLiteral("0");
    char text[48];
    auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, significant - 1);
    SignificantDigits d = DigitsOfScientific(text, written.ptr, significant);
    // std::to_chars rounds an exact half to even: round it up instead, from the
    // digits of one place more, which then hold the value exactly.
    if (IsHalfwayAt(value, d.exponent - significant + 1)) {
        written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, significant);
        d = DigitsOfScientific(text, written.ptr, significant + 1);
        d.count = significant;
        int i = d.count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            std::memmove(d.digits + 1, d.digits, std::size_t(d.count - 1));
            d.digits[0] = '1';
            ++d.exponent;
        }
    }
    // Rounding up the largest doubles would write a number no double holds,
    // which no reader takes back: the digits of the largest double, cut instead.
    static constexpr std::string_view kLargest = "17976931348623157";
    const std::size_t count = std::size_t(d.count);
    if (d.exponent == 308 && std::string_view(d.digits, count) > kLargest.substr(0, count))
        std::copy_n(kLargest.data(), std::min(count, kLargest.size()), d.digits);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;

    const int pointAt = d.exponent + 1;  // digits before the point
    const QLatin1String all(d.digits, d.count);
    const auto zeros = [](QString& to, qsizetype n) { to.resize(to.size() + n, QLatin1Char('0')); };
    QString out;
    out.reserve((d.negative ? 1 : 0) + d.count + std::abs(pointAt) + 1 + separator.size());
    if (d.negative) out.append(QLatin1Char('-'));
    if (pointAt <= 0) {
        out.append(QLatin1Char('0')).append(separator);
        zeros(out, -pointAt);
        out.append(all);
    } else if (pointAt >= d.count) {
        out.append(all);
        zeros(out, pointAt - d.count);
    } else {
        out.append(all.first(pointAt)).append(separator).append(all.sliced(pointAt));
    }
    return out;
}

// The texts of the numbers last written, by value: a design's numbers are
// written again and again as it is read, saved and shown, and every new text
// costs an allocation. Only for a one-character separator.
QString cachedPlainDigits(double value, int significant, const QString& separator) {
    if (separator.size() != 1) return plainDigits(value, significant, separator);
    struct Entry {
        std::uint64_t bits = 0;
        int significant = 0;  // 0: nothing kept yet
        char16_t separator = 0;
        QString text;
    };
    thread_local std::array<Entry, 256> kept;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const char16_t sep = separator.at(0).unicode();
    const std::uint64_t mixed = (bits ^ std::uint64_t(significant) ^ sep) * 0x9E3779B97F4A7C15ULL;
    Entry& e = kept[std::size_t(mixed >> 56)];
    if (e.significant != significant || e.bits != bits || e.separator != sep) {
        e.text = plainDigits(value, significant, separator);
        e.bits = bits;
        e.significant = significant;
        e.separator = sep;
    }
    return e.text;
}

}  // namespace

QString FormatPlain(double value, const QString& separator) {
    return cachedPlainDigits(value, 15, separator);
}

QString FormatSingle(float value, const QString& separator) {
    return cachedPlainDigits(double(value), 7, separator);
}

QString FormatPattern(double value, const QString& pattern, const QString& separator) {
    if (!std::isfinite(value)) return {};
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    int required = 0, optional = 0;
    if (dot >= 0) {
        for (qsizetype i = dot + 1; i < pattern.size(); ++i) {
            if (pattern.at(i) == QLatin1Char('0'))
                ++required;
            else if (pattern.at(i) == QLatin1Char('#'))
                ++optional;
        }
    }
    QString s = QString::number(value, 'f', required + optional);
    if (optional > 0) {
        int drop = 0;
        while (drop < optional && s.endsWith(QLatin1Char('0'))) {
            s.chop(1);
            ++drop;
        }
    }
    // A pattern with a point keeps it even when no decimals remain ("0.#" of 3 is "3.").
    if (dot >= 0 && !s.contains(QLatin1Char('.'))) s += QLatin1Char('.');
    return withSeparator(stripNegativeZero(s), separator);
}

QString FormatSignedPattern(double value, const QString& pattern, const QString& separator) {
    QString text = FormatPattern(value, pattern, separator);
    if (!text.startsWith(QLatin1Char('-')) && text != FormatPattern(0, pattern, separator))
        text.prepend(QLatin1Char('+'));
    return text;
}

std::optional<double> NumberText::userNumber(const QString& text) const {
    if (!isNumeric(text)) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(fullStop(text.trimmed()), &ok);
    if (!ok) return std::nullopt;
    return value;
}
