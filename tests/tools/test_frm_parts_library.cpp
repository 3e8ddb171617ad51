// The Parts Library window driven as a builder uses it: parts added from the
// design and found again, used in the design (one calculation, the spoke count
// asked), renamed, deleted, replaced, imported and exported, and a library
// file that cannot be opened.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "calculator_harness.h"
#include "cut_library.h"
#include "document/ini_file.h"
#include "file_bytes.h"
#include "parts/parts_csv.h"
#include "parts/parts_library.h"
#include "tools/frm_parts_library/frm_parts_library.h"
#include "tools/frm_tension_check/frm_tension_check.h"

namespace {

// Builds a rim that differs from others only in name, ERD and hole count; the fixed offset 2.5,
// shrinkage 1.25 and description are what the Use test expects in the main window's fields.
RimPart Rim(const QString& name, double erd, int holes) {
    return {.name = name,
            .erd = erd,
            .offset = 2.5,
            .shrinkage = 1.25,
            .holes = holes,
            .description = QStringLiteral("Box section")};
}

// kLocked is shown when a change is refused, kHeldNow when the file is held at opening with
// nothing read, and kHeldLists when it is held after parts were already listed.
const QString kLocked = QStringLiteral(
    "The parts library is in use by another program. Nothing was changed; try again in a moment.");
const QString kHeldNow =
    QStringLiteral("The parts library is in use by another program and cannot be read now.");
const QString kHeldLists = QStringLiteral(
    "The parts library is in use by another program and cannot be read now; the lists show the parts as "
    "last read.");

// Another program in the middle of writing the file: no one else may read it.
class HeldFile {
  public:
    // Opens its own SQLite connection to the file and starts an exclusive transaction, which the
    // tests rely on to keep the window's connection from reading as well as writing.
    explicit HeldFile(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    ~HeldFile() { release(); }
    // The contains check lets release be called early by a test and again by the destructor
    // without acting twice.
    void release() {
        if (!QSqlDatabase::contains(name_)) return;
        {
            QSqlDatabase db = QSqlDatabase::database(name_);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

  private:
    // Registry name of the connection, so release can find it again by name alone.
    QString name_ = QStringLiteral("another program");
};

// The paint events a widget gets.
struct PaintCount : QObject {
    // Installs itself as the widget's event filter and counts paint events; returning false lets
    // every event reach the widget as before.
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// Runs under each locale given; SetUp opens the main window with the worked example at 36 spokes
// and calculates it, then clears the recorded platform calls so each test sees only its own.
class PartsWindow : public ::testing::TestWithParam<const char*>, protected CalculatorHarness {
  protected:
    // Set by openParts; null until a test opens the window.
    frmPartsLibrary* p = nullptr;

    void SetUp() override {
        ASSERT_TRUE(openMain(GetParam()));
        enterWorkedExample();
        w->txt_num_spokes->setText(QStringLiteral("36"));
        w->cmd_calc_Click();
        platform.clear();
    }
    void TearDown() override { close(); }

    // The library file the tests fill before opening the window and whose bytes they compare
    // afterwards.
    QString partsFile() const { return dir.filePath(QStringLiteral("parts.sqlite")); }

    // Parts in the library before the window opens, as another run left them.
    template <typename Part>
    void stored(const QList<Part>& parts) {
        // A second library object on the same file, so stored parts reach the window only through
        // the file.
        PartsLibrary library(partsFile());
        ASSERT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
        ASSERT_TRUE(library.putAll(parts).ok);
    }

    frmPartsLibrary* openParts() {
        p = openTool<frmPartsLibrary>("frmPartsLibrary");
        return p;
    }

    // Clicks the centre of the tab like a user, then asserts the tab really turned.
    void showTab(int index) {
        QTabBar* bar = p->tabParts->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        ASSERT_EQ(p->tabParts->currentIndex(), index);
    }

    // The tree view belonging to the tab shown now.
    QTreeView* list() const { return p->listOf(p->currentKind()); }

    QStringList names() const {
        QStringList out;
        const QAbstractItemModel* m = list()->model();
        // Column 0 of each row in the model's order; the tests expect alphabetical order.
        for (int i = 0; i < m->rowCount(); ++i) out << m->index(i, 0).data().toString();
        return out;
    }

    QStringList row(int index) const {
        QStringList out;
        const QAbstractItemModel* m = list()->model();
        // An index past the end gives an empty list, so a comparison fails with a readable
        // difference instead of reading a row that is not there.
        if (index >= m->rowCount()) return out;
        for (int c = 0; c < m->columnCount(); ++c) out << m->index(index, c).data().toString();
        return out;
    }

    QStringList headings() const {
        QStringList out;
        const QAbstractItemModel* m = list()->model();
        for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    // Where the row of that name is on the screen; a null point when it is not listed.
    QPoint placeOf(const QString& name) const {
        const QAbstractItemModel* m = list()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() == name) return list()->visualRect(m->index(i, 0)).center();
        // A default QPoint, which isNull reports as null.
        return {};
    }

    void choose(const QString& name) {
        const QPoint at = placeOf(name);
        ASSERT_FALSE(at.isNull()) << "not listed: " << name.toStdString();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Asserted so a click that missed its row stops the test here.
        ASSERT_EQ(p->selectedName(), name);
    }

    void addFromDesign(const QString& name) {
        // The name question is answered from textAnswers, so the answer is queued before the
        // click.
        platform.textAnswers.push_back(name);
        click(p->cmdAdd);
    }

    // The main window's calculations: with a broken field each one leaves its message.
    int calculations(const char* message) const {
        // Each test breaks one design field so every main window calculation leaves a message
        // starting with the given text; the count of those messages is the number of calculations
        // run.
        int n = 0;
        for (const auto& m : platform.messages)
            if (m.text.startsWith(QLatin1String(message))) ++n;
        return n;
    }
};

TEST_P(PartsWindow, TheLibraryOpensWhenTheWindowIsFirstShownAndNotBefore) {
    // Loading the form hidden must not create the file; only showing it opens the library.
    EXPECT_FALSE(QFile::exists(partsFile()));
    Form* hidden = load(QStringLiteral("frmPartsLibrary"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(QFile::exists(partsFile()));
    openParts();
    EXPECT_EQ(p->windowTitle(), "Parts Library");
    EXPECT_TRUE(QFile::exists(partsFile()));
    ASSERT_NE(p->library(), nullptr);
    EXPECT_EQ(p->library()->state(), LibraryState::ReadWrite);
    EXPECT_FALSE(p->lblNotice->isVisible());
    EXPECT_EQ(p->tabParts->count(), 3);
    EXPECT_EQ(p->tabParts->tabText(0), "Rims");
    EXPECT_EQ(p->tabParts->tabText(1), "Hubs");
    EXPECT_EQ(p->tabParts->tabText(2), "Spokes");
    // Empty: nothing to use, rename or delete yet.
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(p->cmdUse->isEnabled());
    EXPECT_FALSE(p->cmdRename->isEnabled());
    EXPECT_FALSE(p->cmdDelete->isEnabled());
    EXPECT_TRUE(p->cmdAdd->isEnabled());
}

// The library lives beside the settings file: beside the program where the
// builder may write there, else in the builder's own folder.
TEST_P(PartsWindow, TheLibraryFileLiesBesideTheSettingsFile) {
    const struct {
        bool programFolderWritable;
        QString folder;
    } cases[] = {{true, dir.path()}, {false, dir.root.filePath(QStringLiteral("config/lacetrove"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programFolderWritable);
        // The settings path is chosen as the main window opens, so each case closes it and opens
        // again with the new platform flag.
        close();
        platform.programFolderWritable = c.programFolderWritable;
        ASSERT_TRUE(openMain(GetParam()));
        EXPECT_EQ(QFileInfo(owner->globals().IniFilePath).absolutePath(), c.folder);
        openParts();
        EXPECT_EQ(p->library()->state(), LibraryState::ReadWrite) << p->library()->message().toStdString();
        EXPECT_EQ(p->library()->filePath(), QDir(c.folder).filePath(QStringLiteral("parts.sqlite")));
        EXPECT_TRUE(QFile::exists(QDir(c.folder).filePath(QStringLiteral("parts.sqlite"))));
    }
}

TEST_P(PartsWindow, AddFromDesignKeepsEachKindsNumbersUnderTheNameTyped) {
    openParts();
    w->txt_rim_description->setText(QStringLiteral("Open Pro"));
    w->txt_rim_offset->setText(dec("1.5"));
    w->txt_shrink->setText(dec("1.2"));
    w->opt_rear->setChecked(true);
    w->txt_hub_description->setText(QStringLiteral("Deore"));
    w->txt_dia2->setText(dec("1.8"));
    w->txtSpokeEndDia2->setText(dec("2.3"));
    w->txt_modulus2->setText(QStringLiteral("200"));
    w->tensionLog().density = 7.8;
    // Kept to show that Add only reads the design and leaves the left modulus field as it was.
    const QString modulus = w->txt_modulus->text();

    // side 2 chooses the right-hand spoke fields, which is why the spoke row shows the 1.8, 2.3
    // and 200 typed into the fields ending in 2.
    const struct {
        int tab;
        int side;  // spokes: which side's fields
        const char* name;
        const char* prompt;
        const char* proposed;
        QStringList shown;
    } cases[] = {
        {0,
         0,
         "Open Pro 36",
         "Name of the rim:",
         "Open Pro",
         {"Open Pro 36", "602", dec("1.5"), dec("1.2"), "36", "Open Pro", ""}},
        {1,
         0,
         "Deore rear",
         "Name of the hub:",
         "Deore",
         {"Deore rear", "Rear", "36", "35", "20", "45", "45", dec("2.6"), dec("2.6"), "Deore", ""}},
        {2,
         2,
         "DT Champion",
         "Name of the spokes:",
         "",
         {"DT Champion", dec("1.8"), dec("2.3"), "200", dec("7.8"), ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showTab(c.tab);
        // The side choice exists only for spokes, so it is clicked on that tab alone.
        if (c.tab == 2) QTest::mouseClick(p->optSpokeSide[std::size_t(c.side)], Qt::LeftButton);
        platform.clear();
        addFromDesign(QString::fromLatin1(c.name));
        ASSERT_EQ(platform.textQuestions.size(), 1);
        EXPECT_EQ(platform.textQuestions[0].prompt, c.prompt);
        EXPECT_EQ(platform.textQuestions[0].initial, c.proposed);
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
        // Each kind starts empty, so the part just added is row 0 of its tab.
        EXPECT_EQ(row(0), c.shown);
        EXPECT_EQ(p->selectedName(), c.name);
    }
    // Kept as numbers, not as the field texts.
    ASSERT_EQ(p->library()->rims().size(), 1);
    // Compared as doubles: the library keeps 1.5 whatever separator the field showed.
    EXPECT_EQ(p->library()->rims()[0].offset, 1.5);
    ASSERT_EQ(p->library()->hubs().size(), 1);
    EXPECT_TRUE(p->library()->hubs()[0].rear);
    EXPECT_EQ(p->library()->hubs()[0].flangeHoleDiameter, (std::array<double, 2>{2.6, 2.6}));
    ASSERT_EQ(p->library()->spokes().size(), 1);
    EXPECT_EQ(p->library()->spokes()[0].diameter, 1.8);
    EXPECT_EQ(p->library()->spokes()[0].density, 7.8);
    EXPECT_EQ(w->txt_modulus->text(), modulus);  // Add reads the design, it changes nothing there
}

TEST_P(PartsWindow, AFieldThatHoldsNoNumberIsNamedAndNothingIsStored) {
    openParts();
    const struct {
        int tab;
        // Each case empties a field or leaves a lone minus sign in it, which reads as no number.
        NumericField* field;
        const char* text;
        const char* caption;
    } cases[] = {
        {0, w->txt_rim_dia, "", "Effective rim diameter"},
        {0, w->txt_rim_offset, "-", "Rim offset"},
        {1, w->txt_flange_dia2, "-", "Right flange diameter"},
        {2, w->txtSpokeEndDia, "", "Left spoke end diameter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        showTab(c.tab);
        const QString was = c.field->text();
        c.field->setText(QString::fromLatin1(c.text));
        platform.clear();
        addFromDesign(QStringLiteral("Never"));
        EXPECT_EQ(platform.lastMessage(),
                  QStringLiteral("The field \"%1\" does not hold a number: nothing was stored.")
                      .arg(QString::fromLatin1(c.caption)));
        // The field is checked before the name is asked, so no question reaches the platform.
        EXPECT_TRUE(platform.textQuestions.isEmpty());
        EXPECT_TRUE(names().isEmpty());
        // The unused answer would stay queued for the next Add, so it is dropped.
        platform.textAnswers.clear();
        // Restored so the next case breaks only its own field.
        c.field->setText(was);
    }
    // An empty shrinkage or offset is 0, as the calculation takes it.
    showTab(0);
    // Emptied shrinkage and offset fields are accepted, unlike the ERD field, and stored as 0.
    w->txt_shrink->clear();
    w->txt_rim_offset->clear();
    platform.clear();
    addFromDesign(QStringLiteral("Plain"));
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    ASSERT_EQ(p->library()->rims().size(), 1);
    EXPECT_EQ(p->library()->rims()[0].shrinkage, 0);
    EXPECT_EQ(p->library()->rims()[0].offset, 0);
}

TEST_P(PartsWindow, SearchKeepsThePartsWhoseNameOrNoteHoldsTheText) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 32), Rim("Velocity A23", 598, 28), Rim("Mavic CXP", 600, 36)});
    openParts();
    ASSERT_EQ(names(), (QStringList{"Mavic CXP", "Open Pro", "Velocity A23"}));
    // A note typed for the part chosen is kept when Enter is pressed.
    choose(QStringLiteral("Velocity A23"));
    p->txtNote->setFocus();
    QTest::keyClicks(p->txtNote, "from Anna's shop");
    QTest::keyClick(p->txtNote, Qt::Key_Return);
    EXPECT_EQ(row(2).last(), "from Anna's shop");

    // The search is a case-blind substring match on name or note; "o" keeps two rims, one by its
    // name and one by its note, and an empty search lists all three.
    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"open", {"Open Pro"}},      // part of the name, capitals or not
        {"ANNA", {"Velocity A23"}},  // part of the note
        {"o", {"Open Pro", "Velocity A23"}},
        {"no such part", {}},
        {"", {"Mavic CXP", "Open Pro", "Velocity A23"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        p->txtSearch->setFocus();
        // Selecting all then Delete empties the field through key events, so the search reacts as
        // it does to typing.
        p->txtSearch->selectAll();
        QTest::keyClick(p->txtSearch, Qt::Key_Delete);
        QTest::keyClicks(p->txtSearch, c.typed);
        EXPECT_EQ(names(), c.shown);
    }
}

// Without the mouse: type a few letters, Down to the parts found, Enter to use
// one; Ctrl+Tab turns to the next kind from the search field too.
TEST_P(PartsWindow, TheKeyboardSearchesChoosesAndTurnsTheKinds) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 36), Rim("Velocity A23", 598, 36)});
    openParts();
    activate(p);
    p->txtSearch->setFocus();
    QTest::keyClicks(p->txtSearch, "velo");
    // Down moves the focus from the search field into the list of parts found.
    QTest::keyClick(p->txtSearch, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list());
    QTest::keyClick(list(), Qt::Key_Return);
    // Return on the list uses the only rim found, so its ERD of 598 fills the main window.
    EXPECT_EQ(w->txt_rim_dia->text(), "598");

    // Activated again so the following key presses reach this window.
    activate(p);
    p->txtSearch->setFocus();
    // Ctrl+Tab and Ctrl+PageDown turn forward, wrapping from the last tab to the first;
    // Ctrl+PageUp turns back, wrapping from the first to the last.
    QTest::keyClick(p->txtSearch, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(p->tabParts->currentIndex(), 1);
    QTest::keyClick(p->txtSearch, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(p->tabParts->currentIndex(), 2);
    QTest::keyClick(p->txtSearch, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(p->tabParts->currentIndex(), 0);
    QTest::keyClick(p->txtSearch, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(p->tabParts->currentIndex(), 2);
}

TEST_P(PartsWindow, ANoteAndTheRearTickAreKeptWhenTheBuilderMovesOn) {
    stored(QList<HubPart>{{.name = QStringLiteral("Front hub"), .holes = 32},
                          {.name = QStringLiteral("Rear hub"), .holes = 32}});
    openParts();
    showTab(1);
    choose(QStringLiteral("Front hub"));
    // The rear tick is shown on the hubs tab and starts unticked for a hub stored without it.
    EXPECT_TRUE(p->chkRear->isVisible());
    EXPECT_FALSE(p->chkRear->isChecked());
    p->txtNote->setFocus();
    QTest::keyClicks(p->txtNote, "trued twice");
    // The click on the other hub takes the focus: the note goes to the first hub.
    choose(QStringLiteral("Rear hub"));
    // The note field empties for the hub chosen next, which has no note.
    EXPECT_EQ(p->txtNote->text(), "");
    QTest::mouseClick(p->chkRear, Qt::LeftButton);
    // Hubs come back in name order, so index 0 is the hub that got the note.
    const QList<HubPart> hubs = p->library()->hubs();
    ASSERT_EQ(hubs.size(), 2);
    EXPECT_EQ(hubs[0].note, "trued twice");
    EXPECT_FALSE(hubs[0].rear);
    EXPECT_EQ(hubs[1].note, "");
    EXPECT_TRUE(hubs[1].rear);
    EXPECT_EQ(row(1)[1], "Rear");
}

// A rim with other holes than the design's spokes: Yes changes the count, No
// keeps it and fills the rest, Cancel changes nothing.
TEST_P(PartsWindow, UsingARimFillsTheRimFieldsAndAsksAboutTheSpokeCount) {
    stored(QList<RimPart>{Rim("Open Pro", 600.5, 32)});
    // Every calculation of this design says the right modulus is missing.
    w->txt_modulus2->setText(QStringLiteral("0"));
    const QString caption = w->windowTitle();
    const QString rimWas = w->txt_rim_dia->text();
    openParts();
    const struct {
        // Cancel leaves the design untouched and runs no calculation; No fills the rim but keeps
        // 36 spokes; Yes fills it and sets 32.
        MsgResult answer;
        const char* spokes;
        bool filled;
    } cases[] = {
        {MsgResult::Cancel, "36", false},
        {MsgResult::No, "36", true},
        {MsgResult::Yes, "32", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        w->txt_num_spokes->setText(QStringLiteral("36"));
        w->txt_rim_dia->setText(rimWas);
        platform.clear();
        platform.messageAnswers = {c.answer};
        click(p->cmdUse);
        ASSERT_FALSE(platform.messages.isEmpty());
        EXPECT_EQ(
            platform.messages[0].text,
            "The rim \"Open Pro\" has 32 holes; the design has 36 spokes. Change the spoke count to 32?");
        EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(w->txt_num_spokes->text(), c.spokes);
        EXPECT_EQ(w->txt_rim_dia->text(), c.filled ? dec("600.5") : rimWas);
        EXPECT_EQ(calculations("Modulus must be greater than zero"), c.filled ? 1 : 0);
        if (c.filled) {
            EXPECT_EQ(w->txt_rim_offset->text(), dec("2.5"));
            EXPECT_EQ(w->txt_shrink->text(), dec("1.25"));
            EXPECT_EQ(w->txt_rim_description->text(), "Box section");
        }
        // Using a part leaves the main window's title unchanged.
        EXPECT_EQ(w->windowTitle(), caption);
    }
    // The same count asks nothing; Enter on the list uses the part too.
    platform.clear();
    // After the Yes case the design already has 32 spokes, matching the rim, so no question is
    // asked.
    w->txt_rim_dia->setText(rimWas);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(w->txt_rim_dia->text(), dec("600.5"));
    EXPECT_EQ(calculations("Modulus must be greater than zero"), 1);
    // The single message is the calculation's own; no spoke count question came.
    EXPECT_EQ(platform.messages.size(), 1);
}

TEST_P(PartsWindow, UsingAHubFillsBothSidesAndItsCountAsked) {
    stored(QList<HubPart>{{.name = QStringLiteral("Deore"),
                           .rear = true,
                           .holes = 32,
                           .flangeDistance = {33.5, 21},
                           .flangeDiameter = {58, 46.5},
                           .flangeHoleDiameter = {2.5, 2.4},
                           .description = QStringLiteral("FH-M525")}});
    w->txt_modulus2->setText(QStringLiteral("0"));
    const QString caption = w->windowTitle();
    openParts();
    showTab(1);
    platform.clear();
    platform.messageAnswers = {MsgResult::Yes};
    // A double-click: the first click, then the second.
    const QPoint at = placeOf(QStringLiteral("Deore"));
    // A single click only chooses the hub and asks nothing.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(platform.messages.isEmpty());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_FALSE(platform.messages.isEmpty());
    EXPECT_EQ(platform.messages[0].text,
              "The hub \"Deore\" has 32 holes; the design has 36 spokes. Change the spoke count to 32?");
    // Each side's value comes from the matching index of the stored pair: index 0 fills the left
    // field, index 1 the field ending in 2.
    const struct {
        NumericField* field;
        QString text;
    } filled[] = {
        {w->txt_num_spokes, "32"},
        {w->txt_hub_half_width, dec("33.5")},
        {w->txt_hub_half_width2, "21"},
        {w->txt_flange_dia, "58"},
        {w->txt_flange_dia2, dec("46.5")},
        {w->txt_flange_hole_dia, dec("2.5")},
        {w->txt_flange_hole_dia2, dec("2.4")},
    };
    for (const auto& f : filled) EXPECT_EQ(f.field->text(), f.text) << f.field->objectName().toStdString();
    EXPECT_EQ(w->txt_hub_description->text(), "FH-M525");
    EXPECT_TRUE(w->opt_rear->isChecked());
    EXPECT_EQ(calculations("Modulus must be greater than zero"), 1);
    EXPECT_EQ(w->windowTitle(), caption);
}

TEST_P(PartsWindow, SpokesFillBothSidesOrTheSideChosenAndTheTensionChecksDensity) {
    stored(QList<SpokePart>{{.name = QStringLiteral("Sapim Race"),
                             .diameter = 1.8,
                             .endDiameter = 2.2,
                             .modulus = 205,
                             .density = 7.9}});
    // Opened first so the test can see the part's density reach the tension check window.
    auto* check = openTool<frmTensionCheck>("frmTensionCheck");
    ASSERT_NE(check, nullptr);
    // An odd count makes every calculation say so, which counts the calculations run.
    w->txt_num_spokes->setText(QStringLiteral("37"));  // every calculation says so
    const QString caption = w->windowTitle();
    openParts();
    showTab(2);
    // The left side's texts are written into both sides before each case, so any field the part
    // did not fill still shows them.
    const QString before[] = {w->txt_dia->text(), w->txtSpokeEndDia->text(), w->txt_modulus->text()};
    const struct {
        int side;
        bool left, right;
    } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        w->txt_dia->setText(before[0]);
        w->txtSpokeEndDia->setText(before[1]);
        w->txt_modulus->setText(before[2]);
        w->txt_dia2->setText(before[0]);
        w->txtSpokeEndDia2->setText(before[1]);
        w->txt_modulus2->setText(before[2]);
        QTest::mouseClick(p->optSpokeSide[std::size_t(c.side)], Qt::LeftButton);
        platform.clear();
        click(p->cmdUse);
        EXPECT_EQ(w->txt_dia->text(), c.left ? dec("1.8") : before[0]);
        EXPECT_EQ(w->txtSpokeEndDia->text(), c.left ? dec("2.2") : before[1]);
        EXPECT_EQ(w->txt_modulus->text(), c.left ? "205" : before[2]);
        EXPECT_EQ(w->txt_dia2->text(), c.right ? dec("1.8") : before[0]);
        EXPECT_EQ(w->txtSpokeEndDia2->text(), c.right ? dec("2.2") : before[1]);
        EXPECT_EQ(w->txt_modulus2->text(), c.right ? "205" : before[2]);
        EXPECT_EQ(calculations("Odd number of spokes not allowed!"), 1);
        // The density goes to the tension check and the tension log whichever side is chosen.
        EXPECT_EQ(check->txtDensity->text(), dec("7.9"));
        EXPECT_EQ(w->tensionLog().density, 7.9);
        EXPECT_EQ(w->windowTitle(), caption);
    }
}

TEST_P(PartsWindow, RenameAsksTheNewNameAndDeleteAsksFirst) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 32), Rim("Mavic CXP", 600, 36)});
    openParts();
    choose(QStringLiteral("Open Pro"));
    // The spaces round the answer are trimmed before the name is stored.
    platform.textAnswers.push_back(QStringLiteral("  Open Pro silver "));
    click(p->cmdRename);
    ASSERT_EQ(platform.textQuestions.size(), 1);
    EXPECT_EQ(platform.textQuestions[0].prompt, "New name of \"Open Pro\":");
    EXPECT_EQ(platform.textQuestions[0].initial, "Open Pro");
    EXPECT_EQ(names(), (QStringList{"Mavic CXP", "Open Pro silver"}));
    EXPECT_EQ(p->selectedName(), "Open Pro silver");

    const struct {
        MsgResult answer;
        QStringList left;
    } cases[] = {{MsgResult::No, {"Mavic CXP", "Open Pro silver"}}, {MsgResult::Yes, {"Mavic CXP"}}};
    for (const auto& c : cases) {
        platform.clear();
        platform.messageAnswers = {c.answer};
        click(p->cmdDelete);
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.lastMessage(), "Delete \"Open Pro silver\" from the library?");
        EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(names(), c.left);
        // The library's own count follows the list, so No writes nothing and Yes deletes from the
        // file.
        EXPECT_EQ(p->library()->rims().size(), c.left.size());
    }
}

// The search still holds the old name: the part renamed stays on show and
// chosen until the builder searches again.
TEST_P(PartsWindow, APartRenamedStaysOnShowAndChosenWhateverTheSearch) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 32), Rim("Open Sport", 600, 36), Rim("Mavic CXP", 600, 36)});
    openParts();
    QTest::keyClicks(p->txtSearch, "open");
    choose(QStringLiteral("Open Sport"));
    platform.textAnswers.push_back(QStringLiteral("Box rim"));
    click(p->cmdRename);
    // The renamed part no longer holds "open" yet stays listed and chosen while the search text is
    // unchanged.
    EXPECT_EQ(names(), (QStringList{"Box rim", "Open Pro"}));
    EXPECT_EQ(p->selectedName(), "Box rim");
    EXPECT_EQ(p->txtSearch->text(), "open");
    // A space then Backspace leaves the same text but runs the search again, which drops the
    // renamed part.
    QTest::keyClick(p->txtSearch, Qt::Key_Space);
    QTest::keyClick(p->txtSearch, Qt::Key_Backspace);
    EXPECT_EQ(names(), QStringList{"Open Pro"});
}

