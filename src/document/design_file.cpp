#include "design_file.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "file_write.h"
#include "number_text.h"

namespace {

const QString kHeader = QStringLiteral("Lacetrove 0.300");
const QString kName = QStringLiteral("Lacetrove");
const QString kPoint = QStringLiteral(".");
constexpr qint64 kMaxFileBytes = 1 << 20;  // far beyond any design; the rest is not read

// ---- Windows-1252 -------------------------------------------------------

// Bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves free, which
// stand for the control characters of the same number.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.append(char(cp));
            continue;
        }
        char b = '?';
        for (std::size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] != 0 ? kHigh[i] == cp : cp == 0x80 + i) b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

// ---- Items ----------------------------------------------------------------

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s.at(a))) ++a;
    while (b > a && isBlank(s.at(b - 1))) --b;
    return s.mid(a, b - a);
}

// Optional sign, digits, a "." with digits, an exponent. The texts a numeric
// field holds while being typed ("", "-", ".", "-.") count as 0.
std::optional<double> numberOf(const QString& item) {
    const QString t = trimBlanks(item);
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String("-.") ||
        t == QLatin1String("+"))
        return 0.0;
    std::string s;
    for (const QChar c : t) {
        if (c.unicode() >= 128) return std::nullopt;
        s.push_back(char(c.unicode()));
    }
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) return std::nullopt;
    bool digits = false;
    for (std::size_t j = i; j < s.size() && s[j] != 'e' && s[j] != 'E'; ++j) {
        if (s[j] >= '0' && s[j] <= '9')
            digits = true;
        else if (s[j] != '.')
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    const char* last = s.data() + s.size();
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (end != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is 0, as the fields take it; too large is no number.
        long double wide = 0;
        const auto [wideEnd, wideError] = std::from_chars(first, last, wide);
        const bool tiny =
            wideEnd == last && (wideError == std::errc()
                                    ? std::fabs(wide) < 1.0L
                                    : s.find("e-") != std::string::npos || s.find("E-") != std::string::npos);
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// ---- Writing --------------------------------------------------------------

// What a numeric field holds: blanks around an optional "-", digits and one ".".
bool isPlainDecimal(const QString& text) {
    const QString t = trimBlanks(text);
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The field's text with "." for the separator. Any other text (it cannot come
// from a numeric field) is written as the number the program takes it for, so
// that the item keeps its meaning and every saved file can be loaded.
// A number too large for a double is 0 to the fields, and is written so.
QString decimalItem(const QString& text, const QString& separator) {
    const QString s = sfnFullStopDecimalString(text, separator);
    if (isPlainDecimal(s) && numberOf(s)) return s;
    return FormatPlain(nfnCleanDecimalString(text), kPoint);
}

// The same for a value kept in single precision: beyond its range it is 0,
// as the reader takes no larger single.
QString singleItem(const QString& text, const QString& separator) {
    const QString item = decimalItem(text, separator);
    const std::optional<double> v = numberOf(item);
    return v && std::fabs(*v) <= double(FLT_MAX) ? item : QStringLiteral("0");
}

// " 36 ", "-1 ": a blank in the place of the sign of a value not negative.
QString numberItem(long long value) {
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) + QLatin1Char(' ');
}

QString flagItem(std::int16_t flag) {
    return numberItem(flag != 0 ? -1 : 0);
}

bool needsQuotes(const QString& text) {
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('\r')) ||
        text.contains(QLatin1Char('\n')))
        return true;
    for (const QChar c : text) {
        if (isBlank(c)) continue;
        return c == QLatin1Char('"');
    }
    return false;
}

// Unchanged unless the reader would cut or misplace it: then in double quotes,
// inner quotes doubled, line breaks as CR LF.
QString textItem(const QString& text) {
    if (!needsQuotes(text)) return text;
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('"'), QLatin1String("\"\""));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QLatin1Char('"') + body + QLatin1Char('"');
}

long long spokeCountItem(const QString& text) {
    const double v = LeadingNumber(text);
    return std::fabs(v) < 1e15 ? RoundHalfEven(v) : 0;
}

// ---- Reading --------------------------------------------------------------

// Items are separated by line ends and commas; an item that begins with a
// double quote runs to its closing quote, across line ends, "" standing for ".
class ItemReader {
  public:
    explicit ItemReader(QString text) : text_(std::move(text)) {}

