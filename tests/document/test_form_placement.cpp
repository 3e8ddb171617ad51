#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/number_text.h"
#include "document/form_placement.h"
#include "document/ini_file.h"

namespace {

struct FakeWindow : FormPlacement {
    QString formName = QStringLiteral("frm_spoke_len");
    double t = 777, l = 777, w = 5000, h = 4000;
    BorderStyle border = BorderStyle::FixedSingle;
    WindowState state = WindowState::Normal;
    bool visible = true;

    QString name() const override { return formName; }
    double top() const override { return t; }
    double left() const override { return l; }
    double width() const override { return w; }
    double height() const override { return h; }
    void setTop(double v) override { t = v; }
    void setLeft(double v) override { l = v; }
    void setWidth(double v) override { w = v; }
    void setHeight(double v) override { h = v; }
    BorderStyle borderStyle() const override { return border; }
    WindowState windowState() const override { return state; }
    bool isVisible() const override { return visible; }
    QList<QRectF> screens;
    QList<QRectF> screenAreas() const override { return screens; }
    double titleBar = 300;
    double titleBarHeight() const override { return titleBar; }
    // Not framed yet: what is to be judged again once the frame is known.
    std::function<void(FormPlacement&)> whenFramed;
    void onceFramed(std::function<void(FormPlacement&)> again) override { whenFramed = std::move(again); }
};

TEST(FormPlacement, FirstStartIsTheTopLeftCorner) {
    QTemporaryDir dir;
    FakeWindow w;
    RestoreFormPlacement(w, dir.filePath("lacetrov.ini"), {}, {}, NumberText());
    EXPECT_EQ(w.t, 0);
    EXPECT_EQ(w.l, 0);
    EXPECT_EQ(w.w, 5000);  // a fixed border never restores its size
}

TEST(FormPlacement, SavedPositionComesBack) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("lacetrov.ini");
    FakeWindow w;
    w.t = 1200;
    w.l = 3000;
    SaveFormPlacement(w, ini, NumberText());
    EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "", ini), "1200");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "left", "", ini), "3000");
    EXPECT_EQ(ReadIniString("frm_spoke_len", "width", "none", ini), "none");
    FakeWindow again;
    RestoreFormPlacement(again, ini, {}, {}, NumberText());
    EXPECT_EQ(again.t, 1200);
    EXPECT_EQ(again.l, 3000);
}

TEST(FormPlacement, AWindowWhoseTitleBarIsOffEveryScreenComesBackToTheDefault) {
    // Two screens of 1280 by 1024 pixels side by side, in twips; the window is 5000 by 4000.
    const QList<QRectF> screens{QRectF(0, 0, 19200, 15360), QRectF(19200, 0, 19200, 15360)};
    struct Case {
        const char* top;
        const char* left;
        double wantTop, wantLeft;
    };
    const Case cases[] = {
        {"-150000", "0", 0, 0},            // far above
        {"0", "9000000", 0, 0},            // far to the right
        {"-4000", "0", 0, 0},              // just above: the bottom edge touches the screen
        {"-3000", "0", 0, 0},              // the body shows, the title bar is above the screen
        {"-300", "2000", 0, 0},            // the title bar's lower edge touches the screen
        {"-150", "-4000", -150, -4000},    // the title bar in part on the screen: stays
        {"15000", "36000", 15000, 36000},  // on the second screen
        // Kept in single precision, as the settings file has always held them.
        {"307.6", "1234.56789", double(307.6f), double(1234.56789f)},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString ini = dir.filePath("lacetrov.ini");
        WriteIniString("frm_spoke_len", "top", c.top, ini);
        WriteIniString("frm_spoke_len", "left", c.left, ini);
        FakeWindow w;
        w.screens = screens;
        RestoreFormPlacement(w, ini, {}, {}, NumberText());
        EXPECT_EQ(w.t, c.wantTop) << c.top << " " << c.left;
        EXPECT_EQ(w.l, c.wantLeft) << c.top << " " << c.left;
    }

    // Another window keeps its own default.
    FakeWindow explorer;
    explorer.screens = screens;
    explorer.t = -150000;
    KeepOnScreen(explorer, 1080, 1515);
    EXPECT_EQ(explorer.t, 1515);
    EXPECT_EQ(explorer.l, 1080);

    // A window without size still has its corner to show.
    FakeWindow empty;
    empty.screens = screens;
    empty.w = empty.h = 0;
    empty.t = 15000;
    empty.l = 36000;
    KeepOnScreen(empty, 0, 0);
    EXPECT_EQ(empty.t, 15000);
    EXPECT_EQ(empty.l, 36000);
}

