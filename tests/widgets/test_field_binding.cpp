// A small window bound with the field table, driven with real key and mouse events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include "core/field_editing.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "platform/recording_platform.h"
#include "widgets/field_binding.h"
#include "widgets/numeric_field.h"
#include "widgets/spin_button.h"

namespace {

// Tests how BindFields and PairFields make numeric fields behave, using QTest key and mouse events
// on a shown window: typing is filtered with beeps, arrow keys and spin controls step values,
// entry selects the text, and the diameter and area fields stay coupled. BoundWindow lays out one
// row per field and binds four of them with handlers that only count recalculations and Enter
// presses. It pairs diameter with area through number patterns of two decimals. The fixture fills
// the fields while the pair is quiet, then shows and activates the window before any test sends
// input.
class BoundWindow : public QWidget {
  public:
    // Its beeps count is how every test tells a refused key from an accepted one.
    RecordingPlatform platform;
    // Read by the numbers factory at each call, so changing it after construction, as
    // CommaSeparatorIsTheOnlyPoint does, changes the point the fields accept.
    QString separator = QStringLiteral(".");
    NumericField* txt_dia = new NumericField(QStringLiteral("txt_dia"));
    NumericField* txt_csa = new NumericField(QStringLiteral("txt_csa"));
    NumericField* txt_num_spokes = new NumericField(QStringLiteral("txt_num_spokes"));
    NumericField* txt_tension_N = new NumericField(QStringLiteral("txt_tension_N"));
    NumericField* txt_rim_description = new NumericField(QStringLiteral("txt_rim_description"));
    SpinButton* spnSpokeDia = new SpinButton(QStringLiteral("spnSpokeDia"));
    SpinButton* spnNumSpokes = new SpinButton(QStringLiteral("spnNumSpokes"));
    SpinButton* spnTension = new SpinButton(QStringLiteral("spnTension"));
    // Counted by the recalc handler given to every bound row, and enters by the enter handler; the
    // tests check how many times each ran.
    int calculations = 0;
    int enters = 0;
    // Returned by the predicate given to PairFields; while it is true, SetUp's setText calls do
    // not write one paired field from the other.
    bool quiet = false;

    BoundWindow() {
        setObjectName(QStringLiteral("frm_test"));
        auto* rows = new QVBoxLayout(this);
        // A null spin means the row has only its field; txt_rim_description is laid out but left
        // out of BindFields, so it serves as the field without a filter in
        // FocusSelectsAllAlsoByMouseClick.
        for (auto [field, spin] :
             {std::pair{txt_dia, spnSpokeDia}, std::pair{txt_csa, (SpinButton*)nullptr},
              std::pair{txt_num_spokes, spnNumSpokes}, std::pair{txt_tension_N, spnTension},
              std::pair{txt_rim_description, (SpinButton*)nullptr}}) {
            auto* row = new QHBoxLayout;
            row->addWidget(field);
            if (spin) row->addWidget(spin);
            rows->addLayout(row);
        }
        // A new NumberText per call, so it always sees the current separator.
        auto numbers = [this] { return NumberText(separator, &platform); };
        auto recalc = [this] { ++calculations; };
        auto enter = [this] { ++enters; };
        // Given to the spoke row with each step's direction; SpokeCountStepsInFours shows the
        // result, e.g. 30 up gives 32 and 95 up gives 92.
        auto toMultipleOfFour = [this](StepDirection d) { SnapSpokeCountForStep(txt_num_spokes->face(), d); };
        // Rows are positional; the spoke row's 3 matches the typingLimit() of 3 asserted later,
        // and the txt_csa row names txt_dia, which AreaFieldStepsItsHiddenDiameter shows it steps.
        BindFields(
            this, platform, numbers,
            {
                {txt_dia, true, false, 0, spnSpokeDia, 0.1f, 4, -0.1f, 0, {}, nullptr, recalc, enter},
                {txt_csa, true, false, 0, nullptr, 0.1f, 4, -0.1f, 0, {}, txt_dia, recalc, enter},
                {txt_num_spokes, false, false, 3, spnNumSpokes, 4, 96, -4, 6, toMultipleOfFour, nullptr,
                 recalc, enter},
                {txt_tension_N, true, false, 0, spnTension, 1, 2000, -1, 1, {}, nullptr, recalc, enter},
            });
        // Each edit of one field rewrites the other through these converters, both formatted with
        // pattern 0.00; e.g. diameter 1.9 gives π·1.9²/4 ≈ 2.835, expected as 2.84, and area 2.54
        // gives back 1.80.
        PairFields(
            *txt_dia, *txt_csa, numbers,
            [numbers](double d) { return numbers().pattern(AreaFromDiameter(d), QStringLiteral("0.00")); },
            [numbers](double a) { return numbers().pattern(DiameterFromArea(a), QStringLiteral("0.00")); },
            [this] { return quiet; });
    }
};

class FieldBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Quiet while filling, so 2.54 is not rewritten from 1.8 and neither changed mark is set,
        // as the last test checks.
        w.quiet = true;
        w.txt_dia->setText(QStringLiteral("1.8"));
        w.txt_csa->setText(QStringLiteral("2.54"));
        w.txt_num_spokes->setText(QStringLiteral("36"));
        w.txt_tension_N->setText(QStringLiteral("900"));
        w.quiet = false;
        // The window must be active before any test, or setFocus and key events would not reach
        // the fields.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // Focus without the selection that focusing makes, cursor at the end.
    static void focusAtEnd(NumericField* f) {
        // Focusing selects all; deselect and end(false) then leave a plain cursor after the last
        // character, so a key inserts rather than replaces.
        f->setFocus();
        f->deselect();
        f->end(false);
    }

