// The main window's menus, their pictures, the windows and pages they open,
// help from the menu and F1, and the program's own pointers.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/help_topics.h"
#include "drawing/colour.h"
#include "drawing/lacing_pattern.h"
#include "main_window/menu_pictures.h"
#include "main_window_harness.h"
#include "system/browser_launch.h"
#include "widgets/spin_button.h"

namespace {

// A window standing in for one that other work provides: it counts its openings.
class StandIn : public Form {
  public:
    // Only a size is set: the tests see that a StandIn opened by finding it through the owner and
    // asking whether it is visible.
    StandIn(WindowOwner& owner, const QString& name) : Form(owner, name) { resize(200, 100); }
};

// Each test calls start itself, so a test can start without the resources folder; TearDown closes
// the harness after every test, failed ones included.
class Menus : public ::testing::Test, protected MainWindowHarness {
  protected:
    // The window must be active before the Alt key clicks in openMenu reach its menu bar, so start
    // fails the test if it never becomes active. An ASSERT here returns only from this helper, not
    // from the calling test.
    void start(bool withResources = true) {
        WindowHarness::start("en_GB.UTF-8", withResources);
        w = load<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override { close(); }

    // Registering a factory under the name makes owner->knows true for it, which is what the tests
    // treat as the window being known. The lambda keeps the raw char pointer, so the name must
    // live as long as the registration; the string literals passed in always do.
    void registerStandIn(const char* name) {
        owner->registerForm(QString::fromLatin1(name),
                            [name](WindowOwner& o) { return new StandIn(o, QString::fromLatin1(name)); });
    }

    // Opens a menu from the menu bar with its access key, as a user does, and closes it again.
    void openMenu(QMenu* menu, Qt::Key key) {
        // Activating again before each opening matters because an earlier step, such as a tool
        // window shown by a trigger, may have taken the focus.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, key, Qt::AltModifier);
        // Polls for up to 200 × 10 ms, about two seconds, for the menu to become the active popup,
        // since the menu opens through the event loop and not within keyClick.
        for (int i = 0; i < 200 && QApplication::activePopupWidget() != menu; ++i) QTest::qWait(10);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        // Opening and closing lets whatever the menu does as it shows run before a test reads its
        // items or their pictures.
        menu->close();
    }
    // Opens the menu and chooses the item, as a user does.
    void choose(QMenu* menu, Qt::Key key, const char* name) {
        // The item is checked as enabled before it is triggered, so a greyed item fails the test
        // instead of silently doing nothing.
        openMenu(menu, key);
        ASSERT_TRUE(item(name)->isEnabled()) << name;
        item(name)->trigger();
    }
    // The lookup is by object name through the main window; a name it does not find records a
    // failure naming the item and returns null.
    QAction* item(const char* name) {
        QAction* a = w->menuItem(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // The icon is rendered at kMenuPictureSize and converted to ARGB32, so pixel reads and
    // whole-image comparisons compare images of one format.
    QImage picture(const char* name) {
        return item(name)->icon().pixmap(kMenuPictureSize).toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// Counts exact matches; QColor equality also compares alpha, so QColor(0, 0, 0, 0) counts only
// fully transparent pixels.
int pixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

TEST_F(Menus, TheTreeHasEveryItemWithItsCaptionInItsMenu) {
    start();
    QStringList titles;
    for (QAction* a : w->menuBar->actions()) titles << a->text();
    // The captions keep their ampersands, so the access keys used by openMenu (F, E, T, H) are
    // checked here too.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Tools", "&Help (F1)"}));

    // Each row names the menu by object name, the item in it, the caption expected ("-" for a
    // separator) and whether it is shown.
    const struct {
        const char* menu;
        const char* item;
        const char* caption;
        bool shown;
    } tree[] = {
        {"mnu_file", "mnu_load", "&Load", true},
        {"mnu_file", "mnu_save", "&Save", true},
        {"mnu_file", "mnuPrintBuildSheet", "&Print Build Sheet...", true},
        {"mnu_file", "mnuExportBuildSheet", "&Export Build Sheet as PDF...", true},
        {"mnu_file", "mnu_exit", "E&xit", true},
        {"mnuEdit", "mnuSwapLR", "Swap L-R", true},
        {"mnuEdit", "mnuCopyRL", "Copy R-L", true},
        {"mnuEdit", "mnuCopyLR", "Copy L-R", true},
        {"mnuEdit", "mnuDragnDrop", "Drag Drop Mode", true},
        {"mnuDragnDrop", "mnuDragDropSwap", "Swap Values", true},
        {"mnuDragnDrop", "mnuDragDropCopy", "Copy values", true},
        {"mnu_tools", "mnuSpokePatternExplorer", "Spoke &Pattern Explorer", true},
        {"mnu_tools", "mnu_spoke_stretch", "Spoke Elongation", true},
        {"mnu_tools", "mnu_rim_compression", "&Rim Compression", true},
        {"mnu_tools", "mnu_torsional_stiffness", "&Torsional Stiffness", true},
        {"mnu_tools", "mnu_thermal", "Thermal &Expansion", true},
        {"mnu_tools", "mnu_dia_calc", "Diameter calculator", true},
        {"mnu_tools", "mnuTensionCheck", "Tension &Check", true},
        {"mnu_tools", "mnuPartsLibrary", "Parts &Library", true},
        {"mnu_tools", "mnu_crossed", "&Crossed spoking", false},
        {"mnu_tools", "mnu_hub", "&Hub Shaft", false},
        {"mnu_help", "mnu_contents", "&Contents", true},
        {"mnu_help", "mnuHelpSearch", "&Search For Help On...", true},
        {"mnu_help", "mnuSeparator(0)", "-", true},
        {"mnu_help", "mnu_about", "&About", true},
        {"mnu_help", "mnuSeparator2", "-", true},
        {"mnu_help", "mnuQuillfernOnTheWeb", "Quillfern on the Web", true},
        {"mnu_help", "mnu_help_on_help", "&Help on Help", false},
        {"mnuQuillfernOnTheWeb", "mnuWebHomePage", "Home Page", true},
        {"mnuQuillfernOnTheWeb", "mnuWebBikeSoftware", "Bike Software", true},
        {"mnuQuillfernOnTheWeb", "mnuWebBugs", "Bugs", true},
        {"mnuQuillfernOnTheWeb", "mnuWebComplaints", "Complaints", true},
        {"mnuQuillfernOnTheWeb", "mnuWebDisclaimer", "Disclaimer", true},
    };
    // An item like mnuDragnDrop appears twice: as an action in mnuEdit and as the QMenu that holds
    // its own items, which is why the Drag Drop items are listed under it.
    for (const auto& t : tree) {
        SCOPED_TRACE(t.item);
        auto* menu = w->findChild<QMenu*>(QString::fromLatin1(t.menu));
        ASSERT_NE(menu, nullptr);
        QAction* a = item(t.item);
        ASSERT_NE(a, nullptr);
        // contains checks direct membership only, so each item must sit in the very menu named,
        // not in a submenu below it.
        EXPECT_TRUE(menu->actions().contains(a));
        if (QString::fromLatin1(t.caption) == "-")
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text(), QString::fromLatin1(t.caption));
        // Hidden items stay in their menu's action list, so only isVisible tells them apart from
        // shown ones.
        EXPECT_EQ(a->isVisible(), t.shown);
    }
    // The visible order of the Help menu, separators included.
    QStringList help;
    // Only visible actions are taken, so the hidden mnu_help_on_help drops out and the order shown
    // to the user is what is compared.
    for (QAction* a : w->mnu_help->actions())
        if (a->isVisible()) help << a->objectName();
    EXPECT_EQ(help, (QStringList{"mnu_contents", "mnuHelpSearch", "mnuSeparator(0)", "mnu_about",
                                 "mnuSeparator2", "mnuQuillfernOnTheWeb"}));
    // The Tools menu as shown: the Parts Library right below the Tension Check.
    QStringList tools;
    for (QAction* a : w->mnu_tools->actions())
        if (a->isVisible()) tools << a->objectName();
    EXPECT_EQ(tools, (QStringList{"mnuSpokePatternExplorer", "mnu_spoke_stretch", "mnu_rim_compression",
                                  "mnu_torsional_stiffness", "mnu_thermal", "mnu_dia_calc", "mnuTensionCheck",
                                  "mnuPartsLibrary"}));
}

// The two items behave as an exclusive pair: triggering one unchecks the other and sets the
// owner's drag-drop mode to match.
TEST_F(Menus, DragDropModeIsOneOfTwoCheckedItemsStartingWithSwap) {
    start();
    QAction* swap = item("mnuDragDropSwap");
    QAction* copy = item("mnuDragDropCopy");
    ASSERT_TRUE(swap->isCheckable() && copy->isCheckable());
    EXPECT_TRUE(swap->isChecked());
    EXPECT_FALSE(copy->isChecked());
    copy->trigger();
    EXPECT_EQ(owner->dragDropMode(), DragDropMode::Copy);
    EXPECT_FALSE(swap->isChecked());
    swap->trigger();
    EXPECT_EQ(owner->dragDropMode(), DragDropMode::Swap);
    EXPECT_FALSE(copy->isChecked());
}

TEST_F(Menus, EditArrowsFollowTheSideColours) {
    start();
    // The colour is held with red in the low byte, so 0x0000FF is pure red, as bgrFromColour
    // elsewhere in these tests also reads it.
    owner->globals().NearSpokeColor = 0x0000FF;  // red
    // The Edit menu is opened after the colour changes so its pictures are drawn from the new
    // colour before they are read.
    openMenu(w->mnuEdit, Qt::Key_E);
    const QColor red(255, 0, 0), green(0, 255, 0), black(0, 0, 0);
    const QImage swap = picture("mnuSwapLR");
    // The points are chosen inside each arrow: (6, 3) lies on the upper arrow and (1, 7) on the
    // lower one.
    EXPECT_EQ(swap.pixelColor(6, 3), red);    // the right arrow on top, left colour
    EXPECT_EQ(swap.pixelColor(1, 7), green);  // the left arrow below, right colour
    // No black at all shows that every arrow pixel takes a side colour and the ground is left
    // transparent.
    EXPECT_EQ(pixelsOf(swap, black), 0);
    const QImage leftToRight = picture("mnuCopyLR");
    EXPECT_GT(pixelsOf(leftToRight, red), 10);
    EXPECT_EQ(pixelsOf(leftToRight, black), 0);
    EXPECT_EQ(pixelsOf(leftToRight, green), 0);
    const QImage rightToLeft = picture("mnuCopyRL");
    EXPECT_GT(pixelsOf(rightToLeft, green), 10);
    EXPECT_EQ(pixelsOf(rightToLeft, red), 0);
    EXPECT_EQ(leftToRight.pixelColor(0, 11).alpha(), 0);  // a transparent ground
}

TEST_F(Menus, ToolsWheelFollowsTheSpokeCount) {
    start();
    // The worked example gives 36 spokes; the menu is opened again after the count changes to 32
    // so the picture is redrawn from the fields.
    enterWorkedExample();
    openMenu(w->mnu_tools, Qt::Key_T);
    const QImage with36 = picture("mnuSpokePatternExplorer");
    w->txt_num_spokes->setText(QStringLiteral("32"));
    openMenu(w->mnu_tools, Qt::Key_T);
    const QImage with32 = picture("mnuSpokePatternExplorer");
    EXPECT_NE(with32, with36);
    const LacingWheel wheel = w->lacingWheelFromFields();
    EXPECT_EQ(wheel.spokes, 32);
    // The icon must equal a wheel drawn from the same fields over the menu's own window colour,
    // turned into the program's byte order by bgrFromColour.
    EXPECT_EQ(with32, WheelPicture(wheel, bgrFromColour(w->mnu_tools->palette().color(QPalette::Window)))
                          .convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(picture("mnu_thermal").isNull());
}

TEST_F(Menus, FixedPicturesComeFromTheThemeOrAreDrawn) {
    start();
    openMenu(w->mnu_file, Qt::Key_F);
    for (const char* name : {"mnu_load", "mnu_save", "mnuPrintBuildSheet", "mnuExportBuildSheet", "mnu_exit"})
        EXPECT_FALSE(item(name)->icon().isNull()) << name;
    openMenu(w->mnu_help, Qt::Key_H);
    for (const char* name :
         {"mnu_contents", "mnuHelpSearch", "mnu_about", "mnuQuillfernOnTheWeb", "mnuWebHomePage",
          "mnuWebBikeSoftware", "mnuWebBugs", "mnuWebComplaints", "mnuWebDisclaimer"})
        EXPECT_FALSE(item(name)->icon().isNull()) << name;
    // Without the theme every picture is still drawn.
    const QString theme = MenuIconThemeFolder();
    // MenuIconThemeFolder returns an assignable reference; pointing it at a folder that does not
    // exist forces every picture to be drawn.
    MenuIconThemeFolder() = QStringLiteral("/nonexistent/");
    // Walks the enum as integers from imgOpen to imgPdf, so every value between them is taken as a
    // picture.
    for (int p = int(MenuPicture::imgOpen); p <= int(MenuPicture::imgPdf); ++p) {
        const QImage image = FixedMenuPicture(MenuPicture(p));
        EXPECT_EQ(image, DrawnMenuPicture(MenuPicture(p)));
        // The picture's area minus its transparent pixels must be above zero, so an empty drawing
        // fails. EXPECT rather than ASSERT keeps the loop going so the theme folder is always put
        // back.
        EXPECT_GT(image.width() * image.height() - pixelsOf(image, QColor(0, 0, 0, 0)), 0) << p;
    }
    MenuIconThemeFolder() = theme;
}

TEST_F(Menus, WindowItemsAreGreyUntilTheirWindowIsKnownAndThenOpenIt) {
    start();
    const struct {
        const char* item;
        const char* window;
    } openers[] = {
        {"mnu_spoke_stretch", "frm_spoke"},
        {"mnu_rim_compression", "frm_rim_compression"},
        {"mnu_torsional_stiffness", "frm_stiffspoke"},
        {"mnu_thermal", "frm_expansion"},
        {"mnu_dia_calc", "frm_diameter"},
        {"mnuSpokePatternExplorer", "frmWheelDraw"},
        {"mnuTensionCheck", "frmTensionCheck"},
        {"mnuPartsLibrary", "frmPartsLibrary"},
    };
    // Windows already registered by the program are skipped here, since their items may be enabled
    // rightly.
    for (const auto& o : openers) {
        if (owner->knows(QString::fromLatin1(o.window))) continue;
        openMenu(w->mnu_tools, Qt::Key_T);
        EXPECT_FALSE(item(o.item)->isEnabled()) << o.item;
    }
    for (const auto& o : openers) {
        SCOPED_TRACE(o.item);
        // Only unknown windows get a StandIn; real ones are opened as they are.
        if (!owner->knows(QString::fromLatin1(o.window))) registerStandIn(o.window);
        openMenu(w->mnu_tools, Qt::Key_T);
        ASSERT_TRUE(item(o.item)->isEnabled());
        item(o.item)->trigger();
        Form* opened = owner->find(QString::fromLatin1(o.window));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        // Unloading each window before the next item keeps every trigger opening from a clean
        // state.
        owner->unload(opened);
    }
    // Items never shown can never be chosen.
    for (const char* hidden : {"mnu_crossed", "mnu_hub", "mnu_help_on_help"})
        EXPECT_FALSE(item(hidden)->isEnabled());
}

// Calculator windows are brought back as they were, while the explorer is replaced on each choice.
TEST_F(Menus, AMinimisedCalculatorIsRestoredAndTheExplorerOpensAfresh) {
    start();
    for (const char* name : {"frm_expansion", "frmWheelDraw"})
        if (!owner->knows(QString::fromLatin1(name))) registerStandIn(name);
    choose(w->mnu_tools, Qt::Key_T, "mnu_thermal");
    QPointer<Form> thermal = owner->find(QStringLiteral("frm_expansion"));
    ASSERT_TRUE(thermal);
    // Minimising may take effect only through the event loop, hence qWaitFor on the state in both
    // directions.
    thermal->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thermal->isMinimized(); }));
    choose(w->mnu_tools, Qt::Key_T, "mnu_thermal");
    // The same address, held through QPointer, shows the window was restored and not made again.
    EXPECT_EQ(owner->find(QStringLiteral("frm_expansion")), thermal.data());  // the same window, fields kept
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thermal->isMinimized(); }));
    EXPECT_TRUE(thermal->isVisible());

