#pragma once
// The main window and a workshop calculator beside it, driven by keys and
// clicks. A calculator opens either from its main-window button, as the user
// opens it (openFrom), or through the owner the way the program opens it
// (openTool). CalculatorTest is the fixture of the suites that start from the
// main window or the calculated worked wheel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "main_window_harness.h"

struct CalculatorHarness : MainWindowHarness {
    // The main window shown and active, its separator from the given locale.
    bool openMain(const char* locale) {
        if (!open(locale)) return false;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // Clicks the main window's button and waits for the window it opens.
    template <typename T>
    T* openFrom(QPushButton* button, const char* name) {
        // The user's click brings the main window to the front first.
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        auto* tool = owner->find<T>(QString::fromLatin1(name));
        if (tool && !QTest::qWaitForWindowActive(tool)) return nullptr;
        return tool;
    }

    // Opens the window through the owner and makes it the active one.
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

    // Types text into a field as the user does: focus selects the old text,
    // keys replace it; nothing: the old text is deleted.
    void type(QLineEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();  // as it is when the focus comes in
        if (*text)
            QTest::keyClicks(field, dec(text));
        else
            QTest::keyClick(field, Qt::Key_Delete);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The main window counts as calculated once for every message of an odd spoke count.
    void makeEveryMainCalculationSpeak() {
        w->txt_num_spokes->setText(QStringLiteral("37"));
        platform.clear();
    }
    int mainCalculations() const {
        int n = 0;
        for (const auto& m : platform.messages)
            if (m.text.startsWith(QLatin1String("Odd number of spokes not allowed!"))) ++n;
        return n;
    }

    // Lets deferred deletes and queued calls run.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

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
};