    std::optional<QString> next() {
        if (pos_ >= text_.size()) return std::nullopt;
        while (pos_ < text_.size() && isBlank(text_.at(pos_))) ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('"')) return quoted();
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !isDelimiter(text_.at(pos_))) ++pos_;
        const QString item = text_.mid(start, pos_ - start);
        skipDelimiter();
        return item;
    }

  private:
    static bool isDelimiter(QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }

    void skipDelimiter() {
        if (pos_ >= text_.size()) return;
        if (text_.at(pos_) == QLatin1Char('\r') && pos_ + 1 < text_.size() &&
            text_.at(pos_ + 1) == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
    }

    QString quoted() {
        ++pos_;  // the opening quote
        QString item;
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_++);
            if (c == QLatin1Char('"')) {
                if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('"')) {
                    item.append(c);
                    ++pos_;
                    continue;
                }
                break;
            }
            if (c == QLatin1Char('\r')) {
                if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\n')) ++pos_;
                item.append(QLatin1Char('\n'));
            } else {
                item.append(c);
            }
        }
        // Whatever follows the closing quote up to the item's end is not part of it.
        while (pos_ < text_.size() && !isDelimiter(text_.at(pos_))) ++pos_;
        skipDelimiter();
        return item;
    }

    QString text_;
    qsizetype pos_ = 0;
};

struct ReadFailed {};

class DesignParser {
  public:
    DesignParser(ItemReader& items, const QString& separator) : items_(items), sep_(separator) {}

    QString text() {
        auto item = items_.next();
        if (!item) throw ReadFailed{};
        return *item;
    }
    double number() {
        const auto v = numberOf(text());
        if (!v) throw ReadFailed{};
        return *v;
    }
    float single() {
        const double v = number();
        if (std::fabs(v) > double(FLT_MAX)) throw ReadFailed{};
        return float(v);
    }
    std::int16_t integer() {
        const double v = number();
        if (!(v > -32768.5 && v < 32767.5)) throw ReadFailed{};
        const long long n = RoundHalfEven(v);
        if (n < -32768 || n > 32767) throw ReadFailed{};
        return std::int16_t(n);
    }
    std::int16_t flag() { return integer() != 0 ? -1 : 0; }
    std::int16_t crossPattern() {
        const std::int16_t n = integer();
        if (n < -1 || n > 10) throw ReadFailed{};
        return n;
    }
    QString plainText() { return FormatPlain(number(), sep_); }
    QString singleText() { return FormatSingle(single(), sep_); }
    QString integerText() { return QString::number(integer()); }

  private:
    ItemReader& items_;
    QString sep_;
};

}  // namespace

CalculatorFields CalculatorFieldsFrom(const CalculatorSettings& s, const QString& separator) {
    CalculatorFields f;
    f.overlapMethod = s.overlapMethod;
    f.circumferenceMethod = s.circumferenceMethod;
    f.rimCircumference = FormatPlain(s.rimCircumference, separator);
    f.rimOffset = FormatSingle(s.rimOffset, separator);
    f.measuringSpoke1 = FormatPlain(s.measuringSpoke1, separator);
    f.measuringSpoke2 = FormatPlain(s.measuringSpoke2, separator);
    f.rimModulus = FormatSingle(s.rimModulus, separator);
    f.rimArea = FormatSingle(s.rimArea, separator);
    f.temperatureRise = FormatSingle(s.temperatureRise, separator);
    f.rimExpansionCoefficient = FormatSingle(s.rimExpansionCoefficient, separator);
    f.spokeExpansionCoefficient = FormatSingle(s.spokeExpansionCoefficient, separator);
    return f;
}

QByteArray DesignFileBytes(const WheelDesign& d, const CalculatorFields& c, const QString& separator) {
    const auto dec = [&](const QString& text) { return decimalItem(text, separator); };
    const auto single = [&](const QString& text) { return singleItem(text, separator); };
    const double spacing =
        nfnCleanDecimalString(d.left.centreToFlange) + nfnCleanDecimalString(d.right.centreToFlange);
    const QString items[] = {
        kHeader,
        dec(d.right.centreToFlange),
        dec(d.right.flangeDiameter),
        dec(d.right.flangeHoleDiameter),
        dec(d.right.modulus),
        dec(d.right.spokeDiameter),
        dec(d.right.spokeArea),
        single(d.right.spokeEndDiameter),
        numberItem(d.right.crossPattern),
        textItem(d.rimDescription),
        dec(d.rimDiameter),
        dec(d.rimShrinkage),
        numberItem(spokeCountItem(d.spokeCount)),
        numberItem(d.left.crossPattern),
        dec(d.left.centreToFlange),
        sfnFullStopDecimalString(FormatPlain(spacing, separator), separator),
        dec(d.left.flangeDiameter),
        dec(d.left.flangeHoleDiameter),
        flagItem(d.isFront),
        flagItem(d.isRear),
        textItem(d.hubDescription),
        dec(d.left.modulus),
        dec(d.tension),
        dec(d.left.spokeDiameter),
        dec(d.left.spokeArea),
        flagItem(c.overlapMethod),
        flagItem(c.circumferenceMethod),
        dec(c.rimCircumference),
        single(c.rimOffset),
        dec(c.measuringSpoke1),
        dec(c.measuringSpoke2),
        single(c.rimModulus),
        single(c.rimArea),
        single(c.temperatureRise),
        single(c.rimExpansionCoefficient),
        single(c.spokeExpansionCoefficient),
        single(d.left.spokeEndDiameter),
        textItem(d.comments),
    };
    QString out;
    for (const QString& item : items) out += item + QLatin1String("\r\n");
    return toWindows1252(out);
}

