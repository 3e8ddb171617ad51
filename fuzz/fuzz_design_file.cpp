// Design files. The first byte picks the separator and what the rest is:
// either any bytes handed to the reader, or a design made from the bytes,
// written and read back. A design that was read, written and read again is
// the same design; a design written from the fields reads back as the fields
// show it, with only the normalisations the format makes: numbers in the
// program's notation, singles to seven digits, flags as -1, line breaks as
// "\n", leading blanks of a text that needs no quotes dropped, a character
// the code page lacks as "?". A tension log comes back to the last bit, and
// one with nothing measured as the empty log.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_text.h"
#include "document/design_file.h"
#include "fuzz_check.h"

namespace {

// Flattens a design into the eleven shared items, then ten for each side, left before right, so
// that differences can number them: item 11 is the left centre-to-flange. The tension log is left
// out here and is compared through logText instead.
QStringList items(const WheelDesign& d) {
    QStringList out{d.rimDescription,
                    d.rimDiameter,
                    d.rimShrinkage,
                    d.spokeCount,
                    d.hubDescription,
                    QString::number(d.isFront),
                    QString::number(d.isRear),
                    d.tension,
                    d.comments,
                    d.rimOffset,
                    QString::number(d.spokeSplit)};
    for (const SideSpec* s : {&d.left, &d.right})
        out << s->centreToFlange << s->flangeDiameter << s->flangeHoleDiameter << s->modulus
            << s->spokeDiameter << s->spokeArea << s->spokeEndDiameter << QString::number(s->crossPattern)
            << QString::number(s->hubType) << s->exitOffset;
    return out;
}

// The calculator fields as eleven items, the two method flags first.
QStringList items(const CalculatorFields& c) {
    return {QString::number(c.overlapMethod),
            QString::number(c.circumferenceMethod),
            c.rimCircumference,
            c.rimOffset,
            c.measuringSpoke1,
            c.measuringSpoke2,
            c.rimModulus,
            c.rimArea,
            c.temperatureRise,
            c.rimExpansionCoefficient,
            c.spokeExpansionCoefficient};
}

// The items that differ, numbered, each as written, read and expected.
template <typename T>
QString differences(const T& written, const T& read, const T& expected) {
    // All three lists come from the same type, so they have the same length. Only read is compared
    // against expected; the written value is shown for context.
    const QStringList w = items(written), r = items(read), e = items(expected);
    QString out;
    for (qsizetype i = 0; i < w.size(); ++i)
        if (r[i] != e[i])
            out += QStringLiteral("\n  item %1: [%2] read [%3] expected [%4]").arg(i).arg(w[i], r[i], e[i]);
    return out;
}

QString logText(const TensionLog& log) {
    // Seventeen significant digits are enough to tell any two different doubles apart, so a log
    // that does not come back to the last bit shows where it differs.
    QString out = QStringLiteral("side %1 free %2 density %3 tolerance %4")
                      .arg(int(log.firstSide))
                      .arg(log.freeLength, 0, 'g', 17)
                      .arg(log.density, 0, 'g', 17)
                      .arg(log.tolerance, 0, 'g', 17);
    for (const TensionReadings& round : log.rounds) {
        out += QStringLiteral("\n  round:");
        // A missing reading prints as "-", so an absent reading and a reading of 0 look different.
        for (const auto& t : round)
            out += t ? QStringLiteral(" %1").arg(*t, 0, 'g', 17) : QStringLiteral(" -");
    }
    return out;
}

// A measure the window keeps: finite and not below 0.
double someMeasure(FuzzedDataProvider& in) {
    // fabs folds negatives and -0 onto values that are not negative, and an infinite or NaN draw
    // becomes 0.
    const double v = std::fabs(in.ConsumeFloatingPoint<double>());
    return std::isfinite(v) ? v : 0;
}

// A log as the window keeps it: at least one round, every round of the same spokes.
TensionLog someLog(FuzzedDataProvider& in) {
    TensionLog log;
    log.firstSide = in.ConsumeBool() ? TensionSide::Right : TensionSide::Left;
    if (in.ConsumeBool()) log.freeLength = someMeasure(in);
    if (in.ConsumeBool()) log.density = someMeasure(in);
    if (in.ConsumeBool()) log.tolerance = someMeasure(in);
    // Up to 48 spokes and one to four rounds. Every round is sized to the same spoke count before
    // any reading is drawn, and each reading is present only when the next flag says so; zero
    // spokes gives rounds with no readings.
    const auto spokes = in.ConsumeIntegralInRange<std::size_t>(0, 48);
    const auto rounds = in.ConsumeIntegralInRange<std::size_t>(1, 4);
    log.rounds.assign(rounds, TensionReadings(spokes));
    for (TensionReadings& round : log.rounds)
        for (auto& t : round)
            if (in.ConsumeBool()) t = someMeasure(in);
    return log;
}

template <typename T>
QString show(const T& value) {
    return items(value).join(QLatin1String(" / "));
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A text as it comes back from the file.
QString textRead(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A character the file can carry stays as it is, and anything else is expected back as
        // "?". Carried characters are every code point below 0x100 and the listed extra
        // characters.
        const bool codePage = u < 0x100 || QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ").contains(c);
        out.append(codePage ? c : QChar(u'?'));
    }
    // A text counts as quoted when it holds a comma or a line break, or when its first non-blank
    // is a double quote. An unquoted text loses its leading spaces and tabs: "  ab" comes back as
    // "ab", while " a,b" keeps its space.
    qsizetype first = 0;
    while (first < out.size() && isBlank(out.at(first))) ++first;
    const bool quoted = out.contains(u',') || out.contains(u'\r') || out.contains(u'\n') ||
                        (first < out.size() && out.at(first) == u'"');
    if (!quoted) return out.mid(first);
    // CRLF pairs are joined before lone CRs become LF; in the other order, each CRLF would turn
    // into two line breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

double fieldValue(const QString& text) {
    return nfnCleanDecimalString(text);
}
QString plainRead(const QString& text, const QString& sep) {
    return FormatPlain(fieldValue(text), sep);
}
QString singleRead(const QString& text, const QString& sep) {
    // A value beyond the largest float is expected as "0" instead of being narrowed to a float
    // that could not hold it. Smaller values are narrowed and formatted as a single.
    const double v = fieldValue(text);
    return std::fabs(v) > double(FLT_MAX) ? QStringLiteral("0") : FormatSingle(float(v), sep);
}

QString someText(FuzzedDataProvider& in) {
    // Separator, quote, line breaks, tab and blank, plus characters inside and outside the code
    // page, to drive quoting and the "?" substitution. The draw stops at size - 2 so that the
    // terminating null is never picked.
    static const char16_t kChars[] = u"ab ,\"\r\n\t;\u00e9\u20ac\u2603\u0081";
    QString out;
    const size_t n = in.ConsumeIntegralInRange<size_t>(0, 24);
    out.reserve(qsizetype(n));
    // The loop also ends when the input runs out, so a text can be shorter than n.
    for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i)
        out.append(QChar(kChars[in.ConsumeIntegralInRange<size_t>(0, std::size(kChars) - 2)]));
    return out;
}

QString someNumber(FuzzedDataProvider& in, const QString& sep, size_t longest) {
    // Three kinds of number text: a formatted double from the provider; a double made from raw
    // bytes, which can be NaN, an infinity or any bit pattern; or free text of digits, signs,
    // separators, blank and e, at most longest characters long.
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return FormatPlain(in.ConsumeFloatingPoint<double>(), sep);
        case 1: {
            double v = 0;
            // With fewer than eight bytes left, only those bytes are copied and the rest of v
            // stays zero.
            const std::string raw = in.ConsumeBytesAsString(sizeof v);
            std::memcpy(&v, raw.data(), raw.size());
            return FormatPlain(v, sep);
        }
        default: {
            static const char kChars[] = "0123456789-.,+ e1";
            QString out;
            const size_t n = in.ConsumeIntegralInRange<size_t>(0, longest);
            out.reserve(qsizetype(n));
            for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i)
                out.append(QLatin1Char(kChars[in.ConsumeIntegralInRange<size_t>(0, sizeof kChars - 2)]));
            return out;
        }
    }
}

