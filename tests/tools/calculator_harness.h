#pragma once
// A calculator window opened from the main window, as the user opens it.

#include <QApplication>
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

    // Types text into a field as the user does: focus selects the old text, keys replace it.
    void type(QLineEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();  // as it is when the focus comes in
        QTest::keyClicks(field, dec(text));
    }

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
