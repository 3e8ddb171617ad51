#include "build_sheet/build_sheet.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "core/design_rules.h"
#include "core/number_text.h"
#include "core/program_version.h"
#include "core/tension_check.h"
#include "core/wheel_results.h"
#include "drawing/colour.h"
#include "drawing/painter_surface.h"
#include "drawing/wheel_section.h"
#include "platform/platform.h"

namespace {

constexpr double kStockGrid = 2.0;  // mm between the stock lengths of spoke makers

QString mm(const NumberText& n, const QString& field) {
    return n.plain(n.clean(field)) + QStringLiteral(" mm");
}

QString crossText(std::int16_t cross) {
    return cross < 0 ? QStringLiteral("-") : QString::number(cross) + QStringLiteral(" X");
}

QString stockText(const NumberText& n, double stock, double cut) {
    const double difference = stock - cut;
    const QString length = n.pattern(stock, QStringLiteral("0")) + QStringLiteral(" mm");
    if (std::abs(difference) < 0.05) return length + QStringLiteral(" is the length to cut");
    return length + QStringLiteral(" is ") + n.pattern(std::abs(difference), QStringLiteral("0.0")) +
           (difference < 0 ? QStringLiteral(" mm shorter") : QStringLiteral(" mm longer"));
}

SheetSide makeSide(const NumberText& n, const QString& heading, std::uint32_t colour, const SideResult& r,
                   double spokesPerSide, bool balancing) {
    SheetSide s;
    s.heading = heading;
    s.colour = colour;
    s.count = n.pattern(spokesPerSide, QStringLiteral("0")) + QStringLiteral(" off");
    s.cutLength = n.pattern(r.cutLength(), QStringLiteral("0.0")) + QStringLiteral(" mm");
    const QString tension = n.pattern(r.tension, QStringLiteral("0")) + QStringLiteral(" N");
    const auto detail = [](const QString& caption, const QString& value) {
        return SheetRow{caption, value, QString(), true};
    };
    s.details = {
        detail(QStringLiteral("Length before stretch correction"),
               n.pattern(r.length, QStringLiteral("0.0")) + QStringLiteral(" mm")),
        detail(balancing ? QStringLiteral("Tension that balances the left side") : QStringLiteral("Tension"),
               tension),
        detail(QStringLiteral("Tension in kgf"),
               n.pattern(NewtonsToKgf(r.tension), QStringLiteral("0")) + QStringLiteral(" kgf")),
        // Hundredths of a millimetre: as fine as a workshop measures.
        detail(QStringLiteral("Elongation at ") + tension,
               n.pattern(r.elongation, QStringLiteral("0.00")) + QStringLiteral(" mm")),
        detail(QStringLiteral("Stress"),
               n.pattern(r.stress, QStringLiteral("0")) + QStringLiteral(" N/sq.mm")),
        detail(QStringLiteral("Strain"),
               n.pattern(r.strainPercent, QStringLiteral("0.00")) + QStringLiteral("%")),
    };
    const double cut = r.cutLength();
    if (cut > kStockGrid) {
        const std::array<double, 2> stock = NearestStockLengths(cut);
        for (std::size_t i = 0; i < 2; ++i) s.stock[i] = stockText(n, stock[i], cut);
    }
    return s;
}

}  // namespace

std::array<double, 2> NearestStockLengths(double length) {
    const double below = std::floor(length / kStockGrid) * kStockGrid;
    return {below, below + kStockGrid};
}