// Before the window manager frames a window its title bar is a guess; the
// real one decides again, against the same default.
TEST(FormPlacement, TheRealTitleBarDecidesOnceTheWindowIsFramed) {
    const QList<QRectF> screens{QRectF(0, 0, 19200, 15360)};
    struct Case {
        double top;           // twips: the window this far above the screen
        double realTitleBar;  // the window manager's, in twips
        double wantTop, wantLeft;
    };
    // The guess is 27 pixels (405 twips): each stored place below passes it.
    const Case cases[] = {
        {-300, 270, 1515, 1080},  // 20 pixels up, the real bar 18: wholly above
        {-390, 300, 1515, 1080},  // 26 up, the real bar 20
        {-300, 330, -300, 4500},  // 20 up, the real bar 22: its lower edge shows
        {-60, 270, -60, 4500},    // 4 up: most of the bar shows
    };
    for (const Case& c : cases) {
        FakeWindow w;
        w.screens = screens;
        w.titleBar = 405;
        w.t = c.top;
        w.l = 4500;
        KeepOnScreen(w, 1080, 1515);
        EXPECT_EQ(w.t, c.top) << "kept by the guess";
        ASSERT_TRUE(w.whenFramed) << c.top;
        FakeWindow framed = w;
        framed.titleBar = c.realTitleBar;
        w.whenFramed(framed);
        EXPECT_EQ(framed.t, c.wantTop) << c.top << " " << c.realTitleBar;
        EXPECT_EQ(framed.l, c.wantLeft) << c.top << " " << c.realTitleBar;
    }
}

TEST(FormPlacement, MinimisedMaximisedOrHiddenWritesNothing) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("lacetrov.ini");
    for (int i = 0; i < 3; ++i) {
        FakeWindow w;
        if (i == 0) w.state = WindowState::Minimized;
        if (i == 1) w.state = WindowState::Maximized;
        if (i == 2) w.visible = false;
        SaveFormPlacement(w, ini, NumberText());
        EXPECT_EQ(ReadIniString("frm_spoke_len", "top", "none", ini), "none");
    }
}

TEST(FormPlacement, SizableWindowKeepsItsSize) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("lacetrov.ini");
    FakeWindow w;
    w.border = BorderStyle::Sizable;
    w.w = 6000;
    w.h = 4500;
    SaveFormPlacement(w, ini, NumberText());
    FakeWindow back;
    back.border = BorderStyle::Sizable;
    RestoreFormPlacement(back, ini, QStringLiteral("100"), QStringLiteral("100"), NumberText());
    EXPECT_EQ(back.w, 6000);
    EXPECT_EQ(back.h, 4500);
}

TEST(FormPlacement, GarbageValuesDoNotCrash) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("lacetrov.ini");
    WriteIniString("frm_spoke_len", "top", "abc", ini);
    WriteIniString("frm_spoke_len", "left", QString(45, QLatin1Char('9')), ini);
    FakeWindow w;
    RestoreFormPlacement(w, ini, {}, {}, NumberText(QStringLiteral(","), nullptr));
    EXPECT_EQ(w.t, 0);
    EXPECT_EQ(w.l, 0);  // beyond single precision: no position
}

}  // namespace
