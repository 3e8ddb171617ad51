// The Spoke Pattern Explorer as the user drives it: opening from the main
// window, keys, spin clicks, Use, resizing, zoom and the animation.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "document/ini_file.h"
#include "explorer/frm_wheel_draw.h"
#include "field_view.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/hand_back.h"
#include "main_window_harness.h"
#include "value_drag_driver.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"

namespace {

// Under both decimal separators of the program.
class Explorer : public ::testing::TestWithParam<const char*>, protected MainWindowHarness {
  protected:
    // The explorer under test. openExplorer sets it by looking the window up by object name; owner
    // no longer finds the window once Use has handed its values back.
    frmWheelDraw* x = nullptr;

    // The animation's state is reached through frmWheelDraw's class-level accessor and outlives
    // any one window: a reopened explorer goes on from the next frame. It is reset here so each
    // test starts from the first frame. The main window then opens under the parameter's locale
    // with the worked example entered, and the expected values below start from that example.
    void SetUp() override {
        frmWheelDraw::animation() = {};
        ASSERT_NE(MainWindowHarness::open(GetParam()), nullptr);
        enterWorkedExample();
    }
    void TearDown() override { close(); }

    // Opens the explorer the way the main window does and finds it by name, so a test keeps one
    // object while it lives. Clearing platform afterwards keeps beeps and messages caused by the
    // opening out of what a test counts.
    frmWheelDraw* openExplorer() {
        OpenPatternExplorer(*owner);
        x = owner->find<frmWheelDraw>(QStringLiteral("frmWheelDraw"));
        platform.clear();
        return x;
    }

    // A quarter of the height from the top means up and a quarter from the bottom means down, so
    // each click lands well inside one half of the spin button. On a 20-pixel-high button that is
    // y 5 or y 15.
    void spin(SpinButton* s, bool up) {
        const QPoint at(s->width() / 2, up ? s->height() / 4 : s->height() * 3 / 4);
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, at);
    }
    void clickPicture(Qt::MouseButton button) {
        QTest::mouseClick(x->picWheel, button, Qt::NoModifier, x->picWheel->rect().center());
    }
    // Reads a key of the Pattern Explorer section from the file the program stores to. The default
    // "missing" lets a test tell an unwritten key from a written one.
    QString settings(const char* key) const {
        return IniFile(owner->globals().IniFilePath)
            .read(QStringLiteral("Pattern Explorer"), QString::fromLatin1(key), QStringLiteral("missing"));
    }
    // Main-window calculations that action causes: with a broken rim each one leaves a message.
    int calculationsAfter(const std::function<void()>& action) {
        // Cleared first so that only the messages left by the action are counted.
        platform.clear();
        action();
        return int(platform.messages.size());
    }
};

// The explorer is filled from the main window on opening and draws at once. Exit hides the same
// object, and reopening refills it: 32 again rather than the 48 typed in.
TEST_P(Explorer, OpensAfreshWithTheMainWindowsValuesAndDrawsThem) {
    w->txt_num_spokes->setText(QStringLiteral("32"));
    setCrossPatterns(3, 2);
    ASSERT_NE(openExplorer(), nullptr);
    EXPECT_TRUE(x->isVisible());
    EXPECT_EQ(x->txtNumSpokes->text(), QStringLiteral("32"));
    EXPECT_EQ(x->txtNumCrosses->text(), QStringLiteral("3"));
    EXPECT_EQ(x->txtNumCrosses2->text(), QStringLiteral("2"));
    EXPECT_EQ(x->txt_rim_dia->text(), QStringLiteral("602"));
    EXPECT_EQ(x->txt_flange_hole_dia2->text(), dec("2.6"));
    EXPECT_EQ(x->lastDrawn().spokes, 32);
    EXPECT_EQ(x->lastDrawn().left.cross, 3);
    EXPECT_EQ(x->lastDrawn().right.cross, 2);
    EXPECT_DOUBLE_EQ(x->lastDrawn().left.holeDia, 2.6);
    EXPECT_EQ(x->lblNearSide->toolTip(), QStringLiteral("Change colour"));
    EXPECT_FALSE(x->picWheel->image().isNull());

    // Exit only hides; the next opening starts again from the main window.
    x->txtNumSpokes->setText(QStringLiteral("48"));
    QTest::mouseClick(x->cmd_exit, Qt::LeftButton);
    EXPECT_FALSE(x->isVisible());
    // The hidden window is still the one owner finds, so Exit did not destroy it.
    EXPECT_EQ(owner->find<frmWheelDraw>(QStringLiteral("frmWheelDraw")), x);
    openExplorer();
    EXPECT_EQ(x->txtNumSpokes->text(), QStringLiteral("32"));
}

// The explorer draws the main window's hub as it is: a straight-pull flange and
// 2:1 lacing, which it does not edit; Use hands back only what it edits.
TEST_P(Explorer, DrawsTheMainWindowsHubTypesAndSpokeSplit) {
    // Index 1 of cboHubType2 is drawn as a straight-pull right flange while the left stays
    // flanged. Index 1 of the split list is passed through as split 1.
    w->txt_num_spokes->setText(QStringLiteral("24"));
    setCrossPatterns(0, 2);
    w->txt_exit_offset2->setText(dec("1.5"));
    w->cboHubType2->setCurrentIndex(1);
    w->cboSpokeSplit->setCurrentIndex(1);
    ASSERT_NE(openExplorer(), nullptr);
    EXPECT_EQ(x->lastDrawn().split, 1);
    EXPECT_FALSE(x->lastDrawn().left.straightPull);
    EXPECT_TRUE(x->lastDrawn().right.straightPull);
    EXPECT_DOUBLE_EQ(x->lastDrawn().right.exitOffset, 1.5);
    // Use leaves split, hub type and exit offset as the main window set them, because the explorer
    // does not edit them.
    QTest::mouseClick(x->cmdUse, Qt::LeftButton);
    EXPECT_EQ(w->cboSpokeSplit->currentIndex(), 1);
    EXPECT_EQ(w->cboHubType2->currentIndex(), 1);
    EXPECT_EQ(w->txt_exit_offset2->text(), dec("1.5"));
}

