// The build sheet without a window: its texts from the worked wheel with
// either separator, the stock lengths, the paper and file name it proposes,
// and the drawings going out as vector shapes onto any paint device.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "build_sheet/build_sheet.h"
#include "build_sheet/build_sheet_pdf.h"
#include "core/design_rules.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "document/default_design.h"
#include "drawing/lacing_pattern.h"
#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"
#include "drawing/wheel_section.h"
#include "paint_recorder.h"

namespace {

// The worked wheel: 602 mm rim, 36 spokes three cross, 45 mm flanges with 2.6 mm
// holes 35 and 20 mm from the centre plane, 1.8 mm spokes of 210 GPa at 900 N.
BuildSheetInput workedWheel(const NumberText& n) {
    // Decimal inputs go through n.plain, so they are written with the same NumberText the sheet is
    // then made with; whole numbers need no separator and are plain literals.
    BuildSheetInput in;
    WheelDesign& d = in.design;
    d.rimDescription = QStringLiteral("Road rim");
    d.rimDiameter = QStringLiteral("602");
    d.rimShrinkage = QStringLiteral("0");
    d.spokeCount = QStringLiteral("36");
    d.hubDescription = QStringLiteral("Rear hub");
    // -1 is the value the sheet shows as "Rear"; the "Front or rear=Rear|" row checked below
    // depends on it.
    d.isRear = -1;
    d.tension = QStringLiteral("900");
    d.comments = QStringLiteral("True to 0.2 mm");
    // Both sides get the same flange, hole, modulus, spoke sizes and cross. The sides differ only
    // in centre-to-flange, set after the loop, so every left/right difference the tests expect
    // comes from those two offsets.
    for (SideSpec* s : {&d.left, &d.right}) {
        s->flangeDiameter = QStringLiteral("45");
        s->flangeHoleDiameter = n.plain(2.6);
        s->modulus = QStringLiteral("210");
        s->spokeDiameter = n.plain(1.8);
        s->spokeArea = n.plain(2.54);  // as the worked wheel rounds it
        s->spokeEndDiameter = n.plain(3.5);
        s->crossPattern = 3;
    }
    d.left.centreToFlange = QStringLiteral("35");
    d.right.centreToFlange = QStringLiteral("20");
    in.designPath = QStringLiteral("/home/builder/wheels/worked.spk");
    in.date = QDate(2026, 5, 4);
    // The lacing drawing's own description of the wheel, kept beside the design's texts: the same
    // sizes again as numbers. The right side is coloured 0x00FF00, which later tests look for as
    // dashed green lines and as the chart's right colour.
    in.wheel = LacingWheel{
        .left = {.endDia = 3.5, .spokeDia = 1.8, .holeDia = 2.6, .flangeDia = 45, .cross = 3},
        .right =
            {.endDia = 3.5, .spokeDia = 1.8, .holeDia = 2.6, .flangeDia = 45, .cross = 3, .colour = 0x00FF00},
        .rimDia = 602,
        .spokes = 36};
    return in;
}

// Turns an expected text written with '.' into the one for separator sep by replacing every dot,
// e.g. dec("290.7 mm", ",") gives "290,7 mm". It suits only texts whose dots are all decimal
// points, so texts such as "354 N/sq.mm" are compared as they stand.
QString dec(const char* text, const QString& sep) {
    return QString::fromLatin1(text).replace(QLatin1Char('.'), sep);
}

// The parameter is the program's decimal separator; the suite runs once with "." and once with
// ",".
class SheetTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetTexts, WorkedWheelWithTheProgramsSeparator) {
    const QString sep = QString::fromLatin1(GetParam());
    const NumberText n(sep, nullptr);
    // MakeBuildSheet gives an empty optional when it refuses the input (see the oversized flange
    // hole below); these tests stop at once if it does.
    const std::optional<BuildSheet> sheet = MakeBuildSheet(workedWheel(n), n);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->designName, "worked.spk");
    EXPECT_EQ(sheet->date, "2026-05-04");
    // 36 spokes laced evenly put 18 on each side.
    EXPECT_EQ(sheet->sides[0].count, "18 off");
    EXPECT_EQ(sheet->sides[0].cutLength, dec("290.7 mm", sep));
    EXPECT_EQ(sheet->sides[1].cutLength, dec("288.9 mm", sep));
    const auto detail = [&](std::size_t side, const char* caption) {
        for (const SheetRow& r : sheet->sides[side].details)
            if (r.caption.startsWith(QString::fromLatin1(caption))) return r.left;
        return QStringLiteral("<none>");
    };
    // Hundredths of a millimetre on paper.
    EXPECT_EQ(detail(0, "Elongation at 900 N"), dec("0.49 mm", sep));
    // Beside the newtons, kgf as tensiometer charts give them (900 / 9.80665 and 1567 / 9.80665).
    EXPECT_EQ(detail(0, "Tension in kgf"), "92 kgf");
    // Rounded to whole kgf: 900 / 9.80665 is 91.8, giving 92, and 1567 / 9.80665 is 159.8, giving
    // 160.
    EXPECT_EQ(detail(1, "Tension in kgf"), "160 kgf");
    EXPECT_EQ(sheet->program, "Lacetrove 1.1.14");
    // Tension over the rounded area: 900 / 2.54 is 354.3 N/sq.mm. Strain is stress over 210 GPa
    // (210000 N/sq.mm): 354 / 210000 is 0.17%. Multiplied by the 290.7 mm length, that strain
    // matches the 0.49 mm elongation above.
    EXPECT_EQ(detail(0, "Stress"), "354 N/sq.mm");
    EXPECT_EQ(detail(0, "Strain"), dec("0.17%", sep));
    EXPECT_EQ(detail(1, "Tension that balances the left side"), "1567 N");
    // The right side's balancing 1567 N over 2.54 sq.mm is 616.9, shown as 617; 617 / 210000 is
    // 0.29%.
    EXPECT_EQ(detail(1, "Stress"), "617 N/sq.mm");
    EXPECT_EQ(detail(1, "Strain"), dec("0.29%", sep));
    // Stock on the 2 mm grid either side of the length to cut.
    // (290.71 and 288.94 to cut.)
    EXPECT_EQ(sheet->sides[0].stock[0], dec("290 mm is 0.7 mm shorter", sep));
    // Each difference is the stock length minus the length to cut, shown to one decimal: 290.71
    // lies 0.71 above 290 and 1.29 below 292.
    EXPECT_EQ(sheet->sides[0].stock[1], dec("292 mm is 1.3 mm longer", sep));
    // 288.94 lies 0.94 above 288 and 1.06 below 290, shown as 0.9 and 1.1.
    EXPECT_EQ(sheet->sides[1].stock[0], dec("288 mm is 0.9 mm shorter", sep));
    EXPECT_EQ(sheet->sides[1].stock[1], dec("290 mm is 1.1 mm longer", sep));
    // Three cross on 36 spokes is within what the divide-by-nine rule allows (36 / 9 is 4), so no
    // warning.
    EXPECT_TRUE(sheet->warning.isEmpty());

    // Each row is flattened to "caption=left|right", so a single contains() checks the caption and
    // both columns. A row with one value ends in an empty right column, as "Front or rear=Rear|".
    QStringList rows;
    for (const SheetSection& s : sheet->sections)
        for (const SheetRow& r : s.rows) rows << r.caption + '=' + r.left + '|' + r.right;
    // When this first check fails, every row is printed, which shows what the sheet holds.
    EXPECT_TRUE(rows.contains(dec("Flange hole diameter=2.6 mm|2.6 mm", sep)))
        << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("Centre to flange=35 mm|20 mm"));
    EXPECT_TRUE(rows.contains("Cross pattern=3 X|3 X"));
    EXPECT_TRUE(rows.contains("Front or rear=Rear|"));
    EXPECT_TRUE(rows.contains(dec("Diameter=1.8 mm|1.8 mm", sep)));
    EXPECT_TRUE(rows.contains("Tension=900 N|1567 N"));
    EXPECT_EQ(sheet->comments, "True to 0.2 mm");
}

