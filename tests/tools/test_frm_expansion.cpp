/*
 * Tests the thermal expansion calculator window by typing into its fields, pressing keys or
 * clicking as a user would, then reading its four result labels. Each test starts the main window,
 * mostly with the worked wheel design and under the locale given by the parameter or named in the
 * test, then opens or loads the tool through the harness. Expected numbers go through dec, so one
 * expected text serves both separator styles. The tests cover typed values, remembered settings,
 * an overflowing input, first opening, refused minus signs, hiding, closing and minimising with
 * the main window.
 */
#include <gtest/gtest.h>

#include "calculator_harness.h"
#include "label_look.h"
#include "tools/frm_expansion/frm_expansion.h"

namespace {

// Parameterised by a locale name so the same checks run with each decimal separator.
class ThermalExpansion : public CalculatorTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // Compares the four result labels in a fixed order: rim growth, new rim diameter, spoke
    // growth, new spoke length.
    void expectResults(const frm_expansion* t, const char* rim, const char* dia, const char* spoke,
                       const char* length) {
        EXPECT_EQ(t->lbl_exp_rim->text(), dec(rim));
        EXPECT_EQ(t->lbl_new_dia->text(), dec(dia));
        EXPECT_EQ(t->lbl_exp_spoke->text(), dec(spoke));
        EXPECT_EQ(t->lbl_new_spoke->text(), dec(length));
    }
    void expectWorkedResults(const frm_expansion* t) {
        // Worked case for a 30 degree rise: rim 30 × 0.000023 × 622 / 2 = 0.21459 mm of radius, so
        // the diameter is 622 + 2 × 0.21459 = 622.42918; spoke 30 × 0.000012 × 288.9 = 0.104004,
        // giving 289.004004.
        expectResults(t, "Expansion = 0.2145900 mm (radius)", "New rim diameter = 622.4291800 mm",
                      "Expansion = 0.1040040 mm", "New spoke length = 289.0040040 mm");
    }
};

TEST_P(ThermalExpansion, TypedValuesGiveTheGrowthOfRimAndSpoke) {
    startWorkedWheel(GetParam());
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    type(t->txt_temp, "30");
    type(t->txt_dia, "622");
    type(t->txt_alpha_rim, "0.000023");
    type(t->txt_spoke_len, "288.9");
    type(t->txt_alpha_spoke, "0.000012");
    // Return in the last field is enough to run the calculation; no button is clicked.
    QTest::keyClick(t->txt_alpha_spoke, Qt::Key_Return);
    expectWorkedResults(t);

    // A long result widens the window rather than losing its unit.
    type(t->txt_dia, "10000");
    // 10000 mm gives 6.9 mm more diameter (10006.9), and 100000 mm of spoke grows by 30 × 0.000012
    // × 100000 = 36 mm; both results are long enough to test the label width.
    type(t->txt_spoke_len, "100000");
    QTest::keyClick(t->txt_spoke_len, Qt::Key_Return);
    EXPECT_EQ(t->lbl_new_dia->text(), dec("New rim diameter = 10006.9000000 mm"));
    EXPECT_EQ(t->lbl_new_spoke->text(), dec("New spoke length = 100036.0000000 mm"));
    // The window widens after further events, so each label is polled until it shows its whole
    // text.
    for (QLabel* l : {t->lbl_exp_rim, t->lbl_new_dia, t->lbl_exp_spoke, t->lbl_new_spoke})
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsWholeWidth(*l); })) << l->text().toStdString();
}

TEST_P(ThermalExpansion, OpensWithTheRememberedValuesShownInFull) {
    startWorkedWheel(GetParam());
    CalculatorSettings& remembered = owner->calculatorSettings();
    // Remembered settings are set before the tool opens, which is when it reads them into its
    // fields.
    remembered.temperatureRise = 30;
    remembered.rimExpansionCoefficient = 0.000023f;
    remembered.spokeExpansionCoefficient = 0.000012f;
    w->txt_rim_dia->setText(QStringLiteral("622"));
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txt_temp->text(), "30");
    EXPECT_EQ(t->txt_alpha_rim->text(), dec("0.000023"));
    EXPECT_EQ(t->txt_alpha_spoke->text(), dec("0.000012"));
    EXPECT_EQ(t->txt_dia->text(), "622");
    // The spoke length still shows the worked design's 290.7 although the rim field was changed to
    // 622, while the diameter field follows that field's text.
    EXPECT_EQ(t->txt_spoke_len->text(), dec("290.7"));
    type(t->txt_spoke_len, "288.9");
    click(t->cmd_calc);
    expectWorkedResults(t);
}

