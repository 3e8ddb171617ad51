#include "document/design_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "document/file_write.h"

namespace {

const QString kHeader = QStringLiteral("Lacetrove 0.300");
const QString kName = QStringLiteral("Lacetrove");
const QString kPoint = QStringLiteral(".");
// The name of the rim offset item after the last item of the layout.
const QString kRimOffsetItem = QStringLiteral("RimOffset");
// The tension log's items: its settings, then one line a round, oldest first.
const QString kFirstSideItem = QStringLiteral("TensionFirstSide");
const QString kFreeLengthItem = QStringLiteral("TensionFreeLength");
const QString kDensityItem = QStringLiteral("TensionDensity");
const QString kToleranceItem = QStringLiteral("TensionTolerance");
const QString kRoundItem = QStringLiteral("TensionRound");
// Between a round's readings; a spoke not measured has none.
constexpr QChar kReadingSeparator = QLatin1Char(';');
constexpr qint64 kMaxFileBytes = 1 << 20;  // far beyond any design; the rest is not read

// ---- Windows-1252 -------------------------------------------------------

// Bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves free, which
// stand for the control characters of the same number.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The bytes kHigh gives a character of its own, as a C string: the C
// library finds them in a text (a 0 byte ends a run as well).
constexpr std::array<char, 28> kMappedHighBytes = [] {
    std::array<char, 28> bytes{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0) bytes[n++] = char(0x80 + i);
    return bytes;
}();

// The first of the bytes in [p, end) that kHigh maps, or end.
const char* findMappedHighByte(const char* p, const char* end) {
    while (p < end) {
        p += std::strcspn(p, kMappedHighBytes.data());
        if (p >= end || *p != 0) return std::min(p, end);
        ++p;  // a 0 byte inside the text
    }
    return end;
}

// Every byte below 0x80 and from 0xA0 up is the Latin-1 character of its number.
QString fromWindows1252(const QByteArray& bytes) {
    QString out = QString::fromLatin1(bytes);
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    for (const char* p = findMappedHighByte(begin, end); p < end; p = findMappedHighByte(p + 1, end))
        out[p - begin] = QChar(kHigh[static_cast<unsigned char>(*p) - 0x80]);
    return out;
}

char toWindows1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
    char b = '?';
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 ? kHigh[i] == cp : cp == 0x80 + i) b = char(0x80 + i);
    return b;
}

// One byte a character; a pair of surrogates is one character, and one
// without its partner stands for none the code page has.
void appendWindows1252(QByteArray& out, QStringView text) {
    // A text of Latin-1 characters without those kHigh replaces (every
    // number) is the same bytes in both: written straight in, taken back
    // when a character is neither.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    QStringEncoder latin1(QStringEncoder::Latin1);
    char* const first = out.data() + start;
    char* const end = latin1.appendToBuffer(first, text);
    if (!latin1.hasError() && end == out.data() + out.size() && findMappedHighByte(first, end) == end) return;
    out.truncate(start);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out.append(c.isSurrogate() ? '?' : toWindows1252(c.unicode()));
    }
}

// ---- Items ----------------------------------------------------------------

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.sliced(a, b - a);
}