namespace {

// The log's current round over the wheel's spokes, with the targets it is held against.
SheetTensionLog makeTensionLog(const WheelDesign& d, const WheelResult& result, const LacingWheel& wheel,
                               const NumberText& n) {
    SheetTensionLog out;
    TensionLog log = d.tensionLog;
    const double count = std::floor(LeadingNumber(d.spokeCount));
    log.resize(count >= 1 && count <= 999 ? int(count) : 0);
    const TensionReadings& round = log.current();
    for (std::size_t i = 0; i < round.size(); ++i) {
        const TensionSide side = SideOfSpoke(int(i) + 1, log.firstSide, SpokeSplit(d.spokeSplit));
        out.rows.push_back(
            {QString::number(i + 1), side == TensionSide::Left ? QStringLiteral("L") : QStringLiteral("R"),
             round[i] ? n.pattern(*round[i], QStringLiteral("0")) + QStringLiteral(" N") : QString()});
    }
    const double targets[] = {result.left.tension, result.right.tension};
    for (const TensionSide side : {TensionSide::Left, TensionSide::Right}) {
        const SideStatistics s = SideFigures(round, side, log.firstSide, SpokeSplit(d.spokeSplit));
        const QString target =
            QStringLiteral("target %1 N").arg(n.pattern(targets[int(side)], QStringLiteral("0")));
        out.sides[std::size_t(side)] = s.count == 0 ? target
                                                    : QStringLiteral("Mean %1 N of %2, ")
                                                              .arg(n.pattern(s.mean, QStringLiteral("0")))
                                                              .arg(s.count) +
                                                          target;
        out.readings = out.readings || s.count > 0;
    }
    out.chart = TensionChart{.current = round,
                             .previous = log.previous() ? *log.previous() : TensionReadings{},
                             .firstSide = log.firstSide,
                             .split = SpokeSplit(d.spokeSplit),
                             .leftTarget = targets[0],
                             .rightTarget = targets[1],
                             .tolerance = log.tolerance,
                             .leftColour = wheel.left.colour,
                             .rightColour = wheel.right.colour,
                             .marks = SideMarks::Paper};
    if (out.chart.previous.size() != round.size()) out.chart.previous.clear();
    return out;
}

}  // namespace

std::optional<BuildSheet> MakeBuildSheet(const BuildSheetInput& in, const NumberText& n) {
    const WheelDesign& d = in.design;
    const std::optional<WheelResult> result = CalculateWheel(d, n);
    if (!result) return std::nullopt;

    BuildSheet sheet;
    sheet.title = QStringLiteral("Build Sheet");
    sheet.program = QString::fromLatin1(kAppTitle) + QLatin1Char(' ') + QString::fromLatin1(kVersionText);
    sheet.designPath = in.designPath;
    sheet.designName =
        in.designPath.isEmpty() ? QStringLiteral("Design not saved") : QFileInfo(in.designPath).fileName();
    sheet.date = in.date.toString(Qt::ISODate);
    sheet.sides = {makeSide(n, QStringLiteral("Left side"), in.wheel.left.colour, result->left,
                            result->left.spokes, false),
                   makeSide(n, QStringLiteral("Right side"), in.wheel.right.colour, result->right,
                            result->right.spokes, true)};
    if (DivideByNineWarns(d)) sheet.warning = QString::fromLatin1(kDivideByNineWarning).trimmed();

    const auto sides = [&](const char* caption, const QString& left, const QString& right) {
        return SheetRow{QString::fromUtf8(caption), left, right};
    };
    const auto wheel = [](const char* caption, const QString& value) {
        return SheetRow{QString::fromUtf8(caption), value, QString(), true};
    };
    QString kind = QStringLiteral("-");
    if (d.isFront != 0) kind = QStringLiteral("Front");
    if (d.isRear != 0) kind = QStringLiteral("Rear");
    const auto area = [&n](const QString& field) {
        return n.plain(n.clean(field)) + QStringLiteral(" sq.mm");
    };
    sheet.sections = {
        {QStringLiteral("Rim"),
         d.rimDescription,
         {wheel("Effective diameter", mm(n, d.rimDiameter)), wheel("Shrinkage", mm(n, d.rimShrinkage))}},
        {QStringLiteral("Hub"),
         d.hubDescription,
         {wheel("Front or rear", kind),
          sides("Centre to flange", mm(n, d.left.centreToFlange), mm(n, d.right.centreToFlange)),
          sides("Flange diameter", mm(n, d.left.flangeDiameter), mm(n, d.right.flangeDiameter)),
          sides("Flange hole diameter", mm(n, d.left.flangeHoleDiameter),
                mm(n, d.right.flangeHoleDiameter))}},
        {QStringLiteral("Spokes"),
         QString(),
         {wheel("Count", n.pattern(LeadingNumber(d.spokeCount), QStringLiteral("0"))),
          sides("Cross pattern", crossText(d.left.crossPattern), crossText(d.right.crossPattern)),
          in.diameterShown ? sides("Diameter", mm(n, d.left.spokeDiameter), mm(n, d.right.spokeDiameter))
                           : sides("Cross sectional area", area(d.left.spokeArea), area(d.right.spokeArea)),
          sides("End diameter", mm(n, d.left.spokeEndDiameter), mm(n, d.right.spokeEndDiameter)),
          sides("Modulus", n.plain(n.clean(d.left.modulus)) + QStringLiteral(" GPa"),
                n.plain(n.clean(d.right.modulus)) + QStringLiteral(" GPa")),
          sides("Tension", n.pattern(result->left.tension, QStringLiteral("0")) + QStringLiteral(" N"),
                n.pattern(result->right.tension, QStringLiteral("0")) + QStringLiteral(" N"))}},
    };
    // An asymmetric rim says which way its holes sit; a symmetric one says nothing more.
    if (const double offset = n.clean(d.rimOffset); offset != 0)
        sheet.sections[0].rows.push_back(wheel(
            "Offset", n.plain(std::fabs(offset)) + (offset > 0 ? QStringLiteral(" mm to the left side")
                                                               : QStringLiteral(" mm to the right side"))));
    // A straight-pull flange or 2:1 lacing is named; a classic hub laced evenly says nothing more.
    std::vector<SheetRow>& hub = sheet.sections[1].rows;
    if (d.left.straightPull() || d.right.straightPull()) {
        const QStringList types = HubTypeNames();
        const auto type = [&types](const SideSpec& s) { return types.value(s.hubType, types.first()); };
        const auto exit = [&](const SideSpec& s) {
            return s.straightPull() ? mm(n, s.exitOffset) : QStringLiteral("-");
        };
        hub.push_back(sides("Hub type", type(d.left), type(d.right)));
        hub.push_back(sides("Exit offset", exit(d.left), exit(d.right)));
    }
    if (IsSplitUneven(d)) {
        hub.push_back(wheel("Spoke split", SpokeSplitNames().value(d.spokeSplit)));
        hub.push_back(sides("Spokes on the flange", n.pattern(result->left.spokes, QStringLiteral("0")),
                            n.pattern(result->right.spokes, QStringLiteral("0"))));
    }
    sheet.comments = d.comments;
    sheet.tension = makeTensionLog(d, *result, in.wheel, n);

    sheet.wheel = in.wheel;
    sheet.wheel.marks = SideMarks::Paper;
    sheet.section = SectionOfDesign(d, n, sheet.wheel.left.colour, sheet.wheel.right.colour);
    sheet.section.marks = sheet.wheel.marks;
    sheet.separator = n.separator();
    return sheet;
}

