#include "tools/common/calculator_look.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

void UseCalculatorFont(QWidget& window) {
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    font.setBold(true);
    window.setFont(font);
}

QLabel* MakeResultLabel(const QString& name, const QString& widest, QWidget* parent, int pointSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(true);
        label->setFont(font);
    }
    SetTextColour(*label, kResultBlue);
    label->setText(widest);
    label->setMinimumWidth(label->sizeHint().width());
    label->clear();
    // An empty label keeps its line.
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

void ShowSquared(QLabel& unit) {
    // The font's own raised "2" sits inside the line, where a superscript
    // raised by the text layout can be cut off at the top.
    unit.setTextFormat(Qt::PlainText);
    unit.setText(unit.text() + QChar(0x00B2));
}

void ReserveWidth(QLabel* label, const QString& longest) {
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(longest) + 8);
}