// Optional sign, digits, a "." with digits, an exponent. The texts a numeric
// field holds while being typed ("", "-", ".", "-.") count as 0. Takes the
// text with its blanks trimmed, as bytes (Latin1Text): a character beyond
// ASCII stops the conversion, as any other that is no part of a number.
std::optional<double> numberOfTrimmed(std::string_view s) {
    if (s.empty() || s == "-" || s == "." || s == "-." || s == "+") return 0.0;
    const std::size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
    // After the sign a digit or the point: no second sign, no "inf" or "nan".
    if (i >= s.size() || !(s[i] == '.' || (s[i] >= '0' && s[i] <= '9'))) return std::nullopt;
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
            wideEnd == last && (wideError == std::errc() ? std::fabs(wide) < 1.0L
                                                         : s.find("e-") != std::string_view::npos ||
                                                               s.find("E-") != std::string_view::npos);
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> numberOf(QStringView item) {
    const Latin1Text latin1(trimBlanks(item));
    return numberOfTrimmed(latin1.view());
}

// ---- Writing --------------------------------------------------------------

// What a numeric field holds (blanks trimmed, as bytes): an optional "-",
// digits and one ".".
bool isPlainDecimal(std::string_view t) {
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    // A 0 character ends the run as any other character does.
    const std::size_t point = t.find('.');
    return std::strspn(t.data(), "0123456789.") == t.size() &&
           (point == std::string_view::npos || t.find('.', point + 1) == std::string_view::npos);
}

// The field's text with "." for the separator. Any other text (it cannot come
// from a numeric field) is written as the number the program takes it for, so
// that the item keeps its meaning and every saved file can be loaded.
// A number too large for a double is 0 to the fields, and is written so.
// value: what the reader takes the item for.
QString decimalItem(const QString& text, const QString& separator, std::optional<double>& value) {
    const QString s = sfnFullStopDecimalString(text, separator);
    const Latin1Text latin1(trimBlanks(s));
    if (isPlainDecimal(latin1.view())) {
        value = numberOfTrimmed(latin1.view());
        if (value) return s;
    }
    QString item = FormatPlain(nfnCleanDecimalString(text), kPoint);
    value = numberOf(item);
    return item;
}

QString decimalItem(const QString& text, const QString& separator) {
    std::optional<double> value;
    return decimalItem(text, separator, value);
}

// The same for a value kept in single precision: beyond its range it is 0,
// as the reader takes no larger single.
QString singleItem(const QString& text, const QString& separator) {
    std::optional<double> v;
    const QString item = decimalItem(text, separator, v);
    return v && std::fabs(*v) <= double(FLT_MAX) ? item : QStringLiteral("0");
}

// " 36 ", "-1 ": a blank in the place of the sign of a value not negative.
QString numberItemText(long long value) {
    char text[24];
    char* end = text;
    if (value >= 0) *end++ = ' ';
    end = std::to_chars(end, text + sizeof text - 1, value).ptr;
    *end++ = ' ';
    return QString::fromLatin1(text, end - text);
}

// Flags, cross patterns and spoke counts are small: their items are made once
// and shared.
constexpr long long kFirstShared = -1, kLastShared = 99;

QString numberItem(long long value) {
    static const auto shared = [] {
        std::array<QString, kLastShared - kFirstShared + 1> items;
        for (long long v = kFirstShared; v <= kLastShared; ++v)
            items[std::size_t(v - kFirstShared)] = numberItemText(v);
        return items;
    }();
    if (value < kFirstShared || value > kLastShared) return numberItemText(value);
    return shared[std::size_t(value - kFirstShared)];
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
    // Made in one go: CR LF, a lone CR and a lone LF each become CR LF.
    QString item;
    item.reserve(2 * text.size() + 2);
    item.append(QLatin1Char('"'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            item.append(QLatin1String("\r\n"));
        } else if (c == QLatin1Char('"')) {
            item.append(QLatin1String("\"\""));
        } else {
            item.append(c);
        }
    }
    item.append(QLatin1Char('"'));
    return item;
}

long long spokeCountItem(const QString& text) {
    const double v = LeadingNumber(text);
    return std::fabs(v) < 1e15 ? RoundHalfEven(v) : 0;
}

// A measured value as the shortest text that reads back as the same number.
void appendExact(QString& to, double value) {
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc())
        to.append(QLatin1Char('0'));
    else
        to.append(QLatin1StringView(text, end - text));
}

QString exactItem(double value) {
    QString item;
    appendExact(item, value);
    return item;
}

// A later item's line: its name and its value.
QString namedItem(const QString& name, const QString& value) {
    QString line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(QLatin1Char(',')).append(value);
    return line;
}

// A round's line, made in one piece: room for readings of a few digits each.
QString roundLine(const TensionReadings& round) {
    QString line;
    line.reserve(kRoundItem.size() + 1 + qsizetype(round.size()) * 8);
    line.append(kRoundItem).append(QLatin1Char(','));
    for (std::size_t i = 0; i < round.size(); ++i) {
        if (i > 0) line.append(kReadingSeparator);
        if (round[i]) appendExact(line, *round[i]);
    }
    return line;
}

