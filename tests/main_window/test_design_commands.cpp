// The main window's Load and Save commands, the shipped default design, the
// side commands of the Edit menu and values dragged between controls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

#include "document/default_design.h"
#include "document/design_file.h"
#include "file_bytes.h"
#include "main_window_harness.h"
#include "value_drag_driver.h"
#include "widgets/value_drag.h"

namespace {

// Joins every value of a design, including both sides' eight values each, into one string. A
// failed comparison then prints every value, and the front and rear flags appear as 0 or 1.
std::string describe(const WheelDesign& d) {
    QStringList parts = {d.rimDescription,
                         d.rimDiameter,
                         d.rimShrinkage,
                         d.spokeCount,
                         d.hubDescription,
                         QString::number(d.isFront),
                         QString::number(d.isRear),
                         d.tension,
                         d.comments};
    for (const SideSpec* s : {&d.left, &d.right})
        parts << s->centreToFlange << s->flangeDiameter << s->flangeHoleDiameter << s->modulus
              << s->spokeDiameter << s->spokeArea << s->spokeEndDiameter << QString::number(s->crossPattern);
    return parts.join(QStringLiteral(" | ")).toStdString();
}

class DesignCommands : public ::testing::Test, protected MainWindowHarness {
  protected:
    // Only the program folder is made here. Each test opens the window itself, because some tests
    // need a design file in place before start-up.
    void SetUp() override { QDir().mkpath(dir.path()); }
    void TearDown() override { close(); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Start-up may record messages, for example when no default.spk exists. Clearing the record
    // leaves only what the test itself causes.
    void openWindow() {
        ASSERT_NE(open(), nullptr);
        platform.clear();
    }

    // A design whose sides differ everywhere, with texts that need quoting.
    void enterTwoSidedDesign() {
        // The sides differ in modulus, spoke diameter, spoke end and cross pattern. The rim
        // description holds a comma and the hub description holds double quotes, so both need
        // quoting in the file.
        enterWorkedExample();
        w->txt_rim_description->setText(QStringLiteral("Rim, 36 holes"));
        w->txt_hub_description->setText(QStringLiteral("\"Old\" hub"));
        w->txt_modulus->setText(QStringLiteral("200"));
        w->txt_dia2->setText(QStringLiteral("2"));
        w->txt_shrink->setText(QStringLiteral("0"));
        w->txtSpokeEndDia->setText(dec("3.5"));
        w->txtSpokeEndDia2->setText(dec("3.6"));
        w->opt_rear->setChecked(true);
        w->txt_comments->setPlainText(QStringLiteral("Front wheel, spare\nsecond line"));
        setCrossPatterns(2, 4);
        platform.clear();
    }
};

TEST_F(DesignCommands, ShippedDefaultGivesAFullCalculationAtTheFirstStart) {
    const QString path = file("default.spk");
    // The default design is written into the program folder before the window opens, so start-up
    // loads it.
    ASSERT_EQ(WriteDefaultDesignFile(path), DesignWriteStatus::Ok);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->windowTitle(), DesignCaption(path));
    EXPECT_EQ(w->txt_rim_dia->text(), "602");
    EXPECT_EQ(w->txt_dia->text(), "2");
    EXPECT_TRUE(w->opt_rear->isChecked());
    EXPECT_EQ(w->lst_cross_pattern2->currentIndex(), 3);
    // 290.71 and 288.98 mm to cut.
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "18 off, 290.7 mm spokes.");
    EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), "18 off, 289.0 mm spokes.");
    EXPECT_TRUE(w->lbl_elongation2->isVisibleTo(w));
    // The shipped design also carries the calculator settings, and loading it sets the rim modulus
    // to 70.
    EXPECT_EQ(owner->calculatorSettings().rimModulus, 70.0f);
    // The drive side, which balances the dish, stays within what a rim takes.
    const double driveSide = owner->numbers().clean(w->lbl_tension_N_rhs->text());
    EXPECT_GE(driveSide, 1100) << w->lbl_tension_N_rhs->text().toStdString();
    EXPECT_LE(driveSide, 1200) << w->lbl_tension_N_rhs->text().toStdString();

    // The file the build places beside the program is the writer's, byte for byte.
    EXPECT_EQ(FileBytes(QStringLiteral(LACETROVE_SHIPPED_DESIGN)), FileBytes(path));
}

