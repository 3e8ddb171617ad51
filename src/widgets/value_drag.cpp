#include "widgets/value_drag.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>

#include "system/cursor_file.h"
#include "system/folder_paths.h"

namespace {

const char* const kKindProperty = "lacetroveValueDrop";
const QString kMimeType = QStringLiteral("application/x-lacetrove-value");

// The one drag that may run at a time: its field and the token its data carries,
// so data from another copy of the program finds no field here.
QPointer<QLineEdit> gSource;
quint64 gToken = 0;

void showModeLabel(ValueDragHost& host) {
    if (auto* label = qobject_cast<QLabel*>(host.dragModeLabel())) {
        label->setText(DragModeCaption(host.dragDropMode()));
        label->show();
    }
}

void hideModeLabel(ValueDragHost& host) {
    if (auto* label = qobject_cast<QLabel*>(host.dragModeLabel())) {
        label->setText(QStringLiteral("OFF"));
        label->hide();
    }
}

// Holds back the deletion of a window while a drag from one of its fields
// runs: the drag runs inside that field's event, so a window closed meanwhile
// (by the window manager) goes once the drag is over.
class DeletionHold : public QObject {
  public:
    explicit DeletionHold(QWidget* window) : window_(window) {
        if (window_) window_->installEventFilter(this);
    }
    ~DeletionHold() override {
        if (!window_) return;
        window_->removeEventFilter(this);
        if (held_) window_->deleteLater();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete) return false;
        held_ = true;
        gSource = nullptr;  // the window has gone from the screen: its value moves nowhere
        return true;
    }

  private:
    QPointer<QWidget> window_;
    bool held_ = false;
};

}  // namespace

QString DragModeCaption(DragDropMode mode) {
    return mode == DragDropMode::Swap ? QStringLiteral("Drag & Drop Mode = Swap")
                                      : QStringLiteral("Drag & Drop Mode = Copy");
}

