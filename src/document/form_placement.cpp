/*
 * Restores and saves window positions and sizes in the settings file, and sends a window whose
 * title bar lies off every screen to a default position. A restore reads top and left always, and
 * height and width only for sizable border styles whose default text is not empty. It then ends
 * with KeepOnScreen. A save writes the same keys, but only for a visible window in the normal
 * state. The overloads taking a file name load an IniFile for the one call, and a save writes it
 * once after all keys are set.
 */
#include "document/form_placement.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "document/ini_file.h"

namespace {
bool sizable(BorderStyle style) {
    return style == BorderStyle::Sizable || style == BorderStyle::SizableToolWindow;
}

// Positions are single-precision numbers in the user's notation.
double readSingle(const IniFile& ini, const QString& section, const QString& key, const QString& def,
                  const NumberText& numbers) {
    const double value = numbers.clean(ini.read(section, key, def));
    // A number beyond single precision is no position at all.
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) return 0.0;
    // Rounded through float so a restored value matches what SaveFormPlacement writes, which also
    // goes through float.
    return double(float(value));
}
}  // namespace

void RestoreFormPlacement(FormPlacement& window, const IniFile& ini, const QString& widthDefault,
                          const QString& heightDefault, const NumberText& numbers) {
    const QString section = window.name();
    window.setTop(readSingle(ini, section, QStringLiteral("top"), QStringLiteral("0"), numbers));
    window.setLeft(readSingle(ini, section, QStringLiteral("left"), QStringLiteral("0"), numbers));
    if (sizable(window.borderStyle())) {
        if (!heightDefault.isEmpty())
            window.setHeight(readSingle(ini, section, QStringLiteral("height"), heightDefault, numbers));
        if (!widthDefault.isEmpty())
            window.setWidth(readSingle(ini, section, QStringLiteral("width"), widthDefault, numbers));
    }
    // Defaults of 0, 0: a stored position off every screen puts the window at the top-left corner.
    KeepOnScreen(window, 0, 0);
}

namespace {
void keepTitleBarOnScreen(FormPlacement& window, double defaultLeft, double defaultTop) {
    const QList<QRectF> screens = window.screenAreas();
    if (screens.isEmpty()) return;
    // A window without size still has its corner to show.
    const QRectF placed(window.left(), window.top(), std::max(window.width(), 1.0),
                        std::max(std::min(window.titleBarHeight(), window.height()), 1.0));
    for (const QRectF& screen : screens)
        if (screen.intersects(placed)) return;
    window.setTop(defaultTop);
    window.setLeft(defaultLeft);
}
}  // namespace

void KeepOnScreen(FormPlacement& window, double defaultLeft, double defaultTop) {
    keepTitleBarOnScreen(window, defaultLeft, defaultTop);
    // The lambda copies the defaults because it may run after this call has returned.
    window.onceFramed([defaultLeft, defaultTop](FormPlacement& framed) {
        keepTitleBarOnScreen(framed, defaultLeft, defaultTop);
    });
}

void SaveFormPlacement(const FormPlacement& window, IniFile& ini, const NumberText& numbers) {
    // A minimized, maximized or hidden window leaves the stored values as they were.
    if (window.windowState() != WindowState::Normal || !window.isVisible()) return;
    const QString section = window.name();
    const auto put = [&](const char* key, double twips) {
        ini.set(section, QString::fromLatin1(key), numbers.single(float(twips)));
    };
    put("top", window.top());
    put("left", window.left());
    if (sizable(window.borderStyle())) {
        put("height", window.height());
        put("width", window.width());
    }
}

void RestoreFormPlacement(FormPlacement& window, const QString& file, const QString& widthDefault,
                          const QString& heightDefault, const NumberText& numbers) {
    RestoreFormPlacement(window, IniFile(file), widthDefault, heightDefault, numbers);
}

void SaveFormPlacement(const FormPlacement& window, const QString& file, const NumberText& numbers) {
    IniFile ini(file);
    SaveFormPlacement(window, ini, numbers);
    ini.save();
}

double StoredPositionOr(const QString& text, double fallback) {
    bool ok = false;
    // The C locale reads "." whatever the user's notation: " 1440 " gives 1440 once trimmed, and
    // "abc" gives the fallback.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : fallback;
}
