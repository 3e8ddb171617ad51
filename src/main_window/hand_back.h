#pragma once
// Another window hands a value back to the main window: the main window's
// field gets the text, the main window, when shown, becomes the active window
// with the keyboard in that field, and the main window recalculates once.

class QString;
class WindowOwner;

// False when the main window is not loaded or has no text field called fieldName.
bool HandBack(WindowOwner& owner, const QString& fieldName, const QString& text);

// The parts of HandBack, for a window that hands back several values and then
// asks for one calculation; the main window's focus stays where it is. Each is
// false when the main window or the control is missing.
bool SetMainField(WindowOwner& owner, const QString& fieldName, const QString& text);
// Selects a position of a main-window list without the list's own calculation.
bool SetMainList(WindowOwner& owner, const QString& listName, int position);
// Sets the hidden "CALC" trigger: the main window recalculates once.
bool RequestMainCalculation(WindowOwner& owner);

// Opens the Spoke Pattern Explorer afresh from the main window's values:
// a loaded explorer (shown or hidden) is unloaded first.
void OpenPatternExplorer(WindowOwner& owner);
