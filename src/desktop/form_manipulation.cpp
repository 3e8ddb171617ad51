#include "desktop/form_manipulation.h"

#include <xcb/xcb.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/constants.h"
#include "desktop/form.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "platform/platform.h"
#include "widgets/spin_button.h"

namespace {

bool startSystemMove(QWidget* form, Qt::MouseButtons buttons) {
    if (!form || buttons != Qt::LeftButton) return false;
    QWindow* handle = form->window()->windowHandle();
    return handle && handle->startSystemMove();
}

// The window manager takes a move over from the button held down. A button let
// go before it did so reaches the window instead, and the move would go on with
// no button held, the window following the pointer: the move is called off
// (_NET_WM_MOVERESIZE_CANCEL).
void cancelSystemMove(QWidget* form) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWindow* handle = form ? form->window()->windowHandle() : nullptr;
    if (!x11 || !handle) return;
    xcb_connection_t* c = x11->connection();
    constexpr char kName[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(handle->winId())), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE && geometry) {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(handle->winId());
        message.type = atom->atom;
        message.data.data32[2] = 11;  // cancel
        message.data.data32[4] = 1;   // from an application
        xcb_send_event(c, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }
    std::free(atom);
    std::free(geometry);
}

// Watches the bound surfaces of one window. Where the window manager cannot
// take over the move (no such service, as offscreen), the window follows the
// pointer itself.
class DragFilter : public QObject {
  public:
    explicit DragFilter(QWidget* window) : QObject(window), window_(window) {}

    void watch(QWidget* surface) {
        if (!surface || surfaces_.contains(surface)) return;
        surfaces_.insert(surface);
        surface->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* surface = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!surface) return false;
        const QPoint global = mouse->globalPosition().toPoint();

        if (type == QEvent::MouseButtonPress) {
            // A press passed up from a child belongs to that child: an unlisted
            // control inside a bound frame does not drag the window.
            if (surface->childAt(mouse->position().toPoint())) return false;
            pressedOn_ = mouse->buttons() == Qt::LeftButton ? surface : nullptr;
            pressGlobal_ = global;
            windowStart_ = window_->window()->pos();
            systemMove_ = false;
        } else if (surface == pressedOn_) {
            if (type == QEvent::MouseButtonRelease) {
                pressedOn_ = nullptr;
                if (systemMove_) {
                    // Let go before the window manager took the move over: it is called
                    // off, and the window goes where that move would have put it.
                    cancelSystemMove(window_);
                    window_->window()->move(windowStart_ + (global - moveFrom_));
                }
                systemMove_ = false;
            } else if (systemMove_) {
                // The window manager has the move, or will have it.
            } else if (startSystemMove(window_, mouse->buttons())) {
                systemMove_ = true;
                moveFrom_ = global;
            } else if (mouse->buttons() == Qt::LeftButton) {
                window_->window()->move(windowStart_ + (global - pressGlobal_));
            }
        }
        return false;
    }

  private:
    QWidget* window_;
    QSet<QObject*> surfaces_;
    QPointer<QWidget> pressedOn_;
    QPoint pressGlobal_;
    QPoint windowStart_;
    bool systemMove_ = false;  // the window manager was asked to move the window
    QPoint moveFrom_;          // from where the pointer then stood
};

// Ends a modal show when the child is hidden.
class HideWatcher : public QObject {
  public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

  private:
    QEventLoop& loop_;
};

// Qt names the inner parts of its composite widgets (scroll area bars, spin
// box editors) "qt_..."; those are no controls of the window.
bool isInnerPart(const QWidget* w, const QWidget* frm) {
    for (; w && w != frm; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    return false;
}

bool takesHandPointer(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QRadioButton*>(w) ||
        qobject_cast<const QCheckBox*>(w) || qobject_cast<const QScrollBar*>(w))
        return true;
    // Folder and file lists.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
        return qobject_cast<const QFileSystemModel*>(view->model()) != nullptr;
    return false;
}

}  // namespace

bool clsFormManipulation::FormDrag(QWidget* TheForm, Qt::MouseButtons Button) {
    return startSystemMove(TheForm, Button);
}

void clsFormManipulation::BindDrag(QWidget* window, const QList<QWidget*>& surfaces) {
    if (!window) return;
    DragFilter* filter = nullptr;
    for (QObject* child : window->children())
        if ((filter = dynamic_cast<DragFilter*>(child))) break;
    if (!filter) filter = new DragFilter(window);
    for (QWidget* surface : surfaces) filter->watch(surface);
}

void clsFormManipulation::ShowFormCentredOnForm(QWidget* parentForm, QWidget* childForm, bool bShowModal,
                                                bool /*bBring2Top*/, bool bLoadFormFirst) {
    if (!parentForm || !childForm) return;
    if (bLoadFormFirst) {
        childForm->ensurePolished();
        if (QLayout* layout = childForm->layout()) layout->activate();
    }
    // Outer frames, as the user sees the windows. A child never shown has no
    // frame yet; it will get one like its parent's.
    const QRect parentOuter = parentForm->frameGeometry();
    QSize childOuter = childForm->frameGeometry().size();
    if (!childForm->isVisible() && parentForm->isVisible())
        childOuter += parentOuter.size() - parentForm->geometry().size();

    const double tx = platform_.twipsPerPixelX();
    const double ty = platform_.twipsPerPixelY();
    const double left = parentOuter.x() * tx + parentOuter.width() * tx / 2 - childOuter.width() * tx / 2;
    const double top = parentOuter.y() * ty + parentOuter.height() * ty / 2 - childOuter.height() * ty / 2;
    MoveOuterFrame(*childForm, QPoint(TwipsToPixels(left, tx), TwipsToPixels(top, ty)));

    if (!bShowModal) {
        childForm->show();
        return;
    }
    QPointer<QWidget> guard(childForm);
    const Qt::WindowModality before = childForm->windowModality();
    childForm->setWindowModality(Qt::ApplicationModal);
    childForm->show();
    QEventLoop loop;
    HideWatcher watcher(loop);
    childForm->installEventFilter(&watcher);
    QObject::connect(childForm, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (childForm->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}

void clsFormManipulation::CloseAllFormsExceptMe(Form* meForm) {
    if (!meForm) return;
    WindowOwner& owner = meForm->owner();
    const QString me = meForm->objectName();
    const QList<Form*> forms = owner.loadedForms();
    for (Form* form : forms) {
        if (form->objectName() == me) continue;
        // One window failing to close must not keep the others open.
        try {
            owner.unload(form);
        } catch (...) {
        }
    }
}

void clsFormManipulation::SetDefaultCustomCursors(QWidget* frm, QCursor& curNormal, QCursor& curUP,
                                                  QCursor& curDOWN) {
    if (!frm) return;
    const QList<QWidget*> children = frm->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->window() != frm->window() || isInnerPart(w, frm)) continue;
        if (auto* spin = qobject_cast<SpinButton*>(w)) {
            spin->SetupMouseIcons(curNormal, curUP, curDOWN);
        } else if (takesHandPointer(w)) {
            w->setCursor(curNormal);
        }
    }
}
