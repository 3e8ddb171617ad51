/*
 * Checks the design file in both directions. DesignFileBytes turns a WheelDesign and its
 * CalculatorFields into CR LF lines: a "Lacetrove 0.300" header, then a fixed layout of items
 * written with full stops whatever the separator. ParseDesignFile reads those bytes back into the
 * fields' own notation and reports a DesignReadStatus. Keyed items (RimOffset, the Tension lines
 * and the hub geometry) follow the last fixed item, and a design without them gives the bytes it
 * had before. WriteDesignFile and ReadDesignFile carry the bytes to and from disk, and the two
 * message functions turn their statuses into boxes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "core/design_rules.h"
#include "core/number_text.h"
#include "document/default_design.h"
#include "document/design_file.h"

namespace {

// The two decimal separators the tests run under: each text field holds its numbers with one of
// them.
const QString kDot = QStringLiteral(".");
const QString kComma = QStringLiteral(",");

// Separator-dependent texts are written with "." and shown with the separator.
QString sep(const char* text, const QString& separator) {
    // Every full stop is replaced, so "0.0000231" under "," becomes "0,0000231"; pass one number
    // per call.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), separator);
}

// Fills every item of the fixed layout and leaves the rim offset, tension log and hub geometry at
// their defaults, so its file ends with the comments.
WheelDesign sampleDesign(const QString& s) {
    WheelDesign d;
    d.rimDescription = QStringLiteral("Road rim");
    d.rimDiameter = sep("602.5", s);
    d.rimShrinkage = QString();  // empty field
    d.spokeCount = QStringLiteral("36");
    d.hubDescription = QStringLiteral("Rear hub");
    // Flags are 0 for off and -1 for on, as they are written and read back.
    d.isFront = 0;
    d.isRear = -1;
    d.tension = QStringLiteral("900");
    d.comments = QStringLiteral("Built for touring");
    // The left side's items lie scattered through the layout. Its centre-to-flange of 35.5 is
    // written twice: once as itself and once as the width of 55 it makes with the right's 19.5.
    d.left = SideSpec{sep("35.5", s),
                      QStringLiteral("45"),
                      sep("2.6", s),
                      QStringLiteral("210"),
                      sep("1.8", s),
                      sep("2.54469", s),
                      sep("3.5", s),
                      3,
                      0,
                      sep("0", s)};
    // The right side's items fill the eight lines after the header, with the cross pattern last;
    // older layouts lack these lines.
    d.right = SideSpec{sep("19.5", s),
                       QStringLiteral("44"),
                       sep("2.5", s),
                       QStringLiteral("200"),
                       QStringLiteral("2"),
                       sep("3.141593", s),
                       QStringLiteral("4"),
                       2,
                       0,
                       sep("0", s)};
    return d;
}

// Methods are flags, and the other fields are texts in the separator, so the calculator values
// cross the file the way the design's do.
CalculatorFields sampleCalculators(const QString& s) {
    CalculatorFields c;
    c.overlapMethod = 0;
    c.circumferenceMethod = -1;
    c.rimCircumference = sep("1979.2", s);
    c.rimOffset = QStringLiteral("14");
    c.measuringSpoke1 = QStringLiteral("300");
    c.measuringSpoke2 = QStringLiteral("302");
    c.rimModulus = sep("70.3", s);
    c.rimArea = QStringLiteral("80");
    c.temperatureRise = QStringLiteral("20");
    c.rimExpansionCoefficient = sep("0.0000231", s);
    c.spokeExpansionCoefficient = sep("0.0000173", s);
    return c;
}

// The 38 lines the sample design gives, in any locale.
const QStringList kSampleLines = {"Lacetrove 0.300",
                                  "19.5",
                                  "44",
                                  "2.5",
                                  "200",
                                  "2",
                                  "3.141593",
                                  "4",
                                  " 2 ",
                                  "Road rim",
                                  "602.5",
                                  "",
                                  " 36 ",
                                  " 3 ",
                                  "35.5",
                                  "55",
                                  "45",
                                  "2.6",
                                  " 0 ",
                                  "-1 ",
                                  "Rear hub",
                                  "210",
                                  "900",
                                  "1.8",
                                  "2.54469",
                                  " 0 ",
                                  "-1 ",
                                  "1979.2",
                                  "14",
                                  "300",
                                  "302",
                                  "70.3",
                                  "80",
                                  "20",
                                  "0.0000231",
                                  "0.0000173",
                                  "3.5",
                                  "Built for touring"};

// Every line, the last one too, ends in CR LF; Latin-1 is enough for these ASCII lines.
QByteArray joinLines(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1();
}

// Compares field by field and exactly, so a single that comes back one bit off fails.
bool sameSettings(const CalculatorSettings& a, const CalculatorSettings& b) {
    return a.overlapMethod == b.overlapMethod && a.circumferenceMethod == b.circumferenceMethod &&
           a.rimCircumference == b.rimCircumference && a.rimOffset == b.rimOffset &&
           a.measuringSpoke1 == b.measuringSpoke1 && a.measuringSpoke2 == b.measuringSpoke2 &&
           a.rimModulus == b.rimModulus && a.rimArea == b.rimArea && a.temperatureRise == b.temperatureRise &&
           a.rimExpansionCoefficient == b.rimExpansionCoefficient &&
           a.spokeExpansionCoefficient == b.spokeExpansionCoefficient;
}

// The parameter is the decimal separator; each test runs once with "." and once with ",".
class DesignFileInLocale : public ::testing::TestWithParam<QString> {};

// The file holds full stops whatever the separator, so both runs must give the same bytes.
TEST_P(DesignFileInLocale, WritesTheItemsInOrderWithFullStopsAndCrLf) {
    const QString s = GetParam();
    EXPECT_EQ(DesignFileBytes(sampleDesign(s), sampleCalculators(s), s), joinLines(kSampleLines));
}

TEST_P(DesignFileInLocale, ReadsBackEveryValueInTheProgramsNotation) {
    const QString s = GetParam();
    // Writes and reads with the same separator, so each number passes through the file's full stop
    // and back into that separator.
    const DesignReadResult r = ParseDesignFile(DesignFileBytes(sampleDesign(s), sampleCalculators(s), s), s);
    ASSERT_EQ(r.status, DesignReadStatus::Ok);
    EXPECT_DOUBLE_EQ(r.version, 0.3);
    WheelDesign expected = sampleDesign(s);
    expected.rimShrinkage = QStringLiteral("0");  // empty line reads as 0
    expected.rimOffset = QStringLiteral("0");     // no item after the last: a symmetric rim
    EXPECT_EQ(r.design, expected);
    EXPECT_EQ(r.design.left.spokeDiameter, sep("1.8", s));  // "1,8" -> "1.8" -> "1,8"
    EXPECT_EQ(CalculatorFieldsFrom(r.calculators, s), sampleCalculators(s));
}

TEST_P(DesignFileInLocale, RememberedCalculatorValuesSurviveInTheirPrecision) {
    const QString s = GetParam();
    CalculatorSettings in;
    in.overlapMethod = -1;
    in.rimCircumference = 1979.123456789;
    in.rimOffset = 14.1f;
    in.measuringSpoke1 = 300.5;
    in.rimModulus = 70.3f;
    in.rimArea = 81.25f;
    in.temperatureRise = -5.5f;
    in.rimExpansionCoefficient = 2.31e-5f;
    in.spokeExpansionCoefficient = 1.73e-5f;
    const DesignReadResult r =
        ParseDesignFile(DesignFileBytes(sampleDesign(s), CalculatorFieldsFrom(in, s), s), s);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(sameSettings(r.calculators, in));

    // Saved as a single-precision value shows, not with the digits a double adds.
    const QList<QByteArray> lines =
        DesignFileBytes(sampleDesign(s), CalculatorFieldsFrom(in, s), s).split('\n');
    // The double items keep every digit, while the single items are written with the fewest digits
    // that give back the same float.
    const struct {
        int line;
        const char* item;
    } saved[] = {{27, "1979.123456789"}, {28, "14.1"}, {29, "300.5"},     {31, "70.3"},
                 {32, "81.25"},          {33, "-5.5"}, {34, "0.0000231"}, {35, "0.0000173"}};
    for (const auto& c : saved) EXPECT_EQ(lines[c.line], QByteArray(c.item) + "\r") << c.line;
}

INSTANTIATE_TEST_SUITE_P(Separators, DesignFileInLocale, ::testing::Values(kDot, kComma));

// Single items are read back to seven significant digits, so 4.123456789 gives 4.123457 and
// 1.23456789 gives 1.234568; the double rim diameter keeps its text whole.
TEST(DesignFile, SingleValuesComeBackWithSevenDigits) {
    QStringList lines = kSampleLines;
    lines[7] = "4.123456789";     // right spoke end: single
    lines[36] = "1.23456789";     // left spoke end: single
    lines[10] = "602.123456789";  // rim diameter: double
    const DesignReadResult r = ParseDesignFile(joinLines(lines), kDot);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.right.spokeEndDiameter, "4.123457");
    EXPECT_EQ(r.design.left.spokeEndDiameter, "1.234568");
    EXPECT_EQ(r.design.rimDiameter, "602.123456789");
}

// Integer items round half to even: 36.5 gives 36 and 2.5 gives 2, after the blanks and tab around
// them are skipped. Flags read as -1 for any value but 0, so 5 and "+7" both give -1.
TEST(DesignFile, NumberItemsAreReadWithBlanksIgnoredAndIntegersRounded) {
    QStringList lines = kSampleLines;
    lines[12] = "  36.5  ";  // spoke count, half to even
    lines[13] = "\t2.5";     // left cross pattern
    lines[18] = "5";         // a flag that is not 0 selects
    lines[19] = "";          // an empty line is 0
    lines[25] = "+7";
    const DesignReadResult r = ParseDesignFile(joinLines(lines), kDot);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.spokeCount, "36");
    EXPECT_EQ(r.design.left.crossPattern, 2);
    EXPECT_EQ(r.design.isFront, -1);
    EXPECT_EQ(r.design.isRear, 0);
    EXPECT_EQ(r.calculators.overlapMethod, -1);
}

// The spoke count text is reduced to its digits up to the first other character, with the blanks
// among them dropped. No digits give 0, and a minus sign stays in front.
TEST(DesignFile, SpokeCountIsWrittenAsItsLeadingWholeNumber) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {{"36", " 36 "}, {" 3 6", " 36 "}, {"32abc", " 32 "},
                 {"", " 0 "},    {"x", " 0 "},     {"-4", "-4 "}};
    for (const auto& c : cases) {
        WheelDesign d = sampleDesign(kDot);
        d.spokeCount = QString::fromLatin1(c.text);
        const QList<QByteArray> lines = DesignFileBytes(d, sampleCalculators(kDot), kDot).split('\n');
        EXPECT_EQ(lines[12], QByteArray(c.line) + "\r") << c.text;
    }
}

TEST(DesignFile, ADecimalFieldThatIsNoNumberIsWrittenAsTheNumberItMeans) {
    WheelDesign d = sampleDesign(kDot);
    d.tension = QStringLiteral("9,5");      // would split into two items
    d.rimShrinkage = QStringLiteral("-");   // half typed
    d.left.modulus = QStringLiteral("+5");  // the program reads these as 0.5 and 1.5
    d.right.modulus = QStringLiteral("1e5");
    // Each written line must be a number the reader takes whole. "9,5" goes out as 9.5 and reads
    // back as "9.5" rather than as two items, and the lone "-" is written as it stands and reads
    // as 0.
    const QByteArray bytes = DesignFileBytes(d, sampleCalculators(kDot), kDot);
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[22], "9.5\r");
    EXPECT_EQ(lines[11], "-\r");
    EXPECT_EQ(lines[21], "0.5\r");
    EXPECT_EQ(lines[4], "1.5\r");
    const DesignReadResult r = ParseDesignFile(bytes, kDot);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.tension, "9.5");
    EXPECT_EQ(r.design.rimShrinkage, "0");
}

// Each case puts one text into two double items (tension and the first measuring spoke) and three
// single items (both spoke ends and the rim offset). Every item must come out as a number the
// reader accepts.
TEST(DesignFile, NumbersBeyondWhatTheItemHoldsAreWrittenSoTheFileReadsBack) {
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));         // beyond a double
    const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + "1";  // below a double
    const QString beyondSingle = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    const double largest = std::numeric_limits<double>::max();
    const struct {
        const char* what;
        QString text;
        const char* tension;   // a double item
        const char* spokeEnd;  // a single item
    } cases[] = {
        {"beyond a double", huge, "0", "0"},
        {"below a double", tiny, "0", "0"},
        {"beyond a single", beyondSingle, nullptr, "0"},
        {"the largest double", FormatPlain(largest, kComma), nullptr, "0"},
        {"the largest negative double", FormatPlain(-largest, kComma), nullptr, "0"},
    };
    for (const auto& c : cases) {
        WheelDesign d = sampleDesign(kComma);
        d.tension = c.text;
        d.left.spokeEndDiameter = c.text;
        d.right.spokeEndDiameter = c.text;
        CalculatorFields calc = sampleCalculators(kComma);
        calc.rimOffset = c.text;
        calc.measuringSpoke1 = c.text;
        // Written and read under ",", so the largest double formatted by FormatPlain must survive
        // the change to a full stop and back.
        const DesignReadResult r = ParseDesignFile(DesignFileBytes(d, calc, kComma), kComma);
        ASSERT_TRUE(r.ok()) << c.what;
        const QString tension = c.tension ? QString::fromLatin1(c.tension) : c.text;
        EXPECT_EQ(r.design.tension, tension) << c.what;
        EXPECT_EQ(CalculatorFieldsFrom(r.calculators, kComma).measuringSpoke1, tension) << c.what;
        EXPECT_EQ(r.design.left.spokeEndDiameter, c.spokeEnd) << c.what;
        EXPECT_EQ(r.design.right.spokeEndDiameter, c.spokeEnd) << c.what;
        // 1 followed by 39 zeros and the largest doubles are beyond a single, so the single rim
        // offset reads as 0 in every case.
        EXPECT_EQ(r.calculators.rimOffset, 0.0f) << c.what;
    }
}

// A value below what a double holds reads as 0, even when negative, giving "0" rather than "-0"; a
// value above it, 1e400, gives the Faulty status instead.
TEST(DesignFile, ANumberTooSmallToHoldReadsAsZero) {
    const QString zeros(400, QLatin1Char('0'));
    for (const QString& item : {QStringLiteral("1e-400"), QStringLiteral("-0.") + zeros + "1"}) {
        QStringList lines = kSampleLines;
        lines[22] = item;  // tension
        const DesignReadResult r = ParseDesignFile(joinLines(lines), kDot);
        ASSERT_TRUE(r.ok()) << item.left(10).toStdString();
        EXPECT_EQ(r.design.tension, "0") << item.left(10).toStdString();
    }
    QStringList lines = kSampleLines;
    lines[22] = "1e400";
    EXPECT_EQ(ParseDesignFile(joinLines(lines), kDot).status, DesignReadStatus::Faulty);
}

TEST(DesignFile, OlderLayoutsGiveARightSideLikeTheLeft) {
    // Items 2 to 9 are absent before 0.300, item 37 before 0.200.
    QStringList v2 = kSampleLines.mid(9);
    v2.prepend("Lacetrove 0.200");
    QStringList v1 = v2;
    v1.removeAt(28);  // left spoke end
    v1[0] = "Lacetrove 0.100";
    QStringList bare = v1;
    bare[0] = "Lacetrove";
    const struct {
        QStringList lines;
        double version;
        const char* spokeEnd;
    } cases[] = {{v2, 0.2, "3.5"}, {v1, 0.1, "3.12"}, {bare, 0, "3.12"}};  // 1.2 x 2.6
    for (const auto& c : cases) {
        const DesignReadResult r = ParseDesignFile(joinLines(c.lines), kComma);
        ASSERT_TRUE(r.ok()) << qPrintable(c.lines[0]);
        EXPECT_DOUBLE_EQ(r.version, c.version);
        // The right side of an old file is a copy of the left, apart from its centre-to-flange,
        // which is the width less the left's.
        SideSpec right = r.design.left;
        right.centreToFlange = QStringLiteral("19,5");  // 55 - 35.5
        EXPECT_EQ(r.design.right, right) << qPrintable(c.lines[0]);
        EXPECT_EQ(r.design.left.spokeEndDiameter, sep(c.spokeEnd, kComma)) << qPrintable(c.lines[0]);
        EXPECT_EQ(r.design.left.crossPattern, 3);
        EXPECT_EQ(r.design.comments, "Built for touring");
    }
}

// The header must start with "Lacetrove" exactly: case matters, and a leading blank or a shorter
// name is refused with NotLacetrove rather than Faulty.
TEST(DesignFile, OnlyAHeaderBeginningWithTheNameIsADesign) {
    const char* headers[] = {"lacetrove 0.300", "LACETROVE 0.300", "Spokes 0.300", " Lacetrov 0.300"};
    for (const char* header : headers) {
        QStringList lines = kSampleLines;
        lines[0] = header;
        EXPECT_EQ(ParseDesignFile(joinLines(lines), kDot).status, DesignReadStatus::NotLacetrove) << header;
    }
}

TEST(DesignFile, AFaultyFileHandsNothingBack) {
    // cut keeps the first lines of the sample; with replaces one line by its index.
    const auto cut = [](int items) { return joinLines(kSampleLines.mid(0, items)); };
    const auto with = [](int index, const char* text) {
        QStringList lines = kSampleLines;
        lines[index] = text;
        return joinLines(lines);
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"ends after item 30", cut(30)},
        {"ends after item 37", cut(37)},
        {"cross pattern 11", with(13, " 11 ")},
        {"right cross pattern -2", with(8, "-2 ")},
        {"spoke count 32768", with(12, " 32768 ")},
        {"flag -32769", with(18, "-32769 ")},
        {"number that is none", with(22, "nine hundred")},
        {"number with two signs", with(22, "--900")},
        {"number beyond a double", with(22, "1e999")},
        {"single beyond its range", with(32, "1e39")},
    };
    for (const auto& c : cases) {
        const DesignReadResult r = ParseDesignFile(c.bytes, kDot);
        EXPECT_EQ(r.status, DesignReadStatus::Faulty) << c.what;
        // A failed read hands back the default design and settings, with nothing read before the
        // bad item.
        EXPECT_EQ(r.design, WheelDesign()) << c.what;
        EXPECT_TRUE(sameSettings(r.calculators, CalculatorSettings())) << c.what;
    }
    // The last line may lack its line end.
    QByteArray last = joinLines(kSampleLines);
    last.chop(2);
    EXPECT_TRUE(ParseDesignFile(last, kDot).ok());
}

// A text with a comma, a line break, a leading quote or leading blanks before a quote is written
// inside quotes, with each inner quote doubled and each line break as CR LF. A quote further in,
// leading blanks alone, or an empty text stays bare.
TEST(DesignFile, TextsThatWouldBeCutAreQuotedAndComeBackWhole) {
    const struct {
        const char* text;
        const char* written;
        const char* read;
    } cases[] = {
        {"Front wheel, spare", "\"Front wheel, spare\"", "Front wheel, spare"},
        {"Line one\nLine two", "\"Line one\r\nLine two\"", "Line one\nLine two"},
        {"\"Aero\" rim", "\"\"\"Aero\"\" rim\"", "\"Aero\" rim"},
        {"  \"x", "\"  \"\"x\"", "  \"x"},
        {"a, \"b\"\n\nc,", "\"a, \"\"b\"\"\r\n\r\nc,\"", "a, \"b\"\n\nc,"},
        {"Rim 19\" wide", "Rim 19\" wide", "Rim 19\" wide"},  // a quote inside is harmless
        {"  padded  ", "  padded  ", "padded  "},             // leading blanks are skipped, as ever
        {"", "", ""},
    };
    for (const auto& c : cases) {
        WheelDesign d = sampleDesign(kDot);
        d.rimDescription = QString::fromLatin1(c.text);
        d.hubDescription = QString::fromLatin1(c.text);
        d.comments = QString::fromLatin1(c.text);
        const QByteArray bytes = DesignFileBytes(d, sampleCalculators(kDot), kDot);
        const QByteArray w(c.written);
        // The hub description sits between the rear flag and the left modulus, and the comments
        // sit last after the left spoke end. The tension of "900" shows that no quoted text moved
        // the later items.
        EXPECT_TRUE(bytes.contains("\r\n55\r\n45\r\n2.6\r\n 0 \r\n-1 \r\n" + w + "\r\n210\r\n")) << c.text;
        EXPECT_TRUE(bytes.endsWith("\r\n3.5\r\n" + w + "\r\n")) << c.text;
        const DesignReadResult r = ParseDesignFile(bytes, kDot);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.design.rimDescription, c.read) << c.text;
        EXPECT_EQ(r.design.hubDescription, c.read) << c.text;
        EXPECT_EQ(r.design.comments, c.read) << c.text;
        EXPECT_EQ(r.design.tension, "900") << c.text;
    }
}

// Without quotes, a comma or line break ends an item, a leading quoted part is taken and the rest
// of the line dropped, and leading blanks are skipped.
TEST(DesignFile, OldFilesWithUnguardedTextReadAsBefore) {
    const struct {
        const char* comments;
        const char* read;
    } cases[] = {
        {"Front wheel, spare", "Front wheel"},
        {"First line\r\nSecond line\r\nThird, last", "First line"},
        {"\"Quoted\" and more", "Quoted"},
        {"   Indented", "Indented"},
    };
    for (const auto& c : cases) {
        QStringList lines = kSampleLines;
        lines[37] = c.comments;
        const DesignReadResult r = ParseDesignFile(joinLines(lines), kDot);
        ASSERT_TRUE(r.ok()) << c.comments;
        EXPECT_EQ(r.design.comments, c.read) << c.comments;
    }
    // A comma in an old description moves the rest of the line into the next item, as it always did.
    QStringList lines = kSampleLines;
    // The hub description is followed by the left modulus and then the tension. The comma pushes
    // each on by one item: " 135" lands in the modulus, blank skipped, and the modulus's 210 lands
    // in the tension.
    lines[20] = "Rear hub, 135";
    const DesignReadResult r = ParseDesignFile(joinLines(lines), kDot);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.hubDescription, "Rear hub");
    EXPECT_EQ(r.design.left.modulus, "135");
    EXPECT_EQ(r.design.tension, "210");
}

// Characters the code page holds go out as their single bytes and come back unchanged. Each
// character outside it becomes one "?", the one beyond the 16-bit range too, and reads back as
// "?".
TEST(DesignFile, CharactersAreWindows1252) {
    WheelDesign d = sampleDesign(kDot);
    d.rimDescription = QStringLiteral("Ø 19 mm – 420 g € œ");
    d.hubDescription = QStringLiteral("Hub ✓ \U0001F6B2 Ω");  // none of these exist there
    const QByteArray bytes = DesignFileBytes(d, sampleCalculators(kDot), kDot);
    EXPECT_TRUE(bytes.contains("\r\n\xD8 19 mm \x96 420 g \x80 \x9C\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nHub ? ? ?\r\n"));
    const DesignReadResult r = ParseDesignFile(bytes, kDot);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.rimDescription, d.rimDescription);
    EXPECT_EQ(r.design.hubDescription, "Hub ? ? ?");
}

// Every character the code page keeps in 0x80 to 0x9F is its one byte, and
// back; the five bytes it leaves free stand for the control characters of
// the same number.
TEST(DesignFile, EveryCharacterOfTheHighRowIsItsByte) {
    // Each character sits between "a" and "b" in the comments, the last item, so its byte must
    // stand just before the final "b" and CR LF.
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
        {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178},
    };
    for (const auto& c : cases) {
        WheelDesign d = sampleDesign(kDot);
        d.comments = QStringLiteral("a") + QChar(c.character) + QStringLiteral("b");
        const QByteArray bytes = DesignFileBytes(d, sampleCalculators(kDot), kDot);
        EXPECT_TRUE(bytes.endsWith(QByteArray("\r\na") + char(c.byte) + "b\r\n")) << int(c.byte);
        const DesignReadResult r = ParseDesignFile(bytes, kDot);
        ASSERT_TRUE(r.ok()) << int(c.byte);
        EXPECT_EQ(r.design.comments, d.comments) << int(c.byte);
    }
}

// Each test gets a fresh temporary folder, which is removed with the fixture, and a path for
// wheel.spk inside it.
class DesignFileOnDisk : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("wheel.spk"));

    // An empty result means either an empty file or one that could not be opened.
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT in a void helper ends only this call, not the test.
    void put(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(DesignFileOnDisk, SavedDesignLoadsAgain) {
    // Saved under ",", the file still holds the 38 sample lines with full stops.
    ASSERT_EQ(WriteDesignFile(path, sampleDesign(kComma), sampleCalculators(kComma), kComma),
              DesignWriteStatus::Ok);
    EXPECT_EQ(contents(path), joinLines(kSampleLines));
    const DesignReadResult r = ReadDesignFile(path, kComma);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.left.spokeDiameter, "1,8");
    // A read with the Ok status has no message.
    EXPECT_EQ(DesignReadMessage(r.status, path), std::nullopt);

    // Saving over a design keeps who may read it.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_EQ(WriteDesignFile(path, sampleDesign(kDot), sampleCalculators(kDot), kDot),
              DesignWriteStatus::Ok);
    EXPECT_EQ(QFile::permissions(path) & modeBits, mode);
}

TEST_F(DesignFileOnDisk, AFailedSaveLeavesTheOldFileAsItWas) {
    const QByteArray old = "Lacetrove 0.300\r\nthe design saved before\r\n";
    put(old);
    // A target without write access gives ReadOnly, keeps its bytes and leaves no other file in
    // the folder.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(WriteDesignFile(path, sampleDesign(kDot), sampleCalculators(kDot), kDot),
              DesignWriteStatus::ReadOnly);
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"wheel.spk"});  // no temporary file left

    // A missing folder, or a folder at the path, gives Failed rather than ReadOnly.
    const QString missingFolder = dir.filePath(QStringLiteral("gone/wheel.spk"));
    EXPECT_EQ(WriteDesignFile(missingFolder, sampleDesign(kDot), sampleCalculators(kDot), kDot),
              DesignWriteStatus::Failed);

    const QString folder = dir.filePath(QStringLiteral("folder.spk"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(WriteDesignFile(folder, sampleDesign(kDot), sampleCalculators(kDot), kDot),
              DesignWriteStatus::Failed);

    // The ReadOnly status becomes a warning that names the path after "Error saving ".
    const auto message = DesignWriteMessage(DesignWriteStatus::ReadOnly, path);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Error saving " + path);
    EXPECT_EQ(message->icon, MsgIcon::Warning);
}

// A folder that takes no new file: its writable design is rewritten where it
// stands, a new one cannot be made and a read-only one stays.
TEST_F(DesignFileOnDisk, AReadOnlyFolderKeepsItsFilesWhereTheyStand) {
    const QByteArray old = "Lacetrove 0.300\r\nthe design saved before\r\n";
    put(old);
    const QString readOnly = dir.filePath(QStringLiteral("kept.spk"));
    ASSERT_TRUE(QFile::copy(path, readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    // With only read and search on the folder no entry can be made, so a save succeeds only by
    // writing into the file already there.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const DesignWriteStatus written =
        WriteDesignFile(path, sampleDesign(kDot), sampleCalculators(kDot), kDot);
    const DesignWriteStatus made = WriteDesignFile(dir.filePath(QStringLiteral("new.spk")),
                                                   sampleDesign(kDot), sampleCalculators(kDot), kDot);
    const DesignWriteStatus kept =
        WriteDesignFile(readOnly, sampleDesign(kDot), sampleCalculators(kDot), kDot);
    // Write access is given back before the checks, so the temporary folder can still be emptied
    // at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(written, DesignWriteStatus::Ok);
    EXPECT_EQ(contents(path), joinLines(kSampleLines));
    EXPECT_EQ(made, DesignWriteStatus::Failed);
    EXPECT_EQ(kept, DesignWriteStatus::ReadOnly);
    EXPECT_EQ(contents(readOnly), old);
    // Only the two files put there remain, so the in-place save made no second file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"kept.spk", "wheel.spk"}));
}

// Opening failures and truncated files share the warning that names the path, while a foreign
// header gets an error without the path.
TEST_F(DesignFileOnDisk, ReadFailuresTellOpeningFromNotADesign) {
    const struct {
        const char* what;
        QByteArray bytes;  // none: no file at all
        DesignReadStatus status;
        const char* message;
        MsgIcon icon;
    } cases[] = {
        {"no file", {}, DesignReadStatus::CannotOpen, "Error opening ", MsgIcon::Warning},
        {"other header", "Spokes 0.300\r\n", DesignReadStatus::NotLacetrove, "Not a valid Lacetrove file!",
         MsgIcon::Error},
        {"ends early", joinLines(kSampleLines.mid(0, 30)), DesignReadStatus::Faulty, "Error opening ",
         MsgIcon::Warning},
    };
    for (const auto& c : cases) {
        // Removed first so that the no-file case finds nothing; an empty byte array means no file
        // is put.
        QFile::remove(path);
        if (!c.bytes.isEmpty()) put(c.bytes);
        const DesignReadResult r = ReadDesignFile(path, kDot);
        EXPECT_EQ(r.status, c.status) << c.what;
        const auto message = DesignReadMessage(r.status, path);
        ASSERT_TRUE(message) << c.what;
        const QString expected =
            QString::fromLatin1(c.message) + (c.icon == MsgIcon::Warning ? path : QString());
        EXPECT_EQ(message->text, expected) << c.what;
        EXPECT_EQ(message->icon, c.icon) << c.what;
    }
    // A folder cannot be opened as a design and gives CannotOpen.
    EXPECT_EQ(ReadDesignFile(dir.path(), kDot).status, DesignReadStatus::CannotOpen);
}

TEST(DesignCaption, NamesThePathInLowerCase) {
    // The caption is the name, five blanks, then the whole path in lower case.
    EXPECT_EQ(DesignCaption(QStringLiteral("/Wheels/Road.spk")), "Lacetrove     /wheels/road.spk");
}

TEST(DefaultDesign, IsACompleteWheelThatReadsBackAndPassesTheRules) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.spk"));
    ASSERT_EQ(WriteDefaultDesignFile(path), DesignWriteStatus::Ok);
    // Read under ",", so the fields come back with commas; the calculator fields are compared in
    // dot notation with DefaultCalculatorFields.
    const DesignReadResult r = ReadDesignFile(path, kComma);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.spokeCount, "36");
    EXPECT_EQ(r.design.left.crossPattern, 3);
    EXPECT_EQ(r.design.right.centreToFlange, "19,5");
    EXPECT_EQ(CalculatorFieldsFrom(r.calculators, kDot), DefaultCalculatorFields());

    const NumberText numbers(kComma, nullptr);
    EXPECT_EQ(FirstDesignFailure(r.design, true, numbers), std::nullopt);
    // Both sides must fit their spoke holes around the flange and keep the divide-by-nine rule
    // with the design's spoke count.
    for (const SideSpec* side : {&r.design.left, &r.design.right}) {
        EXPECT_EQ(CheckFlangeHoleSpacing(r.design.spokeCount, side->flangeHoleDiameter, side->flangeDiameter,
                                         numbers)
                      .result,
                  FlangeSpacing::Fits);
        EXPECT_TRUE(DivideByNineRuleHolds(r.design.spokeCount, side->crossPattern));
    }
}

}  // namespace

namespace {

// A rim offset goes after the last item of the layout, where a reader of the
// fixed layout never looks: the file up to there is the symmetric design's.
TEST(DesignFileRimOffset, FollowsTheLastItemAndReadsBack) {
    // Both separators must give the same keyed line, with a full stop, after the comments.
    for (const QString& s : {QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE(s.toStdString());
        WheelDesign d = sampleDesign(s);
        // The sample leaves the rim offset unset, so these bytes hold no RimOffset line.
        const QByteArray symmetric = DesignFileBytes(d, sampleCalculators(s), s);
        d.rimOffset = sep("-2.5", s);
        const QByteArray bytes = DesignFileBytes(d, sampleCalculators(s), s);
        EXPECT_EQ(bytes, symmetric + "RimOffset,-2.5\r\n");
        const DesignReadResult r = ParseDesignFile(bytes, s);
        ASSERT_EQ(r.status, DesignReadStatus::Ok);
        EXPECT_EQ(r.design.rimOffset, sep("-2.5", s));
        EXPECT_EQ(r.design.comments, d.comments);
    }
}

TEST(DesignFileRimOffset, LaterItemsAreReadWholeOrTheFileIsFaulty) {
    // Cases are appended after the comments of the sample's file, which has no keyed item of its
    // own.
    const QByteArray base = DesignFileBytes(sampleDesign("."), sampleCalculators("."), ".");
    const struct {
        const char* after;
        DesignReadStatus status;
        const char* offset;
    } cases[] = {
        {"", DesignReadStatus::Ok, "0"},
        {"RimOffset,0\r\n", DesignReadStatus::Ok, "0"},
        {"RimOffset, 3 \r\n", DesignReadStatus::Ok, "3"},
        // An item of a later version is passed over with its value.
        {"Readings,1000\r\nRimOffset,2\r\n", DesignReadStatus::Ok, "2"},
        {"RimOffset,two\r\n", DesignReadStatus::Faulty, nullptr},
        {"RimOffset\r\n", DesignReadStatus::Faulty, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const DesignReadResult r = ParseDesignFile(base + c.after, ".");
        ASSERT_EQ(r.status, c.status);
        if (c.offset) {
            EXPECT_EQ(r.design.rimOffset, QString::fromLatin1(c.offset));
        }
    }
}

}  // namespace

namespace {

// A log of two rounds on a six-spoke wheel, spoke 1 on the right.
TensionLog sampleLog() {
    // Six readings per round for six spokes, with std::nullopt for a spoke not measured.
    TensionLog log;
    log.firstSide = TensionSide::Right;
    log.freeLength = 152.5;
    log.density = 7.85;
    log.tolerance = 10;
    log.rounds = {{1000, 812.5, std::nullopt, 790, 1010, std::nullopt},
                  {1005, 800, 998.25, std::nullopt, std::nullopt, 0.1}};
    return log;
}

TEST(DesignFileTensionLog, FollowsTheLastItemAndReadsBackWhole) {
    for (const QString& s : {QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE(s.toStdString());
        WheelDesign d = sampleDesign(s);
        const QByteArray without = DesignFileBytes(d, sampleCalculators(s), s);
        d.tensionLog = sampleLog();
        const QByteArray bytes = DesignFileBytes(d, sampleCalculators(s), s);
        // Log items follow the comments: side, free length, density and tolerance, then one
        // TensionRound per round. Readings are split by ";" with an empty field for each one
        // missing, so a last missing reading leaves a trailing ";".
        EXPECT_EQ(bytes, without +
                             "TensionFirstSide,R\r\nTensionFreeLength,152.5\r\nTensionDensity,7.85\r\n"
                             "TensionTolerance,10\r\nTensionRound,1000;812.5;;790;1010;\r\n"
                             "TensionRound,1005;800;998.25;;;0.1\r\n");
        const DesignReadResult r = ParseDesignFile(bytes, s);
        ASSERT_EQ(r.status, DesignReadStatus::Ok);
        EXPECT_EQ(r.design.tensionLog, d.tensionLog);
        // With no RimOffset line, the offset reads back as "0" in the separator.
        EXPECT_EQ(r.design.rimOffset, sep("0", s));
    }
}

// Readings are kept to the last bit, not to the digits a field shows.
TEST(DesignFileTensionLog, ReadingsKeepEveryDigit) {
    WheelDesign d = sampleDesign(".");
    // 1000/3 and the smallest denormal need every bit, so equality holds only if the writer gives
    // enough digits to restore each double exactly.
    d.tensionLog.rounds = {{1000.0 / 3.0, KgfToNewtons(112.3), std::numeric_limits<double>::denorm_min()}};
    const DesignReadResult r = ParseDesignFile(DesignFileBytes(d, sampleCalculators("."), "."), ".");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.tensionLog, d.tensionLog);
}

// A log with nothing measured and the usual settings writes nothing: the file
// is the one the design always had, and such a file opens with an empty log.
TEST(DesignFileTensionLog, AnEmptyLogWritesNothingAndAFileWithoutOneHasAnEmptyLog) {
    WheelDesign d = sampleDesign(".");
    const QByteArray without = DesignFileBytes(d, sampleCalculators("."), ".");
    // Thirty-six spokes and a new round, still with no readings and the usual settings, leave the
    // file unchanged.
    d.tensionLog.resize(36);
    d.tensionLog.newRound();
    EXPECT_EQ(DesignFileBytes(d, sampleCalculators("."), "."), without);
    const DesignReadResult r = ParseDesignFile(without, ".");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.design.tensionLog, TensionLog());
    // A log read from a file without one is the default log, which holds one round.
    EXPECT_EQ(r.design.tensionLog.rounds.size(), 1u);
}

TEST(DesignFileTensionLog, ItsItemsAreReadWholeOrTheFileIsFaulty) {
    const QByteArray base = DesignFileBytes(sampleDesign("."), sampleCalculators("."), ".");
    using R = TensionReadings;
    const struct {
        const char* after;
        DesignReadStatus status;
        std::vector<R> rounds;
        TensionSide firstSide;
    } cases[] = {
        {"TensionRound,900\r\n", DesignReadStatus::Ok, {R{900}}, TensionSide::Left},
        {"TensionRound, 900 ; ;0\r\nTensionFirstSide,L\r\n",
         DesignReadStatus::Ok,
         {R{900, {}, 0}},
         TensionSide::Left},
        {"TensionRound,;\r\nTensionRound,1\r\n", DesignReadStatus::Ok, {R{{}, {}}, R{1}}, TensionSide::Left},
        {"TensionRound,;\r\nTensionRound,\r\n", DesignReadStatus::Ok, {R{}}, TensionSide::Left},
        // Any order, with the rim offset and items of a later version among them.
        {"TensionFirstSide, R \r\nReadings,1000\r\nRimOffset,2\r\nTensionRound,1e3\r\n",
         DesignReadStatus::Ok,
         {R{1000}},
         TensionSide::Right},
        {"TensionRound,-1\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        {"TensionRound,900;x\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        {"TensionRound,900;1e999\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        // A reading an older window took stays readable: the design is not lost for it.
        {"TensionRound,900;25000\r\n", DesignReadStatus::Ok, {R{900, 25000}}, TensionSide::Left},
        {"TensionRound\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        {"TensionFirstSide,left\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        {"TensionTolerance,-5\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        {"TensionDensity,heavy\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
        {"TensionFreeLength,-150\r\n", DesignReadStatus::Faulty, {}, TensionSide::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const DesignReadResult r = ParseDesignFile(base + c.after, ".");
        ASSERT_EQ(r.status, c.status);
        // A file that does not read has no log to compare.
        if (!r.ok()) continue;
        EXPECT_EQ(r.design.tensionLog.rounds, c.rounds);
        EXPECT_EQ(r.design.tensionLog.firstSide, c.firstSide);
    }
}

}  // namespace

namespace {

// The hub's own geometry follows the tension log, each item only where it
// differs from a classic hub with half the spokes on each flange.
TEST(DesignFileHubGeometry, FollowsTheLogAndReadsBack) {
    for (const QString& s : {QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE(s.toStdString());
        WheelDesign d = sampleDesign(s);
        // Exits set to "0" give the classic bytes, since zero exits and J-bend sides write no hub
        // item.
        d.left.exitOffset = sep("0", s);
        d.right.exitOffset = sep("0", s);
        d.tensionLog = sampleLog();
        const QByteArray classic = DesignFileBytes(d, sampleCalculators(s), s);
        d.right.hubType = std::int16_t(HubType::StraightPull);
        d.right.exitOffset = sep("2.5", s);
        d.left.exitOffset = sep("1.25", s);  // kept while the side is J-bend
        d.spokeSplit = std::int16_t(SpokeSplit::TwoToOneLeft);
        const QByteArray bytes = DesignFileBytes(d, sampleCalculators(s), s);
        // Keys without "2" belong to the left side and keys with it to the right. The left hub
        // type is left out because it is classic, while the left exit is written since it is not
        // 0.
        EXPECT_EQ(bytes, classic + "HubType2,1\r\nExitOffset,1.25\r\nExitOffset2,2.5\r\nSpokeSplit,2\r\n");
        const DesignReadResult r = ParseDesignFile(bytes, s);
        ASSERT_EQ(r.status, DesignReadStatus::Ok);
        EXPECT_EQ(r.design.left.hubType, 0);
        EXPECT_EQ(r.design.right.hubType, 1);
        EXPECT_EQ(r.design.left.exitOffset, sep("1.25", s));
        EXPECT_EQ(r.design.right.exitOffset, sep("2.5", s));
        EXPECT_EQ(r.design.spokeSplit, 2);
        EXPECT_EQ(r.design.tensionLog, d.tensionLog);
        // A file without them is a classic hub with its exits at 0.
        const DesignReadResult old = ParseDesignFile(classic, s);
        ASSERT_EQ(old.status, DesignReadStatus::Ok);
        EXPECT_EQ(old.design.left.hubType, 0);
        EXPECT_EQ(old.design.right.hubType, 0);
        EXPECT_EQ(old.design.right.exitOffset, sep("0", s));
        EXPECT_EQ(old.design.spokeSplit, 0);
    }
}

TEST(DesignFileHubGeometry, ItsItemsAreReadWholeOrTheFileIsFaulty) {
    const QByteArray base = DesignFileBytes(sampleDesign("."), sampleCalculators("."), ".");
    const struct {
        const char* after;
        DesignReadStatus status;
        std::int16_t leftType, rightType, split;
    } cases[] = {
        {"HubType,1\r\n", DesignReadStatus::Ok, 1, 0, 0},
        {"SpokeSplit, 1 \r\nHubType2,1\r\nRimOffset,2\r\n", DesignReadStatus::Ok, 0, 1, 1},
        {"HubType,2\r\n", DesignReadStatus::Faulty, 0, 0, 0},
        {"HubType2,-1\r\n", DesignReadStatus::Faulty, 0, 0, 0},
        {"SpokeSplit,3\r\n", DesignReadStatus::Faulty, 0, 0, 0},
        {"ExitOffset2,wide\r\n", DesignReadStatus::Faulty, 0, 0, 0},
        {"ExitOffset\r\n", DesignReadStatus::Faulty, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const DesignReadResult r = ParseDesignFile(base + c.after, ".");
        // Checked even on the Faulty status: a faulty file leaves the types and split at 0.
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.design.left.hubType, c.leftType);
        EXPECT_EQ(r.design.right.hubType, c.rightType);
        EXPECT_EQ(r.design.spokeSplit, c.split);
    }
}

}  // namespace
