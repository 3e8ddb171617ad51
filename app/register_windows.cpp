#include "register_windows.h"

#include "frm_diameter.h"
#include "frm_rim_compression.h"
#include "frm_spoke_len.h"
#include "window_owner.h"

namespace {

template <typename Window>
void add(WindowOwner& owner, const char* name) {
    owner.registerForm(QString::fromLatin1(name), [](WindowOwner& o) { return new Window(o); });
}

}  // namespace

void RegisterProgramWindows(WindowOwner& owner) {
    // One line per window.
    add<frm_spoke_len>(owner, "frm_spoke_len");
    add<frm_diameter>(owner, "frm_diameter");
    add<frm_rim_compression>(owner, "frm_rim_compression");
}
