// The program on a real desktop: an X server with a window manager, real
// input, and the window state read back from the X server.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <set>

#include "desktop_program.h"
#include "system/cursor_file.h"
#include "x_session.h"

namespace {

class RealDesktop : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.failure().isEmpty()) << x.failure().toStdString(); }

    // The program started with the settings given (none: no settings file) and
    // the main window opened through the about box.
    void startProgram(DesktopProgram& p, const QByteArray& settings = {}) {
        if (!settings.isEmpty()) p.writeFile(QStringLiteral("lacetrov.ini"), settings);
        p.start();
        ASSERT_TRUE(p.openMainWindow()) << "the main window did not open";
        main = p.winId(QStringLiteral("frm_spoke_len"));
    }

    // The explorer opened from the main window's wheel button; its X window once
    // the window manager has framed it.
    std::uint32_t openExplorer(DesktopProgram& p) {
        std::uint32_t explorer = 0;
        EXPECT_TRUE(p.click(QStringLiteral("frm_spoke_len/cmdWheel")));
        EXPECT_TRUE(WaitUntil([&] {
            explorer = p.winId(QStringLiteral("frmWheelDraw"));
            return explorer && x.window(explorer).viewable && x.frameExtents(explorer).top > 0;
        }));
        return explorer;
    }

    // The X windows of the program that a user sees now.
    std::set<std::uint32_t> shown(const DesktopProgram& p) const {
        std::set<std::uint32_t> ids;
        for (const XClientWindow& w : x.clientWindows(p.pid()))
            if (w.viewable || w.wmState == 1) ids.insert(w.id);
        return ids;
    }

    // The value of key in section of the settings file, as the program wrote it.
    static QString setting(const QByteArray& ini, const QString& section, const QString& key) {
        bool inSection = false;
        for (const QString& line :
             QString::fromLatin1(ini).split(QRegularExpression(QStringLiteral("\r?\n")))) {
            if (line.startsWith(QLatin1Char('[')))
                inSection =
                    line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
            else if (inSection &&
                     line.section(QLatin1Char('='), 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return line.section(QLatin1Char('='), 1);
        }
        return QStringLiteral("<none>");
    }

    XSession x;
    std::uint32_t main = 0;
};

// twips to the screen's pixels: 15 twips a pixel at the X server's 96 dots an inch.
constexpr int kTwipsPerPixel = 15;

TEST_F(RealDesktop, FirstStartShowsTheWholeFrameAtTheTopLeft) {
    DesktopProgram p(x);
    startProgram(p);
    EXPECT_GT(x.frameExtents(main).top, 0) << "no title bar";
    EXPECT_TRUE(WaitUntil([&] { return x.frameGeometry(main).topLeft() == QPoint(0, 0); }))
        << x.frameGeometry(main).x() << ", " << x.frameGeometry(main).y();
}

TEST_F(RealDesktop, StartAndCloseKeepTheStoredPlacesExactly) {
    DesktopProgram p(x);
    p.writeFile(
        QStringLiteral("lacetrov.ini"),
        "[frm_spoke_len]\r\ntop=1500\r\nleft=3000\r\n[Pattern Explorer]\r\nTop=2250\r\nleft=9600\r\n");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        p.start();
        ASSERT_TRUE(p.openMainWindow());
        main = p.winId(QStringLiteral("frm_spoke_len"));
        EXPECT_TRUE(WaitUntil([&] {
            return x.frameGeometry(main).topLeft() == QPoint(3000 / kTwipsPerPixel, 1500 / kTwipsPerPixel);
        })) << x.frameGeometry(main).x()
            << ", " << x.frameGeometry(main).y();
        ASSERT_TRUE(p.click(QStringLiteral("frm_spoke_len/cmdWheel")));
        std::uint32_t explorer = 0;
        ASSERT_TRUE(WaitUntil([&] {
            explorer = p.winId(QStringLiteral("frmWheelDraw"));
            return explorer && x.window(explorer).viewable && x.frameExtents(explorer).top > 0;
        }));
        ASSERT_TRUE(WaitUntil([&] {
            return x.frameGeometry(explorer).topLeft() ==
                   QPoint(9600 / kTwipsPerPixel, 2250 / kTwipsPerPixel);
        })) << "explorer at "
            << x.frameGeometry(explorer).topLeft().x() << ", " << x.frameGeometry(explorer).topLeft().y();
        x.requestClose(main);
        ASSERT_TRUE(p.waitForEnd());
        const QByteArray ini = p.readFile(QStringLiteral("lacetrov.ini"));
        EXPECT_EQ(setting(ini, QStringLiteral("frm_spoke_len"), QStringLiteral("top")),
                  QStringLiteral("1500"));
        EXPECT_EQ(setting(ini, QStringLiteral("frm_spoke_len"), QStringLiteral("left")),
                  QStringLiteral("3000"));
        EXPECT_EQ(setting(ini, QStringLiteral("Pattern Explorer"), QStringLiteral("Top")),
                  QStringLiteral("2250"));
        EXPECT_EQ(setting(ini, QStringLiteral("Pattern Explorer"), QStringLiteral("left")),
                  QStringLiteral("9600"));
    }
}

