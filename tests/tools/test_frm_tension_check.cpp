// The Tension Check window driven as a builder goes round a wheel: readings
// typed with Enter moving on, one side at a time, the units, a refused
// tensiometer reading, the main window's targets, rounds, and CSV files.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "calculator_harness.h"
#include "document/ini_file.h"
#include "document/tension_csv.h"
#include "tools/frm_tension_check/frm_tension_check.h"
#include "widgets/picture_box.h"

namespace {

class TensionCheck : public ::testing::TestWithParam<const char*>, protected CalculatorHarness {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openMain(GetParam()));
        enterWorkedExample();
        w->txt_num_spokes->setText(QStringLiteral("8"));
        w->cmd_calc_Click();
        platform.clear();
    }
    void TearDown() override { close(); }

    frmTensionCheck* openCheck() {
        auto* t = openTool<frmTensionCheck>("frmTensionCheck");
        platform.clear();
        return t;
    }

    // Types each reading into the entry field and presses Enter after it.
    void enter(frmTensionCheck* t, std::initializer_list<const char*> readings) {
        for (const char* r : readings) {
            type(t->txtReading, r);
            QTest::keyClick(t->txtReading, Qt::Key_Return);
        }
    }

    // Keys as the keyboard sends them: each to the control that has it then.
    void typeAtFocus(frmTensionCheck* t, const QString& keys) {
        for (const QChar c : keys) QTest::keyClick(t->focusWidget(), c.toLatin1());
    }

    // A file written in the test's folder, chosen in the import's dialog.
    void importFile(frmTensionCheck* t, const char* name, const QByteArray& bytes) {
        QFile file(dir.root.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        platform.fileAnswers.push_back(file.fileName());
        QTest::mouseClick(t->cmdImport, Qt::LeftButton);
    }

    QString cell(frmTensionCheck* t, int row, int column) const {
        const QTableWidgetItem* item = t->lstSpokes->item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    }
};

