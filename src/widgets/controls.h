#pragma once
// The program's one way to make its plain controls and colour their text.

#include <QString>

class QColor;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// A label named as the window names it.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent);

// A button named and captioned as given.
QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent);

// A framed group with its title.
QGroupBox* MakeFrame(const QString& name, const QString& title, QWidget* parent);

// Text (a field's typed text and a button's caption too) in the given colour.
void SetTextColour(QWidget& widget, const QColor& colour);
