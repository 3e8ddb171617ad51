// The main window's menu bar, the pictures beside its items, and the
// program's own pointers. The whole menu tree is the table in buildMenus:
// one line per item, saying what the item runs and when it can be chosen.
// An item whose window or command this build lacks stays greyed out and
// comes alive by itself once that window is registered or that command exists.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <optional>

#include "desktop/form_manipulation.h"
#include "desktop/help_topics.h"
#include "desktop/window_owner.h"
#include "drawing/colour.h"
#include "drawing/lacing_pattern.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/menu_pictures.h"
#include "platform/platform.h"
#include "system/browser_launch.h"
#include "system/cursor_file.h"
#include "system/folder_paths.h"
#include "widgets/spin_button.h"

namespace {

// What an item runs, and whether it can be chosen now (asked each time its menu opens).
struct Wiring {
    std::function<void()> run;
    std::function<bool()> available = [] { return true; };
};

QIcon iconOf(const QImage& image) {
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

void frm_spoke_len::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The window must already have a layout, since the bar is placed through it above the layout's
    // contents.
    layout()->setMenuBar(menuBar);

    // Makes a menu under the bar or under another menu. Any parent that is not a menu bar is taken
    // to be a menu.
    const auto menu = [](QWidget* parent, const char* name, const char* caption) {
        auto* m = new QMenu(QString::fromUtf8(caption), parent);
        m->setObjectName(QString::fromLatin1(name));
        // The menu's own action gets the menu's name too, so menuItem can find a submenu entry
        // such as the web submenu and give it a picture.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        if (auto* bar = qobject_cast<QMenuBar*>(parent))
            bar->addMenu(m);
        else
            qobject_cast<QMenu*>(parent)->addMenu(m);
        return m;
    };
    // An item of this window's own, or one another part of the window made
    // under that name (so its command and state stay where they were built).
    const auto item = [this](QMenu* into, const char* name, const char* caption, Wiring wiring = {}) {
        const QString objectName = QString::fromLatin1(name);
        // findChild searches the whole window, not just this menu, so the name must be unique
        // among the window's actions.
        QAction* action = findChild<QAction*>(objectName);
        // Only a new action takes the wiring. A found action keeps its own connections and never
        // enters itemAvailable_, so updateMenuItems leaves its enabled state alone.
        if (!action) {
            action = new QAction(into);
            action->setObjectName(objectName);
            if (wiring.run) connect(action, &QAction::triggered, this, wiring.run);
            // Stores the action with its availability test; updateMenuItems asks every stored
            // pair.
            itemAvailable_.emplace_back(action, wiring.available);
        }
        // The caption is set even on a found action, replacing the text it was made with.
        action->setText(QString::fromUtf8(caption));
        // Items appear in the order of the item calls below.
        into->addAction(action);
        return action;
    };
    const auto separator = [](QMenu* into, const char* name) {
        QAction* s = into->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
    };
    // Runs the same command as the window's button, while the button can be pressed.
    const auto command = [](QPushButton* button) {
        // Because availability follows the button's enabled state, the menu item greys out exactly
        // when the button does.
        return Wiring{[button] { button->click(); }, [button] { return button->isEnabled(); }};
    };
    const auto tool = [this](const char* window) {
        const QString name = QString::fromLatin1(window);
        // The window name serves both to open the tool and to ask the owner whether that window is
        // registered.
        return Wiring{[this, name] { openTool(name); }, [this, name] { return owner().knows(name); }};
    };
    const auto help = [this](const QString& topic) {
        // A help item has the default availability, so it can always be chosen.
        return Wiring{[this, topic] { owner().platform().showHelp(owner().globals().HelpFile, topic); }};
    };
    const auto web = [this](const QString& page) {
        return Wiring{[this, page] {
            Platform& platform = owner().platform();
            // The page is appended to a base address derived from the program's folder.
            LaunchBrowser(platform, WebSiteBaseAddress(platform.programFolder()) + page);
        }};
    };
    // No command and never available: used for items that are also hidden.
    const Wiring nothing{{}, [] { return false; }};
    const Wiring explorer{[this] { cmdWheel_Click(); },
                          [this] { return owner().knows(QStringLiteral("frmWheelDraw")); }};
    const Wiring about{[this] { mnu_about_Click(); },
                       [this] { return owner().knows(QStringLiteral("frm_about")); }};

    mnu_file = menu(menuBar, "mnu_file", "&File");
    item(mnu_file, "mnu_load", "&Load", command(cmd_load));
    item(mnu_file, "mnu_save", "&Save", command(cmd_save));
    // The build sheet is of a design that calculates.
    const auto sheet = [this](void (frm_spoke_len::*run)()) {
        return Wiring{[this, run] { (this->*run)(); }, [this] { return designCalculates(); }};
    };
    item(mnu_file, "mnuPrintBuildSheet", "&Print Build Sheet...",
         sheet(&frm_spoke_len::mnuPrintBuildSheet_Click));
    item(mnu_file, "mnuExportBuildSheet", "&Export Build Sheet as PDF...",
         sheet(&frm_spoke_len::mnuExportBuildSheet_Click));
    // Exit has no availability test, so it is never greyed out.
    item(mnu_file, "mnu_exit", "E&xit", {[this] { mnu_exit_Click(); }});

    // The left-right commands and the drag-and-drop mode items are made by the
    // window's side editing; the menu shows them as they are.
    mnuEdit = menu(menuBar, "mnuEdit", "&Edit");
    item(mnuEdit, "mnuSwapLR", "Swap L-R");
    item(mnuEdit, "mnuCopyRL", "Copy R-L");
    item(mnuEdit, "mnuCopyLR", "Copy L-R");
    mnuDragnDrop = menu(mnuEdit, "mnuDragnDrop", "Drag Drop Mode");
    item(mnuDragnDrop, "mnuDragDropSwap", "Swap Values");
    item(mnuDragnDrop, "mnuDragDropCopy", "Copy values");

    mnu_tools = menu(menuBar, "mnu_tools", "&Tools");
    item(mnu_tools, "mnuSpokePatternExplorer", "Spoke &Pattern Explorer", explorer);
    item(mnu_tools, "mnu_spoke_stretch", "Spoke Elongation", tool("frm_spoke"));
    item(mnu_tools, "mnu_rim_compression", "&Rim Compression", tool("frm_rim_compression"));
    item(mnu_tools, "mnu_torsional_stiffness", "&Torsional Stiffness", tool("frm_stiffspoke"));
    item(mnu_tools, "mnu_thermal", "Thermal &Expansion", tool("frm_expansion"));
    item(mnu_tools, "mnu_dia_calc", "Diameter calculator", tool("frm_diameter"));
    item(mnu_tools, "mnuTensionCheck", "Tension &Check", tool("frmTensionCheck"));
    item(mnu_tools, "mnuPartsLibrary", "Parts &Library", tool("frmPartsLibrary"));
    // A hidden item is still stored and still has its enabled state updated each time a menu
    // opens.
    item(mnu_tools, "mnu_crossed", "&Crossed spoking", tool("frm_stiffspoke"))->setVisible(false);
    item(mnu_tools, "mnu_hub", "&Hub Shaft", nothing)->setVisible(false);

    mnu_help = menu(menuBar, "mnu_help", "&Help (F1)");
    item(mnu_help, "mnu_contents", "&Contents", help(HelpTopic::Contents));
    item(mnu_help, "mnuHelpSearch", "&Search For Help On...", help(HelpTopic::Search));
    separator(mnu_help, "mnuSeparator(0)");
    item(mnu_help, "mnu_about", "&About", about);
    separator(mnu_help, "mnuSeparator2");
    mnuQuillfernOnTheWeb = menu(mnu_help, "mnuQuillfernOnTheWeb", "Quillfern on the Web");
    item(mnuQuillfernOnTheWeb, "mnuWebHomePage", "Home Page", web(kWebHomePage));
    item(mnuQuillfernOnTheWeb, "mnuWebBikeSoftware", "Bike Software", web(kWebBikeSoftware));
    item(mnuQuillfernOnTheWeb, "mnuWebBugs", "Bugs", web(kWebBugs));
    item(mnuQuillfernOnTheWeb, "mnuWebComplaints", "Complaints", web(kWebComplaints));
    item(mnuQuillfernOnTheWeb, "mnuWebDisclaimer", "Disclaimer", web(kWebDisclaimer));
    item(mnu_help, "mnu_help_on_help", "&Help on Help", nothing)->setVisible(false);

    // Every menu, the submenus included, refreshes the enabled state of all stored items when it
    // opens, not just its own items.
    for (QMenu* m : {mnu_file, mnuEdit, mnuDragnDrop, mnu_tools, mnu_help, mnuQuillfernOnTheWeb})
        connect(m, &QMenu::aboutToShow, this, &frm_spoke_len::updateMenuItems);
    // These are connected after updateMenuItems, so on the same signal the items are enabled first
    // and their pictures set second. The pictures are set again at each opening, so they follow
    // the current colours and fields.
    connect(mnu_file, &QMenu::aboutToShow, this, &frm_spoke_len::mnu_file_Click);
    connect(mnuEdit, &QMenu::aboutToShow, this, &frm_spoke_len::mnuEdit_Click);
    connect(mnu_tools, &QMenu::aboutToShow, this, &frm_spoke_len::mnu_tools_Click);
    connect(mnu_help, &QMenu::aboutToShow, this, &frm_spoke_len::mnu_help_Click);
}

// Returns null when no action has that name. The picture methods use the result directly, so their
// names must match the names given in buildMenus.
QAction* frm_spoke_len::menuItem(const QString& name) const {
    return findChild<QAction*>(name);
}

void frm_spoke_len::updateMenuItems() {
    for (const auto& [action, available] : itemAvailable_) action->setEnabled(available());
}

void frm_spoke_len::mnu_file_Click() {
    // Each opening looks up the theme files again.
    menuItem(QStringLiteral("mnu_load"))->setIcon(iconOf(FixedMenuPicture(MenuPicture::imgOpen)));
    menuItem(QStringLiteral("mnu_save"))->setIcon(iconOf(FixedMenuPicture(MenuPicture::imgSave)));
    menuItem(QStringLiteral("mnuPrintBuildSheet"))->setIcon(iconOf(FixedMenuPicture(MenuPicture::imgPrint)));
    menuItem(QStringLiteral("mnuExportBuildSheet"))->setIcon(iconOf(FixedMenuPicture(MenuPicture::imgPdf)));
    menuItem(QStringLiteral("mnu_exit"))->setIcon(iconOf(FixedMenuPicture(MenuPicture::imgExit)));
}

// Pairs item names with pictures. The submenu entry is included because its menu action carries
// the submenu's name.
void frm_spoke_len::mnu_help_Click() {
    const struct {
        const char* item;
        MenuPicture picture;
    } pictures[] = {
        {"mnu_contents", MenuPicture::imgHelp},
        {"mnuHelpSearch", MenuPicture::imgBinoculars},
        {"mnu_about", MenuPicture::imgHelpAbout},
        {"mnuQuillfernOnTheWeb", MenuPicture::imgWorld},
        {"mnuWebHomePage", MenuPicture::imgHome},
        {"mnuWebBikeSoftware", MenuPicture::imgBike},
        {"mnuWebBugs", MenuPicture::imgBug},
        {"mnuWebComplaints", MenuPicture::imgBin},
        {"mnuWebDisclaimer", MenuPicture::imgComplaints},
    };
    for (const auto& p : pictures)
        menuItem(QString::fromLatin1(p.item))->setIcon(iconOf(FixedMenuPicture(p.picture)));
}

void frm_spoke_len::mnu_tools_Click() {
    // The menu's window colour, converted to the blue-green-red form WheelPicture takes, so the
    // wheel is drawn on the menu's own background.
    const std::uint32_t back = bgrFromColour(mnu_tools->palette().color(QPalette::Window));
    menuItem(QStringLiteral("mnuSpokePatternExplorer"))
        ->setIcon(iconOf(WheelPicture(lacingWheelFromFields(), back)));
    menuItem(QStringLiteral("mnu_thermal"))->setIcon(iconOf(FixedMenuPicture(MenuPicture::imgFlame)));
}

void frm_spoke_len::mnuEdit_Click() {
    const ProgramGlobals& g = owner().globals();
    // The spoke colours are read from the shared globals at each opening, so a changed colour
    // shows the next time the menu opens.
    menuItem(QStringLiteral("mnuSwapLR"))->setIcon(iconOf(SwapPicture(g.NearSpokeColor, g.FarSpokeColor)));
    menuItem(QStringLiteral("mnuCopyRL"))->setIcon(iconOf(CopyRightToLeftPicture(g.FarSpokeColor)));
    menuItem(QStringLiteral("mnuCopyLR"))->setIcon(iconOf(CopyLeftToRightPicture(g.NearSpokeColor)));
}

void frm_spoke_len::mnu_exit_Click() {
    // Ends the program at once: nothing is stored, no window runs its closing steps.
    closing_ = true;
    // Every loaded form is hidden before the event loop is asked to end.
    for (Form* f : owner().loadedForms()) f->hide();
    // Ends the application's event loop with exit code zero.
    QCoreApplication::exit(0);
}

void frm_spoke_len::mnu_about_Click() {
    Form* about = owner().load(QStringLiteral("frm_about"));
    // load may return null, for instance when the window is not registered; the item then does
    // nothing.
    if (!about) return;
    owner().forms().ShowFormCentredOnForm(this, about, false, false, true);
}

void frm_spoke_len::LoadCustomCursors() {
    Platform& platform = owner().platform();
    // Cursor files live in a folder named resources beside the application folder.
    const QString folder = sfnSiblingFolder(owner().globals().AppFolder, QStringLiteral("resources"));
    // Each file that cannot be read is reported on its own; the others still load.
    const auto load = [&](const char* file) -> std::optional<QCursor> {
        // The file name is appended directly, with no separator added here.
        const QString path = folder + QString::fromLatin1(file);
        QString error;
        std::optional<QCursor> cursor = LoadCursorFile(path, &error);
        if (!cursor)
            platform.message(QDir::toNativeSeparators(path) + QStringLiteral(": ") + error, MsgIcon::Warning,
                             MsgButtons::Ok);
        return cursor;
    };
    // Each shared cursor is overwritten with the load result, which is empty when its file failed.
    SharedCursors& cursors = owner().cursors();
    cursors.curNormal = load("hand.cur");
    cursors.curDOWN = load("spindown.cur");
    cursors.curUP = load("spinup.cur");
    // Runs after the three shared cursors are stored and before the finger cursor is loaded.
    owner().applyCustomCursors(this);
    // The finger cursor is used only on the exit button and is not kept among the shared cursors.
    if (const std::optional<QCursor> finger = load("finger.cur")) cmd_exit->setCursor(*finger);
    // When cursors.loaded() is false, the caption labels and cross pattern controls keep the
    // cursors they had.
    if (!cursors.loaded()) return;
    // One cursor, taken from the rim diameter spin button, goes to every side caption and to the
    // cross pattern label and lists.
    const QCursor hand = spnRimDia->pointerPicture();
    for (QLabel* l : lblLeftCaption) l->setCursor(hand);
    for (QLabel* l : lblRightCaption) l->setCursor(hand);
    for (QWidget* w : std::initializer_list<QWidget*>{lblCrossPattern, lst_cross_pattern, lst_cross_pattern2})
        w->setCursor(hand);
}
