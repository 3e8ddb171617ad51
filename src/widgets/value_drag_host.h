#pragma once
// What a value drag needs from the program around it: the drag-and-drop mode,
// the label that shows it, the program's folder (the drag's pointer file lies
// beside it) and the number texts. The window owner is that host.

#include <QString>

#include "core/number_text.h"

class QWidget;

// How a value dragged onto another field moves: the two values change places,
// or the dragged one is copied. Not kept between runs.
enum class DragDropMode { Swap, Copy };

class ValueDragHost {
  public:
    virtual ~ValueDragHost() = default;

    virtual DragDropMode dragDropMode() const = 0;
    // The label that shows the mode while a value is dragged; may be null.
    virtual QWidget* dragModeLabel() const = 0;
    // The program's folder, ending with "/".
    virtual QString programFolder() const = 0;
    // Number conversions with the program's decimal separator.
    virtual NumberText numbers() const = 0;
};
