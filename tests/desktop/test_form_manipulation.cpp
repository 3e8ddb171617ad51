/*
 * Tests clsFormManipulation with a RecordingPlatform. BindDrag lets a left-button drag on the
 * listed widgets move their window. ShowFormCentredOnForm places a child over a parent's centre
 * and shows it, modal or modeless. CloseAllFormsExceptMe unloads every form a WindowOwner has
 * loaded except the caller, whatever its state. SetDefaultCustomCursors gives the hand cursor to
 * clickable controls and to a SpinButton. Where positions matter, the test sets the platform's
 * twips per pixel so the expected numbers come out exact.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/form.h"
#include "desktop/form_manipulation.h"
#include "desktop/window_owner.h"
#include "platform/recording_platform.h"
#include "widgets/spin_button.h"

namespace {

// A window with a bound frame holding a bound label and an unbound one.
struct DragWindow {
    QWidget window;
    // The frame and both labels are children of window, so window deletes them.
    QWidget* frame = new QWidget(&window);
    QLabel* bound = new QLabel(QStringLiteral("bound"), frame);
    QLabel* unbound = new QLabel(QStringLiteral("unbound"), frame);

    DragWindow() {
        window.resize(300, 200);
        // The frame sits at (10,10) in the window and the labels at (10,10) and (10,50) in the
        // frame, so each press point in the cases falls on the surface it names.
        frame->setGeometry(10, 10, 200, 150);
        bound->setGeometry(10, 10, 80, 20);
        unbound->setGeometry(10, 50, 80, 20);
        window.move(100, 100);
    }
};

TEST(FormDrag, LeftButtonDragOverABoundSurfaceMovesTheWindow) {
    RecordingPlatform platform;
    clsFormManipulation manipulation(platform);
    DragWindow d;
    // Only the window, the frame and bound are listed. unbound sits inside a listed frame but is
    // not listed itself, and its case expects no move.
    manipulation.BindDrag(&d.window, {&d.window, d.frame, d.bound});
    d.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.window));

    struct Case {
        QWidget* surface;
        QPoint at;
        Qt::MouseButton button;
        bool moves;
        const char* what;
    };
    const Case cases[] = {
        {&d.window, {250, 180}, Qt::LeftButton, true, "window body"},
        {d.frame, {150, 100}, Qt::LeftButton, true, "frame"},
        {d.bound, {5, 5}, Qt::LeftButton, true, "label"},
        {d.unbound, {5, 5}, Qt::LeftButton, false, "unlisted label inside a bound frame"},
        {&d.window, {250, 180}, Qt::RightButton, false, "right button"},
    };
    // Each case starts from wherever the last one left the window, so a case that moved it does
    // not throw off the next case's expected position.
    for (const auto& c : cases) {
        const QPoint start = d.window.pos();
        QTest::mousePress(c.surface, c.button, {}, c.at);
        // The drag goes 30 right and 20 down from the press point, so a case that moves must shift
        // the window by exactly (30, 20).
        QTest::mouseMove(c.surface, c.at + QPoint(30, 20));
        QTest::mouseRelease(c.surface, c.button, {}, c.at + QPoint(30, 20));
        EXPECT_EQ(d.window.pos(), c.moves ? start + QPoint(30, 20) : start) << c.what;
    }
}

TEST(ShowFormCentredOnForm, PutsTheChildsCentreOnTheParentsCentre) {
    RecordingPlatform platform;
    // At ten twips per pixel the parent's left is 1000 and its width 6000 twips, and the child's
    // width is 3000.
    platform.twipsX = platform.twipsY = 10;
    clsFormManipulation manipulation(platform);
    QWidget parent, child;
    parent.setGeometry(100, 50, 600, 400);  // left 1000, width 6000 twips
    child.resize(300, 100);                 // width 3000 twips
    // The first flag is false, so the child is shown modeless and the call returns at once.
    manipulation.ShowFormCentredOnForm(&parent, &child, false, true, true);
    EXPECT_TRUE(child.isVisible());
    // Centre in x: 1000 + (6000 - 3000) / 2 = 2500 twips.
    EXPECT_EQ(child.pos().x() * 10, 2500);
    // Centre in y: the parent's top of 500, plus half its 4000 height, less half the child's 1000
    // height, gives 2000 twips.
    EXPECT_EQ(child.pos().y() * 10, 500 + 2000 - 500);
}

TEST(ShowFormCentredOnForm, ModalShowReturnsWhenTheChildIsHidden) {
    RecordingPlatform platform;
    clsFormManipulation manipulation(platform);
    QWidget parent, child;
    parent.setGeometry(100, 50, 600, 400);
    child.resize(300, 100);
    bool wasModal = false;
    // A modal show does not return until the child is hidden, so the check and the hide have to
    // run from a timer inside that wait. The 50 ms delay lets the show take place first.
    QTimer::singleShot(50, &child, [&] {
        wasModal = child.isVisible() && child.isModal();
        child.hide();
    });
    manipulation.ShowFormCentredOnForm(&parent, &child, true, false, false);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(child.isVisible());
    // Once the call has returned, the child is neither shown nor modal.
    EXPECT_FALSE(child.isModal());
}

// Appends its own object name to a shared list when unloaded, so the test can see which forms
// went.
class CountingForm : public Form {
  public:
    CountingForm(WindowOwner& o, const QString& name, QStringList& unloaded)
        : Form(o, name), unloaded_(unloaded) {}
    void unloadSteps() override { unloaded_.append(objectName()); }

  private:
    // Held by reference, so every form appends to the test's one list.
    QStringList& unloaded_;
};

TEST(CloseAllFormsExceptMe, LeavesOnlyTheCallerShownOrHidden) {
    RecordingPlatform platform;
    WindowOwner owner(platform);
    QStringList unloaded;
    for (const char* name : {"frm_spoke_len", "frmWheelDraw", "frm_diameter", "frm_spoke"})
        owner.registerForm(QString::fromLatin1(name), [&unloaded, name](WindowOwner& o) {
            return new CountingForm(o, QString::fromLatin1(name), unloaded);
        });
    // The forms are left in four states: shown, shown, loaded but never shown, and shown then
    // hidden. Each one other than me must be unloaded.
    Form* me = owner.load(QStringLiteral("frm_spoke_len"));
    me->show();
    owner.load(QStringLiteral("frmWheelDraw"))->show();
    owner.load(QStringLiteral("frm_diameter"));  // loaded, never shown
    Form* spoke = owner.load(QStringLiteral("frm_spoke"));
    spoke->show();
    spoke->hide();

    clsFormManipulation(platform).CloseAllFormsExceptMe(me);
    ASSERT_EQ(owner.loadedForms().size(), 1);
    EXPECT_EQ(owner.loadedForms().front(), me);
    // Sorted because the order of unloading is not part of the check.
    unloaded.sort();
    EXPECT_EQ(unloaded, (QStringList{"frmWheelDraw", "frm_diameter", "frm_spoke"}));
    // Runs any deletions posted during the unloads while the owner and the list still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SetDefaultCustomCursors, ButtonsGetTheHandSpinControlsAllThreeOthersNothing) {
    RecordingPlatform platform;
    QWidget frm;
    auto* layout = new QVBoxLayout(&frm);
    auto* cmd = new QPushButton(QStringLiteral("Calculate"));
    auto* opt = new QRadioButton(QStringLiteral("Front"));
    auto* chk = new QCheckBox(QStringLiteral("Check"));
    auto* bar = new QScrollBar(Qt::Vertical);
    auto* lbl = new QLabel(QStringLiteral("Label"));
    auto* txt = new QLineEdit;
    auto* comments = new QPlainTextEdit;
    auto* inFrame = new QPushButton(QStringLiteral("In a frame"));
    // A plain container that holds a button, to check that buttons nested inside other widgets are
    // reached too.
    auto* frame = new QWidget;
    (new QVBoxLayout(frame))->addWidget(inFrame);
    auto* spn = new SpinButton;
    for (QWidget* w : std::initializer_list<QWidget*>{cmd, opt, chk, bar, lbl, txt, comments, frame, spn})
        layout->addWidget(w);

    // Three different shapes, so a control given up or down instead of normal would show in the
    // checks.
    QCursor normal(Qt::PointingHandCursor), up(Qt::UpArrowCursor), down(Qt::SizeVerCursor);
    clsFormManipulation(platform).SetDefaultCustomCursors(&frm, normal, up, down);

    // WA_SetCursor shows the cursor was set on the widget itself and not inherited from frm.
    for (QWidget* w : std::initializer_list<QWidget*>{cmd, opt, chk, bar, inFrame}) {
        EXPECT_TRUE(w->testAttribute(Qt::WA_SetCursor)) << w->metaObject()->className();
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor) << w->metaObject()->className();
    }
    // A plain-text edit's own scroll bar does not get the hand, though a QScrollBar placed on the
    // form does. Labels, text fields and the container keep their cursor.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbl, txt, comments, comments->verticalScrollBar(), frame})
        EXPECT_NE(w->cursor().shape(), Qt::PointingHandCursor) << w->metaObject()->className();
    // SpinButton keeps its cursor in pointerPicture, which is checked in place of cursor().
    EXPECT_EQ(spn->pointerPicture().shape(), Qt::PointingHandCursor);
    // The three cursors passed in come back unchanged.
    EXPECT_EQ(normal.shape(), Qt::PointingHandCursor);
    EXPECT_EQ(up.shape(), Qt::UpArrowCursor);
    EXPECT_EQ(down.shape(), Qt::SizeVerCursor);
}

}  // namespace