// ---- Layout ---------------------------------------------------------------

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGrey(0x70, 0x70, 0x70);
const QColor kRule(0xB0, 0xB0, 0xB0);
const QColor kShade(0xF0, 0xF0, 0xF0);
const QColor kWarning(0xA0, 0x10, 0x10);

// The drawings' areas in the screen's pixels, as large as the main window shows them or larger: the
// lacing's, and the section's at its full height.
constexpr int kWheelPixels = 360;
constexpr int kSectionPixelsHigh = 150;
// A rim's or hub's description takes at most this many lines; the page has room for them.
constexpr int kDescriptionLines = 3;
constexpr double kFooterHeight = 5;  // mm
constexpr double kColumnGap = 6;     // mm
// The tension log's rows: this tall when there is room, never shorter than the smallest.
constexpr double kLogRow = 4.2, kLogRowSmallest = 3.0;  // mm
// Above it: the heading and its rule, then each side's mean; then the blocks' own heads.
constexpr double kLogHeading = 6.5, kLogMeans = 2 * 4.2, kLogBlockHead = 4;
// Blocks of the log side by side on a whole page's width.
constexpr int kLogBlocksAcross = 6;
// The drawings give up room to the comments down to this share of their size; the rest of the
// comments goes onto the next page.
constexpr double kDrawingsSmallest = 0.6;
constexpr double kCommentPoints = 9;
constexpr double kCommentsHeading = 7;  // mm from the heading's top to the first line

// A line of text, and where it starts in the text it was cut from.
struct TextLine {
    QString text;
    qsizetype start = 0;
};

