// The real program, on the X server of a desktop test, with one addition: it
// answers questions about its windows on standard input, one a line, so that
// a test that drives it with real input (the X server's test extension) knows
// where its controls are and which has the keyboard. It changes nothing.
//
//   where <window>[/<control>]   AT <x> <y> <width> <height>, screen pixels of
//                                the control (of the window's inside), or NONE
//   row <window>/<control> <n>   AT <x> <y> <width> <height>, screen pixels of
//                                row n (from 0) of a list or table, or NONE
//   text <window>/<control>      TEXT <text, line breaks as \n>, or NONE
//   focus                        FOCUS <window>/<control>, or FOCUS -
//   focusin <window>             FOCUS <window>/<control>: where the window keeps
//                                the keyboard while another window is active
//   winid <window>               WINID <the X window, 0 when it has none yet>
//   loaded                       LOADED <window>:<visible>:<minimised> ...
//   popup                        POPUP <class> <window>/<control the popup belongs to>,
//                                or POPUP -: the open menu or other popup
//   settled                      SETTLED <0 or 1>: 1 once no window waits for its
//                                frame to be put where the program placed it
//   tooltip                      TOOLTIP <text, line breaks as \n>, or TOOLTIP -: the tooltip shown
//
// Every answer is one line.

#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QToolTip>
#include <cstdio>

#include "desktop/form.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "program_main.h"

namespace {

void answer(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QWidget* findControl(WindowOwner& owner, const QString& path) {
    Form* form = owner.find(path.section(QLatin1Char('/'), 0, 0));
    const QString control = path.section(QLatin1Char('/'), 1);
    if (!form || control.isEmpty()) return form;
    return form->findChild<QWidget*>(control);
}

QString textOf(QWidget* w) {
    if (auto* f = qobject_cast<QLineEdit*>(w)) return f->text();
    if (auto* f = qobject_cast<QPlainTextEdit*>(w)) return f->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return w->windowTitle();
}

QString nameOf(QWidget* w) {
    if (!w) return QStringLiteral("-");
    return w->window()->objectName() + QLatin1Char('/') + w->objectName();
}

void reply(WindowOwner& owner, const QString& line) {
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString arg = line.section(QLatin1Char(' '), 1).trimmed();
    if (command == QLatin1String("where")) {
        QWidget* w = findControl(owner, arg);
        if (!w) return answer(QStringLiteral("NONE"));
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        answer(QStringLiteral("AT %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height()));
    } else if (command == QLatin1String("row")) {
        auto* view =
            qobject_cast<QAbstractItemView*>(findControl(owner, arg.section(QLatin1Char(' '), 0, 0)));
        const QModelIndex index =
            view ? view->model()->index(arg.section(QLatin1Char(' '), 1).toInt(), 0) : QModelIndex();
        if (!index.isValid()) return answer(QStringLiteral("NONE"));
        const QRect r = view->visualRect(index);
        const QPoint at = view->viewport()->mapToGlobal(r.topLeft());
        answer(QStringLiteral("AT %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(r.width()).arg(r.height()));
    } else if (command == QLatin1String("text")) {
        QWidget* w = findControl(owner, arg);
        if (!w) return answer(QStringLiteral("NONE"));
        answer(QStringLiteral("TEXT ") + textOf(w).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    } else if (command == QLatin1String("focus")) {
        answer(QStringLiteral("FOCUS ") + nameOf(QApplication::focusWidget()));
    } else if (command == QLatin1String("focusin")) {
        Form* form = owner.find(arg);
        answer(QStringLiteral("FOCUS ") + nameOf(form ? form->focusWidget() : nullptr));
    } else if (command == QLatin1String("winid")) {
        Form* form = owner.find(arg);
        const bool created = form && form->testAttribute(Qt::WA_WState_Created);
        answer(QStringLiteral("WINID %1").arg(created ? form->internalWinId() : 0));
    } else if (command == QLatin1String("settled")) {
        bool settled = true;
        for (Form* f : owner.loadedForms())
            if (f->findChild<QObject*>(QString::fromLatin1(kFrameKeeperName), Qt::FindDirectChildrenOnly))
                settled = false;
        answer(QStringLiteral("SETTLED %1").arg(settled ? 1 : 0));
    } else if (command == QLatin1String("popup")) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return answer(QStringLiteral("POPUP -"));
        answer(
            QStringLiteral("POPUP %1 %2")
                .arg(QString::fromLatin1(popup->metaObject()->className()), nameOf(popup->parentWidget())));
    } else if (command == QLatin1String("tooltip")) {
        answer(QStringLiteral("TOOLTIP ") +
               (QToolTip::isVisible() ? QToolTip::text().replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                                      : QStringLiteral("-")));
    } else if (command == QLatin1String("loaded")) {
        QString all = QStringLiteral("LOADED");
        for (Form* f : owner.loadedForms())
            all += QStringLiteral(" %1:%2:%3").arg(f->objectName()).arg(f->isVisible()).arg(f->isMinimized());
        answer(all);
    } else {
        answer(QStringLiteral("UNKNOWN ") + line);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, [](WindowOwner& owner) {
        auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&owner, notifier] {
            static QByteArray pending;
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                notifier->setEnabled(false);
                return;
            }
            pending.append(buffer, n);
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                reply(owner, line);
            }
        });
    });
}