// Every figure's heading names its unit.
TEST_P(PartsWindow, EachKindsHeadingsCarryTheirUnits) {
    openParts();
    const struct {
        int tab;
        QStringList headings;
    } cases[] = {
        {0, {"Name", "ERD (mm)", "Offset (mm)", "Shrinkage (mm)", "Holes", "Description", "Note"}},
        {1,
         {"Name", "Hub", "Holes", "Left centre to flange (mm)", "Right centre to flange (mm)",
          "Left flange diameter (mm)", "Right flange diameter (mm)", "Left hole diameter (mm)",
          "Right hole diameter (mm)", "Description", "Note"}},
        {2,
         {"Name", "Diameter (mm)", "End diameter (mm)", "Modulus (GPa)",
          QString::fromUtf8("Density (g/cm\u00b3)"), "Note"}},
    };
    for (const auto& c : cases) {
        showTab(c.tab);
        EXPECT_EQ(headings(), c.headings);
    }
}

TEST_P(PartsWindow, AddingUnderANameThatExistsAsksToReplaceAndKeepsTheNote) {
    RimPart old = Rim("Open Pro", 598, 32);
    old.note = QStringLiteral("measured twice");
    stored(QList<RimPart>{old});
    openParts();
    const struct {
        MsgResult answer;
        double erd;
    } cases[] = {{MsgResult::No, 598}, {MsgResult::Yes, 602}};
    for (const auto& c : cases) {
        platform.clear();
        platform.messageAnswers = {c.answer};
        addFromDesign(QStringLiteral("Open Pro"));
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.lastMessage(), "A part called \"Open Pro\" exists already. Replace it?");
        const QList<RimPart> rims = p->library()->rims();
        ASSERT_EQ(rims.size(), 1);
        EXPECT_EQ(rims[0].erd, c.erd);
        EXPECT_EQ(rims[0].note, "measured twice");
    }
}

