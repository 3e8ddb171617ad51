#pragma once
// How the workshop calculators look: the program's window font, the width of
// their number fields, blue result labels and coloured captions.

#include <QColor>
#include <QString>

#include "widgets/controls.h"

class QLabel;
class QWidget;

inline constexpr int kCalculatorFieldWidth = 72;
inline const QColor kResultBlue{0, 0, 255};
inline const QColor kWarningRed{255, 0, 0};

// The bold 8-point face every window of the program wears.
void UseCalculatorFont(QWidget& window);

// A blue label for a result, at least as wide as `widest` so that the usual
// results never change the window's size; a longer one widens it. A point
// size above 0 gives a larger bold face.
QLabel* MakeResultLabel(const QString& name, const QString& widest, QWidget* parent, int pointSize = 0);

// A label at least as wide as `longest`, so the window keeps its size as the
// usual results come and go; a longer text widens it.
void ReserveWidth(QLabel* label, const QString& longest);

// A unit with a raised "2" (square millimetres).
void ShowSquared(QLabel& unit);
