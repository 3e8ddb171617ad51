#include "hand_back.h"

#include <QLineEdit>

#include "frm_spoke_len.h"
#include "trigger_label.h"
#include "window_owner.h"

bool HandBack(WindowOwner& owner, const QString& fieldName, const QString& text) {
    auto* main = owner.find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
    if (!main) return false;
    auto* field = main->findChild<QLineEdit*>(fieldName);
    if (!field) return false;
    field->setText(text);
    if (field->isVisible()) field->setFocus();
    // The hidden trigger asks the main window for its calculation.
    main->lblTriggerCalc->setText(QStringLiteral("CALC"));
    return true;
}