// The log's lines, each only where it differs from a design without a log.
void appendTensionLog(std::vector<QString>& later, const TensionLog& log) {
    static const TensionLog none;
    const auto named = namedItem;
    if (log.firstSide != none.firstSide)
        later.push_back(named(
            kFirstSideItem, log.firstSide == TensionSide::Left ? QStringLiteral("L") : QStringLiteral("R")));
    if (log.freeLength != none.freeLength) later.push_back(named(kFreeLengthItem, exactItem(log.freeLength)));
    if (log.density != none.density) later.push_back(named(kDensityItem, exactItem(log.density)));
    if (log.tolerance != none.tolerance) later.push_back(named(kToleranceItem, exactItem(log.tolerance)));
    if (log.empty()) return;
    for (const TensionReadings& round : log.rounds) later.push_back(roundLine(round));
}

// ---- Reading --------------------------------------------------------------

// Items are separated by line ends and commas; an item that begins with a
// double quote runs to its closing quote, across line ends, "" standing for ".
class ItemReader {
  public:
    explicit ItemReader(QString text) : text_(std::move(text)) {}

    // The next item; it stays valid until the next call.
    std::optional<QStringView> next() {
        if (pos_ >= text_.size()) return std::nullopt;
        while (pos_ < text_.size() && isBlank(text_.at(pos_))) ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('"')) return quoted();
        const qsizetype start = pos_;
        pos_ = nextDelimiter(pos_);
        const QStringView item = QStringView(text_).sliced(start, pos_ - start);
        skipDelimiter();
        return item;
    }

  private:
    // The next c at or after from, or the end. The place found is kept in
    // found, so that the text is searched only once for each character.
    qsizetype find(QChar c, qsizetype from, qsizetype& found) const {
        if (found < from) {
            const qsizetype at = text_.indexOf(c, from);
            found = at < 0 ? text_.size() : at;
        }
        return found;
    }

    qsizetype nextDelimiter(qsizetype from) {
        return std::min(
            std::min(find(QLatin1Char(','), from, nextComma_), find(QLatin1Char('\r'), from, nextCr_)),
            find(QLatin1Char('\n'), from, nextLf_));
    }

    void skipDelimiter() {
        if (pos_ >= text_.size()) return;
        if (text_.at(pos_) == QLatin1Char('\r') && pos_ + 1 < text_.size() &&
            text_.at(pos_ + 1) == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
    }

    QStringView quoted() {
        ++pos_;  // the opening quote
        // Without a doubled quote or a CR the item is the text as it stands.
        const qsizetype start = pos_;
        const qsizetype close =
            std::min(find(QLatin1Char('"'), pos_, nextQuote_), find(QLatin1Char('\r'), pos_, nextCr_));
        if (close >= text_.size() ||
            (text_.at(close) == QLatin1Char('"') &&
             (close + 1 >= text_.size() || text_.at(close + 1) != QLatin1Char('"')))) {
            pos_ = nextDelimiter(std::min(close + 1, text_.size()));
            skipDelimiter();
            return QStringView(text_).sliced(start, close - start);
        }
        quoted_.resize(0);  // keeps the room of the last quoted item
        while (pos_ < text_.size()) {
            // Plain characters up to the next quote or CR go in whole.
            const qsizetype stop =
                std::min(find(QLatin1Char('"'), pos_, nextQuote_), find(QLatin1Char('\r'), pos_, nextCr_));
            quoted_.append(QStringView(text_).sliced(pos_, stop - pos_));
            pos_ = stop;
            if (pos_ >= text_.size()) break;
            const QChar c = text_.at(pos_++);
            if (c == QLatin1Char('"')) {
                if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('"')) {
                    quoted_.append(c);
                    ++pos_;
                    continue;
                }
                break;
            }
            // A CR, alone or with its LF, is one line break.
            if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\n')) ++pos_;
            quoted_.append(QLatin1Char('\n'));
        }
        // Whatever follows the closing quote up to the item's end is not part of it.
        pos_ = nextDelimiter(pos_);
        skipDelimiter();
        return quoted_;
    }

    QString text_;
    QString quoted_;
    qsizetype pos_ = 0;
    qsizetype nextComma_ = -1, nextCr_ = -1, nextLf_ = -1, nextQuote_ = -1;
};

struct ReadFailed {};