// Positions in millimetres from the top left of the page's area; text in points.
// While dry nothing is painted: the layout is measured.
class Sheet {
  public:
    explicit Sheet(QPainter& p) : p_(p) {
        const QPaintDevice* device = p.device();
        unit_ = device->logicalDpiX() / 25.4;
        width_ = device->width() / unit_;
        height_ = device->height() / unit_;
    }
    double width() const { return width_; }
    double height() const { return height_; }
    bool dry() const { return dry_; }
    void setDry(bool dry) { dry_ = dry; }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(x * unit_, y * unit_, w * unit_, h * unit_);
    }
    QFont font(double points, bool bold) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Letters stay letters: no "fl" ligature, so the words can be found in the PDF.
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    // A line's height in mm.
    double lineHeight(double points) const {
        return QFontMetricsF(font(points, false), p_.device()).height() / unit_;
    }
    double textWidth(const QString& text, double points, bool bold) const {
        return QFontMetricsF(font(points, bold), p_.device()).horizontalAdvance(text) / unit_;
    }
    // One line in the box, cut short with "..." when it does not fit.
    void text(double x, double y, double w, double h, const QString& text, double points, bool bold,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QColor& colour = kInk) {
        if (dry_) return;
        const QFont f = font(points, bold);
        p_.setFont(f);
        p_.setPen(colour);
        const QString shown = QFontMetricsF(f, p_.device()).elidedText(text, Qt::ElideRight, w * unit_);
        p_.drawText(rect(x, y, w, h), int(align), shown);
    }
    // A number is never cut short: one too wide for its box is set smaller.
    void value(double x, double y, double w, double h, const QString& text, double points,
               Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter, bool bold = true) {
        const double width = textWidth(text, points, bold);
        const double fitting = width > w && width > 0 ? std::max(1.0, points * w / width * 0.98) : points;
        this->text(x, y, w, h, text, fitting, bold, align);
    }
    // The text in lines of at most w mm, broken between words (inside a word too
    // long for a line); the last of maxLines takes the rest, cut short with "..."
    // only when even that does not fit.
    QStringList lines(const QString& text, double points, bool bold, double w, int maxLines) const {
        const QString plain = text.simplified();
        const QFont f = font(points, bold);
        QTextLayout layout(plain, f, p_.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList result;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(w * unit_);
            if (result.size() == maxLines - 1) {
                result << QFontMetricsF(f, p_.device())
                              .elidedText(plain.mid(line.textStart()), Qt::ElideRight, w * unit_);
                break;
            }
            result << plain.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return result;
    }
    // Every line of a text that keeps its line breaks, each paragraph broken
    // between words into lines of at most w mm; an empty paragraph is an empty line.
    std::vector<TextLine> wrap(const QString& text, double points, double w) const {
        std::vector<TextLine> result;
        const QFont f = font(points, false);
        qsizetype start = 0;
        while (start <= text.size()) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0) end = text.size();
            const QString paragraph = text.mid(start, end - start);
            if (paragraph.trimmed().isEmpty()) {
                result.push_back({QString(), start});
            } else {
                QTextLayout layout(paragraph, f, p_.device());
                QTextOption option;
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(w * unit_);
                    QString shown = paragraph.mid(line.textStart(), line.textLength());
                    while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
                    result.push_back({shown, start + line.textStart()});
                }
                layout.endLayout();
            }
            start = end + 1;
        }
        return result;
    }
    void hline(double x1, double x2, double y, const QColor& colour, double widthPoints) {
        if (dry_) return;
        p_.setPen(QPen(colour, widthPoints / 72.0 * 25.4 * unit_));
        p_.drawLine(QPointF(x1 * unit_, y * unit_), QPointF(x2 * unit_, y * unit_));
    }
    void box(double x, double y, double w, double h, const QColor& line, const QColor& fill) {
        if (dry_) return;
        p_.setPen(line.isValid() ? QPen(line, 0.5 / 72.0 * 25.4 * unit_) : QPen(Qt::NoPen));
        p_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        p_.drawRect(rect(x, y, w, h));
        p_.setBrush(Qt::NoBrush);
    }
    QPainter& painter() { return p_; }

  private:
    QPainter& p_;
    double unit_ = 1;  // device units per mm
    double width_ = 0, height_ = 0;
    bool dry_ = false;
};

bool isDark(const QColor& c) {
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 140;
}

double paintHeader(Sheet& s, const BuildSheet& sheet) {
    const double w = s.width();
    s.text(0, 0, w * 0.45, 10, sheet.title, 20, true);
    s.text(0, 10, w * 0.45, 5, QString::fromLatin1(kAppTitle), 8, false, Qt::AlignLeft | Qt::AlignVCenter,
           kGrey);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    s.text(w * 0.45, 0, w * 0.55, 8, sheet.designName, 14, true, right);
    s.text(w * 0.45, 8, w * 0.55, 4.5, sheet.date, 9, false, right);
    s.text(w * 0.45, 12.5, w * 0.55, 3.5, sheet.designPath, 7, false, right, kGrey);
    s.hline(0, w, 17, kInk, 1.0);
    return 20;
}

// A later page's head: the sheet and the design it belongs to.
double paintLaterHeader(Sheet& s, const BuildSheet& sheet) {
    const double w = s.width();
    s.text(0, 0, w * 0.7, 7, sheet.title + QStringLiteral(" - ") + sheet.designName, 12, true);
    s.text(w * 0.7, 0, w * 0.3, 7, sheet.date, 9, false, Qt::AlignRight | Qt::AlignVCenter);
    s.hline(0, w, 8.5, kInk, 1.0);
    return 12;
}