    BoundWindow w;
};

TEST_F(FieldBindingTest, DecimalFieldTakesANumberAndRefusesTheRest) {
    NumericField* f = w.txt_tension_N;
    f->setFocus();
    QTest::keyClicks(f, "12.5");  // typing replaces the selected text
    EXPECT_EQ(f->text(), QStringLiteral("12.5"));
    EXPECT_EQ(w.platform.beeps, 0);

    // With a point already in the text, a second point is refused, as are the minus, the letter,
    // the space and the comma, which is not the separator here; each refusal beeps once, five in
    // all.
    for (const char key : {'.', '-', 'a', ' ', ','}) {
        QTest::keyClick(f, key);
        EXPECT_EQ(f->text(), QStringLiteral("12.5")) << key;
    }
    EXPECT_EQ(w.platform.beeps, 5);

    // Editing keys pass the filter and do not beep.
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), QStringLiteral("12"));
    EXPECT_EQ(w.platform.beeps, 5);
}

TEST_F(FieldBindingTest, RefusedKeyTakesTheSelectionWithIt) {
    NumericField* f = w.txt_tension_N;
    f->setFocus();
    f->selectAll();
    // The refused key still deletes what was selected, here everything, and beeps.
    QTest::keyClick(f, 'a');
    EXPECT_EQ(f->text(), QString());
    EXPECT_EQ(w.platform.beeps, 1);

    f->setText(QStringLiteral("1234"));
    // Selects the 2 and 3 of 1234, so the refused x leaves 14.
    f->setSelection(1, 2);
    QTest::keyClick(f, 'x');
    EXPECT_EQ(f->text(), QStringLiteral("14"));
    EXPECT_EQ(w.platform.beeps, 2);
}

TEST_F(FieldBindingTest, ShortcutsKeepTheirMeaningAndRemoveNothing) {
    NumericField* f = w.txt_tension_N;
    f->setFocus();
    f->selectAll();
    // Ctrl+C copies 900, so the Ctrl+V after moving the cursor to the end appends it.
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("900"));
    EXPECT_EQ(f->selectedText(), QStringLiteral("900"));
    f->end(false);
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("900900"));
    // Control characters are refused all the same.
    EXPECT_EQ(w.platform.beeps, 2);
}