TEST_P(Explorer, TheWheelButtonAndTheCrossPatternCaptionOpenItAfresh) {
    // Both openers must bring up a fresh explorer. After Exit hides the edited one, the new one
    // shows the main window's 36 spokes instead of the 48 typed in.
    const std::function<void()> openers[] = {
        [&] { QTest::mouseClick(w->cmdWheel, Qt::LeftButton); },
        [&] { QTest::mouseClick(w->lblCrossPattern, Qt::LeftButton); },
    };
    for (const auto& open : openers) {
        openExplorer();
        x->txtNumSpokes->setText(QStringLiteral("48"));
        QTest::mouseClick(x->cmd_exit, Qt::LeftButton);
        open();
        auto* fresh = owner->find<frmWheelDraw>(QStringLiteral("frmWheelDraw"));
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->isVisible());
        EXPECT_EQ(fresh->txtNumSpokes->text(), QStringLiteral("36"));
    }
}

TEST_P(Explorer, EnterInAFieldRedrawsWithItsValueAndStopsTheAnimation) {
    openExplorer();
    // Command1 starts the animation, so the later check shows that Enter stopped it.
    QTest::mouseClick(x->Command1, Qt::LeftButton);
    x->txtNumCrosses2->setFocus();
    x->txtNumCrosses2->selectAll();
    // With the text selected, the typed 5 replaces the former count. Return then redraws with the
    // right cross count at 5.
    QTest::keyClicks(x->txtNumCrosses2, QStringLiteral("5"));
    QTest::keyClick(x->txtNumCrosses2, Qt::Key_Return);
    EXPECT_EQ(x->lastDrawn().right.cross, 5);
    EXPECT_FALSE(x->AnimationTimer->isActive());
}

// The twelve numeric fields refuse the decimal separator and the minus sign. Only the area fields
// take any text.
TEST_P(Explorer, TheTwelveFieldsRefuseSeparatorAndMinusButTheAreasTakeAnything) {
    openExplorer();
    const QList<NumericField*> filtered = {
        x->txtNumSpokes,        x->txt_rim_dia,          x->txtNumCrosses,  x->txtNumCrosses2,
        x->txt_flange_dia,      x->txt_flange_dia2,      x->txt_dia,        x->txt_dia2,
        x->txt_flange_hole_dia, x->txt_flange_hole_dia2, x->txtSpokeEndDia, x->txtSpokeEndDia2};
    for (NumericField* f : filtered) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->setVisible(true);
        f->clear();
        f->setFocus();
        platform.clear();
        // Separator, minus and 7 typed in turn: the first two keys are refused with one beep each,
        // so only "7" remains and two beeps are counted.
        QTest::keyClicks(f, sep() + QStringLiteral("-7"));
        EXPECT_EQ(f->text(), QStringLiteral("7"));
        EXPECT_EQ(platform.beeps, 2);
    }
    // Clicking the caption switches to area entry, the only way txt_csa becomes visible.
    QTest::mouseClick(x->lblSpokeDiaCaption, Qt::LeftButton);
    ASSERT_TRUE(x->txt_csa->isVisible());
    x->txt_csa->clear();
    x->txt_csa->setFocus();
    QTest::keyClicks(x->txt_csa, QStringLiteral("a-") + sep());
    // Letters, minus and separator all stay, because the area field does not filter keys.
    EXPECT_EQ(x->txt_csa->text(), QStringLiteral("a-") + sep());
}

TEST_P(Explorer, SpinClicksAndArrowsStepWithinTheirLimits) {
    openExplorer();
    struct Case {
        const char* name;
        NumericField* frmWheelDraw::*field;
        SpinButton* frmWheelDraw::*spin;
        const char* start;
        bool up;
        const char* expected;
        bool refused;
    };
    // From these cases: spokes step by 2 and stop at 92 and 8; crosses step by 1 and stop at 10
    // and 0; the rim goes up 2 but down 1 from 600; diameters step by 0.1, with 0.1 the lowest
    // spoke size and 599 the highest far flange. A refused step leaves the text and beeps once.
    const Case cases[] = {
        {"spokes 30 up", &frmWheelDraw::txtNumSpokes, &frmWheelDraw::spnNumSpokes, "30", true, "32", false},
        {"spokes 30 down", &frmWheelDraw::txtNumSpokes, &frmWheelDraw::spnNumSpokes, "30", false, "28",
         false},
        {"spokes 92 up", &frmWheelDraw::txtNumSpokes, &frmWheelDraw::spnNumSpokes, "92", true, "92", true},
        {"spokes 8 down", &frmWheelDraw::txtNumSpokes, &frmWheelDraw::spnNumSpokes, "8", false, "8", true},
        {"cross 10 up", &frmWheelDraw::txtNumCrosses, &frmWheelDraw::spnNumCrosses, "10", true, "10", true},
        {"cross 0 down", &frmWheelDraw::txtNumCrosses2, &frmWheelDraw::spnNumCrosses2, "0", false, "0", true},
        {"cross 4 up", &frmWheelDraw::txtNumCrosses2, &frmWheelDraw::spnNumCrosses2, "4", true, "5", false},
        {"rim 600 up", &frmWheelDraw::txt_rim_dia, &frmWheelDraw::spnRimDia, "600", true, "602", false},
        {"rim 600 down", &frmWheelDraw::txt_rim_dia, &frmWheelDraw::spnRimDia, "600", false, "599", false},
        {"spoke 0.1 down", &frmWheelDraw::txt_dia, &frmWheelDraw::spnSpokeDia, "0.1", false, "0.1", true},
        {"flange 599 up", &frmWheelDraw::txt_flange_dia2, &frmWheelDraw::spnFlangeDia2, "599", true, "599",
         true},
        {"end 3.9 up", &frmWheelDraw::txtSpokeEndDia, &frmWheelDraw::spnSpokeEndDia, "3.9", true, "4.0",
         false},
    };
    for (const Case& c : cases) {
        // Each case runs twice, once by spin click and once by arrow key in the field, and both
        // ways must agree.
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? " by arrow key" : " by spin click"));
            NumericField* f = x->*c.field;
            f->setText(dec(c.start));
            // The animation is started before each step, so the check after the step shows that
            // the step itself stopped it.
            x->Command1->click();  // the animation runs; every step stops it
            // Only the beep of the step itself is counted.
            platform.clear();
            if (byKey) {
                f->setFocus();
                QTest::keyClick(f, c.up ? Qt::Key_Up : Qt::Key_Down);
            } else {
                spin(x->*c.spin, c.up);
            }
            EXPECT_EQ(f->text(), dec(c.expected));
            EXPECT_EQ(platform.beeps, c.refused ? 1 : 0);
            EXPECT_FALSE(x->AnimationTimer->isActive());
        }
    }
    // A stepped spoke count lights up when hubs are drilled for it.
    x->txtNumSpokes->setText(QStringLiteral("28"));
    // From 28, one click up draws 32 spokes and paints the field cyan.
    spin(x->spnNumSpokes, true);
    EXPECT_EQ(x->txtNumSpokes->palette().color(QPalette::Base), QColor(Qt::cyan));
    EXPECT_EQ(x->lastDrawn().spokes, 32);
}