TEST_F(DesignCommands, SaveAndLoadThroughTheDialogsBringTheDesignBack) {
    openWindow();
    enterTwoSidedDesign();
    // The remembered calculator settings are saved with the design. Loading must bring back 70.3
    // after the value is changed to 1 further down.
    owner->calculatorSettings().rimModulus = 70.3f;
    const WheelDesign saved = w->designFromFields();
    w->cmd_calc_Click();
    const QString result = w->lbl_corrected_spoke_len->text();
    const QString path = file("Road Wheel.spk");

    // Each entry in fileAnswers answers the next file dialog, which here is the one the Save click
    // opens.
    platform.fileAnswers.push_back(path);
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    const auto& dialog = platform.fileDialogs[0];
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.title, "Save File");
    // The dialog offers default.spk, the path named at start-up, even though no file by that name
    // exists in the folder.
    EXPECT_EQ(dialog.fileName, file("default.spk"));  // the file start-up named
    EXPECT_EQ(dialog.filter, "(*.spk)");
    EXPECT_EQ(dialog.defaultSuffix, "spk");
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(w->windowTitle(), "Lacetrove     " + path.toLower());
    // The saved file starts with the program's header line, ended by CR LF.
    EXPECT_TRUE(FileBytes(path).startsWith("Lacetrove 0.300\r\n"));

    // Everything changes, then the design comes back.
    setCrossPatterns(5, 6);
    // Every kind of state is disturbed: fields, the cross patterns, the comments, the front or
    // rear choice, the calculator settings, the result label and the current path. Each must come
    // back from the file alone.
    for (NumericField* f : {w->txt_rim_dia, w->txt_modulus, w->txt_hub_half_width2, w->txtSpokeEndDia2})
        f->setText(QStringLiteral("1"));
    w->txt_comments->clear();
    w->opt_front->setChecked(true);
    owner->calculatorSettings().rimModulus = 1;
    w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
    owner->globals().DesignFilePath = file("other.spk");

    platform.fileAnswers.push_back(path);
    QTest::mouseClick(w->cmd_load, Qt::LeftButton);
    ASSERT_EQ(platform.fileDialogs.size(), 2);
    EXPECT_FALSE(platform.fileDialogs[1].save);
    EXPECT_EQ(platform.fileDialogs[1].title, "Open File");
    // The Open dialog starts at the current DesignFilePath, which the test set to other.spk.
    EXPECT_EQ(platform.fileDialogs[1].fileName, file("other.spk"));
    EXPECT_EQ(platform.fileDialogs[1].defaultSuffix, "spk");
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(describe(w->designFromFields()), describe(saved));
    EXPECT_EQ(owner->calculatorSettings().rimModulus, 70.3f);
    EXPECT_EQ(w->windowTitle(), "Lacetrove     " + path.toLower());
    EXPECT_EQ(owner->globals().DesignFilePath, path);
    // The load recalculates, so the stale label again shows the result from before the save.
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), result);
}

