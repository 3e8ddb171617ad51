/*
 * Tests that a Form loaded through a WindowOwner turns Return and keypad Enter into a click on its
 * default command and Escape into a click on its cancel command, that a focused button keeps
 * Return for itself, and that coming back to the window runs activateSteps. CommandForm counts
 * each button's clicks and each activation. FormCommands registers it under "frm_test", loads it
 * through the owner, then shows it and waits until it is the active window before any test runs.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "desktop/form.h"
#include "desktop/window_owner.h"
#include "platform/recording_platform.h"

namespace {

// A window with a default and a cancel command, a field and a third button.
class CommandForm : public Form {
  public:
    explicit CommandForm(WindowOwner& o) : Form(o, QStringLiteral("frm_test")) {
        auto* layout = new QVBoxLayout(this);
        // Default member initializers run before the constructor body, so all four widgets already
        // exist when this loop lays them out.
        for (QWidget* w : std::initializer_list<QWidget*>{field, calc, use, other}) layout->addWidget(w);
        // Each button bumps its own counter, so a test can tell which command a key ran by reading
        // calcs, uses and others.
        connect(calc, &QPushButton::clicked, this, [this] { ++calcs; });
        connect(use, &QPushButton::clicked, this, [this] { ++uses; });
        connect(other, &QPushButton::clicked, this, [this] { ++others; });
        // calc answers Return and Enter, use answers Escape, and other is neither, so any count on
        // others means a key reached the wrong button.
        setDefaultCommand(calc);
        setCancelCommand(use);
    }
    // Counted on every activation; ActivationRunsTheActivateSteps expects exactly one more each
    // time the form becomes active again.
    void activateSteps() override { ++activations; }

    QLineEdit* field = new QLineEdit(this);
    QPushButton* calc = new QPushButton(QStringLiteral("&Calculate"), this);
    QPushButton* use = new QPushButton(QStringLiteral("&Use"), this);
    QPushButton* other = new QPushButton(QStringLiteral("E&xit"), this);
    int calcs = 0, uses = 0, others = 0, activations = 0;
};

class FormCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        owner.registerForm(QStringLiteral("frm_test"), [](WindowOwner& o) { return new CommandForm(o); });
        // load builds the form with the factory registered just above, so the cast holds: only
        // CommandForm is registered under this name.
        form = static_cast<CommandForm*>(owner.load(QStringLiteral("frm_test")));
        ASSERT_NE(form, nullptr);
        form->show();
        form->activateWindow();
        // Focus and activation checks need the form to be the active window; the ASSERT stops the
        // test if it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    RecordingPlatform platform;
    WindowOwner owner{platform};
    CommandForm* form = nullptr;
};

TEST_F(FormCommands, EnterRunsTheDefaultCommandEscTheCancelCommand) {
    form->field->setFocus();
    QTest::keyClick(form->field, Qt::Key_Return);
    // Return and keypad Enter are both taken, so two presses give calcs == 2.
    QTest::keyClick(form->field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->calcs, 2);
    QTest::keyClick(form->field, Qt::Key_Escape);
    EXPECT_EQ(form->uses, 1);
    EXPECT_EQ(form->others, 0);

    // A disabled command does nothing.
    form->calc->setEnabled(false);
    QTest::keyClick(form->field, Qt::Key_Return);
    EXPECT_EQ(form->calcs, 2);
}

TEST_F(FormCommands, AFocusedButtonTakesEnterItself) {
    form->other->setFocus();
    // A push button that has focus handles Return itself, so other is clicked and the default
    // command is not.
    QTest::keyClick(form->other, Qt::Key_Return);
    EXPECT_EQ(form->others, 1);
    EXPECT_EQ(form->calcs, 0);
}

TEST_F(FormCommands, WithoutCommandsEnterAndEscDoNothing) {
    // Passing null clears both commands, so the keys then click no button at all.
    form->setDefaultCommand(nullptr);
    form->setCancelCommand(nullptr);
    form->field->setFocus();
    QTest::keyClick(form->field, Qt::Key_Return);
    QTest::keyClick(form->field, Qt::Key_Escape);
    EXPECT_EQ(form->calcs + form->uses + form->others, 0);
}

TEST_F(FormCommands, ActivationRunsTheActivateSteps) {
    // The first showing runs the steps at least once, and the exact count is not fixed, so the
    // later checks count from before.
    EXPECT_GE(form->activations, 1);  // the first showing
    const int before = form->activations;
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Another window taking activation does not run the steps; only the form becoming active again
    // does, once.
    EXPECT_EQ(form->activations, before);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->activations, before + 1);
}

}  // namespace
