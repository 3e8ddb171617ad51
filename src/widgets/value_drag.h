#pragma once
// Dragging one value from a field onto another field or onto a list, within a
// window or from one window into another. A drag carries the program's own
// data type, so text dragged from other programs is refused everywhere.
//
// A window makes one ValueDrag and tells it its controls:
//   addField   - a text field that can be dragged and accepts drops;
//   addList    - a list that accepts drops (the value picks an entry);
//   addNoDrop  - a surface over which the pointer shows that a drop is refused.
// After every drop on one of its fields or lists the window's `dropped` hook
// runs (the window calculates there), whether or not a value moved.
// Any mouse button drags a field once moved the drag distance; a right click
// that does not move still opens the field's own menu, on the release.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "widgets/value_drag_host.h"

class QComboBox;
class QDrag;
class QLabel;
class QLineEdit;
class QMimeData;

// The mode label's text while a drag runs.
QString DragModeCaption(DragDropMode mode);

// The drag pointer's picture for a pointer file. A drag takes its pointer from
// a picture alone and puts the hot spot in the picture's middle, so the picture
// is set in a larger transparent one whose middle is the file's own hot spot.
QImage DragPointerImage(const QImage& picture, QPoint hotspot);

// The rules of a drop; true when a value moved. A field's value moves only
// when it is above 0. A list takes the number the field's text begins with,
// rounded half to even, when that names one of its entries; in swap mode the
// field gets the list's former index.
bool DropValue(QLineEdit& target, QLineEdit& source, DragDropMode mode, const NumberText& numbers);
bool DropValue(QComboBox& target, QLineEdit& source, DragDropMode mode);

class ValueDrag : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        // A value is about to be dropped on one of this window's fields or lists
        // (a window keeps its list changes from calculating here).
        std::function<void()> dropping;
        // A value was dropped on one of this window's fields or lists.
        std::function<void()> dropped;
    };

    ValueDrag(ValueDragHost& host, Hooks hooks, QObject* parent = nullptr);
    ~ValueDrag() override;

    void addField(QLineEdit* field);
    void addList(QComboBox* list);
    void addNoDrop(QWidget* surface);

    // The data type of a value drag.
    static QString mimeType();
    // What a drag of field carries.
    static std::unique_ptr<QMimeData> mimeDataFor(QLineEdit* field);
    // The field a drag with data started from, while that drag runs; else null.
    static QLineEdit* sourceOf(const QMimeData* data);

    // Starts a drag of field and shows the mode on the host's mode label.
    void BeginValueDrag(QLineEdit* field);
    // Whether data dropped on target would be taken, and with which pointer:
    // a field shows the plain pointer, a list the hand.
    enum class Feedback { Field, List, Refused };
    static Feedback ShowDropFeedback(QWidget* target, const QMimeData* data);

    // How a started drag runs; by default Qt's drag, which returns on the drop.
    // Tests deliver the drag's events themselves.
    using Runner = std::function<void(QDrag& drag)>;
    void setRunner(Runner runner) { runner_ = std::move(runner); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Kind { Field, List, NoDrop };
    void watch(QWidget* w, Kind kind);
    Kind kindOf(QObject* w) const;
    void drop(QWidget* target, QLineEdit* source);

    ValueDragHost& host_;
    Hooks hooks_;
    Runner runner_;
    QPointer<QLineEdit> pressed_;
    QPoint pressAt_;
    bool menuWaits_ = false;  // a right press's menu, shown on the release unless a drag starts
};