// The readings taken on the wheel travel with its design: Load replaces them
// (a file without any empties them), Save writes them.
TEST_F(DesignCommands, TheTensionLogIsLoadedAndSavedWithTheDesign) {
    openWindow();
    enterWorkedExample();
    const QString sep = owner->numbers().separator();
    WheelDesign logged = w->designFromFields();
    logged.tensionLog.firstSide = TensionSide::Right;
    // Two rounds of readings, each with one side left empty as std::nullopt. Empty readings must
    // survive a write and a read.
    logged.tensionLog.rounds = {{1000, 800, std::nullopt}, {1010, std::nullopt, 905.5}};
    const QString withLog = file("logged.spk"), without = file("plain.spk"), saved = file("saved.spk");
    // Both files are made with the writer directly and not through the window, so only the Load
    // path is tested on them.
    ASSERT_EQ(::WriteDesignFile(withLog, logged, w->calculatorFieldsFromWindows(), sep),
              DesignWriteStatus::Ok);
    ASSERT_EQ(::WriteDesignFile(without, w->designFromFields(), w->calculatorFieldsFromWindows(), sep),
              DesignWriteStatus::Ok);

    platform.fileAnswers.push_back(withLog);
    QTest::mouseClick(w->cmd_load, Qt::LeftButton);
    EXPECT_EQ(w->tensionLog(), logged.tensionLog);

    platform.fileAnswers.push_back(saved);
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    const DesignReadResult back = ReadDesignFile(saved, sep);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.design.tensionLog, logged.tensionLog);

    platform.fileAnswers.push_back(without);
    QTest::mouseClick(w->cmd_load, Qt::LeftButton);
    // Loading a file without readings leaves an empty log, not the readings from the file before.
    EXPECT_EQ(w->tensionLog(), TensionLog());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
}

TEST_F(DesignCommands, SaveTakesTheCalculatorWindowsFieldsOpenOrUnseen) {
    openWindow();
    enterWorkedExample();
    CalculatorSettings& remembered = owner->calculatorSettings();
    remembered.rimModulus = 70;
    remembered.rimArea = 80;
    const QString path = file("calc.spk");
    const auto saved = [&] {
        platform.fileAnswers.push_back(path);
        QTest::mouseClick(w->cmd_save, Qt::LeftButton);
        const DesignReadResult r = ReadDesignFile(path, sep());
        EXPECT_TRUE(r.ok());
        return r.calculators;
    };

    // An open window: its fields as they stand, typed values included.
    Form* rim = owner->load(QStringLiteral("frm_rim_compression"));
    ASSERT_NE(rim, nullptr);
    rim->show();
    auto* modulus = rim->findChild<QLineEdit*>(QStringLiteral("txt_modulus"));
    ASSERT_NE(modulus, nullptr);
    // dec writes 72.5 with the program's decimal separator, as a user would type it.
    modulus->setText(dec("72.5"));
    EXPECT_EQ(saved().rimModulus, 72.5f);
    EXPECT_EQ(remembered.rimModulus, 70.0f);  // typed values are not remembered

    // A window that is not open gives the remembered values as it would show them.
    owner->unload(rim);
    remembered.rimModulus = 60;
    const CalculatorSettings unseen = saved();
    EXPECT_EQ(unseen.rimModulus, 60.0f);
    EXPECT_EQ(unseen.rimArea, 80.0f);
    // Saving prepares the closed calculators without leaving either window loaded.
    EXPECT_EQ(owner->find(QStringLiteral("frm_rim_compression")), nullptr);
    EXPECT_EQ(owner->find(QStringLiteral("frm_diameter")), nullptr);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
}

