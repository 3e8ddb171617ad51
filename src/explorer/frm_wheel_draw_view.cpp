// What the explorer's picture does: zoom by clicks, the movable zoom label,
// the animation, keeping the picture square on resize, and values dragged
// between the fields.

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "desktop/window_owner.h"
#include "drawing/pattern_animation.h"
#include "explorer/frm_wheel_draw.h"
#include "main_window/frm_spoke_len.h"
#include "platform/platform.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"
#include "widgets/spin_button.h"
#include "widgets/value_drag.h"

// A function-local static, built on the first call and kept for the rest of the run, so every
// explorer window shares this one state.
PatternAnimation& frmWheelDraw::animation() {
    static PatternAnimation state;
    return state;
}

// ---- Zoom

void frmWheelDraw::zoomClick(Qt::MouseButton button) {
    // Only the 16-bit range limits the zoom.
    if (button == Qt::LeftButton && zoom_ < std::numeric_limits<std::int16_t>::max())
        ++zoom_;
    else if (button == Qt::RightButton)
        --zoom_;
    // A right click at zoom 1 drops to 0 and is lifted back here, so the zoom stays at 1 or more;
    // a left click at the 16-bit maximum, or a middle click, leaves it unchanged but still
    // redraws.
    if (zoom_ < 1) zoom_ = 1;
    showZoom();
    cmdDrawWheel_Click();
}

void frmWheelDraw::showZoom() {
    // The label ends up visible only when zoomed: at zoom 1 it is hidden and keeps "Normal
    // Viewing" as its text; at zoom 3 it shows "Zoom=3X".
    lblZoomFactor->show();
    if (zoom_ == 1) {
        lblZoomFactor->hide();
        lblZoomFactor->setText(QStringLiteral("Normal Viewing"));
    } else {
        lblZoomFactor->setText(QStringLiteral("Zoom=%1X").arg(zoom_));
    }
    // Resized to fit its new text and raised so the picture's drawing does not cover it.
    lblZoomFactor->adjustSize();
    lblZoomFactor->raise();
}

// ---- Animation

void frmWheelDraw::stopAnimation() {
    AnimationTimer->stop();
}

void frmWheelDraw::Command1_Click() {
    // Stopping redraws from the fields, which replaces the last animation frame; starting waits
    // one timer interval before the first frame.
    if (AnimationTimer->isActive()) {
        AnimationTimer->stop();
        cmdDrawWheel_Click();
    } else {
        AnimationTimer->start();
    }
}

void frmWheelDraw::AnimationTimer_Timer() {
    // Frames never overlap: a tick that finds one drawing is dropped.
    if (drawingFrame_) return;
    // The rollback clears the flag however the function returns.
    const QScopedValueRollback<bool> drawing(drawingFrame_, true);
    // The user's events run between frames, from the event loop, never inside one.
    const AnimationFrame frame = NextAnimationFrame(animation(), fieldsWheel());
    draw(frame.wheel);
    // The shared state advances only after its frame has been drawn.
    animation() = frame.next;
}

// ---- Resize

void frmWheelDraw::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    const int innerW = event->size().width();
    const int innerH = event->size().height();
    const QPoint at = picWheel->pos();
    // The picture takes the smaller of the height below its top and the width left of the frame;
    // for an 800 by 500 window with a 180-pixel frame and the picture at 0,0, that is min(500,
    // 620) = 500. A window too small for the frame gives 0, not a negative size.
    const int side = std::max(0, std::min(innerH - at.y(), innerW - fraControls->width() - at.x()));
    picWheel->resize(side, side);
    fraControls->setGeometry(innerW - fraControls->width(), 0, fraControls->width(), innerH);
    // With 15 twips per pixel, a 1-pixel picture (15 twips) is not redrawn and a 2-pixel one (30
    // twips) is.
    if (side * owner().platform().twipsPerPixelX() > 16) cmdDrawWheel_Click();
}

// ---- Mouse