TEST_F(RealDesktop, MinimisingTheMainWindowShowsNothingNewAndKeepsTheCalculators) {
    DesktopProgram p(x);
    startProgram(p);
    // One calculator open, the others never opened.
    ASSERT_TRUE(p.click(QStringLiteral("frm_spoke_len/cmd_rim_compression")));
    std::uint32_t compression = 0;
    ASSERT_TRUE(WaitUntil([&] {
        compression = p.winId(QStringLiteral("frm_rim_compression"));
        return compression && x.window(compression).wmState == 1;
    }));
    const std::set<std::uint32_t> before = shown(p);
    ASSERT_EQ(before, (std::set<std::uint32_t>{main, compression}));

    x.requestMinimise(main);
    ASSERT_TRUE(WaitUntil([&] { return x.window(main).wmState == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return x.window(compression).wmState == 3; }))
        << "the open calculator stays up";
    // Nothing the user had not opened comes up, now or a moment later.
    EXPECT_TRUE(WaitUntil([&] { return shown(p).empty(); }));
    for (const char* name : {"frm_spoke", "frm_stiffspoke", "frm_expansion", "frm_diameter"}) {
        const std::uint32_t id = p.winId(QString::fromLatin1(name));
        if (id) {
            EXPECT_NE(x.window(id).wmState, 1) << name;
        }
    }
    EXPECT_EQ(p.winId(QStringLiteral("frm_rim_compression")), compression) << "a new native window";
    EXPECT_TRUE(x.exists(compression));

    x.requestActivate(main);
    ASSERT_TRUE(WaitUntil([&] { return x.window(main).wmState == 1; }));
    const std::set<std::uint32_t> after = shown(p);
    for (std::uint32_t id : after) EXPECT_TRUE(before.count(id)) << "a window came up that was not there";
    EXPECT_TRUE(after.count(main));
}

TEST_F(RealDesktop, TabNeverChangesTheComments) {
    DesktopProgram p(x);
    startProgram(p);
    ASSERT_TRUE(p.click(QStringLiteral("frm_spoke_len/txt_comments")));
    ASSERT_TRUE(p.key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(p.type(QStringLiteral("Laced by hand")));
    ASSERT_TRUE(WaitUntil([&] {
        return p.text(QStringLiteral("frm_spoke_len/txt_comments")) == QLatin1String("Laced by hand");
    }));
    for (const char* key : {"Tab", "shift+Tab"}) {
        bool leftComments = false;
        for (int i = 0; i < 45; ++i) {
            ASSERT_TRUE(p.key(QString::fromLatin1(key)));
            const QString at = p.focus();
            if (at != QLatin1String("frm_spoke_len/txt_comments")) leftComments = true;
            ASSERT_EQ(p.text(QStringLiteral("frm_spoke_len/txt_comments")), QStringLiteral("Laced by hand"))
                << key << " " << i << " at " << at.toStdString();
        }
        EXPECT_TRUE(leftComments) << key;
    }
}

TEST_F(RealDesktop, ExplorerUseLeavesTheMainWindowsFocusWhereItWas) {
    DesktopProgram p(x);
    startProgram(p, "[Pattern Explorer]\r\nTop=0\r\nleft=9600\r\n");
    ASSERT_TRUE(p.click(QStringLiteral("frm_spoke_len/cmdWheel")));
    std::uint32_t explorer = 0;
    ASSERT_TRUE(WaitUntil([&] {
        explorer = p.winId(QStringLiteral("frmWheelDraw"));
        return explorer && x.window(explorer).viewable && x.activeWindow() == explorer;
    }));
    const QString before = p.focusIn(QStringLiteral("frm_spoke_len"));
    ASSERT_EQ(before, QStringLiteral("frm_spoke_len/cmdWheel"));
    ASSERT_TRUE(p.click(QStringLiteral("frmWheelDraw/cmdUse")));
    // Back in the main window the keyboard is where the user left it.
    x.requestActivate(main);
    ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == main; }));
    EXPECT_TRUE(WaitUntil([&] { return p.focus() == before; })) << p.focus().toStdString();
}

