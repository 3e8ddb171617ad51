#pragma once
// Another window hands a value back to the main window: the main window's
// field gets the text, the focus when the main window is shown, and the main
// window recalculates once.

class QString;
class WindowOwner;

// False when the main window is not loaded or has no text field called fieldName.
bool HandBack(WindowOwner& owner, const QString& fieldName, const QString& text);