// The program that made the sheet at the foot of every page, and the page's number when there are more.
void paintFooter(Sheet& s, const BuildSheet& sheet, int page, int pages) {
    const double w = s.width();
    const double bottom = s.height() - kFooterHeight;
    s.hline(0, w, bottom + 1, kRule, 0.5);
    s.text(0, bottom + 1.5, w * 0.6, kFooterHeight - 1.5, sheet.program, 7, false,
           Qt::AlignLeft | Qt::AlignVCenter, kGrey);
    if (pages > 1)
        s.text(w * 0.6, bottom + 1.5, w * 0.4, kFooterHeight - 1.5,
               QStringLiteral("Page %1 of %2").arg(page).arg(pages), 7, false,
               Qt::AlignRight | Qt::AlignVCenter, kGrey);
}

double paintSide(Sheet& s, const SheetSide& side, double x, double y, double w) {
    const QColor colour = colourFromBgr(side.colour);
    const double bar = 7;
    s.box(x, y, w, bar, QColor(), colour);
    s.text(x + 3, y, w - 6, bar, side.heading.toUpper(), 10, true, Qt::AlignLeft | Qt::AlignVCenter,
           isDark(colour) ? Qt::white : Qt::black);
    double at = y + bar + 1.5;
    s.text(x + 3, at, w - 6, 4, QStringLiteral("Length to cut"), 8, false, Qt::AlignLeft | Qt::AlignVCenter,
           kGrey);
    at += 4;
    const double big = 13;
    const double countW = s.textWidth(side.count, 18, true) + 1;
    s.value(x + 3, at, w - 8 - countW, big, side.cutLength, 30, Qt::AlignLeft | Qt::AlignVCenter);
    s.value(x + w - 3 - countW, at, countW, big, side.count, 18);
    at += big + 2;
    s.hline(x + 3, x + w - 3, at, kRule, 0.5);
    at += 1;
    const double row = 4.6;
    for (const SheetRow& r : side.details) {
        s.text(x + 3, at, w * 0.68, row, r.caption, 9, false);
        s.value(x + w * 0.68, at, w * 0.32 - 3, row, r.left, 9);
        at += row;
    }
    if (!side.stock[0].isEmpty()) {
        at += 1;
        s.hline(x + 3, x + w - 3, at, kRule, 0.5);
        at += 1;
        s.text(x + 3, at, w - 6, row, QStringLiteral("Nearest stock lengths"), 8, false,
               Qt::AlignLeft | Qt::AlignVCenter, kGrey);
        at += row - 0.5;
        for (const QString& stock : side.stock) {
            s.value(x + 3, at, w - 6, row, stock, 9, Qt::AlignLeft | Qt::AlignVCenter, false);
            at += row;
        }
    }
    at += 1.5;
    s.box(x, y, w, at - y, kRule, QColor());
    return at;
}

double paintDesign(Sheet& s, const BuildSheet& sheet, double x, double y, double w) {
    const double row = 5.0;
    const double valueW = w * 0.26;
    const double leftX = x + w - 2 * valueW, rightX = x + w - valueW;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Column heads with the sides' colours as swatches.
    for (std::size_t i = 0; i < 2; ++i) {
        const double cx = i == 0 ? leftX : rightX;
        const QString head = i == 0 ? QStringLiteral("Left") : QStringLiteral("Right");
        const double textW = s.textWidth(head, 9, true);
        s.box(cx + valueW - textW - 5.5, y + 1.2, 3, 3, kInk, colourFromBgr(sheet.sides[i].colour));
        s.text(cx, y, valueW - 1, row, head, 9, true, right);
    }
    double at = y + row;
    for (const SheetSection& section : sheet.sections) {
        at += 1;
        const double headW = s.textWidth(section.heading, 10, true) + 4;
        // The rim's or hub's own words beside the heading, on up to kDescriptionLines lines.
        const QStringList description =
            section.description.trimmed().isEmpty()
                ? QStringList()
                : s.lines(section.description, 9, false, w - headW - 3, kDescriptionLines);
        const double line = s.lineHeight(9);
        const double headH = std::max(row + 0.6, double(description.size()) * line + 1.6);
        s.box(x, at, w, headH, QColor(), kShade);
        s.text(x + 1.5, at, headW, std::min(headH, row + 0.6), section.heading, 10, true);
        double lineY = at + (headH - double(description.size()) * line) / 2;
        for (const QString& text : description) {
            s.text(x + 1.5 + headW, lineY, w - headW - 3, line, text, 9, false);
            lineY += line;
        }
        at += headH;
        for (const SheetRow& r : section.rows) {
            s.text(x + 1.5, at, leftX - x - 1.5, row, r.caption, 9, false);
            if (r.wheelWide) {
                s.value(leftX, at, 2 * valueW - 1, row, r.left, 9);
            } else {
                s.value(leftX, at, valueW - 1, row, r.left, 9);
                s.value(rightX, at, valueW - 1, row, r.right, 9);
            }
            at += row;
            s.hline(x, x + w, at, kShade, 0.5);
        }
    }
    return at;
}