TEST_P(PartsWindow, ImportCountsNewChangedAndUnchangedAndAsksFirst) {
    // Unchanged, changed in ERD and note, and new: one part of each kind for the counts in the
    // question.
    const RimPart same = Rim("Same", 600, 32);
    RimPart changed = Rim("Changed", 590, 32);
    stored(QList<RimPart>{same, changed});
    changed.erd = 591;
    changed.note = QStringLiteral("re-measured");
    const QList<RimPart> file = {same, changed, Rim("New", 622, 28)};
    const QString path = dir.root.filePath(QStringLiteral("colleague.csv"));
    WriteFileBytes(path, RimsCsv(file));
    openParts();

    platform.fileAnswers = {path};
    // The first import is refused at the question, so the list stays as stored.
    platform.messageAnswers = {MsgResult::No};
    click(p->cmdImport);
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(platform.fileDialogs[0].filter, "CSV files (*.csv)");
    EXPECT_EQ(platform.lastMessage(), "1 new, 1 changed, 1 unchanged parts. Import them?");
    EXPECT_EQ(names(), (QStringList{"Changed", "Same"}));

    platform.fileAnswers = {path};
    platform.messageAnswers = {MsgResult::Yes};
    click(p->cmdImport);
    EXPECT_EQ(names(), (QStringList{"Changed", "New", "Same"}));
    // Rims come in name order, so index 0 is the changed rim with its new ERD.
    EXPECT_EQ(p->library()->rims()[0].erd, 591);
    // The part chosen takes the file's note too; the note field shows it.
    EXPECT_EQ(p->selectedName(), "Changed");
    EXPECT_EQ(p->library()->rims()[0].note, "re-measured");
    EXPECT_EQ(p->txtNote->text(), "re-measured");

    platform.clear();
    platform.fileAnswers = {path};
    click(p->cmdImport);
    ASSERT_EQ(platform.messages.size(), 1);
    // When every part matches the library, a single message says so and no question is asked.
    EXPECT_EQ(platform.lastMessage(), "Nothing to import: all 3 parts are in the library already.");

    // A file of the header row alone.
    WriteFileBytes(path, RimsCsv({}));
    // A header-only file reads without error, so the refusal below is about having no parts, not
    // about reading.
    ASSERT_TRUE(ReadPartsCsv(PartKind::Rim, RimsCsv({})).ok);
    platform.clear();
    platform.fileAnswers = {path};
    click(p->cmdImport);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), "The file holds no parts: nothing to import.");

    // One bad row refuses the whole file with the reader's own message.
    QByteArray bad = RimsCsv({Rim("Other", 610, 32), Rim("Faulty", 610, 32)});
    // QByteArray::replace changes every occurrence, so both rows get a number field that cannot be
    // read.
    bad.replace("610", "lots");
    WriteFileBytes(path, bad);
    const QString refusal = ReadPartsCsv(PartKind::Rim, bad).message;
    ASSERT_FALSE(refusal.isEmpty());
    platform.clear();
    platform.fileAnswers = {path};
    click(p->cmdImport);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), refusal);
    // The refused file changes nothing in the list.
    EXPECT_EQ(names(), (QStringList{"Changed", "New", "Same"}));
}