// Save writes a calculator that is not open as it would open with the
// remembered values, without opening it: no window comes and goes, and a
// rim it cannot work with makes no beep.
TEST_F(DesignCommands, SaveLeavesClosedCalculatorsClosedAndWritesWhatTheyWouldShow) {
    openWindow();
    enterWorkedExample();
    const char* const calculators[] = {"frm_diameter", "frm_rim_compression", "frm_expansion"};
    const auto save = [&](const QString& path) {
        platform.fileAnswers.push_back(path);
        QTest::mouseClick(w->cmd_save, Qt::LeftButton);
        return FileBytes(path);
    };
    struct Case {
        const char* what;
        CalculatorSettings remembered;
    };
    // Fields not named in an initializer keep CalculatorSettings' own member defaults. The first
    // case is all defaults.
    const Case cases[] = {
        {"nothing remembered", {}},
        {"a rim without area",
         {.rimCircumference = 1950.5, .rimOffset = 2.3f, .measuringSpoke1 = 300, .rimModulus = 70}},
        {"the circumference method", {.circumferenceMethod = -1, .rimArea = 80}},
        {"both methods flagged", {.overlapMethod = -1, .circumferenceMethod = -1}},
        {"the overlap method and the rest",
         {.overlapMethod = -1,
          .measuringSpoke1 = 300.25,
          .measuringSpoke2 = 301,
          .rimModulus = 70.3f,
          .rimArea = 0.000023f,
          .temperatureRise = 30,
          .rimExpansionCoefficient = 0.000023f,
          .spokeExpansionCoefficient = 0.000012f}},
    };
    for (const Case& c : cases) {
        // Each case replaces all the remembered settings, so no value from the case before carries
        // over.
        owner->calculatorSettings() = c.remembered;
        platform.clear();
        const QByteArray closed = save(file("closed.spk"));
        EXPECT_EQ(platform.beeps, 0) << c.what;
        EXPECT_TRUE(platform.messages.isEmpty()) << c.what << platform.lastMessage().toStdString();

        // The same bytes as with each window loaded and its fields read.
        for (const char* name : calculators) ASSERT_NE(owner->load(QString::fromLatin1(name)), nullptr);
        EXPECT_EQ(closed, save(file("loaded.spk"))) << c.what;
        // The windows are unloaded and their deferred deletes run, so the next case starts with
        // every calculator closed.
        for (const char* name : calculators) owner->unload(QString::fromLatin1(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DesignCommands, CancelledOrRefusedSaveOpensNoFile) {
    openWindow();
    enterWorkedExample();
    // Cancel in the dialog: nothing happens.
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    EXPECT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(w->windowTitle(), "Lacetrove");
    EXPECT_EQ(owner->globals().DesignFilePath, file("default.spk"));

    // An odd spoke count: the rule's message and no dialog at all.
    platform.clear();
    // With 35 spokes the save stops at the spoke rule before any dialog opens. The queued answer
    // is never used, and no file is made.
    w->txt_num_spokes->setText(QStringLiteral("35"));
    platform.fileAnswers.push_back(file("odd.spk"));
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    EXPECT_TRUE(platform.fileDialogs.isEmpty());
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].text.startsWith("Odd number of spokes not allowed!"))
        << platform.lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(file("odd.spk")));
}

TEST_F(DesignCommands, SaveOntoAReadOnlyFileKeepsItAndSaysSo) {
    openWindow();
    enterWorkedExample();
    const QString path = file("kept.spk");
    const QByteArray old = "Lacetrove 0.300\r\nsaved before\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // Only read permissions are left, so opening the file for writing fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // A rim the rim compression window can work with, so preparing it unseen stays quiet.
    owner->calculatorSettings().rimModulus = 70;
    owner->calculatorSettings().rimArea = 80;
    platform.fileAnswers.push_back(path);
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(platform.events, QStringList({"beep", "message:Error saving " + path}));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(w->windowTitle(), "Lacetrove");
    // The chosen path becomes the current path even though the save failed, while the title keeps
    // no file name.
    EXPECT_EQ(owner->globals().DesignFilePath, path);
}

// Also run as an unprivileged user, where a read-only folder really refuses.
TEST_F(DesignCommands, SaveIntoAReadOnlyFolderMakesNoNewFileButRewritesAWritableOne) {
    openWindow();
    enterWorkedExample();
    const QString folder = file("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/wheel.spk";
    const QString fresh = folder + "/new.spk";
    WriteFileBytes(path, "Lacetrove 0.300\r\nsaved before\r\n");
    // With read and execute but no write permission, the folder refuses a new file. The existing
    // wheel.spk stays writable as a file.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    platform.fileAnswers.push_back(fresh);
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    // The message and the caption are kept before the record is cleared for the second save.
    const QString refused = platform.lastMessage();
    const QString captionRefused = w->windowTitle();
    platform.clear();
    platform.fileAnswers.push_back(path);
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    // Write permission comes back so the temporary folder can be removed and the next save has a
    // folder that accepts new files.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same design saved where the folder takes new files.
    platform.fileAnswers.push_back(file("free.spk"));
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    EXPECT_EQ(refused, "Error saving " + fresh);
    EXPECT_EQ(captionRefused, "Lacetrove");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"wheel.spk"});
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    EXPECT_EQ(FileBytes(file("free.spk")).left(17), "Lacetrove 0.300\r\n");
    // The rewritten file in the locked folder has the same bytes as the same design saved
    // elsewhere.
    EXPECT_EQ(FileBytes(path), FileBytes(file("free.spk")));
}

