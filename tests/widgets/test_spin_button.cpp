/*
 * Tests SpinButton on a shown window beside a line edit that keeps the focus. The tests cover its
 * size and focus policy, which half of it emits SpinUp or SpinDown, repeating while held, the red
 * flash on the pressed half, further clicks after a modal box has taken the mouse, and its pointer
 * shapes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "desktop/qt_platform.h"
#include "widgets/spin_button.h"

namespace {

class SpinButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(field);
        row->addWidget(spin);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    // Two pixels from the top lies in the upper half, three from the bottom in the lower.
    QPoint upper() const { return {spin->width() / 2, 2}; }
    QPoint lower() const { return {spin->width() / 2, spin->height() - 3}; }

    // True if any pixel in area, edges included, is strongly red: red above 200, green and blue
    // below 60.
    static bool hasRedIn(const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return true;
            }
        return false;
    }

    QWidget window;
    QLineEdit* field = new QLineEdit;
    SpinButton* spin = new SpinButton(QStringLiteral("spnRimDia"));
};

TEST_F(SpinButtonTest, IsANarrowControlThatNeverTakesTheFocus) {
    // 225 by 285 twips at 15 twips per pixel.
    EXPECT_EQ(spin->size(), QSize(15, 19));
    EXPECT_EQ(spin->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(spin, Qt::LeftButton, {}, upper());
    // The click steps without taking the focus from field.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(SpinButtonTest, EachHalfReportsItsOwnEvent) {
    QSignalSpy ups(spin, &SpinButton::SpinUp);
    QSignalSpy downs(spin, &SpinButton::SpinDown);
    QTest::mouseClick(spin, Qt::LeftButton, {}, upper());
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 0);
    QTest::mouseClick(spin, Qt::LeftButton, {}, lower());
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 1);
    // A right click emits nothing.
    QTest::mouseClick(spin, Qt::RightButton, {}, upper());
    EXPECT_EQ(ups.count(), 1);
}

TEST_F(SpinButtonTest, AClickRightAfterAMessageBoxStillSteps) {
    // The step's handler shows a real modal box; the window system gives the box
    // the mouse, so the release of the press never reaches the spin control.
    QtPlatform platform;
    // Repeats set far beyond the test's length, so only the press itself emits.
    spin->setRepeat(60000, 60000);
    QObject::connect(spin, &SpinButton::SpinUp, spin, [&] {
        static_cast<Platform&>(platform).message(QStringLiteral("Spoke count too high"), MsgIcon::Error);
    });
    QTimer answer;
    // Polls every 10 ms until the box is up, then releases the mouse on the box and clicks OK,
    // closing the modal box the press opened.
    QObject::connect(&answer, &QTimer::timeout, spin, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        answer.stop();
        QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    answer.start(10);
    QSignalSpy ups(spin, &SpinButton::SpinUp);
    QSignalSpy downs(spin, &SpinButton::SpinDown);
    // mousePress returns only after the box has closed; the release went to the box, not to the
    // spin control.
    QTest::mousePress(spin, Qt::LeftButton, {}, upper());
    ASSERT_EQ(ups.count(), 1);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

    // Each later click must emit exactly one SpinDown, which fails if the control still treats the
    // earlier press as held.
    QTest::mouseClick(spin, Qt::LeftButton, {}, lower());
    EXPECT_EQ(downs.count(), 1);
    QTest::mouseClick(spin, Qt::LeftButton, {}, lower());
    EXPECT_EQ(downs.count(), 2);
}

TEST_F(SpinButtonTest, HeldArrowRepeatsUntilReleasedAndFlashesRed) {
    // Short enough that repeats arrive within qWaitFor's wait.
    spin->setRepeat(40, 20);
    QSignalSpy downs(spin, &SpinButton::SpinDown);
    QTest::mousePress(spin, Qt::LeftButton, {}, lower());
    EXPECT_EQ(downs.count(), 1);

    const QImage pressed = spin->grab().toImage();
    const int half = spin->height() / 2;
    // Only the pressed lower half shows red.
    EXPECT_TRUE(hasRedIn(pressed, QRect(0, half, spin->width(), spin->height() - half)));
    EXPECT_FALSE(hasRedIn(pressed, QRect(0, 0, spin->width(), half)));

    EXPECT_TRUE(QTest::qWaitFor([&] { return downs.count() >= 3; }));
    QTest::mouseRelease(spin, Qt::LeftButton, {}, lower());
    const auto held = downs.count();
    // The flash outlasts several repeats: none comes after the release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hasRedIn(spin->grab().toImage(), spin->rect()); }));
    EXPECT_EQ(downs.count(), held);
}

TEST_F(SpinButtonTest, ShowsItsPointersOverTheMatchingHalves) {
    EXPECT_EQ(spin->pointerPicture().shape(), Qt::ArrowCursor);
    QCursor normal(Qt::PointingHandCursor), up(Qt::UpArrowCursor), down(Qt::SizeVerCursor);
    // Passed as the normal, up and down pointers; the spin reports the normal one at once.
    spin->SetupMouseIcons(normal, up, down);
    EXPECT_EQ(spin->pointerPicture().shape(), Qt::PointingHandCursor);
    // The pictures are handed back as they were given.
    EXPECT_EQ(normal.shape(), Qt::PointingHandCursor);
    EXPECT_EQ(up.shape(), Qt::UpArrowCursor);

    // Over the upper half the up picture shows, over the lower half the down one.
    QTest::mouseMove(spin, upper());
    EXPECT_EQ(spin->cursor().shape(), Qt::UpArrowCursor);
    QTest::mouseMove(spin, lower());
    EXPECT_EQ(spin->cursor().shape(), Qt::SizeVerCursor);
}

}  // namespace
