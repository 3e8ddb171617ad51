/*
 * Exercises the shared calculator window through two small windows defined here. frm_sample has
 * one number row and two commands, and frm_sized can be resized by the user and keeps its size in
 * the settings file. Each test starts a WindowHarness, registers its form with the owner and loads
 * the main window frm_spoke_len before opening the form; the first test checks that the form finds
 * that window as mainWindow(). The form is then driven with keys and clicks. A further test loads
 * the real calculators to compare fonts and to check that squared units paint whole.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "document/ini_file.h"
#include "label_look.h"
#include "main_window/frm_spoke_len.h"
#include "tools/common/calculator_look.h"
#include "tools/common/calculator_window.h"
#include "widgets/controls.h"
#include "widgets/numeric_field.h"
#include "window_harness.h"

namespace {

// The smallest calculator: one row, Calculate as default command, Exit as cancel.
class frm_sample : public CalculatorWindow {
  public:
    explicit frm_sample(WindowOwner& o)
        : CalculatorWindow(o, QStringLiteral("frm_sample"), QStringLiteral("Sample")) {
        auto* outer = new QVBoxLayout(this);
        auto* grid = new QGridLayout;
        outer->addLayout(grid);
        // addRow builds the caption, field and unit from the named parts, and maxLength 6 becomes
        // the field's typing limit, which the first test checks.
        row = addRow(*grid, {.captionName = QStringLiteral("Label1"),
                             .caption = QStringLiteral("Rim modulus"),
                             .fieldName = QStringLiteral("txt_modulus"),
                             .unitName = QStringLiteral("Label2"),
                             .unit = QStringLiteral("GPa"),
                             .maxLength = 6});
        // The roles tie keys to commands: Default makes Enter in a field run Calculate, which only
        // counts calls, and Cancel makes Escape run Exit, which unloads the window through its
        // owner.
        outer->addLayout(addCommands({{&cmd_calc, QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"),
                                       [this] { ++calcs; }, CommandRole::Default},
                                      {&cmd_exit, QStringLiteral("cmd_exit"), QStringLiteral("E&xit"),
                                       [this] { owner().unload(this); }, CommandRole::Cancel}}));
        dragBy({row.caption});
        fixBorder();
    }
    void loadSteps() override {
        applyCustomCursors();
        copyMainWindowIcon();
    }

    CalculatorRow row;
    QPushButton* cmd_calc = nullptr;
    QPushButton* cmd_exit = nullptr;
    int calcs = 0;
};

TEST(CalculatorWindow, OpensThroughTheOwnerWithItsRowsCommandsAndBorder) {
    WindowHarness h;
    h.start().registerForm(QStringLiteral("frm_sample"), [](WindowOwner& o) { return new frm_sample(o); });
    ASSERT_NE(h.load(QStringLiteral("frm_spoke_len")), nullptr);
    auto* w = static_cast<frm_sample*>(h.open(QStringLiteral("frm_sample")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mainWindow(), h.owner->find(QStringLiteral("frm_spoke_len")));
    EXPECT_EQ(w->row.caption->objectName(), "Label1");
    EXPECT_EQ(w->row.unit->text(), "GPa");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->row.field->typingLimit(), 6);
    EXPECT_EQ(w->row.field->width(), kCalculatorFieldWidth);
    EXPECT_EQ(w->defaultCommand(), w->cmd_calc);
    EXPECT_EQ(w->cancelCommand(), w->cmd_exit);
    EXPECT_EQ(w->cmd_calc->text(), "&Calculate");

    // Typed text passes the number filter; Enter in the field calculates.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->row.field->setFocus();
    h.platform.clear();
    // The letter is refused by the field's number filter with one beep, leaving "70".
    QTest::keyClicks(w->row.field, QStringLiteral("70a"));
    EXPECT_EQ(w->row.field->text(), "70");
    EXPECT_EQ(h.platform.beeps, 1);
    QTest::keyClick(w->row.field, Qt::Key_Return);
    EXPECT_EQ(w->calcs, 1);
    QTest::keyClick(w->row.field, Qt::Key_Escape);
    // Escape ran Exit, which unloaded the window, so the owner no longer finds it.
    EXPECT_EQ(h.owner->find(QStringLiteral("frm_sample")), nullptr);
}

// Every calculator wears the main window's font, and the units with a raised
// "2" show it whole.
TEST(CalculatorWindow, EveryCalculatorWearsTheMainWindowsFontAndShowsItsSquaredUnitsWhole) {
    WindowHarness h;
    h.start();
    QWidget* main = h.load(QStringLiteral("frm_spoke_len"));
    ASSERT_NE(main, nullptr);
    // Loading alone is enough for this check: each calculator must use exactly the main window's
    // font.
    for (const char* name :
         {"frm_diameter", "frm_rim_compression", "frm_spoke", "frm_stiffspoke", "frm_expansion"}) {
        QWidget* tool = h.load(QString::fromLatin1(name));
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_EQ(tool->font(), main->font()) << name;
    }
    for (const auto& [window, unit] :
         {std::pair{"frm_rim_compression", "Label12"}, std::pair{"frm_stiffspoke", "Label5"}}) {
        QWidget* tool = h.open(QString::fromLatin1(window));
        ASSERT_NE(tool, nullptr) << window;
        // The label can only be grabbed as painted once the window is shown, so the test waits
        // until it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool)) << window;
        auto* label = tool->findChild<QLabel*>(QString::fromLatin1(unit));
        ASSERT_NE(label, nullptr) << window;
        EXPECT_TRUE(label->text().startsWith(QLatin1String("mm"))) << window;
        EXPECT_TRUE(PaintsWholeText(*label)) << window << " " << label->text().toStdString();
    }
}

// A calculator whose size the user sets and the settings file keeps.
class frm_sized : public CalculatorWindow {
  public:
    explicit frm_sized(WindowOwner& o)
        : CalculatorWindow(o, QStringLiteral("frm_sized"), QStringLiteral("Sized")) {
        // makeSizable lets the user resize this window; loadSteps reads its place from the "Sized"
        // section with the given fallback, and unloadSteps writes it back there.
        makeSizable();
        (new QVBoxLayout(this))
            ->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Parts"), this));
    }
    void loadSteps() override {
        restoreSizablePlace(QStringLiteral("Sized"),
                            {.left = 1500, .top = 1200, .width = 11000, .height = 7000});
    }
    void unloadSteps() override { storeSizablePlace(QStringLiteral("Sized")); }
};

// The screen of these tests: 640 by 480 pixels.
constexpr QRect kScreen(0, 0, 640, 480);

TEST(CalculatorWindow, NoSizableWindowOpensOrIsKeptLargerThanTheScreen) {
    WindowHarness h;
    h.start().registerForm(QStringLiteral("frm_sized"), [](WindowOwner& o) { return new frm_sized(o); });
    h.platform.screens = {kScreen};
    ASSERT_NE(h.load(QStringLiteral("frm_spoke_len")), nullptr);
    const QString ini = h.owner->globals().IniFilePath;
    // Kept taller and wider than the screen by an earlier start.
    WriteIniString("Sized", "Width", "24000", ini);
    WriteIniString("Sized", "Height", "24390", ini);
    Form* w = h.open(QStringLiteral("frm_sized"));
    ASSERT_NE(w, nullptr);
    EXPECT_LT(w->width(), kScreen.width());
    EXPECT_LT(w->height(), kScreen.height());
    // Grown past the screen, it keeps no more than the screen holds.
    w->resize(900, 1600);
    h.owner->unload(w);
    EXPECT_LT(ReadIniString("Sized", "Width", "", ini).toInt(), kScreen.width() * 15);
    EXPECT_LT(ReadIniString("Sized", "Height", "", ini).toInt(), kScreen.height() * 15);
    EXPECT_GT(ReadIniString("Sized", "Height", "", ini).toInt(), kScreen.height() * 15 / 2);
}

}  // namespace
