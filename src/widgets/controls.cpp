/*
 * Makes labels, buttons and framed groups that carry the given object name and belong to the given
 * parent, and sets one widget's text colour.
 */
#include "widgets/controls.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QGroupBox* MakeFrame(const QString& name, const QString& title, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    // Works on a copy of the palette and hands it back whole, with WindowText, Text and ButtonText
    // all set, so a label, a field and a button each take the colour.
    QPalette pal = widget.palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::ButtonText, colour);
    widget.setPalette(pal);
}
