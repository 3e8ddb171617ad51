// The main window's fields as the user edits them: keys, arrows and spin clicks.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <memory>

#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "main_window_harness.h"
#include "platform/recording_platform.h"
#include "widgets/numeric_field.h"
#include "widgets/spin_button.h"

namespace {

// Each test starts from a freshly opened, active main window that holds the worked example, with
// the platform's record cleared. TearDown unloads the window and runs the deferred deletes, so no
// window outlives its test.
class Bindings : public ::testing::Test, protected MainWindowHarness {
  protected:
    void SetUp() override {
        ASSERT_NE(open(), nullptr);
        w->activateWindow();
        // Several tests check QApplication::focusWidget after setFocus. Focus only settles on a
        // widget inside an active window, so the test waits for activation before any key or
        // click.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        enterWorkedExample();
    }

    void TearDown() override { close(); }

    // Puts the focus somewhere neutral.
    void cmdFocus() { w->txt_rim_description->setFocus(); }

    // The field takes the focus first, as it would for a user's key. QTest::keyClick then delivers
    // the key to the field itself.
    void key(NumericField* f, Qt::Key k) {
        f->setFocus();
        QTest::keyClick(f, k);
    }

    // A click on the upper or lower half of a spin control.
    void spin(SpinButton* s, bool up) {
        // A point a quarter of the way down counts as the upper half, and one three quarters down
        // as the lower half. A 20-pixel-high spinner is clicked at y 5 for up and y 15 for down.
        const QPoint at(s->width() / 2, up ? s->height() / 4 : s->height() * 3 / 4);
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Every calculation first writes "ERROR!" and then the result; a broken
    // rim field makes each calculation leave one message behind.
    int calculationsAfter(const std::function<void()>& action) {
        // The rim text is kept so it can be put back after counting. platform.clear() comes after
        // the rim is set to 0, so whatever that setText records is not counted.
        const QString rim = w->txt_rim_dia->text();
        w->txt_rim_dia->setText(QStringLiteral("0"));
        platform.clear();
        action();
        // Read before the rim is restored, so only the action's own calculations are counted.
        const int n = int(platform.messages.size());
        w->txt_rim_dia->setText(rim);
        return n;
    }
};

TEST_F(Bindings, ArrowsStepAndEveryStepCalculates) {
    // One Up press on the tension field makes exactly one calculation and steps the tension by 1,
    // to 901.
    EXPECT_EQ(calculationsAfter([&] { key(w->txt_tension_N, Qt::Key_Up); }), 1);
    EXPECT_EQ(w->txt_tension_N->text(), "901");

    w->txt_tension_N->setText(QStringLiteral("2"));
    int beeps = 0;
    EXPECT_EQ(calculationsAfter([&] {
                  key(w->txt_tension_N, Qt::Key_Down);
                  // Beeps are read inside the action, while the rim is still 0, so the count
                  // covers the refused step and the calculation after it.
                  beeps = platform.beeps;
              }),
              1);
    // At 2 the downward step is refused and the text stays, but the key still runs one
    // calculation.
    EXPECT_EQ(w->txt_tension_N->text(), "2");
    EXPECT_GE(beeps, 1);  // the refused step, then the calculation's own
}

TEST_F(Bindings, SpinClicksStepTheirFieldAndCalculate) {
    struct Case {
        NumericField* field;
        SpinButton* spinner;
        const char* before;
        bool up;
        const char* after;
        bool focused;  // a made step with the field's own decimals moves the focus there
    };
    // The rows run in order on one window, so each row sets its own starting text. The shrinkage
    // rows show an empty field stepping up to 0.1. The modulus at 2 and the spoke end at 3.9 show
    // refused steps that leave the text as it was.
    const Case cases[] = {
        {w->txt_rim_dia, w->spnRimDia, "602", true, "603", true},
        {w->txt_shrink, w->spnRimShrinkage, "", true, "0.1", false},
        {w->txt_shrink, w->spnRimShrinkage, "0.1", false, "0.1", false},  // lower limit 0 is exclusive
        {w->txt_flange_hole_dia2, w->Spin2, "2.6", true, "2.7", true},
        {w->txt_modulus, w->spnModulus, "2", false, "2", false},
        {w->txt_hub_half_width2, w->spnCentre2Flange2, "20", false, "19", true},
        {w->txtSpokeEndDia, w->spnSpokeEndDia, "3.9", true, "3.9", false},
        {w->txt_flange_dia2, w->Spin1, "45", true, "46", true},
    };
    for (const Case& c : cases) {
        c.field->setText(QString::fromLatin1(c.before));
        // The focus is moved to a neutral field so that a click which moves the focus onto the
        // stepped field shows up in the focus check.
        cmdFocus();
        spin(c.spinner, c.up);
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.after)) << c.field->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget() == c.field, c.focused)
            << c.field->objectName().toStdString() << " focus: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
    }
    // The fields the rows changed go back to the worked example, with the modulus at 210. The
    // final tension click can then calculate without an error.
    w->txt_rim_dia->setText(QStringLiteral("602"));
    w->txt_shrink->setText(QString());
    w->txt_hub_half_width2->setText(QStringLiteral("20"));
    w->txt_flange_hole_dia2->setText(QStringLiteral("2.6"));
    w->txt_modulus->setText(QStringLiteral("210"));
    w->txt_flange_dia2->setText(QStringLiteral("45"));
    platform.clear();
    // With every field valid, a spin click on the tension steps it to 901. Its calculation writes
    // a result instead of ERROR! and shows no message.
    spin(w->spnTension, true);
    EXPECT_EQ(w->txt_tension_N->text(), "901");
    EXPECT_NE(w->lbl_corrected_spoke_len->text(), "ERROR!");
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(Bindings, SpokeCountStepsInFours) {
    struct Case {
        const char* before;
        bool up;
        const char* after;
        bool refused;
    };
    // Steps land on multiples of 4: 30 goes to 32 up or 28 down, and 36 goes to 40. A step past 92
    // or below 8 is refused with a beep. 95, above the top, comes back to 92 and still beeps.
    const Case cases[] = {{"30", true, "32", false}, {"30", false, "28", false}, {"92", true, "92", true},
                          {"95", true, "92", true},  {"8", false, "8", true},    {"36", true, "40", false}};
    for (const Case& c : cases) {
        w->txt_num_spokes->setText(QString::fromLatin1(c.before));
        platform.clear();
        spin(w->spnNumSpokes, c.up);
        EXPECT_EQ(w->txt_num_spokes->text(), QString::fromLatin1(c.after)) << c.before;
        if (c.refused) {
            // The beep must be the first recorded event, ahead of anything the calculation
            // records.
            EXPECT_EQ(platform.events.value(0), "beep") << c.before;
        }
    }
}

