#pragma once
// The main window in a temporary program folder, on the recording platform:
// shared by the window tests and the window benchmark.

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "frm_spoke_len.h"
#include "numeric_field.h"
#include "recording_platform.h"
#include "window_owner.h"

struct MainWindowHarness {
    QTemporaryDir dir;
    RecordingPlatform platform;
    std::unique_ptr<WindowOwner> owner;
    frm_spoke_len* w = nullptr;

    // Loads (and so shows) the main window as the program does.
    frm_spoke_len* open(const char* locale = "en_GB.UTF-8") {
        platform.folder = dir.path() + QLatin1Char('/');
        platform.localeName = QString::fromLatin1(locale);
        owner = std::make_unique<WindowOwner>(platform);
        owner->registerForm(QStringLiteral("frm_spoke_len"),
                            [](WindowOwner& o) { return new frm_spoke_len(o); });
        w = owner->load<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
        return w;
    }

    void close() {
        if (owner && w && owner->isLoaded(w)) owner->unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        owner.reset();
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
