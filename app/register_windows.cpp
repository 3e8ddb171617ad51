/*
 * Registers each window under its name as a factory with the owner, finds the design file among
 * the arguments, and opens the about box; StartProgram stores the file in the owner's globals
 * before loading the about box.
 */
#include "register_windows.h"

#include <QFileInfo>
#include <QStringList>

#include "desktop/form.h"
#include "desktop/window_owner.h"
#include "explorer/frm_wheel_draw.h"
#include "main_window/frm_about.h"
#include "main_window/frm_spoke_len.h"
#include "tools/frm_diameter/frm_diameter.h"
#include "tools/frm_expansion/frm_expansion.h"
#include "tools/frm_parts_library/frm_parts_library.h"
#include "tools/frm_rim_compression/frm_rim_compression.h"
#include "tools/frm_spoke/frm_spoke.h"
#include "tools/frm_stiffspoke/frm_stiffspoke.h"
#include "tools/frm_tension_check/frm_tension_check.h"

namespace {

template <typename Window>
void add(WindowOwner& owner, const char* name) {
    // Each load of the name runs the lambda, which makes a new Window for the owner passed to it.
    owner.registerForm(QString::fromLatin1(name), [](WindowOwner& o) { return new Window(o); });
}

}  // namespace

void RegisterProgramWindows(WindowOwner& owner) {
    // One line per window.
    add<frm_spoke_len>(owner, "frm_spoke_len");
    add<frmWheelDraw>(owner, "frmWheelDraw");
    add<frm_diameter>(owner, "frm_diameter");
    add<frm_rim_compression>(owner, "frm_rim_compression");
    add<frm_spoke>(owner, "frm_spoke");
    add<frm_stiffspoke>(owner, "frm_stiffspoke");
    add<frm_expansion>(owner, "frm_expansion");
    add<frmTensionCheck>(owner, "frmTensionCheck");
    add<frmPartsLibrary>(owner, "frmPartsLibrary");
    add<frm_about>(owner, "frm_about");
}

QString DesignFileArgument(const QStringList& arguments) {
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The first "--" only ends the options; a file may start with "-" after it.
        if (!optionsEnded && arguments[i] == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Empty arguments are passed over and the first other one is taken, before or after the
        // "--": for "prog -- -x.spk" the result is "-x.spk" made absolute, and a second "--" would
        // be taken as a file name.
        if (!arguments[i].isEmpty()) return QFileInfo(arguments[i]).absoluteFilePath();
    }
    return {};
}

Form* StartProgram(WindowOwner& owner, const QStringList& arguments) {
    owner.globals().StartDesignFile = DesignFileArgument(arguments);
    // The about box comes first, centred on the screen; its "OK" opens the main window.
    Form* about = owner.load(QStringLiteral("frm_about"));
    if (about) about->show();
    return about;
}