struct BrokenFileCase {
    const char* name;
    // An empty byte array means no file is written, which is how the missing-file case is made.
    QByteArray bytes;  // empty: no such file
    const char* message;
    MsgIcon icon;
};

TEST_F(DesignCommands, LoadOfABrokenFileChangesNothingAndStillCalculates) {
    // A good file cut after item 30.
    QByteArray cut;
    {
        const QString good = file("good.spk");
        ASSERT_EQ(WriteDefaultDesignFile(good), DesignWriteStatus::Ok);
        // Splitting on newline keeps each CR at the end of its line, so adding '\n' back restores
        // the CR LF endings.
        const QList<QByteArray> lines = FileBytes(good).split('\n');
        for (int i = 0; i < 30; ++i) cut += lines[i] + '\n';
    }
    const BrokenFileCase cases[] = {
        {"short.spk", cut, "Error opening ", MsgIcon::Warning},
        {"lower.spk", "lacetrove 0.300\r\n", "Not a valid Lacetrove file!", MsgIcon::Error},
        {"other.spk", "Wheelmaker 1.0\r\n", "Not a valid Lacetrove file!", MsgIcon::Error},
        {"missing.spk", QByteArray(), "Error opening ", MsgIcon::Warning},
    };
    openWindow();
    for (const BrokenFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        // For the missing case nothing is written, so the dialog answers with a path that does not
        // exist.
        if (!c.bytes.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // The worked example is entered and the label made stale on each pass. A failed load must
        // keep these values and still recalculate.
        enterWorkedExample();
        owner->calculatorSettings().rimModulus = 55;
        const WheelDesign before = w->designFromFields();
        w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
        platform.fileAnswers.push_back(path);
        QTest::mouseClick(w->cmd_load, Qt::LeftButton);
        EXPECT_EQ(w->designFromFields(), before);
        EXPECT_EQ(owner->calculatorSettings().rimModulus, 55.0f);
        EXPECT_EQ(w->windowTitle(), "Lacetrove");
        EXPECT_EQ(owner->globals().DesignFilePath, path);  // names the file chosen all the same
        ASSERT_EQ(platform.messages.size(), 1);
        // Warning messages end with the file's path, while the Error message for a wrong header
        // stands alone.
        const QString expected =
            QString::fromLatin1(c.message) + (c.icon == MsgIcon::Warning ? path : QString());
        EXPECT_EQ(platform.events, QStringList({"beep", "message:" + expected}));
        EXPECT_EQ(platform.messages[0].icon, c.icon);
        // The worked example still gives 290.7 mm after the failed load, written with the
        // program's separator.
        EXPECT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.7 mm spokes."));
    }
}

// Typing stops at a field's length; a design file's values never are cut.
TEST_F(DesignCommands, LoadKeepsValuesLongerThanTypingAllows) {
    WheelDesign long_ = DefaultWheelDesign();
    // "601.125" has seven characters, one more than the rim field lets a user type.
    long_.rimDiameter = QStringLiteral("601.125");
    long_.left.centreToFlange = QStringLiteral("34.5625");
    const QString path = file("long.spk");
    // The file is written with a point as the separator. After loading, the fields show the
    // program's separator, which dec puts in the expected text.
    ASSERT_EQ(WriteDesignFile(path, long_, DefaultCalculatorFields(), QStringLiteral(".")),
              DesignWriteStatus::Ok);
    openWindow();
    platform.fileAnswers.push_back(path);
    QTest::mouseClick(w->cmd_load, Qt::LeftButton);
    EXPECT_EQ(w->txt_rim_dia->text(), dec("601.125"));
    EXPECT_EQ(w->txt_hub_half_width->text(), dec("34.5625"));
    EXPECT_EQ(w->designFromFields().rimDiameter, dec("601.125"));
}

TEST_F(DesignCommands, StartUpWithoutDefaultWarnsAndKeepsTheDefaults) {
    // No default.spk was placed in the folder. Start-up warns about it first and may record more
    // messages after that.
    ASSERT_NE(open(), nullptr);
    ASSERT_GE(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].text, "Error opening " + file("default.spk"));
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(w->txt_num_spokes->text(), "36");
    EXPECT_EQ(w->windowTitle(), "Lacetrove");
}

