/*
 * Tests the parts CSV reader and writers. The writers must turn fixed lists of rims, hubs and
 * spokes into exact bytes, and ReadPartsCsv must turn those same bytes back into equal lists.
 * Further tests show that columns are matched by header name, and that each refused file gives ok
 * false, the line at fault and a fixed message. The shared k constants feed both the writing and
 * the read-back test, so a change to a part list needs the matching change to its CSV text.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "part_print.h"
#include "parts/parts_csv.h"

namespace {

// Texts that need quoting, a number that needs all its digits, a value of each
// side of the hub.
const QList<RimPart> kRims = {
    {"Open Pro", "front, 2019", 599.5, 0, 1.25, 32, "says \"hookless\""},
    {QString::fromUtf8("Åsa\nsecond line"), "", 0.1 + 0.2, -2.5, 0, 0, ""},  // holes off to the right
};
const QByteArray kRimsCsv =
    "name,note,erd_mm,offset_mm,shrinkage_mm,holes,description\n"
    "Open Pro,\"front, 2019\",599.5,0,1.25,32,\"says \"\"hookless\"\"\"\n"
    "\"\xc3\x85sa\nsecond line\",,0.30000000000000004,-2.5,0,0,\n";

// The first hub puts a carriage return in its note so that a quoted CR is written and read back.
// The second leaves its diameter and hole arrays empty, which makes them zero.
const QList<HubPart> kHubs = {
    {"Boost", "with\rreturn", true, 28, {35.5, 19.25}, {58, 45.5}, {2.6, 2.5}, "12x148"},
    {"Front", "", false, 0, {0.000001, 1e21}, {}, {}, ""},
};
// 0.000001 and 1e21 are written in plain decimal with no exponent. That matches the reader, which
// refuses "6e2". An empty array comes out as 0,0 and rear false as "front".
const QByteArray kHubsCsv =
    "name,note,position,holes,left_flange_distance_mm,right_flange_distance_mm,left_flange_diameter_mm,"
    "right_flange_diameter_mm,left_flange_hole_mm,right_flange_hole_mm,description\n"
    "Boost,\"with\rreturn\",rear,28,35.5,19.25,58,45.5,2.6,2.5,12x148\n"
    "Front,,front,0,0.000001,1000000000000000000000,0,0,0,0,\n";

// 2 and 2.0 both become "2" in the expected text below, so whole numbers are written without a
// trailing point or zeros.
const QList<SpokePart> kSpokes = {
    {"Race", "butted 2.0/1.8", 2, 1.8, 210000, 7.93},
    {"Titanium", "", 2.0, 2.0, 110000, 4.43},
};
const QByteArray kSpokesCsv =
    "name,note,diameter_mm,end_diameter_mm,modulus,density_g_cm3\n"
    "Race,butted 2.0/1.8,2,1.8,210000,7.93\n"
    "Titanium,,2,2,110000,4.43\n";

TEST(PartsCsv, EachKindIsWrittenWithItsHeaderAndThePointWhateverTheNotation) {
    EXPECT_EQ(RimsCsv(kRims).toStdString(), kRimsCsv.toStdString());
    EXPECT_EQ(HubsCsv(kHubs).toStdString(), kHubsCsv.toStdString());
    EXPECT_EQ(SpokesCsv(kSpokes).toStdString(), kSpokesCsv.toStdString());
    // An empty list still gives the header line with its newline.
    EXPECT_EQ(SpokesCsv({}), "name,note,diameter_mm,end_diameter_mm,modulus,density_g_cm3\n");
}

// Reading one kind fills only that kind's list. The last two checks confirm that the rim and hub
// lists stay empty after reading spokes.
TEST(PartsCsv, WhatIsWrittenReadsBackTheSame) {
    const PartsCsvRead rims = ReadPartsCsv(PartKind::Rim, kRimsCsv);
    ASSERT_TRUE(rims.ok) << rims.message.toStdString();
    EXPECT_EQ(rims.rims, kRims);
    const PartsCsvRead hubs = ReadPartsCsv(PartKind::Hub, kHubsCsv);
    ASSERT_TRUE(hubs.ok) << hubs.message.toStdString();
    EXPECT_EQ(hubs.hubs, kHubs);
    const PartsCsvRead spokes = ReadPartsCsv(PartKind::Spoke, kSpokesCsv);
    ASSERT_TRUE(spokes.ok) << spokes.message.toStdString();
    EXPECT_EQ(spokes.spokes, kSpokes);
    EXPECT_TRUE(spokes.rims.isEmpty());
    EXPECT_TRUE(spokes.hubs.isEmpty());
}

// Every case is read as spokes. A column that is missing, or a field that is empty, reads as 0,
// except density_g_cm3, which reads as 7.93. Header names match without regard to case or
// surrounding blanks, and unknown columns such as weight_g are skipped.
TEST(PartsCsv, ColumnsAreFoundByName) {
    const struct {
        const char* what;
        QByteArray bytes;
        QList<SpokePart> spokes;
    } cases[] = {
        {"any order, unknown columns passed over",
         "density_g_cm3,weight_g,name,modulus\n8,300,Steel,200000\n",
         {{"Steel", "", 0, 0, 200000, 8}}},
        {"missing and empty numbers take their defaults",
         "name,note,diameter_mm,density_g_cm3\nPlain,n,,\n",
         {{"Plain", "n", 0, 0, 0, 7.93}}},
        {"a byte order mark, CR LF line ends and empty lines at the end",
         "\xef\xbb\xbfname,diameter_mm\r\n\"A,\r\nB\",1.5\r\nC,2\r\n\r\n\n",
         {{"A,\r\nB", "", 1.5, 0, 0, 7.93}, {"C", "", 2, 0, 0, 7.93}}},
        {"header names in capitals and with blanks, blanks around names and numbers",
         " Name , DIAMETER_MM\n  Spaced  ,  2.34 \n",
         {{"Spaced", "", 2.34, 0, 0, 7.93}}},
        {"a header and no parts", "name\n", {}},
        {"UTF-8 of two, three and four bytes",
         "name\n\xc3\x85sa \xe2\x82\xac \xf0\x9f\x9a\xb2\n",
         {{QString::fromUtf8("\xc3\x85sa \xe2\x82\xac \xf0\x9f\x9a\xb2"), "", 0, 0, 0, 7.93}}},
    };
    // ASSERT stops at the first case that is refused, and c.what names that case in the failure
    // output.
    for (const auto& c : cases) {
        const PartsCsvRead r = ReadPartsCsv(PartKind::Spoke, c.bytes);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(r.spokes, c.spokes) << c.what;
    }
    // "Rear" in capitals still reads as rear, and an empty position reads as front. value() yields
    // a default hub if fewer rows were read, so a short result fails the check instead of indexing
    // out of range.
    const PartsCsvRead hub = ReadPartsCsv(PartKind::Hub, "position,name\nRear,A\n,B\n");
    ASSERT_TRUE(hub.ok);
    EXPECT_TRUE(hub.hubs.value(0).rear);
    EXPECT_FALSE(hub.hubs.value(1).rear);  // front, unless said
}

TEST(PartsCsv, ABadRowRefusesTheFileWithItsLine) {
    const struct {
        PartKind kind;
        QByteArray bytes;
        int line;
        const char* message;
    } cases[] = {
        {PartKind::Rim, "", 1, "Line 1: the file has no header row."},
        {PartKind::Rim, "erd_mm,holes\n600,32\n", 1, "Line 1: the column \"name\" is missing."},
        {PartKind::Rim, "name,erd_mm,ERD_MM\nA,1,2\n", 1, "Line 1: the column \"erd_mm\" appears twice."},
        {PartKind::Rim, "name,erd_mm\nA,1\nB\n", 3, "Line 3: the header has 2 fields, this row 1."},
        {PartKind::Rim, "name,erd_mm\nA,1,2\n", 2, "Line 2: the header has 2 fields, this row 3."},
        {PartKind::Rim, "name,erd_mm\nA,1\n\nB,2\n", 3, "Line 3: the header has 2 fields, this row 1."},
        {PartKind::Rim, "name,erd_mm\nA,abc\n", 2, "Line 2: erd_mm \"abc\" is not a number."},
        {PartKind::Rim, "name,erd_mm\nA,\"599,5\"\n", 2, "Line 2: erd_mm \"599,5\" is not a number."},
        {PartKind::Rim, "name,erd_mm\nA,6e2\n", 2, "Line 2: erd_mm \"6e2\" is not a number."},
        {PartKind::Rim, "name,offset_mm\nA,nan\n", 2, "Line 2: offset_mm \"nan\" is not a number."},
        {PartKind::Rim, "name,shrinkage_mm\nA,1\nB,-2.5\n", 3, "Line 3: shrinkage_mm -2.5 is below 0."},
        {PartKind::Rim, "name,holes\nA,32.5\n", 2,
         "Line 2: holes \"32.5\" is not a whole number from 0 to 999."},
        {PartKind::Rim, "name,holes\nA,1000\n", 2,
         "Line 2: holes \"1000\" is not a whole number from 0 to 999."},
        {PartKind::Rim, "name,holes\nA,-1\n", 2, "Line 2: holes \"-1\" is not a whole number from 0 to 999."},
        {PartKind::Rim, "name,note\n,n\n", 2, "Line 2: a part needs a name."},
        {PartKind::Rim, "name,note\n  ,n\n", 2, "Line 2: a part needs a name."},
        {PartKind::Rim, "name\nOpen Pro\nOPEN PRO \n", 3, "Line 3: the name \"OPEN PRO\" appears twice."},
        {PartKind::Rim, "name\nA\n\"B\n", 3, "Line 3: a quoted field is not closed."},
        {PartKind::Rim, "name\nA\"B\n", 2, "Line 2: a quote stands inside an unquoted field."},
        {PartKind::Rim, "name\n\"A\"B\n", 2, "Line 2: text follows a quoted field."},
        // A quoted line break: the next row is counted by the file's lines.
        {PartKind::Rim, "name,erd_mm\n\"A\nB\",1\nC,x\n", 4, "Line 4: erd_mm \"x\" is not a number."},
        {PartKind::Hub, "name,position\nA,middle\n", 2,
         "Line 2: position \"middle\" is neither front nor rear."},
        {PartKind::Hub, "name,right_flange_hole_mm\nA,-0.1\n", 2,
         "Line 2: right_flange_hole_mm -0.1 is below 0."},
        {PartKind::Hub, "name,holes\nA,x\n", 2, "Line 2: holes \"x\" is not a whole number from 0 to 999."},
        {PartKind::Spoke, "name,end_diameter_mm\nA,1.8.1\n", 2,
         "Line 2: end_diameter_mm \"1.8.1\" is not a number."},
        {PartKind::Spoke, "name,density_g_cm3\nA,-7.9\n", 2, "Line 2: density_g_cm3 -7.9 is below 0."},
        // Bytes that are not UTF-8 text, by the file's line: a stray byte, an
        // overlong form, a surrogate, a code past U+10FFFF, a sequence cut short.
        {PartKind::Rim, "name,erd_mm\nA,1\nB\xff,2\n", 3, "Line 3: byte 0xFF is not UTF-8 text."},
        {PartKind::Rim, "name\n\xc0\xaf\n", 2, "Line 2: byte 0xC0 is not UTF-8 text."},
        {PartKind::Hub, "name\nA\nB\xed\xa0\x80\n", 3, "Line 3: byte 0xED is not UTF-8 text."},
        {PartKind::Hub, "name\n\xe0\x80\xaf\n", 2, "Line 2: byte 0xE0 is not UTF-8 text."},
        {PartKind::Spoke, "name\n\xf4\x90\x80\x80\n", 2, "Line 2: byte 0xF4 is not UTF-8 text."},
        {PartKind::Spoke, "name\nA\xe2\x82", 2, "Line 2: byte 0xE2 is not UTF-8 text."},
        {PartKind::Rim, "name,note\nA,\"x\ny\xfe\"\n", 3, "Line 3: byte 0xFE is not UTF-8 text."},
        {PartKind::Rim, "na\x80me\nA\n", 1, "Line 1: byte 0x80 is not UTF-8 text."},
    };
    // The loop keeps going after a failed case, and each message carries the input bytes so the
    // failing case can be found.
    for (const auto& c : cases) {
        const PartsCsvRead r = ReadPartsCsv(c.kind, c.bytes);
        EXPECT_FALSE(r.ok) << c.bytes.toStdString();
        EXPECT_EQ(r.badLine, c.line) << c.bytes.toStdString();
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.bytes.toStdString();
        // A refused file yields no parts at all, even when rows before the bad line were valid.
        EXPECT_TRUE(r.rims.isEmpty() && r.hubs.isEmpty() && r.spokes.isEmpty()) << c.bytes.toStdString();
    }
}

}  // namespace
