#pragma once
// The program's whole run, from the application object to the end of its event
// loop. The executable is this alone; the desktop tests run the same program
// with a window into it (`started`, called once the windows are registered).

#include <functional>

class WindowOwner;

int RunProgram(int argc, char* argv[], const std::function<void(WindowOwner&)>& started = {});