TEST_F(FieldBindingTest, SpokeCountTakesDigitsOnlyUpToItsMaximumLength) {
    NumericField* f = w.txt_num_spokes;
    EXPECT_EQ(f->typingLimit(), 3);
    // Emptied and focused, so typing starts from nothing; the point, comma and minus each beep
    // once because this row takes digits only.
    f->setText(QString());
    f->setFocus();
    QTest::keyClicks(f, "32");
    QTest::keyClick(f, '.');
    QTest::keyClick(f, ',');
    QTest::keyClick(f, '-');
    EXPECT_EQ(f->text(), QStringLiteral("32"));
    EXPECT_EQ(w.platform.beeps, 3);

    // Still room: a letter is refused with a beep.
    f->setText(QStringLiteral("12"));
    focusAtEnd(f);
    QTest::keyClick(f, 'x');
    EXPECT_EQ(f->text(), QStringLiteral("12"));
    EXPECT_EQ(w.platform.beeps, 4);

    // Full and nothing selected: the field takes no more, silently, and keeps all its digits.
    f->setText(QStringLiteral("123"));
    focusAtEnd(f);
    QTest::keyClick(f, 'x');
    QTest::keyClick(f, '4');
    EXPECT_EQ(f->text(), QStringLiteral("123"));
    EXPECT_EQ(w.platform.beeps, 4);

    // Full with a selection: a digit replaces it, a letter takes it away with a beep.
    f->setSelection(1, 1);
    QTest::keyClick(f, '9');
    EXPECT_EQ(f->text(), QStringLiteral("193"));
    f->setSelection(1, 1);
    QTest::keyClick(f, 'x');
    EXPECT_EQ(f->text(), QStringLiteral("13"));
    EXPECT_EQ(w.platform.beeps, 5);
}

// The limit holds for typing and pasting only: a longer value the program
// puts in (read from a design file, dropped, handed back) stays whole.
TEST_F(FieldBindingTest, TheLengthLimitCutsNoValueTheProgramSets) {
    NumericField* f = w.txt_num_spokes;
    // Set by the program, so all six characters survive a limit of three.
    f->setText(QStringLiteral("1234.5"));
    EXPECT_EQ(f->text(), QStringLiteral("1234.5"));
    focusAtEnd(f);
    // Over the limit with nothing selected, so the 6 is dropped without a beep; backspace still
    // works, 1234.5 becoming 1234.
    QTest::keyClick(f, '6');
    EXPECT_EQ(f->text(), QStringLiteral("1234.5"));
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), QStringLiteral("1234"));
    // A selection typed over leaves room only down to the limit.
    f->setSelection(0, 2);
    QTest::keyClick(f, '9');
    EXPECT_EQ(f->text(), QStringLiteral("934"));
    f->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
    // Pasting 98765 over the whole text is cut to the limit, 987.
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("987"));
    EXPECT_EQ(w.platform.beeps, 1);  // Ctrl+V's own control character, as ever
}

TEST_F(FieldBindingTest, EachFieldIsFilteredAgainstItsOwnText) {
    // txt_csa is paired with txt_dia, yet the point typed after 2 is checked only against 2, which
    // holds none.
    w.txt_csa->setText(QStringLiteral("2"));
    focusAtEnd(w.txt_csa);
    QTest::keyClick(w.txt_csa, '.');  // txt_dia holds "1.8": no matter
    EXPECT_EQ(w.txt_csa->text(), QStringLiteral("2."));
    EXPECT_EQ(w.platform.beeps, 0);
}

TEST_F(FieldBindingTest, CommaSeparatorIsTheOnlyPoint) {
    // Set after binding; the numbers factory reads it at each call.
    w.separator = QStringLiteral(",");
    NumericField* f = w.txt_tension_N;
    f->setFocus();
    // Replaces the 900 that focusing selected; the comma is now the point, so the dot beeps.
    QTest::keyClicks(f, "1,8");
    QTest::keyClick(f, '.');
    EXPECT_EQ(f->text(), QStringLiteral("1,8"));
    EXPECT_EQ(w.platform.beeps, 1);
    // The step keeps the comma in its output: 1,8 plus 1 is 2,8.
    QTest::keyClick(f, Qt::Key_Up);
    EXPECT_EQ(f->text(), QStringLiteral("2,8"));
}

