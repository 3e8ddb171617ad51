#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "document/tension_csv.h"

namespace {

using R = TensionReadings;

// Eight spokes, spoke 1 on the left; two rounds, the second begun.
TensionLog smallLog() {
    TensionLog log;
    log.rounds = {R{1000, 800, 1050, 808, 950, 792, 1000, std::nullopt}, R(8)};
    log.rounds[1][0] = 1002.5;
    return log;
}

const QByteArray kSmallCsv =
    "round,spoke,side,tension_n,tension_kgf,deviation_pct\n"
    "1,1,L,1000.0,101.97,0.0\n"
    "1,2,R,800.0,81.58,0.0\n"
    "1,3,L,1050.0,107.07,+5.0\n"
    "1,4,R,808.0,82.39,+1.0\n"
    "1,5,L,950.0,96.87,-5.0\n"
    "1,6,R,792.0,80.76,-1.0\n"
    "1,7,L,1000.0,101.97,0.0\n"
    "1,8,R,,,\n"
    "2,1,L,1002.5,102.23,0.0\n"
    "2,2,R,,,\n"
    "2,3,L,,,\n"
    "2,4,R,,,\n"
    "2,5,L,,,\n"
    "2,6,R,,,\n"
    "2,7,L,,,\n"
    "2,8,R,,,\n";

TEST(TensionCsv, ExportsEveryRoundsSpokesWithAPointWhateverTheNotation) {
    EXPECT_EQ(TensionCsvBytes(smallLog()).toStdString(), kSmallCsv.toStdString());
}

TEST(TensionCsv, TheFirstSideLettersTheSpokes) {
    TensionLog log;
    log.firstSide = TensionSide::Right;
    log.rounds = {R{900, std::nullopt}};
    EXPECT_EQ(TensionCsvBytes(log),
              "round,spoke,side,tension_n,tension_kgf,deviation_pct\n"
              "1,1,R,900.0,91.77,0.0\n"
              "1,2,L,,,\n");
}

TEST(TensionCsv, AnExportedLogImportsAgain) {
    const TensionCsvRead r = ParseTensionCsv(kSmallCsv, 8);
    ASSERT_TRUE(r.log);
    EXPECT_EQ(r.log->rounds, smallLog().rounds);
    EXPECT_EQ(r.log->firstSide, TensionSide::Left);

    TensionLog right = smallLog();
    right.firstSide = TensionSide::Right;
    const TensionCsvRead swapped = ParseTensionCsv(TensionCsvBytes(right), 8);
    ASSERT_TRUE(swapped.log);
    EXPECT_EQ(swapped.log->firstSide, TensionSide::Right);
}

TEST(TensionCsv, ColumnsAreFoundByTheirNames) {
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<R> rounds;
        std::optional<TensionSide> firstSide;
    } cases[] = {
        {"no round: all one round", "spoke,tension_n\n2,800.5\n1,1000\n", {R{1000, 800.5, {}}}, std::nullopt},
        {"other order, other columns",
         "note,tension_n,round,spoke\nx,700,2,3\ny,,1,1\n",
         {R(3), R{{}, {}, 700}},
         std::nullopt},
        {"CR LF, a byte order mark, blanks",
         "\xEF\xBB\xBFspoke , tension_n\r\n 3 , 12.5 \r\n\r\n",
         {R{{}, {}, 12.5}},
         std::nullopt},
        {"the side of spoke 2 tells spoke 1's",
         "spoke,side,tension_n\n2,L,900\n",
         {R{{}, 900, {}}},
         TensionSide::Right},
        {"only a header", "spoke,tension_n\n", {R(3)}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TensionCsvRead r = ParseTensionCsv(c.bytes, 3);
        ASSERT_TRUE(r.log);
        EXPECT_EQ(r.log->rounds, c.rounds);
        EXPECT_EQ(r.log->firstSide, c.firstSide);
    }
}

TEST(TensionCsv, ABadRowRefusesTheFileAndNamesItsLine) {
    const struct {
        const char* what;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"no tension column", "round,spoke,tension_kgf\n1,1,100\n", 1},
        {"no spoke column", "round,tension_n\n1,1000\n", 1},
        {"a column twice", "spoke,tension_n,spoke\n1,1000,1\n", 1},
        {"a field short", "round,spoke,tension_n\n1,1,1000\n1,2\n", 3},
        {"a decimal comma", "round,spoke,tension_n\n1,1,1000,5\n", 2},
        {"no number", "spoke,tension_n\n1,lots\n", 2},
        {"below 0", "spoke,tension_n\n1,-5\n", 2},
        {"spoke 0", "spoke,tension_n\n0,900\n", 2},
        {"beyond the wheel", "spoke,tension_n\n4,900\n", 2},
        {"half a spoke", "spoke,tension_n\n1.5,900\n", 2},
        {"a spoke twice in a round", "round,spoke,tension_n\n1,1,900\n2,1,900\n1,1,905\n", 4},
        {"round 0", "round,spoke,tension_n\n0,1,900\n", 2},
        {"a round beyond any log", "round,spoke,tension_n\n1000,1,900\n", 2},
        {"no side", "spoke,side,tension_n\n1,X,900\n", 2},
        {"sides that do not alternate", "spoke,side,tension_n\n1,L,900\n3,R,900\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TensionCsvRead r = ParseTensionCsv(c.bytes, 3);
        EXPECT_FALSE(r.log);
        EXPECT_EQ(r.badLine, c.line);
    }
}

}  // namespace

TEST(CalibrationFile, PointsAreWrittenWithAPointAndReadBack) {
    const auto table = CalibrationTable::make(QStringLiteral("DT"), {{20, 600}, {22.5, 800}, {24, 1050.25}});
    ASSERT_TRUE(table);
    const QByteArray bytes = CalibrationFileBytes(*table);
    EXPECT_EQ(bytes, "20,600\n22.5,800\n24,1050.25\n");
    EXPECT_EQ(ParseCalibrationFile(bytes), table->points());
    EXPECT_EQ(ParseCalibrationFile(" 1 , 100 \r\n\n2,200"),
              (std::vector<CalibrationPoint>{{1, 100}, {2, 200}}));
    // A tension below 0 would give readings that no design file could hold.
    for (const char* bad : {"1;100\n", "1,100,5\n", "1,lots\n", "1,1,00\n", "1,-100\n2,200\n",
                            "inf,100\n2,200\n", "1,nan\n2,200\n"})
        EXPECT_FALSE(ParseCalibrationFile(bad)) << bad;
}

// A table's name is its file's name: nothing that leaves the folder or hides the file.
TEST(CalibrationFile, ANameStaysOneFileInTheFolder) {
    const struct {
        QString name;
        bool usable;
    } cases[] = {
        {QStringLiteral("DT 2.0"), true},       {QString(60, QLatin1Char('a')), true},
        {QString(61, QLatin1Char('a')), false}, {QString(), false},
        {QStringLiteral(".hidden"), false},     {QStringLiteral("../up"), false},
        {QStringLiteral("a/b"), false},         {QStringLiteral("a\\b"), false},
        {QStringLiteral("c:"), false},          {QStringLiteral("what?"), false},
        {QStringLiteral("tab\there"), false},   {QStringLiteral("Ø-meter"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUsableCalibrationName(c.name), c.usable) << c.name.toStdString();
    EXPECT_EQ(CalibrationFileName(QStringLiteral("DT 2.0")), "DT 2.0.csv");
}
