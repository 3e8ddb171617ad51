/*
 * Tests the spoke-length main window end to end through the harness's window owner and recording
 * platform. Each test opens the window in a locale, types into fields, clicks buttons or triggers
 * menus, then reads the result labels and the messages, beeps and colour answers the platform
 * recorded. Several suites run under both en_GB and de_DE, so every expected decimal text goes
 * through dec. Closing tests read the settings file in the harness directory back with
 * ReadIniString, where positions are stored in twips (15 per pixel).
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "desktop/qt_platform.h"
#include "desktop/window_owner.h"
#include "document/ini_file.h"
#include "field_view.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/trigger_label.h"
#include "main_window_harness.h"
#include "platform/recording_platform.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"

namespace {

// Fixture that opens the main window, makes it active so key clicks land in it, and closes
// everything after each test.
class MainWindow : public ::testing::Test, protected MainWindowHarness {
  protected:
    void start(const char* locale = "en_GB.UTF-8") {
        // An ASSERT inside a helper returns only from the helper. The calling test goes on running
        // but is marked failed.
        ASSERT_NE(open(locale), nullptr);
        // Without an active window, QTest key clicks and focus checks would not reach the window's
        // fields.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    void TearDown() override { close(); }

    // The left side red and the right blue, chosen through the captions as a user does.
    void redAndBlueSides() {
        platform.colourAnswers.push_back(255u);  // red
        QTest::mouseClick(w->lblLeftCaption[1], Qt::LeftButton);
        platform.colourAnswers.push_back(0xFF0000u);  // blue
        QTest::mouseClick(w->lblRightCaption[3], Qt::LeftButton);
    }

    // Focus comes first, so the Return goes through the field's own key handling, as it does for a
    // user.
    void pressEnterIn(QWidget* field) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    }
};

// With no settings file, the window opens at (0,0) with the default values. Its start-up
// calculation fails on the rim diameter, so the results read ERROR! and the focus is put on the
// rim field.
TEST_F(MainWindow, FirstStartWithoutFilesShowsDefaultsAndAsksForTheRim) {
    start();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lacetrove"));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->txt_num_spokes->text(), "36");
    EXPECT_EQ(w->txt_tension_N->text(), "900");
    EXPECT_EQ(w->txt_modulus->text(), "210");
    EXPECT_EQ(w->txt_modulus2->text(), "210");
    EXPECT_EQ(w->txt_dia->text(), "1.8");
    EXPECT_EQ(w->txt_csa->text(), "2.54");
    EXPECT_EQ(w->lst_cross_pattern->currentText(), "3 X");
    // The cross lists run from "0 X" to "10 X", so an item's index equals its cross count.
    EXPECT_EQ(w->lst_cross_pattern2->count(), 11);
    EXPECT_EQ(w->lst_cross_pattern2->itemText(10), "10 X");
    EXPECT_TRUE(w->opt_front->isChecked());
    EXPECT_EQ(owner->globals().NearSpokeColor, 0u);
    EXPECT_EQ(owner->globals().FarSpokeColor, 65280u);
    EXPECT_EQ(w->lblRightCaption[2]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(w->lblRightCaption[0]->toolTip(), "Change Colour");
    ASSERT_FALSE(platform.messages.isEmpty());
    EXPECT_EQ(platform.messages.last().text, "Rim diameter must be greater than zero");
    EXPECT_EQ(platform.messages.last().icon, MsgIcon::Error);
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
    // Either test is accepted, because hasFocus needs the window's focus while focusWidget is
    // application-wide.
    EXPECT_TRUE(w->txt_rim_dia->hasFocus() || QApplication::focusWidget() == w->txt_rim_dia);
    EXPECT_EQ(w->lbl_tension_N_rhs->text(), "Newtons");
}

// Parameterised by locale name, so the same numbers are checked with "." and "," separators.
class WorkedExample : public MainWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkedExample, GivesTheSpokesToCut) {
    start(GetParam());
    // The worked example set by the harness: rim 602, hub half widths 35 and 20, flanges 45, holes
    // 2.6 and spokes 1.8 on both sides, as WorkedExampleTypedInTheUsersOwnLocale types them.
    enterWorkedExample();
    pressEnterIn(w->txt_rim_dia);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    // The 36 spokes split evenly, so each side shows "18 off".
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.7 mm spokes."));
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), dec("18 off, 288.9 mm spokes."));
    EXPECT_EQ(w->lbl_tension_N_rhs->text(), "1567");
    // The elongation is strain times length: 0.0016873 × 291.2 ≈ 0.4913 mm on the left.
    EXPECT_EQ(w->lbl_elongation->text(), dec("Elongation = 0.4913mm @ 900 Newtons"));
    EXPECT_EQ(w->lbl_elongation2->text(), dec("Elongation = 0.8515mm @ 1567 Newtons"));
    // The stress is tension over area: 900 / 2.54 = 354.3 gives "354", and 1567 / 2.54 = 616.9
    // gives "617". The strain 354.3 / 210000 = 0.169 % shows as "0.17%", so the modulus field's
    // 210 is used as 210000 N/sq.mm.
    EXPECT_EQ(w->lblStressLeft->text(), "Stress = 354 N/sq.mm");
    EXPECT_EQ(w->lblStrainLeft->text(), dec("Strain = 0.17%"));
    EXPECT_EQ(w->lblStressRight->text(), "Stress = 617 N/sq.mm");
    EXPECT_EQ(w->lblStrainRight->text(), dec("Strain = 0.29%"));
    // isVisibleTo checks visibility relative to w, not whether the label is painted on screen.
    EXPECT_TRUE(w->lbl_elongation->isVisibleTo(w));
    // Only the prefix is checked, because the unrounded length goes on for more digits.
    EXPECT_TRUE(w->lbl_spoke_len->text().startsWith(dec("291.205985")))
        << w->lbl_spoke_len->text().toStdString();
    EXPECT_FALSE(w->cmdWheel->icon().isNull());
}

// The hub's own geometry: the lists and the exit field reach the numbers, a
// straight-pull side greys out its hole, and a 2:1 rule points at the count.
TEST_P(WorkedExample, StraightPullAndTwoToOneReachEveryResult) {
    start(GetParam());
    enterWorkedExample();
    // The hub lists start at their first entries and the exit offset starts at 0. These are the
    // values the later index changes move away from.
    EXPECT_EQ(w->cboHubType->currentText(), "J-bend");
    EXPECT_EQ(w->cboHubType2->count(), 2);
    EXPECT_EQ(w->cboSpokeSplit->currentText(), "Even");
    EXPECT_EQ(w->txt_exit_offset->text(), "0");
    EXPECT_TRUE(w->txt_flange_hole_dia->isEnabled());
    w->txt_exit_offset->setText(dec("2"));
    // Index 1 is the straight-pull type. Choosing it for the left side greys only the left hole
    // field; the right one stays enabled.
    w->cboHubType->setCurrentIndex(1);
    EXPECT_FALSE(w->txt_flange_hole_dia->isEnabled());
    EXPECT_TRUE(w->txt_flange_hole_dia2->isEnabled());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    // Straight pull with a 2 mm exit offset shortens the left spokes from 290.7 to 290.2 and
    // raises the right tension from 1567 to 1570. The right length does not change.
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.2 mm spokes."));
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), dec("18 off, 288.9 mm spokes."));
    EXPECT_EQ(w->lbl_tension_N_rhs->text(), "1570");

    w->cboHubType->setCurrentIndex(0);
    w->txt_num_spokes->setText(QStringLiteral("24"));
    setCrossPatterns(0, 2);
    // Split index 1 is the 2:1 rule. 24 spokes divide as 24 / 3 = 8 on the left and 16 on the
    // right.
    w->cboSpokeSplit->setCurrentIndex(1);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec("8 off, 278.9 mm spokes."));
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), dec("16 off, 283.4 mm spokes."));
    EXPECT_EQ(w->lbl_tension_N_rhs->text(), "800");

    w->txt_num_spokes->setText(QStringLiteral("32"));
    // 32 is not divisible by 3, so the 2:1 rule stops the calculation with a warning and puts the
    // focus on the spoke count.
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "With 2:1 lacing the number of spokes must be divisible by 3");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), w->txt_num_spokes);
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
}

// Both suites are instantiated for a "." locale and a "," locale.
INSTANTIATE_TEST_SUITE_P(Separators, WorkedExample, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

// An asymmetric rim: its holes towards the left shorten the left spokes and
// ease the right tension; towards the right the other way; 0 is a symmetric rim.
class RimOffset : public MainWindow, public ::testing::WithParamInterface<const char*> {};

// Each offset is typed key by key and then entered with Return. Messages are cleared before the
// Return so only that calculation's messages count.
TEST_P(RimOffset, MovesTheHolesBetweenTheFlanges) {
    start(GetParam());
    enterWorkedExample();
    // Positive offsets move the holes left. "2" lowers the right tension from 1567 to 1345, "-1.5"
    // raises it to 1765, and "0" restores the worked example's results.
    const struct {
        const char* typed;
        const char* left;
        const char* right;
        const char* tension;
    } cases[] = {
        {"2", "18 off, 290.5 mm spokes.", "18 off, 289.2 mm spokes.", "1345"},
        {"-1.5", "18 off, 290.9 mm spokes.", "18 off, 288.7 mm spokes.", "1765"},
        {"0", "18 off, 290.7 mm spokes.", "18 off, 288.9 mm spokes.", "1567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w->txt_rim_offset->setFocus();
        w->txt_rim_offset->selectAll();  // the first key replaces the old text
        QTest::keyClicks(w->txt_rim_offset, dec(c.typed));
        ASSERT_EQ(w->txt_rim_offset->text(), dec(c.typed));
        platform.clear();
        QTest::keyClick(w->txt_rim_offset, Qt::Key_Return);
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
        EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec(c.left));
        EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), dec(c.right));
        EXPECT_EQ(w->lbl_tension_N_rhs->text(), c.tension);
    }
}

// The field starts empty after focus, so "1-" keeps only the 1, because a minus is refused
// anywhere but the front. A minus at position 0 is accepted once; a second is refused.
TEST_P(RimOffset, TakesASignOnlyInFrontAndStepsByHalves) {
    start(GetParam());
    enterWorkedExample();
    NumericField* f = w->txt_rim_offset;
    f->setFocus();
    QTest::keyClicks(f, QStringLiteral("1-"));
    EXPECT_EQ(f->text(), "1");
    f->setCursorPosition(0);
    QTest::keyClicks(f, QStringLiteral("-"));
    EXPECT_EQ(f->text(), "-1");
    f->setCursorPosition(0);
    QTest::keyClicks(f, QStringLiteral("-"));
    EXPECT_EQ(f->text(), "-1");
    // Up steps by 0.5, so -1 becomes -0.5.
    QTest::keyClick(f, Qt::Key_Up);
    EXPECT_EQ(f->text(), dec("-0.5"));
    // Beyond 20 either way a step is refused.
    f->setText(dec("19.5"));
    const int beeps = platform.beeps;
    // From 19.5 the Up step is refused: the text stays and the platform counts exactly one more
    // beep.
    QTest::keyClick(f, Qt::Key_Up);
    EXPECT_EQ(f->text(), dec("19.5"));
    EXPECT_EQ(platform.beeps, beeps + 1);
}

TEST_P(RimOffset, ThatPassesAFlangeIsRefusedAtTheOffsetField) {
    start(GetParam());
    enterWorkedExample();
    // The left centre-to-flange distance is 35 and the right one 20 in the worked example. "35"
    // and "-20" equal them and "-25" passes the right side, so an offset equal to the distance is
    // refused too.
    for (const char* offset : {"35", "-20", "-25"}) {
        SCOPED_TRACE(offset);
        w->txt_rim_offset->setText(dec(offset));
        platform.clear();
        pressEnterIn(w->txt_rim_offset);
        ASSERT_FALSE(platform.messages.isEmpty());
        EXPECT_EQ(platform.messages.first().text,
                  "Rim offset must be smaller than the centre to flange distance");
        EXPECT_EQ(platform.messages.first().icon, MsgIcon::Warning);
        // The warning returns the focus to the offset field and leaves the results at ERROR!.
        EXPECT_EQ(QApplication::focusWidget(), w->txt_rim_offset);
        EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
    }
}

TEST_P(RimOffset, SwapTurnsTheRimRoundAndCopyLeavesIt) {
    start(GetParam());
    enterWorkedExample();
    w->txt_rim_offset->setText(dec("2.5"));
    // Swapping the sides negates the offset, and a second swap restores it.
    w->mnuSwapLR->trigger();
    EXPECT_EQ(w->txt_rim_offset->text(), dec("-2.5"));
    w->mnuSwapLR->trigger();
    EXPECT_EQ(w->txt_rim_offset->text(), dec("2.5"));
    // Copying a side either way leaves the offset alone.
    w->mnuCopyLR->trigger();
    w->mnuCopyRL->trigger();
    EXPECT_EQ(w->txt_rim_offset->text(), dec("2.5"));
}

INSTANTIATE_TEST_SUITE_P(Separators, RimOffset, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

// The separator the desktop reports, with the C library's locale set from the same
// environment (the test command runs this suite again under a generated "," locale):
// the worked wheel typed key by key gives its texts in the user's notation.
TEST_F(MainWindow, WorkedExampleTypedInTheUsersOwnLocale) {
    // Uses the locale the desktop reports, falling back to "C" when it reports none.
    const QByteArray locale = QtPlatform().userLocaleName().toLatin1();
    start(locale.isEmpty() ? "C" : locale.constData());
    // The variable is set only by the extra test run. When it is present, the harness's separator
    // must match it.
    const QByteArray point = qgetenv("LACETROVE_TEST_DECIMAL_POINT");
    if (!point.isEmpty()) {
        ASSERT_EQ(sep(), QString::fromLatin1(point));
    }
    const auto type = [&](NumericField* field, const char* text) {
        // The field's select-all on focus means the first typed key replaces the old text.
        field->setFocus();  // selects the old text, which the first key replaces
        QTest::keyClicks(field, dec(text));
        EXPECT_EQ(field->text(), dec(text)) << field->objectName().toStdString();
    };
    type(w->txt_rim_dia, "602");
    type(w->txt_hub_half_width, "35");
    type(w->txt_hub_half_width2, "20");
    for (NumericField* f : {w->txt_flange_dia, w->txt_flange_dia2}) type(f, "45");
    for (NumericField* f : {w->txt_flange_hole_dia, w->txt_flange_hole_dia2}) type(f, "2.6");
    for (NumericField* f : {w->txt_dia, w->txt_dia2}) type(f, "1.8");
    // The area follows the typed diameter: π × 1.8² / 4 = 2.5447, shown as "2.54".
    EXPECT_EQ(w->txt_csa->text(), dec("2.54"));
    EXPECT_EQ(w->txt_csa2->text(), dec("2.54"));
    platform.clear();
    // Return in the last field typed starts the calculation.
    QTest::keyClick(w->txt_dia2, Qt::Key_Return);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.7 mm spokes."));
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), dec("18 off, 288.9 mm spokes."));
    EXPECT_EQ(w->lbl_elongation->text(), dec("Elongation = 0.4913mm @ 900 Newtons"));
    EXPECT_EQ(w->lbl_elongation2->text(), dec("Elongation = 0.8515mm @ 1567 Newtons"));
    EXPECT_EQ(w->lblStressLeft->text(), "Stress = 354 N/sq.mm");
    EXPECT_EQ(w->lblStrainRight->text(), dec("Strain = 0.29%"));
}

// field and focus are object names, with focus null when the focus must not move. text is typed
// into a NumericField, or taken as the left cross count when field names a combo box.
struct RuleCase {
    const char* field;
    const char* text;
    const char* message;
    MsgIcon icon;
    const char* focus;
};

class DesignRules : public MainWindow, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DesignRules, EachCheckAnswersWithItsMessageAndFocus) {
    const RuleCase& c = GetParam();
    start();
    enterWorkedExample();
    // A good calculation runs first, so there are older results to check are left alone.
    pressEnterIn(w->txt_rim_dia);
    const QString oldElongation = w->lbl_elongation->text();
    auto* field = w->findChild<QWidget*>(QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr);
    if (auto* f = qobject_cast<NumericField*>(field)) f->setText(QString::fromLatin1(c.text));
    // The left cross count comes from the case text and the right side is set to 3 X.
    if (qobject_cast<QComboBox*>(field)) setCrossPatterns(QString::fromLatin1(c.text).toInt(), 3);
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(platform.messages[0].icon, c.icon);
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), "ERROR!");
    // A failing rule sets both corrected lengths to ERROR! but leaves the elongation label as it
    // was.
    EXPECT_EQ(w->lbl_elongation->text(), oldElongation);  // older results stay
    if (c.focus) {
        auto* focus = w->findChild<NumericField*>(QString::fromLatin1(c.focus));
        EXPECT_EQ(QApplication::focusWidget(), focus) << c.focus;
        // The field that gets the focus also has its whole text selected, ready to be retyped.
        EXPECT_EQ(focus->selectedText(), focus->text());
    }
}

// The rules themselves are tabled where they are decided; here one case for
// each way the window answers: an error or a warning with the focus, and a
// message that leaves the focus where it is.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignRules,
    ::testing::Values(
        RuleCase{
            "txt_num_spokes", "30",
            "Total number of spokes must be a multiple of four for anything other than 0 cross\rPreferred "
            "values are 36, 32, 28, or 24 spokes, tandems sometimes use 48 spoke wheels",
            MsgIcon::Warning, "txt_num_spokes"},
        RuleCase{"txt_dia2", "0", "Spoke diameter must be greater than zero", MsgIcon::Error, "txt_dia2"},
        RuleCase{
            "txt_flange_dia2", "22.3453",
            "Warning! Insufficient space between spoke holes in hub - hub will be weak\rTry smaller holes, "
            "less spokes, or a bigger hub flange",
            MsgIcon::Warning, nullptr}));

// Rim 45 equals the flange 45, and 4 radial spokes leave nothing to cut. The calculation must stop
// with an error and a beep rather than show a negative length.
TEST_F(MainWindow, NoSpokeLeftToCutIsAnErrorNotANegativeLength) {
    // A 2.6 mm hole 1 mm from the centre plane on a flange as big as the rim.
    start();
    enterWorkedExample();
    w->txt_rim_dia->setText(QStringLiteral("45"));
    w->txt_num_spokes->setText(QStringLiteral("4"));
    w->txt_hub_half_width->setText(QStringLiteral("1"));
    setCrossPatterns(0, 0);
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "Spoke length must be greater than zero");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    // The beep is the first event recorded, before the message.
    EXPECT_EQ(platform.events.first(), "beep");
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), "ERROR!");
}

// With the worked example, 14.897 on the left flange still warns, while 22.3454 passes with no
// message. The table's 22.3453 on the right warns, so the limit lies between those two values and
// a value on it is refused.
TEST_F(MainWindow, FlangeThresholdsAreExclusive) {
    start();
    enterWorkedExample();
    w->txt_flange_dia->setText(QStringLiteral("14.897"));
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    platform.clear();
    w->txt_flange_dia->setText(QStringLiteral("22.3454"));
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_NE(w->lbl_corrected_spoke_len->text(), "ERROR!");
}

// Rim and hub half width are both 0, but only the rim message appears. Once the rim is fixed, the
// hub check is reached.
TEST_F(MainWindow, ChecksStopAtTheFirstFailure) {
    start();
    enterWorkedExample();
    w->txt_rim_dia->setText(QStringLiteral("0"));
    w->txt_hub_half_width->setText(QStringLiteral("0"));
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "Rim diameter must be greater than zero");
    w->txt_rim_dia->setText(QStringLiteral("602"));
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(), "Hub_half_width must be greater than zero");

    // A left flange failure ends the checks before the right side is looked at.
    w->txt_hub_half_width->setText(QStringLiteral("35"));
    w->txt_flange_dia->setText(QStringLiteral("10"));
    w->txt_flange_dia2->setText(QStringLiteral("10"));
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    // Both flanges at 10 would each fail, yet only one message is shown.
    EXPECT_EQ(platform.messages.size(), 1);

    // 30 spokes radial on both sides passes the multiple-of-four rule.
    w->txt_flange_dia->setText(QStringLiteral("45"));
    w->txt_flange_dia2->setText(QStringLiteral("45"));
    // Thirty radial spokes split 15 a side.
    w->txt_num_spokes->setText(QStringLiteral("30"));
    setCrossPatterns(0, 0);
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->lbl_corrected_spoke_len->text().left(6), "15 off");
}

TEST_F(MainWindow, AreaModeReportsTheAreaAndFocusesIt) {
    start();
    enterWorkedExample();
    // The method button toggles between area and diameter entry, and its caption names the mode
    // now in use.
    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    EXPECT_EQ(w->cmd_spoke_method->text(), "Cross sectional area");
    EXPECT_TRUE(w->txt_csa->isVisibleTo(w));
    EXPECT_FALSE(w->txt_dia->isVisibleTo(w));
    EXPECT_TRUE(w->lbl_csa3->isVisibleTo(w));
    w->txt_csa->setText(QStringLiteral("0"));
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(), "Spoke cross sectional area must be greater than zero");
    // In area mode the focus goes to the area field that failed.
    EXPECT_EQ(QApplication::focusWidget(), w->txt_csa);

    // Back in diameter mode a hidden area of 0 still fails, with the diameter message.
    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    EXPECT_EQ(w->cmd_spoke_method->text(), "Spoke Diameter");
    w->txt_dia->setText(QStringLiteral("1.8"));
    w->txt_csa->setText(QStringLiteral("0"));
    platform.clear();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(), "Spoke diameter must be greater than zero");
}

TEST_F(MainWindow, ModeSwitchPutsZeroWhereTheOtherFormIsNotPositive) {
    start();
    // Only the left diameter is made non-positive, so only the left area becomes "0" on the
    // switch.
    w->txt_dia->setText(QStringLiteral("0"));
    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    EXPECT_EQ(w->txt_csa->text(), "0");
    EXPECT_EQ(w->txt_csa2->text(), "2.54");  // the right side keeps its pair
    // Switching back to diameter, the right area of -1 likewise gives a right diameter of "0".
    w->txt_csa2->setText(QStringLiteral("-1"));
    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    EXPECT_EQ(w->txt_dia2->text(), "0");
}

TEST_F(MainWindow, DivideByNineWarnsAndTheCalculationGoesOn) {
    start();
    enterWorkedExample();
    // Changing the list selection by itself runs a calculation, so the warning appears without a
    // click.
    w->lst_cross_pattern2->setCurrentIndex(5);  // 36 spokes allow 4
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, " Devide by nine rule fails! Cross pattern probably not possible.");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    // The beep comes before the warning message in the event record.
    EXPECT_EQ(platform.events.first(), "beep");
    // The divide-by-nine warning does not stop the calculation, so the right result is still
    // produced.
    EXPECT_NE(w->lbl_corrected_spoke_len2->text(), "ERROR!");
    platform.clear();
    // Index 4 satisfies the rule, so no message appears.
    w->lst_cross_pattern2->setCurrentIndex(4);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// While a calculation's message stands, the results it has not reached yet
// say "ERROR!", whichever message it is; the old results never show beside it.
TEST_F(MainWindow, ResultsSayErrorWhileACalculationsMessageStands) {
    start();
    enterWorkedExample();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    ASSERT_NE(w->lbl_corrected_spoke_len->text(), "ERROR!");
    QStringList seen;
    // The callback runs while a message is on screen. It records the message's first 12 characters
    // and both results as they stand at that moment.
    platform.whileMessageShows = [&](const QString& text) {
        seen << text.left(12) + QLatin1Char('|') + w->lbl_corrected_spoke_len->text() + QLatin1Char('|') +
                    w->lbl_corrected_spoke_len2->text();
    };
    // The first recorded entry comes from this list change, before the click below adds the rim
    // message.
    w->lst_cross_pattern2->setCurrentIndex(5);  // divide by nine: the calculation goes on
    w->txt_rim_dia->setText(QStringLiteral("0"));
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);  // a rule stops it
    platform.whileMessageShows = nullptr;
    EXPECT_EQ(seen, (QStringList{QStringLiteral(" Devide by n|ERROR!|ERROR!"),
                                 QStringLiteral("Rim diameter|ERROR!|ERROR!")}));
}

// A calculation whose results come out as they stand repaints none of them.
TEST_F(MainWindow, ACalculationThatChangesNoResultRepaintsNone) {
    start();
    enterWorkedExample();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    // Flushes paints queued by the first calculation, so they are not counted below.
    QCoreApplication::processEvents();
    // Counts paint events reaching the two result labels. Returning false lets every event through
    // unchanged.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    for (QLabel* l : {w->lbl_corrected_spoke_len, w->lbl_corrected_spoke_len2})
        l->installEventFilter(&counter);
    const QString before = w->lbl_corrected_spoke_len->text();
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    // Any repaint the same results caused would arrive here, and the count must stay 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), before);
    EXPECT_EQ(counter.paints, 0);
    // A result that changes is painted.
    w->txt_num_spokes->setText(QStringLiteral("32"));
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    // The repaint is queued, so the test waits for it instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
}

TEST_F(MainWindow, TriggerLabelRunsOneCalculationAndEmptiesItself) {
    start();
    enterWorkedExample();
    w->txt_rim_dia->setText(QStringLiteral("0"));
    // Lowercase "calc" does nothing: no message appears and the text stays.
    w->lblTriggerCalc->setText(QStringLiteral("calc"));
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(w->lblTriggerCalc->text(), "calc");
    // "CALC" starts exactly one calculation, which fails on the rim of 0, and then the label
    // clears itself.
    w->lblTriggerCalc->setText(QStringLiteral("CALC"));
    EXPECT_EQ(platform.messages.size(), 1);  // exactly one calculation
    EXPECT_EQ(w->lblTriggerCalc->text(), "");
}

TEST_F(MainWindow, NoLabelEverShowsInfOrNan) {
    start();
    // Very large, tiny and unit values, including one far beyond the double-precision integer
    // range.
    const char* extremes[] = {"999999", "0.000001", "1", "99999999999999999999999999999999999999999"};
    enterWorkedExample();
    for (const char* a : extremes) {
        for (NumericField* f : {w->txt_rim_dia, w->txt_tension_N, w->txt_hub_half_width2, w->txt_csa2}) {
            // Each field's old text is restored after its try, so only one field holds an extreme
            // value at a time.
            const QString old = f->text();
            f->setText(QString::fromLatin1(a));
            QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
            for (QLabel* l : w->findChildren<QLabel*>()) {
                EXPECT_FALSE(l->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive))
                    << l->objectName().toStdString();
                EXPECT_FALSE(l->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                    << l->objectName().toStdString();
            }
            f->setText(old);
        }
    }
}

TEST_F(MainWindow, ColoursAndPositionComeBackAfterAClose) {
    start();
    platform.colourAnswers.push_back(255u);
    QTest::mouseClick(w->lblLeftCaption[1], Qt::LeftButton);
    EXPECT_EQ(owner->globals().NearSpokeColor, 255u);
    EXPECT_EQ(w->txt_modulus->palette().color(QPalette::Text), QColor(255, 0, 0));
    // A cancelled colour dialog is queued as nullopt and leaves the right colour at its default.
    platform.colourAnswers.push_back(std::nullopt);  // cancelled: nothing changes
    QTest::mouseClick(w->lblRightCaption[3], Qt::LeftButton);
    EXPECT_EQ(owner->globals().FarSpokeColor, 65280u);

    // 200 × 80 pixels at 15 twips a pixel are stored as left 3000 and top 1200.
    w->move(200, 80);
    w->close();
    // The closed window is deleted later; processing the deletion completes its shutdown before
    // the file is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    EXPECT_EQ(ReadIniString("Pattern Explorer", "NearSpokeColor", "", ini), "255");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "", ini), "65280");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "left", "", ini), "3000");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", ini), "1200");

    // The harness's close and a fresh start read the file back, restoring both position and
    // colour.
    close();
    platform.clear();
    start();
    EXPECT_EQ(w->pos(), QPoint(200, 80));
    EXPECT_EQ(owner->globals().NearSpokeColor, 255u);
}

}  // namespace

namespace {

// Whether image has a pixel of colour in rows [from, to).
bool HasPixel(const QImage& image, const QColor& colour, int from, int to) {
    // Converts to RGB32, so pixel() carries full alpha like colour.rgb(). The row range is clamped
    // to the image, so from below 0 or to past the height is allowed.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = std::max(from, 0); y < std::min(to, rgb.height()); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) == colour.rgb()) return true;
    return false;
}

// A picture of the worked example for a person to look at (build/tests/), and
// its section with each side in its colour: the left above the centre line.
TEST_F(MainWindow, PictureOfTheWorkedExample) {
    start();
    redAndBlueSides();
    enterWorkedExample();
    w->txt_rim_description->setText(QStringLiteral("Road rim 622, 24 mm"));
    w->txt_hub_description->setText(QStringLiteral("Rear hub, 130 mm"));
    pressEnterIn(w->txt_rim_dia);
    const QSize before = w->size();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), before);  // results never resize the window
    // The picture is written next to the test executable; its contents are checked only for one
    // red and one blue pixel.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/main_window.png");
    ASSERT_TRUE(w->grab().toImage().save(path));
    const QImage saved(path);
    EXPECT_TRUE(HasPixel(saved, Qt::red, 0, saved.height()));
    EXPECT_TRUE(HasPixel(saved, Qt::blue, 0, saved.height()));

    // 35 of the 55 mm between the flanges lie above the centre line.
    const QImage section = w->picWheelSection->image();
    // With hub half widths 35 and 20, the centre line is 35/55 of the way down; a 110-row section
    // puts it at row 70. The two-row margins keep the line itself out of both checks.
    const int centre = section.height() * 35 / 55;
    EXPECT_TRUE(HasPixel(section, Qt::red, 0, centre - 2));
    EXPECT_FALSE(HasPixel(section, Qt::red, centre + 2, section.height()));
    EXPECT_TRUE(HasPixel(section, Qt::blue, centre + 2, section.height()));
    EXPECT_FALSE(HasPixel(section, Qt::blue, 0, centre - 2));
}

// The section's offset label keeps clear of the stress and strain labels on
// the picture's right corners, either way of the offset and with the sides
// swapped: the picture shows nothing black (the label's ink, with the sides
// red and blue) under them.
TEST_F(MainWindow, TheSectionsOffsetLabelLeavesTheStressAndStrainLabelsClear) {
    start();
    redAndBlueSides();
    enterWorkedExample();
    // The sides are swapped at the end of the first pass, so the second pass checks the same
    // offsets with left and right exchanged.
    for (const bool swapped : {false, true}) {
        for (const char* offset : {"-4.5", "4.5", "2"}) {
            SCOPED_TRACE(std::string(offset) + (swapped ? " swapped" : ""));
            w->txt_rim_offset->setText(dec(offset));
            pressEnterIn(w->txt_rim_offset);
            ASSERT_EQ(w->lbl_corrected_spoke_len->text().contains("ERROR"), false);
            const QImage section = w->picWheelSection->image().convertToFormat(QImage::Format_RGB32);
            for (const QLabel* label :
                 {w->lblStressLeft, w->lblStrainLeft, w->lblStressRight, w->lblStrainRight}) {
                // Only the part of each label's rectangle inside the section image is scanned.
                const QRect under = label->geometry() & section.rect();
                int ink = 0;
                for (int y = under.top(); y <= under.bottom(); ++y)
                    for (int x = under.left(); x <= under.right(); ++x) {
                        const QColor c = QColor::fromRgb(section.pixel(x, y));
                        // A pixel counts as ink when its brightest channel is below 128, which red
                        // and blue pixels never are.
                        ink += std::max({c.red(), c.green(), c.blue()}) < 128;
                    }
                EXPECT_EQ(ink, 0) << label->objectName().toStdString();
            }
        }
        w->mnuSwapLR->trigger();
    }
}

}  // namespace

namespace {

TEST_F(MainWindow, MinimisingTakesTheWorkshopCalculatorsAlongButNotTheOthers) {
    start();
    for (const char* name : {"frm_expansion", "frm_spoke", "frm_diameter", "frmWheelDraw"}) {
        // Each name gets a plain Form factory, so these tests exercise only the owner's minimise
        // and show behaviour.
        owner->registerForm(QString::fromLatin1(name),
                            [name](WindowOwner& o) { return new Form(o, QString::fromLatin1(name)); });
        owner->load(QString::fromLatin1(name))->show();
    }
    // Minimising the main window takes frm_expansion and frm_spoke with it, while frm_diameter and
    // frmWheelDraw stay as they are.
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner->find(QStringLiteral("frm_expansion"))->isMinimized());
    EXPECT_TRUE(owner->find(QStringLiteral("frm_spoke"))->isMinimized());
    EXPECT_FALSE(owner->find(QStringLiteral("frm_diameter"))->isMinimized());
    EXPECT_FALSE(owner->find(QStringLiteral("frmWheelDraw"))->isMinimized());
    // Those never opened stay out of sight.
    for (const char* name : {"frm_rim_compression", "frm_stiffspoke"}) {
        const Form* unopened = owner->find(QString::fromLatin1(name));
        EXPECT_TRUE(!unopened || !unopened->isVisible()) << name;
    }

    // Closed while minimised: the colours are written, the position is not; every other window goes.
    w->close();
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "", ini), "65280");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "none", ini), "none");
    EXPECT_TRUE(owner->loadedForms().isEmpty());
    EXPECT_EQ(platform.helpCalls.value(0), "close");
}

TEST_F(MainWindow, MinimisingLoadsNoCalculatorAndOpeningAMinimisedOneRestoresIt) {
    start();
    // Counts factory calls, so the test can prove minimising or reopening loads nothing new.
    int loads = 0;
    for (const char* name : {"frm_rim_compression", "frm_stiffspoke", "frm_diameter"}) {
        owner->registerForm(QString::fromLatin1(name), [name, &loads](WindowOwner& o) {
            ++loads;
            return new Form(o, QString::fromLatin1(name));
        });
    }
    // showTool loads a form on first use and returns it.
    Form* stiff = owner->showTool(QStringLiteral("frm_stiffspoke"));
    ASSERT_NE(stiff, nullptr);
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 1);  // only the one the user opened
    EXPECT_TRUE(stiff->isMinimized());
    EXPECT_EQ(owner->find(QStringLiteral("frm_rim_compression")), nullptr);
    EXPECT_EQ(owner->find(QStringLiteral("frm_diameter")), nullptr);

    // Opening a minimised tool brings it back at its normal size, without loading it again.
    w->showNormal();
    // A second showTool returns the same form, restored from minimised, without calling the
    // factory.
    EXPECT_EQ(owner->showTool(QStringLiteral("frm_stiffspoke")), stiff);
    EXPECT_FALSE(stiff->isMinimized());
    EXPECT_TRUE(stiff->isVisible());
    EXPECT_EQ(loads, 1);
    // A name with no registered factory gives nullptr.
    EXPECT_EQ(owner->showTool(QStringLiteral("frm_unknown")), nullptr);
}

TEST_F(MainWindow, EnterAnywhereCalculates) {
    start();
    enterWorkedExample();
    for (QWidget* control :
         std::initializer_list<QWidget*>{w->txt_hub_description, w->lst_cross_pattern, w->opt_rear}) {
        // The label is cleared before each key, so the result must come from this Return.
        w->lbl_corrected_spoke_len->clear();
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "18 off, 290.7 mm spokes.")
            << control->objectName().toStdString();
    }
    // Several lines of comments take Enter as a new line.
    w->lbl_corrected_spoke_len->clear();
    w->txt_comments->setFocus();
    QTest::keyClick(w->txt_comments, Qt::Key_Return);
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "");
    EXPECT_EQ(w->txt_comments->toPlainText(), "\n");
}

// Focusing a field selects its whole text, in single-line and multi-line fields alike.
TEST_F(MainWindow, EveryFieldSelectsAllOnFocusAndCommentsStopAt400) {
    start();
    w->txt_rim_description->setText(QStringLiteral("Road rim"));
    w->txt_comments->setPlainText(QStringLiteral("laced by hand"));
    w->txt_rim_description->setFocus();
    EXPECT_EQ(w->txt_rim_description->selectedText(), "Road rim");
    w->txt_comments->setFocus();
    EXPECT_EQ(w->txt_comments->textCursor().selectedText(), "laced by hand");

    platform.clear();
    w->txt_comments->setPlainText(QString(399, QLatin1Char('x')));
    w->txt_comments->moveCursor(QTextCursor::End);
    // With 399 characters there is room for one more: the "y" goes in, and the "z" is refused with
    // one beep.
    QTest::keyClicks(w->txt_comments, QStringLiteral("yz"));
    EXPECT_EQ(w->txt_comments->toPlainText(), QString(399, QLatin1Char('x')) + QLatin1Char('y'));
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(MainWindow, ExitButtonClosesLikeTheCloseBox) {
    start();
    w->move(30, 40);
    // The exit button saves the position like a close: 30 × 40 pixels become 450 and 600 twips,
    // and the window is unloaded.
    QTest::mouseClick(w->cmd_exit, Qt::LeftButton);
    EXPECT_FALSE(owner->isLoaded(w));
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    EXPECT_EQ(ReadIniString("frm_spoke_len", "left", "", ini), "450");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", ini), "600");
}

TEST_F(MainWindow, BrokenSettingsFileGivesTheDefaults) {
    {
        QFile f(dir.filePath(QStringLiteral("lacetrov.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Unreadable colour values, an empty top and an out-of-range left are written straight
        // into the file.
        f.write(
            "[Pattern Explorer]\nNearSpokeColor=abc\nFarSpokeColor=-5\n[frm_spoke_len]\ntop=\nleft=1e999\n");
    }
    start();
    EXPECT_EQ(owner->globals().NearSpokeColor, 0u);
    // The refused far colour reads as 0, not as the 65280 a first start without any file gives.
    EXPECT_EQ(owner->globals().FarSpokeColor, 0u);
    // The empty top gives the window y 0.
    EXPECT_EQ(w->pos().y(), 0);
}

}  // namespace

namespace {

// Left and top are in twips: -150000 is 10000 pixels above the screen and 90000000 lies far to the
// right. -150 and -3000 are -10 and -200 pixels, so part of the window stays in view and the
// file's place is kept.
TEST_F(MainWindow, APositionOffEveryScreenOpensAtTheDefaultAndIsNotStoredAgain) {
    struct Case {
        const char* lines;
        bool lost;
    };
    const Case cases[] = {
        {"top=-150000\nleft=3000\n", true},
        {"top=1200\nleft=90000000\n", true},
        {"top=-150\nleft=-3000\n", false},  // in part visible: stays where the file says
    };
    const QString ini = dir.filePath(QStringLiteral("lacetrov.ini"));
    for (const Case& c : cases) {
        {
            QFile f(ini);
            // Truncate replaces the previous case's file, so each start reads only its own
            // position.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("[frm_spoke_len]\n") + c.lines);
        }
        start();
        if (c.lost) {
            EXPECT_EQ(w->pos(), QPoint(0, 0)) << c.lines;
        } else {
            EXPECT_LT(w->pos().x(), -100) << c.lines;
            EXPECT_LT(w->pos().y(), 0) << c.lines;
        }
        // Exiting stores the position actually used: 0 and 0 for a lost window, the kept position
        // otherwise.
        QTest::mouseClick(w->cmd_exit, Qt::LeftButton);
        if (c.lost) {
            EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", ini), "0") << c.lines;
            EXPECT_EQ(ReadIniString("frm_spoke_len", "left", "", ini), "0") << c.lines;
        }
        close();
    }
}

}  // namespace

namespace {

// Every label shown holds its whole text.
QStringList clippedLabels(QWidget* window) {
    // Hidden, empty and word-wrapped labels are skipped, since those cannot be clipped on one
    // line. Any other label or button narrower than its size hint is reported with its name and
    // text.
    QStringList clipped;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty() || l->wordWrap()) continue;
        if (l->width() < l->sizeHint().width()) clipped << l->objectName() + QStringLiteral(": ") + l->text();
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(window) && !b->text().isEmpty() && b->width() < b->sizeHint().width())
            clipped << b->objectName() + QStringLiteral(": ") + b->text();
    }
    return clipped;
}

TEST_F(MainWindow, KeepsItsSizeWhateverItShows) {
    start();
    // Nested layouts pass their requests up one level at a time.
    const auto settle = [] {
        // Eight rounds give a layout request several levels deep the chance to reach the top
        // window.
        for (int i = 0; i < 8; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    settle();
    const QSize size = w->size();
    EXPECT_EQ(clippedLabels(w), QStringList());  // "Newtons" before any result

    // Each step must leave the window at its first size with nothing clipped; the lambda's text
    // names the step when either check fails.
    const auto step = [&](const char* what, const std::function<void()>& action) {
        action();
        settle();
        EXPECT_EQ(w->size(), size) << what;
        EXPECT_EQ(clippedLabels(w), QStringList()) << what;
    };
    step("calculation", [&] {
        enterWorkedExample();
        QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
        // An ASSERT inside a lambda returns only from the lambda. The step's size checks still run
        // afterwards.
        ASSERT_TRUE(platform.messages.isEmpty());
    });
    step("area entry", [&] { QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton); });
    step("diameter entry", [&] { QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton); });
    step("large values", [&] {
        w->txt_num_spokes->setText(QStringLiteral("48"));
        w->txt_tension_N->setText(QStringLiteral("2500"));
        w->txt_rim_dia->setText(QStringLiteral("990"));
        QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    });
    // The error step shows ERROR! in place of the results, which must also fit.
    step("error", [&] {
        platform.clear();
        w->txt_rim_dia->setText(QStringLiteral("0"));
        QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
        EXPECT_FALSE(platform.messages.isEmpty());
    });
}

}  // namespace

namespace {

class FieldRoom : public MainWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(FieldRoom, NumberFieldsShowAUsualValueWholeAndALongerOneFromItsFirstDigit) {
    start(GetParam());
    // The user is at a button, not in a field (there a long text shows where the typing goes).
    w->cmd_calc->setFocus();
    for (const bool area : {false, true}) {
        if (area) QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
        ASSERT_EQ(w->txt_csa->isVisibleTo(w), area);
        QList<QLineEdit*> fields;
        // Only fields that have a key filter and are visible in the current mode are counted.
        // Diameter and area modes each give 19, exit offsets included.
        for (NumericField* f : w->findChildren<NumericField*>())
            if (f->hasKeyFilter() && f->isVisibleTo(w)) fields << f;
        ASSERT_EQ(fields.size(), 19);  // with both exit offsets
        // FieldsCuttingValues must return an empty list for both values, in both modes.
        EXPECT_EQ(FieldsCuttingValues(fields, dec("3.141593"), dec("3.14159265358979")), QStringList())
            << (area ? "area entry" : "diameter entry");
    }
    // While typing the field shows where the typing goes; once left, its start again.
    w->txt_csa->setFocus();
    // A long number typed into the area field moves its view away from the start.
    QTest::keyClicks(w->txt_csa, QStringLiteral("31415926535897932"));
    ASSERT_FALSE(ShowsStart(w->txt_csa));
    // Tab takes the focus elsewhere, after which the field must show its start again.
    QTest::keyClick(w->txt_csa, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), w->txt_csa);
    EXPECT_TRUE(ShowsStart(w->txt_csa));
}

// Run under both separators, since "," and "." texts may differ in width.
INSTANTIATE_TEST_SUITE_P(Separators, FieldRoom, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

}  // namespace