bool frmWheelDraw::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == picWheel && type == QEvent::MouseButtonPress) {
        zoomClick(static_cast<QMouseEvent*>(event)->button());
        // False lets the press go on to the picture itself after zooming.
        return false;
    }
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched == lblZoomFactor && mouse) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            if (me->button() == Qt::LeftButton) {
                zoom_ = 1;
                lblZoomFactor->hide();
                cmdDrawWheel_Click();
            } else {
                // The press point in the label's own coordinates, so that on release the grabbed
                // spot stays under the pointer.
                grabPoint_ = me->position().toPoint();
                movingZoomLabel_ = true;
            }
            return true;
        }
        if (type == QEvent::MouseMove && movingZoomLabel_) {
            const QPoint inPicture = picWheel->mapFromGlobal(me->globalPosition().toPoint());
            lblZoomFactor->setCursor(picWheel->rect().contains(inPicture) ? handCursor()
                                                                          : QCursor(Qt::ForbiddenCursor));
            return true;
        }
        if (type == QEvent::MouseButtonRelease && movingZoomLabel_) {
            movingZoomLabel_ = false;
            const QPoint inPicture = picWheel->mapFromGlobal(me->globalPosition().toPoint());
            // Only the picture takes the label.
            if (picWheel->rect().contains(inPicture)) {
                // Grabbed at (5,3) and released at (100,40) in the picture, the label's corner
                // lands at (95,37).
                lblZoomFactor->move(inPicture - grabPoint_);
                lblZoomFactor->raise();
            }
            lblZoomFactor->setCursor(handCursor());
            return true;
        }
        return false;  // the hover highlight hears the move on its own
    }
    if ((watched == lblNearSide || watched == lblFarSide) && type == QEvent::MouseMove) {
        // The tooltip is copied on each move, and only while the main window exists.
        if (auto* main = owner().find<frm_spoke_len>(QStringLiteral("frm_spoke_len")))
            static_cast<QWidget*>(watched)->setToolTip(main->lblLeftCaption[0]->toolTip());
    }
    // Colours and the diameter caption act on a left-button release; the event still goes on to
    // the form's own filter.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblNearSide || watched == lblFarSide) chooseSideColour(static_cast<QLabel*>(watched));
        if (watched == lblSpokeDiaCaption) lblSpokeDiaCaption_Click();
    }
    return Form::eventFilter(watched, event);
}

// ---- Drag-and-drop

void frmWheelDraw::joinValueDrag() {
    // The same drag as the main window's, so a value may cross between the two;
    // the mode and its label belong to the owner. Every drop here redraws.
    valueDrag = new ValueDrag(
        owner(), ValueDrag::Hooks{.dropping = {}, .dropped = [this] { cmdDrawWheel_Click(); }}, this);
    for (NumericField* f : dragFields()) valueDrag->addField(f);
    for (QWidget* w : noDropSurfaces()) valueDrag->addNoDrop(w);
}

QList<NumericField*> frmWheelDraw::dragFields() const {
    QList<NumericField*> fields;
    // Left then right field of each side row in table order, the area fields included; the spoke
    // count and rim fields are not drag fields.
    for (const auto& [left, right] : SideFieldPairs(*this, sideRows())) fields << left << right;
    return fields;
}

QList<QWidget*> frmWheelDraw::noDropSurfaces() const {
    // The cast is needed to put the window itself in a list of non-const pointers from a const
    // method.
    QList<QWidget*> surfaces{const_cast<frmWheelDraw*>(this),
                             fraControls,
                             Label1,
                             Label2,
                             Label3,
                             lbl_hub_half_width1,
                             lblNearSide,
                             lblFarSide,
                             cmdUse,
                             cmdDrawWheel,
                             txtNumSpokes,
                             txt_rim_dia,
                             spnNumSpokes,
                             spnRimDia};
    // Label10 holds every unit caption, the area's "mm" among them.
    for (QLabel* l : Label10) surfaces.append(l);
    // The area row has no spin controls, so its empty member pointers are skipped.
    for (const SideRowSpec& row : sideRows())
        for (const auto spin : row.spins)
            if (spin) surfaces.append(this->*spin);
    return surfaces;
}