// Enter calculates wherever the keyboard is, unless the user took it to a
// button: the window opens with it in the first field, and the explorer's Use
// leaves it where it was.
TEST_F(RealDesktop, EnterAfterTheStartAndAfterTheExplorersUseNeverEndsTheProgram) {
    DesktopProgram p(x);
    startProgram(p);
    const QString first = QStringLiteral("frm_spoke_len/txt_rim_description");
    ASSERT_TRUE(WaitUntil([&] { return p.focus() == first; })) << p.focus().toStdString();
    // Typed over the selected text; Enter calculates; the keyboard stays.
    ASSERT_TRUE(p.type(QStringLiteral("Q")));
    ASSERT_TRUE(p.key(QStringLiteral("Return")));
    ASSERT_TRUE(p.type(QStringLiteral("R")));
    ASSERT_TRUE(WaitUntil([&] { return p.text(first) == QLatin1String("QR"); }))
        << p.text(first).toStdString();

    // The explorer from its label (no keyboard moved), its spoke count changed, and Use.
    ASSERT_TRUE(p.click(QStringLiteral("frm_spoke_len/lblCrossPattern")));
    std::uint32_t explorer = 0;
    ASSERT_TRUE(WaitUntil([&] {
        explorer = p.winId(QStringLiteral("frmWheelDraw"));
        return explorer && x.window(explorer).viewable && x.activeWindow() == explorer;
    }));
    ASSERT_TRUE(p.click(QStringLiteral("frmWheelDraw/txtNumSpokes")));
    ASSERT_TRUE(p.type(QStringLiteral("32")));
    ASSERT_TRUE(p.click(QStringLiteral("frmWheelDraw/cmdUse")));
    x.requestActivate(main);
    ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == main; }));
    ASSERT_TRUE(WaitUntil([&] { return p.focus() == first; })) << p.focus().toStdString();
    ASSERT_TRUE(p.key(QStringLiteral("Return")));
    ASSERT_TRUE(p.type(QStringLiteral("S")));
    EXPECT_TRUE(WaitUntil([&] { return p.text(first) == QLatin1String("QRS"); }))
        << p.text(first).toStdString();
    EXPECT_EQ(p.text(QStringLiteral("frm_spoke_len/txt_num_spokes")), QStringLiteral("32"));
}

// The whole text is selected only when the keyboard enters a field, never
// when the focus only comes back to where the user was typing.
TEST_F(RealDesktop, TheFocusComingBackKeepsWhatTheUserTyped) {
    DesktopProgram p(x);
    // The explorer beside the main window, clear of its fields.
    startProgram(p, "[Pattern Explorer]\r\nTop=0\r\nleft=12000\r\n");
    const auto explorerShown = [&] {
        const std::uint32_t e = p.winId(QStringLiteral("frmWheelDraw"));
        return e && x.window(e).viewable && x.activeWindow() == e;
    };
    struct Away {
        const char* name;
        std::function<bool()> goAndComeBack;
    };
    const std::vector<Away> aways = {
        {"Tools menu, Esc Esc",
         [&] {
             return p.key(QStringLiteral("alt+t")) &&
                    WaitUntil([&] { return p.popup().startsWith(QLatin1String("QMenu")); }) &&
                    p.key(QStringLiteral("Escape")) &&
                    WaitUntil([&] { return p.popup() == QLatin1String("-"); }) &&
                    p.key(QStringLiteral("Escape"));
         }},
        {"Edit menu, Esc Esc",
         [&] {
             return p.key(QStringLiteral("alt+e")) &&
                    WaitUntil([&] { return p.popup().startsWith(QLatin1String("QMenu")); }) &&
                    p.key(QStringLiteral("Escape")) &&
                    WaitUntil([&] { return p.popup() == QLatin1String("-"); }) &&
                    p.key(QStringLiteral("Escape"));
         }},
        {"another window and back",
         [&] {
             if (!p.click(QStringLiteral("frm_spoke_len/lblCrossPattern")) || !WaitUntil(explorerShown))
                 return false;
             x.requestActivate(main);
             return WaitUntil([&] { return x.activeWindow() == main; });
         }},
        {"the explorer's Use",
         [&] {
             if (!p.click(QStringLiteral("frm_spoke_len/lblCrossPattern")) || !WaitUntil(explorerShown) ||
                 !p.click(QStringLiteral("frmWheelDraw/cmdUse")))
                 return false;
             x.requestActivate(main);
             return WaitUntil([&] { return x.activeWindow() == main; });
         }},
    };
    // Each field with the key that takes the cursor to the end of its text.
    for (const auto& [field, end] : {std::pair{"frm_spoke_len/txt_comments", "ctrl+End"},
                                     std::pair{"frm_spoke_len/txt_rim_description", "End"}}) {
        const QString name = QString::fromLatin1(field);
        for (const Away& away : aways) {
            SCOPED_TRACE(std::string(field) + ", " + away.name);
            ASSERT_TRUE(p.click(name));
            ASSERT_TRUE(p.key(QString::fromLatin1(end)));
            const QString before = p.text(name);
            ASSERT_TRUE(p.type(QStringLiteral(" more")));
            ASSERT_TRUE(WaitUntil([&] { return p.text(name) == before + QStringLiteral(" more"); }));
            ASSERT_TRUE(away.goAndComeBack());
            ASSERT_TRUE(WaitUntil([&] { return p.focus() == name; })) << p.focus().toStdString();
            ASSERT_TRUE(p.type(QStringLiteral("Q")));
            EXPECT_TRUE(WaitUntil([&] { return p.text(name) == before + QStringLiteral(" moreQ"); }))
                << p.text(name).toStdString();
        }
    }
}