// ---- Swap and copy of the side fields ----

TEST_F(DesignCommands, SwapExchangesEverySideValueAndCalculatesOnce) {
    openWindow();
    enterTwoSidedDesign();  // spokes 1.8 mm left and 2.0 mm right, cross 2 and 4
    const WheelDesign before = w->designFromFields();
    w->txt_rim_dia->clear();  // every calculation then says so once
    platform.clear();
    // Triggering the menu action is enough; no menu needs to be opened.
    w->mnuSwapLR->trigger();
    const WheelDesign after = w->designFromFields();
    EXPECT_EQ(after.left, before.right);
    EXPECT_EQ(after.right, before.left);
    EXPECT_EQ(after.tension, before.tension);
    EXPECT_EQ(platform.messages.size(), 1);  // one calculation
}

TEST_F(DesignCommands, CopyTakesTheOtherSideButNotTheCrossPattern) {
    struct Case {
        const char* name;
        // A pointer to the window's action member lets one table drive both copy directions.
        QAction* frm_spoke_len::*command;
        bool toRight;
    };
    const Case cases[] = {{"Copy L-R", &frm_spoke_len::mnuCopyLR, true},
                          {"Copy R-L", &frm_spoke_len::mnuCopyRL, false}};
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterTwoSidedDesign();
        w->txt_dia->setText(dec("1.80"));
        const WheelDesign before = w->designFromFields();
        w->txt_rim_dia->clear();
        platform.clear();
        (w->*c.command)->trigger();
        const WheelDesign after = w->designFromFields();
        const SideSpec& from = c.toRight ? before.left : before.right;
        const SideSpec& to = c.toRight ? after.right : after.left;
        SideSpec expected = from;
        // The target side takes every value of the source except the cross pattern, which keeps
        // its own.
        expected.crossPattern = c.toRight ? before.right.crossPattern : before.left.crossPattern;
        EXPECT_EQ(to, expected);
        // The side copied from is left unchanged.
        EXPECT_EQ(c.toRight ? after.left : after.right, from);
        EXPECT_EQ(platform.messages.size(), 1);
    }
}

TEST_F(DesignCommands, ModeItemsBothFlipOnAnyClick) {
    openWindow();
    EXPECT_EQ(w->mnuSwapLR->text(), "Swap L-R");
    EXPECT_EQ(w->mnuCopyRL->text(), "Copy R-L");
    EXPECT_EQ(w->mnuCopyLR->text(), "Copy L-R");
    struct Step {
        QAction* frm_spoke_len::*item;
        DragDropMode then;
    };
    // Either item flips the mode on each click, even the one already checked. Swap, Swap, Copy,
    // Copy therefore gives Copy, Swap, Copy, Swap.
    const Step steps[] = {{&frm_spoke_len::mnuDragDropSwap, DragDropMode::Copy},  // the checked one
                          {&frm_spoke_len::mnuDragDropSwap, DragDropMode::Swap},
                          {&frm_spoke_len::mnuDragDropCopy, DragDropMode::Copy},
                          {&frm_spoke_len::mnuDragDropCopy, DragDropMode::Swap}};
    // Swap is the mode in force when the window opens.
    EXPECT_TRUE(w->mnuDragDropSwap->isChecked());
    EXPECT_FALSE(w->mnuDragDropCopy->isChecked());
    for (const Step& s : steps) {
        (w->*s.item)->trigger();
        EXPECT_EQ(owner->dragDropMode(), s.then);
        EXPECT_EQ(w->mnuDragDropCopy->isChecked(), s.then == DragDropMode::Copy);
        EXPECT_EQ(w->mnuDragDropSwap->isChecked(), s.then == DragDropMode::Swap);
    }
}

