/*
 * Checks the program's number text routines against tables of expected results. It covers the
 * lenient reader nfnCleanDecimalString, the writers FormatPlain, FormatSingle and FormatPattern,
 * LeadingNumber, RoundHalfEven, sfnFullStopDecimalString and FindDecimalSeparator. A
 * RecordingPlatform collects every message a routine raises, so a test can count the messages and
 * check their text, icon and buttons; it also supplies the locale name and legacy file that the
 * separator search reads. Writer cases run once with "." and once with "," as the program's
 * separator. A seeded random test then drives reading, writing and reading back together over
 * thousands of strings, to show that none of them yields NaN, infinity or an exponent.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "platform/recording_platform.h"

namespace {

struct CleanCase {
    const char* text;
    double value;
};

class CleanDecimal : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanDecimal, ReadsAnyText) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(nfnCleanDecimalString(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The table fixes the reading rules. A comma or a full stop is the decimal point, and so is a
// space, letter or plus before or between digits ("1 5", "1e5" and "+5" give 1.5, 1.5 and 0.5).
// Everything from a second such mark on is dropped, so "1.2.3" gives 1.2. Spaces at either end are
// ignored. A minus counts only in front, once or twice, and is skipped elsewhere, so "3-4" gives
// 34. Empty, blank or digit-free text gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CleanDecimal,
    ::testing::Values(CleanCase{"12.5", 12.5}, CleanCase{"12,5", 12.5}, CleanCase{" 7 ", 7},
                      CleanCase{"1 5", 1.5}, CleanCase{"1.2.3", 1.2}, CleanCase{"1a2.3", 1.2},
                      CleanCase{"12abc", 12}, CleanCase{"1e5", 1.5}, CleanCase{"-3.5", -3.5},
                      CleanCase{"--5", -5}, CleanCase{"5-", 5}, CleanCase{"3-4", 34}, CleanCase{"+5", 0.5},
                      CleanCase{"-", 0}, CleanCase{"-.5", -0.5}, CleanCase{"", 0}, CleanCase{"   ", 0},
                      CleanCase{"abc", 0}, CleanCase{"2,5", 2.5}, CleanCase{"2.5", 2.5}));

// A value past the largest double is not clamped: the reader returns 0 and raises exactly one
// plain OK message, for either sign.
TEST(CleanDecimal, OverflowIsReportedAndGivesZero) {
    RecordingPlatform p;
    // Four hundred nines is far more than the 309 digits of the largest double.
    const QString huge(400, QLatin1Char('9'));
    EXPECT_EQ(nfnCleanDecimalString(huge, &p), 0.0);
    ASSERT_EQ(p.messages.size(), 1);
    EXPECT_EQ(p.messages[0].text, QStringLiteral("Overflow\rin nfnCleanDecimalString()"));
    EXPECT_EQ(p.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::Ok);

    // Clearing first means the second count covers only the negative reading.
    p.clear();
    EXPECT_EQ(nfnCleanDecimalString(QLatin1Char('-') + huge, &p), 0.0);
    EXPECT_EQ(p.messages.size(), 1);
}

// Underflow is treated unlike overflow: a decimal with 400 zeros after the point reads as 0 and
// raises no message.
TEST(CleanDecimal, TooSmallToHoldIsZeroWithoutAMessage) {
    RecordingPlatform p;
    const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QLatin1Char('7');
    EXPECT_EQ(nfnCleanDecimalString(tiny, &p), 0.0);
    EXPECT_TRUE(p.messages.isEmpty());
}

// Only the given separator is turned into a full stop. With "," a comma becomes a point; with "."
// a comma is left as it is; empty text stays empty.
TEST(FullStop, ReplacesOnlyTheSeparator) {
    EXPECT_EQ(sfnFullStopDecimalString(QStringLiteral("1,8"), QStringLiteral(",")), QStringLiteral("1.8"));
    EXPECT_EQ(sfnFullStopDecimalString(QStringLiteral("1.8"), QStringLiteral(",")), QStringLiteral("1.8"));
    EXPECT_EQ(sfnFullStopDecimalString(QStringLiteral("1,8"), QStringLiteral(".")), QStringLiteral("1,8"));
    EXPECT_EQ(sfnFullStopDecimalString(QString(), QStringLiteral(",")), QString());
}

struct FormatCase {
    double value;
    const char* pattern;  // nullptr: plain conversion
    const char* dot;
    const char* comma;
};

class Formatter : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatter, WritesTheProgramsSeparator) {
    const auto& c = GetParam();
    // Every case is written twice, once with each separator, and a null pattern selects
    // FormatPlain instead of FormatPattern.
    for (const auto& [sep, expected] : {std::pair{".", c.dot}, std::pair{",", c.comma}}) {
        const QString s = QString::fromLatin1(sep);
        const QString got =
            c.pattern ? FormatPattern(c.value, QString::fromLatin1(c.pattern), s) : FormatPlain(c.value, s);
        EXPECT_EQ(got, QString::fromLatin1(expected)) << c.value << " " << (c.pattern ? c.pattern : "plain");
    }
}

// FormatPlain keeps at most 15 significant digits, so 0.1 + 0.2 is written 0.3 without its binary
// tail, and it never uses an exponent, so 1e20 comes out as 21 digits. FormatPattern rounds to the
// pattern's places and pads with zeros, so 1.8 under "0.00" is 1.80. An optional "#" place still
// leaves the separator behind, so 3 under "0.#" is "3.". A negative that rounds to zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Table, Formatter,
    ::testing::Values(FormatCase{1.8, nullptr, "1.8", "1,8"}, FormatCase{36, nullptr, "36", "36"},
                      FormatCase{0.1 + 0.2, nullptr, "0.3", "0,3"},
                      FormatCase{1234567.891, nullptr, "1234567.891", "1234567,891"},
                      FormatCase{1e20, nullptr, "100000000000000000000", "100000000000000000000"},
                      FormatCase{0.000012, nullptr, "0.000012", "0,000012"},
                      FormatCase{-2.5, nullptr, "-2.5", "-2,5"}, FormatCase{0, nullptr, "0", "0"},
                      FormatCase{290.7349, "0.0", "290.7", "290,7"}, FormatCase{1567.35, "0", "1567", "1567"},
                      FormatCase{2.5447, "0.00", "2.54", "2,54"}, FormatCase{1.8, "0.00", "1.80", "1,80"},
                      FormatCase{0.49134, "0.0000", "0.4913", "0,4913"},
                      FormatCase{291.2064, "0.000", "291.206", "291,206"},
                      FormatCase{0.0001234, "0.0000000", "0.0001234", "0,0001234"},
                      FormatCase{2.1, "0.#", "2.1", "2,1"}, FormatCase{3, "0.#", "3.", "3,"},
                      FormatCase{1234567.5, "0.0", "1234567.5", "1234567,5"},
                      FormatCase{-0.0001, "0.00", "0.00", "0,00"}));

// FormatSingle keeps seven significant digits, so the float nearest 70.3 is written 70.3 and not
// as its longer double expansion.
TEST(Formatter, SinglePrecisionShowsSevenDigits) {
    EXPECT_EQ(FormatSingle(70.3f, QStringLiteral(".")), QStringLiteral("70.3"));
    EXPECT_EQ(FormatSingle(1200.0f, QStringLiteral(",")), QStringLiteral("1200"));
    EXPECT_EQ(FormatSingle(0.1f, QStringLiteral(",")), QStringLiteral("0,1"));
}

// The same value written in turn as a double and as a single keeps each its own text.
TEST(Formatter, OneValueInBothPrecisionsGivesEachItsText) {
    const QString point = QStringLiteral(".");
    for (int turn = 0; turn < 2; ++turn) {
        // Widened to double, the float 0.1 shows its error within 15 digits; kept as a float, it
        // shows 0.1.
        EXPECT_EQ(FormatPlain(double(0.1f), point), QStringLiteral("0.100000001490116")) << turn;
        EXPECT_EQ(FormatSingle(0.1f, point), QStringLiteral("0.1")) << turn;
    }
}

// A value exactly halfway between two texts of the precision goes up in
// magnitude, whatever the digit before.
TEST(Formatter, ExactHalvesRoundAwayFromZero) {
    const QString point = QStringLiteral(".");
    // Seven digits of 1234568.5 end on a 5, which rounds the 8 up to 9 even though 8 is even; the
    // negative mirror goes to -1234569.
    EXPECT_EQ(FormatSingle(1234568.5f, point), QStringLiteral("1234569"));
    EXPECT_EQ(FormatSingle(1234567.5f, point), QStringLiteral("1234568"));
    EXPECT_EQ(FormatSingle(-1234568.5f, point), QStringLiteral("-1234569"));
    EXPECT_EQ(FormatSingle(9999999.5f, point), QStringLiteral("10000000"));
    // Sixteen digits are cut to 15. The dropped 5 carries the last kept 4 up to 5 and a zero fills
    // its place, while a dropped 4 leaves 1234567890123440.
    EXPECT_EQ(FormatPlain(1234567890123445.0, point), QStringLiteral("1234567890123450"));
    EXPECT_EQ(FormatPlain(-1234567890123445.0, point), QStringLiteral("-1234567890123450"));
    EXPECT_EQ(FormatPlain(1234567890123444.0, point), QStringLiteral("1234567890123440"));
    EXPECT_EQ(FormatPlain(0.5, point), QStringLiteral("0.5"));
}

// NaN and both infinities are fed to each writer, once through a float. Whatever text comes out
// must not spell nan or inf in any letter case.
TEST(Formatter, NeverWritesNanOrInf) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double v : bad) {
        for (const QString& out :
             {FormatPlain(v, QStringLiteral(".")), FormatSingle(float(v), QStringLiteral(".")),
              FormatPattern(v, QStringLiteral("0.00"), QStringLiteral(","))}) {
            EXPECT_FALSE(out.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
            EXPECT_FALSE(out.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        }
    }
}

// The largest doubles need 309 digits without an exponent. Each must be written in full and read
// back close to its own value.
TEST(Formatter, PlainTextOfTheLargestNumbersReadsBack) {
    const double max = std::numeric_limits<double>::max();
    const struct {
        double value;
        const char* leading;  // the text's first digits; 309 digits in all
    } cases[] = {{max, "179769313486231"},
                 {-max, "-179769313486231"},
                 {std::nextafter(max, 0.0), "179769313486231"},
                 {1.7976931348623e308, "17976931348623"}};
    for (const auto& c : cases) {
        const QString text = FormatPlain(c.value, QStringLiteral("."));
        EXPECT_TRUE(text.startsWith(QLatin1String(c.leading))) << text.left(20).toStdString();
        RecordingPlatform p;
        // Reading the full text back must not count as an overflow, so no message may appear.
        const double back = nfnCleanDecimalString(text, &p);
        EXPECT_TRUE(p.messages.isEmpty()) << c.leading;
        // A relative tolerance of 1e-14 allows for the 15 significant digits the writer keeps.
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-14) << c.leading;
    }
}

TEST(BadInput, RandomTextNeverCrashesNorShowsNanOrInf) {
    // The fixed seed makes every run draw the same strings, so a failure can be reproduced from
    // the text printed with it.
    QRandomGenerator rng(20261212);
    RecordingPlatform p;
    // The alphabet mixes digits, both separators, signs, exponent letters, several kinds of
    // whitespace, a no-break space and non-ASCII letters.
    const QString alphabet = QStringLiteral("0123456789.,-+ eE\t\r\nabcxyzÄ€\u00a0");
    for (int i = 0; i < 3000; ++i) {
        QString s;
        const int len = int(rng.bounded(0, 400));
        for (int j = 0; j < len; ++j) s += alphabet.at(int(rng.bounded(qsizetype(alphabet.size()))));
        const double v = nfnCleanDecimalString(s, &p);
        ASSERT_TRUE(std::isfinite(v)) << s.toStdString();
        const QString back = FormatPattern(v, QStringLiteral("0.000"), QStringLiteral(","));
        // Checking for a lone "n" catches both "nan" and "inf".
        ASSERT_FALSE(back.contains(QStringLiteral("n"))) << back.toStdString();
        // With "," as the separator, the full-stop conversion must equal replacing every comma in
        // the raw text.
        ASSERT_EQ(sfnFullStopDecimalString(s, QStringLiteral(",")), QString(s).replace(u',', u'.'));
        // Written without an exponent, and read back as the same number to its 15 digits.
        const QString plain = FormatPlain(v, QStringLiteral("."));
        ASSERT_FALSE(plain.contains(u'e') || plain.contains(u'n')) << plain.toStdString();
        // A NumberText with "." and no platform must read the plain text back as the same value to
        // 15 digits.
        ASSERT_NEAR(NumberText(QStringLiteral("."), nullptr).clean(plain), v, std::fabs(v) * 1e-14)
            << plain.toStdString();
        ASSERT_FALSE(std::isnan(LeadingNumber(s))) << s.toStdString();
    }
    // Random text may overflow, but the only message it may ever raise is the overflow report.
    for (const auto& m : p.messages)
        EXPECT_EQ(m.text, QStringLiteral("Overflow\rin nfnCleanDecimalString()"));
}

// LeadingNumber reads only a full stop as the point: "2,5" stops at the comma and gives 2, and
// empty text gives 0.
TEST(LeadingNumber, ReadsTheLeadingNumberWithAFullStop) {
    EXPECT_EQ(LeadingNumber(QStringLiteral("36")), 36);
    EXPECT_EQ(LeadingNumber(QStringLiteral("36abc")), 36);
    EXPECT_EQ(LeadingNumber(QStringLiteral("")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(LeadingNumber(QStringLiteral("2,5")), 2);
}

// Unlike the writers, which round exact halves away from zero, RoundHalfEven sends a half to its
// even neighbour for both signs. It maps NaN to 0.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

struct SeparatorCase {
    const char* locale;
    const char* legacy;  // contents of the legacy file, or nullptr for none
    const char* expected;
    bool warns;
};

class FindSeparator : public ::testing::TestWithParam<SeparatorCase> {};

// The search looks at the locale name first and then at the legacy file. Only when both fail does
// it return "." with one warning.
TEST_P(FindSeparator, SearchesLocaleThenLegacyFileThenWarns) {
    const auto& c = GetParam();
    // A temporary directory holds the legacy file, so a case without contents finds no file there.
    QTemporaryDir dir;
    RecordingPlatform p;
    // The executable name is set so the test can check that the warning starts with it.
    p.exe = QStringLiteral("lacetrove");
    p.localeName = QString::fromLatin1(c.locale);
    p.legacyFile = dir.filePath(QStringLiteral("locale"));
    if (c.legacy) {
        QFile f(p.legacyFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.legacy);
    }
    EXPECT_EQ(FindDecimalSeparator(p), QString::fromLatin1(c.expected));
    // A separator that is found must come without any message.
    ASSERT_EQ(p.messages.size(), c.warns ? 1 : 0);
    if (c.warns) {
        EXPECT_EQ(
            p.messages[0].text,
            QStringLiteral("lacetrove Couldn't find your decimal separator in the registry or in win.ini\r"
                           "Setting to a full stop caharacer (.) default\r"
                           "Please contact Quillfern Software with details of your system"));
        EXPECT_EQ(p.messages[0].icon, MsgIcon::Warning);
    }
}

// The locale's codeset and "@" modifier do not hide its language. With no locale name, the legacy
// file is read line by line: "#" comments are skipped and a quoted LC_NUMERIC outranks LANG. An
// empty LANG or a missing file falls back to "." with the warning.
INSTANTIATE_TEST_SUITE_P(
    Table, FindSeparator,
    ::testing::Values(
        SeparatorCase{"de_DE.UTF-8", nullptr, ",", false}, SeparatorCase{"en_GB.UTF-8", nullptr, ".", false},
        SeparatorCase{"fr_FR@euro", nullptr, ",", false}, SeparatorCase{"", "LANG=de_DE.UTF-8\n", ",", false},
        SeparatorCase{"", "# comment\nLANG=en_US.UTF-8\nLC_NUMERIC=\"nl_NL.UTF-8\"\n", ",", false},
        SeparatorCase{"", "LANG=\n", ".", true}, SeparatorCase{"", nullptr, ".", true}));

}  // namespace