TEST_F(Bindings, AreaFieldsStepTheirHiddenDiameter) {
    // The spoke method button switches the window from spoke diameters to spoke areas, showing
    // txt_csa and hiding txt_dia.
    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    ASSERT_TRUE(w->txt_csa->isVisibleTo(w));
    // Up on the shown area field steps the hidden diameter from 1.8 to 1.9. The area then follows
    // as 2.84, since π·0.95² ≈ 2.835.
    key(w->txt_csa, Qt::Key_Up);
    EXPECT_EQ(w->txt_dia->text(), "1.9");
    EXPECT_EQ(w->txt_csa->text(), "2.84");
    // The right side steps down in the same way: 1.8 becomes 1.7, and the area becomes π·0.85² ≈
    // 2.270, shown as 2.27.
    spin(w->spnSpokeDia2, false);
    EXPECT_EQ(w->txt_dia2->text(), "1.7");
    EXPECT_EQ(w->txt_csa2->text(), "2.27");
    EXPECT_NE(QApplication::focusWidget(), w->txt_dia2);  // a hidden field takes no focus
}

TEST_F(Bindings, SpokeSizePairStaysInStepWhenTheOtherFieldAlreadyShowsTheValue) {
    // "1.80" gives the area the field already shows, so the area field reports no change.
    w->txt_dia->setFocus();
    // Focus selects the whole text, so the typed "1.80" replaces it. The area comes out as π·0.9²
    // ≈ 2.545, shown as 2.54.
    QTest::keyClicks(w->txt_dia, QStringLiteral("1.80"));
    EXPECT_EQ(w->txt_csa->text(), "2.54");
    EXPECT_FALSE(w->txt_dia->changedMark());

    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    w->txt_csa->setFocus();
    // Typing 3 replaces the selected area, and the diameter follows as 2·√(3/π) ≈ 1.954, shown as
    // 1.95.
    QTest::keyClicks(w->txt_csa, QStringLiteral("3"));
    EXPECT_EQ(w->txt_dia->text(), "1.95");

    QTest::mouseClick(w->cmd_spoke_method, Qt::LeftButton);
    // After the switch back and a calculation, the diameter still reads 1.95. The stress of 300
    // N/sq.mm is 900 N over the typed area of 3. The rounded 1.95 mm diameter would give about
    // 301.
    QTest::mouseClick(w->cmd_calc, Qt::LeftButton);
    EXPECT_EQ(w->txt_dia->text(), "1.95");
    EXPECT_EQ(w->lblStressLeft->text(), "Stress = 300 N/sq.mm");
}