INSTANTIATE_TEST_SUITE_P(Separators, SheetTexts, ::testing::Values(".", ","));

// A straight-pull flange and 2:1 lacing are named with each side's own count,
// and reach the lengths; a classic hub laced evenly adds no row.
TEST_P(SheetTexts, TheHubsTypesAndSpokeSplitWithEachSidesCount) {
    const QString sep = QString::fromLatin1(GetParam());
    const NumberText n(sep, nullptr);
    // Reads only sections[1]; these tests take that section to be the one with the hub's rows.
    const auto hubRows = [](const BuildSheet& sheet) {
        QStringList rows;
        for (const SheetRow& r : sheet.sections[1].rows) rows << r.caption + '=' + r.left + '|' + r.right;
        return rows;
    };
    const std::optional<BuildSheet> classic = MakeBuildSheet(workedWheel(n), n);
    ASSERT_TRUE(classic);
    // An evenly laced classic hub adds none of the hub type, exit offset, spoke split or
    // per-flange count rows. The "Spoke" prefix covers both "Spoke split" and "Spokes on the
    // flange".
    for (const QString& row : hubRows(*classic))
        EXPECT_FALSE(row.startsWith("Hub type") || row.startsWith("Exit") || row.startsWith("Spoke"))
            << row.toStdString();

    BuildSheetInput in = workedWheel(n);
    // 24 spokes split 2:1 toward the right give 8 on the left and 16 on the right, each side with
    // its own cross.
    in.design.spokeCount = QStringLiteral("24");
    in.design.spokeSplit = std::int16_t(SpokeSplit::TwoToOneRight);
    in.design.left.crossPattern = 1;
    in.design.right.crossPattern = 2;
    in.design.right.hubType = std::int16_t(HubType::StraightPull);
    // Written with the separator under test. The left side keeps its default hub type, so its exit
    // offset cell shows "-".
    in.design.right.exitOffset = dec("1.5", sep);
    const std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
    ASSERT_TRUE(sheet);
    const QStringList rows = hubRows(*sheet);
    EXPECT_TRUE(rows.contains("Hub type=J-bend|Straight-pull")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains(dec("Exit offset=-|1.5 mm", sep)));
    EXPECT_TRUE(rows.contains("Spoke split=2:1, more on the right|"));
    EXPECT_TRUE(rows.contains("Spokes on the flange=8|16"));
    EXPECT_EQ(sheet->sides[0].count, "8 off");
    EXPECT_EQ(sheet->sides[1].count, "16 off");
    // The left side's shorter length follows from 24 spokes and one cross, instead of the worked
    // 36 spokes three cross.
    EXPECT_EQ(sheet->sides[0].cutLength, dec("288.2 mm", sep));
}

