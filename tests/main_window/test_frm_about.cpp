// The about box: the program's first window, and Help > About.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "main_window/frm_about.h"
#include "main_window_harness.h"
#include "register_windows.h"
#include "widgets/picture_box.h"

namespace {

// Fixture for the about box. Each test starts the program or the main window through the harness,
// and TearDown closes whatever it opened. TearDown runs even after a failed ASSERT, so the next
// test starts without leftover windows.
class AboutBox : public ::testing::Test, protected MainWindowHarness {
  protected:
    // close() comes from the harness and is the only cleanup. Windows from a failed test would
    // otherwise stay top-level and upset visibleWindows() in the next test.
    void TearDown() override { close(); }

    // The program's start, as main does it.
    frm_about* startProgram(bool withResources = true) {
        // The harness is prepared first with the locale and the resource switch. StartProgram then
        // builds the first window from *owner, and qobject_cast turns anything that is not an
        // frm_about into nullptr, which the tests assert against.
        WindowHarness::start("en_GB.UTF-8", withResources);
        return qobject_cast<frm_about*>(StartProgram(*owner));
    }

    // Counts only visible top-level widgets that are Forms, so menus, tooltips and other top-level
    // helpers never enter the comparison.
    QList<QWidget*> visibleWindows() const {
        QList<QWidget*> shown;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && qobject_cast<Form*>(t)) shown << t;
        return shown;
    }
};

TEST_F(AboutBox, TheProgramStartsWithOnlyTheAboutBoxCentredOnTheScreen) {
    frm_about* about = startProgram();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_EQ(visibleWindows(), QList<QWidget*>{about});
    EXPECT_EQ(owner->find(QStringLiteral("frm_spoke_len")), nullptr);
    // The window title is compared as a whole string, version included.
    EXPECT_EQ(about->windowTitle(), "Lacetrove (32 bit) v1.1.14");
    // 7275 by 4845 twips at 15 twips a pixel, centred on the 1280 x 1024 screen.
    EXPECT_EQ(about->size(), QSize(485, 323));
    // Within the window frame's margins, which the desktop adds on the first showing.
    EXPECT_NEAR(about->frameGeometry().center().x(), 640, 3);
    EXPECT_NEAR(about->frameGeometry().center().y(), 512, 3);
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->Image1Border->size(), QSize(364, 213));
    EXPECT_EQ(about->cmd_ok->size(), QSize(65, 33));
    EXPECT_EQ(about->cmd_ok->text(), "OK");
    EXPECT_EQ(about->cmd_ok->geometry().center(), about->Image1Border->geometry().center());
    // BitmapCursor means a pixmap cursor was set on OK. AMissingHandPointerIsIgnored shows that
    // without resources the shape is something else.
    EXPECT_EQ(about->cmd_ok->cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(platform.messages.isEmpty());
    // A laced wheel in the side colours: black left spokes, green right ones.
    const QImage wheel = about->Image1->image();
    // Both flags must be raised somewhere in the picture. The defaults NearSpokeColor 0 and
    // FarSpokeColor 65280 give pure black and pure green.
    bool black = false, green = false;
    for (int y = 0; y < wheel.height(); ++y)
        for (int x = 0; x < wheel.width(); ++x) {
            black = black || wheel.pixelColor(x, y) == QColor(0, 0, 0);
            green = green || wheel.pixelColor(x, y) == QColor(0, 255, 0);
        }
    EXPECT_TRUE(black && green);
}

TEST_F(AboutBox, EnterOnOkOpensTheMainWindowWhoseStartUpRunsThen) {
    // QPointer is used so the test can see the about box being deleted. A plain pointer would
    // dangle after OK.
    QPointer<frm_about> about = startProgram();
    ASSERT_TRUE(about);
    // The window must be active before the key click, or Return would not reach the about box.
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    QTest::keyClick(about, Qt::Key_Return);
    w = owner->find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Its start-up ran: defaults, the first calculation's message, the menus' pictures.
    EXPECT_EQ(w->txt_num_spokes->text(), "36");
    EXPECT_EQ(platform.lastMessage(), "Rim diameter must be greater than zero");
    EXPECT_FALSE(w->menuItem(QStringLiteral("mnuSwapLR"))->icon().isNull());
    // Processes the pending deleteLater, after which the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(visibleWindows(), QList<QWidget*>{w});
}

TEST_F(AboutBox, HelpAboutCentresItOverTheMainWindowAndOkBringsTheMainWindowBack) {
    // open() from the harness starts the main window directly, skipping the about box, so here the
    // about box comes only from the menu.
    open();
    w->move(100, 80);
    w->menuItem(QStringLiteral("mnu_about"))->trigger();
    auto* about = owner->find<frm_about>(QStringLiteral("frm_about"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "Lacetrove (32 bit) v1.1.14");
    EXPECT_NEAR(about->frameGeometry().center().x(), w->frameGeometry().center().x(), 1);
    EXPECT_NEAR(about->frameGeometry().center().y(), w->frameGeometry().center().y(), 1);
    // The main window is kept so the test can prove that OK reuses it instead of starting the
    // program a second time.
    frm_spoke_len* main = w;
    // Messages from the main window's own start-up are cleared, so the check after OK sees only
    // what OK caused.
    platform.clear();
    about->cmd_ok->click();
    EXPECT_EQ(owner->find(QStringLiteral("frm_spoke_len")), main);  // the same window, not a second start
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(about->isVisible());
}

TEST_F(AboutBox, AMissingHandPointerIsIgnored) {
    // Starting without resources leaves the hand pointer missing. The about box must still open
    // with no message, just without the pixmap cursor.
    frm_about* about = startProgram(false);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_NE(about->cmd_ok->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
