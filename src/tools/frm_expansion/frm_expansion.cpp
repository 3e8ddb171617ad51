#include "frm_expansion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "calculator_look.h"
#include "constants.h"
#include "frm_spoke_len.h"
#include "number_text.h"
#include "numeric_field.h"
#include "window_owner.h"

namespace {

// The window's own icon: a red thermometer.
QIcon ThermometerIcon() {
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
    p.drawRect(QRectF(14.5, 9, 3, 13));
    return QIcon(pixmap);
}

QGridLayout* frameGrid(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(6);
    return grid;
}

}  // namespace

frm_expansion::frm_expansion(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_expansion"), QStringLiteral("Thermal Expansion")) {
    UseCalculatorFont(*this);
    setWindowIcon(ThermometerIcon());
    auto* outer = new QVBoxLayout(this);

    int n = 1;
    const auto row = [&](QGridLayout& grid, const char* caption, const char* field, const char* unit) {
        const CalculatorRow r = addRow(grid, {.captionName = QStringLiteral("Label%1").arg(n),
                                              .caption = QString::fromLatin1(caption),
                                              .fieldName = QString::fromLatin1(field),
                                              .unitName = QStringLiteral("Label%1").arg(n + 1),
                                              .unit = QString::fromLatin1(unit)});
        n += 2;
        r.field->setFixedWidth(kCalculatorFieldWidth + 12);
        return r;
    };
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
    const CalculatorRow temp = row(*top, "Temperature increase", "txt_temp", "degrees C");
    txt_temp = temp.field;
    for (QWidget* w : {static_cast<QWidget*>(temp.caption), static_cast<QWidget*>(temp.field),
                       static_cast<QWidget*>(temp.unit)})
        SetTextColour(*w, kWarningRed);

    Frame1 = new QGroupBox(QStringLiteral("RIM"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(Frame1);
    QGridLayout* rim = frameGrid(Frame1);
    txt_dia = row(*rim, "Initial rim diameter", "txt_dia", "mm").field;
    txt_alpha_rim = row(*rim, "Coefficient of expansion", "txt_alpha_rim", " /K").field;
    std::tie(lbl_exp_rim, lbl_new_dia) =
        results(Frame1, *rim, "lbl_exp_rim", "lbl_new_dia", "New rim diameter = 0000.0000000 mm");

    Frame2 = new QGroupBox(QStringLiteral("SPOKE"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    outer->addWidget(Frame2);
    QGridLayout* spoke = frameGrid(Frame2);
    txt_spoke_len = row(*spoke, "Initial spoke length", "txt_spoke_len", "mm").field;
    txt_alpha_spoke = row(*spoke, "Coefficient of expansion ", "txt_alpha_spoke", " /K").field;
    std::tie(lbl_exp_spoke, lbl_new_spoke) =
        results(Frame2, *spoke, "lbl_exp_spoke", "lbl_new_spoke", "New spoke length = 0000.0000000 mm");

    // Captions and fields of all three blocks line up.
    for (QGridLayout* g : {top, rim, spoke}) g->setColumnMinimumWidth(0, 170);
    const QMargins inFrame = rim->contentsMargins();
    top->setContentsMargins(inFrame.left() + Frame1->contentsMargins().left(), 0, inFrame.right(), 0);

    cmd_calc = makeButton(QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"));
    cmd_exit = makeButton(QStringLiteral("cmd_exit"), QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_calc);
    buttons->addWidget(cmd_exit);
    outer->addLayout(buttons);
    setDefaultCommand(cmd_calc);
    connect(cmd_calc, &QPushButton::clicked, this, &frm_expansion::cmd_calc_Click);
    connect(cmd_exit, &QPushButton::clicked, this, [this] { this->owner().unload(this); });

    std::vector<FieldBinding> rows;
    for (NumericField* f : {txt_temp, txt_dia, txt_alpha_rim, txt_spoke_len, txt_alpha_spoke})
        rows.push_back({.field = f, .allowDecimal = true, .allowMinus = false});
    bindRows(rows);
    dragBy({Frame1, Frame2});
    fixBorder();
}

frm_expansion::~frm_expansion() = default;

void frm_expansion::loadSteps() {
    const NumberText n = numbers();
    txt_spoke_len->setText(n.pattern(mainRecommendedLeftLength(), QStringLiteral("0.0")));
    txt_dia->setText(mainFieldText(&frm_spoke_len::txt_rim_dia));
    const CalculatorSettings& remembered = owner().calculatorSettings();
    txt_temp->setText(n.single(remembered.temperatureRise));
    txt_alpha_rim->setText(n.single(remembered.rimExpansionCoefficient));
    txt_alpha_spoke->setText(n.single(remembered.spokeExpansionCoefficient));
    cmd_calc_Click();
    applyCustomCursors();
}

void frm_expansion::cmd_calc_Click() {
    const NumberText n = numbers();
    const double dia = n.clean(txt_dia->text());
    const double rise = n.clean(txt_temp->text());
    const double alphaRim = n.clean(txt_alpha_rim->text());
    const double length = n.clean(txt_spoke_len->text());
    const double alphaSpoke = n.clean(txt_alpha_spoke->text());
    // The circumference grows by the factor and is turned back into a diameter.
    const double newDia = (kPi * dia) * (1 + alphaRim * rise) / kPi;
    const double newLength = length * (1 + alphaSpoke * rise);
    if (!finiteResults({(newDia - dia) / 2, newDia, newLength - length, newLength},
                       {lbl_exp_rim, lbl_new_dia, lbl_exp_spoke, lbl_new_spoke}))
        return;
    const QString p = QStringLiteral("0.0000000");
    lbl_exp_rim->setText(QStringLiteral("Expansion = ") + n.pattern((newDia - dia) / 2, p) +
                         QStringLiteral(" mm (radius)"));
    lbl_new_dia->setText(QStringLiteral("New rim diameter = ") + n.pattern(newDia, p) +
                         QStringLiteral(" mm"));
    lbl_exp_spoke->setText(QStringLiteral("Expansion = ") + n.pattern(newLength - length, p) +
                           QStringLiteral(" mm"));
    lbl_new_spoke->setText(QStringLiteral("New spoke length = ") + n.pattern(newLength, p) +
                           QStringLiteral(" mm"));
}
