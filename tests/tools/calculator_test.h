#pragma once
// The main window with the worked wheel, and the workshop calculators opened
// from it the way the program opens them, driven by keys and clicks.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "calculator_harness.h"

class CalculatorTest : public ::testing::Test, protected CalculatorHarness {
  protected:
    void TearDown() override { close(); }

    // The main window, shown and active, in the given locale.
    void startMain(const char* locale = "en_GB.UTF-8") {
        ASSERT_TRUE(openMain(locale));
        platform.clear();  // the start-up calculation asks for the rim
    }

    // The main window with the worked wheel calculated (left 291.206 mm, elongation 0.4913 mm).
    void startWorkedWheel(const char* locale = "en_GB.UTF-8") {
        startMain(locale);
        enterWorkedExample();
        w->txt_rim_dia->setFocus();
        QTest::keyClick(w->txt_rim_dia, Qt::Key_Return);
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.lastMessage().toStdString();
        platform.clear();
    }

    template <typename T>
    T* openTool(const char* name) {
        auto* tool = WindowHarness::open<T>(QString::fromLatin1(name));
        if (tool) activate(tool);
        return tool;
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Focus the field (which selects its text) and type over it; nothing: delete it.
    void type(QLineEdit* field, const char* text) {
        field->setFocus();
        if (*text)
            QTest::keyClicks(field, dec(text));
        else
            QTest::keyClick(field, Qt::Key_Delete);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};