// Every spoke of the wheel with its tension in the log's current round, or an
// empty cell to fill in; each side's mean against the calculated targets.
TEST_P(SheetTexts, TheTensionLogListsEverySpokeAndEachSidesMean) {
    const QString sep = QString::fromLatin1(GetParam());
    const NumberText n(sep, nullptr);
    BuildSheetInput in = workedWheel(n);
    const std::optional<BuildSheet> unmeasured = MakeBuildSheet(in, n);
    ASSERT_TRUE(unmeasured);
    // There is one row per spoke of the wheel even when the design has no log at all.
    ASSERT_EQ(unmeasured->tension.rows.size(), 36u);
    for (const SheetTensionRow& r : unmeasured->tension.rows)
        EXPECT_EQ(r.tension, "") << r.spoke.toStdString();
    EXPECT_FALSE(unmeasured->tension.readings);
    // With nothing measured, each side shows only its target: the design's 900 N on the left and
    // the balancing 1567 N on the right.
    EXPECT_EQ(unmeasured->tension.sides[0], "target 900 N");
    EXPECT_EQ(unmeasured->tension.sides[1], "target 1567 N");

    // Spoke 1 on the right; an earlier round before this one; a log of fewer spokes than the wheel.
    in.design.tensionLog.firstSide = TensionSide::Right;
    // The last round is the current one. nullopt is a spoke left unmeasured, giving an empty cell
    // for spoke 3. The log holds four readings, so spokes 5 to 36 have empty cells too. 895.4 is
    // shown rounded as "895 N".
    in.design.tensionLog.rounds = {{1500, 880, 1520, 920}, {1560, 895.4, std::nullopt, 905}};
    const std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
    ASSERT_TRUE(sheet);
    const SheetTensionLog& t = sheet->tension;
    ASSERT_EQ(t.rows.size(), 36u);
    const char* expected[][3] = {{"1", "R", "1560 N"}, {"2", "L", "895 N"}, {"3", "R", ""},
                                 {"4", "L", "905 N"},  {"5", "R", ""},      {"36", "L", ""}};
    for (const auto& e : expected) {
        // Rows are looked up by spoke number minus one, so this also checks that rows run in spoke
        // order from index 0.
        const SheetTensionRow& r = t.rows[std::size_t(QString::fromLatin1(e[0]).toInt() - 1)];
        EXPECT_EQ(r.spoke, e[0]);
        EXPECT_EQ(r.side, e[1]) << e[0];
        EXPECT_EQ(r.tension, e[2]) << e[0];
    }
    EXPECT_TRUE(t.readings);
    EXPECT_EQ(t.sides[0], "Mean 900 N of 2, target 900 N");  // (895.4 + 905) / 2
    // Only spoke 1 is measured on the right in the current round (spoke 3 is nullopt), hence "of
    // 1".
    EXPECT_EQ(t.sides[1], "Mean 1560 N of 1, target 1567 N");
    // The chart the sheet draws: this round over the last, for the whole wheel, marked for grey print.
    EXPECT_EQ(t.chart.current.size(), 36u);
    EXPECT_EQ(t.chart.previous.size(), 36u);
    EXPECT_EQ(t.chart.previous[0], 1500);
    EXPECT_EQ(t.chart.firstSide, TensionSide::Right);
    EXPECT_EQ(t.chart.marks, SideMarks::Paper);
    // The chart takes the right side's colour from the lacing wheel, 0x00FF00 as set in
    // workedWheel.
    EXPECT_EQ(t.chart.rightColour, 0x00FF00u);
}

TEST(SheetTexts, AreaModeDivideByNineAndNoSpokeToCut) {
    const NumberText n(QStringLiteral("."), nullptr);
    BuildSheetInput in = workedWheel(n);
    // With the diameter not shown, the section lists the spoke's cross-sectional area instead,
    // looked for below.
    in.diameterShown = false;
    in.design.left.crossPattern = 5;  // 36 spokes allow 4
    // An empty path is a design never saved, which the sheet names as such.
    in.designPath.clear();
    std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->warning, "Devide by nine rule fails! Cross pattern probably not possible.");
    EXPECT_EQ(sheet->designName, "Design not saved");
    bool area = false;
    for (const SheetSection& s : sheet->sections)
        for (const SheetRow& r : s.rows)
            area |= r.caption == "Cross sectional area" && r.left == dec("2.54 sq.mm", ".");
    EXPECT_TRUE(area);

    in.design.right.flangeHoleDiameter = QStringLiteral("2000");  // wider than twice the spoke
    // A flange hole wider than the spoke allows makes MakeBuildSheet refuse the whole sheet, not
    // merely warn, unlike the cross pattern above.
    EXPECT_FALSE(MakeBuildSheet(in, n));
}