TEST_F(FieldBindingTest, ArrowKeysAndEnterRunTheRowsHandlers) {
    NumericField* f = w.txt_tension_N;
    f->setFocus();
    // Each arrow step runs the row's recalc handler once: 900 up is 901, two downs give 899 and
    // three calculations.
    QTest::keyClick(f, Qt::Key_Up);
    EXPECT_EQ(f->text(), QStringLiteral("901"));
    EXPECT_EQ(w.calculations, 1);
    EXPECT_EQ(f->selectedText(), QStringLiteral("901"));  // the stepped value is selected
    QTest::keyClick(f, Qt::Key_Down);
    QTest::keyClick(f, Qt::Key_Down);
    EXPECT_EQ(f->text(), QStringLiteral("899"));
    EXPECT_EQ(w.calculations, 3);
    // Return runs only the enter handler, not recalc.
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(w.enters, 1);
    EXPECT_EQ(w.calculations, 3);
    EXPECT_EQ(w.platform.beeps, 0);

    // At the limit: a beep, the text stays, and the window still recalculates.
    f->setText(QStringLiteral("2"));
    // Down from 2 is refused with a beep, but recalc still runs, so calculations go from 3 to 4.
    QTest::keyClick(f, Qt::Key_Down);
    EXPECT_EQ(f->text(), QStringLiteral("2"));
    EXPECT_EQ(w.platform.beeps, 1);
    EXPECT_EQ(w.calculations, 4);
}

TEST_F(FieldBindingTest, SpinClickStepsItsFieldAndGivesItTheFocus) {
    w.txt_tension_N->setFocus();
    // y = 2 lies in the upper half, so this steps up; the focus moves from txt_tension_N to
    // txt_dia, and the pair rewrites txt_csa from 1.9.
    QTest::mouseClick(w.spnSpokeDia, Qt::LeftButton, {}, QPoint(w.spnSpokeDia->width() / 2, 2));
    EXPECT_EQ(w.txt_dia->text(), QStringLiteral("1.9"));
    EXPECT_EQ(w.txt_csa->text(), QStringLiteral("2.84"));
    EXPECT_EQ(QApplication::focusWidget(), w.txt_dia);
    EXPECT_EQ(w.txt_dia->selectedText(), QStringLiteral("1.9"));
    EXPECT_EQ(w.calculations, 1);

    // Two pixels above the bottom is the lower half, stepping back to 1.8 and 2.54.
    QTest::mouseClick(w.spnSpokeDia, Qt::LeftButton, {},
                      QPoint(w.spnSpokeDia->width() / 2, w.spnSpokeDia->height() - 2));
    EXPECT_EQ(w.txt_dia->text(), QStringLiteral("1.8"));
    EXPECT_EQ(w.txt_csa->text(), QStringLiteral("2.54"));
    EXPECT_EQ(w.calculations, 2);
}

TEST_F(FieldBindingTest, AreaFieldStepsItsHiddenDiameter) {
    // Hidden, txt_dia can no longer take the focus, yet stepping txt_csa still changes it.
    w.txt_dia->hide();
    w.txt_csa->setFocus();
    QTest::keyClick(w.txt_csa, Qt::Key_Up);
    EXPECT_EQ(w.txt_dia->text(), QStringLiteral("1.9"));
    EXPECT_EQ(w.txt_csa->text(), QStringLiteral("2.84"));
    EXPECT_EQ(QApplication::focusWidget(), w.txt_csa);  // a hidden field takes no focus
    EXPECT_EQ(w.calculations, 1);

    // The diameter's spin control stands in the same place and does the same.
    QTest::mouseClick(w.spnSpokeDia, Qt::LeftButton, {}, QPoint(w.spnSpokeDia->width() / 2, 2));
    // A second step up from 1.9 gives 2.0, and area π·2²/4 ≈ 3.1416 shows as 3.14.
    EXPECT_EQ(w.txt_dia->text(), QStringLiteral("2.0"));
    EXPECT_EQ(w.txt_csa->text(), QStringLiteral("3.14"));
}