// The drawings down a column: the lacing, the section and, once something is
// measured, the tension chart, each `share` of its full size; returns where they end.
struct DrawingsHeight {
    double fixed = 0;     // captions and gaps, mm
    double scalable = 0;  // the drawings at their full size, mm
};
DrawingsHeight drawingsHeight(double w, bool chart) {
    const double wheel = w, section = w * kSectionPixelsHigh / kWheelPixels;
    return chart ? DrawingsHeight{21, wheel + section + w * 0.8} : DrawingsHeight{13, wheel + section};
}

double paintDrawings(Sheet& s, const BuildSheet& sheet, double x, double y, double w, double share) {
    const double caption = 5;
    const double wheelSide = w * share;
    const double sectionH = w * kSectionPixelsHigh / kWheelPixels * share;
    QPainter& p = s.painter();
    const NumberText numbers(sheet.separator, nullptr);

    s.text(x, y, w, caption, QStringLiteral("Lacing pattern, seen from the left"), 8, false,
           Qt::AlignLeft | Qt::AlignVCenter, kGrey);
    if (!s.dry()) {
        PainterSurface surface(p, s.rect(x + (w - wheelSide) / 2, y + caption, wheelSide, wheelSide),
                               QSize(kWheelPixels, kWheelPixels));
        surface.setBackColour(0xFFFFFF);
        DrawLacingPattern(sheet.wheel, surface);
    }
    const double sy = y + caption + wheelSide + 3;
    s.text(x, sy, w, caption, QStringLiteral("Section from hub to rim"), 8, false,
           Qt::AlignLeft | Qt::AlignVCenter, kGrey);
    // As wide as the column: a smaller section is drawn flatter, not narrower, with its labels as large.
    if (!s.dry() && sectionH > 0) {
        const QSize pixels(kWheelPixels, int(std::lround(kWheelPixels * sectionH / w)));
        PainterSurface surface(p, s.rect(x, sy + caption, w, sectionH), pixels);
        surface.setUnit(ScaleUnit::Twips);
        surface.setBackColour(0xFFFFFF);
        DrawWheelSection(surface, sheet.section, numbers);
    }
    s.box(x, sy + caption, w, sectionH, kRule, QColor());
    double at = sy + caption + sectionH;
    if (sheet.tension.readings) {
        at += 3;
        const double side = w * 0.8 * share;
        s.text(x, at, w, caption, QStringLiteral("Spoke tensions from the valve hole, seen from the left"), 8,
               false, Qt::AlignLeft | Qt::AlignVCenter, kGrey);
        if (!s.dry()) {
            PainterSurface surface(s.painter(), s.rect(x + (w - side) / 2, at + caption, side, side),
                                   QSize(kWheelPixels, kWheelPixels));
            surface.setBackColour(0xFFFFFF);
            DrawTensionChart(sheet.tension.chart, surface);
        }
        at += caption + side;
    }
    return at;
}

// The log's spokes from `from` to `to` in blocks side by side, filled one after
// the other, under the log's heading (with each side's mean above the first
// spokes only). Returns where it ends.
double logHeight(std::size_t spokes, int blocks, double row, bool means) {
    const std::size_t perBlock = (spokes + std::size_t(blocks) - 1) / std::size_t(blocks);
    return kLogHeading + (means ? kLogMeans : 0) +
           (spokes > 0 ? kLogBlockHead + double(perBlock) * row + 1 : 0);
}

