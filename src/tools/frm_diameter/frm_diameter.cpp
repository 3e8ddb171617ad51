#include "frm_diameter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <optional>

#include "calculator_look.h"
#include "calculator_settings.h"
#include "hand_back.h"
#include "hover_highlight.h"
#include "number_text.h"
#include "numeric_field.h"
#include "platform.h"
#include "spoke.h"
#include "window_owner.h"

namespace {

constexpr int kFieldWidth = 64;

// A text that is a number in the user's own notation, read in that notation;
// nothing for empty or other text.
std::optional<double> LocaleNumber(const QString& text, const NumberText& n) {
    if (!n.isNumeric(text)) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(n.fullStop(text.trimmed()), &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

frm_diameter::frm_diameter(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frm_diameter"), QStringLiteral("Diameter Calculator")) {
    UseCalculatorFont(*this);
    buildLayout();
}

frm_diameter::~frm_diameter() = default;

void frm_diameter::buildLayout() {
    auto* outer = new QVBoxLayout(this);

    auto* options = new QHBoxLayout;
    const QString optionCaptions[2] = {QStringLiteral("Overlapping Spokes Method"),
                                       QStringLiteral("Circumference Method")};
    for (int i = 0; i < 2; ++i) {
        opt_method[i] = new QRadioButton(optionCaptions[i], this);
        opt_method[i]->setObjectName(QStringLiteral("opt_method(%1)").arg(i));
        options->addWidget(opt_method[i]);
        // Every click counts, also on the option already selected.
        connect(opt_method[i], &QRadioButton::clicked, this, [this, i] { opt_method_Click(i); });
    }
    options->addStretch();
    outer->addLayout(options);

    // Both method frames share one place; the selected method's frame shows.
    fra_overlapping = new QGroupBox(QStringLiteral("Overlapping Spokes Method"), this);
    fra_overlapping->setObjectName(QStringLiteral("fra_overlapping"));
    auto* overlapping = new QVBoxLayout(fra_overlapping);
    auto* spokes = new QGridLayout;
    overlapping->addLayout(spokes);
    const QString spokeCaptions[2] = {QStringLiteral("Length of  measuring spoke 1"),
                                      QStringLiteral("Length of measuring spoke 2")};
    for (int i = 0; i < 2; ++i) {
        const CalculatorRow row = addRow(*spokes, {.captionName = QStringLiteral("Label%1").arg(1 + i),
                                                   .caption = spokeCaptions[i],
                                                   .fieldName = QStringLiteral("txt_spoke_length(%1)").arg(i),
                                                   .unitName = QStringLiteral("Label%1").arg(3 + i),
                                                   .unit = QStringLiteral("mm")});
        txt_spoke_length[i] = row.field;
        row.field->setFixedWidth(kFieldWidth);
    }
    spokes->setColumnStretch(3, 1);
    auto* overlaps = new QHBoxLayout;
    overlaps->addWidget(MakeLabel(QStringLiteral("Label5"), QStringLiteral("Overlap "), fra_overlapping));
    for (int i = 0; i < 4; ++i) {
        txt_overlap[i] = new NumericField(QStringLiteral("txt_overlap(%1)").arg(i), fra_overlapping);
        txt_overlap[i]->setFixedWidth(kFieldWidth - 8);
        overlaps->addWidget(txt_overlap[i]);
        overlaps->addWidget(
            MakeLabel(QStringLiteral("lblOverlapUnit(%1)").arg(i), QStringLiteral("mm"), fra_overlapping));
    }
    overlaps->addStretch();
    overlapping->addLayout(overlaps);
    lbl_ave_overlap = MakeLabel(QStringLiteral("lbl_ave_overlap"), QString(), fra_overlapping);
    ReserveWidth(lbl_ave_overlap, QStringLiteral("Average overlap = 0000.0 mm"));
    overlapping->addWidget(lbl_ave_overlap);
    overlapping->addStretch();

    fra_circumference_method = new QGroupBox(QStringLiteral("Circumference Method"), this);
    fra_circumference_method->setObjectName(QStringLiteral("fra_circumference_method"));
    auto* circumference = new QGridLayout(fra_circumference_method);
    txt_circ = addRow(*circumference, {.captionName = QStringLiteral("Label6"),
                                       .caption = QStringLiteral("Outside circumference of wheel rim"),
                                       .fieldName = QStringLiteral("txt_circ"),
                                       .unitName = QStringLiteral("Label7"),
                                       .unit = QStringLiteral("mm")})
                   .field;
    lbl_dia = MakeLabel(QStringLiteral("lbl_dia"), QString(), fra_circumference_method);
    ReserveWidth(lbl_dia, QStringLiteral("(Outside diameter = 0000.0 mm)"));
    circumference->addWidget(lbl_dia, 1, 0, 1, 3);
    txt_ofset =
        addRow(*circumference, {.captionName = QStringLiteral("Label8"),
                                .caption = QStringLiteral("Distance from outside of rim to spoke end"),
                                .fieldName = QStringLiteral("txt_ofset"),
                                .unitName = QStringLiteral("Label9"),
                                .unit = QStringLiteral("mm")})
            .field;
    for (NumericField* f : {txt_circ, txt_ofset}) f->setFixedWidth(kFieldWidth);
    circumference->setColumnStretch(3, 1);
    circumference->setRowStretch(3, 1);

    methodFrames_ = new QStackedLayout;
    methodFrames_->addWidget(fra_overlapping);
    methodFrames_->addWidget(fra_circumference_method);
    // Until a method is chosen at load, the overlapping spokes frame shows.
    methodFrames_->setCurrentWidget(fra_overlapping);
    outer->addLayout(methodFrames_);

    lbl_corrected_dia = MakeLabel(QStringLiteral("lbl_corrected_dia"), QString(), this);
    QFont big = lbl_corrected_dia->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lbl_corrected_dia->setFont(big);
    SetTextColour(*lbl_corrected_dia, kResultBlue);
    lbl_corrected_dia->setAlignment(Qt::AlignCenter);
    ReserveWidth(lbl_corrected_dia, QStringLiteral("Effective diameter = 0000.0 mm"));
    outer->addWidget(lbl_corrected_dia);

    cmd_calc = makeButton(QStringLiteral("cmd_calc"), QStringLiteral("&Calculate"));
    cmd_use = makeButton(QStringLiteral("cmd_use"), QStringLiteral("&Use effective dia"));
    cmd_exit = makeButton(QStringLiteral("cmd_exit"), QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmd_calc, cmd_use, cmd_exit}) buttons->addWidget(b);
    outer->addLayout(buttons);
    setDefaultCommand(cmd_calc);
    // Esc hands the result over rather than throwing it away.
    setCancelCommand(cmd_use);
    connect(cmd_calc, &QPushButton::clicked, this, &frm_diameter::cmd_calc_Click);
    connect(cmd_use, &QPushButton::clicked, this, &frm_diameter::cmd_use_Click);
    connect(cmd_exit, &QPushButton::clicked, this, &frm_diameter::cmd_exit_Click);

    std::vector<FieldBinding> rows;
    for (NumericField* f : txt_spoke_length) rows.push_back({.field = f, .maxLength = 6});
    for (NumericField* f : txt_overlap) rows.push_back({.field = f, .maxLength = 5});
    for (NumericField* f : {txt_circ, txt_ofset}) rows.push_back({.field = f});
    bindRows(rows);

    hover_ = new HoverHighlight(this, owner().platform());
    for (QRadioButton* o : opt_method) hover_->add(o, QColor(0, 0, 0));

    dragBy({fra_circumference_method, lbl_corrected_dia});
    fixBorder();
}

void frm_diameter::loadSteps() {
    lbl_dia->clear();
    copyMainWindowIcon();
    for (NumericField* f : txt_overlap) f->clear();
    const CalculatorSettings& s = owner().calculatorSettings();
    const NumberText n = numbers();
    txt_spoke_length[0]->setText(n.plain(s.measuringSpoke1));
    txt_spoke_length[1]->setText(n.plain(s.measuringSpoke2));
    // Selecting one option clears the other, so the later flag wins; with
    // neither flag set the overlapping spokes method is chosen. Selecting it
    // here does what a click does.
    const int method = DiameterMethodOnOpening(s);
    opt_method[method]->setChecked(true);
    opt_method_Click(method);
    takeRememberedRim();
    applyCustomCursors();
}

void frm_diameter::takeRememberedRim() {
    const CalculatorSettings& s = owner().calculatorSettings();
    const NumberText n = numbers();
    txt_circ->setText(n.plain(s.rimCircumference));
    txt_ofset->setText(n.single(s.rimOffset));
    takenCircumference_ = s.rimCircumference;
    takenOffset_ = s.rimOffset;
}

void frm_diameter::activateSteps() {
    // Typed values stay unless the remembered ones changed since the fields took them.
    const CalculatorSettings& s = owner().calculatorSettings();
    if (s.rimCircumference != takenCircumference_ || s.rimOffset != takenOffset_) takeRememberedRim();
    Calculate();
}

void frm_diameter::opt_method_Click(int index) {
    methodFrames_->setCurrentWidget(index == 1 ? fra_circumference_method : fra_overlapping);
    Calculate();
}

double frm_diameter::AverageOverlap() const {
    const NumberText n = numbers();
    int count = 0;
    double sum = 0;
    for (const NumericField* f : txt_overlap) {
        if (const auto value = LocaleNumber(f->text(), n)) {
            ++count;
            sum += *value;
        }
    }
    if (sum == 0 || count == 0) return 0;
    return sum / count;
}

void frm_diameter::Calculate() {
    const NumberText n = numbers();
    const bool circumference = opt_method[1]->isChecked();
    double outside = 0;
    double averageOverlap = 0;
    double effective = 0;
    if (circumference) {
        outside = n.clean(txt_circ->text()) / kPi;
        effective = outside - 2 * n.clean(txt_ofset->text());
    } else {
        averageOverlap = AverageOverlap();
        effective =
            n.clean(txt_spoke_length[0]->text()) + n.clean(txt_spoke_length[1]->text()) - averageOverlap;
    }
    if (!finiteResults({outside, averageOverlap, effective}, {lbl_ave_overlap, lbl_corrected_dia})) {
        if (circumference) lbl_dia->clear();
        // A failed calculation leaves no diameter for Use to hand over.
        effectiveDiameter_ = 0;
        return;
    }
    effectiveDiameter_ = effective;
    if (circumference)
        lbl_dia->setText(QStringLiteral("(Outside diameter = ") + n.pattern(outside, QStringLiteral("0.0")) +
                         QStringLiteral(" mm)"));
    lbl_ave_overlap->setText(QStringLiteral("Average overlap = ") +
                             n.pattern(averageOverlap, QStringLiteral("0.0")) + QStringLiteral(" mm"));
    lbl_corrected_dia->setText(QStringLiteral("Effective diameter = ") +
                               n.pattern(effectiveDiameter_, QStringLiteral("0.0")) + QStringLiteral(" mm"));
}

void frm_diameter::Use() {
    Platform& platform = owner().platform();
    if (!(effectiveDiameter_ > 0)) {
        platform.beep();
        platform.message(QStringLiteral("Must have a diameter bigger than zero"), MsgIcon::Error,
                         MsgButtons::Ok);
        return;
    }
    const NumberText n = numbers();
    CalculatorSettings& s = owner().calculatorSettings();
    // A measuring length that is not a number in the user's notation is kept as the cleaner reads it.
    const auto spokeLength = [&](const NumericField* f) {
        return LocaleNumber(f->text(), n).value_or(n.clean(f->text()));
    };
    s.measuringSpoke1 = spokeLength(txt_spoke_length[0]);
    s.measuringSpoke2 = spokeLength(txt_spoke_length[1]);
    s.overlapMethod = opt_method[0]->isChecked() ? -1 : 0;
    s.circumferenceMethod = opt_method[1]->isChecked() ? -1 : 0;
    s.rimCircumference = n.clean(txt_circ->text());
    s.rimOffset = float(n.clean(txt_ofset->text()));
    HandBack(owner(), QStringLiteral("txt_rim_dia"), n.pattern(effectiveDiameter_, QStringLiteral("0.0")));
    owner().unload(this);
}
