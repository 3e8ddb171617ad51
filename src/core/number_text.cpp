#include "number_text.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform.h"

namespace {

QString separatorOfLocale(const QString& name) {
    // "de_DE.UTF-8@euro" -> "de_DE"
    QString bare = name;
    const qsizetype cut = bare.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0) bare.truncate(cut);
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
std::optional<double> fullStopNumber(const std::string& text) {
    double value = 0.0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // Too large when a digit other than 0 comes before the point, else too small.
        const std::string whole = text.substr(0, text.find('.'));
        if (whole.find_first_of("123456789") != std::string::npos) return std::nullopt;
        return 0.0;
    }
    return error == std::errc() ? value : 0.0;
}

}  // namespace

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
    const QString trimmed = text.trimmed();
    std::string out;
    out.reserve(size_t(trimmed.size()) + 1);
    bool pointTaken = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out.push_back(char(c.unicode()));
        } else if (c == QLatin1Char('-')) {
            if (i == 0) out.push_back('-');
        } else if (!pointTaken) {
            out.push_back('.');
            pointTaken = true;
        } else {
            break;
        }
    }
    if (out.find_first_of("0123456789") == std::string::npos) return 0.0;
    const std::optional<double> value = fullStopNumber(out);
    if (!value) {
        if (platform)
            platform->message(QStringLiteral("Overflow\rin nfnCleanDecimalString()"), MsgIcon::None,
                              MsgButtons::Ok);
        return 0.0;
    }
    return *value;
}

QString sfnFullStopDecimalString(const QString& text, const QString& separator) {
    if (text.isEmpty() || separator.size() != 1) return text;
    QString out = text;
    out.replace(separator.at(0), QLatin1Char('.'));
    return out;
}

double LeadingNumber(const QString& text) {
    // Blanks are skipped, as the classic conversion does; then an optional sign,
    // digits and one "." with digits.
    std::string s;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            s.push_back(c.unicode() < 128 ? char(c.unicode()) : '?');
    std::string num;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') num.push_back('-');
        ++i;
    }
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i]);
            digits = true;
        } else if (s[i] == '.' && !point) {
            num.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    return fullStopNumber(num).value_or(0.0);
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

QString plainDigits(double value, int significant) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return QStringLiteral("0");
    // Round to the significant digits first, then write without an exponent.
    const QString e = QString::number(value, 'e', significant - 1);  // "-d.ddde+XX"
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const int exponent = e.mid(ePos + 1).toInt();
    QString mantissa = e.left(ePos);
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative) mantissa.remove(0, 1);
    mantissa.remove(QLatin1Char('.'));
    // Rounding up the largest doubles would write a number no double holds,
    // which no reader takes back: the digits of the largest double, cut instead.
    static const QString kLargest = QString::number(std::numeric_limits<double>::max(), 'e', 16).remove(u'.');
    if (exponent == 308 && mantissa > kLargest.left(mantissa.size()))
        mantissa = kLargest.left(mantissa.size());
    while (mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
    QString out;
    const int pointAt = exponent + 1;  // digits before the point
    if (pointAt <= 0) {
        out = QStringLiteral("0.") + QString(-pointAt, QLatin1Char('0')) + mantissa;
    } else if (pointAt >= mantissa.size()) {
        out = mantissa + QString(pointAt - mantissa.size(), QLatin1Char('0'));
    } else {
        out = mantissa.left(pointAt) + QLatin1Char('.') + mantissa.mid(pointAt);
    }
    if (negative) out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace

QString FormatPlain(double value, const QString& separator) {
    return withSeparator(plainDigits(value, 15), separator);
}

QString FormatSingle(float value, const QString& separator) {
    return withSeparator(plainDigits(double(value), 7), separator);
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

std::optional<double> NumberText::userNumber(const QString& text) const {
    if (!isNumeric(text)) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(fullStop(text.trimmed()), &ok);
    if (!ok) return std::nullopt;
    return value;
}
