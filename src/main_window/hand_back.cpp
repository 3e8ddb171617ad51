#include "main_window/hand_back.h"

#include <QComboBox>
#include <QLineEdit>

#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/trigger_label.h"

namespace {

frm_spoke_len* mainWindow(WindowOwner& owner) {
    return owner.find<frm_spoke_len>(QStringLiteral("frm_spoke_len"));
}

}  // namespace

bool SetMainField(WindowOwner& owner, const QString& fieldName, const QString& text) {
    auto* main = mainWindow(owner);
    if (!main) return false;
    auto* field = main->findChild<QLineEdit*>(fieldName);
    if (!field) return false;
    field->setText(text);
    return true;
}

bool SetMainList(WindowOwner& owner, const QString& listName, int position) {
    auto* main = mainWindow(owner);
    if (!main) return false;
    auto* list = main->findChild<QComboBox*>(listName);
    if (!list) return false;
    // The list would calculate on its own; the trigger that follows does it once.
    const bool calculating = main->bCalculating;
    main->bCalculating = true;
    list->setCurrentIndex(position);
    main->bCalculating = calculating;
    return true;
}

bool RequestMainCalculation(WindowOwner& owner) {
    auto* main = mainWindow(owner);
    if (!main) return false;
    // The hidden trigger asks the main window for its calculation.
    main->lblTriggerCalc->setText(QStringLiteral("CALC"));
    return true;
}

bool HandBack(WindowOwner& owner, const QString& fieldName, const QString& text) {
    if (!SetMainField(owner, fieldName, text)) return false;
    // The keyboard goes back to the main window, at the field that took the value.
    auto* field = mainWindow(owner)->findChild<QLineEdit*>(fieldName);
    if (field->isVisible()) {
        QWidget* main = field->window();
        main->raise();
        main->activateWindow();
        field->setFocus();
    }
    return RequestMainCalculation(owner);
}

void OpenPatternExplorer(WindowOwner& owner) {
    const QString name = QStringLiteral("frmWheelDraw");
    owner.unload(name);
    owner.showTool(name);
}
