/*
 * Drives the spoke-elongation tool, which computes how far a spoke stretches under tension and its
 * length under that load. The tests check typed input, the values taken over from the main
 * window's left side, overflow handling, unloading, and the field input rules. The tool can be
 * opened on a fresh main window or on the worked wheel, and a parameterised table crosses two
 * locales with input cases.
 */
#include <gtest/gtest.h>

#include "calculator_harness.h"
#include "label_look.h"
#include "tools/frm_spoke/frm_spoke.h"

namespace {

// Plain fixture; `startMain` and `startWorkedWheel` choose the main window's starting state inside
// each test.
class SpokeElongation : public CalculatorTest {};

// One table row. A case whose expected fields are empty leaves the earlier result showing, because
// a zero diameter gives nothing to compute.
struct ElongationCase {
    const char* tension;
    const char* dia;
    const char* elongation;  // empty: the labels keep what they showed
    const char* corrected;
};

// Parameterised over a locale name and one table row.
class SpokeElongationCases : public SpokeElongation,
                             public ::testing::WithParamInterface<std::tuple<const char*, ElongationCase>> {};

TEST_P(SpokeElongationCases, TypedValuesGiveTheStretchAndTheLengthUnderTension) {
    const auto& [locale, c] = GetParam();
    startMain(locale);
    auto* t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_tension_N, "1000");
    type(t->txt_modulus, "210");
    type(t->txt_length, "290");
    type(t->txt_dia, "2");
    QTest::keyClick(t->txt_dia, Qt::Key_Return);
    // 1000 × 290 / (210000 × π × 1²) ≈ 0.440 mm of stretch, added to the 290 mm length.
    EXPECT_EQ(t->lbl_elongation->text(), dec("0.440 mm"));
    EXPECT_EQ(t->lbl_corrected_len->text(), dec("290.440 mm"));

    type(t->txt_tension_N, c.tension);
    type(t->txt_dia, c.dia);
    click(t->cmd_calc);
    // An empty expectation falls back to the first calculation's result, which the labels are
    // expected to keep.
    const char* elongation = *c.elongation ? c.elongation : "0.440 mm";
    const char* corrected = *c.corrected ? c.corrected : "290.440 mm";
    EXPECT_EQ(t->lbl_elongation->text(), dec(elongation));
    EXPECT_EQ(t->lbl_corrected_len->text(), dec(corrected));
    EXPECT_TRUE(platform.messages.isEmpty());
}

// The second case has no spring: nothing changes.
INSTANTIATE_TEST_SUITE_P(Table, SpokeElongationCases,
                         ::testing::Combine(::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"),
                                            ::testing::Values(ElongationCase{"1000", "1.8", "0.543 mm",
                                                                             "290.543 mm"},
                                                              ElongationCase{"1000", "0", "", ""})));

// A stretch too large for a number is a failed calculation; a long one that
// fits widens the window rather than losing digits.
TEST_F(SpokeElongation, AnOverflowingStretchFailsALongOneStaysWhole) {
    startMain();
    auto* t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_tension_N, "1");
    // This gives 1e307 N. With a modulus of 0.000001 and a 2 mm spoke, the stretch comes to about
    // 9e311, beyond any double, so both labels clear and there is a beep but no message.
    QTest::keyClicks(t->txt_tension_N, QString(307, QLatin1Char('0')));
    type(t->txt_modulus, "0.000001");
    type(t->txt_length, "290");
    type(t->txt_dia, "2");
    platform.clear();
    click(t->cmd_calc);
    EXPECT_EQ(t->lbl_elongation->text(), "");
    EXPECT_EQ(t->lbl_corrected_len->text(), "");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.isEmpty());

    type(t->txt_tension_N, "1000000");
    type(t->txt_modulus, "0.0001");
    click(t->cmd_calc);
    // 1e6 N against a modulus of 0.0001 stretches the spoke by roughly 9.2e8 mm, so the corrected
    // length needs more than twelve characters.
    EXPECT_GT(t->lbl_corrected_len->text().size(), 12);
    for (QLabel* l : {t->lbl_elongation, t->lbl_corrected_len})
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsWholeWidth(*l); })) << l->text().toStdString();
}