TEST_P(PartsWindow, ExportWritesEveryPartOfTheTabsKindWhateverTheSearchShows) {
    stored(QList<SpokePart>{
        {.name = QStringLiteral("Sapim Race"), .diameter = 1.8, .endDiameter = 2, .modulus = 210},
        {.name = QStringLiteral("DT Comp"), .diameter = 1.8, .endDiameter = 2, .modulus = 205}});
    // A rim is stored too, to show that only the spokes tab's kind is exported.
    stored(QList<RimPart>{Rim("Open Pro", 602, 32)});
    openParts();
    showTab(2);
    QTest::keyClicks(p->txtSearch, "sapim");
    ASSERT_EQ(names(), QStringList{"Sapim Race"});
    const QString path = dir.root.filePath(QStringLiteral("mine.csv"));
    platform.fileAnswers = {path};
    click(p->cmdExport);
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_TRUE(platform.fileDialogs[0].save);
    // The save dialog proposes a file named after the kind.
    EXPECT_EQ(platform.fileDialogs[0].fileName, "spokes.csv");
    EXPECT_EQ(platform.fileDialogs[0].filter, "CSV files (*.csv)");
    // The file holds both spokes although the search shows one.
    EXPECT_EQ(FileBytes(path), SpokesCsv(p->library()->spokes()));
    EXPECT_EQ(ReadPartsCsv(PartKind::Spoke, FileBytes(path)).spokes.size(), 2);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// A file that is no library: the window says so, keeps its hands off the file,
// and the main window calculates as ever.
TEST_P(PartsWindow, ADamagedLibraryIsLeftAsItIsAndTheProgramWorksOn) {
    // 200 lines of text make a file several pages long that is not a library.
    const QByteArray junk = QByteArray("These are the builder's notes, not a library.\n").repeated(200);
    WriteFileBytes(partsFile(), junk);
    openParts();
    ASSERT_NE(p->library(), nullptr);
    EXPECT_EQ(p->library()->state(), LibraryState::Closed);
    EXPECT_TRUE(p->lblNotice->isVisible());
    EXPECT_FALSE(p->lblNotice->text().isEmpty());
    // The notice shows the library's own message.
    EXPECT_EQ(p->lblNotice->text(), p->library()->message());
    for (QPushButton* command :
         {p->cmdUse, p->cmdAdd, p->cmdRename, p->cmdDelete, p->cmdImport, p->cmdExport})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // Close is the only command left enabled.
    EXPECT_TRUE(p->cmdClose->isEnabled());
    owner->unload(p);
    // After unloading the window the file is byte for byte as written.
    EXPECT_EQ(FileBytes(partsFile()), junk);

    w->txt_rim_dia->setText(QStringLiteral("600"));
    w->cmd_calc_Click();
    // The main window calculates with the library closed.
    EXPECT_TRUE(w->designCalculates());
    EXPECT_FALSE(w->lbl_spoke_len->text().isEmpty());
}

// A library cut short: the window offers to read what is left, in a few
// words with SQLite's own folded away; read-only it lists the parts that read
// back whole, says how many did not, uses and exports parts and changes nothing.
TEST_P(PartsWindow, ADamagedLibraryThatCanBeReadIsOfferedReadOnly) {
    QList<RimPart> rims;
    for (int i = 0; i < 400; ++i)
        rims << Rim(QStringLiteral("Rim %1 ").arg(i) + QString(60, QLatin1Char('n')), 600, 36);
    stored(rims);
    stored(QList<HubPart>{{.name = QStringLiteral("Deore"), .holes = 36, .flangeDistance = {30, 20}}});
    QByteArray bytes = FileBytes(partsFile());
    ASSERT_GT(bytes.size(), 16 * 4096);
    CutInsideLastPageOfRows(bytes);
    WriteFileBytes(partsFile(), bytes);

    const struct {
        MsgResult answer;
        LibraryState state;
    } cases[] = {{MsgResult::No, LibraryState::Closed}, {MsgResult::Yes, LibraryState::ReadOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        platform.clear();
        platform.messageAnswers = {c.answer};
        // Each case opens the window afresh, since the previous case unloaded it, so the question
        // is asked again.
        openParts();
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.lastMessage(), "The parts library " + partsFile() +
                                              " cannot be read: the file is damaged.\n\nOpen it read-only?");
        // The message details are not empty.
        EXPECT_FALSE(platform.messages[0].details.isEmpty());
        EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(p->library()->state(), c.state);
        const bool reading = c.state == LibraryState::ReadOnly;
        // Only meaningful when reading; with a closed library the list is empty.
        const qsizetype lost = rims.size() - names().size();
        // The count of rows that did not read back whole follows the library's message.
        EXPECT_EQ(p->lblNotice->text(), reading ? p->library()->message() + " " + p->library()->readProblem()
                                                : p->library()->message());
        for (const QString& name : names())
            EXPECT_TRUE(name.startsWith(QStringLiteral("Rim "))) << name.toStdString();
        if (reading) {
            // The read problem starts with the count of rims missing from the list.
            EXPECT_TRUE(p->library()->readProblem().startsWith(QStringLiteral("%1 rim").arg(lost)));
            EXPECT_GT(lost, 0);
            EXPECT_LT(lost, rims.size());
            // What is listed is what is exported, and read back whole.
            const QString csv = dir.root.filePath(QStringLiteral("rescued.csv"));
            platform.fileAnswers = {csv};
            click(p->cmdExport);
            const PartsCsvRead again = ReadPartsCsv(PartKind::Rim, FileBytes(csv));
            ASSERT_TRUE(again.ok) << again.message.toStdString();
            EXPECT_EQ(again.rims.size(), names().size());
            // Every exported rim equals one of those stored, so no row is listed in part.
            for (const RimPart& r : again.rims) EXPECT_TRUE(rims.contains(r)) << r.name.toStdString();
        }
        showTab(1);
        EXPECT_EQ(names(), reading ? QStringList{"Deore"} : QStringList{});
        // Use and Export work only when the library was opened read-only.
        EXPECT_EQ(p->cmdUse->isEnabled(), reading);
        EXPECT_EQ(p->cmdExport->isEnabled(), reading);
        for (QPushButton* command : {p->cmdAdd, p->cmdRename, p->cmdDelete, p->cmdImport})
            EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
        // The rear tick and note field cannot change a read-only library either.
        EXPECT_FALSE(p->chkRear->isEnabled());
        EXPECT_TRUE(p->txtNote->isReadOnly());
        if (reading) {
            click(p->cmdUse);
            EXPECT_EQ(w->txt_hub_half_width->text(), "30");
        }
        owner->unload(p);
        // Reading, using and exporting wrote nothing to the file.
        EXPECT_EQ(FileBytes(partsFile()), bytes);
    }
}

// Another Lacetrove in the middle of a change: the window's change waits, then
// says so, and the part stays.
TEST_P(PartsWindow, AChangeWhileAnotherProgramHoldsTheLibraryIsRefusedWithItsMessage) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 32)});
    openParts();
    const QString connection = QStringLiteral("another program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        other.setDatabaseName(partsFile());
        ASSERT_TRUE(other.open());
        // An immediate transaction lets the window read but not write, so only the delete is
        // refused.
        QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));
        platform.clear();
        platform.messageAnswers = {MsgResult::Yes};
        click(p->cmdDelete);
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // The first message is the delete question; the second is the refusal.
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[1].text, kLocked);
    EXPECT_EQ(platform.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(names(), QStringList{"Open Pro"});
    EXPECT_EQ(p->library()->rims().size(), 1);
}