class DesignParser {
  public:
    DesignParser(ItemReader& items, const QString& separator) : items_(items), sep_(separator) {}

    QString text() { return item().toString(); }
    // The next item as it stands in the file; valid until the next item is read.
    QStringView view() { return item(); }
    double number() {
        const auto v = numberOf(item());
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
    // A measure that cannot be below 0: a tension, a length, a percentage.
    double measure() {
        const double v = number();
        if (v < 0) throw ReadFailed{};
        return v;
    }
    TensionSide side() {
        const QStringView v = trimBlanks(item());
        if (v == QLatin1String("L")) return TensionSide::Left;
        if (v == QLatin1String("R")) return TensionSide::Right;
        throw ReadFailed{};
    }
    TensionReadings round() {
        const QStringView line = item();
        TensionReadings readings;
        readings.reserve(std::size_t(line.count(kReadingSeparator)) + 1);
        for (const QStringView reading : line.tokenize(kReadingSeparator)) {
            if (trimBlanks(reading).isEmpty()) {
                readings.emplace_back();
                continue;
            }
            const auto v = numberOf(reading);
            if (!v || *v < 0 || *v > kMostSpokeTension) throw ReadFailed{};
            readings.emplace_back(*v);
        }
        return readings;
    }
    QString plainText() { return FormatPlain(number(), sep_); }
    QString singleText() { return FormatSingle(single(), sep_); }
    QString integerText() { return QString::number(integer()); }

  private:
    QStringView item() {
        const auto item = items_.next();
        if (!item) throw ReadFailed{};
        return *item;
    }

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
    // Later items, one a line as a name and its value, only where they differ
    // from what a file without them means, so a symmetric design's file is as
    // it always was.
    std::vector<QString> later;
    later.reserve(5 + d.tensionLog.rounds.size());
    std::optional<double> offset;
    const QString offsetItem = decimalItem(d.rimOffset, separator, offset);
    if (offset && *offset != 0) later.push_back(namedItem(kRimOffsetItem, offsetItem));
    appendTensionLog(later, d.tensionLog);
    qsizetype size = 0;
    for (const QString& item : items) size += item.size() + 2;
    for (const QString& item : later) size += item.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QString& item : items) {
        appendWindows1252(out, item);
        out.append("\r\n");
    }
    for (const QString& item : later) {
        appendWindows1252(out, item);
        out.append("\r\n");
    }
    return out;
}

DesignReadResult ParseDesignFile(const QByteArray& bytes, const QString& separator) {
    DesignReadResult result;
    ItemReader items(fromWindows1252(bytes));
    DesignParser p(items, separator);
    // Filled in place; put back as new when the read fails.
    WheelDesign& d = result.design;
    CalculatorSettings c;
    try {
        const QStringView header = p.view();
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
        // After the last item of the layout: named items, each with its value.
        // A name the program does not know is passed over with its value.
        d.rimOffset = FormatPlain(0, separator);
        std::vector<TensionReadings> rounds;
        while (const auto item = items.next()) {
            const QStringView name = trimBlanks(*item);
            if (name == kRimOffsetItem)
                d.rimOffset = p.plainText();
            else if (name == kFirstSideItem)
                d.tensionLog.firstSide = p.side();
            else if (name == kFreeLengthItem)
                d.tensionLog.freeLength = p.measure();
            else if (name == kDensityItem)
                d.tensionLog.density = p.measure();
            else if (name == kToleranceItem)
                d.tensionLog.tolerance = p.measure();
            else if (name == kRoundItem)
                rounds.push_back(p.round());
            else if (!name.isEmpty())
                items.next();
        }
        // Rounds with nothing measured are no log, as the writer sees it.
        if (!rounds.empty()) d.tensionLog.rounds = std::move(rounds);
        if (d.tensionLog.empty()) d.tensionLog.rounds.assign(1, TensionReadings{});
        if (!bothSides) {
            const QString centre = FormatPlain(spacing - leftCentre, separator);
            d.right = d.left;
            d.right.centreToFlange = centre;
        }
    } catch (const ReadFailed&) {
        result.status = DesignReadStatus::Faulty;
        result.design = WheelDesign();
        return result;
    }
    result.status = DesignReadStatus::Ok;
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
