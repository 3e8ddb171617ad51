/*
 * Shows how much the rim diameter and a spoke length grow for a temperature rise, and their new
 * sizes. The constructor lays out a red temperature row above a rim frame and a spoke frame, and
 * each frame ends in two result labels. loadSteps seeds the fields from the main window values and
 * the remembered settings, then calculates once. cmd_calc_Click passes the five field texts to
 * CalculateThermalExpansion and either writes all four labels or fails them together.
 */
#include "tools/frm_expansion/frm_expansion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "core/number_text.h"
#include "core/workshop_calculations.h"
#include "desktop/window_owner.h"
#include "tools/common/calculator_look.h"
#include "widgets/numeric_field.h"

namespace {

// The window's own icon: a red thermometer.
QIcon ThermometerIcon() {
    // The icon is drawn on a transparent 32 by 32 pixmap: a white rounded tube from y 2.5 to 24.5,
    // then a red bulb from y 19.5 to 30.5 drawn over the foot of the tube.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12.5, 2.5, 7, 22), 3.5, 3.5);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QRectF(9.5, 19.5, 13, 11));
    p.setPen(Qt::NoPen);
    // The brush is still red and the pen is now off, so a column from x 14.5 to 17.5 fills the
    // inside of the tube from y 9 down into the bulb without an outline.
    p.drawRect(QRectF(14.5, 9, 3, 13));
    return QIcon(pixmap);
}

QGridLayout* frameGrid(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    // This spacing matches the 6 pixels used by the top grid, so the columns inside the frames and
    // above them keep the same gaps.
    grid->setHorizontalSpacing(6);
    return grid;
}

}  // namespace

frm_expansion::frm_expansion(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_expansion"), QStringLiteral("Thermal Expansion")) {
    UseCalculatorFont(*this);
    setWindowIcon(ThermometerIcon());
    auto* outer = new QVBoxLayout(this);

    // The two result labels go in as the next two rows under whatever rows the grid already holds,
    // each spanning columns 0 to 2. The sample texts size each label for its widest result, and
    // the pair comes back so std::tie can set both members at once.
    const auto results = [&](QGroupBox* frame, QGridLayout& grid, const char* expansion, const char* size,
                             const char* widestSize) {
        QLabel* a = MakeResultLabel(QString::fromLatin1(expansion),
                                    QStringLiteral("Expansion = 00.0000000 mm (radius)"), frame);
        QLabel* b = MakeResultLabel(QString::fromLatin1(size), QString::fromLatin1(widestSize), frame, 10);
        const int r = grid.rowCount();
        grid.addWidget(a, r, 0, 1, 3);
        grid.addWidget(b, r + 1, 0, 1, 3);
        return std::pair{a, b};
    };

    // The temperature rise, in red, on top; then the rim and the spoke.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    outer->addLayout(top);
    const CalculatorRow temp =
        addRow(*top, {"Label1", "Temperature increase", "txt_temp", "Label2", "degrees C"});
    txt_temp = temp.field;
    // The caption, field and unit are all three coloured red.
    for (QWidget* w : {static_cast<QWidget*>(temp.caption), static_cast<QWidget*>(temp.field),
                       static_cast<QWidget*>(temp.unit)})
        SetTextColour(*w, kWarningRed);

    Frame1 = MakeFrame(QStringLiteral("Frame1"), QStringLiteral("RIM"), this);
    outer->addWidget(Frame1);
    QGridLayout* rim = frameGrid(Frame1);
    txt_dia = addRow(*rim, {"Label3", "Initial rim diameter", "txt_dia", "Label4", "mm"}).field;
    txt_alpha_rim =
        addRow(*rim, {"Label5", "Coefficient of expansion", "txt_alpha_rim", "Label6", " /K"}).field;
    std::tie(lbl_exp_rim, lbl_new_dia) =
        results(Frame1, *rim, "lbl_exp_rim", "lbl_new_dia", "New rim diameter = 0000.0000000 mm");

    Frame2 = MakeFrame(QStringLiteral("Frame2"), QStringLiteral("SPOKE"), this);
    outer->addWidget(Frame2);
    QGridLayout* spoke = frameGrid(Frame2);
    txt_spoke_len = addRow(*spoke, {"Label7", "Initial spoke length", "txt_spoke_len", "Label8", "mm"}).field;
    txt_alpha_spoke =
        addRow(*spoke, {"Label9", "Coefficient of expansion ", "txt_alpha_spoke", "Label10", " /K"}).field;
    std::tie(lbl_exp_spoke, lbl_new_spoke) =
        results(Frame2, *spoke, "lbl_exp_spoke", "lbl_new_spoke", "New spoke length = 0000.0000000 mm");

    // Captions and fields of all three blocks line up.
    for (QGridLayout* g : {top, rim, spoke}) g->setColumnMinimumWidth(0, 170);
    // The top grid sits outside any frame, so its left margin is the frame's margin plus the
    // margin of the grid inside the frame; this puts its column 0 at the same x as the framed
    // columns, and its top and bottom margins are zero.
    const QMargins inFrame = rim->contentsMargins();
    top->setContentsMargins(inFrame.left() + Frame1->contentsMargins().left(), 0, inFrame.right(), 0);

    // Exit unloads this window through its owner, whereas Exit in the diameter window only hides
    // it.
    outer->addLayout(addCommands({{},
                                  {&cmd_calc, QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"),
                                   [this] { cmd_calc_Click(); }, CommandRole::Default},
                                  {&cmd_exit, QStringLiteral("cmd_exit"), QStringLiteral("E&xit"),
                                   [this] { this->owner().unload(this); }}}));
    dragBy({Frame1, Frame2});
    fixBorder();
}