TEST_P(TensionCheck, EnterTakesEachReadingAndMovesRoundTheWheel) {
    frmTensionCheck* t = openCheck();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Tension Check");
    EXPECT_EQ(t->currentSpoke(), 0);
    EXPECT_EQ(t->lblSpoke->text(), "Spoke 1 (L)");
    enter(t, {"1000", "800", "1050", "808", "950", "792", "1000"});
    EXPECT_EQ(t->currentSpoke(), 7);
    EXPECT_EQ(t->lblSpoke->text(), "Spoke 8 (R)");
    EXPECT_EQ(t->log().current(), (TensionReadings{1000, 800, 1050, 808, 950, 792, 1000, std::nullopt}));
    // Each spoke's deviation from its side's mean, and the side's figures.
    EXPECT_EQ(cell(t, 2, 3), dec("+5.0"));
    EXPECT_EQ(cell(t, 4, 3), dec("-5.0"));
    EXPECT_EQ(cell(t, 7, 2), "");
    EXPECT_TRUE(t->lblSideFigures[0]->text().contains(dec("4 measured, mean 1000.0 N, s.d. 40.8 N (4.1 %)")))
        << t->lblSideFigures[0]->text().toStdString();
    // The last spoke leads back to the first; an empty entry is no reading.
    enter(t, {""});
    EXPECT_EQ(t->currentSpoke(), 0);
    EXPECT_FALSE(t->log().current()[7]);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_P(TensionCheck, OneSideAtATimeSkipsTheOtherSidesSpokes) {
    frmTensionCheck* t = openCheck();
    t->chkOneSide->setChecked(true);
    t->selectSpoke(1);
    enter(t, {"800", "810", "790", "805"});
    EXPECT_EQ(t->currentSpoke(), 1);  // round the right side and back
    EXPECT_EQ(t->log().current(),
              (TensionReadings{std::nullopt, 800, std::nullopt, 810, std::nullopt, 790, std::nullopt, 805}));
    // With spoke 1 on the right these are the left spokes.
    t->optFirstSide[1]->setChecked(true);
    EXPECT_EQ(t->lblSpoke->text(), "Spoke 2 (L)");
    EXPECT_EQ(t->lstSpokes->item(1, 1)->text(), "L");
    EXPECT_EQ(t->log().firstSide, TensionSide::Right);
}

// The first side and the unit are two choices: clicking one never clears the other.
TEST_P(TensionCheck, TheFirstSideAndTheUnitAreChosenApart) {
    frmTensionCheck* t = openCheck();
    EXPECT_TRUE(t->optFirstSide[0]->isChecked());
    EXPECT_TRUE(t->optUnit[0]->isChecked());
    QTest::mouseClick(t->optFirstSide[1], Qt::LeftButton);
    EXPECT_TRUE(t->optFirstSide[1]->isChecked());
    EXPECT_TRUE(t->optUnit[0]->isChecked());
    QTest::mouseClick(t->optUnit[1], Qt::LeftButton);
    EXPECT_TRUE(t->optUnit[1]->isChecked());
    EXPECT_FALSE(t->optUnit[0]->isChecked());
    EXPECT_TRUE(t->optFirstSide[1]->isChecked());
}

TEST_P(TensionCheck, TheUnitTurnsEachReadingIntoNewtons) {
    // A chart for the tensiometer beside the settings file.
    frmTensionCheck* probe = openCheck();
    const QString folder = probe->calibrationFolder();
    owner->unload(probe);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile chart(QDir(folder).filePath(QStringLiteral("DT 2.0.csv")));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.write("20,600\n22,800\n24,1050\n");
    chart.close();

    frmTensionCheck* t = openCheck();
    ASSERT_EQ(t->cboCalibration->count(), 1);
    EXPECT_EQ(t->cboCalibration->itemText(0), "DT 2.0");
    t->optUnit[1]->setChecked(true);
    enter(t, {"100"});
    t->optUnit[2]->setChecked(true);
    enter(t, {"23"});
    t->optUnit[3]->setChecked(true);
    w->txt_csa->setText(dec("3.14"));
    // A pluck without the free length is no tension: the window asks for the length.
    enter(t, {"500"});
    EXPECT_EQ(platform.lastMessage(), "A pluck needs the spokes' free length: type it first.");
    EXPECT_EQ(t->focusWidget(), t->txtFreeLength);
    EXPECT_EQ(t->currentSpoke(), 2);
    EXPECT_FALSE(t->log().current()[2]);
    platform.clear();
    type(t->txtFreeLength, "150");
    enter(t, {"500"});
    const TensionReadings& r = t->log().current();
    EXPECT_NEAR(*r[0], 980.665, 1e-9);
    EXPECT_NEAR(*r[1], 925.0, 1e-9);
    EXPECT_NEAR(*r[2], 560.25, 0.01);

    // A reading beyond the chart is refused, naming its range; nothing moves on.
    t->optUnit[2]->setChecked(true);
    enter(t, {"25"});
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.lastMessage(),
              "The reading lies outside the table \"DT 2.0\": it must be from 20 to 24.");
    EXPECT_EQ(t->currentSpoke(), 3);
    EXPECT_FALSE(t->log().current()[3]);
}