TEST(StockLengths, TheTwoGridLengthsAroundTheLength) {
    const struct {
        double length, below, above;
    } cases[] = {{290.74, 290, 292}, {290.0, 290, 292}, {291.0, 290, 292}, {289.99, 288, 290}, {3.1, 2, 4}};
    for (const auto& c : cases) {
        const std::array<double, 2> stock = NearestStockLengths(c.length);
        EXPECT_EQ(stock[0], c.below) << c.length;
        EXPECT_EQ(stock[1], c.above) << c.length;
    }
}

TEST(SheetPaper, TheLocalesUsualPaperElseTheSystemsPaperSizeFileElseA4) {
    QTemporaryDir dir;
    const QString letterFile = dir.filePath(QStringLiteral("letter"));
    const QString a4File = dir.filePath(QStringLiteral("a4"));
    const QString oddFile = dir.filePath(QStringLiteral("odd"));
    // The letter file has a comment line, a blank line and "Letter" padded with spaces. So
    // comments and blanks are skipped, the name is trimmed and its case ignored. The odd file
    // names an unknown paper before "letter", and it is expected to give A4.
    for (const auto& [path, text] : {std::pair{letterFile, "# the system's paper\n\n  Letter \n"},
                                     std::pair{a4File, "a4\n"}, std::pair{oddFile, "quarto\nletter\n"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const QString none = dir.filePath(QStringLiteral("missing"));
    const struct {
        const char* locale;
        QString file;
        QPageSize::PageSizeId paper;
    } cases[] = {{"en_US.UTF-8", a4File, QPageSize::Letter},
                 {"fr_CA.UTF-8", none, QPageSize::Letter},
                 {"es_MX", none, QPageSize::Letter},
                 {"en_GB.UTF-8", letterFile, QPageSize::A4},
                 {"de_DE.UTF-8@euro", none, QPageSize::A4},
                 // The locale does not say: the system's paper size file does.
                 {"C", letterFile, QPageSize::Letter},
                 {"C.UTF-8", letterFile, QPageSize::Letter},
                 {"POSIX", a4File, QPageSize::A4},
                 {"", letterFile, QPageSize::Letter},
                 // A paper it does not know, or no file: A4.
                 {"C", oddFile, QPageSize::A4},
                 {"", none, QPageSize::A4}};
    for (const auto& c : cases)
        EXPECT_EQ(DefaultPaperSize(QString::fromLatin1(c.locale), c.file).id(), c.paper)
            << c.locale << " " << QFileInfo(c.file).fileName().toStdString();
    // PaperSizeFromFile takes the file's text rather than a path. It returns an empty optional
    // when no line names a paper.
    EXPECT_EQ(PaperSizeFromFile("legal\n")->id(), QPageSize::Legal);
    EXPECT_EQ(PaperSizeFromFile("A5")->id(), QPageSize::A5);
    EXPECT_FALSE(PaperSizeFromFile("# only a comment\n"));
}

TEST(SheetFileName, TheDesignsNameWithPdfBesideItOrInTheDocumentsFolder) {
    const QString documents = QStringLiteral("/home/b/Documents");
    const QStringList programs{QStringLiteral("/usr/lib/lacetrove/bin/"),
                               QStringLiteral("/home/b/.config/lacetrove")};
    const struct {
        const char* design;
        const char* proposed;
    } cases[] = {{"/home/b/wheels/rear.spk", "/home/b/wheels/rear.pdf"},
                 {"/home/b/my.rear.wheel.spk", "/home/b/my.rear.wheel.pdf"},
                 {"/home/b/rear", "/home/b/rear.pdf"},
                 {"", "/home/b/Documents/build sheet.pdf"},
                 // The program's own folders are no place for papers.
                 {"/usr/lib/lacetrove/bin/default.spk", "/home/b/Documents/default.pdf"},
                 {"/home/b/.config/lacetrove/default.spk", "/home/b/Documents/default.pdf"},
                 {"/home/b/.config/lacetrove/../lacetrove/track.spk", "/home/b/Documents/track.pdf"}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildSheetFileName(QString::fromLatin1(c.design), documents, programs),
                  QString::fromLatin1(c.proposed))
            << c.design;
}

// The drawings onto a recorded device and onto a recording surface: the same
// primitives, as shapes.
void drawWheel(DrawingSurface& s) {
    const NumberText n;
    // Only the worked wheel's lacing description is drawn; the design's texts play no part here.
    DrawLacingPattern(workedWheel(n).wheel, s);
}
void drawSection(DrawingSurface& s) {
    s.setUnit(ScaleUnit::Twips);
    // The same flange offsets, sizes and hole diameter as the worked wheel, with the right side in
    // green.
    DrawWheelSection(s, WheelSection{.left = {35, 45, 2.6, 0}, .right = {20, 45, 2.6, 0x00FF00}},
                     NumberText());
}

TEST(PainterSurface, EveryPrimitiveGoesOutAsAShape) {
    // Each drawing is recorded once as primitives and once through a PainterSurface onto the
    // recorder. Each line must arrive as a line, each circle as an ellipse, each text as a text
    // item, and no pixmaps.
    for (const auto draw : {&drawWheel, &drawSection}) {
        RecordingSurface recorded(QSize(360, 150));
        draw(recorded);
        int lines = 0, circles = 0, texts = 0;
        for (const DrawnPrimitive& p : recorded.primitives()) {
            lines += p.kind == DrawnPrimitive::Kind::Line;
            circles += p.kind == DrawnPrimitive::Kind::Circle;
            texts += p.kind == DrawnPrimitive::Kind::Text;
        }
        ASSERT_GT(lines, 0);

        PaintRecorder device(QSize(4000, 4000));
        {
            QPainter painter(&device);
            PainterSurface surface(painter, QRectF(100, 200, 3000, 1250), QSize(360, 150));
            draw(surface);
        }
        const PaintRecorder::Calls& calls = device.calls();
        EXPECT_EQ(int(calls.lines.size()), lines);
        EXPECT_EQ(int(calls.ellipses.size()), circles);
        EXPECT_EQ(calls.texts.size(), texts);
        EXPECT_EQ(calls.images, 0);
    }
}

// The 100 x 100 drawing is scaled by 2, the most that fits the rectangle's 200 height, and is then
// 200 wide. It is centred across 400, so it starts at 100 + (400 - 200) / 2 = 200. (0,0) maps to
// (200,50) and (100,100) to (400,250); the circle at (50,50) with radius 10 becomes a 40 box
// around (300,150).
TEST(PainterSurface, MapsItsPixelsOntoTheRectangle) {
    PaintRecorder device(QSize(1000, 1000));
    {
        QPainter painter(&device);
        // A square drawing in a wide rectangle: as tall as it, centred across it.
        PainterSurface surface(painter, QRectF(100, 50, 400, 200), QSize(100, 100));
        surface.setUnit(ScaleUnit::Pixels);
        surface.line(0, 0, 100, 100, 0);
        surface.circle(50, 50, 10, 0);
    }
    ASSERT_EQ(device.calls().lines.size(), 1u);
    EXPECT_EQ(device.calls().lines[0], QLineF(200, 50, 400, 250));
    ASSERT_EQ(device.calls().ellipses.size(), 1u);
    EXPECT_EQ(device.calls().ellipses[0], QRectF(280, 130, 40, 40));
}

TEST(BuildSheetPage, BothDrawingsAndTheTextsWithoutPixels) {
    const NumberText n;
    const std::optional<BuildSheet> sheet = MakeBuildSheet(workedWheel(n), n);
    ASSERT_TRUE(sheet);
    PaintRecorder device(QSize(8800, 12900));  // A4 less its margins at 1200 dpi
    {
        QPainter painter(&device);
        // The page callback moves the recorder to its next page and returns true, so later
        // painting is counted on that page.
        PaintBuildSheet(painter, *sheet, [&device] { return device.newPage(), true; });
    }
    const PaintRecorder::Calls& calls = device.calls();
    EXPECT_EQ(calls.images, 0);
    // Every hub hole and spoke head of the lacing, and its spokes and the section's lines.
    EXPECT_GE(calls.ellipses.size(), 36u + 18u);
    EXPECT_GE(calls.lines.size(), 36u + 10u);
    for (const char* text :
         {"290.7 mm", "288.9 mm", "18 off", "worked.spk", "2026-05-04", "True to 0.2 mm", "35 mm", "20 mm"})
        EXPECT_TRUE(calls.texts.join('\n').contains(QString::fromLatin1(text))) << text;
}

TEST(BuildSheetPage, LongRimAndHubDescriptionsWrapOntoMoreLines) {
    const NumberText n;
    BuildSheetInput in = workedWheel(n);
    in.design.rimDescription = QStringLiteral(
        "Road rim, 32 mm deep aluminium, asymmetric by 2.5 mm, 24 mm wide outside, tubeless ready, black");
    in.design.hubDescription =
        QStringLiteral("Rear hub, 12 mm thru axle, 142 mm, straight pull, ratchet, 36 holes");
    const std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
    ASSERT_TRUE(sheet);
    PaintRecorder device(QSize(8800, 12900));
    {
        QPainter painter(&device);
        PaintBuildSheet(painter, *sheet, [&device] { return device.newPage(), true; });
    }
    const QStringList& texts = device.calls().texts;
    for (const QString& description : {in.design.rimDescription, in.design.hubDescription}) {
        SCOPED_TRACE(description.toStdString());
        // Its words on consecutive lines, each a text of its own, none cut short.
        const QString first = description.section(QLatin1Char(' '), 0, 1);
        auto at =
            std::find_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(first); });
        ASSERT_NE(at, texts.end()) << texts.join('\n').toStdString();
        EXPECT_NE(*at, description);  // too long for one line
        QString joined = *at;
        int lines = 1;
        // Appends the following texts with a space until the joined text is as long as the
        // description. Equality then shows that lines break only at spaces and no word is lost.
        while (joined.size() < description.size() && ++at != texts.end()) {
            joined += QLatin1Char(' ') + *at;
            ++lines;
        }
        EXPECT_EQ(joined, description);
        EXPECT_LE(lines, 3);
    }
    // No ellipsis character anywhere, so no text was shortened to fit.
    EXPECT_FALSE(texts.join('\n').contains(QChar(0x2026))) << texts.join('\n').toStdString();
}

// Larger wheels take four blocks of smaller rows: every spoke's number is on
// the page and nothing is cut short.
TEST(BuildSheetPage, EverySpokeOfALargeWheelIsInTheTensionLog) {
    for (const char* spokes : {"36", "48", "96"}) {
        SCOPED_TRACE(spokes);
        const NumberText n;
        BuildSheetInput in = workedWheel(n);
        in.design.spokeCount = QString::fromLatin1(spokes);
        // Nothing measured: no chart, whose spokes are numbered too.
        const std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
        ASSERT_TRUE(sheet);
        PaintRecorder device(QSize(8800, 12900));
        {
            QPainter painter(&device);
            PaintBuildSheet(painter, *sheet, [&device] { return device.newPage(), true; });
        }
        const QStringList& texts = device.calls().texts;
        // Each spoke number must be a text of its own, not just part of a longer one.
        for (int spoke = 1; spoke <= QString::fromLatin1(spokes).toInt(); ++spoke)
            EXPECT_TRUE(texts.contains(QString::number(spoke))) << spoke;
        EXPECT_FALSE(texts.join('\n').contains(QChar(0x2026))) << texts.join('\n').toStdString();
    }
}

TEST(BuildSheetPage, TheRightSideIsDashedAndTheSidesLetteredForGreyPrintAndTheFooterNamesTheProgram) {
    const NumberText n;
    const std::optional<BuildSheet> sheet = MakeBuildSheet(workedWheel(n), n);
    ASSERT_TRUE(sheet);
    PaintRecorder device(QSize(8800, 12900));
    {
        QPainter painter(&device);
        PaintBuildSheet(painter, *sheet, [&device] { return device.newPage(), true; });
    }
    const PaintRecorder::Calls& calls = device.calls();
    // Green is the right side: its spokes in both drawings are dashed; the left's (black) stay solid.
    int dashedGreen = 0, dashedBlack = 0;
    // Only dashed pens are counted, by colour: the left side is black, so a dashed black pen would
    // mean the left was dashed too.
    for (const QPen& pen : calls.linePens) {
        if (pen.style() != Qt::DashLine) continue;
        dashedGreen += pen.color() == QColor(0, 255, 0);
        dashedBlack += pen.color() == QColor(0, 0, 0);
    }
    EXPECT_GE(dashedGreen, 18 + 1);  // the wheel's right spokes, the section's right spoke
    EXPECT_EQ(dashedBlack, 0);
    // "L" and "R" and the lettered offsets let the sides be told apart without colour.
    for (const char* text : {"L", "R", "L 35 mm", "R 20 mm", "Lacetrove 1.1.14"})
        EXPECT_TRUE(calls.texts.contains(QString::fromLatin1(text))) << text;
}

TEST(BuildSheetPage, NumbersTooWideForTheirBoxesAreSetSmallerNotCut) {
    const NumberText n;
    BuildSheetInput in = workedWheel(n);
    in.design.rimDiameter = QStringLiteral("123456789012");
    in.design.left.centreToFlange = QStringLiteral("98765432109.5");
    const std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
    ASSERT_TRUE(sheet);
    PaintRecorder device(QSize(8800, 12900));
    {
        QPainter painter(&device);
        PaintBuildSheet(painter, *sheet, [&device] { return device.newPage(), true; });
    }
    const QStringList& texts = device.calls().texts;
    // Exact matches: a number set smaller stays a single whole text, so a cut or split one fails
    // here.
    for (const QString& expected : {sheet->sides[0].cutLength, sheet->sides[1].cutLength,
                                    QStringLiteral("123456789012 mm"), QStringLiteral("98765432109.5 mm")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n"
                                              << texts.join('\n').toStdString();
}

// ---- Nothing on the sheet overlaps ------------------------------------------

// The sheet's page inside its margins on the paper, in pixels at 1200 dpi.
QSize pageArea(QPageSize::PageSizeId paper) {
    // Paper size in millimetres less the sheet's margins, converted to inches and then to pixels
    // at the recorder's default 1200 dpi.
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    const QMarginsF margins = BuildSheetMargins();
    return QSize(int((mm.width() - margins.left() - margins.right()) / 25.4 * 1200),
                 int((mm.height() - margins.top() - margins.bottom()) / 25.4 * 1200));
}

std::unique_ptr<PaintRecorder> paintPages(const BuildSheet& sheet, QPageSize::PageSizeId paper) {
    auto device = std::make_unique<PaintRecorder>(pageArea(paper));
    QPainter painter(device.get());
    // The count PaintBuildSheet returns must agree with the recorder's pages, which start at 1 and
    // grow by one per callback.
    const int pages = PaintBuildSheet(painter, sheet, [&] { return device->newPage(), true; });
    EXPECT_EQ(pages, device->calls().pages);
    return device;
}

// Whether a box, perhaps of no width or height (a line's), lies within another.
bool inside(const QRectF& box, const QRectF& within) {
    // Uses <= and >= throughout, so a line's box of zero width or height on the edge still lies
    // within.
    return box.left() >= within.left() && box.right() <= within.right() && box.top() >= within.top() &&
           box.bottom() <= within.bottom();
}

// On every page: everything lies on the page; the footer's rule (the lowest
// line across the page above the program's name) has nothing below it but the
// footer's own texts; no two texts' boxes meet.
void expectNothingOverlaps(const PaintRecorder& device, const BuildSheet& sheet) {
    const PaintRecorder::Calls& calls = device.calls();
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    // About 2.4 pixels at 1200 dpi.
    const double touch = 0.05 / 25.4 * 1200;  // 0.05 mm: boxes that only touch
    for (int p = 1; p <= calls.pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        std::vector<PaintRecorder::Calls::Box> texts, shapes;
        for (const auto& t : calls.textBoxes)
            if (t.page == p) texts.push_back(t);
        for (const auto& s : calls.shapes)
            if (s.page == p) shapes.push_back(s);
        // Every page must carry the program's name in its footer; the page's checks stop without
        // it.
        const auto footer =
            std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == sheet.program; });
        ASSERT_NE(footer, texts.end());
        double rule = -1;
        // The rule is the lowest horizontal line (of no height) spanning over 99% of the page
        // width and lying above the footer text. It must fall in the page's bottom tenth.
        for (const auto& s : shapes)
            if (s.text == "line" && s.box.height() == 0 && s.box.width() > page.width() * 0.99 &&
                s.box.top() < footer->box.top())
                rule = std::max(rule, s.box.top());
        ASSERT_GT(rule, page.height() * 0.9) << "no rule above the footer";
        const QString pageNumber = QStringLiteral("Page %1 of %2").arg(p).arg(calls.pages);
        for (const auto& t : texts) {
            // A page number belongs to the footer only when there is more than one page, as "Page
            // 1 of 2".
            const bool ofFooter = t.text == sheet.program || (calls.pages > 1 && t.text == pageNumber);
            EXPECT_TRUE(inside(t.box, page)) << t.text.toStdString() << " off the page";
            if (ofFooter)
                EXPECT_GE(t.box.top(), rule) << t.text.toStdString();
            else
                EXPECT_LE(t.box.bottom(), rule) << t.text.toStdString() << " below the footer's rule";
        }
        for (const auto& s : shapes) {
            // Shapes may reach the touch distance beyond the page's edges; texts get no such
            // allowance.
            EXPECT_TRUE(inside(s.box, page.adjusted(-touch, -touch, touch, touch)))
                << s.text.toStdString() << " off the page at " << s.box.x() << "," << s.box.y() << " "
                << s.box.width() << "x" << s.box.height();
            EXPECT_LE(s.box.bottom(), rule + touch) << s.text.toStdString() << " below the footer's rule";
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                // Shrinking one box by the touch distance on every side lets texts whose boxes
                // only meet within 0.05 mm pass. Each pair is checked once.
                const QRectF a = texts[i].box.adjusted(touch, touch, -touch, -touch);
                if (a.intersects(texts[j].box))
                    ADD_FAILURE() << '"' << texts[i].text.toStdString() << "\" over \""
                                  << texts[j].text.toStdString() << '"';
            }
    }
}

LacingWheel wheelOf(const WheelDesign& d) {
    const NumberText n;
    const auto side = [&](const SideSpec& s, std::uint32_t colour) {
        // Builds the drawing's wheel from the design's own texts, so changes to spoke count, sizes
        // or cross reach the drawings too. The left side is coloured 0 and the right green.
        return LacingSide{.endDia = n.clean(s.spokeEndDiameter),
                          .spokeDia = n.clean(s.spokeDiameter),
                          .holeDia = n.clean(s.flangeHoleDiameter),
                          .flangeDia = n.clean(s.flangeDiameter),
                          .cross = s.crossPattern,
                          .colour = colour};
    };
    return LacingWheel{.left = side(d.left, 0),
                       .right = side(d.right, 0x00FF00),
                       .rimDia = n.clean(d.rimDiameter),
                       .spokes = SpokeCount16(d.spokeCount)};
}

// The program's own design as it starts.
BuildSheetInput defaultDesign() {
    BuildSheetInput in;
    in.design = DefaultWheelDesign();
    // A path under a program-like folder.
    in.designPath = QStringLiteral("/usr/share/lacetrove/default.spk");
    in.date = QDate(2026, 5, 4);
    in.wheel = wheelOf(in.design);
    return in;
}

// All that makes a sheet long: three lines of rim and hub each, an offset, the
// divide-by-nine warning, the 400 characters of comments on many lines (one
// too long for a line), 48 spokes all measured over an earlier round.
const char* const kLongComments =
    "Note 1: lace the drive side first, heads out on the trailing spokes.\n"
    "Note 2: brass nipples 14 mm, linseed oil on the threads, grease in the rim's eyelets before lacing "
    "so that they turn freely at the last quarter turns of the tensioning.\n"
    "\n"
    "Note 3: stress relieve twice.\n"
    "Note 4: dish to 0.3 mm.\n"
    "Note 5: true to 0.2 mm lateral, 0.3 mm radial.\n"
    "Note 6: check again after 200 km.\n"
    "Note 7: the rim joint sits opposite the valve.";

BuildSheetInput worstCase() {
    const NumberText n;
    BuildSheetInput in = workedWheel(n);
    WheelDesign& d = in.design;
    d.rimDescription = QStringLiteral(
        "Road rim, 32 mm deep aluminium, asymmetric by 2.5 mm, 24 mm wide outside, 19 mm inside, tubeless "
        "ready, black anodised with a machined braking surface and a sleeved joint");
    d.hubDescription = QStringLiteral(
        "Rear hub, 12 mm thru axle, 142 mm over the locknuts, straight pull flanges, 54 tooth ratchet, "
        "ceramic bearings, 48 holes, centre lock disc mount");
    // 48 spokes with six cross on the left exceed 48 / 9, which brings the divide-by-nine warning
    // onto the sheet.
    d.spokeCount = QStringLiteral("48");
    d.rimOffset = QStringLiteral("-2.5");
    d.left.crossPattern = 6;  // more than 48 / 9
    d.comments = QString::fromLatin1(kLongComments);
    TensionReadings before, now;
    // Two full rounds of 48 readings: even indexes get values near 900 N, odd ones near 1500 N,
    // and the current round differs from the earlier one at every spoke.
    for (int i = 0; i < 48; ++i) {
        before.push_back(i % 2 ? 1480.0 + i : 880.0 + i);
        now.push_back(i % 2 ? 1560.0 - i : 905.0 - i);
    }
    d.tensionLog.rounds = {before, now};
    in.wheel = wheelOf(d);
    return in;
}

// Many short lines of comments: more than any page's right column holds.
BuildSheetInput manyCommentLines() {
    BuildSheetInput in = worstCase();
    QStringList lines;
    // Sixty one-word-number lines joined by newlines, each its own paragraph.
    for (int i = 1; i <= 60; ++i) lines << QStringLiteral("Note %1").arg(i);
    in.design.comments = lines.join(QLatin1Char('\n'));
    return in;
}

QString pdfTextOf(const QString& path) {
    QProcess p;
    // Runs the configured pdftotext with -raw, writing to standard output ("-").
    p.start(QString::fromLatin1(LACETROVE_PDFTOTEXT), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    // After 30 s, or on a failing exit, a marker text is returned, so the checks that follow fail
    // showing it instead of comparing empty text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every word of every comment line is in the PDF's text, each paragraph's in
// order before the next paragraph begins.
void expectEveryCommentLine(const QString& comments, const QString& pdfText) {
    const QStringList words = pdfText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A cursor that only moves forward: each word must be found after the previous one matched.
    // The comment's words must therefore appear in order, though other page text such as a footer
    // may fall between them.
    qsizetype at = 0;
    // Blank comment lines are skipped and add no words to look for.
    for (const QString& paragraph : comments.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        SCOPED_TRACE(paragraph.toStdString());
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            while (at < words.size() && words[at] != word) ++at;
            ASSERT_LT(at, words.size()) << "\"" << word.toStdString() << "\" missing\n"
                                        << pdfText.toStdString();
            ++at;
        }
    }
}

TEST(BuildSheetPage, NothingOverlapsOnEitherPaperAndEveryCommentLineIsPrinted) {
    const struct {
        const char* name;
        BuildSheetInput (*design)();
        QPageSize::PageSizeId paper;
        int pages;  // at most
    } cases[] = {
        {"default design, A4", &defaultDesign, QPageSize::A4, 1},
        {"default design, Letter", &defaultDesign, QPageSize::Letter, 1},
        {"worst case, A4", &worstCase, QPageSize::A4, 2},
        {"worst case, Letter", &worstCase, QPageSize::Letter, 2},
        {"many comment lines, A4", &manyCommentLines, QPageSize::A4, 3},
        {"many comment lines, Letter", &manyCommentLines, QPageSize::Letter, 3},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NumberText n;
        const BuildSheetInput in = c.design();
        const std::optional<BuildSheet> sheet = MakeBuildSheet(in, n);
        ASSERT_TRUE(sheet);
        const std::unique_ptr<PaintRecorder> device = paintPages(*sheet, c.paper);
        // The pages field is a maximum: a sheet may take fewer pages, never more.
        EXPECT_LE(device->calls().pages, c.pages);
        expectNothingOverlaps(*device, *sheet);
        // Every spoke of the log.
        for (std::size_t i = 0; i < sheet->tension.rows.size(); ++i)
            EXPECT_TRUE(device->calls().texts.contains(QString::number(i + 1))) << i + 1;

        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        // Each case writes the same file name in the temporary folder, replacing the previous
        // case's PDF.
        ASSERT_EQ(ExportBuildSheetPdf(pdf, *sheet, QPageSize(c.paper)), FileWriteStatus::Ok);
        const QString text = pdfTextOf(pdf);
        // pdftotext ends each page with a form feed, so their count is the PDF's page count. It
        // must equal the pages painted on the recorder.
        EXPECT_EQ(text.count(QLatin1Char('\f')), device->calls().pages);
        expectEveryCommentLine(in.design.comments, text);
    }
}

}  // namespace
