// The program itself, as the desktop starts it, with one addition for the
// start-up benchmark: the about box's "OK" is clicked as soon as the box is
// painted, and once the main window's first paint is done the process reports
// (first_paint.h) and ends. With LACETROVE_BENCH_ALL_WINDOWS set it first
// opens the explorer, every calculator and the help, and reports once each of
// them has been painted, for the peak memory with every window open.

#include <QApplication>
#include <QPushButton>
#include <QSet>

#include "desktop/form.h"
#include "desktop/window_owner.h"
#include "first_paint.h"
#include "platform/platform.h"
#include "program_main.h"

namespace {

const char* const kTools[] = {"frmWheelDraw", "frm_diameter",   "frm_rim_compression",
                              "frm_spoke",    "frm_stiffspoke", "frm_expansion"};

// Watches every window's paints; acts on the first paint of the windows it waits for.
class Probe : public QObject {
  public:
    Probe(WindowOwner& owner, bool everyWindow) : owner_(owner), everyWindow_(everyWindow) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !widget || !widget->isWindow()) return false;
        if (stage_ == Stage::About && widget->objectName() == QLatin1String("frm_about")) {
            stage_ = Stage::Main;
            QTimer::singleShot(0, qApp, [widget] {
                if (auto* ok = widget->findChild<QPushButton*>(QStringLiteral("cmd_ok"))) ok->click();
            });
        } else if (stage_ == Stage::Main && widget->objectName() == QLatin1String("frm_spoke_len")) {
            stage_ = Stage::Tools;
            QTimer::singleShot(0, qApp, [this] { everyWindow_ ? openEveryWindow() : ReportAndEnd(); });
        } else if (stage_ == Stage::Tools && waiting_.remove(widget) && waiting_.isEmpty()) {
            QTimer::singleShot(0, qApp, ReportAndEnd);
        }
        return false;
    }

  private:
    enum class Stage { About, Main, Tools };

    void openEveryWindow() {
        for (const char* name : kTools)
            if (QWidget* w = owner_.showTool(QString::fromLatin1(name))) waiting_.insert(w);
        const QWidgetList shown = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(shown.cbegin(), shown.cend());
        owner_.platform().showHelp(owner_.globals().HelpFile, QString());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible()) waiting_.insert(w);
        if (waiting_.isEmpty()) ReportAndEnd();
    }

    WindowOwner& owner_;
    const bool everyWindow_;
    Stage stage_ = Stage::About;
    QSet<QWidget*> waiting_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool everyWindow = qEnvironmentVariableIsSet("LACETROVE_BENCH_ALL_WINDOWS");
    return RunProgram(argc, argv, [everyWindow](WindowOwner& owner) {
        qApp->installEventFilter(new Probe(owner, everyWindow));
    });
}