DesignReadResult ParseDesignFile(const QByteArray& bytes, const QString& separator) {
    DesignReadResult result;
    ItemReader items(fromWindows1252(bytes));
    DesignParser p(items, separator);
    WheelDesign d;
    CalculatorSettings c;
    try {
        const QString header = p.text();
        if (!header.startsWith(kName)) {
            result.status = DesignReadStatus::NotLacetrove;
            return result;
        }
        result.version = LeadingNumber(header.right(5));
        const bool bothSides = result.version >= 0.3;
        if (bothSides) {
            d.right.centreToFlange = p.plainText();
            d.right.flangeDiameter = p.plainText();
            d.right.flangeHoleDiameter = p.plainText();
            d.right.modulus = p.plainText();
            d.right.spokeDiameter = p.plainText();
            d.right.spokeArea = p.plainText();
            d.right.spokeEndDiameter = p.singleText();
            d.right.crossPattern = p.crossPattern();
        }
        d.rimDescription = p.text();
        d.rimDiameter = p.plainText();
        d.rimShrinkage = p.plainText();
        d.spokeCount = p.integerText();
        d.left.crossPattern = p.crossPattern();
        const double leftCentre = p.number();
        const double spacing = p.number();
        d.left.centreToFlange = FormatPlain(leftCentre, separator);
        d.left.flangeDiameter = p.plainText();
        const double holeDia = p.number();
        d.left.flangeHoleDiameter = FormatPlain(holeDia, separator);
        d.isFront = p.flag();
        d.isRear = p.flag();
        d.hubDescription = p.text();
        d.left.modulus = p.plainText();
        d.tension = p.plainText();
        d.left.spokeDiameter = p.plainText();
        d.left.spokeArea = p.plainText();
        c.overlapMethod = p.flag();
        c.circumferenceMethod = p.flag();
        c.rimCircumference = p.number();
        c.rimOffset = p.single();
        c.measuringSpoke1 = p.number();
        c.measuringSpoke2 = p.number();
        c.rimModulus = p.single();
        c.rimArea = p.single();
        c.temperatureRise = p.single();
        c.rimExpansionCoefficient = p.single();
        c.spokeExpansionCoefficient = p.single();
        // The oldest files know no spoke end: it is taken from the flange hole.
        d.left.spokeEndDiameter =
            result.version >= 0.2 ? p.singleText() : FormatSingle(float(1.2 * holeDia), separator);
        d.comments = p.text();
        if (!bothSides) {
            const QString centre = FormatPlain(spacing - leftCentre, separator);
            d.right = d.left;
            d.right.centreToFlange = centre;
        }
    } catch (const ReadFailed&) {
        result.status = DesignReadStatus::Faulty;
        return result;
    }
    result.status = DesignReadStatus::Ok;
    result.design = std::move(d);
    result.calculators = c;
    return result;
}

DesignWriteStatus WriteDesignFile(const QString& path, const WheelDesign& design,
                                  const CalculatorFields& calculators, const QString& separator) {
    switch (WriteWholeFile(path, DesignFileBytes(design, calculators, separator))) {
        case FileWriteStatus::Ok:
            return DesignWriteStatus::Ok;
        case FileWriteStatus::ReadOnly:
            return DesignWriteStatus::ReadOnly;
        case FileWriteStatus::Failed:
            break;
    }
    return DesignWriteStatus::Failed;
}

DesignReadResult ReadDesignFile(const QString& path, const QString& separator) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        DesignReadResult failed;
        failed.status = DesignReadStatus::CannotOpen;
        return failed;
    }
    const QByteArray bytes = file.read(kMaxFileBytes);
    if (file.error() != QFileDevice::NoError) {
        DesignReadResult failed;
        failed.status = DesignReadStatus::CannotOpen;
        return failed;
    }
    return ParseDesignFile(bytes, separator);
}

std::optional<DesignFileMessage> DesignReadMessage(DesignReadStatus status, const QString& path) {
    switch (status) {
        case DesignReadStatus::Ok:
            return std::nullopt;
        case DesignReadStatus::NotLacetrove:
            return DesignFileMessage{QStringLiteral("Not a valid Lacetrove file!"), MsgIcon::Error};
        case DesignReadStatus::CannotOpen:
        case DesignReadStatus::Faulty:
            break;
    }
    return DesignFileMessage{QStringLiteral("Error opening ") + path, MsgIcon::Warning};
}

std::optional<DesignFileMessage> DesignWriteMessage(DesignWriteStatus status, const QString& path) {
    if (status == DesignWriteStatus::Ok) return std::nullopt;
    return DesignFileMessage{QStringLiteral("Error saving ") + path, MsgIcon::Warning};
}

QString DesignCaption(const QString& path) {
    return QStringLiteral("Lacetrove     ") + path.toLower();
}