    choose(w->mnu_tools, Qt::Key_T, "mnuSpokePatternExplorer");
    QPointer<Form> first = owner->find(QStringLiteral("frmWheelDraw"));
    ASSERT_TRUE(first);
    choose(w->mnu_tools, Qt::Key_T, "mnuSpokePatternExplorer");
    Form* second = owner->find(QStringLiteral("frmWheelDraw"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    // The first explorer goes by deferred deletion; running those events lets the QPointer become
    // null if it was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(Menus, FileItemsRunTheButtonsCommands) {
    start();
    for (const auto& [itemName, button] :
         {std::pair{"mnu_load", w->cmd_load}, std::pair{"mnu_save", w->cmd_save}}) {
        SCOPED_TRACE(itemName);
        openMenu(w->mnu_file, Qt::Key_F);
        // While the button is still in its starting state, the menu item's enabled state must
        // match it.
        EXPECT_EQ(item(itemName)->isEnabled(), button->isEnabled());
        button->setEnabled(true);
        int clicks = 0;
        // The connection counts clicks on the button itself, so exactly one click shows the item
        // runs the button's command once.
        QObject::connect(button, &QPushButton::clicked, w, [&clicks] { ++clicks; });
        openMenu(w->mnu_file, Qt::Key_F);
        ASSERT_TRUE(item(itemName)->isEnabled());
        item(itemName)->trigger();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(Menus, ExitEndsAtOnceWithoutStoringAnything) {
    start();
    // A changed colour gives Exit something it could store; no settings file beside the program
    // shows it stored nothing.
    owner->globals().NearSpokeColor = 255;
    item("mnu_exit")->trigger();
    EXPECT_FALSE(w->isVisible());
    close();  // the windows go as the program ends
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lacetrov.ini"))));
    // No "close" call to the help viewer either: Exit ends without the usual closing steps.
    EXPECT_FALSE(platform.helpCalls.contains("close"));
}

TEST_F(Menus, HelpItemsAndF1OpenTheViewerAtTheirPage) {
    start();
    const QString help = owner->globals().HelpFile;
    // The help folder path is joined directly with page names, so it is expected to end in a
    // separator.
    ASSERT_TRUE(QFileInfo::exists(help + kHelpContentsPage));
    // The thermal window is registered as a StandIn; F1 on the window shown under that name must
    // still ask for the thermal topic.
    registerStandIn("frm_expansion");
    const struct {
        std::function<void()> ask;
        QString topic;
        QString page;
    } cases[] = {
        {[&] { item("mnu_contents")->trigger(); }, HelpTopic::Contents, kHelpContentsPage},
        {[&] { item("mnuHelpSearch")->trigger(); }, HelpTopic::Search, kHelpContentsPage},
        {[&] { QTest::keyClick(w->txt_rim_dia, Qt::Key_F1); }, HelpTopic::MainWindow, "main_window.html"},
        {[&] {
             // Each tool must be the active window before F1 is sent, or the test fails there.
             Form* tool = owner->showTool(QStringLiteral("frm_expansion"));
             ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
             QTest::keyClick(tool, Qt::Key_F1);
         },
         HelpTopic::ThermalExpansion, "expansion.html"},
        {[&] {
             Form* tool = owner->showTool(QStringLiteral("frmTensionCheck"));
             ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
             QTest::keyClick(tool, Qt::Key_F1);
         },
         HelpTopic::TensionCheck, "tension_check.html"},
        {[&] {
             Form* tool = owner->showTool(QStringLiteral("frmPartsLibrary"));
             ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
             QTest::keyClick(tool, Qt::Key_F1);
         },
         HelpTopic::PartsLibrary, "parts_library.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic.toStdString());
        platform.helpCalls.clear();
        c.ask();
        // Exactly one call is expected per request: show with the help file, "#", and the topic.
        EXPECT_EQ(platform.helpCalls, QStringList{"show:" + help + "#" + c.topic});
        // The topic must also map to a page that exists in the help folder.
        EXPECT_EQ(helpPageForTopic(c.topic), c.page);
        EXPECT_TRUE(QFileInfo::exists(help + c.page));
    }
    platform.helpCalls.clear();
    w->close();
    // value(0) gives an empty string when no call was made, so the comparison fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(platform.helpCalls.value(0), "close");  // the viewer goes with the main window
}

TEST_F(Menus, WebItemsOpenTheBundledPagesInTheDesktopsBrowser) {
    QTemporaryDir xdg;
    QList<std::pair<const char*, QByteArray>> saved;
    // The four XDG variables are saved so they can be put back at the end, with unset ones unset
    // again.
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        saved.append({name, qgetenv(name)});
    // Pointing the XDG folders into the temporary folder leaves browser.desktop as the only
    // handler the desktop lookup can find.
    qputenv("XDG_DATA_HOME", (xdg.path() + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", (xdg.path() + "/none").toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (xdg.path() + "/none").toUtf8());
    QDir().mkpath(xdg.path() + "/data/applications");
    QDir().mkpath(xdg.path() + "/config");
    // The desktop's type database stays in reach.
    QDir().mkpath(xdg.path() + "/none");
    // The system's MIME database is linked into the empty data folder so text/html still resolves
    // to a type.
    if (QFileInfo::exists("/usr/share/mime")) QFile::link("/usr/share/mime", xdg.path() + "/none/mime");
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(xdg.path() + "/data/applications/browser.desktop",
          "[Desktop Entry]\nType=Application\nName=Browser\nExec=/usr/bin/browser %u\n");
    // mimeapps.list makes browser.desktop the default for text/html, so its Exec line decides the
    // program started.
    write(xdg.path() + "/config/mimeapps.list", "[Default Applications]\ntext/html=browser.desktop;\n");

    start();
    platform.clear();
    const QString base = WebSiteBaseAddress(platform.folder);
    const struct {
        const char* item;
        const char* page;
    } pages[] = {{"mnuWebHomePage", "index.html"},
                 {"mnuWebBikeSoftware", "cycling.html"},
                 {"mnuWebBugs", "buglist.html"},
                 {"mnuWebComplaints", "complaints.html"},
                 {"mnuWebDisclaimer", "disclaim.html"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.item);
        platform.started.clear();
        item(p.item)->trigger();
        ASSERT_EQ(platform.started.size(), 1);
        EXPECT_EQ(platform.started[0].program, "/usr/bin/browser");
        // The single argument is the page's full address, taken from the %u in the Exec line.
        EXPECT_EQ(platform.started[0].arguments, QStringList{base + p.page});
        EXPECT_TRUE(QFileInfo::exists(QUrl(base + p.page).toLocalFile()));
    }
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    for (const auto& [name, value] : saved) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

TEST_F(Menus, TheProgramsPointersGoOnButtonsCaptionsListsAndExit) {
    start();
    // A warning as the last message would mean a pointer failed to load at start.
    EXPECT_TRUE(platform.messages.isEmpty() || platform.messages.last().icon != MsgIcon::Warning);
    ASSERT_TRUE(owner->cursors().loaded());
    // curNormal's picture is the reference every listed control's bitmap pointer is compared with.
    const QPixmap hand = owner->cursors().curNormal->pixmap();
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->cmd_calc, w->lblLeftCaption[0], w->lblRightCaption[3],
                                         w->lblCrossPattern, w->lst_cross_pattern, w->lst_cross_pattern2}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(c->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(c->cursor().pixmap().toImage(), hand.toImage());
    }
    EXPECT_EQ(w->cmd_exit->cursor().shape(), Qt::BitmapCursor);
    // Exit uses a different bitmap pointer from the one on the other controls.
    EXPECT_NE(w->cmd_exit->cursor().pixmap().toImage(), hand.toImage());  // the finger
}

TEST_F(Menus, WithoutTheResourcesFolderEachPointerWarnsOnceAndTheProgramRuns) {
    // start(false) leaves out the resources folder, so no pointer file can be read.
    start(false);
    // The program folder holds no design either; only the pointer warnings count here.
    QStringList warned;
    // Messages beginning "Error opening " come from the missing design and are left out, leaving
    // only pointer warnings.
    for (const auto& m : platform.messages)
        if (m.icon == MsgIcon::Warning && !m.text.startsWith("Error opening ")) warned << m.text;
    // One warning per file, in the order the files are listed below: hand, spin down, spin up,
    // finger.
    ASSERT_EQ(warned.size(), 4) << warned.join('\n').toStdString();
    const char* files[] = {"hand.cur", "spindown.cur", "spinup.cur", "finger.cur"};
    for (int i = 0; i < 4; ++i) {
        // The path is in native separators, as the user would see it.
        EXPECT_TRUE(warned[i].contains(QDir::toNativeSeparators(dir.resources() + "/" + files[i])))
            << files[i];
        EXPECT_TRUE(warned[i].contains("No such file")) << warned[i].toStdString();  // the system's reason
    }
    // With no pointers loaded, the controls keep ordinary shaped pointers and get no bitmap ones.
    EXPECT_FALSE(owner->cursors().loaded());
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmd_calc, w->cmd_exit, w->lblLeftCaption[0]})
        EXPECT_NE(c->cursor().shape(), Qt::BitmapCursor) << c->objectName().toStdString();
    // And it still calculates.
    enterWorkedExample();
    w->cmd_calc->click();
    // dec adapts the expected text to the test's number format before it is compared with the
    // label.
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.7 mm spokes."));
}

}  // namespace
