#pragma once
// Every window of the program, made known to the window owner. The program
// and the tests register the same windows through this one function.

class WindowOwner;

void RegisterProgramWindows(WindowOwner& owner);

class Form;

// Shows the program's first window, not modal, and returns it (null when it cannot be made).
Form* StartProgram(WindowOwner& owner);