QImage DragPointerImage(const QImage& picture, QPoint hotspot) {
    // Twice the larger reach from the hot spot on each axis; the middle of an
    // even size is the hot spot.
    const int x = std::clamp(hotspot.x(), 0, std::max(0, picture.width() - 1));
    const int y = std::clamp(hotspot.y(), 0, std::max(0, picture.height() - 1));
    const int halfWidth = std::max(x, picture.width() - x);
    const int halfHeight = std::max(y, picture.height() - y);
    QImage padded(2 * halfWidth, 2 * halfHeight, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    QPainter painter(&padded);
    painter.drawImage(halfWidth - x, halfHeight - y, picture);
    return padded;
}

bool DropValue(QLineEdit& target, QLineEdit& source, DragDropMode mode, const NumberText& numbers) {
    if (!(numbers.clean(source.text()) > 0)) return false;
    if (mode == DragDropMode::Copy) {
        target.setText(source.text());
    } else {
        const QString was = target.text();
        target.setText(source.text());
        source.setText(was);
    }
    return true;
}

bool DropValue(QComboBox& target, QLineEdit& source, DragDropMode mode) {
    const double v = LeadingNumber(source.text());
    if (!(v >= 0 && v < target.count())) return false;
    const long long index = RoundHalfEven(v);
    // Just under the entry count may round to one past the last entry.
    if (index >= target.count()) return false;
    const int was = target.currentIndex();
    target.setCurrentIndex(int(index));
    if (mode == DragDropMode::Swap) source.setText(QString::number(was));
    return true;
}

ValueDrag::ValueDrag(ValueDragHost& host, Hooks hooks, QObject* parent)
    : QObject(parent), host_(host), hooks_(std::move(hooks)) {
    runner_ = [](QDrag& drag) { drag.exec(Qt::MoveAction | Qt::LinkAction, Qt::MoveAction); };
}

ValueDrag::~ValueDrag() = default;

void ValueDrag::addField(QLineEdit* field) {
    watch(field, Kind::Field);
}

void ValueDrag::addList(QComboBox* list) {
    watch(list, Kind::List);
}

void ValueDrag::addNoDrop(QWidget* surface) {
    watch(surface, Kind::NoDrop);
}

void ValueDrag::watch(QWidget* w, Kind kind) {
    static const char* const names[] = {"field", "list", "nodrop"};
    w->setProperty(kKindProperty, QString::fromLatin1(names[int(kind)]));
    w->setAcceptDrops(true);
    w->installEventFilter(this);
}

ValueDrag::Kind ValueDrag::kindOf(QObject* w) const {
    const QString kind = w->property(kKindProperty).toString();
    if (kind == QLatin1String("field")) return Kind::Field;
    if (kind == QLatin1String("list")) return Kind::List;
    return Kind::NoDrop;
}

QString ValueDrag::mimeType() {
    return kMimeType;
}

std::unique_ptr<QMimeData> ValueDrag::mimeDataFor(QLineEdit* field) {
    gSource = field;
    ++gToken;
    auto data = std::make_unique<QMimeData>();
    data->setData(kMimeType,
                  QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(gToken));
    return data;
}

QLineEdit* ValueDrag::sourceOf(const QMimeData* data) {
    if (!data || !data->hasFormat(kMimeType) || !gSource) return nullptr;
    const QByteArray expected =
        QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(gToken);
    return data->data(kMimeType) == expected ? gSource.data() : nullptr;
}

ValueDrag::Feedback ValueDrag::ShowDropFeedback(QWidget* target, const QMimeData* data) {
    if (!target || !sourceOf(data)) return Feedback::Refused;
    const QString kind = target->property(kKindProperty).toString();
    if (kind == QLatin1String("field")) return Feedback::Field;
    if (kind == QLatin1String("list")) return Feedback::List;
    return Feedback::Refused;
}

void ValueDrag::BeginValueDrag(QLineEdit* field) {
    // Qt deletes the drag once it is over; until then the field owns it.
    auto* drag = new QDrag(field);
    drag->setMimeData(mimeDataFor(field).release());
    // Over a list the pointer is the program's hand.
    const QString hand =
        sfnSiblingFolder(host_.programFolder(), QStringLiteral("resources")) + QStringLiteral("hand.cur");
    if (const auto picture = ReadCursorFile(hand)) {
        drag->setDragCursor(QPixmap::fromImage(DragPointerImage(picture->image, picture->hotspot)),
                            Qt::LinkAction);
    }
    showModeLabel(host_);
    const QPointer<QLineEdit> source = field;
    const DeletionHold hold(field->window());
    runner_(*drag);
    // The drag is over wherever it ended; a drop elsewhere moved nothing.
    if (gSource == source) gSource = nullptr;
}

void ValueDrag::drop(QWidget* target, QLineEdit* source) {
    const DragDropMode mode = host_.dragDropMode();
    if (hooks_.dropping) hooks_.dropping();
    if (auto* field = qobject_cast<QLineEdit*>(target))
        DropValue(*field, *source, mode, host_.numbers());
    else if (auto* list = qobject_cast<QComboBox*>(target))
        DropValue(*list, *source, mode);
    hideModeLabel(host_);
    if (hooks_.dropped) hooks_.dropped();
}

bool ValueDrag::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (kindOf(watched) == Kind::Field) {
                pressed_ = qobject_cast<QLineEdit*>(watched);
                pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
                menuWaits_ = false;
            }
            return false;
        case QEvent::MouseButtonRelease: {
            const bool menuWaits = menuWaits_ && pressed_ == watched;
            menuWaits_ = false;
            pressed_ = nullptr;
            if (menuWaits) {
                // A right click that did not become a drag: the field's own menu, as usual.
                auto* release = static_cast<QMouseEvent*>(event);
                QContextMenuEvent menu(QContextMenuEvent::Mouse, release->position().toPoint(),
                                       release->globalPosition().toPoint(), release->modifiers());
                QCoreApplication::sendEvent(watched, &menu);
            }
            return false;
        }
        case QEvent::ContextMenu:
            // Where the desktop asks for the menu on the press, it waits for the
            // release: the right button drags a value as the left one does.
            if (pressed_ != watched ||
                static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse)
                return false;
            menuWaits_ = true;
            return true;
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!pressed_ || pressed_ != watched || move->buttons() == Qt::NoButton) return false;
            if ((move->position().toPoint() - pressAt_).manhattanLength() <
                QGuiApplication::styleHints()->startDragDistance())
                return false;
            QLineEdit* field = pressed_;
            pressed_ = nullptr;
            menuWaits_ = false;
            BeginValueDrag(field);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* over = static_cast<QDragMoveEvent*>(event);
            if (!over->mimeData()->hasFormat(kMimeType)) return false;  // the control's own rules
            switch (ShowDropFeedback(widget, over->mimeData())) {
                case Feedback::Field:
                    over->setDropAction(Qt::MoveAction);
                    over->accept();
                    break;
                case Feedback::List:
                    over->setDropAction(Qt::LinkAction);
                    over->accept();
                    break;
                case Feedback::Refused:
                    over->ignore();
                    break;
            }
            return true;
        }
        case QEvent::Drop: {
            auto* dropped = static_cast<QDropEvent*>(event);
            if (!dropped->mimeData()->hasFormat(kMimeType)) return false;
            QLineEdit* source = sourceOf(dropped->mimeData());
            if (!source || kindOf(watched) == Kind::NoDrop) {
                dropped->ignore();
                return true;
            }
            dropped->setDropAction(kindOf(watched) == Kind::List ? Qt::LinkAction : Qt::MoveAction);
            dropped->accept();
            drop(widget, source);
            return true;
        }
        default:
            return false;
    }
}