// What is typed shows at once in the list, the figures and the chart; it is
// kept on Enter or when another spoke is clicked, and a stored tension shown
// again is never converted a second time.
TEST_P(TensionCheck, TypingShowsAtOnceAndIsKeptOnEnterOrAnotherSpoke) {
    frmTensionCheck* t = openCheck();
    enter(t, {"1000"});
    const QImage before = t->picChart->image();
    type(t->txtReading, "1200");
    EXPECT_EQ(cell(t, 1, 2), dec("1200.0"));
    EXPECT_TRUE(t->lblSideFigures[1]->text().contains(dec("1 measured, mean 1200.0 N")))
        << t->lblSideFigures[1]->text().toStdString();
    EXPECT_NE(t->picChart->image(), before);
    // A sized window draws its chart afresh: the wheel stays round.
    t->resize(t->width() + 160, t->height() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(t->picChart->image().size(), t->picChart->size() * t->picChart->devicePixelRatio());
    EXPECT_FALSE(t->log().current()[1]);  // not yet kept

    // Clicking another spoke keeps it, as Enter would.
    const QRect row3 = t->lstSpokes->visualItemRect(t->lstSpokes->item(3, 0));
    QTest::mouseClick(t->lstSpokes->viewport(), Qt::LeftButton, {}, row3.center());
    EXPECT_EQ(t->currentSpoke(), 3);
    EXPECT_EQ(t->log().current()[1], 1200);

    // Back on spoke 1 in kgf: the field shows its tension, Enter keeps it as it is.
    t->optUnit[1]->setChecked(true);
    const QRect row0 = t->lstSpokes->visualItemRect(t->lstSpokes->item(0, 0));
    QTest::mouseClick(t->lstSpokes->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(t->txtReading->text(), "1000");
    QTest::keyClick(t->txtReading, Qt::Key_Return);
    EXPECT_EQ(t->log().current()[0], 1000);
    EXPECT_EQ(t->currentSpoke(), 1);
    // A reading typed in kgf is converted once.
    enter(t, {"100"});
    EXPECT_NEAR(*t->log().current()[1], 980.665, 1e-9);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// The builder types the chart of their own tensiometer into the window: the
// table is written beside the settings file and reads readings at once.
TEST_P(TensionCheck, ACalibrationTableTypedInIsWrittenAndUsed) {
    frmTensionCheck* t = openCheck();
    EXPECT_FALSE(t->fraCalibration->isVisibleTo(t));
    QTest::mouseClick(t->optUnit[2], Qt::LeftButton);
    EXPECT_TRUE(t->fraCalibration->isVisibleTo(t));

    // A name that could leave the folder is refused, and nothing is written.
    type(t->txtTableName, "left/DT");
    type(t->txtCalReading, "20");
    type(t->txtCalNewtons, "600");
    QTest::mouseClick(t->cmdAddPoint, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(),
              "A table needs a name of up to 60 characters that does not start with a "
              "dot and holds none of / \\ : * ? \" < > |.");
    EXPECT_FALSE(QDir(t->calibrationFolder()).exists());
    // The name keeps the keyboard, also when the window is brought forward again after the message.
    EXPECT_EQ(t->focusWidget(), t->txtTableName);
    EXPECT_EQ(t->txtTableName->selectedText(), "left/DT");
    t->activateSteps();
    EXPECT_EQ(t->focusWidget(), t->txtTableName);
    platform.clear();

    type(t->txtTableName, "DT swing");
    QTest::keyClick(t->txtTableName, Qt::Key_Return);
    for (auto [reading, newtons] : {std::pair{"24", "1050"}, {"20", "600"}, {"22", "777"}, {"22", "800"}}) {
        type(t->txtCalReading, reading);
        QTest::keyClick(t->txtCalReading, Qt::Key_Return);
        type(t->txtCalNewtons, newtons);
        QTest::keyClick(t->txtCalNewtons, Qt::Key_Return);
    }
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    const std::vector<CalibrationPoint> points{{20, 600}, {22, 800}, {24, 1050}};
    EXPECT_EQ(t->editedPoints(), points);
    QFile file(QDir(t->calibrationFolder()).filePath(QStringLiteral("DT swing.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "20,600\n22,800\n24,1050\n");
    file.close();
    ASSERT_EQ(t->cboCalibration->currentText(), "DT swing");
    EXPECT_EQ(t->lstCalibration->item(1, 1)->text(), "800");

    enter(t, {"23"});
    EXPECT_EQ(t->log().current()[0], 925.0);

    // A saved table keeps two points at least.
    t->lstCalibration->selectRow(0);
    QTest::mouseClick(t->cmdRemovePoint, Qt::LeftButton);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "22,800\n24,1050\n");
    file.close();
    t->lstCalibration->selectRow(0);
    QTest::mouseClick(t->cmdRemovePoint, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(),
              "A table keeps at least two points: add another point first, or delete the table.");
    EXPECT_EQ(t->editedPoints().size(), 2u);

    // Deleting asks first.
    platform.messageAnswers.push_back(MsgResult::No);
    QTest::mouseClick(t->cmdDeleteTable, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(), "Delete the calibration table \"DT swing\"?");
    EXPECT_TRUE(file.exists());
    platform.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(t->cmdDeleteTable, Qt::LeftButton);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(t->cboCalibration->count(), 0);
}

// A file in the folder that holds no table is left out and named.
TEST_P(TensionCheck, AnUnreadableCalibrationFileIsNamed) {
    frmTensionCheck* probe = openCheck();
    const QString folder = probe->calibrationFolder();
    owner->unload(probe);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (auto [name, bytes] : {std::pair<const char*, QByteArray>{"good.csv", "1,100\n2,200\n"},
                               {"broken.csv", "1;100\n"},
                               {"single.csv", "1,100\n"},
                               {"latin1.csv", "1,100\nM\xFCller,200\n"},
                               {"big.csv", "1,100\n2,200\n" + QByteArray(1'000'000, '\n')}}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    frmTensionCheck* t = openCheck();
    ASSERT_EQ(t->cboCalibration->count(), 1);
    EXPECT_EQ(t->cboCalibration->itemText(0), "good");
    EXPECT_EQ(
        t->lblNotice->text(),
        "These calibration files hold no table and are left out: big.csv (larger than 1 MB), broken.csv "
        "(line 1 is not a reading, a comma and a tension in N), latin1.csv (line 2 is not UTF-8 text), "
        "single.csv (fewer than two points).");
}

TEST_P(TensionCheck, EachMeanStandsAgainstTheMainWindowsTargets) {
    w->txt_tension_N->setText(QStringLiteral("1000"));
    w->cmd_calc_Click();
    frmTensionCheck* t = openCheck();
    ASSERT_TRUE(t->leftTarget());
    EXPECT_EQ(*t->leftTarget(), 1000);
    ASSERT_TRUE(t->rightTarget());
    EXPECT_EQ(*t->rightTarget(), owner->numbers().clean(w->lbl_tension_N_rhs->text()));
    enter(t, {"1050", "", "1050"});
    EXPECT_TRUE(t->lblSideFigures[0]->text().contains(dec("target 1000.0 N, 50.0 N (5.0 %)")))
        << t->lblSideFigures[0]->text().toStdString();
}

TEST_P(TensionCheck, ANewRoundKeepsTheLastAndShowsTheChange) {
    frmTensionCheck* t = openCheck();
    enter(t, {"1000", "800"});
    QTest::mouseClick(t->cmdNewRound, Qt::LeftButton);
    EXPECT_EQ(t->lblRound->text(), "Round 2");
    EXPECT_EQ(t->currentSpoke(), 0);
    EXPECT_EQ(cell(t, 0, 2), "");
    enter(t, {"1020", "790"});
    EXPECT_EQ(cell(t, 0, 4), dec("+20.0"));
    EXPECT_EQ(cell(t, 1, 4), dec("-10.0"));
    EXPECT_EQ(w->tensionLog().rounds.size(), 2u);
    EXPECT_EQ(w->tensionLog().rounds[0][0], 1000);
}

TEST_P(TensionCheck, ExportWritesTheLogAndImportRefusesABadFileWhole) {
    frmTensionCheck* t = openCheck();
    enter(t, {"1000", "800"});
    const QString out = dir.root.filePath(QStringLiteral("tensions.csv"));
    platform.fileAnswers.push_back(out);
    QTest::mouseClick(t->cmdExport, Qt::LeftButton);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), TensionCsvBytes(t->log()));

    const TensionLog before = t->log();
    importFile(t, "bad.csv", "spoke,tension_n\n1,900\n2,lots\n");
    EXPECT_EQ(platform.lastMessage(), "Line 3: tension_n \"lots\" is not a number.");
    EXPECT_EQ(t->log(), before);

    // The header row alone would only empty the log.
    importFile(t, "headings.csv", "round,spoke,side,tension_n,tension_kgf,deviation_pct\n");
    EXPECT_EQ(platform.lastMessage(), "The file holds no readings: nothing to import.");
    EXPECT_EQ(t->log(), before);

    importFile(t, "good.csv", "spoke,side,tension_n\n1,R,900\n");
    EXPECT_EQ(t->log().current(), (TensionReadings{900, {}, {}, {}, {}, {}, {}, {}}));
    EXPECT_TRUE(t->optFirstSide[1]->isChecked());
}

// A bad row far down the file refuses it as one at the top does; a file larger
// than any log is refused before it is read.
TEST_P(TensionCheck, ImportReadsTheWholeFile) {
    frmTensionCheck* t = openCheck();
    enter(t, {"1000"});
    const TensionLog before = t->log();
    const QByteArray blanks(1'100'000, '\n');
    importFile(t, "long.csv", "spoke,side,tension_n\n1,R,900\n" + blanks + "x,y,z,bad,row,here\n");
    EXPECT_EQ(platform.lastMessage(),
              QStringLiteral("Line %1: the header has 3 fields, this row 6.").arg(2 + blanks.size() + 1));
    EXPECT_EQ(t->log(), before);

    // Past the most an import reads; the rest left unwritten, so it takes no room on the disk.
    QFile huge(dir.root.filePath(QStringLiteral("huge.csv")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("spoke,tension_n\n1,900\n");
    ASSERT_TRUE(huge.resize(kMostTensionCsvBytes + 1));
    huge.close();
    platform.fileAnswers.push_back(huge.fileName());
    QTest::mouseClick(t->cmdImport, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(),
              "The file is larger than 64 MB, far more than any tension log: nothing was imported.");
    EXPECT_EQ(t->log(), before);
}

// A tension no spoke carries is refused wherever it is typed, naming the most.
TEST_P(TensionCheck, ATensionBeyondAnySpokeIsRefused) {
    frmTensionCheck* t = openCheck();
    const QString refusal =
        QStringLiteral("A tension beyond 20000 N is more than any spoke carries: check the reading.");
    enter(t, {"20001"});
    EXPECT_EQ(platform.lastMessage(), refusal);
    EXPECT_EQ(t->currentSpoke(), 0);
    EXPECT_FALSE(t->log().current()[0]);
    EXPECT_EQ(t->focusWidget(), t->txtReading);
    // Nor is it kept when another spoke is clicked: the spoke stays, and its row stays marked.
    platform.clear();
    type(t->txtReading, "20001");
    const QRect row3 = t->lstSpokes->visualItemRect(t->lstSpokes->item(3, 0));
    QTest::mouseClick(t->lstSpokes->viewport(), Qt::LeftButton, {}, row3.center());
    EXPECT_EQ(platform.lastMessage(), refusal);
    EXPECT_EQ(t->currentSpoke(), 0);
    EXPECT_EQ(t->lstSpokes->currentRow(), 0);
    EXPECT_FALSE(t->log().current()[0]);
    enter(t, {"20000"});
    EXPECT_EQ(t->log().current()[0], 20000);

    platform.clear();
    QTest::mouseClick(t->optUnit[2], Qt::LeftButton);
    type(t->txtTableName, "DT");
    type(t->txtCalReading, "20");
    type(t->txtCalNewtons, "20001");
    QTest::mouseClick(t->cmdAddPoint, Qt::LeftButton);
    EXPECT_EQ(platform.lastMessage(), refusal);
    EXPECT_TRUE(t->editedPoints().empty());
    EXPECT_EQ(t->focusWidget(), t->txtCalNewtons);
}

// With the list in hand, digits typed are the reading of the spoke chosen
// (the list never jumps to the spoke whose number they spell), and the arrow
// keys choose the spoke, keeping what was typed as Enter does.
TEST_P(TensionCheck, TheListGivesTypedDigitsToTheReadingAndArrowsChooseTheSpoke) {
    frmTensionCheck* t = openCheck();
    enter(t, {"1000"});
    ASSERT_EQ(t->currentSpoke(), 1);
    // A click on the row of the spoke shown puts the keyboard in its reading.
    const QRect row1 = t->lstSpokes->visualItemRect(t->lstSpokes->item(1, 0));
    QTest::mouseClick(t->lstSpokes->viewport(), Qt::LeftButton, {}, row1.center());
    EXPECT_EQ(t->focusWidget(), t->txtReading);

    t->lstSpokes->setFocus();
    typeAtFocus(t, QStringLiteral("15"));
    EXPECT_EQ(t->txtReading->text(), "15");
    EXPECT_EQ(t->currentSpoke(), 1);
    QTest::keyClick(t->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(t->log().current()[1], 15);
    EXPECT_EQ(t->currentSpoke(), 2);

    t->lstSpokes->setFocus();
    const struct {
        Qt::Key key;
        int spoke;
    } steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Down, 4}, {Qt::Key_Up, 3}, {Qt::Key_End, 7},
                 {Qt::Key_Down, 7}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(t->lstSpokes, step.key);
        EXPECT_EQ(t->currentSpoke(), step.spoke) << step.key;
        EXPECT_EQ(t->lstSpokes->currentRow(), step.spoke) << step.key;
        EXPECT_EQ(t->focusWidget(), t->lstSpokes) << step.key;
    }
    // The first key replaces the reading shown.
    typeAtFocus(t, QStringLiteral("990"));
    EXPECT_EQ(t->txtReading->text(), "990");
    t->lstSpokes->setFocus();
    QTest::keyClick(t->lstSpokes, Qt::Key_Down);
    EXPECT_EQ(t->log().current()[0], 990);
    EXPECT_EQ(t->currentSpoke(), 1);
    EXPECT_EQ(t->txtReading->text(), "15");
    // Enter in the list goes on to the next spoke, as in the reading.
    t->lstSpokes->setFocus();
    QTest::keyClick(t->lstSpokes, Qt::Key_Return);
    EXPECT_EQ(t->currentSpoke(), 2);
    EXPECT_EQ(t->focusWidget(), t->txtReading);
    // In the reading the arrow keys step too.
    QTest::keyClick(t->txtReading, Qt::Key_Up);
    EXPECT_EQ(t->currentSpoke(), 1);
    QTest::keyClick(t->txtReading, Qt::Key_Down);
    EXPECT_EQ(t->currentSpoke(), 2);
    EXPECT_EQ(t->focusWidget(), t->txtReading);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// The smallest window still shows whole rows of the spokes; the calibration
// tables and their points show only for the tensiometer, enough of them at a time.
TEST_P(TensionCheck, TheListsShowUsefulRowsAndTheTablesOnlyForTheTensiometer) {
    frmTensionCheck* t = openCheck();
    t->resize(1, 1);
    QCoreApplication::processEvents();
    const auto wholeRows = [](const QTableWidget* list) {
        return list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
    };
    EXPECT_GE(wholeRows(t->lstSpokes), 8);
    EXPECT_FALSE(t->lstSpokes->horizontalScrollBar()->isVisible());
    for (int unit : {0, 1, 3, 2}) {
        QTest::mouseClick(t->optUnit[std::size_t(unit)], Qt::LeftButton);
        EXPECT_EQ(t->cboCalibration->isVisibleTo(t), unit == 2) << unit;
        EXPECT_EQ(t->fraCalibration->isVisibleTo(t), unit == 2) << unit;
    }
    t->resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_GE(wholeRows(t->lstCalibration), 6);
    EXPECT_GE(wholeRows(t->lstSpokes), 8);

    // Each side's longest figures and a notice show whole under the list.
    w->txt_tension_N->setText(QStringLiteral("1000"));
    w->cmd_calc_Click();
    QTest::mouseClick(t->optUnit[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    t->resize(1, 1);
    QCoreApplication::processEvents();
    enter(t, {"10000.5", "10000.5", "11000.5", "11000.5", "12000.5", "12000.5", "13000.5", "13000.5"});
    w->txt_num_spokes->setText(QStringLiteral("6"));
    t->activateSteps();
    QCoreApplication::processEvents();
    EXPECT_GE(wholeRows(t->lstSpokes), 8);
    for (const QLabel* text : {t->lblSideFigures[0], t->lblSideFigures[1], t->lblNotice}) {
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
        EXPECT_GE(text->y(), t->lstSpokes->geometry().bottom()) << text->text().toStdString();
    }
}

TEST_P(TensionCheck, AFewerSpokesKeepTheReadingsOfThoseThatStillExistAndSaySo) {
    frmTensionCheck* t = openCheck();
    enter(t, {"1000", "800", "1000", "800", "1000", "800", "1000", "800"});
    w->txt_num_spokes->setText(QStringLiteral("6"));
    t->activateSteps();
    EXPECT_EQ(t->log().current(), (TensionReadings{1000, 800, 1000, 800, 1000, 800}));
    EXPECT_EQ(t->lblNotice->text(),
              "The wheel now has 6 spokes: the readings of the spokes beyond spoke 6 were dropped.");
}

// A spoke count typed in the main window takes effect when the Tension Check is
// brought forward; until then the builder goes round the spokes on show.
TEST_P(TensionCheck, TheSpokesOnShowStayUntilTheWindowIsBroughtForward) {
    frmTensionCheck* t = openCheck();
    w->txt_num_spokes->setText(QStringLiteral("12"));
    t->selectSpoke(7);
    enter(t, {"1000"});
    EXPECT_EQ(t->currentSpoke(), 0);
    QTest::mouseClick(t->cmdNewRound, Qt::LeftButton);
    EXPECT_EQ(t->log().current().size(), 8u);
    EXPECT_EQ(t->log().previous()->at(7), 1000);
    t->activateSteps();
    EXPECT_EQ(t->log().current().size(), 12u);
    EXPECT_EQ(t->lblNotice->text(), "The wheel now has 12 spokes: the readings taken are kept.");
}

// The window reopens where it was closed, at the size it had.
TEST_P(TensionCheck, ItsPlaceAndSizeAreKeptInTheSettingsFile) {
    frmTensionCheck* t = openCheck();
    t->move(210, 140);
    t->resize(900, 640);
    QCoreApplication::processEvents();
    const QRect was = t->geometry();
    owner->unload(t);
    const IniFile ini(owner->globals().IniFilePath);
    for (const char* key : {"Top", "Left", "Width", "Height"})
        EXPECT_FALSE(ini.read(QStringLiteral("Tension Check"), QString::fromLatin1(key), QString()).isEmpty())
            << key;
    frmTensionCheck* again = openCheck();
    EXPECT_EQ(again->geometry(), was);
}

INSTANTIATE_TEST_SUITE_P(Locales, TensionCheck, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

}  // namespace