void anyBytes(const QByteArray& bytes, const QString& sep) {
    const DesignReadResult first = ParseDesignFile(bytes, sep);
    // A failed read must hand back a design equal to a default one.
    if (!first.ok()) {
        static const WheelDesign none;
        FUZZ_CHECK(first.design == none, QStringLiteral("a failed read handed back a design"));
        return;
    }
    // These number fields from a successful read may never hold infinity, NaN or exponent text.
    for (const QString& n : {first.design.rimDiameter, first.design.tension, first.design.left.centreToFlange,
                             first.design.right.centreToFlange, first.design.left.spokeEndDiameter})
        FUZZ_CHECK(!HoldsForeignNumberText(n), n);
    const CalculatorFields fields = CalculatorFieldsFrom(first.calculators, sep);
    // The design that was read is written with its calculator fields and read again; this second
    // read must succeed.
    const DesignReadResult again = ParseDesignFile(DesignFileBytes(first.design, fields, sep), sep);
    FUZZ_CHECK(again.ok(), show(first.design));
    // Texts are expected through textRead once more, the way they come back from the file.
    // Numbers, already in the program's notation, are expected unchanged.
    WheelDesign expected = first.design;
    expected.rimDescription = textRead(expected.rimDescription);
    expected.hubDescription = textRead(expected.hubDescription);
    expected.comments = textRead(expected.comments);
    // The log is checked first so that a mismatch prints both logs in full; the item list leaves
    // the log out.
    FUZZ_CHECK(again.design.tensionLog == expected.tensionLog,
               logText(expected.tensionLog) + QStringLiteral("\n again ") + logText(again.design.tensionLog));
    FUZZ_CHECK(again.design == expected, differences(first.design, again.design, expected));
    const CalculatorFields fieldsAgain = CalculatorFieldsFrom(again.calculators, sep);
    FUZZ_CHECK(fieldsAgain == fields, differences(fields, fieldsAgain, fields));
}

