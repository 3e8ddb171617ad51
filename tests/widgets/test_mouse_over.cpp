/*
 * Tests the pointer helpers: IsPointInArea with its strict edges, GetMousePositionOnForm and
 * IsMouseOverArea reading the real cursor in pixels or twips, the flash timer's interval, and
 * HoverHighlight recolouring the caption under the pointer. PointerTest shows a window at a fixed
 * place and moves the system cursor relative to its top left, so every result there depends on
 * QCursor::setPos taking effect.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "platform/recording_platform.h"
#include "widgets/hover_highlight.h"
#include "widgets/mouse_over.h"

namespace {

TEST(IsPointInArea, EdgesAreOutside) {
    // top 10, left 20, width 30, height 40
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{35, 30, true},       {20, 30, false}, {50, 30, false},
                 {35, 10, false},      {35, 50, false}, {20.5f, 10.5f, true},
                 {49.5f, 49.5f, true}, {19, 30, false}, {35, 51, false}};
    // Here x must lie strictly between 20 and 50 and y strictly between 10 and 50, so 20.5,10.5 is
    // inside and 20,30 or 35,50 is not.
    for (const auto& c : cases)
        EXPECT_EQ(IsPointInArea(c.x, c.y, 10, 20, 30, 40), c.inside) << c.x << "," << c.y;
}

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.setGeometry(200, 150, 300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Screen position of the window's origin, from which pointerAt places the real cursor.
        origin = window.mapToGlobal(QPoint(0, 0));
    }
    void pointerAt(int x, int y) { QCursor::setPos(origin + QPoint(x, y)); }

    RecordingPlatform platform;
    QWidget window;
    QPoint origin;
};

TEST_F(PointerTest, PositionIsInTheWindowsUnits) {
    pointerAt(40, 25);
    float x = 0, y = 0;
    GetMousePositionOnForm(window, x, y, platform, ScaleMode::Pixels);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 25);
    // Twips are 15 per pixel: 40 by 25 becomes 600 by 375.
    GetMousePositionOnForm(window, x, y, platform, ScaleMode::Twips);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 375);
    EXPECT_TRUE(platform.messages.isEmpty());

    // Any other mode leaves pixels, so x stays 40, and sends exactly one message.
    GetMousePositionOnForm(window, x, y, platform, ScaleMode::Other);
    EXPECT_EQ(x, 40);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), QStringLiteral("forms scalemode must be twips or pixels"));
}

TEST_F(PointerTest, MouseOverAreaIsStrict) {
    pointerAt(20, 30);  // on the left edge of the area
    EXPECT_FALSE(IsMouseOverArea(window, 10, 20, 30, 40, platform));
    pointerAt(21, 30);
    EXPECT_TRUE(IsMouseOverArea(window, 10, 20, 30, 40, platform));
    pointerAt(21, 50);  // on the bottom edge
    EXPECT_FALSE(IsMouseOverArea(window, 10, 20, 30, 40, platform));
    // Twips: the same place times 15.
    pointerAt(21, 30);
    // The area of 10,20,30,40 pixels given in twips; pixel 21,30 still lies inside it.
    EXPECT_TRUE(IsMouseOverArea(window, 150, 300, 450, 600, platform, ScaleMode::Twips));
}

TEST_F(PointerTest, StartFlashTextTimerRunsAt90Ms) {
    QTimer timer;
    StartFlashTextTimer(timer);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 90);
}

TEST_F(PointerTest, HoverPaintsTheCaptionUnderThePointerRedUntilItLeaves) {
    // A caption inside a frame: its area in the window includes the frame's offset.
    auto* frame = new QWidget(&window);
    frame->setGeometry(50, 40, 200, 100);
    auto* caption = new QLabel(QStringLiteral("Front"), frame);
    caption->setGeometry(10, 10, 60, 20);
    auto* other = new QLabel(QStringLiteral("Rear"), frame);
    other->setGeometry(10, 50, 60, 20);
    frame->show();
    const QColor blue(0, 0, 255);
    HoverHighlight hover(&window, platform);
    hover.add(caption, Qt::black);
    hover.add(other, blue);
    EXPECT_EQ(hover.timer().objectName(), QStringLiteral("flashTextTimer"));
    EXPECT_FALSE(hover.timer().isActive());

    // The caption sits at 60,50 in the window (frame 50,40 plus 10,10), so 65,55 is 5 pixels
    // inside it; the move event starts the 90 ms timer.
    pointerAt(50 + 10 + 5, 40 + 10 + 5);
    QTest::mouseMove(caption, QPoint(5, 5));
    EXPECT_TRUE(hover.timer().isActive());
    EXPECT_EQ(hover.timer().interval(), 90);

    // The timer's tick turns the caption red.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HoverHighlight::textColour(caption) == QColor(255, 0, 0); }));
    EXPECT_EQ(HoverHighlight::textColour(other), blue);
    EXPECT_TRUE(hover.timer().isActive());

    // On the caption's edge the pointer is outside.
    pointerAt(50 + 10, 40 + 10 + 5);
    // Called directly so the test need not wait; with the pointer off the caption, it gets its
    // black back and the timer stops with interval 0.
    hover.tick();
    EXPECT_EQ(HoverHighlight::textColour(caption), QColor(Qt::black));
    EXPECT_FALSE(hover.timer().isActive());
    EXPECT_EQ(hover.timer().interval(), 0);
}

}  // namespace