// A 2 mm diameter gives the area π·1² ≈ 3.14, shown to two places. The diameter still reads "2",
// so the area's conversion does not write back into it.
TEST_P(Explorer, DiameterAndAreaConvertOnceAndSwapPlaces) {
    openExplorer();
    x->txt_dia->setFocus();
    x->txt_dia->clear();
    QTest::keyClicks(x->txt_dia, QStringLiteral("2"));
    EXPECT_EQ(x->txt_csa->text(), dec("3.14"));
    EXPECT_EQ(x->txt_dia->text(), QStringLiteral("2"));

    // The first caption click brings up area entry: both area fields, lbl_csa3 and the "mm" unit
    // label. The second click returns to diameters and hides them again.
    QTest::mouseClick(x->lblSpokeDiaCaption, Qt::LeftButton);
    EXPECT_EQ(x->lblSpokeDiaCaption->text(), QStringLiteral("Cross sectional area"));
    EXPECT_FALSE(x->txt_dia->isVisible());
    EXPECT_TRUE(x->txt_csa2->isVisible());
    EXPECT_TRUE(x->lbl_csa3->isVisible());
    EXPECT_EQ(x->lblAreaUnit->text(), QStringLiteral("mm"));
    EXPECT_TRUE(x->lblAreaUnit->isVisible());
    QTest::mouseClick(x->lblSpokeDiaCaption, Qt::LeftButton);
    EXPECT_EQ(x->lblSpokeDiaCaption->text(), QStringLiteral("Spoke Diameter"));
    EXPECT_TRUE(x->txt_dia->isVisible());
    EXPECT_FALSE(x->txt_csa->isVisible());
    EXPECT_FALSE(x->lblAreaUnit->isVisible());
    EXPECT_FALSE(x->lbl_csa3->isVisible());
}

// With the main window's rim at 0, every main calculation leaves one message. A count of 1
// therefore shows that Use calculated exactly once.
TEST_P(Explorer, UseHandsEverythingBackAndCalculatesOnce) {
    setCrossPatterns(3, 3);
    w->txt_rim_dia->setText(QStringLiteral("0"));  // each main calculation then leaves one message
    openExplorer();
    x->txtNumSpokes->setText(QStringLiteral("32"));
    x->txtNumCrosses->setText(QStringLiteral("12"));
    x->txtNumCrosses2->setText(QStringLiteral("4"));
    x->txt_flange_dia2->setText(QStringLiteral("52"));
    x->txtSpokeEndDia->setText(dec("4.5"));
    // The queued answer is what the colour dialog returns when the far-side label is clicked. The
    // redraw carries it as the right side's colour.
    platform.colourAnswers.push_back(0x123456u);
    QTest::mouseClick(x->lblFarSide, Qt::LeftButton);
    EXPECT_EQ(x->lastDrawn().right.colour, 0x123456u);
    EXPECT_EQ(x->lastDrawn().right.cross, 4);

    EXPECT_EQ(calculationsAfter([&] { QTest::mouseClick(x->cmdUse, Qt::LeftButton); }), 1);
    // Use removes the explorer, so owner no longer finds it.
    EXPECT_EQ(owner->find(QStringLiteral("frmWheelDraw")), nullptr);
    EXPECT_EQ(w->txt_num_spokes->text(), QStringLiteral("32"));
    EXPECT_EQ(w->lst_cross_pattern->currentIndex(), 3);  // 12 is no position of the list
    EXPECT_EQ(w->lst_cross_pattern2->currentIndex(), 4);
    EXPECT_EQ(w->txt_flange_dia2->text(), QStringLiteral("52"));
    EXPECT_EQ(w->txtSpokeEndDia->text(), dec("4.5"));
    EXPECT_EQ(owner->globals().FarSpokeColor, 0x123456u);
    // The colour is stored in decimal: 0x123456 is 1193046.
    EXPECT_EQ(settings("FarSpokeColor"), QStringLiteral("1193046"));
}

