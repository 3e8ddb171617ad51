#pragma once
// The Spoke Pattern Explorer: a copy of the main window's wheel values drawn
// large, changed freely, zoomed and animated, and handed back on Use.

#include <QCursor>
#include <QList>
#include <QPoint>
#include <array>
#include <cstdint>
#include <memory>

#include "core/wheel_design.h"
#include "desktop/form.h"
#include "drawing/lacing_pattern.h"
#include "drawing/pattern_animation.h"
#include "widgets/side_rows.h"

class QLabel;
class QTimer;
class FieldBinder;
class HoverHighlight;
class NumericField;
class PictureBox;
class SpinButton;
class ValueDrag;

class frmWheelDraw : public Form {
    Q_OBJECT
  public:
    explicit frmWheelDraw(WindowOwner& owner);
    ~frmWheelDraw() override;

    void loadSteps() override;
    void unloadSteps() override;

    void cmdDrawWheel_Click();
    void cmdUse_Click();
    void cmd_exit_Click();
    // Starts or stops the animation.
    void Command1_Click();
    // One animation frame; a tick that comes while a frame is drawing is skipped.
    void AnimationTimer_Timer();
    void ColourSideFields();
    void SetExplorerCursors();
    void lblSpokeDiaCaption_Click();
    // The colour dialog for one side label.
    void chooseSideColour(QLabel* sideLabel);

    std::int16_t zoomFactor() const { return zoom_; }
    std::uint32_t nearColour() const { return nearColour_; }
    std::uint32_t farColour() const { return farColour_; }
    // The wheel of the last drawing, frame or Draw Wheel.
    const LacingWheel& lastDrawn() const { return lastDrawn_; }

    // Every quantity the explorer holds for both sides, once.
    using SideRowSpec = SideRow<frmWheelDraw, SideSpec>;
    using SideRows = SideTable<frmWheelDraw, SideSpec>;
    static SideRows sideRows();

    // The animation state of this run: stopping the animation or reopening the
    // explorer continues where it left off.
    static PatternAnimation& animation();

    // For the value drag-and-drop: the fields that take part, and the surfaces
    // over which a dragged value shows the no-drop pointer.
    QList<NumericField*> dragFields() const;
    QList<QWidget*> noDropSurfaces() const;

    // Controls, named as their objectName.
    PictureBox* picWheel = nullptr;
    QLabel* lblZoomFactor = nullptr;
    QWidget* fraControls = nullptr;
    QPushButton* cmdUse = nullptr;
    QPushButton* cmd_exit = nullptr;
    QPushButton* cmdDrawWheel = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lbl_hub_half_width1 = nullptr;
    QLabel* lblNearSide = nullptr;
    QLabel* lblFarSide = nullptr;
    QLabel* lblSpokeDiaCaption = nullptr;
    QLabel* lblSpokeEndDia = nullptr;
    // The area's unit, "mm" and a raised "2", at the end of its caption: one for both sides.
    QLabel* lblAreaUnit = nullptr;
    QLabel* lbl_csa3 = nullptr;
    QList<QLabel*> Label10;  // the "mm" and "X" unit captions, the area's "mm" among them
    NumericField* txtNumSpokes = nullptr;
    NumericField* txt_rim_dia = nullptr;
    NumericField* txtNumCrosses = nullptr;
    NumericField* txtNumCrosses2 = nullptr;
    NumericField* txt_flange_dia = nullptr;
    NumericField* txt_flange_dia2 = nullptr;
    NumericField* txt_dia = nullptr;
    NumericField* txt_dia2 = nullptr;
    NumericField* txt_csa = nullptr;
    NumericField* txt_csa2 = nullptr;
    NumericField* txt_flange_hole_dia = nullptr;
    NumericField* txt_flange_hole_dia2 = nullptr;
    NumericField* txtSpokeEndDia = nullptr;
    NumericField* txtSpokeEndDia2 = nullptr;
    SpinButton* spnNumSpokes = nullptr;
    SpinButton* spnRimDia = nullptr;
    SpinButton* spnNumCrosses = nullptr;
    SpinButton* spnNumCrosses2 = nullptr;
    SpinButton* spnFlangeDia = nullptr;
    SpinButton* spnFlangeDia2 = nullptr;
    SpinButton* spnSpokeDia = nullptr;
    SpinButton* spnSpokeDia2 = nullptr;
    SpinButton* spnFlangeHoleDia = nullptr;
    SpinButton* spnFlangeHoleDia2 = nullptr;
    SpinButton* spnSpokeEndDia = nullptr;
    SpinButton* spnSpokeEndDia2 = nullptr;
    QTimer* AnimationTimer = nullptr;
    QTimer* flashTextTimer = nullptr;
    // Values dragged between these fields and the main window's; a drop here redraws.
    ValueDrag* valueDrag = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QLabel*, 2> spokeDiaUnits_{};  // each side's "mm" after its diameter
    void buildLayout();
    void bindFields();
    void connectHandlers();
    void joinValueDrag();
    void restorePosition();
    void fillFromMainWindow();
    void stopAnimation();
    void draw(const LacingWheel& wheel);
    void zoomClick(Qt::MouseButton button);
    void showZoom();
    // The program's hand, as the main window's rim spin control shows it.
    QCursor handCursor() const;
    // One side's values as its fields hold them, a cross count as the drawing takes it.
    SideSpec sideValues(Side side) const;
    LacingSide side(bool left) const;
    // The wheel as the fields describe it, at the current zoom.
    LacingWheel fieldsWheel() const;
    void setSideColour(QLabel* label, std::uint32_t colour);

    std::int16_t zoom_ = 1;
    std::uint32_t nearColour_ = 0;
    std::uint32_t farColour_ = 0;
    LacingWheel lastDrawn_{};
    // The main window's hub as last taken: the explorer draws with its flanges'
    // types and exits and its spoke split, which it does not edit.
    LacingWheel hub_{};
    bool drawingFrame_ = false;
    bool movingZoomLabel_ = false;
    QPoint grabPoint_{};
    FieldBinder* binder_ = nullptr;
    std::unique_ptr<HoverHighlight> hover_;
};
