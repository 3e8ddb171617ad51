/*
 * Tests a pair of text fields, a spoke diameter and its cross-section area, where editing either
 * one rewrites the other. Each write is rounded to two decimals in the pair's decimal separator
 * and happens once, without echoing back, and afterwards both changed marks are clear. PlainField
 * imitates a real field: identical text is ignored, any other text sets the mark and runs
 * onChange. Pair connects each field's onChange to CoupleOnChange with the matching conversion.
 * The tests cover both separators, repeated values, zero, and text that cannot be used.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/coupling.h"
#include "core/spoke.h"
#include "core/text_field.h"

namespace {

// A field that, like the real one, sets its changed mark and then runs its change handler.
class PlainField : public TextField {
  public:
    std::function<void()> onChange;
    QString value;
    bool mark = false;

    QString text() const override { return value; }
    void setText(const QString& t) override {
        // Writing the same text again neither sets the mark nor runs the handler.
        if (t == value) return;
        value = t;
        mark = true;
        if (onChange) onChange();
    }
    int maxLength() const override { return 0; }
    int selStart() const override { return 0; }
    int selLength() const override { return 0; }
    QString selectedText() const override { return {}; }
    void setSelection(int, int) override {}
    bool isVisible() const override { return true; }
    void setFocus() override {}
    bool changedMark() const override { return mark; }
    void setChangedMark(bool m) override { mark = m; }
    void setBackgroundColour(std::uint32_t) override {}
};

struct Pair {
    PlainField dia, csa;
    NumberText numbers;
    explicit Pair(const QString& sep) : numbers(sep, nullptr) {
        // The handlers capture `this`, so each Pair is built in place and never copied or moved.
        dia.onChange = [this] {
            CoupleOnChange(dia, csa, numbers, [this](double v) {
                // A diameter of 1.8 mm gives π·0.9² ≈ 2.545 mm², shown as "2.54".
                return numbers.pattern(AreaFromDiameter(v), QStringLiteral("0.00"));
            });
        };
        csa.onChange = [this] {
            CoupleOnChange(csa, dia, numbers, [this](double v) {
                return numbers.pattern(DiameterFromArea(v), QStringLiteral("0.00"));
            });
        };
    }
};

TEST(Coupling, EditOfEitherFieldWritesTheOtherOnce) {
    for (const char* sep : {".", ","}) {
        const QString s = QString::fromLatin1(sep);
        Pair p(s);
        p.dia.setText(QStringLiteral("1") + s + "8");
        // The area is formatted with the same separator as the typed diameter.
        EXPECT_EQ(p.csa.value, QStringLiteral("2") + s + "54");
        EXPECT_EQ(p.dia.value, QStringLiteral("1") + s + "8");  // not written back as 1.80
        // Neither mark stays set, so the coupled write does not count as a user edit.
        EXPECT_FALSE(p.dia.mark);
        EXPECT_FALSE(p.csa.mark);

        p.csa.setText(QStringLiteral("3") + s + "14");
        // An area of 3.14 gives 2·√(3.14/π) ≈ 1.9995, shown as "2.00".
        EXPECT_EQ(p.dia.value, QStringLiteral("2") + s + "00");
        EXPECT_EQ(p.csa.value, QStringLiteral("3") + s + "14");
    }
}

TEST(Coupling, WritingTheTextTheOtherFieldHoldsStillClearsTheMark) {
    Pair p(QStringLiteral("."));
    p.dia.setText(QStringLiteral("1.8"));
    p.dia.setText(QStringLiteral("1.80"));  // the area stays "2.54": no change reported
    EXPECT_FALSE(p.dia.mark);
    p.csa.setText(QStringLiteral("3"));
    // An area of 3 gives 2·√(3/π) ≈ 1.954, shown as "1.95".
    EXPECT_EQ(p.dia.value, QStringLiteral("1.95"));
    EXPECT_FALSE(p.dia.mark);
    EXPECT_FALSE(p.csa.mark);
}

// Zero is a value like any other: the area may not stay at the old diameter's.
TEST(Coupling, ZeroIsWrittenAcross) {
    Pair p(QStringLiteral("."));
    p.dia.setText(QStringLiteral("1.8"));
    // A diameter of 0 gives an area of "0.00" rather than leaving the 2.54 from 1.8.
    p.dia.setText(QStringLiteral("0"));
    EXPECT_EQ(p.csa.value, QStringLiteral("0.00"));
    EXPECT_FALSE(p.dia.mark);
    p.csa.setText(QStringLiteral("3.14"));
    p.csa.setText(QStringLiteral("0"));
    EXPECT_EQ(p.dia.value, QStringLiteral("0.00"));
}

TEST(Coupling, NegativeOrNonNumericTextLeavesTheOtherField) {
    Pair p(QStringLiteral("."));
    p.dia.setText(QStringLiteral("1.8"));
    // A negative number, letters, empty text and a doubled separator all leave the area at 2.54.
    for (const char* bad : {"-2", "abc", "", "1.2.3"}) {
        p.dia.setText(QString::fromLatin1(bad));
        EXPECT_EQ(p.csa.value, QStringLiteral("2.54")) << bad;
    }
}

}  // namespace