// A stored top just above the screen: whether the title bar shows is judged
// by the window manager's own frame, not by a guess made before it framed
// the window. A title bar wholly above the screen sends the window to its
// first place; one that shows in part stays.
TEST_F(RealDesktop, AWindowStoredJustAboveTheScreenShowsItsTitleBar) {
    struct Case {
        int pixelsAbove;
        bool toFirstPlace;
    };
    DesktopProgram p(x);
    for (const Case c : {Case{20, true}, Case{4, false}}) {
        SCOPED_TRACE(c.pixelsAbove);
        const QByteArray top = QByteArray::number(-c.pixelsAbove * kTwipsPerPixel);
        p.writeFile(QStringLiteral("lacetrov.ini"), "[frm_spoke_len]\r\ntop=" + top +
                                                        "\r\nleft=3000\r\n[Pattern Explorer]\r\nTop=" + top +
                                                        "\r\nleft=9600\r\n");
        p.start();
        ASSERT_TRUE(p.openMainWindow());
        main = p.winId(QStringLiteral("frm_spoke_len"));
        const std::uint32_t explorer = openExplorer(p);
        ASSERT_NE(explorer, 0u);
        ASSERT_TRUE(p.waitSettled());
        // The main window's first place is the top left corner, the explorer's a little in from it.
        const QPoint mainAt = c.toFirstPlace ? QPoint(0, 0) : QPoint(3000 / kTwipsPerPixel, -c.pixelsAbove);
        const QPoint explorerAt = c.toFirstPlace ? QPoint(1080 / kTwipsPerPixel, 1515 / kTwipsPerPixel)
                                                 : QPoint(9600 / kTwipsPerPixel, -c.pixelsAbove);
        EXPECT_TRUE(WaitUntil([&] { return x.frameGeometry(main).topLeft() == mainAt; }))
            << x.frameGeometry(main).x() << ", " << x.frameGeometry(main).y();
        EXPECT_TRUE(WaitUntil([&] { return x.frameGeometry(explorer).topLeft() == explorerAt; }))
            << x.frameGeometry(explorer).x() << ", " << x.frameGeometry(explorer).y();
        // Either way some of each title bar is on the screen.
        for (const std::uint32_t id : {main, explorer})
            EXPECT_GT(x.frameGeometry(id).top() + x.frameExtents(id).top, 0);
        x.requestClose(main);
        ASSERT_TRUE(p.waitForEnd());
    }
}

// A huge result that is still a number: the calculator stays within the
// screen, the result is cut short and its tooltip holds the whole text.
TEST_F(RealDesktop, AHugeResultKeepsTheCalculatorWithinTheScreen) {
    DesktopProgram p(x);
    startProgram(p);
    ASSERT_TRUE(p.key(QStringLiteral("alt+t")));
    ASSERT_TRUE(WaitUntil([&] { return p.popup().startsWith(QLatin1String("QMenu")); }));
    ASSERT_TRUE(p.key(QStringLiteral("t")));
    std::uint32_t calculator = 0;
    ASSERT_TRUE(WaitUntil([&] {
        calculator = p.winId(QStringLiteral("frm_stiffspoke"));
        return calculator && x.window(calculator).viewable && x.activeWindow() == calculator;
    }));
    // A spoke count of 1 and 307 noughts, typed last: the window opens with the keyboard in that field.
    for (const auto& [field, value] :
         {std::pair{"txt_spoke_len", "290"}, std::pair{"txt_csa", "3"}, std::pair{"txt_modulus", "210"},
          std::pair{"txt_flange_dia", "58"}, std::pair{"txt_num_spokes", "1"}}) {
        ASSERT_TRUE(p.click(QStringLiteral("frm_stiffspoke/") + QString::fromLatin1(field)));
        ASSERT_TRUE(p.type(QString::fromLatin1(value)));
    }
    ASSERT_TRUE(p.type(QString(307, QLatin1Char('0'))));
    ASSERT_TRUE(p.click(QStringLiteral("frm_stiffspoke/cmd_calc")));
    const QString result = QStringLiteral("frm_stiffspoke/lbl_kt");
    ASSERT_TRUE(WaitUntil([&] { return p.text(result).size() > 300; })) << p.text(result).toStdString();
    const QString whole = p.text(result);
    // The result takes the room the screen gives, and no more.
    EXPECT_TRUE(WaitUntil([&] {
        const int width = x.frameGeometry(calculator).width();
        return width <= x.screen().width() && width > x.screen().width() - 40;
    })) << x.frameGeometry(calculator).width();
    // The pointer on the result shows the whole of it.
    ASSERT_TRUE(p.waitSettled());
    const QRect label = p.where(result);
    ASSERT_TRUE(x.movePointer(QPoint(label.left() + 20, label.center().y())));
    EXPECT_TRUE(WaitUntil([&] { return p.toolTip() == whole; })) << p.toolTip().toStdString();
}

// Under the C locale and under a German one: the user types and reads the locale's separator.
class RealDesktopLocales : public RealDesktop, public ::testing::WithParamInterface<const char*> {};