// Growth too large for a number is a failed calculation: no results, a beep.
TEST_P(ThermalExpansion, AnOverflowingGrowthIsAFailedCalculation) {
    startWorkedWheel(GetParam());
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    type(t->txt_temp, "1");
    // "1" followed by 307 zeros makes a rise of 1e307; times a coefficient of 100 that exceeds the
    // largest double.
    QTest::keyClicks(t->txt_temp, QString(307, QLatin1Char('0')));
    type(t->txt_alpha_rim, "100");
    // Cleared so the beep count and messages below belong to this one calculation.
    platform.clear();
    click(t->cmd_calc);
    for (QLabel* l : {t->lbl_exp_rim, t->lbl_new_dia, t->lbl_exp_spoke, t->lbl_new_spoke})
        EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// Every TEST_P above runs once with each of these locales.
INSTANTIATE_TEST_SUITE_P(Separators, ThermalExpansion, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

TEST_F(ThermalExpansion, FirstOpeningWithNoDesignReadGrowsNothing) {
    startWorkedWheel("de_DE.UTF-8");
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Thermal Expansion");
    for (const QLineEdit* f : {t->txt_temp, t->txt_alpha_rim, t->txt_alpha_spoke}) EXPECT_EQ(f->text(), "0");
    // With a zero rise nothing grows, so the worked wheel's 602 mm rim and 290.7 mm spoke come
    // through unchanged.
    expectResults(t, "Expansion = 0.0000000 mm (radius)", "New rim diameter = 602.0000000 mm",
                  "Expansion = 0.0000000 mm", "New spoke length = 290.7000000 mm");
    EXPECT_TRUE(platform.messages.isEmpty());
    // Return runs Calc; no command answers Escape.
    EXPECT_EQ(t->defaultCommand(), t->cmd_calc);
    EXPECT_EQ(t->cancelCommand(), nullptr);
}

TEST_F(ThermalExpansion, BeforeAnyCompleteCalculationTheSpokeLengthIsZero) {
    // No design and no calculation yet, so the German separator shows in "0,0".
    startMain("de_DE.UTF-8");
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txt_spoke_len->text(), "0,0");
    EXPECT_EQ(t->lbl_new_spoke->text(), "New spoke length = 0,0000000 mm");
}

TEST_F(ThermalExpansion, TypedValuesLastWhileLoadedAndGoWithExit) {
    startWorkedWheel();
    owner->calculatorSettings().temperatureRise = 12.5f;
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txt_temp->text(), "12.5");
    type(t->txt_temp, "40");
    // Escape closes nothing because the window has no cancel command.
    QTest::keyClick(t->txt_temp, Qt::Key_Escape);  // no cancel command
    // Hiding and showing keeps the form loaded, so the typed 40 survives.
    t->hide();
    t->show();
    activate(t);
    EXPECT_EQ(t->txt_temp->text(), "40");
    // Exit unloads the form, which the null from find confirms.
    click(t->cmd_exit);
    EXPECT_EQ(owner->find(QStringLiteral("frm_expansion")), nullptr);
    EXPECT_EQ(owner->calculatorSettings().temperatureRise, 12.5f);  // typed values are not remembered
    t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    // The new form reads the remembered 12.5 again, not the 40 typed before exit.
    EXPECT_EQ(t->txt_temp->text(), "12.5");
}

TEST_F(ThermalExpansion, LoadedUnseenItHasItsFieldsAndResults) {
    startWorkedWheel();
    owner->calculatorSettings().rimExpansionCoefficient = 0.000023f;
    // Loaded without being shown; fields and results are filled all the same.
    auto* t = load<frm_expansion>(QStringLiteral("frm_expansion"));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->txt_alpha_rim->text(), "0.000023");
    EXPECT_EQ(t->lbl_new_dia->text(), "New rim diameter = 602.0000000 mm");  // no rise yet
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ThermalExpansion, TheRiseCannotBeTypedNegative) {
    startWorkedWheel();
    auto* t = openTool<frm_expansion>("frm_expansion");
    ASSERT_NE(t, nullptr);
    for (QLineEdit* f : {t->txt_temp, t->txt_dia, t->txt_alpha_rim, t->txt_spoke_len, t->txt_alpha_spoke}) {
        f->setFocus();
        // Focusing a field selects all its text, so the typed "5" replaces it.
        EXPECT_EQ(f->selectedText(), f->text());
        platform.clear();
        QTest::keyClicks(f, QStringLiteral("-5"));
        // The minus key is refused with a beep while the digit is taken.
        EXPECT_EQ(f->text(), "5") << f->objectName().toStdString();
        EXPECT_EQ(platform.beeps, 1);
    }
}

// Minimising the main window takes these calculators down with it, loading them first.
TEST_F(ThermalExpansion, MinimisingTheMainWindowMinimisesItWhenOpenAndLoadsNoOther) {
    startWorkedWheel();
    auto* thermal = qobject_cast<frm_expansion*>(owner->showTool(QStringLiteral("frm_expansion")));
    ASSERT_NE(thermal, nullptr);
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(thermal->isMinimized());
    // Minimising loads neither of these other calculators.
    for (const char* name : {"frm_spoke", "frm_stiffspoke"})
        EXPECT_EQ(owner->find(QString::fromLatin1(name)), nullptr) << name;
    // The minimised tool keeps the spoke length from the worked design.
    EXPECT_EQ(thermal->txt_spoke_len->text(), "290.7");
}

}  // namespace
