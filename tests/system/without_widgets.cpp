// A program of the system library alone, linked with every library the
// library names: the test beside it fails when Qt Widgets is one of them.

#include "system/browser_launch.h"
#include "system/cursor_file.h"
#include "system/folder_paths.h"
#include "system/program_files.h"

int main() {
    // One function of each file, so that the linker takes every one in.
    auto* volatile programFiles = &FindProgramFiles;
    auto* volatile siblingFolder = &sfnSiblingFolder;
    auto* volatile cursorFile = &ReadCursorFile;
    auto* volatile browser = &WebSiteBaseAddress;
    const bool linked = programFiles && siblingFolder && cursorFile && browser;
    return linked ? 0 : 1;
}