// ---- The rules of a drop ----

TEST(DropValueRules, FieldOntoField) {
    struct Case {
        const char* source;
        DragDropMode mode;
        const char* sourceAfter;
        const char* targetAfter;
    };
    // Each case drops its source text onto a target that reads 58. A source whose value is 0,
    // empty, negative or not a number moves nothing, in either mode.
    const Case cases[] = {
        {"210", DragDropMode::Swap, "58", "210"},   // no check that the values are alike
        {"210", DragDropMode::Copy, "210", "210"},  //
        {"0", DragDropMode::Copy, "0", "58"},       // not above 0: nothing moves
        {"", DragDropMode::Swap, "", "58"},         //
        {"-3", DragDropMode::Swap, "-3", "58"},     //
        {"abc", DragDropMode::Copy, "abc", "58"},   //
    };
    // The drop reads numbers with a point as the decimal separator.
    const NumberText numbers(QStringLiteral("."), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        QLineEdit source(QString::fromLatin1(c.source)), target(QStringLiteral("58"));
        const bool moved = DropValue(target, source, c.mode, numbers);
        EXPECT_EQ(source.text(), c.sourceAfter);
        EXPECT_EQ(target.text(), c.targetAfter);
        // DropValue reports a move exactly when one of the two texts changed.
        EXPECT_EQ(moved, target.text() != "58" || source.text() != c.source);
    }
}

TEST(DropValueRules, FieldOntoList) {
    struct Case {
        const char* source;
        DragDropMode mode;
        int indexAfter;
        const char* sourceAfter;
    };
    // The source number picks an entry by index, rounded half to even, so 2.5 gives 2 and 3.5
    // gives 4. A number that rounds past the last index, 10, or below 0 moves nothing. In Swap
    // mode the source gets the list's old index, 3.
    const Case cases[] = {
        {"2", DragDropMode::Copy, 2, "2"},
        {"2", DragDropMode::Swap, 2, "3"},    // the old index comes back
        {"12", DragDropMode::Swap, 3, "12"},  // eleven entries
        {"2.5", DragDropMode::Copy, 2, "2.5"},
        {"3.5", DragDropMode::Copy, 4, "3.5"},    // half to even
        {"10.7", DragDropMode::Swap, 3, "10.7"},  // would round to a twelfth entry
        {"10.4 X", DragDropMode::Copy, 10, "10.4 X"},
        {"-1", DragDropMode::Copy, 3, "-1"},
        {"", DragDropMode::Swap, 0, "3"},  // no number is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        QComboBox list;
        // Eleven entries, "0 X" to "10 X", with index 3 current before each drop.
        for (int i = 0; i <= 10; ++i) list.addItem(QStringLiteral("%1 X").arg(i));
        list.setCurrentIndex(3);
        QLineEdit source(QString::fromLatin1(c.source));
        DropValue(list, source, c.mode);
        EXPECT_EQ(list.currentIndex(), c.indexAfter);
        EXPECT_EQ(source.text(), c.sourceAfter);
    }
}

// ---- Dragging in the window ----

class ValueDragging : public DesignCommands {
  protected:
    using Delivered = DeliveredDrag;
    Delivered drag(QLineEdit* source, QWidget* target) {
        // The drag runs through the window's own value drag and its mode label. The result records
        // what each stage of the drag showed.
        return DeliverValueDrag(*w->valueDrag, w->lblDragMode, source, target);
    }
};

