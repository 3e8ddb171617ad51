/*
 * Tests the torsional stiffness window. Five typed values (spoke count, length, cross-section,
 * modulus and flange diameter) give a spoke elongation and a torque per degree, checked in English
 * and German locales. The tests also cover a failed calculation, a result wider than the screen,
 * the values the window opens with, and which keys and buttons hide or unload it. The harness's
 * fake platform counts beeps and messages, so each test clears it just before the step whose beeps
 * and messages it checks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "calculator_harness.h"
#include "label_look.h"
#include "tools/frm_stiffspoke/frm_stiffspoke.h"

namespace {

class TorsionalStiffness : public CalculatorTest {};

struct StiffnessCase {
    const char* spokes;
    const char* length;
    const char* area;
    const char* modulus;
    const char* flange;
    const char* dl;  // whole label texts
    const char* kt;
};

class StiffnessCases : public TorsionalStiffness,
                       public ::testing::WithParamInterface<std::tuple<const char*, StiffnessCase>> {};

TEST_P(StiffnessCases, TypedValuesGiveTheMovementAndTheTorquePerDegree) {
    const auto& [locale, c] = GetParam();
    startWorkedWheel(locale);
    auto* t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_num_spokes, c.spokes);
    type(t->txt_spoke_len, c.length);
    type(t->txt_csa, c.area);
    type(t->txt_modulus, c.modulus);
    type(t->txt_flange_dia, c.flange);
    platform.clear();
    click(t->cmd_calc);
    EXPECT_EQ(t->lbl_dl->text(), dec(c.dl));
    EXPECT_EQ(t->lbl_kt->text(), dec(c.kt));
    // The beep count comes from the expected text, not the label, so each table row decides
    // whether one beep is due.
    const bool unable = QString::fromLatin1(c.kt) == QLatin1String("Unable to evaluate");
    EXPECT_EQ(platform.beeps, unable ? 1 : 0);
    EXPECT_TRUE(platform.messages.isEmpty());
}

const char* const kUnable = "Unable to evaluate";

INSTANTIATE_TEST_SUITE_P(
    Table, StiffnessCases,
    ::testing::Combine(
        ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"),
        ::testing::Values(StiffnessCase{"32", "290", "3.14", "210", "58",
                                        "Spoke elongation = 0.506 mm / degree",
                                        "Torsional stiffness of hub rotation = 534 Nm / degree"},
                          StiffnessCase{"32", "290", "3.14", "0.0", "58", kUnable, kUnable})));

// A torque too large for a number is a failed calculation: no result lines, a beep.
TEST_F(TorsionalStiffness, AnOverflowingTorqueIsAFailedCalculation) {
    startWorkedWheel();
    auto* t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_num_spokes, "1");
    // Appending 307 zeros to "1" makes the count 1 followed by 307 zeros; with a modulus of 100000
    // the torque no longer fits a number.
    QTest::keyClicks(t->txt_num_spokes, QString(307, QLatin1Char('0')));
    type(t->txt_modulus, "100000");
    platform.clear();
    click(t->cmd_calc);
    EXPECT_EQ(t->lbl_dl->text(), "");
    EXPECT_EQ(t->lbl_kt->text(), "");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// A huge torque that is still a number: the window stays within its screen,
// the result cut short with the whole of it in its tooltip; a usual result
// shows whole again.
TEST_F(TorsionalStiffness, AHugeResultKeepsTheWindowWithinTheScreen) {
    startWorkedWheel();
    const QRect screen(0, 0, 1280, 1024);
    platform.screens = {screen};
    auto* t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_num_spokes, "1");
    // The same huge count, this time without the larger modulus, so the torque stays a number but
    // its text runs past 300 characters.
    QTest::keyClicks(t->txt_num_spokes, QString(307, QLatin1Char('0')));
    click(t->cmd_calc);
    const QString whole = t->lbl_kt->text();
    ASSERT_GT(whole.size(), 300);
    // The result takes the room the screen gives, and no more.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const int width = t->frameGeometry().width();
        // The window must be no wider than the screen and within 40 pixels of it, so it has
        // widened to the screen's edge and stopped there.
        return width <= screen.width() && width > screen.width() - 40;
    })) << t->frameGeometry().width();
    EXPECT_FALSE(ShowsWholeWidth(*t->lbl_kt));
    // The hover point (4,4) lies inside the label, and its global position comes from mapToGlobal,
    // so the tooltip is asked of the label itself.
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), t->lbl_kt->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(t->lbl_kt, &hover);
    EXPECT_EQ(QToolTip::text(), whole);

    // Going back to 32 spokes checks that the label drops the cut-short state and shows a short
    // result whole again.
    type(t->txt_num_spokes, "32");
    click(t->cmd_calc);
    EXPECT_TRUE(t->lbl_kt->text().endsWith(QLatin1String(" Nm / degree"))) << t->lbl_kt->text().toStdString();
    EXPECT_LT(t->lbl_kt->text().size(), 80);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsWholeWidth(*t->lbl_kt); }));
}

TEST_F(TorsionalStiffness, OpensWithTheRecommendedLeftSpokeLength) {
    startWorkedWheel("de_DE.UTF-8");
    platform.clear();
    auto* t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Torsional Stiffness Of Crossed Spoking");
    EXPECT_EQ(t->txt_num_spokes->text(), "36");
    EXPECT_EQ(t->txt_spoke_len->text(), "290,7");  // 291,206 less 0,4913
    EXPECT_EQ(t->txt_csa->text(), "2,54");
    EXPECT_EQ(t->txt_modulus->text(), "210");
    EXPECT_EQ(t->txt_flange_dia->text(), "45");
    EXPECT_EQ(t->lbl_dl->text(), "Spoke elongation = 0,393 mm / degree");
    EXPECT_TRUE(t->lbl_kt->text().startsWith("Torsional stiffness of hub rotation = "));
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(t->defaultCommand(), t->cmd_calc);
    EXPECT_EQ(t->cancelCommand(), nullptr);
}

// Without the worked wheel the length opens at zero, so both results fail with one beep and no
// message box.
TEST_F(TorsionalStiffness, FirstOpeningBeforeAnyCompleteCalculationCannotEvaluate) {
    startMain("de_DE.UTF-8");
    platform.clear();
    auto* t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->txt_spoke_len->text(), "0,0");
    EXPECT_EQ(t->lbl_dl->text(), kUnable);
    EXPECT_EQ(t->lbl_kt->text(), kUnable);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(TorsionalStiffness, EscDoesNothingExitUnloadsAndTheCountTakesNoPoint) {
    startWorkedWheel();
    auto* t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    type(t->txt_num_spokes, "32");
    platform.clear();
    // The point and the minus sign are each refused with a beep, so the count stays a whole number
    // that is never negative.
    QTest::keyClicks(t->txt_num_spokes, QStringLiteral(".-"));
    EXPECT_EQ(t->txt_num_spokes->text(), "32");
    EXPECT_EQ(platform.beeps, 2);
    // Escape leaves the window loaded, and hiding and showing it keeps the typed count.
    QTest::keyClick(t->txt_num_spokes, Qt::Key_Escape);
    EXPECT_EQ(owner->find(QStringLiteral("frm_stiffspoke")), t);
    t->hide();  // still loaded: the typed count stays
    t->show();
    EXPECT_EQ(t->txt_num_spokes->text(), "32");
    // Return in another field runs the calculation, since the calculate button is the default
    // command.
    QTest::keyClick(t->txt_spoke_len, Qt::Key_Return);
    EXPECT_EQ(t->lbl_dl->text(), "Spoke elongation = 0.393 mm / degree");
    click(t->cmd_exit);
    EXPECT_EQ(owner->find(QStringLiteral("frm_stiffspoke")), nullptr);
    t = openTool<frm_stiffspoke>("frm_stiffspoke");
    ASSERT_NE(t, nullptr);
    // After Exit unloads the window, reopening it shows the count of 36 it opens with, not the
    // typed 32.
    EXPECT_EQ(t->txt_num_spokes->text(), "36");
}

}  // namespace
