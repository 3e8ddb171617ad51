/*
 * Tests the tension log's CSV export and import, and the calibration chart's file format and file
 * names. TensionCsvBytes writes one row per spoke of every round, with the spoke's side letter,
 * its tension in N and kgf, and its deviation from its side's mean. ParseTensionCsv reads such a
 * file back for a given spoke count and spoke split, finding columns by their header names. A
 * faulty file is refused with a message and badLine naming the first faulty line. Several tests
 * export, import and export again, and expect the same bytes both times.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "document/tension_csv.h"

namespace {

using R = TensionReadings;

// Eight spokes, spoke 1 on the left; two rounds, the second begun.
TensionLog smallLog() {
    // The first round lacks spoke 8, and the second round has only spoke 1 set. firstSide is left
    // at its default, which the expected CSV shows as L for spoke 1.
    TensionLog log;
    log.rounds = {R{1000, 800, 1050, 808, 950, 792, 1000, std::nullopt}, R(8)};
    log.rounds[1][0] = 1002.5;
    return log;
}

// Deviations are taken against the mean of the same side's readings in that round. The left side
// is 1000, 1050, 950 and 1000, a mean of 1000, so 1050 gives +5.0. The right side is 800, 808 and
// 792, a mean of 800, so 808 gives +1.0. A missing reading leaves its three figures empty. The kgf
// column is N / 9.80665, so 1000 gives 101.97.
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

// The strings are compared as std::string so that a mismatch prints both texts.
TEST(TensionCsv, ExportsEveryRoundsSpokesWithAPointWhateverTheNotation) {
    EXPECT_EQ(TensionCsvBytes(smallLog()).toStdString(), kSmallCsv.toStdString());
}

TEST(TensionCsv, TheFirstSideLettersTheSpokes) {
    TensionLog log;
    log.firstSide = TensionSide::Right;
    // Two spokes: 900 is the only right-side reading, so its deviation is 0.0. Spoke 2 has no
    // reading and gets the other letter, L.
    log.rounds = {R{900, std::nullopt}};
    EXPECT_EQ(TensionCsvBytes(log),
              "round,spoke,side,tension_n,tension_kgf,deviation_pct\n"
              "1,1,R,900.0,91.77,0.0\n"
              "1,2,L,,,\n");
}

TEST(TensionCsv, AnExportedLogImportsAgain) {
    // The spoke count of 8 lets round 2's seven empty spokes come back as empty readings, so the
    // rounds compare equal.
    const TensionCsvRead r = ParseTensionCsv(kSmallCsv, 8);
    ASSERT_TRUE(r.log);
    EXPECT_EQ(r.log->rounds, smallLog().rounds);
    EXPECT_EQ(r.log->firstSide, TensionSide::Left);

    TensionLog right = smallLog();
    right.firstSide = TensionSide::Right;
    // The side column alone tells the import which side spoke 1 is on.
    const TensionCsvRead swapped = ParseTensionCsv(TensionCsvBytes(right), 8);
    ASSERT_TRUE(swapped.log);
    EXPECT_EQ(swapped.log->firstSide, TensionSide::Right);
}

// With 2:1 lacing the sides follow the rim: two of the heavier, one of the
// other; the import finds spoke 1's side from them, or refuses a row that
// does not follow.
TEST(TensionCsv, TwoToOneLettersTheSpokesInTheRimsOrderAndReadsThemBack) {
    TensionLog log;
    log.firstSide = TensionSide::Left;
    // With spoke 1 on the left, the sides run L, R, R, L, R, R. The left readings 500 and 510
    // average 505, giving -1.0 and +1.0. The right readings 1000, 1010 and 990 average 1000, and
    // the empty spoke 5 does not count.
    log.rounds = {R{500, 1000, 1010, 510, std::nullopt, 990}};
    const QByteArray bytes = TensionCsvBytes(log, SpokeSplit::TwoToOneRight);
    EXPECT_EQ(bytes.toStdString(),
              "round,spoke,side,tension_n,tension_kgf,deviation_pct\n"
              "1,1,L,500.0,50.99,-1.0\n"
              "1,2,R,1000.0,101.97,0.0\n"
              "1,3,R,1010.0,102.99,+1.0\n"
              "1,4,L,510.0,52.01,+1.0\n"
              "1,5,R,,,\n"
              "1,6,R,990.0,100.95,-1.0\n");
    const TensionCsvRead r = ParseTensionCsv(bytes, 6, SpokeSplit::TwoToOneRight);
    ASSERT_TRUE(r.log) << r.message.toStdString();
    EXPECT_EQ(r.log->firstSide, TensionSide::Left);
    EXPECT_EQ(r.log->rounds, log.rounds);
    // Read as an even wheel, spoke 3 on the right breaks the alternation.
    EXPECT_FALSE(ParseTensionCsv(bytes, 6).log);
    // Spoke 2 on the right fits either first side; spoke 4 on the left settles it.
    const TensionCsvRead late =
        ParseTensionCsv("round,spoke,side,tension_n\n1,2,R,1000\n1,4,R,1000\n", 6, SpokeSplit::TwoToOneRight);
    ASSERT_TRUE(late.log) << late.message.toStdString();
    EXPECT_EQ(late.log->firstSide, TensionSide::Right);
}

// The kgf and the deviations are worked from the tensions as the file gives
// them, to 0.1 N: the file imported and exported again is the same bytes.
TEST(TensionCsv, EveryFigureOfARowIsOfTheTensionAsWritten) {
    // With 559.14 N, the unrounded value would give 57.02 kgf, but the written 559.1 gives 57.01.
    // With 100.14 and 100.0, the written 100.1 and 100.0 average 100.05, so each deviation is
    // about 0.05 % and prints as 0.0.
    const struct {
        const char* what;
        R round;
        QByteArray rows;
    } cases[] = {
        {"kgf", R{559.14}, "1,1,L,559.1,57.01,0.0\n"},
        {"deviations", R{100.14, {}, 100.0}, "1,1,L,100.1,10.21,0.0\n1,2,R,,,\n1,3,L,100.0,10.20,0.0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TensionLog log;
        log.rounds = {c.round};
        const QByteArray once = TensionCsvBytes(log);
        EXPECT_EQ(once.toStdString(),
                  ("round,spoke,side,tension_n,tension_kgf,deviation_pct\n" + c.rows).toStdString());
        // The spoke count is the round's size, so a missing middle spoke survives the import as an
        // empty reading.
        const TensionCsvRead read = ParseTensionCsv(once, int(c.round.size()));
        ASSERT_TRUE(read.log);
        log.rounds = read.log->rounds;
        // Exporting the imported rounds must give the first export's bytes again, so no figure
        // rests on digits the file does not hold.
        EXPECT_EQ(TensionCsvBytes(log).toStdString(), once.toStdString());
    }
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
        {"UTF-8 beyond ASCII, the most a spoke carries",
         "note,spoke,tension_n\n\xC3\x98 \xE2\x82\xAC \xF0\x9F\x9A\xB2,1,20000\n",
         {R{20000, {}, {}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reads with 3 spokes, so spoke numbers above 3 would be refused.
        const TensionCsvRead r = ParseTensionCsv(c.bytes, 3);
        ASSERT_TRUE(r.log);
        EXPECT_EQ(r.log->rounds, c.rounds);
        EXPECT_EQ(r.log->firstSide, c.firstSide);
    }
}

// Each refusal names its line and what is wrong there.
TEST(TensionCsv, ABadRowRefusesTheFileAndNamesItsCause) {
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"no tension column", "round,spoke,tension_kgf\n1,1,100\n",
         "Line 1: the column \"tension_n\" is missing."},
        {"no spoke column", "round,tension_n\n1,1000\n", "Line 1: the column \"spoke\" is missing."},
        {"an empty file", "", "Line 1: the column \"spoke\" is missing."},
        {"a column twice", "spoke,tension_n,spoke\n1,1000,1\n",
         "Line 1: the column \"spoke\" appears twice."},
        {"a field short", "round,spoke,tension_n\n1,1,1000\n1,2\n",
         "Line 3: the header has 3 fields, this row 2."},
        {"a decimal comma", "round,spoke,tension_n\n1,1,1000,5\n",
         "Line 2: the header has 3 fields, this row 4."},
        {"no number", "spoke,tension_n\n1,lots\n", "Line 2: tension_n \"lots\" is not a number."},
        {"no finite number", "spoke,tension_n\n1,1e999\n", "Line 2: tension_n \"1e999\" is not a number."},
        {"below 0", "spoke,tension_n\n1,-5\n", "Line 2: tension_n -5 is below 0."},
        {"beyond any spoke", "spoke,tension_n\n1,100000000000000000000000000000\n",
         "Line 2: tension_n 100000000000000000000000000000 is beyond 20000 N, more than any spoke carries."},
        {"just beyond", "spoke,tension_n\n1,900\n2, 20000.1 \n",
         "Line 3: tension_n 20000.1 is beyond 20000 N, more than any spoke carries."},
        {"spoke 0", "spoke,tension_n\n0,900\n", "Line 2: spoke \"0\" is not a whole number from 1 to 3."},
        {"beyond the wheel", "spoke,tension_n\n4,900\n",
         "Line 2: spoke \"4\" is not a whole number from 1 to 3."},
        {"half a spoke", "spoke,tension_n\n1.5,900\n",
         "Line 2: spoke \"1.5\" is not a whole number from 1 to 3."},
        {"a spoke twice in a round", "round,spoke,tension_n\n1,1,900\n2,1,900\n1,1,905\n",
         "Line 4: spoke 1 of round 1 appears twice."},
        {"round 0", "round,spoke,tension_n\n0,1,900\n",
         "Line 2: round \"0\" is not a whole number from 1 to 999."},
        {"a round beyond any log", "round,spoke,tension_n\n1000,1,900\n",
         "Line 2: round \"1000\" is not a whole number from 1 to 999."},
        {"a field that looks like a place holder", "round,spoke,tension_n\n%2,1,900\n",
         "Line 2: round \"%2\" is not a whole number from 1 to 999."},
        {"no side", "spoke,side,tension_n\n1,X,900\n", "Line 2: side \"X\" is neither L nor R."},
        {"sides that do not alternate", "spoke,side,tension_n\n1,L,900\n3,R,900\n",
         "Line 3: side R of spoke 3 does not alternate with the sides above."},
        // Bytes that are no UTF-8 anywhere, the header too; the first faulty line is named.
        {"a header not UTF-8", "spoke,\xFFtension_n\n1,900\n", "Line 1: the text is not UTF-8."},
        {"a byte 0xFF", "note,spoke,tension_n\nok,1,900\n\xFF,2,900\n", "Line 3: the text is not UTF-8."},
        {"a lone continuation byte", "note,spoke,tension_n\n\x80,1,900\n", "Line 2: the text is not UTF-8."},
        {"an overlong slash", "note,spoke,tension_n\n\xC0\xAF,1,900\n", "Line 2: the text is not UTF-8."},
        {"an overlong slash in three bytes", "note,spoke,tension_n\n\xE0\x80\xAF,1,900\n",
         "Line 2: the text is not UTF-8."},
        {"a surrogate", "note,spoke,tension_n\n\xED\xA0\x80,1,900\n", "Line 2: the text is not UTF-8."},
        {"beyond U+10FFFF", "note,spoke,tension_n\n\xF4\x90\x80\x80,1,900\n",
         "Line 2: the text is not UTF-8."},
        {"cut off at the end", "note,spoke,tension_n\nok,1,900\n\xE2\x82", "Line 3: the text is not UTF-8."},
        {"a bad row before", "note,spoke,tension_n\nok,9,900\n\xFF,2,900\n",
         "Line 2: spoke \"9\" is not a whole number from 1 to 3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TensionCsvRead r = ParseTensionCsv(c.bytes, 3);
        EXPECT_FALSE(r.log);
        EXPECT_EQ(r.message.toStdString(), c.message);
        EXPECT_EQ(r.badLine, r.message.section(QLatin1Char(' '), 1, 1).chopped(1).toInt());
    }
    // A wheel without a spoke count takes no spoke at all.
    EXPECT_EQ(ParseTensionCsv("spoke,tension_n\n1,900\n", 0).message,
              "Line 2: spoke \"1\": the wheel has no spokes.");
}

}  // namespace

TEST(CalibrationFile, PointsAreWrittenWithAPointAndReadBack) {
    // make refuses some tables, so its result is checked before use.
    const auto table = CalibrationTable::make(QStringLiteral("DT"), {{20, 600}, {22.5, 800}, {24, 1050.25}});
    ASSERT_TRUE(table);
    const QByteArray bytes = CalibrationFileBytes(*table);
    // Numbers are written in their shortest form, so 20 has no ".0", and a point is the separator.
    EXPECT_EQ(bytes, "20,600\n22.5,800\n24,1050.25\n");
    EXPECT_EQ(ParseCalibrationFile(bytes).points, table->points());
    // Blanks around fields, CR LF endings and blank lines are accepted, and 20000 N at the limit
    // is allowed.
    EXPECT_EQ(ParseCalibrationFile(" 1 , 100 \r\n\n2,20000").points,
              (std::vector<CalibrationPoint>{{1, 100}, {2, 20000}}));
}

// A file that makes no chart is refused, naming the line.
TEST(CalibrationFile, AFileThatMakesNoChartSaysWhy) {
    // These refusals name the line in lower case, unlike the tension CSV's messages.
    const struct {
        QByteArray bytes;
        const char* refusal;
    } cases[] = {
        {"1;100\n2,200\n", "line 1 is not a reading, a comma and a tension in N"},
        {"1,100\n2,200,5\n", "line 2 is not a reading, a comma and a tension in N"},
        {"1,lots\n2,200\n", "line 1 is not a reading, a comma and a tension in N"},
        {"1,1,00\n2,200\n", "line 1 is not a reading, a comma and a tension in N"},
        {"inf,100\n2,200\n", "line 1 is not a reading, a comma and a tension in N"},
        {"1,nan\n2,200\n", "line 1 is not a reading, a comma and a tension in N"},
        // A tension below 0 would give readings that no design file could hold.
        {"1,-100\n2,200\n", "line 1: the tension is below 0"},
        {"1,100\n2,100000000000000000000000000000\n", "line 2: the tension is beyond 20000 N"},
        {"1,100\n\n1.0,200\n", "line 3: the reading 1.0 appears twice"},
        {"1,100\n", "fewer than two points"},
        {"", "fewer than two points"},
        {"1,100\n2,200\n\xFF\n", "line 3 is not UTF-8 text"},
        {"\xEF\xBB,100\n2,200\n", "line 1 is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const CalibrationFileRead read = ParseCalibrationFile(c.bytes);
        EXPECT_FALSE(read.points);
        EXPECT_EQ(read.refusal.toStdString(), c.refusal);
    }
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
    // The file name is the table's name with ".csv" appended, and a dot inside the name is kept.
    EXPECT_EQ(CalibrationFileName(QStringLiteral("DT 2.0")), "DT 2.0.csv");
}