// Another program writing the file keeps everyone else from reading it: the
// window waits once, painting meanwhile, says so, keeps the parts as last
// read with nothing to change them, and comes back by itself once the file is free.
TEST_P(PartsWindow, ALibraryHeldFromReadingKeepsItsPartsOnShowAndComesBack) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 32), Rim("Mavic CXP", 600, 36)});
    openParts();
    ASSERT_EQ(names(), (QStringList{"Mavic CXP", "Open Pro"}));
    HeldFile other(partsFile());

    // Once the name is asked the window waits for the file: the list, asked
    // to paint again and again meanwhile, paints before the message comes.
    PaintCount paints(list()->viewport());
    int paintsWhenAsked = -1;
    QTimer ticker;
    ticker.setInterval(10);
    // Every 10 ms after the question it notes the paint count once and asks for a repaint.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (platform.textQuestions.isEmpty()) return;
        if (paintsWhenAsked < 0) paintsWhenAsked = paints.count;
        list()->viewport()->update();
    });
    bool paintedWhileWaiting = false;
    // Runs as the message shows: paints grown since the question prove events were handled during
    // the wait.
    platform.whileMessageShows = [&](const QString&) {
        paintedWhileWaiting = paintsWhenAsked >= 0 && paints.count > paintsWhenAsked;
    };
    platform.clear();
    ticker.start();
    addFromDesign(QStringLiteral("New rim"));
    ticker.stop();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(), kLocked);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(paintedWhileWaiting);

    EXPECT_EQ(names(), (QStringList{"Mavic CXP", "Open Pro"}));
    EXPECT_TRUE(p->lblNotice->isVisible());
    EXPECT_EQ(p->lblNotice->text(), kHeldLists);
    for (QPushButton* command : {p->cmdAdd, p->cmdRename, p->cmdDelete, p->cmdImport, p->cmdExport})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // Use stays enabled, since parts already read can still go into the design.
    EXPECT_TRUE(p->cmdUse->isEnabled());
    EXPECT_TRUE(p->txtNote->isReadOnly());

    other.release();
    // Polled because the window retries on its own once the file is free, with no click.
    EXPECT_TRUE(QTest::qWaitFor([this] { return p->cmdAdd->isEnabled(); }));
    EXPECT_FALSE(p->lblNotice->isVisible());
    EXPECT_EQ(names(), (QStringList{"Mavic CXP", "Open Pro"}));
    platform.clear();
    addFromDesign(QStringLiteral("New rim"));
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    // The new rim sorts between the two already stored.
    EXPECT_EQ(names(), (QStringList{"Mavic CXP", "New rim", "Open Pro"}));
}

