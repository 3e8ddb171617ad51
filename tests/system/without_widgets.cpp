// A program of the system library alone: it links without Qt Widgets, and the
// test beside it checks that it does not load them either.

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