double paintTensionLog(Sheet& s, const SheetTensionLog& log, double x, double y, double w, std::size_t from,
                       std::size_t to, int blocks, double row) {
    const bool first = from == 0;
    s.text(x, y, w, 5, first ? QStringLiteral("Tension log") : QStringLiteral("Tension log, continued"), 10,
           true);
    s.hline(x, x + w, y + 5.5, kInk, 0.5);
    double at = y + kLogHeading;
    if (first) {
        const QString names[] = {QStringLiteral("Left: "), QStringLiteral("Right: ")};
        for (std::size_t i = 0; i < 2; ++i) {
            s.text(x, at, w, kLogMeans / 2, names[i] + log.sides[i], 8, false);
            at += kLogMeans / 2;
        }
    }
    if (to <= from) return at;
    const std::size_t perBlock = (to - from + std::size_t(blocks) - 1) / std::size_t(blocks);
    // Rows too short for 8 points take 7.
    const double points = row < 3.4 ? 7 : 8;
    const double blockW = w / blocks;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int b = 0; b < blocks; ++b) {
        const double bx = x + b * blockW;
        if (from + std::size_t(b) * perBlock >= to) break;
        s.text(bx + blockW * 0.05, at, blockW * 0.4, kLogBlockHead, QStringLiteral("Spoke"), 7, false,
               Qt::AlignLeft | Qt::AlignVCenter, kGrey);
        for (std::size_t k = 0; k < perBlock; ++k) {
            const std::size_t i = from + std::size_t(b) * perBlock + k;
            if (i >= to) break;
            const SheetTensionRow& r = log.rows[i];
            const double ry = at + kLogBlockHead + double(k) * row;
            s.text(bx, ry, blockW * 0.25, row, r.spoke, points, false, right);
            s.text(bx + blockW * 0.28, ry, blockW * 0.14, row, r.side, points, false);
            // An empty cell is ruled, to be filled in by hand.
            if (r.tension.isEmpty())
                s.hline(bx + blockW * 0.45, bx + blockW * 0.92, ry + row - 0.6, kRule, 0.5);
            else
                s.value(bx + blockW * 0.42, ry, blockW * 0.5, row, r.tension, points);
        }
    }
    return at + kLogBlockHead + double(perBlock) * row + 1;
}

// The comments' heading and lines; returns where they end.
double paintComments(Sheet& s, double x, double y, double w, const std::vector<TextLine>& lines,
                     std::size_t from, std::size_t to, bool continued) {
    s.text(x, y, w, 5, continued ? QStringLiteral("Comments, continued") : QStringLiteral("Comments"), 10,
           true);
    s.hline(x, x + w, y + 5.5, kInk, 0.5);
    const double line = s.lineHeight(kCommentPoints);
    double at = y + kCommentsHeading;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) {
        s.text(x, at, w, line, lines[i].text, kCommentPoints, false);
        at += line;
    }
    return at;
}

QString commentsText(const QString& comments) {
    QString text = comments;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

// What goes after the first page: the log when it did not fit the first page's
// column, then the comments the first page had no room for, both across the
// whole page, each page with its head and foot. Returns the pages it took
// (painted unless the sheet is dry; a page the device does not start ends it).
struct LaterPages {
    bool log = false;
    QString comments;  // what is left of them
    bool commentsBegun = false;
};

int paintLaterPages(Sheet& s, const BuildSheet& sheet, const LaterPages& later, int pages,
                    const std::function<bool()>& newPage) {
    const double w = s.width();
    const double bottom = s.height() - kFooterHeight;
    const SheetTensionLog& log = sheet.tension;
    std::size_t logFrom = later.log ? 0 : log.rows.size();
    const std::vector<TextLine> lines =
        later.comments.isEmpty() ? std::vector<TextLine>() : s.wrap(later.comments, kCommentPoints, w);
    const double line = s.lineHeight(kCommentPoints);
    std::size_t lineFrom = 0;
    bool begun = later.commentsBegun;
    int page = 1;
    while ((later.log && logFrom < log.rows.size()) || lineFrom < lines.size()) {
        ++page;
        if (!s.dry() && (!newPage || !newPage())) break;
        double y = paintLaterHeader(s, sheet);
        if (later.log && logFrom < log.rows.size()) {
            const double fixed = logHeight(0, kLogBlocksAcross, kLogRow, logFrom == 0) + kLogBlockHead + 1;
            // At least one row a page, however short the paper.
            const auto perBlock = std::size_t(std::max(1.0, std::floor((bottom - y - fixed) / kLogRow)));
            const std::size_t to = std::min(log.rows.size(), logFrom + perBlock * kLogBlocksAcross);
            y = paintTensionLog(s, log, 0, y, w, logFrom, to, kLogBlocksAcross, kLogRow) + 5;
            logFrom = to;
        }
        if ((!later.log || logFrom >= log.rows.size()) && lineFrom < lines.size()) {
            const auto room = std::size_t(std::max(0.0, std::floor((bottom - y - kCommentsHeading) / line)));
            // A page that holds nothing else takes at least one line.
            const std::size_t count = std::min(lines.size() - lineFrom, room > 0 ? room : (y > 12 ? 0 : 1));
            if (count > 0) {
                paintComments(s, 0, y, w, lines, lineFrom, lineFrom + count, begun);
                lineFrom += count;
                begun = true;
            }
        }
        paintFooter(s, sheet, page, pages);
    }
    return page - 1;
}

}  // namespace

