#pragma once
// The program's whole run, from its command line to the end of its event
// loop. The executable is this alone; the desktop tests run the same program
// with a window into it (`started`, called once the windows are registered).

#include <functional>

class QIcon;
class WindowOwner;

int RunProgram(int argc, char* argv[], const std::function<void(WindowOwner&)>& started = {});

// The program's icon in every size the desktop asks for, drawn from the menu
// entry's icon at build time; every window shows it.
QIcon ProgramIcon();