void madeDesign(FuzzedDataProvider& in, const QString& sep) {
    WheelDesign d;
    CalculatorFields c;
    // Numbers may run to 420 characters. Flags take any 16-bit value, which the file stores as -1
    // or 0.
    const auto number = [&] { return someNumber(in, sep, 420); };
    const auto flag = [&] { return in.ConsumeIntegral<std::int16_t>(); };
    const auto side = [&](SideSpec& s) {
        s.centreToFlange = number();
        s.flangeDiameter = number();
        s.flangeHoleDiameter = number();
        s.modulus = number();
        s.spokeDiameter = number();
        s.spokeArea = number();
        s.spokeEndDiameter = number();
        // Cross pattern is drawn from -1 to 10 and hub type from 0 to 1; both are expected back
        // unchanged.
        s.crossPattern = in.ConsumeIntegralInRange<std::int16_t>(-1, 10);
        s.hubType = in.ConsumeIntegralInRange<std::int16_t>(0, 1);
        s.exitOffset = number();
    };
    // The fields draw from the provider in this order, so reordering these lines changes which
    // bytes feed which field and what every saved input means.
    d.rimDescription = someText(in);
    d.rimDiameter = number();
    d.rimShrinkage = number();
    d.spokeCount = someNumber(in, sep, 3).left(3);  // the field takes three characters
    d.hubDescription = someText(in);
    d.isFront = flag();
    d.isRear = flag();
    d.tension = number();
    d.comments = someText(in);
    side(d.left);
    side(d.right);
    c.overlapMethod = flag();
    c.circumferenceMethod = flag();
    for (QString* t :
         {&c.rimCircumference, &c.rimOffset, &c.measuringSpoke1, &c.measuringSpoke2, &c.rimModulus,
          &c.rimArea, &c.temperatureRise, &c.rimExpansionCoefficient, &c.spokeExpansionCoefficient})
        *t = number();
    d.rimOffset = number();
    d.tensionLog = someLog(in);
    d.spokeSplit = in.ConsumeIntegralInRange<std::int16_t>(0, 2);

    const DesignReadResult r = ParseDesignFile(DesignFileBytes(d, c, sep), sep);
    FUZZ_CHECK(r.ok(), show(d) + QStringLiteral("\n  ") + show(c));

    WheelDesign e;
    const auto expectSide = [&](const SideSpec& s, SideSpec& x) {
        // Every number is expected back as its value reformatted in the program's notation, except
        // the spoke end diameter, which is narrowed to a single.
        x.centreToFlange = plainRead(s.centreToFlange, sep);
        x.flangeDiameter = plainRead(s.flangeDiameter, sep);
        x.flangeHoleDiameter = plainRead(s.flangeHoleDiameter, sep);
        x.modulus = plainRead(s.modulus, sep);
        x.spokeDiameter = plainRead(s.spokeDiameter, sep);
        x.spokeArea = plainRead(s.spokeArea, sep);
        x.spokeEndDiameter = singleRead(s.spokeEndDiameter, sep);
        x.crossPattern = s.crossPattern;
        x.hubType = s.hubType;
        // An exit offset of 0 writes nothing and reads back as 0.
        x.exitOffset = fieldValue(s.exitOffset) == 0 ? FormatPlain(0, sep) : plainRead(s.exitOffset, sep);
    };
    e.rimDescription = textRead(d.rimDescription);
    e.rimDiameter = plainRead(d.rimDiameter, sep);
    e.rimShrinkage = plainRead(d.rimShrinkage, sep);
    // The spoke count is expected as the leading number of its text, rounded to a whole number.
    e.spokeCount = QString::number(RoundHalfEven(LeadingNumber(d.spokeCount)));
    e.hubDescription = textRead(d.hubDescription);
    // Any nonzero flag is expected as -1, so 5 and -3 both read back as -1 and 0 reads back as 0.
    e.isFront = d.isFront != 0 ? -1 : 0;
    e.isRear = d.isRear != 0 ? -1 : 0;
    e.tension = plainRead(d.tension, sep);
    e.comments = textRead(d.comments);
    // A symmetric rim writes nothing after the last item and reads back as 0.
    e.rimOffset = fieldValue(d.rimOffset) == 0 ? FormatPlain(0, sep) : plainRead(d.rimOffset, sep);
    expectSide(d.left, e.left);
    expectSide(d.right, e.right);
    e.spokeSplit = d.spokeSplit;
    e.tensionLog = d.tensionLog;
    // A log with nothing measured is expected to come back with the rounds of a default log.
    if (d.tensionLog.empty()) e.tensionLog.rounds = TensionLog().rounds;
    FUZZ_CHECK(r.design.tensionLog == e.tensionLog,
               logText(d.tensionLog) + QStringLiteral("\n read ") + logText(r.design.tensionLog));
    FUZZ_CHECK(r.design == e, differences(d, r.design, e));

    CalculatorFields f;
    // Of the calculator fields, the circumference and the two measuring spokes come back as plain
    // numbers. The rim offset, modulus, area, temperature rise and both coefficients come back as
    // singles.
    f.overlapMethod = c.overlapMethod != 0 ? -1 : 0;
    f.circumferenceMethod = c.circumferenceMethod != 0 ? -1 : 0;
    f.rimCircumference = plainRead(c.rimCircumference, sep);
    f.rimOffset = singleRead(c.rimOffset, sep);
    f.measuringSpoke1 = plainRead(c.measuringSpoke1, sep);
    f.measuringSpoke2 = plainRead(c.measuringSpoke2, sep);
    f.rimModulus = singleRead(c.rimModulus, sep);
    f.rimArea = singleRead(c.rimArea, sep);
    f.temperatureRise = singleRead(c.temperatureRise, sep);
    f.rimExpansionCoefficient = singleRead(c.rimExpansionCoefficient, sep);
    f.spokeExpansionCoefficient = singleRead(c.spokeExpansionCoefficient, sep);
    const CalculatorFields got = CalculatorFieldsFrom(r.calculators, sep);
    FUZZ_CHECK(got == f, differences(c, got, f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input carries no mode byte and is skipped.
    if (size < 1) return 0;
    // Bit 0 of the first byte picks the decimal separator and bit 1 picks the mode. For example,
    // 0x03 builds a design with a comma, and 0x00 hands the remaining bytes to the reader with a
    // point.
    const QString sep = (data[0] & 1) ? QStringLiteral(",") : QStringLiteral(".");
    if (data[0] & 2) {
        FuzzedDataProvider in(data + 1, size - 1);
        madeDesign(in, sep);
    } else {
        anyBytes(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), sep);
    }
    return 0;
}