TEST_P(RealDesktopLocales, DiameterCalculatorUseActivatesTheMainWindowAtTheRimDiameter) {
    const QString locale = QString::fromLatin1(GetParam());
    const QString separator = locale == QLatin1String("C") ? QStringLiteral(".") : QStringLiteral(",");
    DesktopProgram p(x);
    p.start(locale);
    ASSERT_TRUE(p.openMainWindow());
    main = p.winId(QStringLiteral("frm_spoke_len"));
    const auto opened = [&](const char* button, const char* name) {
        std::uint32_t id = 0;
        EXPECT_TRUE(p.click(QStringLiteral("frm_spoke_len/") + QString::fromLatin1(button)));
        EXPECT_TRUE(WaitUntil([&] {
            id = p.winId(QString::fromLatin1(name));
            return id && x.activeWindow() == id;
        })) << name;
        return id;
    };
    const std::uint32_t calculator = opened("cmd_dia_calc", "frm_diameter");
    // Another window of the program had the keyboard last, so the main
    // window must take it itself.
    opened("cmd_rim_compression", "frm_rim_compression");
    x.requestActivate(calculator);
    ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == calculator; }));
    ASSERT_TRUE(p.click(QStringLiteral("frm_diameter/opt_method(1)")));
    ASSERT_TRUE(p.click(QStringLiteral("frm_diameter/txt_circ")));
    ASSERT_TRUE(p.type(QStringLiteral("1979") + separator + QStringLiteral("2")));
    ASSERT_TRUE(p.click(QStringLiteral("frm_diameter/txt_ofset")));
    ASSERT_TRUE(p.type(QStringLiteral("10")));
    ASSERT_TRUE(p.click(QStringLiteral("frm_diameter/cmd_calc")));
    ASSERT_TRUE(p.click(QStringLiteral("frm_diameter/cmd_use")));
    EXPECT_TRUE(WaitUntil([&] { return x.activeWindow() == main; })) << "the keyboard stays elsewhere";
    EXPECT_TRUE(WaitUntil([&] { return p.focus() == QLatin1String("frm_spoke_len/txt_rim_dia"); }))
        << p.focus().toStdString();
    // The diameter of that circumference, to one decimal in the user's notation.
    EXPECT_EQ(p.text(QStringLiteral("frm_spoke_len/txt_rim_dia")),
              QStringLiteral("610") + separator + QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Locales, RealDesktopLocales, ::testing::Values("C", LACETROVE_COMMA_LOCALE));

TEST_F(RealDesktop, TheLeftButtonOnTheBackgroundMovesTheWindowTheRightDoesNot) {
    DesktopProgram p(x);
    startProgram(p, "[frm_spoke_len]\r\ntop=1500\r\nleft=1500\r\n");
    // A spot of the wheel frame's background, below its last row.
    const QRect frame = p.where(QStringLiteral("frm_spoke_len/fra_wheel"));
    const QPoint at(frame.left() + 6, frame.bottom() - 3);
    const QPoint start = x.frameGeometry(main).topLeft();
    for (const char* button : {"3", "1"}) {
        ASSERT_TRUE(x.movePointer(at));
        ASSERT_TRUE(x.xdotool({QStringLiteral("mousedown"), QString::fromLatin1(button)}));
        // A hand moves a pixel first; then the window follows the pointer.
        ASSERT_TRUE(x.movePointer(at + QPoint(1, 1)));
        for (int step = 1; step <= 5; ++step)
            ASSERT_TRUE(x.movePointer(at + QPoint(1, 1) + QPoint(12, 8) * step));
        ASSERT_TRUE(x.xdotool({QStringLiteral("mouseup"), QString::fromLatin1(button)}));
        if (QLatin1String(button) == QLatin1String("3")) {
            EXPECT_EQ(x.frameGeometry(main).topLeft(), start) << "moved with the right button";
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return x.frameGeometry(main).topLeft() == start + QPoint(60, 40); }))
        << x.frameGeometry(main).x() << ", " << x.frameGeometry(main).y();
}

TEST_F(RealDesktop, AFlickOnTheBackgroundLeavesNoMoveGoingOnOnceTheButtonIsUp) {
    DesktopProgram p(x);
    startProgram(p, "[frm_spoke_len]\r\ntop=1500\r\nleft=1500\r\n");
    for (const char* field :
         {"frm_spoke_len/txt_rim_dia", "frm_spoke_len/txt_tension_N", "frm_spoke_len/txt_rim_dia"}) {
        const QRect frame = p.where(QStringLiteral("frm_spoke_len/fra_wheel"));
        const QPoint at(frame.left() + 6, frame.bottom() - 3);
        const QPoint start = x.frameGeometry(main).topLeft();
        ASSERT_TRUE(x.movePointer(at));
        // Pressed, moved and let go in one go: quicker than the window manager takes a move over.
        const auto n = [](int v) { return QString::number(v); };
        ASSERT_TRUE(x.xdotool({QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                               n(at.x() + 10), n(at.y() + 5), QStringLiteral("mousemove"), n(at.x() + 20),
                               n(at.y() + 10), QStringLiteral("mouseup"), QStringLiteral("1")}));
        // With no button held the window stays, and the next click reaches the control under the pointer.
        ASSERT_TRUE(x.movePointer(at + QPoint(300, 200)));
        ASSERT_TRUE(p.click(QString::fromLatin1(field)));
        EXPECT_TRUE(WaitUntil([&] { return p.focus() == QLatin1String(field); })) << field;
        EXPECT_LT((x.frameGeometry(main).topLeft() - start).manhattanLength(), 60) << field;
    }
}

