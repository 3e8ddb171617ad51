#pragma once
// How the workshop calculators look: the program's window font, the width of
// their number fields, blue result labels and coloured captions.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

inline constexpr int kCalculatorFieldWidth = 72;
inline const QColor kResultBlue{0, 0, 255};
inline const QColor kWarningRed{255, 0, 0};

// The bold 8-point face every window of the program wears.
void UseCalculatorFont(QWidget& window);

// Text (and a field's typed text) in the given colour.
void SetTextColour(QWidget& widget, const QColor& colour);

// A blue label for a result, as wide as `widest` so that a new result never
// changes the window's size. A point size above 0 gives a larger bold face.
QLabel* MakeResultLabel(const QString& name, const QString& widest, QWidget* parent, int pointSize = 0);

// A unit with a raised "2" (square millimetres).
void ShowSquared(QLabel& unit);