// Each side label starts with its own tooltip and takes the main window's "Change Colour" the
// first time the pointer moves over it.
TEST_P(Explorer, TheSideLabelsTakeTheMainWindowsTooltipWhenThePointerPassesOverThem) {
    openExplorer();
    const QString mainTip = w->lblLeftCaption[0]->toolTip();
    ASSERT_EQ(mainTip, QStringLiteral("Change Colour"));
    for (QLabel* side : {x->lblNearSide, x->lblFarSide}) {
        SCOPED_TRACE(side->objectName().toStdString());
        ASSERT_EQ(side->toolTip(), QStringLiteral("Change colour"));
        // The pointer moving over the label with no button held.
        const QPointF at(side->width() / 2.0, side->height() / 2.0);
        // Sent straight to the label with no button held, so no real pointer or hover timing is
        // needed.
        QMouseEvent move(QEvent::MouseMove, at, side->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(side, &move);
        EXPECT_EQ(side->toolTip(), mainTip);
    }
}

TEST_P(Explorer, FieldsShowAUsualValueWholeAndALongerOneFromItsFirstDigit) {
    openExplorer();
    // Runs once with diameter entry and once after switching to area entry. The switch is made
    // only on the second pass, because the caption click toggles.
    for (const bool area : {false, true}) {
        if (area) QTest::mouseClick(x->lblSpokeDiaCaption, Qt::LeftButton);
        ASSERT_EQ(x->txt_csa->isVisibleTo(x), area);
        // Side by side in the narrow frame, no control covers another or runs past its edge.
        x->show();
        QStringList overlapping;
        QList<QWidget*> shown;
        // Gathers the frame's visible children. Any that leaves the frame's rectangle, and any
        // pair whose rectangles intersect, is named, so an empty list means no overlap or overrun.
        for (QWidget* c : x->fraControls->findChildren<QWidget*>())
            if (c->isVisibleTo(x)) shown << c;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (!x->fraControls->rect().contains(shown[i]->geometry()))
                overlapping << shown[i]->objectName() + QStringLiteral(" / fraControls");
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    overlapping << shown[i]->objectName() + QStringLiteral(" / ") + shown[j]->objectName();
        }
        EXPECT_EQ(overlapping, QStringList()) << (area ? "area entry" : "diameter entry");
        QList<QLineEdit*> fields, areas;
        for (NumericField* f : x->findChildren<NumericField*>())
            if (f->isVisibleTo(x)) (f == x->txt_csa || f == x->txt_csa2 ? areas : fields) << f;
        // Twelve numeric fields are visible in either mode, because the area pair takes the place
        // of the diameter pair.
        ASSERT_EQ(fields.size() + areas.size(), 12);
        // The longest a rim or flange diameter may be typed, and a value handed over in full.
        EXPECT_EQ(FieldsCuttingValues(fields, dec("622.55"), dec("3.14159265358979")), QStringList())
            << (area ? "area entry" : "diameter entry");
        // An area as the main window and the design files give it, to six places.
        EXPECT_EQ(FieldsCuttingValues(areas, dec("3.141593"), dec("3.14159265358979")), QStringList());
    }
}