TEST_F(FieldBindingTest, SpokeCountStepsInFours) {
    NumericField* f = w.txt_num_spokes;
    // Each case starts from a text, steps once and expects the text and beeps after: steps go to
    // the next multiple of four in the direction taken, 92 up and 8 down do not move, and 95 up
    // comes down to 92, each refusal with one beep.
    const struct {
        const char* from;
        bool up;
        const char* to;
        int beeps;
    } cases[] = {{"30", true, "32", 0}, {"30", false, "28", 0}, {"92", true, "92", 1},
                 {"95", true, "92", 1}, {"8", false, "8", 1},   {"36", true, "40", 0}};
    for (const auto& c : cases) {
        // Resets the beep count so each case is checked alone.
        w.platform.clear();
        f->setText(QString::fromLatin1(c.from));
        f->setFocus();
        QTest::keyClick(f, c.up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(f->text(), QString::fromLatin1(c.to)) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(w.platform.beeps, c.beeps) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(FieldBindingTest, FocusSelectsAllAlsoByMouseClick) {
    w.txt_tension_N->setFocus();
    // Clicking at x = 3 gives txt_dia the focus by mouse and selects all its text.
    QTest::mouseClick(w.txt_dia, Qt::LeftButton, {}, QPoint(3, w.txt_dia->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), w.txt_dia);
    EXPECT_EQ(w.txt_dia->selectedText(), QStringLiteral("1.8"));

    // A second click in the focused field places the cursor as usual.
    QTest::mouseClick(w.txt_dia, Qt::LeftButton, {}, QPoint(3, w.txt_dia->height() / 2));
    EXPECT_FALSE(w.txt_dia->hasSelectedText());

    // By keyboard, and in a field without a filter too.
    w.txt_rim_description->setText(QStringLiteral("Open Pro"));
    w.txt_tension_N->setFocus();
    // Tab goes from txt_tension_N to txt_rim_description, the next field in tab order.
    QTest::keyClick(w.txt_tension_N, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.txt_rim_description);
    EXPECT_EQ(w.txt_rim_description->selectedText(), QStringLiteral("Open Pro"));
    // No row binds this field, so the space and letters go in without a beep.
    QTest::keyClicks(w.txt_rim_description, "Rim 2");
    EXPECT_EQ(w.txt_rim_description->text(), QStringLiteral("Rim 2"));
    EXPECT_EQ(w.platform.beeps, 0);
}

TEST_F(FieldBindingTest, ChangedMarkIsSetBeforeTheWindowsHandlerRuns) {
    bool seen = false;
    // Connected after BindFields ran, so Qt calls it after the handlers bound there; a true mark
    // here means it was set before those handlers ran.
    QObject::connect(w.txt_tension_N, &QLineEdit::textChanged, &w,
                     [&] { seen = w.txt_tension_N->changedMark(); });
    // Cleared first so only the keypress can set it.
    w.txt_tension_N->setChangedMark(false);
    w.txt_tension_N->setFocus();
    QTest::keyClick(w.txt_tension_N, '7');
    EXPECT_TRUE(seen);
    // face() reports the same mark.
    EXPECT_TRUE(w.txt_tension_N->face().changedMark());
}

TEST_F(FieldBindingTest, PairStaysQuietWhileTheWindowFillsItsFieldsAndWorksAfterwards) {
    // Filled while quiet in SetUp: neither field wrote the other and both marks are clear.
    EXPECT_FALSE(w.txt_dia->changedMark());
    EXPECT_FALSE(w.txt_csa->changedMark());
    // The first edit afterwards already couples.
    w.txt_dia->setFocus();
    // Focusing selected 1.8, so 2 replaces it and the area becomes π·2²/4 ≈ 3.14.
    QTest::keyClick(w.txt_dia, '2');
    EXPECT_EQ(w.txt_csa->text(), QStringLiteral("3.14"));
    w.txt_csa->setFocus();
    // Typing over the selected 3.14 rewrites the diameter to 1.80, with two decimals.
    QTest::keyClicks(w.txt_csa, "2.54");
    EXPECT_EQ(w.txt_dia->text(), QStringLiteral("1.80"));
}

}  // namespace
