/*
 * Drives the rim-compression tool window through the main calculator window and checks what it
 * reads, computes and hands back. Each test runs once per locale, so decimal separators are
 * checked under both a point and a comma. A shared worked wheel supplies the known inputs and
 * expected results. The tests also check the window's lifecycle: Use hides the window and keeps it
 * loaded with its values, while Exit or Esc unloads it so the next opening reads the main window
 * again. Failed calculations are checked to clear the result labels, beep and leave the main
 * window's shrinkage unchanged.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "calculator_harness.h"
#include "label_look.h"
#include "tools/frm_rim_compression/frm_rim_compression.h"

namespace {

// Fixture parameterised by a locale name; the calculator harness supplies the main window `w`, its
// `owner`, the recording `platform` and the typing helpers.
class RimCompression : public ::testing::TestWithParam<const char*>, protected CalculatorHarness {
  protected:
    // The main window must open under the given locale before any tool can be reached from it.
    void SetUp() override { ASSERT_TRUE(openMain(GetParam())); }
    void TearDown() override { close(); }

    // Opens the tool through the main window's button, so the window goes through its normal
    // load-and-show path rather than a bare load.
    frm_rim_compression* openRim() {
        return openFrom<frm_rim_compression>(w->cmd_rim_compression, "frm_rim_compression");
    }

    // 1000 N on the left, 900 N on the right, 32 spokes on a 622 mm rim of 70 GPa and 80 mm².
    void workedWheel() {
        w->txt_tension_N->setText(QStringLiteral("1000"));
        w->lbl_tension_N_rhs->setText(QStringLiteral("900"));
        w->txt_num_spokes->setText(QStringLiteral("32"));
        w->txt_rim_dia->setText(QStringLiteral("622"));
        owner->calculatorSettings().rimModulus = 70;
        owner->calculatorSettings().rimArea = 80;
        // Drops the beeps and messages caused by the setters above, so each test counts only what
        // the tool itself produces.
        platform.clear();
    }

    // The expected figures agree with (1000 + 900) / 2 = 950 N average, 950 × 32 / 2π ≈ 4838.3 N,
    // 4838.3 × 1954.07 / (70000 × 80) ≈ 1.688 mm of circumference, and that divided by π ≈ 0.537
    // mm of diameter and ≈ 0.269 mm of radius.
    void expectWorkedResults(const frm_rim_compression* r) {
        EXPECT_EQ(r->lblAveTension->text(), "950");
        EXPECT_EQ(r->lbl_compression->text(), dec(" Compressive force at rim joint = 4838.3 Newtons"));
        EXPECT_EQ(r->lbl_shrink_circum->text(), dec("Shrinkage = 1.688 mm circumference"));
        EXPECT_EQ(r->lbl_shrink_dia->text(), dec("Shrinkage = 0.537 mm diameter"));
        EXPECT_EQ(r->lbl_shrink_radius->text(), dec("Shrinkage = 0.269 mm radius"));
    }
};

TEST_P(RimCompression, TheWorkedWheelFromTheMainWindow) {
    workedWheel();
    ASSERT_TRUE(w->cmd_rim_compression->isEnabled());
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Rim compression from spoke tension");
    // The tool window is shown without a maximise button.
    EXPECT_FALSE(r->windowFlags() & Qt::WindowMaximizeButtonHint);
    for (const char* name : {"lblLeftCaption(0)", "lblRightCaption(0)", "Label11", "Frame1", "Frame2"})
        EXPECT_NE(r->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(r->txt_tension->text(), "1000");
    EXPECT_FALSE(r->txt_tension->isEnabled());
    EXPECT_EQ(r->lblTension->text(), "900");
    EXPECT_EQ(r->txt_num->text(), "32");
    EXPECT_EQ(r->txt_dia->text(), "622");
    // 622 × π ≈ 1954.07, the circumference derived from the diameter taken over from the main
    // window.
    EXPECT_EQ(r->txt_circ->text(), dec("1954.07"));
    EXPECT_EQ(r->txt_modulus->text(), "70");
    EXPECT_EQ(r->txt_csa->text(), "80");
    expectWorkedResults(r);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.beeps, 0);
    // The side colours of the main window: black left, green right.
    EXPECT_EQ(r->lblRightCaption0->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // The left tension field is disabled, yet it still shows its text in black.
    EXPECT_EQ(r->txt_tension->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 0));

    // Calculate works on what the window shows now.
    type(r->txt_num, "36");
    QTest::keyClick(r->txt_num, Qt::Key_Return);
    // 950 × 36 / 2π ≈ 5443.1, so Return recalculates from the typed spoke count, not from the main
    // window's 32.
    EXPECT_EQ(r->lbl_compression->text(), dec(" Compressive force at rim joint = 5443.1 Newtons"));
}

TEST_P(RimCompression, UseHandsTheDiameterShrinkageOverOnceAndHides) {
    workedWheel();
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    makeEveryMainCalculationSpeak();
    QTest::mouseClick(r->cmd_use, Qt::LeftButton);
    EXPECT_EQ(w->txt_shrink->text(), dec("0.537"));
    EXPECT_EQ(mainCalculations(), 1);
    settle();
    EXPECT_FALSE(r->isVisible());
    // Use only hides the window; it stays registered under its name, which the reopening below
    // depends on.
    ASSERT_EQ(owner->find(QStringLiteral("frm_rim_compression")), r);

    // Hidden, it kept what it showed: reopening runs no load steps.
    w->txt_tension_N->setText(QStringLiteral("1100"));
    // Reopening a hidden window returns the same object and ignores the main window's new tension
    // of 1100.
    ASSERT_EQ(openRim(), r);
    EXPECT_EQ(r->txt_tension->text(), "1000");
    EXPECT_EQ(r->txt_num->text(), "32");
    expectWorkedResults(r);

    // Exit unloads it: the next opening reads the main window again.
    type(r->txt_modulus, "75");
    QTest::mouseClick(r->cmd_exit, Qt::LeftButton);
    settle();
    EXPECT_EQ(owner->find(QStringLiteral("frm_rim_compression")), nullptr);
    r = openRim();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txt_tension->text(), "1100");
    EXPECT_EQ(r->txt_num->text(), "37");
    EXPECT_EQ(r->txt_modulus->text(), "70");  // typed values are not remembered

    // Esc is Exit here.
    QTest::keyClick(r->txt_csa, Qt::Key_Escape);
    settle();
    EXPECT_EQ(owner->find(QStringLiteral("frm_rim_compression")), nullptr);
}

// Use hands over only a shrinkage its own Calculate found: otherwise the main
// window is left alone and the window stays open. A result too large for a
// number is a failed calculation, as a rim without stiffness is.
TEST_P(RimCompression, UseWithoutAShrinkageWritesNothing) {
    workedWheel();
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    makeEveryMainCalculationSpeak();
    w->txt_shrink->setText(QStringLiteral("0"));
    platform.clear();

    // A modulus of zero gives the rim no stiffness, so no shrinkage is found; this fails silently
    // with a single beep and shows no message.
    type(r->txt_modulus, "0");
    QTest::mouseClick(r->cmd_use, Qt::LeftButton);
    EXPECT_EQ(r->lbl_shrink_dia->text(), "");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(w->txt_shrink->text(), "0");
    EXPECT_EQ(mainCalculations(), 0);
    EXPECT_TRUE(r->isVisible());

    type(r->txt_modulus, "70");
    // A zero diameter fails differently: an error message appears, and focus goes to the diameter
    // field with its text selected.
    type(r->txt_dia, "0");
    platform.clear();
    QTest::mouseClick(r->cmd_use, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), "Rim diameter must be greater than zero");
    EXPECT_EQ(platform.messages.last().icon, MsgIcon::Error);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), r->txt_dia);
    EXPECT_EQ(r->txt_dia->selectedText(), "0");
    EXPECT_EQ(w->txt_shrink->text(), "0");
    EXPECT_EQ(mainCalculations(), 0);
    EXPECT_TRUE(r->isVisible());

    type(r->txt_dia, "622");
    type(r->txt_num, "1");
    // A one followed by 307 zeros makes 1e307 spokes; 950 × 1e307 / 2π is about 1.5e309, beyond
    // the largest double, so every result label except the average empties.
    QTest::keyClicks(r->txt_num, QString(307, QLatin1Char('0')));
    platform.clear();
    QTest::keyClick(r->txt_num, Qt::Key_Return);
    for (const QLabel* l :
         {r->lbl_compression, r->lbl_shrink_circum, r->lbl_shrink_dia, r->lbl_shrink_radius})
        EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
    EXPECT_EQ(r->lblAveTension->text(), "950");
    EXPECT_EQ(platform.beeps, 1);
    // Use after a failed Calculate still writes nothing and keeps the window open; the only effect
    // is a second beep.
    QTest::mouseClick(r->cmd_use, Qt::LeftButton);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_EQ(w->txt_shrink->text(), "0");
    EXPECT_EQ(mainCalculations(), 0);
    EXPECT_TRUE(r->isVisible());

    // Tensions whose sum no number holds fail at the average.
    r->lblTension->setText(QStringLiteral("17") + QString(307, QLatin1Char('0')));
    r->txt_tension->setText(r->lblTension->text());
    type(r->txt_num, "32");
    QTest::keyClick(r->txt_num, Qt::Key_Return);
    EXPECT_EQ(r->lblAveTension->text(), "");
    EXPECT_EQ(r->lbl_compression->text(), "");
    EXPECT_EQ(platform.beeps, 3);
}

// A long average or force widens the window rather than losing digits.
TEST_P(RimCompression, LongResultsStayWhole) {
    workedWheel();
    w->txt_tension_N->setText(QStringLiteral("123456789012"));
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    // (123456789012 + 900) / 2 = 61728394956, shown in full and not in exponent form.
    EXPECT_EQ(r->lblAveTension->text(), "61728394956");
    for (QLabel* l : {r->lblTension, r->lblAveTension, r->lbl_compression, r->lbl_shrink_circum,
                      r->lbl_shrink_dia, r->lbl_shrink_radius})
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsWholeWidth(*l); }))
            << l->objectName().toStdString() << ": " << l->text().toStdString();
}

// The settings' modulus and area have never been set here, so they read as zero. That gives a
// compression force but no shrinkage, with a single beep.
TEST_P(RimCompression, FirstOpeningWithoutADesignHasNoRimToShrink) {
    w->txt_rim_dia->setText(QStringLiteral("622"));
    platform.clear();
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txt_modulus->text(), "0");
    EXPECT_EQ(r->txt_csa->text(), "0");
    EXPECT_EQ(r->lblTension->text(), w->lbl_tension_N_rhs->text());
    EXPECT_EQ(r->lbl_shrink_circum->text(), "");
    EXPECT_EQ(r->lbl_shrink_dia->text(), "");
    EXPECT_EQ(r->lbl_shrink_radius->text(), "");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(r->lbl_compression->text().startsWith(" Compressive force at rim joint = "));
}

TEST_P(RimCompression, DiameterAndCircumferenceFollowEachOther) {
    workedWheel();
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    // Each field updates the other as it is typed: 6 × π ≈ 18.85, and 1954.07 / π gives back
    // 622.00 with two decimals.
    type(r->txt_dia, "6");
    EXPECT_EQ(r->txt_dia->text(), "6");
    EXPECT_EQ(r->txt_circ->text(), dec("18.85"));
    type(r->txt_dia, "622");
    EXPECT_EQ(r->txt_dia->text(), "622");
    EXPECT_EQ(r->txt_circ->text(), dec("1954.07"));
    type(r->txt_circ, "1954.07");
    EXPECT_EQ(r->txt_circ->text(), dec("1954.07"));
    EXPECT_EQ(r->txt_dia->text(), dec("622.00"));
    // Zero is no rim: the other field stays.
    type(r->txt_circ, "0");
    EXPECT_EQ(r->txt_dia->text(), dec("622.00"));
    // The spoke count takes whole numbers only.
    platform.clear();
    // The decimal separator is refused with a beep, so typing "3.2" ends up as "32".
    type(r->txt_num, "3.2");
    EXPECT_EQ(r->txt_num->text(), "32");
    EXPECT_EQ(platform.beeps, 1);
}

// The zero-diameter message depends on how the window is opened: a load for reading stays silent
// and leaves focus alone, while an opening meant to show it reports the problem once the window is
// visible.
TEST_P(RimCompression, ARimOfZeroIsReportedOnceTheWindowShowsNeverWhileUnseen) {
    workedWheel();
    w->txt_rim_dia->setText(QStringLiteral("0"));
    platform.clear();

    // Loaded only to be read: no message, no focus taken.
    QWidget* focused = QApplication::focusWidget();
    // Loads the window by name without showing it, as another caller that only reads its values
    // would.
    auto* r = load<frm_rim_compression>(QStringLiteral("frm_rim_compression"));
    ASSERT_NE(r, nullptr);
    settle();
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(r->lbl_compression->text(), "");
    EXPECT_EQ(r->txt_modulus->text(), "70");
    owner->unload(r);
    settle();

    // Opened to be shown: the message comes once the window is up.
    r = openRim();
    ASSERT_NE(r, nullptr);
    settle();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), "Rim diameter must be greater than zero");
    EXPECT_EQ(QApplication::focusWidget(), r->txt_dia);
    EXPECT_EQ(r->lbl_compression->text(), "");
    EXPECT_EQ(r->lbl_shrink_dia->text(), "");

    // Once the check passes the results come.
    type(r->txt_dia, "622");
    QTest::keyClick(r->txt_dia, Qt::Key_Return);
    expectWorkedResults(r);
}

// The tool is minimised along with the main window. Even with a zero diameter now in the main
// window, no message appears then or when the button brings the window back.
TEST_P(RimCompression, MinimisedWithTheMainWindowItStaysQuietAndItsButtonRestoresIt) {
    workedWheel();
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    w->txt_rim_dia->setText(QStringLiteral("0"));
    platform.clear();
    w->showMinimized();
    settle();
    EXPECT_TRUE(r->isMinimized());
    EXPECT_TRUE(platform.messages.isEmpty());

    w->showNormal();
    ASSERT_EQ(openRim(), r);
    settle();
    EXPECT_FALSE(r->isMinimized());
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_P(RimCompression, RememberedSinglePrecisionValuesShowSevenDigits) {
    workedWheel();
    // The settings hold single-precision floats; 70.3f and 0.000023f must be shown to seven
    // significant digits, not with the float's extra binary digits.
    owner->calculatorSettings().rimModulus = 70.3f;
    owner->calculatorSettings().rimArea = 0.000023f;
    frm_rim_compression* r = openRim();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txt_modulus->text(), dec("70.3"));
    EXPECT_EQ(r->txt_csa->text(), dec("0.000023"));
}

// Running under en_GB and de_DE covers both a decimal point and a decimal comma.
INSTANTIATE_TEST_SUITE_P(Separators, RimCompression, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

}  // namespace
