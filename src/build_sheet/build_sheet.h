#pragma once
// The build sheet: one page a wheel builder takes to the truing stand. The
// sheet's texts are made from the design and its results first (every number
// through the program's formatter, with its separator), then laid out on any
// paint device (a PDF, a printer) with both drawings as vector shapes.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/wheel_design.h"
#include "drawing/lacing_pattern.h"
#include "drawing/tension_chart.h"
#include "drawing/wheel_section.h"

class NumberText;
class QPainter;

struct BuildSheetInput {
    WheelDesign design;         // as it calculated
    QString designPath;         // the file the design was read from or saved to; empty when none
    QDate date;                 // the day the sheet is made
    LacingWheel wheel;          // as the main window draws it, in the side colours
    bool diameterShown = true;  // spoke sizes entered as diameters rather than areas
};

// One line of the design table: a wheel-wide value has no right-side text.
struct SheetRow {
    QString caption, left, right;
    bool wheelWide = false;
};

struct SheetSection {
    QString heading;
    QString description;  // the rim's or hub's own words, or empty
    std::vector<SheetRow> rows;
};

struct SheetSide {
    QString heading;  // "Left side" or "Right side"
    std::uint32_t colour = 0;
    QString count;      // "18 off"
    QString cutLength;  // "290.7 mm"
    std::vector<SheetRow> details;
    // The two stock lengths on each side of the length to cut, each with its difference.
    std::array<QString, 2> stock;
};

// The tension log on paper: every spoke of the wheel with its tension in the
// log's current round, or an empty cell to fill in by hand.
struct SheetTensionRow {
    QString spoke, side, tension;
};
struct SheetTensionLog {
    std::vector<SheetTensionRow> rows;
    std::array<QString, 2> sides;  // each side's mean against its target; left, right
    bool readings = false;         // the chart goes on the sheet only when something is measured
    TensionChart chart;
};

struct BuildSheet {
    QString title;
    QString program;     // "Lacetrove 1.1.14": the page's footer and the PDF's creator
    QString designName;  // the file's name, or a word saying there is none
    QString designPath;
    QString date;
    std::array<SheetSide, 2> sides;  // left, right
    QString warning;                 // the divide-by-nine warning, or empty
    std::vector<SheetSection> sections;
    QString comments;
    SheetTensionLog tension;
    // What the drawings take.
    LacingWheel wheel;
    WheelSection section;
    QString separator;
};

// nullopt when the design leaves no spoke to cut.
std::optional<BuildSheet> MakeBuildSheet(const BuildSheetInput& input, const NumberText& numbers);

// The stock lengths on the 2 mm grid on either side of a length (the length itself
// when it lies on the grid, and the next one up).
std::array<double, 2> NearestStockLengths(double length);

// Lays the sheet out on the painter's device, filling the device's page (its margins are the caller's).
// What the first page has no room for (a long tension log, long comments) goes onto more pages, each
// started by newPage (which answers false when the device cannot start one). Returns the pages painted.
int PaintBuildSheet(QPainter& painter, const BuildSheet& sheet, const std::function<bool()>& newPage);