// Held as the window opens: it says so, and opens the library once it is free.
TEST_P(PartsWindow, ALibraryHeldAsTheWindowOpensIsOpenedOnceFree) {
    stored(QList<RimPart>{Rim("Open Pro", 602, 32)});
    HeldFile other(partsFile());
    openParts();
    // The held file at opening gives only the notice, with no message box.
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(p->library()->state(), LibraryState::Closed);
    EXPECT_EQ(p->lblNotice->text(), kHeldNow);
    EXPECT_TRUE(names().isEmpty());
    for (QPushButton* command : {p->cmdAdd, p->cmdImport, p->cmdExport})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    other.release();
    // Polled until the library opens by itself after release.
    EXPECT_TRUE(QTest::qWaitFor([this] { return p->library()->state() == LibraryState::ReadWrite; }));
    EXPECT_FALSE(p->lblNotice->isVisible());
    EXPECT_EQ(names(), QStringList{"Open Pro"});
    EXPECT_TRUE(p->cmdAdd->isEnabled());
}

// The window reopens where it was closed, at the size it had.
TEST_P(PartsWindow, ItsPlaceAndSizeAreKeptInTheSettingsFile) {
    openParts();
    p->move(230, 120);
    p->resize(880, 560);
    // Lets the move and resize take effect before the geometry is read.
    QCoreApplication::processEvents();
    const QRect was = p->geometry();
    // Unloading writes the geometry to the settings file.
    owner->unload(p);
    const IniFile ini(owner->globals().IniFilePath);
    for (const char* key : {"Top", "Left", "Width", "Height"})
        EXPECT_FALSE(ini.read(QStringLiteral("Parts Library"), QString::fromLatin1(key), QString()).isEmpty())
            << key;
    EXPECT_EQ(openParts()->geometry(), was);
}

// Every PartsWindow test runs once with each of these locales.
INSTANTIATE_TEST_SUITE_P(Locales, PartsWindow, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

}  // namespace