frm_expansion::~frm_expansion() = default;

void frm_expansion::loadSteps() {
    const NumberText n = numbers();
    const MainWindowValues main = mainValues();
    // The spoke length takes the main window's recommended left length with one decimal, while the
    // rim diameter is copied as the main window's text as it stands.
    txt_spoke_len->setText(n.pattern(main.recommendedLeftLength, QStringLiteral("0.0")));
    txt_dia->setText(main.rimDiameter);
    const CalculatorSettings& remembered = owner().calculatorSettings();
    txt_temp->setText(n.single(remembered.temperatureRise));
    txt_alpha_rim->setText(n.single(remembered.rimExpansionCoefficient));
    txt_alpha_spoke->setText(n.single(remembered.spokeExpansionCoefficient));
    // Calculating straight away means the four result labels are filled as soon as the window
    // opens.
    cmd_calc_Click();
    applyCustomCursors();
}

void frm_expansion::cmd_calc_Click() {
    const NumberText n = numbers();
    const ExpansionResult r = CalculateThermalExpansion({.rise = txt_temp->text(),
                                                         .rimDiameter = txt_dia->text(),
                                                         .rimCoefficient = txt_alpha_rim->text(),
                                                         .spokeLength = txt_spoke_len->text(),
                                                         .spokeCoefficient = txt_alpha_spoke->text()},
                                                        n);
    // All four labels fail together, so a rim result never shows beside a spoke result from an
    // earlier calculation.
    if (r.outcome != CalcOutcome::Done) {
        failCalculation({lbl_exp_rim, lbl_new_dia, lbl_exp_spoke, lbl_new_spoke});
        return;
    }
    // Every result shows seven decimal places; only the rim expansion is labelled as a radius.
    const QString p = QStringLiteral("0.0000000");
    lbl_exp_rim->setText(QStringLiteral("Expansion = ") + n.pattern(r.rimExpansion, p) +
                         QStringLiteral(" mm (radius)"));
    lbl_new_dia->setText(QStringLiteral("New rim diameter = ") + n.pattern(r.newDiameter, p) +
                         QStringLiteral(" mm"));
    lbl_exp_spoke->setText(QStringLiteral("Expansion = ") + n.pattern(r.spokeExpansion, p) +
                           QStringLiteral(" mm"));
    lbl_new_spoke->setText(QStringLiteral("New spoke length = ") + n.pattern(r.newLength, p) +
                           QStringLiteral(" mm"));
}