// The drag pointer as the X server shows it is the hand of the pointer file,
// with the file's hot spot under the pointer's position.
bool ShowsHand(const XCursorImage& shown, const CursorPicture& hand) {
    if (shown.image.isNull()) return false;
    const QPoint offset = shown.hotSpot - hand.hotspot;
    for (int y = 0; y < hand.image.height(); ++y)
        for (int x = 0; x < hand.image.width(); ++x) {
            const QPoint at(x + offset.x(), y + offset.y());
            const QRgb want = hand.image.pixel(x, y);
            const QRgb got = shown.image.rect().contains(at) ? shown.image.pixel(at) : 0;
            if (qAlpha(want) != qAlpha(got)) return false;
            if (qAlpha(want) == 255 && (want & 0xFFFFFF) != (got & 0xFFFFFF)) return false;
        }
    return true;
}

// Presses a button (the left one unless told) at `from` and moves the pointer along `path`, holding it.
bool Drag(const XSession& x, QPoint from, const std::vector<QPoint>& path, const char* button = "1") {
    if (!x.movePointer(from) || !x.xdotool({QStringLiteral("mousedown"), QString::fromLatin1(button)}))
        return false;
    for (const QPoint& at : path)
        if (!x.movePointer(at)) return false;
    return true;
}

TEST_F(RealDesktop, TheDragPointerOverAListPointsWithTheHandsFingertip) {
    const auto hand = ReadCursorFile(QStringLiteral(LACETROVE_RESOURCES_DIR) + QStringLiteral("/hand.cur"));
    ASSERT_TRUE(hand);
    DesktopProgram p(x);
    startProgram(p);
    const QPoint from = p.where(QStringLiteral("frm_spoke_len/txt_hub_half_width")).center();
    const QPoint list = p.where(QStringLiteral("frm_spoke_len/lst_cross_pattern")).center();
    ASSERT_TRUE(Drag(x, from, {from + QPoint(12, 0), from + QPoint(20, 4), list - QPoint(3, 0), list}));
    EXPECT_TRUE(WaitUntil([&] { return ShowsHand(x.cursorImage(), *hand); }))
        << "hot spot " << x.cursorImage().hotSpot.x() << ", " << x.cursorImage().hotSpot.y();
    ASSERT_TRUE(x.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
}

TEST_F(RealDesktop, TheRightButtonDragsAValueAndARightClickStillOpensTheFieldsMenu) {
    DesktopProgram p(x);
    startProgram(p);
    const QString flange = QStringLiteral("frm_spoke_len/txt_flange_dia");
    const QString hub = QStringLiteral("frm_spoke_len/txt_hub_half_width");
    const QString flangeValue = p.text(flange), hubValue = p.text(hub);
    ASSERT_NE(flangeValue, hubValue);
    const QPoint from = p.where(flange).center(), to = p.where(hub).center();
    ASSERT_TRUE(Drag(x, from, {from + QPoint(12, 0), from + QPoint(24, 0), to - QPoint(4, 0), to}, "3"));
    EXPECT_EQ(p.popup(), QStringLiteral("-")) << "the press opened the menu";
    ASSERT_TRUE(x.xdotool({QStringLiteral("mouseup"), QStringLiteral("3")}));
    // Swap mode: the two values change places, and no menu follows the drop.
    EXPECT_TRUE(WaitUntil([&] { return p.text(hub) == flangeValue; })) << p.text(hub).toStdString();
    EXPECT_EQ(p.text(flange), hubValue);
    EXPECT_EQ(p.popup(), QStringLiteral("-"));
    // A click with the right button, without moving: the field's own menu.
    ASSERT_TRUE(x.movePointer(from));
    ASSERT_TRUE(x.xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    EXPECT_TRUE(WaitUntil([&] { return p.popup() == QStringLiteral("QMenu ") + flange; }))
        << p.popup().toStdString();
    ASSERT_TRUE(p.key(QStringLiteral("Escape")));
    EXPECT_TRUE(WaitUntil([&] { return p.popup() == QLatin1String("-"); }));
    EXPECT_EQ(p.text(flange), hubValue);
}

TEST_F(RealDesktop, AValueDraggedFromTheMainWindowLandsInTheExplorersField) {
    DesktopProgram p(x);
    startProgram(p, "[Pattern Explorer]\r\nTop=0\r\nleft=9600\r\n");
    ASSERT_NE(openExplorer(p), 0u);
    const QString mainValue = p.text(QStringLiteral("frm_spoke_len/txt_flange_dia"));
    const QString explorerValue = p.text(QStringLiteral("frmWheelDraw/txt_flange_hole_dia2"));
    ASSERT_NE(mainValue, explorerValue);
    const QPoint from = p.where(QStringLiteral("frm_spoke_len/txt_flange_dia")).center();
    const QRect target = p.where(QStringLiteral("frmWheelDraw/txt_flange_hole_dia2"));
    // The pointer ends near the field's top edge: the drop lands where it points.
    const QPoint to(target.center().x(), target.top() + 3);
    ASSERT_TRUE(Drag(x, from, {from + QPoint(12, 0), from + QPoint(24, 0), to - QPoint(4, 0), to}));
    ASSERT_TRUE(x.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(WaitUntil([&] {
        return p.text(QStringLiteral("frmWheelDraw/txt_flange_hole_dia2")) == mainValue;
    })) << p.text(QStringLiteral("frmWheelDraw/txt_flange_hole_dia2")).toStdString();
    EXPECT_EQ(p.text(QStringLiteral("frm_spoke_len/txt_flange_dia")), explorerValue);
}

TEST_F(RealDesktop, AWindowClosedWhileItsValueIsDraggedGoesOnceTheDragIsOver) {
    DesktopProgram p(x);
    // The explorer opens at its first place, over the main window.
    startProgram(p);
    const std::uint32_t explorer = openExplorer(p);
    ASSERT_NE(explorer, 0u);
    const QString target = QStringLiteral("frm_spoke_len/txt_flange_dia");
    const QString targetValue = p.text(target);
    // Held over another of the explorer's fields, which would take the drop.
    const QPoint from = p.where(QStringLiteral("frmWheelDraw/txt_flange_dia")).center();
    const QPoint over = p.where(QStringLiteral("frmWheelDraw/txt_flange_dia2")).center();
    ASSERT_TRUE(Drag(x, from, {from + QPoint(12, 0), from + QPoint(24, 0), over - QPoint(4, 0), over}));
    ASSERT_TRUE(WaitUntil([&] {
        return p.text(QStringLiteral("frm_spoke_len/lblDragMode")) ==
               QLatin1String("Drag & Drop Mode = Swap");
    }));
    // The window manager closes the explorer while its value is on the move.
    ASSERT_TRUE(p.key(QStringLiteral("alt+F4")));
    ASSERT_TRUE(WaitUntil([&] { return !x.window(explorer).viewable; }));
    ASSERT_TRUE(WaitUntil([&] {
        return !p.ask(QStringLiteral("loaded")).contains(QLatin1String("frmWheelDraw"));
    })) << p.ask(QStringLiteral("loaded")).toStdString();
    // One more turn of the program's events, for what the closing left to do.
    ASSERT_FALSE(p.ask(QStringLiteral("loaded")).isEmpty());
    // Let go where the explorer was, over the main window.
    ASSERT_TRUE(x.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // Nothing moved; the program goes on, and the explorer opens again.
    EXPECT_FALSE(p.ask(QStringLiteral("loaded")).isEmpty());
    EXPECT_TRUE(p.running());
    EXPECT_EQ(p.text(target), targetValue);
    ASSERT_TRUE(p.click(QStringLiteral("frm_spoke_len/cmdWheel")));
    EXPECT_TRUE(WaitUntil([&] {
        const std::uint32_t e = p.winId(QStringLiteral("frmWheelDraw"));
        return e && x.window(e).viewable;
    }));
}

TEST_F(RealDesktop, InAreaModeTheExplorersSpinButtonsStillStepTheArea) {
    DesktopProgram p(x);
    startProgram(p);
    ASSERT_NE(openExplorer(p), 0u);
    ASSERT_TRUE(p.click(QStringLiteral("frmWheelDraw/lblSpokeDiaCaption")));
    ASSERT_TRUE(WaitUntil([&] {
        return p.text(QStringLiteral("frmWheelDraw/lblSpokeDiaCaption")) ==
               QLatin1String("Cross sectional area");
    }));
    for (const char* side : {"", "2"}) {
        const QString area = QStringLiteral("frmWheelDraw/txt_csa") + QString::fromLatin1(side);
        const QString before = p.text(area);
        // The upper arrow of the side's spin button, in the middle of its width.
        const QRect spin = p.where(QStringLiteral("frmWheelDraw/spnSpokeDia") + QString::fromLatin1(side));
        ASSERT_TRUE(x.movePointer(QPoint(spin.center().x(), spin.top() + spin.height() / 4)));
        ASSERT_TRUE(x.xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        EXPECT_TRUE(WaitUntil([&] { return p.text(area) != before; }))
            << "side " << side << ": " << before.toStdString();
    }
}

// Row n of a list or table, on the screen.
QRect RowOf(DesktopProgram& p, const QString& list, int n) {
    const QStringList a = p.ask(QStringLiteral("row %1 %2").arg(list).arg(n)).split(QLatin1Char(' '));
    if (a.size() != 5 || a[0] != QLatin1String("AT")) return {};
    return QRect(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt());
}

// A reading typed after a click on the Tension Check's list is the spoke's
// reading: the list never searches for the digits; with the list in hand the
// arrow keys choose the spoke the reading is for.
TEST_F(RealDesktop, TheTensionChecksListGivesWhatIsTypedToTheSpokeChosen) {
    DesktopProgram p(x);
    startProgram(p);
    ASSERT_TRUE(p.key(QStringLiteral("alt+t")));
    ASSERT_TRUE(WaitUntil([&] { return p.popup().startsWith(QLatin1String("QMenu ")); }))
        << p.popup().toStdString();
    ASSERT_TRUE(p.key(QStringLiteral("c")));
    std::uint32_t check = 0;
    ASSERT_TRUE(WaitUntil([&] {
        check = p.winId(QStringLiteral("frmTensionCheck"));
        return check && x.activeWindow() == check;
    }));
    const QString spoke = QStringLiteral("frmTensionCheck/lblSpoke");
    ASSERT_EQ(p.text(spoke), QStringLiteral("Spoke 1 (L)"));
    ASSERT_TRUE(p.waitSettled());
    const QString list = QStringLiteral("frmTensionCheck/lstSpokes");
    const QRect first = RowOf(p, list, 0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(x.movePointer(first.center()));
    ASSERT_TRUE(x.xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(p.type(QStringLiteral("1500")));
    ASSERT_TRUE(p.key(QStringLiteral("Return")));
    EXPECT_TRUE(WaitUntil([&] { return p.text(spoke) == QLatin1String("Spoke 2 (R)"); }))
        << p.text(spoke).toStdString();
    EXPECT_TRUE(p.text(QStringLiteral("frmTensionCheck/lblLeftFigures"))
                    .contains(QLatin1String("1 measured, mean 1500.0 N")))
        << p.text(QStringLiteral("frmTensionCheck/lblLeftFigures")).toStdString();

    // The list in hand: down two spokes, and the reading is spoke 4's.
    ASSERT_TRUE(p.key(QStringLiteral("Tab")));
    ASSERT_TRUE(WaitUntil([&] { return p.focus() == list; })) << p.focus().toStdString();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(p.key(QStringLiteral("Down")));
    EXPECT_TRUE(WaitUntil([&] { return p.text(spoke) == QLatin1String("Spoke 4 (R)"); }))
        << p.text(spoke).toStdString();
    ASSERT_TRUE(p.type(QStringLiteral("1200")));
    ASSERT_TRUE(p.key(QStringLiteral("Return")));
    EXPECT_TRUE(WaitUntil([&] { return p.text(spoke) == QLatin1String("Spoke 5 (L)"); }))
        << p.text(spoke).toStdString();
    EXPECT_TRUE(p.text(QStringLiteral("frmTensionCheck/lblRightFigures"))
                    .contains(QLatin1String("1 measured, mean 1200.0 N")))
        << p.text(QStringLiteral("frmTensionCheck/lblRightFigures")).toStdString();
}

TEST_F(RealDesktop, EveryWindowCarriesTheProgramsIconInEverySize) {
    DesktopProgram p(x);
    p.start();
    const auto sizes = [&](const QString& window) {
        std::vector<QSize> found = x.iconSizes(p.winId(window));
        std::sort(found.begin(), found.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return found;
    };
    std::vector<QSize> expected;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) expected.emplace_back(size, size);
    std::uint32_t about = 0;
    ASSERT_TRUE(WaitUntil(
        [&] { return (about = p.winId(QStringLiteral("frm_about"))) != 0 && x.window(about).viewable; }));
    EXPECT_EQ(sizes(QStringLiteral("frm_about")), expected);
    ASSERT_TRUE(p.openMainWindow());
    EXPECT_EQ(sizes(QStringLiteral("frm_spoke_len")), expected);
}

TEST_F(RealDesktop, OnAWaylandSessionThePlatformTheProgramAsksForBringsItUpOnTheXServer) {
    DesktopProgram p(x);
    // A Wayland session whose compositor is not there: the platform list the
    // program hands Qt there (which one comes first is the command line tests'
    // business) starts it on the X server, where it places its own windows.
    p.start(QStringLiteral("C"),
            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE=wayland"),
             QStringLiteral("WAYLAND_DISPLAY=lacetrove-no-compositor"), QStringLiteral("XDG_CURRENT_DESKTOP"),
             QStringLiteral("XDG_SESSION_DESKTOP")});
    ASSERT_TRUE(p.openMainWindow()) << "no window on the X server";
    main = p.winId(QStringLiteral("frm_spoke_len"));
    EXPECT_TRUE(WaitUntil([&] { return x.frameGeometry(main).topLeft() == QPoint(0, 0); }));
}

}  // namespace
