/*
 * Drives the diameter calculator as a user would: it opens the calculator with the main window's
 * button, types into its fields and clicks its options and commands. Every test runs under both an
 * English and a German locale. The calculator has two methods: two measuring spokes through
 * opposite holes less their mean overlap, or a measured rim circumference turned into a diameter
 * less twice an offset. Use hands the effective diameter to the main window's rim field, triggers
 * one main calculation, stores the inputs in the owner's calculator settings and unloads the
 * window. Exit only hides it, and each activation recalculates and refreshes fields whose
 * remembered values changed.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include "calculator_harness.h"
#include "main_window/trigger_label.h"
#include "tools/frm_diameter/frm_diameter.h"
#include "widgets/hover_highlight.h"

namespace {

class DiameterCalculator : public ::testing::TestWithParam<const char*>, protected CalculatorHarness {
  protected:
    // Each test starts from the main window shown and active, in the locale of this run.
    void SetUp() override { ASSERT_TRUE(openMain(GetParam())); }
    void TearDown() override { close(); }

    // Opens the calculator the way the user does, by clicking the main window's diameter button,
    // and returns null if the window never becomes active.
    frm_diameter* openDiameter() { return openFrom<frm_diameter>(w->cmd_dia_calc, "frm_diameter"); }

    // Two measuring spokes through opposite holes, overlapping at two of four places.
    void enterOverlaps(frm_diameter* d) {
        type(d->txt_spoke_length[0], "300");
        type(d->txt_spoke_length[1], "302");
        type(d->txt_overlap[0], "10");
        type(d->txt_overlap[2], "12");
        QTest::keyClick(d->txt_overlap[2], Qt::Key_Return);
    }
};

TEST_P(DiameterCalculator, FirstOpeningShowsZerosAndRefusesToHandThemOver) {
    ASSERT_TRUE(w->cmd_dia_calc->isEnabled());
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Diameter Calculator");
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Each control must be found by its object name, and controls of an array carry their index in
    // brackets, such as txt_overlap(3).
    for (const char* name :
         {"txt_spoke_length(0)", "txt_spoke_length(1)", "txt_overlap(3)", "opt_method(1)", "fra_overlapping",
          "fra_circumference_method", "lbl_ave_overlap", "txt_circ", "lbl_dia", "txt_ofset",
          "lbl_corrected_dia", "cmd_calc", "cmd_use", "cmd_exit", "flashTextTimer"})
        EXPECT_NE(d->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    for (QLineEdit* f : {d->txt_spoke_length[0], d->txt_spoke_length[1], d->txt_circ, d->txt_ofset})
        EXPECT_EQ(f->text(), "0") << f->objectName().toStdString();
    for (QLineEdit* f : d->txt_overlap) EXPECT_EQ(f->text(), "");
    EXPECT_EQ(d->txt_spoke_length[0]->typingLimit(), 6);
    // Spoke length fields take up to six characters, and overlap fields take five.
    EXPECT_EQ(d->txt_overlap[1]->typingLimit(), 5);
    EXPECT_TRUE(d->opt_method[0]->isChecked());
    EXPECT_TRUE(d->fra_overlapping->isVisible());
    EXPECT_FALSE(d->fra_circumference_method->isVisible());
    EXPECT_EQ(d->lbl_ave_overlap->text(), dec("Average overlap = 0.0 mm"));
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 0.0 mm"));

    platform.clear();
    // Use with a zero diameter is refused with one error message and a beep. The window stays
    // loaded and shown, and the settings are not written, so overlapMethod keeps its 0.
    QTest::mouseClick(d->cmd_use, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), "Must have a diameter bigger than zero");
    EXPECT_EQ(platform.messages.last().icon, MsgIcon::Error);
    EXPECT_EQ(platform.beeps, 1);
    settle();
    EXPECT_EQ(owner->find(QStringLiteral("frm_diameter")), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(owner->calculatorSettings().overlapMethod, 0);
}

TEST_P(DiameterCalculator, OverlappingSpokesGiveTheirSumLessTheMeanOverlap) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    enterOverlaps(d);
    // Empty overlap boxes are left out of the mean: (10 + 12) / 2 = 11, and 300 + 302 - 11 = 591.
    EXPECT_EQ(d->lbl_ave_overlap->text(), dec("Average overlap = 11.0 mm"));
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 591.0 mm"));
}

TEST_P(DiameterCalculator, CircumferenceLessTwiceTheDepthAndTheOptionsSwitchAtOnce) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    enterOverlaps(d);
    // Switching the method shows the other frame and recalculates at once; with no circumference
    // typed yet, the outside diameter is 0.
    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    EXPECT_TRUE(d->fra_circumference_method->isVisible());
    EXPECT_FALSE(d->fra_overlapping->isVisible());
    EXPECT_EQ(d->lbl_dia->text(), dec("(Outside diameter = 0.0 mm)"));  // recalculated on the switch
    type(d->txt_circ, "1950");
    type(d->txt_ofset, "2");
    QTest::keyClick(d->txt_ofset, Qt::Key_Return);
    // 1950 / pi = 620.70, shown as 620.7. The effective diameter takes off twice the offset, 620.7
    // - 2 * 2 = 616.7, and under this method the overlap line reads 0.
    EXPECT_EQ(d->lbl_dia->text(), dec("(Outside diameter = 620.7 mm)"));
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 616.7 mm"));
    EXPECT_EQ(d->lbl_ave_overlap->text(), dec("Average overlap = 0.0 mm"));

    QTest::mouseClick(d->opt_method[0], Qt::LeftButton);
    // Back on overlaps the diameter is 591 again, recalculated from the fields that were kept
    // through the switch.
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 591.0 mm"));
    EXPECT_EQ(d->lbl_dia->text(), dec("(Outside diameter = 620.7 mm)"));  // the hidden line keeps its text
}

// The click itself calculates, also on the option already selected.
TEST_P(DiameterCalculator, AClickOnTheSelectedMethodCalculatesToo) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    enterOverlaps(d);
    // Typing alone does not recalculate, but clicking the option that is already selected does,
    // giving 310 + 302 - 11 = 601.
    type(d->txt_spoke_length[0], "310");
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 591.0 mm"));  // no Enter yet
    QTest::mouseClick(d->opt_method[0], Qt::LeftButton);
    EXPECT_TRUE(d->opt_method[0]->isChecked());
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 601.0 mm"));

    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    type(d->txt_circ, "1950");
    type(d->txt_ofset, "2");
    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    EXPECT_EQ(d->lbl_dia->text(), dec("(Outside diameter = 620.7 mm)"));
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 616.7 mm"));
}

// Lengths too large for a number to hold their sum: no diameter to show or hand over.
TEST_P(DiameterCalculator, AnOverflowingDiameterIsAFailedCalculation) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    // A 1 followed by 308 zeros is 1e308; the sum of two such lengths is larger than the largest
    // double, so the calculation fails.
    const QString huge = QStringLiteral("1") + QString(308, QLatin1Char('0'));
    for (QLineEdit* f : d->txt_spoke_length) f->setText(huge);  // as a design file can leave them
    const QString rimBefore = w->txt_rim_dia->text();
    makeEveryMainCalculationSpeak();
    // A failed calculation blanks both result lines and beeps once, with no message box.
    QTest::mouseClick(d->cmd_calc, Qt::LeftButton);
    EXPECT_EQ(d->lbl_ave_overlap->text(), "");
    EXPECT_EQ(d->lbl_corrected_dia->text(), "");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.isEmpty());

    // Use after the failed calculation finds no diameter above zero. The rim field keeps its
    // value, no main calculation runs and the window stays shown.
    QTest::mouseClick(d->cmd_use, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), "Must have a diameter bigger than zero");
    EXPECT_EQ(w->txt_rim_dia->text(), rimBefore);
    EXPECT_EQ(mainCalculations(), 0);
    EXPECT_TRUE(d->isVisible());

    // The circumference method fails the same way on a distance too large to double.
    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    type(d->txt_circ, "1950");
    // 17 followed by 307 zeros is 1.7e308, and twice that is larger than the largest double, so
    // this method fails the same way, with blank lines and one beep.
    d->txt_ofset->setText(QStringLiteral("17") + QString(307, QLatin1Char('0')));
    platform.clear();
    QTest::mouseClick(d->cmd_calc, Qt::LeftButton);
    EXPECT_EQ(d->lbl_dia->text(), "");
    EXPECT_EQ(d->lbl_corrected_dia->text(), "");
    EXPECT_EQ(platform.beeps, 1);
}

TEST_P(DiameterCalculator, UseHandsTheDiameterOverOnceAndRemembersTheInputs) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    enterOverlaps(d);
    // From here every main calculation leaves one message, so mainCalculations counts how many
    // calculations Use triggers.
    makeEveryMainCalculationSpeak();
    QTest::mouseClick(d->cmd_use, Qt::LeftButton);
    // One Use writes 591.0 into the rim field and calculates the main window exactly once, leaving
    // its trigger label empty.
    EXPECT_EQ(w->txt_rim_dia->text(), dec("591.0"));
    EXPECT_EQ(mainCalculations(), 1);
    EXPECT_EQ(w->lblTriggerCalc->text(), "");
    settle();
    EXPECT_EQ(owner->find(QStringLiteral("frm_diameter")), nullptr);
    const CalculatorSettings& s = owner->calculatorSettings();
    EXPECT_EQ(s.measuringSpoke1, 300);
    EXPECT_EQ(s.measuringSpoke2, 302);
    // The settings mark the selected method with -1 and the other one with 0.
    EXPECT_EQ(s.overlapMethod, -1);
    EXPECT_EQ(s.circumferenceMethod, 0);

    // Reopened: the remembered inputs, the overlaps empty again.
    d = openDiameter();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txt_spoke_length[0]->text(), "300");
    EXPECT_EQ(d->txt_spoke_length[1]->text(), "302");
    for (QLineEdit* f : d->txt_overlap) EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(d->opt_method[0]->isChecked());

    // The circumference method is remembered with its measurements; Esc runs Use.
    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    type(d->txt_circ, "1950.5");
    type(d->txt_ofset, "2.3");
    QTest::keyClick(d->txt_ofset, Qt::Key_Return);
    platform.clear();
    // Here Escape runs Use, not Exit: 1950.5 / pi = 620.87, less 2 * 2.3 gives 616.27, shown as
    // 616.3.
    QTest::keyClick(d->txt_ofset, Qt::Key_Escape);
    EXPECT_EQ(w->txt_rim_dia->text(), dec("616.3"));
    EXPECT_EQ(mainCalculations(), 1);
    settle();
    EXPECT_EQ(owner->find(QStringLiteral("frm_diameter")), nullptr);
    EXPECT_EQ(s.circumferenceMethod, -1);
    EXPECT_EQ(s.overlapMethod, 0);
    EXPECT_EQ(s.rimCircumference, 1950.5);
    // The offset is kept in single precision, so it is compared with 2.3f rather than the double
    // 2.3.
    EXPECT_EQ(s.rimOffset, 2.3f);
    d = openDiameter();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->opt_method[1]->isChecked());
    EXPECT_TRUE(d->fra_circumference_method->isVisible());
    EXPECT_EQ(d->txt_circ->text(), dec("1950.5"));
    EXPECT_EQ(d->txt_ofset->text(), dec("2.3"));  // single precision shown to seven digits
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 616.3 mm"));
}

TEST_P(DiameterCalculator, UseWithAnEmptyMeasuringSpokeStoresZeroForIt) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    type(d->txt_spoke_length[0], "600");
    // An empty second spoke counts as 0, so the diameter is 600 + 0 - 0 = 600, and 0 is what the
    // settings keep for that spoke.
    d->txt_spoke_length[1]->clear();
    QTest::mouseClick(d->cmd_calc, Qt::LeftButton);
    QTest::mouseClick(d->cmd_use, Qt::LeftButton);
    EXPECT_EQ(w->txt_rim_dia->text(), dec("600.0"));
    EXPECT_EQ(owner->calculatorSettings().measuringSpoke1, 600);
    EXPECT_EQ(owner->calculatorSettings().measuringSpoke2, 0);
}

TEST_P(DiameterCalculator, ExitHidesKeepingWhatWasTyped) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    enterOverlaps(d);
    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    type(d->txt_circ, "1950");
    const QString rimBefore = w->txt_rim_dia->text();
    // Exit hides the window without unloading it: the owner still finds the same window, and
    // nothing reaches the rim field.
    QTest::mouseClick(d->cmd_exit, Qt::LeftButton);
    settle();
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(owner->find(QStringLiteral("frm_diameter")), d);
    EXPECT_EQ(w->txt_rim_dia->text(), rimBefore);  // nothing handed over

    // Reopening returns the same window with its typed spoke lengths, overlaps and method still in
    // place.
    ASSERT_EQ(openDiameter(), d);
    EXPECT_EQ(d->txt_spoke_length[0]->text(), "300");
    EXPECT_EQ(d->txt_overlap[2]->text(), "12");
    EXPECT_EQ(d->txt_circ->text(), "1950");
    EXPECT_TRUE(d->opt_method[1]->isChecked());
    EXPECT_EQ(d->lbl_dia->text(), dec("(Outside diameter = 620.7 mm)"));  // calculated on activation
}

// Looking at another window no longer throws typed measurements away; only
// remembered values that changed since the fields took them come back.
TEST_P(DiameterCalculator, ActivationKeepsTypedInputUnlessTheRememberedValuesChanged) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->opt_method[1], Qt::LeftButton);
    type(d->txt_circ, "1950");
    type(d->txt_ofset, "2");
    // Activating the main window and then the calculator goes through the activation path without
    // any change to the settings.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->txt_circ->text(), "1950");
    EXPECT_EQ(d->txt_ofset->text(), "2");
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 616.7 mm"));  // activation calculates

    // As a design file read would: new remembered values go into the fields.
    owner->calculatorSettings().rimCircumference = 1960;
    owner->calculatorSettings().rimOffset = 2.5f;
    // On the next activation the changed settings replace the typed values: 1960 / pi = 623.89,
    // less 2 * 2.5 gives 618.89, shown as 618.9.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->txt_circ->text(), "1960");
    EXPECT_EQ(d->txt_ofset->text(), dec("2.5"));
    EXPECT_EQ(d->lbl_corrected_dia->text(), dec("Effective diameter = 618.9 mm"));
}

TEST_P(DiameterCalculator, LoadedUnseenItsFieldsHoldTheRememberedValues) {
    // The settings are set before the window exists, so loading it unseen must put them into the
    // fields and select the circumference option.
    CalculatorSettings& s = owner->calculatorSettings();
    s.circumferenceMethod = -1;
    s.rimCircumference = 1950;
    s.rimOffset = 2.3f;
    s.measuringSpoke1 = 300.5;
    platform.clear();
    auto* d = load<frm_diameter>(QStringLiteral("frm_diameter"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->opt_method[1]->isChecked());
    EXPECT_FALSE(d->opt_method[0]->isChecked());
    EXPECT_EQ(d->txt_circ->text(), "1950");
    EXPECT_EQ(d->txt_ofset->text(), dec("2.3"));
    EXPECT_EQ(d->txt_spoke_length[0]->text(), dec("300.5"));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_P(DiameterCalculator, FieldsTakeNumbersOnlyAndSelectAllOnFocus) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    platform.clear();
    // The minus sign and the letter are each refused with a beep, two beeps in all, leaving "12".
    type(d->txt_overlap[0], "1-a2");
    EXPECT_EQ(d->txt_overlap[0]->text(), "12");
    EXPECT_EQ(platform.beeps, 2);
    d->txt_spoke_length[1]->setFocus();
    // Focusing a field selects its whole text, so typing replaces the 0.
    EXPECT_EQ(d->txt_spoke_length[1]->selectedText(), "0");
}

TEST_P(DiameterCalculator, AMethodOptionTurnsRedWhileThePointerRestsOnIt) {
    frm_diameter* d = openDiameter();
    ASSERT_NE(d, nullptr);
    QRadioButton* option = d->opt_method[1];
    // The pointer is placed on the option and a move event is sent there, and that event must
    // start flashTextTimer.
    QCursor::setPos(option->mapToGlobal(option->rect().center()));
    const QPoint at = option->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, option->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(option, &move);
    auto* timer = d->findChild<QTimer*>(QStringLiteral("flashTextTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The timer's ticks do the rest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HoverHighlight::textColour(option) == QColor(255, 0, 0); }));
    EXPECT_EQ(HoverHighlight::textColour(d->opt_method[0]), QColor(0, 0, 0));
    // Moving the pointer to the window's bottom-left corner, off both options, must stop the timer
    // and turn the option black again.
    QCursor::setPos(d->mapToGlobal(QPoint(2, d->height() - 2)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }));
    EXPECT_EQ(HoverHighlight::textColour(option), QColor(0, 0, 0));
}

// Every test runs once per locale, and the harness takes the separator from the given locale.
INSTANTIATE_TEST_SUITE_P(Separators, DiameterCalculator, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

}  // namespace
