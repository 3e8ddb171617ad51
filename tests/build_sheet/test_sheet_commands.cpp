// The build sheet from the main window's File menu: the PDF of the worked
// wheel read back with pdftotext, the items greyed out while the design does
// not calculate, failed exports that leave no file, and printing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "build_sheet/build_sheet_pdf.h"
#include "document/default_design.h"
#include "document/design_file.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "main_window/hand_back.h"
#include "main_window_harness.h"
#include "system/program_files.h"

namespace {

// Runs a tool and returns what it printed, decoded as UTF-8. If it takes over 30 s or exits
// non-zero, it returns "<program failed>" instead, so a missing or broken tool fails the
// `contains` checks and shows that marker in their output rather than stopping the run.
QString run(const char* program, const QStringList& arguments) {
    QProcess p;
    p.start(QString::fromLatin1(program), arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page's text as a reader sees it, lines kept.
QString pdfText(const QString& path) {
    // With -layout, columns stay side by side on one line, so a label and its number can be
    // matched as one string. The "-" makes pdftotext write to standard output, which `run`
    // captures.
    return run(LACETROVE_PDFTOTEXT, {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The parameter is a locale name, used only by the TEST_P cases through GetParam(). The TEST_F
// cases share the same helpers but pass their locale directly and never call GetParam().
class SheetCommands : public ::testing::TestWithParam<const char*>, protected MainWindowHarness {
  protected:
    // Closing after every test lets the next one open a fresh window. The paper test also closes
    // within its loop, because it opens the window once per case.
    void TearDown() override { close(); }

    // The window must be active before the worked example is entered, because the later Alt+F menu
    // opening goes to the active window.
    void openWorkedWheel(const char* locale = "en_GB.UTF-8") {
        ASSERT_NE(open(locale), nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        enterWorkedExample();
        w->txt_comments->setPlainText(QStringLiteral("Nipples 12 mm, brass"));
        // As after saving it in a folder of the user's.
        owner->globals().DesignFilePath = dir.root.filePath(QStringLiteral("worked wheel.spk"));
        // The shown file is set to the same path so that the sheet and the export dialog both take
        // the design's name from it.
        owner->globals().ShownDesignFile = owner->globals().DesignFilePath;
        w->cmd_calc->click();
        // As with every number that depends on the locale here, the expected text goes through
        // dec; the label shows 18 spokes of 290.7 mm for the worked wheel.
        ASSERT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.7 mm spokes."));
        // Recorded messages and dialogs are cleared, so the checks that follow see only what the
        // command under test produced.
        platform.clear();
    }
    QAction* item(const char* name) { return w->menuItem(QString::fromLatin1(name)); }
    // Opens the File menu as a user does and closes it again: the items take their state.
    void openFileMenu() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        // Polls for up to 2 s (200 × 10 ms) until the File menu is the active popup.
        for (int i = 0; i < 200 && QApplication::activePopupWidget() != w->mnu_file; ++i) QTest::qWait(10);
        ASSERT_EQ(QApplication::activePopupWidget(), w->mnu_file);
        w->mnu_file->close();
    }
    // Returns the Print item's state and also checks that Export agrees with it, so each call
    // covers both items.
    bool sheetItemsEnabled() {
        openFileMenu();
        const bool print = item("mnuPrintBuildSheet")->isEnabled();
        EXPECT_EQ(item("mnuExportBuildSheet")->isEnabled(), print);
        return print;
    }
    // The path is queued before the trigger so that the next save dialog answers with it. The
    // assertion stops the test early if the item is greyed out.
    void exportTo(const QString& path) {
        openFileMenu();
        ASSERT_TRUE(item("mnuExportBuildSheet")->isEnabled());
        platform.fileAnswers.push_back(path);
        item("mnuExportBuildSheet")->trigger();
    }
};

// Runs once per locale, so every expected number is checked with both a point and a comma as the
// decimal separator.
TEST_P(SheetCommands, ThePdfOfTheWorkedWheelHoldsItsTextsAndNoPictures) {
    openWorkedWheel(GetParam());
    const QString pdf = dir.root.filePath(QStringLiteral("worked wheel.pdf"));
    exportTo(pdf);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    const RecordingPlatform::FileDialog& dialog = platform.fileDialogs[0];
    EXPECT_TRUE(dialog.save);
    // The proposed name is the saved design's name, "worked wheel", with ".pdf" in place of
    // ".spk".
    EXPECT_EQ(dialog.fileName, pdf);  // the design's name with ".pdf"
    EXPECT_EQ(dialog.defaultSuffix, "pdf");

    const QString text = pdfText(pdf);
    for (const char* expected : {"Build Sheet",
                                 "worked wheel.spk",
                                 "290.7 mm",
                                 "288.9 mm",
                                 "18 off",
                                 "0.49 mm",
                                 "92 kgf",
                                 "160 kgf",
                                 "354 N/sq.mm",
                                 "0.17%",
                                 "617 N/sq.mm",
                                 "0.29%",
                                 "1567 N",
                                 "Tension that balances the left side",
                                 "602 mm",
                                 "35 mm",
                                 "20 mm",
                                 "45 mm",
                                 "2.6 mm",
                                 "1.8 mm",
                                 "210 GPa",
                                 "290 mm is 0.7 mm shorter",
                                 "292 mm is 1.3 mm longer",
                                 "288 mm is 0.9 mm shorter",
                                 "290 mm is 1.1 mm longer",
                                 "Nipples 12 mm, brass"})
        EXPECT_TRUE(text.contains(dec(expected))) << expected << "\n" << text.toStdString();
    // The spoke elongation appears as "0.49 mm" in the list above, so finding the longer "0.4913"
    // would mean it was printed unrounded.
    EXPECT_FALSE(text.contains(dec("0.4913"))) << "elongation to 0.01 mm on paper";
    // The footer: the program and its version, whatever the separator.
    EXPECT_TRUE(text.contains("Lacetrove 1.1.14")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDate::currentDate().toString(Qt::ISODate)));
    // The worked wheel does not trip the divide-by-nine warning, so its text, spelled as the
    // program prints it, must not appear.
    EXPECT_FALSE(text.contains("Devide by nine"));
    // With a comma separator, no number may slip through in its point form.
    if (sep() == ",") {
        EXPECT_FALSE(text.contains("290.7"));
    }

    // The drawings are shapes: no picture anywhere in the file.
    const QByteArray bytes = FileBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // No image object may appear in the file, so the drawings must be made of vector shapes.
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));
    // pdfimages -list prints two heading lines, the column names and a rule, so a count of exactly
    // two newlines means the list has no image rows.
    EXPECT_EQ(run(LACETROVE_PDFIMAGES, {QStringLiteral("-list"), pdf}).count('\n'), 2);  // the list's heading
    // A4 here, as the locale has it.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << bytes.left(2000).toStdString();
    // The program and its version as the file's creator.
    EXPECT_TRUE(
        run(LACETROVE_PDFINFO, {pdf}).contains(QRegularExpression("\nCreator: +Lacetrove 1\\.1\\.14\n")))
        << run(LACETROVE_PDFINFO, {pdf}).toStdString();
}

// The tension log on the sheet: every spoke, ruled empty until measured, each
// side's mean against its target, and the chart once something is measured;
// all on the one page for the 36 spokes.
TEST_P(SheetCommands, TheTensionLogListsEverySpokeOnTheOnePage) {
    openWorkedWheel(GetParam());
    // The blank sheet is exported before anything is measured, so the log shows ruled empty rows,
    // each side's target, and no chart.
    const QString blank = dir.root.filePath(QStringLiteral("blank.pdf"));
    exportTo(blank);
    const QString before = pdfText(blank);
    EXPECT_TRUE(before.contains("Tension log")) << before.toStdString();
    EXPECT_TRUE(before.contains("Left: target 900 N")) << before.toStdString();
    EXPECT_FALSE(before.contains("Spoke tensions from the valve hole, seen from the left"));
    EXPECT_TRUE(run(LACETROVE_PDFINFO, {blank}).contains(QRegularExpression("\nPages: +1\n")));

    w->tensionLog().firstSide = TensionSide::Right;
    // The expected means follow from the last round read in alternating order, starting on the
    // right. Right gets 1560 and the missing value, so its mean is 1560 of 1. Left gets 895.4 and
    // 905, so its mean is 900.2, shown as 900 of 2. 895.4 itself is shown as 895 N.
    w->tensionLog().rounds = {{1500, 880, 1520, 920}, {1560, 895.4, std::nullopt, 905}};
    const QString measured = dir.root.filePath(QStringLiteral("measured.pdf"));
    exportTo(measured);
    const QString text = pdfText(measured);
    for (const char* expected :
         {"Left: Mean 900 N of 2, target 900 N", "Right: Mean 1560 N of 1, target 1567 N", "1560 N", "895 N",
          "905 N", "36", "Spoke tensions from the valve hole, seen from the left"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // With measurements, the chart is added and all 36 spokes are listed, yet the sheet still fits
    // on one page.
    EXPECT_TRUE(run(LACETROVE_PDFINFO, {measured}).contains(QRegularExpression("\nPages: +1\n")));
}

// An asymmetric rim: the sheet says which way its holes sit and every number takes it in.
TEST_P(SheetCommands, AnAsymmetricRimIsListedWithTheRimAndInEveryNumber) {
    openWorkedWheel(GetParam());
    // A rim offset of -1.5 is described as 1.5 mm to the right side. It moves the two lengths from
    // 290.7/288.9 to 290.9/288.7 and the balancing tension from 1567 N to 1765 N.
    w->txt_rim_offset->setText(dec("-1.5"));
    w->cmd_calc->click();
    const QString pdf = dir.root.filePath(QStringLiteral("offset wheel.pdf"));
    exportTo(pdf);
    const QString text = pdfText(pdf);
    for (const char* expected : {"1.5 mm to the right side", "290.9 mm", "288.7 mm", "1765 N"})
        EXPECT_TRUE(text.contains(dec(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(dec("290.7 mm"))) << text.toStdString();
}

// Each TEST_P runs twice: en_GB with a decimal point and de_DE with a decimal comma.
INSTANTIATE_TEST_SUITE_P(Separators, SheetCommands, ::testing::Values("en_GB.UTF-8", "de_DE.UTF-8"));

// With the path cleared, the dialog proposes "build sheet.pdf" in the documents folder, and the
// sheet says "Design not saved". Cross patterns 5 and 3 bring up the divide-by-nine warning, and
// en_US gives Letter, whose page is 612 points wide.
TEST_F(SheetCommands, DivideByNineWarningLetterPaperAndAFileOfNoName) {
    openWorkedWheel("en_US.UTF-8");
    owner->globals().DesignFilePath.clear();
    owner->globals().ShownDesignFile.clear();
    setCrossPatterns(5, 3);
    w->cmd_calc->click();  // warns and calculates
    platform.clear();
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    exportTo(pdf);
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(platform.fileDialogs[0].fileName, platform.documents + "/build sheet.pdf");
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Devide by nine rule fails! Cross pattern probably not possible."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Design not saved"));
    EXPECT_TRUE(FileBytes(pdf).contains("/MediaBox [0 0 612"));
}

TEST_F(SheetCommands, ThePaperFollowsThePaperLocaleElseTheSystemsPaperSizeFile) {
    QTemporaryDir etc;
    const QString papersize = etc.filePath(QStringLiteral("papersize"));
    {
        QFile f(papersize);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("letter\n");
    }
    // Here LC_PAPER is used when it names a region. The file is consulted only when it does not,
    // as for "C.UTF-8" and the empty locale. de_DE beats a file saying letter, and "C" with no
    // file falls back to A4.
    const struct {
        const char* paperLocale;
        QString file;
        const char* mediaBox;
    } cases[] = {
        // Numbers in British English, paper from the United States (LC_PAPER).
        {"en_US.UTF-8", QString(), "/MediaBox [0 0 612"},
        {"de_DE.UTF-8", papersize, "/MediaBox [0 0 595"},
        // A locale that does not say: /etc/papersize does.
        {"C.UTF-8", papersize, "/MediaBox [0 0 612"},
        {"", papersize, "/MediaBox [0 0 612"},
        {"C", QString(), "/MediaBox [0 0 595"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paperLocale);
        openWorkedWheel("en_GB.UTF-8");
        platform.paperLocale = QString::fromLatin1(c.paperLocale);
        // A case with no file points at a path that is never written, so no paper file is found.
        platform.paperFile = c.file.isEmpty() ? etc.filePath(QStringLiteral("none")) : c.file;
        const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
        exportTo(pdf);
        EXPECT_TRUE(FileBytes(pdf).contains(c.mediaBox)) << FileBytes(pdf).left(1500).toStdString();

        // The print dialog proposes the same paper.
        QPageSize proposed;
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        platform.printAnswers.push_back(true);
        // The lambda captures the loop's locals `proposed` and `printed` by reference. That is why
        // it is reset to nullptr at the end of each pass, before those locals go away.
        platform.printerChoice = [&](QPrinter& printer) {
            // The page size is read before the printer is sent to a PDF file, so it is the size
            // the program proposed.
            proposed = printer.pageLayout().pageSize();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
        };
        openFileMenu();
        item("mnuPrintBuildSheet")->trigger();
        // The proposed size must agree with the exported case: Letter when the media box is 612
        // points wide, otherwise A4.
        EXPECT_EQ(proposed.id(), QByteArray(c.mediaBox).contains("612") ? QPageSize::Letter : QPageSize::A4);
        EXPECT_TRUE(FileBytes(printed).contains(c.mediaBox));
        // Closing and clearing at the end of every pass lets the next openWorkedWheel start with a
        // fresh window and empty records.
        close();
        platform.clear();
        platform.printerChoice = nullptr;
    }
}

TEST_F(SheetCommands, AfterAnInstalledFirstStartTheSheetNamesTheShippedDesignAndExportProposesTheDocuments) {
    // An installed program's first start: the shipped design beside the program is read,
    // Save proposes the user's own "default.spk", which does not exist yet.
    ASSERT_EQ(WriteDefaultDesignFile(dir.filePath(QStringLiteral("default.spk"))), DesignWriteStatus::Ok);
    {
        QFile marker(dir.filePath(QString::fromLatin1(kInstalledMarker)));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    ASSERT_NE(open(), nullptr);
    const QString shipped = dir.filePath(QStringLiteral("default.spk"));
    // After this start, Save must not propose the shipped file itself.
    ASSERT_NE(owner->globals().DesignFilePath, shipped);
    const QString pdf = dir.root.filePath(QStringLiteral("sheet.pdf"));
    exportTo(pdf);
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    // Not the hidden settings folder, nor the program's.
    EXPECT_EQ(platform.fileDialogs[0].fileName, platform.documents + "/default.pdf");
    const QString text = pdfText(pdf);
    // The sheet names the folder the shipped design was read from, not the settings folder.
    EXPECT_TRUE(text.contains(QFileInfo(shipped).absolutePath())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("config/lacetrove"))) << text.toStdString();

    // A design the user loads from a folder of their own: beside it.
    const QString mine = dir.root.filePath(QStringLiteral("wheels/track.spk"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(mine).absolutePath()));
    ASSERT_EQ(WriteDefaultDesignFile(mine), DesignWriteStatus::Ok);
    // The loaded path is queued before the load command, so the open dialog answers with it.
    // Clearing afterwards resets the dialog count to zero for the export below.
    platform.fileAnswers.push_back(mine);
    w->mnu_load_Click();
    platform.clear();
    exportTo(pdf);
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    // After a load, the export is proposed beside the loaded design, with .pdf in place of .spk.
    EXPECT_EQ(platform.fileDialogs[0].fileName, dir.root.filePath(QStringLiteral("wheels/track.pdf")));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("track.spk")));
}

TEST_F(SheetCommands, ItemsAreGreyedOutWhileTheDesignDoesNotCalculate) {
    openWorkedWheel();
    EXPECT_TRUE(sheetItemsEnabled());

    // An edit with Enter that breaks a rule.
    w->txt_num_spokes->setFocus();
    // 35 spokes is odd. Enter on this field recalculates, so the label turns to ERROR! and both
    // sheet items grey out.
    w->txt_num_spokes->setText(QStringLiteral("35"));
    QTest::keyClick(w->txt_num_spokes, Qt::Key_Return);
    ASSERT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
    EXPECT_FALSE(sheetItemsEnabled());
    // A hand-back that mends it.
    ASSERT_TRUE(HandBack(*owner, QStringLiteral("txt_num_spokes"), QStringLiteral("36")));
    ASSERT_EQ(w->lbl_corrected_spoke_len->text(), dec("18 off, 290.7 mm spokes."));
    EXPECT_TRUE(sheetItemsEnabled());
    // No spoke left to cut.
    w->txt_flange_hole_dia2->setText(QStringLiteral("2000"));
    w->cmd_calc->click();
    EXPECT_FALSE(sheetItemsEnabled());
}

TEST_F(SheetCommands, FieldsChangedSinceTheCalculationAreCalculatedFirst) {
    openWorkedWheel();
    // The text changes but no calculation runs until the export triggers one.
    w->txt_num_spokes->setText(QStringLiteral("35"));  // typed, no Enter
    openFileMenu();
    item("mnuExportBuildSheet")->trigger();
    // The export recalculates first, and because 35 fails, no save dialog opens and the odd-spokes
    // message is shown instead.
    EXPECT_EQ(platform.fileDialogs.size(), 0);  // nothing to export
    ASSERT_FALSE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.messages[0].text.startsWith("Odd number of spokes not allowed!"));
    EXPECT_EQ(w->lbl_corrected_spoke_len->text(), "ERROR!");
    EXPECT_FALSE(sheetItemsEnabled());

    // A comment typed after the calculation is on the sheet.
    w->txt_num_spokes->setText(QStringLiteral("36"));
    w->cmd_calc->click();
    // The comment is typed after Calculate, and the sheet still shows it, so comments are read
    // when the sheet is made.
    w->txt_comments->setPlainText(QStringLiteral("Laced on Tuesday"));
    platform.clear();
    const QString pdf = dir.filePath(QStringLiteral("later.pdf"));
    exportTo(pdf);
    EXPECT_TRUE(pdfText(pdf).contains("Laced on Tuesday"));
}

TEST_F(SheetCommands, ExportUnderAFileSizeLimitLeavesNoFileAndSaysSo) {
    openWorkedWheel();
    const QString folder = dir.filePath(QStringLiteral("sheets"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pdf = folder + "/wheel.pdf";
    {
        // The file-size limit only applies inside this block, so the checks below run without it.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        exportTo(pdf);
    }
    // Hidden files are listed as well, so a leftover partial or temporary file would also fail
    // this check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "Error saving " + pdf);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
}

TEST_F(SheetCommands, ExportIntoAReadOnlyFolderLeavesNoFileAndSaysSo) {
    // The superuser could write into the folder despite its permissions, so the failure case would
    // never happen and the test is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop the superuser";
    openWorkedWheel();
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString pdf = folder + "/wheel.pdf";
    exportTo(pdf);
    // Write access is given back straight after the export, before any check can report.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(platform.lastMessage(), "Error saving " + pdf);
}

TEST_F(SheetCommands, PrintingThroughTheDialogAndCancellingIt) {
    openWorkedWheel();
    // Cancelled: nothing printed, nothing said.
    openFileMenu();
    // No print answer is queued, so the dialog is cancelled. It is counted, but no message, beep
    // or PDF results.
    item("mnuPrintBuildSheet")->trigger();
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList());

    // Printed, here to a file as the dialog's "print to file" does.
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    platform.printAnswers.push_back(true);
    // The lambda captures pdf by value, so it does not depend on this scope's lifetime.
    platform.printerChoice = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    openFileMenu();
    item("mnuPrintBuildSheet")->trigger();
    EXPECT_EQ(platform.printDialogs, 2);
    EXPECT_TRUE(platform.messages.isEmpty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("290.7 mm")) << text.toStdString();
    EXPECT_TRUE(text.contains("1567 N"));
}

}  // namespace
