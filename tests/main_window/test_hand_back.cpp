/*
 * Tests HandBack, which writes a value into a main-window field named by a string and returns
 * whether it found one. The checks cover three things: the field's text, whether focus moves to
 * the field, and the calculation that follows, seen through the spoke length label and the
 * messages the harness platform records. SetUp opens the window and waits until it is active, so
 * that the focus checks mean something.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "main_window/hand_back.h"
#include "main_window/trigger_label.h"
#include "main_window_harness.h"

namespace {

class HandBackTest : public ::testing::Test, protected MainWindowHarness {
  protected:
    void SetUp() override {
        ASSERT_NE(open(), nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        enterWorkedExample();
        // Focus starts on the calculate button, so a move to the handed-back field can be seen.
        w->cmd_calc->setFocus();
    }
    void TearDown() override { close(); }
};

TEST_F(HandBackTest, SetsTheFieldFocusesItAndCalculatesOnce) {
    // An odd count fails the rules: each calculation shows its message once.
    ASSERT_TRUE(HandBack(*owner, QStringLiteral("txt_num_spokes"), QStringLiteral("37")));
    EXPECT_EQ(w->txt_num_spokes->text(), "37");
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.lastMessage().startsWith("Odd number of spokes not allowed!"));
    EXPECT_EQ(w->lblTriggerCalc->text(), "");  // ready for the next hand-back
    platform.clear();

    // An even count again, so that later calculations show no message.
    w->txt_num_spokes->setText(QStringLiteral("36"));
    ASSERT_TRUE(HandBack(*owner, QStringLiteral("txt_rim_dia"), dec("591.0")));
    EXPECT_EQ(QApplication::focusWidget(), w->txt_rim_dia);
    w->cmd_calc_Click();
    EXPECT_TRUE(w->lbl_spoke_len->text().startsWith(dec("285.758794")))
        << w->lbl_spoke_len->text().toStdString();
    // The handed-back diameter is calculated at once.
    ASSERT_TRUE(HandBack(*owner, QStringLiteral("txt_rim_dia"), dec("602")));
    EXPECT_TRUE(w->lbl_spoke_len->text().startsWith(dec("291.205985")))
        << w->lbl_spoke_len->text().toStdString();
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(HandBackTest, AHiddenMainWindowGetsTheTextButNotTheFocus) {
    // Hiding the window makes it unable to take focus.
    w->hide();
    QWidget* before = QApplication::focusWidget();
    ASSERT_TRUE(HandBack(*owner, QStringLiteral("txt_shrink"), dec("1.5")));
    EXPECT_EQ(w->txt_shrink->text(), dec("1.5"));
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(HandBackTest, UnknownFieldOrNoMainWindowChangesNothing) {
    EXPECT_FALSE(HandBack(*owner, QStringLiteral("txt_nothing"), QStringLiteral("1")));
    EXPECT_TRUE(platform.messages.isEmpty());
    // The window is closed and only the base harness is restarted, so no main window exists and
    // HandBack has nowhere to write.
    close();
    WindowHarness::start();
    EXPECT_FALSE(HandBack(*owner, QStringLiteral("txt_rim_dia"), QStringLiteral("1")));
}

}  // namespace