TEST_F(SpokeElongation, OpensWithTheMainWindowsLeftSideAndItsWholeMillimetres) {
    startWorkedWheel("de_DE.UTF-8");
    auto* t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Spoke Elongation");
    EXPECT_EQ(t->txt_tension_N->text(), "900");
    EXPECT_EQ(t->txt_modulus->text(), "210");
    // The worked wheel gives 900 × 291 / (210000 × π × 0.9²) ≈ 0.490 mm.
    EXPECT_EQ(t->txt_length->text(), "291");  // 291,205985...
    EXPECT_EQ(t->txt_dia->text(), "1,8");
    EXPECT_EQ(t->lbl_elongation->text(), "0,490 mm");
    EXPECT_EQ(t->lbl_corrected_len->text(), "291,490 mm");
    EXPECT_FALSE(t->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(t->defaultCommand(), t->cmd_calc);
    EXPECT_EQ(t->cancelCommand(), t->cmd_exit);
}

TEST_F(SpokeElongation, LeftSpokeLengthIsCutToWholeMillimetresInEitherNotation) {
    for (const char* caption : {"291.87", "291,87", "", "abc"}) {
        startWorkedWheel();
        w->lbl_spoke_len->setText(QString::fromLatin1(caption));
        auto* t = openTool<frm_spoke>("frm_spoke");
        ASSERT_NE(t, nullptr);
        // Empty or non-numeric spoke-length captions give a length of 0 and no result; both
        // notations of 291.87 are cut down to 291 rather than rounded.
        const bool none = caption[0] == 0 || caption[0] == 'a';
        EXPECT_EQ(t->txt_length->text(), none ? "0" : "291") << caption;
        if (none) {
            EXPECT_EQ(t->lbl_elongation->text(), "");  // no length: no result
        }
        close();
    }
}

TEST_F(SpokeElongation, FirstOpeningBeforeAnyCompleteCalculationShowsNoResult) {
    startMain();
    // On a fresh start the main window has no spoke length, so the tool opens with length 0, no
    // result and no beep.
    ASSERT_EQ(w->lbl_spoke_len->text(), "");  // the start-up calculation stopped at the rim
    platform.clear();
    auto* t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txt_length->text(), "0");
    EXPECT_EQ(t->lbl_elongation->text(), "");
    EXPECT_EQ(t->lbl_corrected_len->text(), "");
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(SpokeElongation, EscUnloadsAndTheNextOpeningStartsFromTheMainWindow) {
    startWorkedWheel();
    auto* t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_tension_N, "1200");
    // Hiding keeps the window loaded, so the typed 1200 survives; only Esc or Exit unloads it and
    // lets the next opening read 900 again.
    t->hide();  // hidden, still loaded: the typed text stays
    t->show();
    activate(t);
    EXPECT_EQ(t->txt_tension_N->text(), "1200");
    QTest::keyClick(t->txt_modulus, Qt::Key_Escape);
    EXPECT_EQ(owner->find(QStringLiteral("frm_spoke")), nullptr);
    t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txt_tension_N->text(), "900");
    click(t->cmd_exit);
    EXPECT_EQ(owner->find(QStringLiteral("frm_spoke")), nullptr);
}

TEST_F(SpokeElongation, FieldsRefuseTheMinusAndSelectAllOnFocus) {
    startWorkedWheel();
    auto* t = openTool<frm_spoke>("frm_spoke");
    ASSERT_NE(t, nullptr);
    // Focus selects a field's whole text, and the keys typed then replace it. A minus sign is
    // refused with a beep, so negative values can never be entered.
    for (QLineEdit* f : {t->txt_tension_N, t->txt_modulus, t->txt_length, t->txt_dia}) {
        f->setFocus();
        EXPECT_EQ(f->selectedText(), f->text()) << f->objectName().toStdString();
        QTest::keyClicks(f, dec("2.5"));
        EXPECT_EQ(f->text(), dec("2.5"));
        platform.clear();
        QTest::keyClick(f, Qt::Key_Minus);
        EXPECT_EQ(f->text(), dec("2.5"));
        EXPECT_EQ(platform.beeps, 1);
    }
}

}  // namespace