TEST_F(Bindings, KeyFiltersFollowTheFieldsOwnText) {
    w->txt_dia->setText(QStringLiteral("1.8"));
    w->txt_dia2->setText(QStringLiteral("2"));
    w->txt_dia2->setFocus();
    // The cursor sits after the 2 with nothing selected, so the typed ".5" is inserted rather than
    // replacing the text.
    w->txt_dia2->setCursorPosition(1);
    w->txt_dia2->deselect();
    QTest::keyClicks(w->txt_dia2, QStringLiteral(".5"));
    EXPECT_EQ(w->txt_dia2->text(), "2.5");
    // 2.5 mm gives π·1.25² ≈ 4.909 sq mm, shown as 4.91.
    EXPECT_EQ(w->txt_csa2->text(), "4.91");  // the pair follows the typing

    w->txt_num_spokes->setText(QStringLiteral("36"));
    w->txt_num_spokes->setFocus();
    w->txt_num_spokes->end(false);
    platform.clear();
    // The spoke count takes whole numbers only, so the point, the comma and the letter are each
    // refused with one beep.
    QTest::keyClicks(w->txt_num_spokes, QStringLiteral(".,a"));
    EXPECT_EQ(w->txt_num_spokes->text(), "36");
    EXPECT_EQ(platform.beeps, 3);
    // Typing stops at 3 characters in the spoke count and at 6 in the rim diameter.
    EXPECT_EQ(w->txt_num_spokes->typingLimit(), 3);
    EXPECT_EQ(w->txt_rim_dia->typingLimit(), 6);
}

TEST_F(Bindings, EveryWayIntoANumberFieldPassesTheKeyRules) {
    NumericField* f = w->txt_rim_dia;  // decimals, no minus
    const auto fresh = [&](const char* text) {
        f->setText(QString::fromLatin1(text));
        f->setFocus();
        f->end(false);
        platform.clear();
    };

    // Alt or Meta held: the typed character is judged all the same.
    fresh("12");
    // With Alt or Meta held, the letters and the minus are still refused one by one, three beeps
    // in all. A digit typed with Alt is still accepted.
    QTest::keyClick(f, 'a', Qt::AltModifier);
    QTest::keyClick(f, '-', Qt::AltModifier);
    QTest::keyClick(f, 'x', Qt::MetaModifier);
    EXPECT_EQ(f->text(), "12");
    EXPECT_EQ(platform.beeps, 3);
    QTest::keyClick(f, '5', Qt::AltModifier);
    EXPECT_EQ(f->text(), "125");

    // Text composed by an input method.
    fresh("12");
    // An accented letter committed by an input method is refused with a single beep.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(f, &composed);
    EXPECT_EQ(f->text(), "12");
    EXPECT_EQ(platform.beeps, 1);
    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("3.4.5"));  // the second point is refused
    QApplication::sendEvent(f, &digits);
    EXPECT_EQ(f->text(), "123.45");
    EXPECT_EQ(platform.beeps, 2);

    // Paste, by key and by the field's menu.
    fresh("12");
    QGuiApplication::clipboard()->setText(QStringLiteral("3a4"));
    // Ctrl+V pastes "3a4" as "1234": the 3 and the 4 get through and the letter is dropped.
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), "1234");
    EXPECT_EQ(platform.beeps, 2);  // the control character and the letter
    fresh("12");
    // The line edit's standard menu opens as a popup without blocking, so after the event the
    // active popup is that menu. Its Paste entry is found by its text.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), f->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(f->text(), "1234");
    // Only the letter beeps here, because no control key was pressed.
    EXPECT_EQ(platform.beeps, 1);

    // Plain text dropped onto a number field is refused.
    fresh("602");
    QMimeData dropped;
    dropped.setText(QStringLiteral("abc"));
    const QPoint at(f->width() / 2, f->height() / 2);
    // The field refuses the drag already when it enters, and the drop that follows changes nothing
    // either.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &drop);
    EXPECT_EQ(f->text(), "602");
}