int PaintBuildSheet(QPainter& painter, const BuildSheet& sheet, const std::function<bool()>& newPage) {
    if (!painter.device()) return 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Sheet s(painter);
    const double w = s.width();
    const double column = (w - kColumnGap) / 2;
    // What a page holds above its footer.
    const double bottom = s.height() - kFooterHeight;

    // The first page: the header, the two sides and any warning across the top;
    // then the design and the tension log down the left, the drawings and the
    // comments down the right. The layout is measured first, dry.
    s.setDry(true);
    const auto paintTop = [&] {
        double y = paintHeader(s, sheet);
        y = std::max(paintSide(s, sheet.sides[0], 0, y, column),
                     paintSide(s, sheet.sides[1], column + kColumnGap, y, column));
        if (!sheet.warning.isEmpty()) {
            y += 3;
            s.box(0, y, w, 7, kWarning, QColor(0xFB, 0xEB, 0xEB));
            s.text(3, y, w - 6, 7, sheet.warning, 10, true, Qt::AlignLeft | Qt::AlignVCenter, kWarning);
            y += 7;
        }
        return y + 5;
    };
    const double top = paintTop();
    const double room = std::max(0.0, bottom - top);

    // The log's rows shrink to the room under the design; a log that does not
    // fit even so goes onto the next page.
    const SheetTensionLog& log = sheet.tension;
    const double design = paintDesign(s, sheet, 0, top, column) - top + 5;
    const int blocks = log.rows.size() > 36 ? 4 : 3;
    const std::size_t perBlock = (log.rows.size() + std::size_t(blocks) - 1) / std::size_t(blocks);
    const double logFixed = design + logHeight(log.rows.size(), blocks, 0, true);
    LaterPages later;
    later.log = logFixed + double(perBlock) * kLogRowSmallest > room;
    const double row = perBlock > 0 ? std::min(kLogRow, (room - logFixed) / double(perBlock)) : kLogRow;

    // The drawings give up room to the comments, down to their smallest; what
    // does not fit under them then goes onto the next page.
    const QString comments = commentsText(sheet.comments);
    const std::vector<TextLine> lines = s.wrap(comments, kCommentPoints, column);
    const double line = s.lineHeight(kCommentPoints);
    const DrawingsHeight drawings = drawingsHeight(column, log.readings);
    const double commentsGap = 4;
    const auto commentsHeight = [&](std::size_t count) {
        return commentsGap + kCommentsHeading + double(std::max<std::size_t>(count, 1)) * line;
    };
    double share = (room - drawings.fixed - commentsHeight(lines.size())) / drawings.scalable;
    std::size_t firstLines = lines.size();
    if (share < kDrawingsSmallest) {
        share = std::clamp((room - drawings.fixed) / drawings.scalable, 0.0, kDrawingsSmallest);
        const double left =
            room - drawings.fixed - share * drawings.scalable - commentsGap - kCommentsHeading;
        firstLines = std::min(lines.size(), std::size_t(std::max(0.0, std::floor(left / line))));
    }
    share = std::min(share, 1.0);
    if (firstLines < lines.size() && !comments.trimmed().isEmpty()) {
        later.comments = comments.mid(lines[firstLines].start);
        later.commentsBegun = firstLines > 0;
    }
    const int pages = 1 + paintLaterPages(s, sheet, later, 0, {});

    s.setDry(false);
    paintTop();
    paintDesign(s, sheet, 0, top, column);
    if (!later.log) paintTensionLog(s, log, 0, top + design, column, 0, log.rows.size(), blocks, row);
    const double drawn = paintDrawings(s, sheet, column + kColumnGap, top, column, share);
    if (firstLines > 0)
        paintComments(s, column + kColumnGap, drawn + commentsGap, column, lines, 0, firstLines, false);
    paintFooter(s, sheet, 1, pages);
    const int painted = 1 + paintLaterPages(s, sheet, later, pages, newPage);
    painter.restore();
    return painted;
}
