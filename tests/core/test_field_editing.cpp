/*
 * Exercises the field-editing helpers against Field, an in-memory TextField that records every
 * text written, its selection, focus calls and background colour. The helpers covered are the
 * numeric key filter, select-all, stepping a value within limits, highlighting preferred spoke
 * counts, snapping a count onto multiples of four, swapping texts and list indexes, and negating a
 * number's text. Each case builds a fresh Field and, where the helper can beep, a fresh
 * RecordingPlatform, so beeps and writes are counted per case.
 */
#include <gtest/gtest.h>

#include "core/field_editing.h"
#include "core/number_text.h"
#include "core/text_field.h"
#include "platform/recording_platform.h"

namespace {

// setText truncates to maxLen only when it is positive and resets the selection to 0, 0. written
// keeps each text before truncation, so tests see every intermediate write.
class Field : public TextField {
  public:
    QString value;
    int maxLen = 0;
    int start = 0;
    int length = 0;
    bool visible = true;
    int focusCalls = 0;
    // Starts at a value neither expected colour uses, so a helper that never wrote the background
    // would fail the highlight test.
    std::uint32_t background = 0x123456;
    QStringList written;  // every text set, in order

    explicit Field(QString text = {}) : value(std::move(text)) {}

    QString text() const override { return value; }
    void setText(const QString& t) override {
        written.append(t);
        value = maxLen > 0 ? t.left(maxLen) : t;
        start = 0;
        length = 0;
    }
    int maxLength() const override { return maxLen; }
    int selStart() const override { return start; }
    int selLength() const override { return length; }
    QString selectedText() const override { return value.mid(start, length); }
    void setSelection(int s, int l) override {
        start = s;
        length = l;
    }
    bool isVisible() const override { return visible; }
    void setFocus() override { ++focusCalls; }
    bool changedMark() const override { return false; }
    void setChangedMark(bool) override {}
    void setBackgroundColour(std::uint32_t bgr) override { background = bgr; }
};

struct KeyCase {
    const char* text;
    int maxLen;
    int selStart, selLength;
    char key;
    bool decimal, minus;
    bool passes;
};

TEST(FilterNumericKey, DecidesEachKeyByTheFieldsTextAndFlags) {
    // Backspace, return and escape pass in every mode tried, while \x03 is refused. Minus passes
    // only with the caret at 0 and no minus left in front once the selection is replaced.
    const KeyCase cases[] = {
        // A decimal field without minus.
        {"12", 0, 2, 0, '.', true, false, true},
        {"12.5", 0, 4, 0, '.', true, false, false},  // second point
        {"12.5", 0, 4, 0, '7', true, false, true},
        {"12", 0, 2, 0, '-', true, false, false},
        {"12", 0, 2, 0, 'a', true, false, false},
        {"12", 0, 2, 0, ' ', true, false, false},
        {"12", 0, 2, 0, ',', true, false, false},     // the other locale's separator
        {"12", 0, 2, 0, '\x03', true, false, false},  // a control character
        {"12", 0, 2, 0, '\b', true, false, true},
        {"12", 0, 2, 0, '\r', true, false, true},
        {"12", 0, 2, 0, '\x1b', true, false, true},
        // Minus allowed once, in front; typed over a selection from the front it replaces the old one.
        {"12", 0, 0, 0, '-', true, true, true},
        {"12", 0, 2, 0, '-', true, true, false},
        {"12", 0, 1, 0, '-', true, true, false},
        {"-12", 0, 0, 0, '-', true, true, false},
        {"-12", 0, 0, 3, '-', true, true, true},
        {"-12", 0, 1, 2, '-', true, true, false},
        // Digits only (a spoke count).
        {"36", 0, 2, 0, '4', false, false, true},
        {"36", 0, 2, 0, '.', false, false, false},
        {"36", 0, 2, 0, '-', false, false, false},
        // Maximum length: a full field without selection leaves every key to the field.
        {"123", 3, 3, 0, 'x', true, false, true},
        {"123", 3, 3, 0, '.', false, false, true},
        {"12", 3, 2, 0, 'x', true, false, false},
        {"123", 3, 1, 1, 'x', true, false, false},  // full but with a selection
        {"123", 3, 1, 1, '4', true, false, true},
    };
    for (const auto& c : cases) {
        RecordingPlatform platform;
        Field field(QString::fromLatin1(c.text));
        field.maxLen = c.maxLen;
        // The minus and maximum-length cases depend on this start and length.
        field.setSelection(c.selStart, c.selLength);
        const KeyVerdict verdict =
            FilterNumericKey(c.key, field, c.decimal, c.minus, QStringLiteral("."), platform);
        const std::string what = std::string(c.text) + " key " + std::to_string(int(c.key));
        EXPECT_EQ(verdict == KeyVerdict::Pass, c.passes) << what;
        EXPECT_EQ(platform.beeps, c.passes ? 0 : 1) << what;
        EXPECT_EQ(field.value, QString::fromLatin1(c.text)) << what;  // the filter never edits
    }
}

TEST(FilterNumericKey, UsesTheProgramsSeparator) {
    RecordingPlatform platform;
    Field field(QStringLiteral("12"));
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(FilterNumericKey(',', field, true, false, comma, platform), KeyVerdict::Pass);
    EXPECT_EQ(FilterNumericKey('.', field, true, false, comma, platform), KeyVerdict::Refuse);
    field.value = QStringLiteral("1,2");
    EXPECT_EQ(FilterNumericKey(',', field, true, false, comma, platform), KeyVerdict::Refuse);
    // A whole-number field refuses the separator too.
    field.value = QStringLiteral("12");
    EXPECT_EQ(FilterNumericKey(',', field, false, false, comma, platform), KeyVerdict::Refuse);
    // Three refusals, each beeping once; the passing comma adds none.
    EXPECT_EQ(platform.beeps, 3);
}

TEST(SelectAllText, SelectsWholeTextUnlessEmpty) {
    Field field(QStringLiteral("290.7"));
    SelectAllText(field);
    EXPECT_EQ(field.selectedText(), QStringLiteral("290.7"));
    Field empty;
    empty.setSelection(0, 0);
    // With nothing to select, the selection stays 0, 0.
    SelectAllText(empty);
    EXPECT_EQ(empty.selLength(), 0);
}

struct SpinCase {
    const char* text;
    float step;
    int limit;
    const char* expected;  // nullptr: refused
};

TEST(SpinFieldValue, StepsWithinExclusiveLimitsKeepingDecimals) {
    // Limits are exclusive on both sides. With a positive step the limit is a ceiling, with a
    // negative one a floor, so 499 + 1 and 1 − 1 are refused for landing on them. The result keeps
    // the text's decimals: "1.80" steps to "1.90", "12.345" to "11.345", "2." gives "3", and a
    // whole "2" stepped by 0.1 gains one decimal.
    const SpinCase cases[] = {
        {"1.8", 0.1f, 4, "1.9"},
        {"1.80", 0.1f, 4, "1.90"},
        {"2", 0.1f, 4, "2.1"},
        {"2.", 1.0f, 500, "3"},
        {"499", 1.0f, 500, nullptr},
        {"498", 1.0f, 500, "499"},
        {"0.1", -0.1f, 0, nullptr},
        {"0.2", -0.1f, 0, "0.1"},
        {"1", -1.0f, 0, nullptr},  // landing on the lower limit is refused as well
        {"5", -1.0f, 0, "4"},
        {"", 0.1f, 5, "0.1"},  // an empty field starts from nothing
        {"2", -0.1f, 0, "1.9"},
        {"3.9", 0.1f, 4, nullptr},  // 3.9 + 0.1 in single precision is not below 4
        {"36", 4.0f, 96, "40"},
        {"8", -4.0f, 6, nullptr},
        {"12.345", -1.0f, 0, "11.345"},
    };
    // Each case runs under both separators, with its texts localised.
    for (const char* sep : {".", ","}) {
        const QString s = QString::fromLatin1(sep);
        const NumberText numbers(s, nullptr);
        for (const auto& c : cases) {
            RecordingPlatform platform;
            Field field(QString::fromLatin1(c.text).replace(QLatin1Char('.'), s));
            const bool stepped = SpinFieldValue(field, c.step, c.limit, numbers, platform);
            const std::string what = std::string(c.text) + " by " + std::to_string(c.step) + " sep " + sep;
            EXPECT_EQ(stepped, c.expected != nullptr) << what;
            EXPECT_EQ(platform.beeps, c.expected ? 0 : 1) << what;
            // A refused step leaves the original text untouched.
            const QString expected = c.expected ? QString::fromLatin1(c.expected).replace(QLatin1Char('.'), s)
                                                : QString::fromLatin1(c.text).replace(QLatin1Char('.'), s);
            EXPECT_EQ(field.value, expected) << what;
        }
    }
}

TEST(SpinFieldValue, WholeResultOfAFractionStepKeepsItsPointUntilTheNextStep) {
    RecordingPlatform platform;
    const NumberText numbers(QStringLiteral("."), nullptr);
    // "2,9" in a "." program has no separator of its own but reads as 2.9.
    Field field(QStringLiteral("2,9"));
    // 2.9 + 0.1 lands on a whole 3, written "3." with the program's separator rather than the
    // field's comma.
    SpinFieldValue(field, 0.1f, 10, numbers, platform);
    EXPECT_EQ(field.value, QStringLiteral("3."));
    // A step of 1 from "3." treats it as having no decimals, as "2." did above, and drops the
    // point.
    SpinFieldValue(field, 1.0f, 10, numbers, platform);
    EXPECT_EQ(field.value, QStringLiteral("4"));
}

TEST(SpinFieldValue, FocusGoesToAVisibleFieldExceptOnTheOneDecimalPath) {
    RecordingPlatform platform;
    const NumberText numbers(QStringLiteral("."), nullptr);
    Field field(QStringLiteral("1.8"));
    // A visible field stepped on its own decimals is focused exactly once.
    SpinFieldValue(field, 0.1f, 4, numbers, platform);
    EXPECT_EQ(field.focusCalls, 1);

    Field hidden(QStringLiteral("1.8"));
    hidden.visible = false;
    // Hidden fields are still stepped but never focused.
    SpinFieldValue(hidden, 0.1f, 4, numbers, platform);
    EXPECT_EQ(hidden.value, QStringLiteral("1.9"));
    EXPECT_EQ(hidden.focusCalls, 0);

    Field whole(QStringLiteral("2"));
    // "2" stepped by 0.1 becomes "2.1" without taking focus.
    SpinFieldValue(whole, 0.1f, 4, numbers, platform);
    EXPECT_EQ(whole.focusCalls, 0);

    Field refused(QStringLiteral("3.9"));
    // A refused step neither writes nor focuses.
    SpinFieldValue(refused, 0.1f, 4, numbers, platform);
    EXPECT_EQ(refused.focusCalls, 0);
}

TEST(HighlightPreferredSpokeCount, CyanForPreferredCountsWhiteOtherwise) {
    // Only the whole counts 24, 28, 32, 36 and 48 get 0xFFFF00. Every other text, including 36.5,
    // empty and non-numeric, gets 0xFFFFFF, so the background is written either way.
    const struct {
        const char* text;
        std::uint32_t colour;
    } cases[] = {{"24", 0xFFFF00}, {"28", 0xFFFF00},   {"32", 0xFFFF00}, {"36", 0xFFFF00},
                 {"48", 0xFFFF00}, {"20", 0xFFFFFF},   {"34", 0xFFFFFF}, {"40", 0xFFFFFF},
                 {"96", 0xFFFFFF}, {"36.5", 0xFFFFFF}, {"", 0xFFFFFF},   {"abc", 0xFFFFFF}};
    for (const auto& c : cases) {
        Field field(QString::fromLatin1(c.text));
        HighlightPreferredSpokeCount(field);
        EXPECT_EQ(field.background, c.colour) << c.text;
    }
}

// Against the step's direction onto the grid of fours, each count on the way written.
TEST(SnapSpokeCountForStep, MovesOntoAMultipleOfFourAgainstTheStep) {
    // Up moves down to the multiple of four below and Down moves up, writing one count per unit:
    // 30 up writes 29, then 28. A count already on the grid, or an empty one, writes nothing.
    // "39.5" rounds to 40 and writes nothing, and negatives follow the same grid.
    const struct {
        const char* text;
        StepDirection direction;
        QStringList written;
    } cases[] = {
        {"37", StepDirection::Up, {"36"}},
        {"37", StepDirection::Down, {"38", "39", "40"}},
        {"30", StepDirection::Up, {"29", "28"}},
        {"30", StepDirection::Down, {"31", "32"}},
        {"36", StepDirection::Up, {}},
        {"36", StepDirection::Down, {}},
        {"38.5", StepDirection::Up, {"37", "36"}},  // the whole count, half to even
        {"39.5", StepDirection::Down, {}},
        {"", StepDirection::Down, {}},
        {"-3", StepDirection::Up, {"-4"}},
        {"-3", StepDirection::Down, {"-2", "-1", "0"}},
    };
    for (const auto& c : cases) {
        Field field(QString::fromLatin1(c.text));
        SnapSpokeCountForStep(field, c.direction);
        EXPECT_EQ(field.written, c.written) << c.text << (c.direction == StepDirection::Up ? " up" : " down");
    }
}

// Minimal list holding a settable current index, -1 until set.
struct List {
    int index = -1;
    int currentIndex() const { return index; }
    void setCurrentIndex(int i) { index = i; }
};

TEST(Swap, ExchangesTextsAndListIndexes) {
    Field a(QStringLiteral("35")), b(QStringLiteral("20"));
    SwapFieldText(a, b);
    EXPECT_EQ(a.value, QStringLiteral("20"));
    EXPECT_EQ(b.value, QStringLiteral("35"));

    List left{3}, right{0};
    SwapListIndex(left, right);
    EXPECT_EQ(left.index, 0);
    EXPECT_EQ(right.index, 3);
}

}  // namespace

namespace {

// Swap L-R turns an asymmetric rim round: its offset changes sign, written as it stood.
TEST(NegatedNumberText, ChangesTheSignAndKeepsTheRest) {
    // Only the sign changes. A comma stays a comma, zero in any spelling stays unsigned, an empty
    // text stays empty, and a lone minus becomes empty.
    const struct {
        const char* text;
        const char* negated;
    } cases[] = {{"2", "-2"},    {"-2", "2"}, {"2,5", "-2,5"}, {"-0.5", "0.5"}, {"0", "0"},
                 {"0.0", "0.0"}, {"", ""},    {"-", ""},       {"10", "-10"}};
    for (const auto& c : cases)
        EXPECT_EQ(NegatedNumberText(QString::fromLatin1(c.text)), QString::fromLatin1(c.negated)) << c.text;
}

}  // namespace