TEST_F(ValueDragging, SwapModeExchangesTwoFieldsAndCalculates) {
    openWindow();
    enterWorkedExample();
    // The target reads 58, so after the swap each field holds the other's value.
    w->txt_flange_dia2->setText(QStringLiteral("58"));
    w->lbl_corrected_spoke_len->setText(QStringLiteral("stale"));
    const Delivered d = drag(w->txt_modulus, w->txt_flange_dia2);
    // The mode label shows during the drag and names the mode in force.
    EXPECT_TRUE(d.labelShown);
    EXPECT_EQ(d.labelText, "Drag & Drop Mode = Swap");
    EXPECT_TRUE(d.entered);
    EXPECT_EQ(d.feedback, ValueDrag::Feedback::Field);
    EXPECT_EQ(d.action, Qt::MoveAction);  // the plain pointer
    EXPECT_TRUE(d.dropped);
    EXPECT_EQ(w->txt_modulus->text(), "58");
    EXPECT_EQ(w->txt_flange_dia2->text(), "210");
    // After the drop the label is hidden again and reads OFF.
    EXPECT_FALSE(w->lblDragMode->isVisibleTo(w));
    EXPECT_EQ(w->lblDragMode->text(), "OFF");
    // The drop calculated, so the stale label has been rewritten.
    EXPECT_NE(w->lbl_corrected_spoke_len->text(), "stale");
}

TEST_F(ValueDragging, CopyModeOntoTheCrossPatternListShowsTheHand) {
    openWindow();
    enterWorkedExample();
    w->mnuDragDropCopy->trigger();
    w->txt_hub_half_width->setText(QStringLiteral("2"));
    // The rim is cleared so that each calculation leaves one message that can be counted.
    w->txt_rim_dia->clear();
    platform.clear();
    const Delivered d = drag(w->txt_hub_half_width, w->lst_cross_pattern2);
    EXPECT_EQ(d.labelText, "Drag & Drop Mode = Copy");
    EXPECT_EQ(d.feedback, ValueDrag::Feedback::List);
    EXPECT_EQ(d.action, Qt::LinkAction);  // the hand
    // The value 2 picks the list entry with index 2, and in Copy mode the source field keeps its
    // text.
    EXPECT_EQ(w->lst_cross_pattern2->currentIndex(), 2);
    EXPECT_EQ(w->txt_hub_half_width->text(), "2");
    EXPECT_EQ(platform.messages.size(), 1);  // one calculation after the drop
}

TEST_F(ValueDragging, NothingMovesOverSurfacesThatRefuse) {
    openWindow();
    enterWorkedExample();
    // The tension field, the two frames and a result label all refuse the drop.
    const std::vector<QWidget*> targets = {w->txt_tension_N, w->fra_hub, w->Frame2,
                                           w->lbl_corrected_spoke_len};
    for (QWidget* target : targets) {
        SCOPED_TRACE(target->objectName().toStdString());
        const WheelDesign before = w->designFromFields();
        w->lbl_corrected_spoke_len2->setText(QStringLiteral("stale"));
        const Delivered d = drag(w->txt_modulus, target);
        EXPECT_FALSE(d.entered);  // the no-drop pointer
        EXPECT_EQ(d.feedback, ValueDrag::Feedback::Refused);
        EXPECT_EQ(w->designFromFields(), before);
        // A refused drop starts no calculation, so the stale second result stays.
        EXPECT_EQ(w->lbl_corrected_spoke_len2->text(), "stale");  // no calculation
        EXPECT_TRUE(w->lblDragMode->isVisibleTo(w));              // until the next drop
    }
}

TEST_F(ValueDragging, TextFromOtherProgramsIsRefused) {
    openWindow();
    QMimeData text;
    text.setText(QStringLiteral("123"));
    const std::vector<QWidget*> targets = {w->txt_modulus, w->lst_cross_pattern};
    for (QWidget* target : targets) {
        // Plain text from outside the program is refused already on entry, by fields and lists
        // alike.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_FALSE(enter.isAccepted()) << target->objectName().toStdString();
    }
    // Data of the program's type from an earlier or another run names no field here.
    QMimeData stale;
    stale.setData(ValueDrag::mimeType(), "1:999999");
    // Data of the program's own drag type that names no field of this run yields no source, and
    // the drop feedback reports it as refused.
    EXPECT_EQ(ValueDrag::sourceOf(&stale), nullptr);
    EXPECT_EQ(ValueDrag::ShowDropFeedback(w->txt_modulus, &stale), ValueDrag::Feedback::Refused);
}

}  // namespace
