#pragma once
// A polite end on SIGTERM or SIGINT (a logout, a kill from a terminal): the
// windows are closed as by their close boxes, so settings are written as usual.

class QObject;

// Call once, before the first window is created. Also makes a write past a
// file-size limit fail with an error instead of ending the program.
void InstallTerminationHandler(QObject* context);
// True once a termination signal arrived.
bool TerminationRequested();
