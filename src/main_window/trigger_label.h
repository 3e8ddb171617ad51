#pragma once
// A hidden label through which other windows ask for a calculation: setting
// its caption announces the change, as a caption change does.

#include <QLabel>

class TriggerLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    void setText(const QString& text) {
        QLabel::setText(text);
        Q_EMIT Change();
    }

  Q_SIGNALS:
    void Change();
};