// The first answer sets the near colour. The nullopt answer stands for Cancel and must leave that
// colour in place.
TEST_P(Explorer, CancellingTheColourDialogChangesNothing) {
    openExplorer();
    // The value is read with red in the low byte, so 0x123456 becomes QColor(0x56, 0x34, 0x12).
    platform.colourAnswers.push_back(0x123456u);  // blue 0x12, green 0x34, red 0x56
    QTest::mouseClick(x->lblNearSide, Qt::LeftButton);
    platform.colourAnswers.push_back(std::nullopt);
    QTest::mouseClick(x->lblNearSide, Qt::LeftButton);
    EXPECT_EQ(x->nearColour(), 0x123456u);
    EXPECT_EQ(x->txt_dia->palette().color(QPalette::Text), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(x->lblNearSide->palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
}

// The wheel picture stays square in the top-left corner. The control frame keeps its left edge 177
// pixels from the window's right edge.
TEST_P(Explorer, ResizingKeepsTheSquarePictureAndTheFrameAtTheRightEdge) {
    openExplorer();
    struct Case {
        int w, h;
        QRect picture;
        int frameLeft;
    };
    // 15 twips to the pixel: 9000 x 6000 twips is 600 x 400 pixels.
    const Case cases[] = {{600, 400, QRect(0, 0, 400, 400), 423}, {900, 1200, QRect(0, 0, 723, 723), 723}};
    for (const Case& c : cases) {
        x->Command1->click();
        // The height is raised to the window's minimum where the case asks for less, so the side
        // is worked out from the actual height.
        x->resize(c.w, std::max(c.h, x->minimumHeight()));
        const int h = x->height();
        // 600×400 gives min(400, 423) = 400. 900×1200 gives min(1200, 723) = 723.
        const int side = std::min(h, c.w - 177);
        EXPECT_EQ(x->picWheel->geometry(), QRect(0, 0, side, side));
        // The frame starts at width − 177: 423 for 600 pixels wide, 723 for 900.
        EXPECT_EQ(x->fraControls->x(), c.frameLeft);
        // The image is rendered at device pixels, so its size scales with the device pixel ratio.
        EXPECT_EQ(x->picWheel->image().size(), QSize(side, side) * x->picWheel->devicePixelRatioF());
        EXPECT_FALSE(x->AnimationTimer->isActive());
    }
    x->resize(600, std::max(400, x->minimumHeight()));
    // At 600 pixels wide the frame's left edge is 423 pixels, which is 6345 twips at 15 twips to
    // the pixel.
    EXPECT_EQ(x->fraControls->x() * 15, 6345);
}

TEST_P(Explorer, ClicksOnThePictureZoomAndTheLabelUnzooms) {
    openExplorer();
    struct Step {
        Qt::MouseButton button;
        int zoom;
        const char* caption;  // null: hidden
    };
    // Left click zooms in by one and right click zooms out by one, never below 1. Middle click
    // changes nothing. At zoom 1 the caption is hidden.
    const Step steps[] = {{Qt::RightButton, 1, nullptr},  {Qt::LeftButton, 2, "Zoom=2X"},
                          {Qt::LeftButton, 3, "Zoom=3X"}, {Qt::RightButton, 2, "Zoom=2X"},
                          {Qt::RightButton, 1, nullptr},  {Qt::MiddleButton, 1, nullptr}};
    for (const Step& s : steps) {
        clickPicture(s.button);
        EXPECT_EQ(x->zoomFactor(), s.zoom);
        EXPECT_EQ(x->lastDrawn().zoom, s.zoom);
        EXPECT_EQ(x->lblZoomFactor->isVisible(), s.caption != nullptr);
        if (s.caption) {
            EXPECT_EQ(x->lblZoomFactor->text(), QString::fromLatin1(s.caption));
        }
    }
    // Zooming back to 1 leaves the hidden caption reading "Normal Viewing".
    EXPECT_EQ(x->lblZoomFactor->text(), QStringLiteral("Normal Viewing"));
    for (int i = 0; i < 3; ++i) clickPicture(Qt::LeftButton);
    ASSERT_EQ(x->zoomFactor(), 4);
    // A click on the caption returns straight to zoom 1 and hides it, but its text stays
    // "Zoom=4X".
    QTest::mouseClick(x->lblZoomFactor, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(x->zoomFactor(), 1);
    EXPECT_EQ(x->lastDrawn().zoom, 1);
    EXPECT_FALSE(x->lblZoomFactor->isVisible());
    EXPECT_EQ(x->lblZoomFactor->text(), QStringLiteral("Zoom=4X"));
}

// The caption is dragged with the right button from the offset grab. Its top-left ends at the
// target point minus that offset, but only if the point lies within the picture.
TEST_P(Explorer, TheZoomLabelMovesWithItsGrabPointButOnlyWithinThePicture) {
    openExplorer();
    clickPicture(Qt::LeftButton);
    QLabel* label = x->lblZoomFactor;
    ASSERT_TRUE(label->isVisible());
    const QPoint grab(3, 4);
    // Press, move and release are sent straight to the label, with the move given in label
    // coordinates for the target's global position.
    const auto dragTo = [&](QPoint inPicture) {
        const QPoint global = x->picWheel->mapToGlobal(inPicture);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(grab), QPointF(label->mapToGlobal(grab)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        const QPointF local = label->mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::RightButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(label, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
    };
    const QPoint middle = x->picWheel->rect().center();
    dragTo(middle);
    // The centre (200, 200) of a 400-pixel picture would put the label at (197, 196).
    EXPECT_EQ(label->pos(), middle - grab);
    // A right-button press on the label does not unzoom, unlike the left click above.
    EXPECT_EQ(x->zoomFactor(), 2);
    dragTo(QPoint(x->picWheel->width() + 40, 10));  // off the picture: stays
    EXPECT_EQ(label->pos(), middle - grab);
}

TEST_P(Explorer, ATickOfTheAnimationTimerDrawsTheNextFrameFromTheFields) {
    w->txt_num_spokes->setText(QStringLiteral("36"));
    w->txt_rim_dia->setText(QStringLiteral("600"));
    openExplorer();
    x->txt_flange_dia2->setText(QStringLiteral("52"));
    // One left click sets zoom 2, which the animation frame must carry.
    clickPicture(Qt::LeftButton);
    // Connected after the window's own handler, this ends the run after one frame.
    int ticks = 0;
    // Slots connected to one signal run in the order they were connected. The window's own handler
    // therefore draws its frame before this one counts it and stops the timer.
    QObject::connect(x->AnimationTimer, &QTimer::timeout, x, [&] {
        ++ticks;
        x->AnimationTimer->stop();
    });
    QTest::mouseClick(x->Command1, Qt::LeftButton);
    EXPECT_TRUE(x->AnimationTimer->isActive());
    EXPECT_EQ(x->AnimationTimer->interval(), 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }));

    // The first frame of the run: the fields' spokes and sizes with no crosses.
    const LacingWheel& d = x->lastDrawn();
    EXPECT_EQ(d.spokes, 36);
    EXPECT_EQ(d.left.cross, 0);
    EXPECT_EQ(d.right.cross, 0);
    EXPECT_DOUBLE_EQ(d.left.flangeDia, 45);
    EXPECT_DOUBLE_EQ(d.right.flangeDia, 52);
    EXPECT_DOUBLE_EQ(d.right.holeDia, 2.6);
    EXPECT_DOUBLE_EQ(d.rimDia, 600);
    EXPECT_EQ(d.zoom, 2);
    EXPECT_EQ(d.right.colour, x->farColour());
    // And the next frame is ready.
    const PatternAnimation& a = frmWheelDraw::animation();
    EXPECT_EQ(a.spokes, 40);
    EXPECT_EQ(a.leftCross, 1);
    EXPECT_EQ(a.rightCross, 16);
    EXPECT_DOUBLE_EQ(a.rightFlangeDia, 55);
    EXPECT_NEAR(a.rightHoleDia, 3.6, 1e-9);
}

TEST_P(Explorer, StoppingTheAnimationDrawsTheFieldsAndANewRunContinues) {
    w->txt_num_spokes->setText(QStringLiteral("36"));
    w->txt_rim_dia->setText(QStringLiteral("600"));
    openExplorer();
    QTest::mouseClick(x->Command1, Qt::LeftButton);
    // Ticks are called directly, without waiting on the timer. The first draws 36 spokes and the
    // second draws 40.
    x->AnimationTimer_Timer();
    x->AnimationTimer_Timer();
    ASSERT_EQ(x->lastDrawn().spokes, 40);

    // Stopping draws the fields' own pattern again.
    QTest::mouseClick(x->Command1, Qt::LeftButton);
    EXPECT_FALSE(x->AnimationTimer->isActive());
    EXPECT_EQ(x->lastDrawn().spokes, 36);
    EXPECT_EQ(x->lastDrawn().left.cross, 3);

    // A new run, even in a reopened explorer, goes on from the next frame.
    openExplorer();
    QTest::mouseClick(x->Command1, Qt::LeftButton);
    x->AnimationTimer_Timer();
    EXPECT_EQ(x->lastDrawn().spokes, 44);
    EXPECT_EQ(x->lastDrawn().left.cross, 2);
    EXPECT_EQ(x->lastDrawn().right.cross, 15);

    // Draw Wheel stops it.
    QTest::mouseClick(x->cmdDrawWheel, Qt::LeftButton);
    EXPECT_FALSE(x->AnimationTimer->isActive());
}

TEST_P(Explorer, UnloadWritesPositionAndColoursButNoPositionWhenMaximised) {
    openExplorer();
    // processEvents lets the move take effect before unload reads the position.
    x->move(200, 150);
    QCoreApplication::processEvents();
    owner->unload(x);
    EXPECT_NE(settings("Top"), QStringLiteral("missing"));
    EXPECT_NE(settings("left"), QStringLiteral("missing"));
    EXPECT_EQ(settings("NearSpokeColor"), QString::number(owner->globals().NearSpokeColor));
    EXPECT_EQ(settings("FarSpokeColor"), QString::number(owner->globals().FarSpokeColor));

    // A marker is written in place of Top. A maximised unload that writes no position leaves it
    // unchanged.
    IniFile(owner->globals().IniFilePath)
        .write(QStringLiteral("Pattern Explorer"), QStringLiteral("Top"), QStringLiteral("kept"));
    openExplorer();
    x->showMaximized();
    owner->unload(x);
    EXPECT_EQ(settings("Top"), QStringLiteral("kept"));
}

TEST_P(Explorer, AStoredPositionThatIsNoNumberOrOffEveryScreenGivesTheDefault) {
    struct Case {
        const char* top;
        const char* left;
    };
    // Each case spoils one value: a top that is no number, a left that is no number, and a left of
    // 900000 twips that is off every screen.
    const Case cases[] = {{"abc", "1080"}, {"1515", "x1"}, {"1515", "900000"}};
    for (const Case& c : cases) {
        IniFile ini(owner->globals().IniFilePath);
        ini.set(QStringLiteral("Pattern Explorer"), QStringLiteral("Top"), QString::fromLatin1(c.top));
        ini.set(QStringLiteral("Pattern Explorer"), QStringLiteral("Left"), QString::fromLatin1(c.left));
        ini.save();
        openExplorer();
        // The default of 1080 and 1515 twips is (72, 101) pixels at 15 twips to the pixel.
        EXPECT_EQ(x->pos(), QPoint(1080 / 15, 1515 / 15)) << c.top << " " << c.left;
    }
}

// The main window's closing stores colours too. The explorer's near colour, 0xABCDEF or 11259375,
// must be written last so that it is the value left in the file.
TEST_P(Explorer, ClosingTheMainWindowWritesTheExplorersColoursAfterItsOwn) {
    openExplorer();
    platform.colourAnswers.push_back(0xABCDEFu);
    QTest::mouseClick(x->lblNearSide, Qt::LeftButton);
    owner->unload(w);
    EXPECT_EQ(settings("NearSpokeColor"), QString::number(0xABCDEFu));
}

// Each test runs under a locale with "." and one with "," as the decimal separator.
INSTANTIATE_TEST_SUITE_P(Separators, Explorer, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

// ---- Values dragged within the explorer and across to the main window ----

class ExplorerDragging : public Explorer {
  protected:
    // Every dragging test starts with the explorer open over the worked example.
    void SetUp() override {
        Explorer::SetUp();
        openExplorer();
        ASSERT_NE(x, nullptr);
    }
    void setMode(DragDropMode mode) {
        // Either menu item flips the mode, so it is triggered only when the mode differs, and then
        // once.
        if (owner->dragDropMode() != mode) w->mnuDragDropCopy->trigger();  // either item flips the mode
        ASSERT_EQ(owner->dragDropMode(), mode);
    }
    // A drag that starts in the explorer or in the main window.
    DeliveredDrag fromExplorer(QLineEdit* source, QWidget* target) {
        // The drag starts from the object of the window that owns the source. Both helpers pass
        // the main window's mode label, which shows for drags from either window.
        return DeliverValueDrag(*x->valueDrag, w->lblDragMode, source, target);
    }
    DeliveredDrag fromMain(QLineEdit* source, QWidget* target) {
        return DeliverValueDrag(*w->valueDrag, w->lblDragMode, source, target);
    }
    // A rim typed without Enter reaches the drawing only when Draw Wheel runs.
    void typeRimWithoutDrawing() { x->txt_rim_dia->setText(QStringLiteral("700")); }
    // A rim of 700 is only typed, never drawn, so this is true only if something redrew after the
    // typing.
    bool redrawn() const { return x->lastDrawn().rimDia == 700; }
    // The text is set to "stale" before a drag. Any main calculation overwrites it.
    bool mainCalculated() const { return w->lbl_corrected_spoke_len->text() != QStringLiteral("stale"); }
};

TEST_P(ExplorerDragging, WithinTheExplorerAValueIsSwappedOrCopiedAndTheWheelRedrawn) {
    struct Case {
        DragDropMode mode;
        NumericField* frmWheelDraw::*source;
        NumericField* frmWheelDraw::*target;
        const char* sourceText;
        const char* targetText;
        const char* sourceAfter;
        const char* targetAfter;
    };
    // Swap exchanges the two texts. Copy puts the source's text in the target. The source and
    // target texts are set fresh before every case.
    const Case cases[] = {
        {DragDropMode::Swap, &frmWheelDraw::txt_flange_dia, &frmWheelDraw::txt_flange_dia2, "45", "60", "60",
         "45"},
        {DragDropMode::Copy, &frmWheelDraw::txtNumCrosses, &frmWheelDraw::txtNumCrosses2, "3", "2", "3", "3"},
        // Texts move unchanged, whatever kind of value the other field holds.
        {DragDropMode::Swap, &frmWheelDraw::txt_flange_hole_dia, &frmWheelDraw::txtSpokeEndDia2, "2.6", "4",
         "4", "2.6"},
        {DragDropMode::Swap, &frmWheelDraw::txtNumCrosses2, &frmWheelDraw::txt_flange_dia2, "3", "45", "45",
         "3"},
        {DragDropMode::Copy, &frmWheelDraw::txtSpokeEndDia2, &frmWheelDraw::txt_dia, "4.5", "2", "4.5",
         "4.5"},
        // A value not above 0 moves nothing, but the wheel is drawn all the same.
        {DragDropMode::Copy, &frmWheelDraw::txt_dia2, &frmWheelDraw::txt_flange_dia, "0", "45", "0", "45"},
        {DragDropMode::Swap, &frmWheelDraw::txtNumCrosses, &frmWheelDraw::txt_flange_dia2, "", "45", "",
         "45"},
    };
    for (const Case& c : cases) {
        NumericField* source = x->*c.source;
        NumericField* target = x->*c.target;
        SCOPED_TRACE(source->objectName().toStdString() + " onto " + target->objectName().toStdString());
        setMode(c.mode);
        source->setText(dec(c.sourceText));
        target->setText(dec(c.targetText));
        // Typed before each drop, so redrawn() shows the drop itself redrew the wheel.
        typeRimWithoutDrawing();
        const DeliveredDrag d = fromExplorer(source, target);
        EXPECT_TRUE(d.labelShown);
        EXPECT_EQ(d.labelText, DragModeCaption(c.mode));
        EXPECT_EQ(d.feedback, ValueDrag::Feedback::Field);
        EXPECT_EQ(d.action, Qt::MoveAction);  // the plain pointer
        EXPECT_TRUE(d.dropped);
        EXPECT_EQ(source->text(), dec(c.sourceAfter));
        EXPECT_EQ(target->text(), dec(c.targetAfter));
        EXPECT_TRUE(redrawn());
        // After a drop lands, the mode label is hidden again and reads "OFF".
        EXPECT_FALSE(w->lblDragMode->isVisibleTo(w));
        EXPECT_EQ(w->lblDragMode->text(), QStringLiteral("OFF"));
    }
    // The drawing follows the dropped values.
    EXPECT_DOUBLE_EQ(x->lastDrawn().left.flangeDia, 45);
}

// Copying 2 into the far spoke diameter converts the area to 3.14, as typing does, and the redraw
// uses the 2 mm spoke.
TEST_P(ExplorerDragging, AValueDroppedOnTheDiameterRedrawsWithItAndConvertsTheArea) {
    setMode(DragDropMode::Copy);
    x->txtSpokeEndDia->setText(QStringLiteral("2"));
    fromExplorer(x->txtSpokeEndDia, x->txt_dia2);
    EXPECT_EQ(x->txt_dia2->text(), QStringLiteral("2"));
    EXPECT_EQ(x->txt_csa2->text(), dec("3.14"));
    EXPECT_DOUBLE_EQ(x->lastDrawn().right.spokeDia, 2);
}

TEST_P(ExplorerDragging, AValueDraggedToTheMainWindowMovesThereAndTheMainWindowCalculates) {
    struct Case {
        DragDropMode mode;
        const char* explorerAfter;
        const char* mainAfter;
    };
    // Swap leaves the explorer with the main window's 45 and the main window with 52. Copy leaves
    // 52 in both.
    const Case cases[] = {
        {DragDropMode::Swap, "45", "52"},
        {DragDropMode::Copy, "52", "52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DragModeCaption(c.mode).toStdString());
        setMode(c.mode);
        x->txt_flange_dia2->setText(QStringLiteral("52"));
        w->txt_flange_dia->setText(QStringLiteral("45"));
        w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
        const DeliveredDrag d = fromExplorer(x->txt_flange_dia2, w->txt_flange_dia);
        EXPECT_TRUE(d.labelShown);  // the main window's mode label, also for a drag from here
        EXPECT_EQ(d.labelText, DragModeCaption(c.mode));
        EXPECT_EQ(d.feedback, ValueDrag::Feedback::Field);
        EXPECT_TRUE(d.dropped);
        EXPECT_EQ(x->txt_flange_dia2->text(), QString::fromLatin1(c.explorerAfter));
        EXPECT_EQ(w->txt_flange_dia->text(), QString::fromLatin1(c.mainAfter));
        EXPECT_TRUE(mainCalculated());
        EXPECT_FALSE(w->lblDragMode->isVisibleTo(w));
        EXPECT_EQ(w->lblDragMode->text(), QStringLiteral("OFF"));
    }
}

TEST_P(ExplorerDragging, ACrossCountDraggedOntoAMainCrossPatternListPicksThatPattern) {
    struct Case {
        DragDropMode mode;
        const char* count;
        int listAfter;
        const char* countAfter;  // swap hands back the list's former position
    };
    // Copy picks index 4. Swap also picks 4 and puts the list's former index 2 in the field. 11 is
    // past the last of the eleven patterns, so the list and the count stay as they were.
    const Case cases[] = {
        {DragDropMode::Copy, "4", 4, "4"},
        {DragDropMode::Swap, "4", 4, "2"},
        {DragDropMode::Swap, "11", 2, "11"},  // the list holds eleven patterns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + DragModeCaption(c.mode).toStdString());
        setMode(c.mode);
        setCrossPatterns(3, 2);
        x->txtNumCrosses->setText(QString::fromLatin1(c.count));
        w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
        const DeliveredDrag d = fromExplorer(x->txtNumCrosses, w->lst_cross_pattern2);
        EXPECT_EQ(d.feedback, ValueDrag::Feedback::List);
        // A field dragged onto a list is shown with the link action, which is the hand pointer.
        EXPECT_EQ(d.action, Qt::LinkAction);  // the hand
        EXPECT_EQ(w->lst_cross_pattern2->currentIndex(), c.listAfter);
        EXPECT_EQ(x->txtNumCrosses->text(), QString::fromLatin1(c.countAfter));
        // The main window calculates after the drop, even when the list did not change.
        EXPECT_TRUE(mainCalculated());  // moved or not
    }
}

TEST_P(ExplorerDragging, UseLeavesTheCrossPatternWhereItIsForACountBelowNought) {
    // Only the area fields take a minus sign; a swap carries their text into a cross count.
    const struct {
        NumericField* frmWheelDraw::*crosses;
        NumericField* frmWheelDraw::*area;
        const char* typed;
    } cases[] = {
        {&frmWheelDraw::txtNumCrosses, &frmWheelDraw::txt_csa, "-2"},
        {&frmWheelDraw::txtNumCrosses2, &frmWheelDraw::txt_csa2, "-2"},
        {&frmWheelDraw::txtNumCrosses, &frmWheelDraw::txt_csa, "-0.6"},  // a count read with "." rounds to -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        setCrossPatterns(3, 2);
        openExplorer();
        NumericField* crosses = x->*c.crosses;
        NumericField* area = x->*c.area;
        // The switch to area entry is needed because only the area fields accept a minus sign.
        QTest::mouseClick(x->lblSpokeDiaCaption, Qt::LeftButton);
        ASSERT_TRUE(area->isVisibleTo(x));
        area->setFocus();
        area->selectAll();
        QTest::keyClicks(area, QString::fromLatin1(c.typed));
        setMode(DragDropMode::Swap);
        ASSERT_TRUE(fromExplorer(crosses, area).dropped);
        // After the swap, the cross count field holds the negative text that was typed.
        ASSERT_EQ(crosses->text(), QString::fromLatin1(c.typed));

        w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
        QTest::mouseClick(x->cmdUse, Qt::LeftButton);
        // The patterns set before opening, 3 and 2, are unchanged by Use, though the main window
        // still calculates.
        EXPECT_EQ(w->lst_cross_pattern->currentIndex(), 3);
        EXPECT_EQ(w->lst_cross_pattern2->currentIndex(), 2);
        EXPECT_TRUE(mainCalculated());
    }
}

TEST_P(ExplorerDragging, AValueDraggedFromTheMainWindowMovesHereAndTheWheelIsRedrawn) {
    struct Case {
        DragDropMode mode;
        const char* mainAfter;
        const char* explorerAfter;
    };
    // Swap sends the explorer's 2 back to the main window. Copy leaves 1.8 in both.
    const Case cases[] = {
        {DragDropMode::Swap, "2", "1.8"},
        {DragDropMode::Copy, "1.8", "1.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DragModeCaption(c.mode).toStdString());
        setMode(c.mode);
        w->txt_dia->setText(dec("1.8"));
        x->txt_dia2->setText(QStringLiteral("2"));
        w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
        typeRimWithoutDrawing();
        const DeliveredDrag d = fromMain(w->txt_dia, x->txt_dia2);
        EXPECT_TRUE(d.labelShown);
        EXPECT_EQ(d.labelText, DragModeCaption(c.mode));
        EXPECT_EQ(d.feedback, ValueDrag::Feedback::Field);
        EXPECT_TRUE(d.dropped);
        EXPECT_EQ(w->txt_dia->text(), dec(c.mainAfter));
        EXPECT_EQ(x->txt_dia2->text(), dec(c.explorerAfter));
        EXPECT_TRUE(redrawn());
        // The redraw uses the dropped 1.8 for the right spoke diameter.
        EXPECT_DOUBLE_EQ(x->lastDrawn().right.spokeDia, 1.8);
        // Only the window the value landed in acts on the drop.
        EXPECT_FALSE(mainCalculated());
        EXPECT_FALSE(w->lblDragMode->isVisibleTo(w));
    }
}

TEST_P(ExplorerDragging, NothingMovesOverTheSurfacesThatRefuseADrop) {
    // Every side of the drag: from a field here, and from a main-window field.
    const std::pair<ValueDrag*, QLineEdit*> sources[] = {{x->valueDrag, x->txt_flange_dia},
                                                         {w->valueDrag, w->txt_modulus}};
    // The explorer lists the surfaces that refuse a drop. These include the spoke count field and
    // the rim spin button.
    QList<QWidget*> targets = x->noDropSurfaces();
    ASSERT_TRUE(targets.contains(x->txtNumSpokes));
    ASSERT_TRUE(targets.contains(x->spnRimDia));
    typeRimWithoutDrawing();
    // Each source is tried against every refusing surface, from the explorer and from the main
    // window.
    for (const auto& [drags, source] : sources) {
        for (QWidget* target : targets) {
            SCOPED_TRACE(source->objectName().toStdString() + " onto " + target->objectName().toStdString());
            const QString sourceBefore = source->text();
            const QString spokesBefore = x->txtNumSpokes->text();
            const DeliveredDrag d = DeliverValueDrag(*drags, w->lblDragMode, source, target);
            EXPECT_FALSE(d.entered);  // the no-drop pointer
            EXPECT_EQ(d.feedback, ValueDrag::Feedback::Refused);
            EXPECT_EQ(source->text(), sourceBefore);
            EXPECT_EQ(x->txtNumSpokes->text(), spokesBefore);
            // The rim typed before the loop stays 700 and is never drawn, which shows that no
            // refused drag redrew.
            EXPECT_EQ(x->txt_rim_dia->text(), QStringLiteral("700"));
            EXPECT_FALSE(redrawn());
            // A refused drag leaves the mode label showing.
            EXPECT_TRUE(w->lblDragMode->isVisibleTo(w));  // until the next drop
        }
    }
    // A drop that does land hides the label again.
    fromExplorer(x->txt_flange_dia, x->txt_flange_dia);
    EXPECT_FALSE(w->lblDragMode->isVisibleTo(w));
}

INSTANTIATE_TEST_SUITE_P(Separators, ExplorerDragging, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

}  // namespace
