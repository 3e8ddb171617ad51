#pragma once
// Every window of the program, made known to the window owner. The program
// and the tests register the same windows through this one function.

#include <QString>
#include <QStringList>

class WindowOwner;

void RegisterProgramWindows(WindowOwner& owner);

class Form;

// The design file named on the command line (the arguments as the application
// hands them on, its own options taken out, the program first), as a full
// path; empty when none is named. Only the first is read.
QString DesignFileArgument(const QStringList& arguments);

// Shows the program's first window, not modal, and returns it (null when it
// cannot be made). A design file among the arguments is read by the main
// window after "default.spk".
Form* StartProgram(WindowOwner& owner, const QStringList& arguments = {});