// Tab reads the window as a user does: down each frame, left before right along a side row.
TEST_F(Bindings, TabVisitsTheFieldsInReadingOrderInEitherSpokeSizeMode) {
    // The walk starts at the rim description and records each widget that has the focus. It stops
    // when Tab brings the focus back to the start, or after 60 presses.
    const auto visits = [this] {
        QStringList names;
        w->txt_rim_description->setFocus();
        for (int press = 0; press < 60; ++press) {
            QWidget* from = QApplication::focusWidget();
            names << from->objectName();
            QTest::keyClick(from, Qt::Key_Tab);
            if (QApplication::focusWidget() == w->txt_rim_description) break;
        }
        return names.join(QLatin1Char(' '));
    };
    // The hub part of the order: the two sides' values alternate left then right, and the radio
    // button and the hub description follow.
    const QString hub = QStringLiteral(
        "txt_hub_half_width txt_hub_half_width2 txt_flange_dia txt_flange_dia2 txt_flange_hole_dia "
        "txt_flange_hole_dia2 opt_front txt_hub_description");
    // %1 and %2 take the spoke size fields of the mode in force: the diameters at first, the areas
    // after the method button is clicked.
    const QString spoke = QStringLiteral(
        "txt_modulus txt_modulus2 txt_tension_N cmd_spoke_method %1 %2 "
        "txtSpokeEndDia txtSpokeEndDia2 lst_cross_pattern lst_cross_pattern2");
    const QString diameters = visits();
    EXPECT_TRUE(diameters.contains(hub)) << diameters.toStdString();
    EXPECT_TRUE(diameters.contains(spoke.arg(QStringLiteral("txt_dia"), QStringLiteral("txt_dia2"))))
        << diameters.toStdString();
    w->cmd_spoke_method->click();
    const QString areas = visits();
    EXPECT_TRUE(areas.contains(spoke.arg(QStringLiteral("txt_csa"), QStringLiteral("txt_csa2"))))
        << areas.toStdString();
}

TEST_F(Bindings, TabRunsThroughTheWholeWindowAndNeverChangesTheComments) {
    // Two lines, so a tab typed into the text, or text that was replaced, would show in the
    // comparison.
    const QString comments = QStringLiteral("Laced by hand\nspokes from the old wheel");
    w->txt_comments->setPlainText(comments);
    w->txt_rim_description->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        // Round the window several times: each visit to the comments ends with the next press.
        int visits = 0;
        // Each direction goes round until the comments field has been visited three times, with a
        // cap of 200 presses in case the focus never reaches it.
        for (int press = 0; press < 200 && visits < 3; ++press) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr);
            if (from == w->txt_comments) {
                ++visits;
                // Arriving by the keyboard selects the whole comment text.
                EXPECT_EQ(w->txt_comments->textCursor().selectedText().size(), comments.size());
            }
            QTest::keyClick(from, way.key, way.modifiers);
            // ASSERT stops at the first press that changes the comments and names the press in the
            // failure message.
            ASSERT_EQ(w->txt_comments->toPlainText(), comments) << "press " << press;
            if (from == w->txt_comments) {
                // A Tab or Shift+Tab pressed in the comments moves the focus on instead of staying
                // in the field.
                EXPECT_NE(QApplication::focusWidget(), w->txt_comments);
            }
        }
        EXPECT_EQ(visits, 3);
    }
}

TEST_F(Bindings, EnterInAFieldCalculatesAndFocusSelectsAll) {
    w->txt_flange_dia->setFocus();
    // Taking the focus selects the whole text of the field.
    EXPECT_EQ(w->txt_flange_dia->selectedText(), "45");
    // Return in a field calculates. With the worked example this gives a result with no message.
    key(w->txt_flange_dia, Qt::Key_Return);
    EXPECT_NE(w->lbl_corrected_spoke_len->text(), "ERROR!");
    EXPECT_TRUE(platform.messages.isEmpty());

    // Typing alone does not calculate.
    const QString before = w->lbl_corrected_spoke_len->text();
    w->txt_rim_dia->setFocus();
    // Focus selects 602, so 700 replaces it. The result label keeps its text because typing alone
    // starts no calculation.
    QTest::keyClicks(w->txt_rim_dia, QStringLiteral("700"));
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), before);
}

}  // namespace
