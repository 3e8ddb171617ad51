#pragma once
// The main window in a temporary program folder, on the recording platform:
// shared by the window tests and the window benchmark.

#include <QComboBox>
#include <QRegularExpression>

#include "main_window/frm_spoke_len.h"
#include "widgets/numeric_field.h"
#include "window_harness.h"

struct MainWindowHarness : WindowHarness {
    frm_spoke_len* w = nullptr;

    // Loads (and so shows) the main window as the program does.
    frm_spoke_len* open(const char* locale = "en_GB.UTF-8") {
        start(locale);
        w = load<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
        return w;
    }

    void close() {
        WindowHarness::close();
        w = nullptr;
    }

    QString sep() const { return owner->globals().DecimalSeparator; }

    // A text with the program's separator: only a point between digits is a decimal point.
    QString dec(const char* text) const {
        QString s = QString::fromLatin1(text);
        return s.replace(QRegularExpression(QStringLiteral("(\\d)\\.(\\d)")),
                         QStringLiteral("\\1") + sep() + QStringLiteral("\\2"));
    }

    // The worked wheel: 602 mm rim, 36 spokes three cross, 45 mm flanges with
    // 2.6 mm holes 35 and 20 mm from the centre plane (the defaults do the rest).
    void enterWorkedExample() {
        w->txt_rim_dia->setText(QStringLiteral("602"));
        w->txt_hub_half_width->setText(QStringLiteral("35"));
        w->txt_hub_half_width2->setText(QStringLiteral("20"));
        for (NumericField* f : {w->txt_flange_dia, w->txt_flange_dia2}) f->setText(QStringLiteral("45"));
        for (NumericField* f : {w->txt_flange_hole_dia, w->txt_flange_hole_dia2}) f->setText(dec("2.6"));
        platform.clear();
    }

    // Picks cross patterns the way the program itself does, without a calculation.
    void setCrossPatterns(int left, int right) {
        w->bCalculating = true;
        w->lst_cross_pattern->setCurrentIndex(left);
        w->lst_cross_pattern2->setCurrentIndex(right);
        w->bCalculating = false;
    }
};
