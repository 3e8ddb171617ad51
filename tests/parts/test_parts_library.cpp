/*
 * Tests a parts library kept in an SQLite file in a temporary folder. Each test builds a file,
 * sometimes alters it through a raw connection of its own, as another program would, then opens a
 * PartsLibrary on it and checks its state, messages, lists and often the file's exact bytes. The
 * PartsLibraryFile fixture gives every test its own folder and path, and makeLibrary fills a
 * library there and lets it go before the test opens its own. kChanges gathers every changing
 * call, so the read-only, locked, held and not-open tests can each check that all of them are
 * refused with one message. PartsLibraryFolder adds the folder-permission cases.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "cut_library.h"
#include "file_bytes.h"
#include "part_print.h"
#include "parts/parts_library.h"

namespace {

// Compared word for word with the message of a change refused while another connection holds the
// file's lock.
const QString kLocked = QStringLiteral(
    "The parts library is in use by another program. Nothing was changed; try again in a moment.");
// The message every changing call gives on a library opened read-only, whatever the cause of the
// read-only state.
const QString kReadOnly = QStringLiteral("The parts library is open read-only. Nothing was changed.");
// The message open() gives when another connection keeps the file from being read at all.
const QString kHeldNow =
    QStringLiteral("The parts library is in use by another program and cannot be read now.");
// What readProblem() reports while the file is held and the lists fall back on the parts read
// before.
const QString kHeldLists = QStringLiteral(
    "The parts library is in use by another program and cannot be read now; the lists show the parts as "
    "last read.");

// Every field but name and note is fixed, so two rims made here with the same name and note
// compare equal; tests change one field to make a part that differs.
RimPart rim(const QString& name, const QString& note = {}) {
    return RimPart{name, note, 599.5, 2.5, 1.25, 32, QStringLiteral("asymmetric, 25 mm")};
}
// Fixed values as for rim(), so equality depends only on name and note unless a test changes a
// field.
HubPart hub(const QString& name, const QString& note = {}) {
    return HubPart{name, note, true, 28, {35.5, 19.25}, {58, 45.5}, {2.6, 2.5}, QStringLiteral("12x142")};
}
// Fixed values as for rim(); a test that needs a changed spoke sets a field afterwards.
SpokePart spoke(const QString& name, const QString& note = {}) {
    return SpokePart{name, note, 2.0, 1.8, 210000, 7.85};
}

// Keeps the library's order, so comparing against a literal list also checks the sorting.
template <class P>
QStringList namesOf(const QList<P>& parts) {
    QStringList names;
    for (const P& p : parts) names << p.name;
    return names;
}

// A connection of the test's own to the file, as another program would hold one.
class RawConnection {
  public:
    // Every RawConnection uses the same connection name, so the tests hold at most one at a time.
    // A failed open is recorded but not fatal, and the calls after it fail their own expectations.
    explicit RawConnection(const QString& path) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        EXPECT_TRUE(db_.open()) << db_.lastError().text().toStdString();
    }
    // The handle is reset before removeDatabase because Qt's removeDatabase expects no
    // QSqlDatabase still to refer to the connection. Closing also lets go of any lock or
    // transaction the test left open.
    ~RawConnection() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    // A failing statement is recorded with its SQL and the driver's error, and the test goes on.
    void exec(const QString& sql) {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Returns the first column of the first row. With no row, value(0) gives an invalid QVariant,
    // which toInt() turns into 0.
    QVariant scalar(const QString& sql) {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0);
    }
    // Reads the table's column names from the file; a missing table gives an empty list.
    QStringList columns(const QString& table) { return namesOfFields(db_.record(table)); }

  private:
    static QStringList namesOfFields(const QSqlRecord& r) {
        QStringList names;
        for (int i = 0; i < r.count(); ++i) names << r.fieldName(i);
        return names;
    }
    QString name_ = QStringLiteral("test_raw_connection");
    QSqlDatabase db_;
};

// Each test gets a fresh temporary folder, removed with the fixture, so no test sees another's
// file.
class PartsLibraryFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Declared after dir on purpose: members initialise in declaration order, so dir exists before
    // its filePath is asked for.
    QString path = dir.filePath(QStringLiteral("parts.sqlite"));

    // A library with the parts given, closed again.
    void makeLibrary(const QList<RimPart>& rims, const QList<HubPart>& hubs = {},
                     const QList<SpokePart>& spokes = {}) {
        // The library goes out of scope at the end of the helper. An ASSERT here only returns from
        // the helper, and the calling test carries on.
        PartsLibrary library(path);
        ASSERT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
        ASSERT_TRUE(library.putAll(rims).ok);
        ASSERT_TRUE(library.putAll(hubs).ok);
        ASSERT_TRUE(library.putAll(spokes).ok);
    }

    // Used to check that nothing, such as a journal, was left beside the library file.
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files); }
};

// Covers the whole round trip: the file is made only on open, parts of all three kinds are
// written, the schema version is read straight from the file, and a second library reads the same
// values back.
TEST_F(PartsLibraryFile, ANewLibraryKeepsEveryValueOfEachKind) {
    {
        PartsLibrary library(path);
        EXPECT_FALSE(QFile::exists(path));  // nothing happens before open
        ASSERT_EQ(library.open(), LibraryState::ReadWrite);
        EXPECT_EQ(library.message(), QString());
        EXPECT_TRUE(library.rims().isEmpty());
        EXPECT_TRUE(library.hubs().isEmpty());
        EXPECT_TRUE(library.spokes().isEmpty());
        EXPECT_TRUE(library.put(rim(QStringLiteral("Open Pro"), QStringLiteral("front wheel"))).ok);
        // A successful put carries an empty message as well as ok.
        EXPECT_EQ(library.put(hub(QStringLiteral("Rear 142"))).message, QString());
        EXPECT_TRUE(library.put(spoke(QStringLiteral("Race"))).ok);
    }
    {
        // The block closes the raw connection before the library below opens the file.
        RawConnection raw(path);
        // 2 is the version a new library writes. The newer-version test sets 3 to get a read-only
        // open.
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    }
    PartsLibrary again(path);
    ASSERT_EQ(again.open(), LibraryState::ReadWrite);
    EXPECT_EQ(again.rims(), QList<RimPart>{rim(QStringLiteral("Open Pro"), QStringLiteral("front wheel"))});
    EXPECT_EQ(again.hubs(), QList<HubPart>{hub(QStringLiteral("Rear 142"))});
    EXPECT_EQ(again.spokes(), QList<SpokePart>{spoke(QStringLiteral("Race"))});
    // Names are matched without regard to case.
    EXPECT_TRUE(again.contains(PartKind::Rim, QStringLiteral("OPEN PRO")));
    EXPECT_FALSE(again.contains(PartKind::Spoke, QStringLiteral("Open Pro")));  // each kind its own names
    again.close();
    EXPECT_TRUE(again.rims().isEmpty());  // nothing of a closed library stays on show
    EXPECT_FALSE(again.contains(PartKind::Rim, QStringLiteral("Open Pro")));
}

// All the cases run against one library of four rims. For example "t" matches all four: it lies in
// "beta 36" and "zeta 32", in the note "for the Tandem" and in the note "steel" of "Öko Felge",
// whose name has no t.
TEST_F(PartsLibraryFile, TheFilterMatchesAnyPartOfNameOrNoteInAnyCase) {
    makeLibrary({rim(QStringLiteral("zeta 32"), QStringLiteral("Carbon, hookless")),
                 rim(QStringLiteral("Alpha 28"), QStringLiteral("for the Tandem")),
                 rim(QStringLiteral("Öko Felge"), QStringLiteral("steel")),
                 rim(QStringLiteral("beta 36"), QStringLiteral("tubular"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    // Each case pairs a filter with the names it must yield, in the library's order.
    const struct {
        const char* filter;
        QStringList names;
    } cases[] = {
        {"", {"Alpha 28", "beta 36", "zeta 32", "Öko Felge"}},  // sorted without regard to case
        {"ALPHA", {"Alpha 28"}},                                // the name's start
        {"a 3", {"beta 36", "zeta 32"}},                        // inside the name
        {"hookLESS", {"zeta 32"}},                              // the note
        {"tandem", {"Alpha 28"}},
        {"ö", {"Öko Felge"}},  // beyond ASCII
        {"t", {"Alpha 28", "beta 36", "zeta 32", "Öko Felge"}},
        {"carbon steel", {}},
    };
    // The filters are UTF-8 literals, so "ö" must be decoded as UTF-8 to match the name.
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(library.rims(QString::fromUtf8(c.filter))), c.names) << c.filter;
}

TEST_F(PartsLibraryFile, PutReplacesThePartOfTheSameName) {
    makeLibrary({rim(QStringLiteral("Open Pro")), rim(QStringLiteral("Other"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    // A lower-case spelling of an existing name replaces that rim instead of adding one. The
    // stored name becomes the new spelling, and "open pro" still sorts before "Other" because case
    // is ignored.
    RimPart changed = rim(QStringLiteral("open pro"), QStringLiteral("measured again"));
    changed.erd = 601;
    ASSERT_TRUE(library.put(changed).ok);
    EXPECT_EQ(library.rims(), (QList<RimPart>{changed, rim(QStringLiteral("Other"))}));

    // Case beyond ASCII counts the same.
    ASSERT_TRUE(library.put(spoke(QStringLiteral("Ärger"))).ok);
    // The second put replaces the first, and the name is kept as this put spells it.
    ASSERT_TRUE(library.put(spoke(QStringLiteral("ärger"))).ok);
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"ärger"});

    // Blanks around a name are no part of it.
    ASSERT_TRUE(library.put(spoke(QStringLiteral("  ÄRGER "))).ok);
    // The trimmed "ÄRGER" replaces "ärger", so the stored spelling follows the newest put again.
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"ÄRGER"});
}

TEST_F(PartsLibraryFile, RenameKeepsNamesUnique) {
    makeLibrary({}, {hub(QStringLiteral("Front 100")), hub(QStringLiteral("Rear 142"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    // The cases run in order on one library, each starting from the names the one before left. The
    // first three are refused and leave the names unchanged.
    const struct {
        const char* from;
        const char* to;
        bool ok;
        const char* message;
        QStringList names;  // afterwards
    } cases[] = {
        {"Rear 142",
         "front 100",
         false,
         "A part called \"front 100\" exists already.",
         {"Front 100", "Rear 142"}},
        {"Rear 142", "  ", false, "A part needs a name.", {"Front 100", "Rear 142"}},
        {"Nowhere", "Else", false, "There is no part called \"Nowhere\".", {"Front 100", "Rear 142"}},
        {"rear 142", "Boost 148", true, "", {"Boost 148", "Front 100"}},
        {"Front 100", "FRONT 100", true, "", {"Boost 148", "FRONT 100"}},  // its own name in other case
        {"Boost 148", " Boost 148 ", true, "", {"Boost 148", "FRONT 100"}},
    };
    for (const auto& c : cases) {
        // For example "rear 142" finds "Rear 142" despite case. The new name "Boost 148" then
        // sorts before "Front 100", and the last case only adds blanks, so after trimming nothing
        // changes.
        const PartsResult r =
            library.rename(PartKind::Hub, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(r.ok, c.ok) << c.from << " -> " << c.to;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.from << " -> " << c.to;
        EXPECT_EQ(namesOf(library.hubs()), c.names) << c.from << " -> " << c.to;
    }
    HubPart renamed = hub(QStringLiteral("Boost 148"));
    // value(0) is "Boost 148" after sorting. It equals a fresh hub of that name, so the fixed
    // values moved with the rename.
    EXPECT_EQ(library.hubs().value(0), renamed);  // the values go with the name
}

TEST_F(PartsLibraryFile, RemoveTakesOnlyThatPartOfThatKind) {
    makeLibrary({rim(QStringLiteral("Same")), rim(QStringLiteral("Kept"))}, {},
                {spoke(QStringLiteral("Same"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    // Matching ignores case but stays within the kind: the spoke called "Same" is untouched.
    ASSERT_TRUE(library.remove(PartKind::Rim, QStringLiteral("SAME")).ok);
    EXPECT_EQ(namesOf(library.rims()), QStringList{"Kept"});
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"Same"});
    // The missing-part message quotes the name as the caller gave it.
    const PartsResult missing = library.remove(PartKind::Rim, QStringLiteral("Same"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "There is no part called \"Same\".");
}

TEST_F(PartsLibraryFile, CompareCountsWhatAnImportWouldDo) {
    makeLibrary({}, {}, {spoke(QStringLiteral("Race")), spoke(QStringLiteral("Comp"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    SpokePart thicker = spoke(QStringLiteral("Comp"));
    thicker.diameter = 2.3;
    // Against the stored Race and Comp: Race is equal, so it counts as unchanged; Comp differs in
    // diameter, so it counts as changed; Laser and Sapim are new, so 2 are added.
    const QList<SpokePart> import = {spoke(QStringLiteral("Race")), thicker, spoke(QStringLiteral("Laser")),
                                     spoke(QStringLiteral("Sapim"))};
    const ImportCounts counts = library.compare(import);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.changed, 1);
    EXPECT_EQ(counts.unchanged, 1);

    // After the import the library holds all four. Comparing the same list again finds each one
    // equal, 4 unchanged and nothing else.
    ASSERT_TRUE(library.putAll(import).ok);
    EXPECT_EQ(namesOf(library.spokes()), (QStringList{"Comp", "Laser", "Race", "Sapim"}));
    // "Comp" sorts first, and the import's thicker values replaced the old ones.
    EXPECT_EQ(library.spokes().value(0), thicker);
    const ImportCounts again = library.compare(import);
    EXPECT_EQ(again.unchanged, 4);
    EXPECT_EQ(again.added + again.changed, 0);
}

// A trigger makes SQLite abort the insert of the rim called "Refused". RAISE's text "no such rim"
// shows up inside the library's message.
TEST_F(PartsLibraryFile, PutAllIsOneTransaction) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    {
        // The file itself refuses one rim, after others have gone in.
        RawConnection raw(path);
        // The trigger is written through a raw connection that closes before the library opens.
        raw.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON rims WHEN NEW.name = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'no such rim'); END");
    }
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    RimPart changed = rim(QStringLiteral("Kept"));
    changed.holes = 36;
    // The bad rim comes last, after a changed rim and a new one. Refused by the file or by the
    // library's own name check, it must take both earlier rows back with it.
    const struct {
        RimPart last;
        const char* message;
    } cases[] = {
        {rim(QStringLiteral("Refused")),
         "The parts library cannot be changed (no such rim). Nothing was changed."},
        {rim(QStringLiteral(" ")), "A part needs a name."},
    };
    for (const auto& c : cases) {
        const PartsResult r = library.putAll({changed, rim(QStringLiteral("New")), c.last});
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        // Only the original "Kept" with its 32 holes remains after every failed putAll.
        EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))}) << c.message;
    }
    // Without the bad last rim the same two parts go in, so the earlier refusals left nothing
    // behind.
    EXPECT_TRUE(library.putAll({changed, rim(QStringLiteral("New"))}).ok);
    EXPECT_EQ(library.rims(), (QList<RimPart>{changed, rim(QStringLiteral("New"))}));
}

TEST_F(PartsLibraryFile, AVersionOneLibraryIsUpgradedInPlace) {
    {
        // Builds a version-1 file by hand: rims lack the offset column and spokes lack density.
        RawConnection raw(path);
        raw.exec(
            "CREATE TABLE rims (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, note TEXT NOT NULL DEFAULT "
            "'', "
            "erd REAL NOT NULL DEFAULT 0, shrinkage REAL NOT NULL DEFAULT 0, holes INTEGER NOT NULL DEFAULT "
            "0, "
            "description TEXT NOT NULL DEFAULT '')");
        raw.exec(
            "CREATE TABLE hubs (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, note TEXT NOT NULL DEFAULT "
            "'', rear "
            "INTEGER NOT NULL DEFAULT 0, holes INTEGER NOT NULL DEFAULT 0, left_flange_distance REAL NOT "
            "NULL "
            "DEFAULT 0, right_flange_distance REAL NOT NULL DEFAULT 0, left_flange_diameter REAL NOT NULL "
            "DEFAULT 0, right_flange_diameter REAL NOT NULL DEFAULT 0, left_flange_hole REAL NOT NULL "
            "DEFAULT 0, "
            "right_flange_hole REAL NOT NULL DEFAULT 0, description TEXT NOT NULL DEFAULT '')");
        raw.exec(
            "CREATE TABLE spokes (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, note TEXT NOT NULL DEFAULT "
            "'', "
            "diameter REAL NOT NULL DEFAULT 0, end_diameter REAL NOT NULL DEFAULT 0, modulus REAL NOT NULL "
            "DEFAULT 0)");
        raw.exec("INSERT INTO rims VALUES ('Old rim', 'n', 590.5, 1, 36, 'd')");
        raw.exec("INSERT INTO spokes VALUES ('Old spoke', '', 2, 1.8, 200000)");
        raw.exec("PRAGMA user_version = 1");
    }
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
    // The old rim reads back with 0 in the offset place, between erd and shrinkage, and the old
    // spoke gets a value for its new last field.
    EXPECT_EQ(library.rims(), QList<RimPart>{(RimPart{"Old rim", "n", 590.5, 0, 1, 36, "d"})});
    EXPECT_EQ(library.spokes(), QList<SpokePart>{(SpokePart{"Old spoke", "", 2, 1.8, 200000, 7.93})});
    RimPart offset = rim(QStringLiteral("Old rim"));
    // Writing a full rim shows the new column can be written to after the upgrade.
    ASSERT_TRUE(library.put(offset).ok);
    EXPECT_EQ(library.rims(), QList<RimPart>{offset});
    library.close();

    // Read after the library closed: the version and the new columns were written into the file
    // itself.
    RawConnection raw(path);
    EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_TRUE(raw.columns(QStringLiteral("rims")).contains(QStringLiteral("offset")));
    EXPECT_TRUE(raw.columns(QStringLiteral("spokes")).contains(QStringLiteral("density")));
}

TEST_F(PartsLibraryFile, AnUpgradeThatFailsChangesNothing) {
    {
        // The rims take their new column, then the spokes refuse theirs: neither may stay.
        RawConnection raw(path);
        // spokes already has a density column, so adding it again fails in SQLite after rims has
        // taken its offset column.
        raw.exec(
            "CREATE TABLE rims (name TEXT PRIMARY KEY, note TEXT, erd REAL, shrinkage REAL, holes INTEGER, "
            "description TEXT)");
        raw.exec("CREATE TABLE hubs (name TEXT PRIMARY KEY)");
        raw.exec("CREATE TABLE spokes (name TEXT PRIMARY KEY, density REAL)");
        raw.exec("PRAGMA user_version = 1");
    }
    PartsLibrary library(path);
    // The failed upgrade leaves the library closed, with a message naming the path.
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_TRUE(library.message().startsWith("The parts library " + path + " cannot be read: "))
        << library.message().toStdString();
    // Closed before the raw connection opens, so the check reads the file as left on disk.
    library.close();
    RawConnection raw(path);
    // Still version 1 and no offset column: the rims change was taken back along with the failed
    // spoke change.
    EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    EXPECT_FALSE(raw.columns(QStringLiteral("rims")).contains(QStringLiteral("offset")));
}

// Every change the library makes, each to be refused when the file may not be written.
const struct {
    const char* what;
    std::function<PartsResult(PartsLibrary&)> change;
} kChanges[] = {
    {"put", [](PartsLibrary& l) { return l.put(rim(QStringLiteral("New"))); }},
    {"put over", [](PartsLibrary& l) { return l.put(spoke(QStringLiteral("Kept"))); }},
    {"putAll", [](PartsLibrary& l) { return l.putAll(QList<HubPart>{hub(QStringLiteral("New"))}); }},
    {"rename",
     [](PartsLibrary& l) {
         return l.rename(PartKind::Rim, QStringLiteral("Kept"), QStringLiteral("Moved"));
     }},
    {"remove", [](PartsLibrary& l) { return l.remove(PartKind::Rim, QStringLiteral("Kept")); }},
};

// The version is raised past 2 through the raw connection, so the library must open read-only and
// refuse every change.
TEST_F(PartsLibraryFile, ALibraryOfANewerVersionIsOnlyRead) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    {
        RawConnection raw(path);
        raw.exec("PRAGMA user_version = 3");
    }
    // Taken before the library opens, so the last check shows that neither the open, the refused
    // changes nor the close wrote to the file.
    const QByteArray before = FileBytes(path);
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::ReadOnly);
    EXPECT_EQ(library.message(), "The parts library " + path +
                                     " was written by a newer version of Lacetrove. It is open read-only.");
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    for (const auto& c : kChanges) {
        const PartsResult r = c.change(library);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, kReadOnly) << c.what;
    }
    library.close();
    EXPECT_EQ(FileBytes(path), before);
}

// BEGIN IMMEDIATE takes SQLite's write lock while letting others read, so every change is refused
// but the lists can still be read.
TEST_F(PartsLibraryFile, ALockedLibraryWaitsOnceThenChangesNothing) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    int steps = 0;
    // The callback runs while the library waits for the lock, so the count shows whether and how
    // long a call waited.
    library.setWhileWaiting([&steps] { ++steps; });
    RawConnection other(path);
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    std::vector<int> stepsAfter;
    for (const auto& c : kChanges) {
        const PartsResult r = c.change(library);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, kLocked) << c.what;
        // The running count is recorded after each change to show which of them waited.
        stepsAfter.push_back(steps);
    }
    // The first change waited, the window stepping meanwhile; the others did not wait again.
    EXPECT_GT(stepsAfter.front(), 0);
    EXPECT_EQ(stepsAfter.back(), stepsAfter.front());
    other.exec(QStringLiteral("ROLLBACK"));
    // After the other program rolls back, the lists show that none of the refused changes went in.
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    EXPECT_EQ(library.spokes(), QList<SpokePart>{spoke(QStringLiteral("Kept"))});
    EXPECT_TRUE(library.hubs().isEmpty());
    // Free again, the same change goes through.
    EXPECT_TRUE(library.put(rim(QStringLiteral("New"))).ok);
}

// Another program in the middle of writing the file keeps every other one
// from reading it: the parts stay as last read, and say so, until it lets go.
TEST_F(PartsLibraryFile, AFileHeldFromReadingKeepsThePartsAsLastRead) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    // Reading once before the lock gives the library a list to fall back on.
    ASSERT_EQ(library.rims().size(), 1);
    int steps = 0;
    library.setWhileWaiting([&steps] { ++steps; });
    const QByteArray before = FileBytes(path);
    RawConnection other(path);
    // BEGIN EXCLUSIVE keeps other connections from reading, as well as from writing.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));

    // The read waits, counting steps, then returns the rims as last read instead of an empty list.
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(library.held());
    EXPECT_EQ(library.readProblem(), kHeldLists);
    // Further steps would show a second wait; none of the calls below may add any.
    const int waited = steps;
    EXPECT_EQ(library.reread().message, kLocked);
    // contains() is answered from the last-read parts while the file is held.
    EXPECT_TRUE(library.contains(PartKind::Spoke, QStringLiteral("Kept")));
    for (const auto& c : kChanges) EXPECT_EQ(c.change(library).message, kLocked) << c.what;
    EXPECT_EQ(steps, waited);  // one wait in all
    other.exec(QStringLiteral("ROLLBACK"));
    // The file is exactly as before: no refused change reached it.
    EXPECT_EQ(FileBytes(path), before);

    // Once the lock is gone, a reread clears both the held state and the problem text.
    EXPECT_TRUE(library.reread().ok);
    EXPECT_FALSE(library.held());
    EXPECT_EQ(library.readProblem(), QString());
    EXPECT_EQ(library.spokes(), QList<SpokePart>{spoke(QStringLiteral("Kept"))});
    EXPECT_TRUE(library.put(rim(QStringLiteral("New"))).ok);
}

// An exclusive lock at open leaves the library closed with kHeldNow. It is neither called damaged
// nor offered read-only.
TEST_F(PartsLibraryFile, ALibraryLockedWhileOpeningIsNotTakenForDamaged) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    const QByteArray before = FileBytes(path);
    RawConnection other(path);
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), kHeldNow);
    EXPECT_TRUE(library.held());
    EXPECT_FALSE(library.canOfferReadOnly());
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(FileBytes(path), before);
    // The same object opens normally once the other program rolls back.
    EXPECT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
    EXPECT_FALSE(library.held());
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
}

// A program that ended in the middle of a change leaves the file half written
// and its journal beside it: the library comes back as it was before the change.
TEST_F(PartsLibraryFile, AChangeLeftUnfinishedIsTakenBack) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    // A copy of the file is taken in the middle of a transaction, as a crash would leave it.
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    {
        RawConnection writer(path);
        // With a one-page cache the 300 long rows spill to the file before any commit, so the copy
        // holds uncommitted pages and a journal.
        writer.exec(QStringLiteral("PRAGMA cache_size = 1"));  // pages go to the file before the commit
        writer.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (int i = 0; i < 300; ++i)
            writer.exec(QStringLiteral("INSERT INTO rims (name, note) VALUES ('Unfinished %1', '%2')")
                            .arg(i)
                            .arg(QString(200, QChar('x'))));
        // The state a crash would leave: the file and its journal, no program holding them.
        ASSERT_TRUE(QFile::exists(path + "-journal"));
        // Copying the file with its journal beside it, with no connection holding them, gives
        // SQLite a journal to roll back when the copy is next opened.
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_TRUE(QFile::copy(path + "-journal", copy + "-journal"));
        // The original is rolled back and released, so path itself stays as before.
        writer.exec(QStringLiteral("ROLLBACK"));
    }
    // Shows the copy really holds unfinished pages; otherwise the test would prove nothing.
    ASSERT_NE(FileBytes(copy), FileBytes(path));
    PartsLibrary library(copy);
    // Opening the copy must roll the journal back: only "Kept" is left, and the copy can then be
    // written.
    ASSERT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    EXPECT_TRUE(library.put(rim(QStringLiteral("New"))).ok);
}

TEST_F(PartsLibraryFile, AnotherProgramsChangeIsSeen) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    ASSERT_EQ(library.rims().size(), 1);
    PartsLibrary other(path);
    ASSERT_EQ(other.open(), LibraryState::ReadWrite);
    ASSERT_TRUE(other.put(rim(QStringLiteral("Added elsewhere"))).ok);
    // The first library's rims() shows the other's rim without any reread call.
    EXPECT_EQ(namesOf(library.rims()), (QStringList{"Added elsewhere", "Kept"}));
}

TEST_F(PartsLibraryFile, ALibraryNotOpenChangesNothing) {
    // Never opened: every change is refused with the not-open message, and the file is never
    // created.
    PartsLibrary library(path);
    for (const auto& c : kChanges) {
        const PartsResult r = c.change(library);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, "The parts library is not open. Nothing was changed.") << c.what;
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PartsLibraryFile, AFileOfRandomBytesIsLeftAsItIs) {
    QByteArray noise;
    // The bytes are computed from the index, so every run writes the same file.
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 251);
    WriteFileBytes(path, noise);
    PartsLibrary library(path);
    const QString notALibrary =
        "The parts library " + path + " cannot be read: the file is not a parts library.";
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), notALibrary);
    // details() holds SQLite's own text, while message() gives the short cause.
    EXPECT_EQ(library.details(), "file is not a database");  // SQLite's own words
    EXPECT_FALSE(library.canOfferReadOnly());
    EXPECT_TRUE(library.rims().isEmpty());
    EXPECT_FALSE(library.put(rim(QStringLiteral("New"))).ok);
    // A read-only open is refused too, since no part of the file can be read.
    EXPECT_EQ(library.openReadOnly(), LibraryState::Closed);  // nothing SQLite can read
    EXPECT_EQ(library.message(), notALibrary);
    library.close();
    // Nothing was written: the same bytes, and no journal or other file beside them.
    EXPECT_EQ(FileBytes(path), noise);
    EXPECT_EQ(filesInFolder(), QStringList{"parts.sqlite"});
}

TEST_F(PartsLibraryFile, ATruncatedLibraryIsOfferedReadOnlyAndLeftAsItIs) {
    // Many rims fill the file's later pages; the hub and the spoke lie at its start.
    QList<RimPart> rims;
    // 400 rims with 60-character notes make the file more than 16 blocks of 4096 bytes, so rows
    // lie well past its start.
    for (int i = 0; i < 400; ++i)
        rims << rim(QStringLiteral("Rim number %1").arg(i), QString(60, QChar('n')));
    makeLibrary(rims, {hub(QStringLiteral("Hub"))}, {spoke(QStringLiteral("Spoke"))});
    QByteArray bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 16 * 4096);
    // The file is cut with the helper, and the cut bytes are kept to check later that the library
    // never writes to it.
    CutInsideLastPageOfRows(bytes);
    WriteFileBytes(path, bytes);

    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be read: the file is damaged.");
    // Unlike random bytes or a held file, a damaged but readable file is offered for reading.
    EXPECT_TRUE(library.canOfferReadOnly()) << library.message().toStdString();

    // The read-only open gives its own message, different from the one above.
    EXPECT_EQ(library.openReadOnly(), LibraryState::ReadOnly);
    EXPECT_EQ(library.message(), "The parts library " + path + " is damaged. It is open read-only.");
    EXPECT_EQ(library.hubs(), QList<HubPart>{hub(QStringLiteral("Hub"))});
    EXPECT_EQ(library.spokes(), QList<SpokePart>{spoke(QStringLiteral("Spoke"))});
    // Only rims that read back whole, none made up; the others are counted.
    const QList<RimPart> read = library.rims();
    EXPECT_FALSE(read.isEmpty());
    for (const RimPart& r : read) EXPECT_TRUE(rims.contains(r)) << r.name.toStdString();
    // For example, if 350 rims read back, lost is 50 and the problem reads "50 rims could not be
    // read."
    const qsizetype lost = rims.size() - read.size();
    EXPECT_GT(lost, 0);
    EXPECT_EQ(library.readProblem(), QStringLiteral("%1 rims could not be read.").arg(lost));
    // Every change is refused with the same read-only message as for a newer version or a
    // read-only folder.
    for (const auto& c : kChanges) EXPECT_EQ(c.change(library).message, kReadOnly) << c.what;
    library.close();
    // Even the read-only open and close left the file byte for byte as cut, with nothing beside
    // it.
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(filesInFolder(), QStringList{"parts.sqlite"});
}

// Pages overwritten with noise: the message says so in a few words; SQLite's
// own words are kept for the details; no part is made up of the noise.
TEST_F(PartsLibraryFile, ADamagedLibraryIsNamedInAFewWordsWithSQLitesReportAsDetails) {
    QList<RimPart> rims;
    for (int i = 0; i < 400; ++i)
        rims << rim(QStringLiteral("Rim number %1").arg(i), QString(60, QChar('n')));
    makeLibrary(rims);
    QByteArray bytes = FileBytes(path);
    // Requiring over 20 blocks keeps the noise, written from 8*4096 up to 16*4096, inside the file
    // with whole pages after it.
    ASSERT_GT(bytes.size(), 20 * 4096);
    // A fixed start value gives the same noise on every run.
    quint32 noise = 12345;
    for (qsizetype i = 8 * 4096; i < 16 * 4096; ++i) {
        noise = noise * 1103515245u + 12345u;
        bytes[i] = char(noise >> 24);
    }
    WriteFileBytes(path, bytes);

    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be read: the file is damaged.");
    // The exact text depends on which pages the noise hit, so only its presence is checked.
    EXPECT_FALSE(library.details().isEmpty());
    EXPECT_TRUE(library.canOfferReadOnly());
    EXPECT_EQ(library.openReadOnly(), LibraryState::ReadOnly);
    // Whatever the noise did, every rim read back is one that was written.
    for (const RimPart& r : library.rims()) EXPECT_TRUE(rims.contains(r)) << r.name.toStdString();
    EXPECT_FALSE(library.readProblem().isEmpty());
    library.close();
    EXPECT_EQ(FileBytes(path), bytes);
}

// SQLite's check of the file reports each fault on a line of its own: they
// go to the details, the message names the cause.
TEST_F(PartsLibraryFile, SQLitesReportOfTheFaultsIsKeptForTheDetails) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    {
        // Rows that break the table's own rules, as a fault in the file would leave them.
        RawConnection raw(path);
        // The table is rebuilt without NOT NULL, so rows with NULL names and notes can be stored.
        raw.exec("DROP TABLE rims");
        raw.exec(
            "CREATE TABLE rims (name TEXT, note TEXT, erd REAL, \"offset\" REAL, shrinkage REAL, holes "
            "INTEGER, description TEXT)");
        raw.exec("INSERT INTO rims VALUES ('Kept', '', 599.5, 2.5, 1.25, 32, 'asymmetric, 25 mm')");
        raw.exec("INSERT INTO rims VALUES (NULL, '', 0, 0, 0, 0, '')");
        raw.exec("INSERT INTO rims VALUES (NULL, NULL, 0, 0, 0, 0, '')");
        // writable_schema lets the UPDATE on sqlite_master declare NOT NULL over rows that break
        // it, as a fault could leave them.
        raw.exec("PRAGMA writable_schema = ON");
        raw.exec(
            "UPDATE sqlite_master SET sql = 'CREATE TABLE rims (name TEXT NOT NULL, note TEXT NOT NULL, erd "
            "REAL, \"offset\" REAL, shrinkage REAL, holes INTEGER, description TEXT)' WHERE name = 'rims'");
    }
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be read: the file is damaged.");
    // Three faults in two rows, one per line in SQLite's order: two missing names, then the second
    // row's missing note.
    EXPECT_EQ(library.details(), "NULL value in rims.name\nNULL value in rims.name\nNULL value in rims.note");
    ASSERT_TRUE(library.canOfferReadOnly());
    EXPECT_EQ(library.openReadOnly(), LibraryState::ReadOnly);
    // A successful read-only open clears the details; the two bad rows show up instead as a count
    // of rims.
    EXPECT_EQ(library.details(), QString());
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    EXPECT_EQ(library.readProblem(), "2 rims could not be read.");
}

// Rows a hand or a fault left without a name, with a number that is none or
// text with a zero byte: left out of the lists, and counted.
TEST_F(PartsLibraryFile, RowsThatDoNotReadBackWholeAreLeftOutAndCounted) {
    {
        RawConnection raw(path);
        // Columns without NOT NULL, and version 2 so no upgrade runs, let rows of any shape be
        // stored.
        raw.exec(
            "CREATE TABLE rims (name TEXT PRIMARY KEY COLLATE NOCASE, note TEXT, erd REAL, \"offset\" REAL, "
            "shrinkage REAL, holes INTEGER, description TEXT)");
        raw.exec(
            "CREATE TABLE hubs (name TEXT PRIMARY KEY COLLATE NOCASE, note TEXT, rear INTEGER, holes "
            "INTEGER, "
            "left_flange_distance REAL, right_flange_distance REAL, left_flange_diameter REAL, "
            "right_flange_diameter REAL, left_flange_hole REAL, right_flange_hole REAL, description TEXT)");
        raw.exec(
            "CREATE TABLE spokes (name TEXT PRIMARY KEY COLLATE NOCASE, note TEXT, diameter REAL, "
            "end_diameter "
            "REAL, modulus REAL, density REAL)");
        raw.exec("PRAGMA user_version = 2");
        const char* const rows[] = {
            "INSERT INTO rims VALUES ('Whole', '', 600, 0, 1, 32, 'd')",
            "INSERT INTO rims VALUES (NULL, '', 600, 0, 1, 32, 'd')",          // no name
            "INSERT INTO rims VALUES ('  ', '', 600, 0, 1, 32, 'd')",          // a blank name
            "INSERT INTO rims VALUES ('Blob', '', X'00', 0, 1, 32, 'd')",      // a number that is bytes
            "INSERT INTO rims VALUES ('Words', '', 'abc', 0, 1, 32, 'd')",     // a number that is text
            "INSERT INTO rims VALUES ('No holes', '', 600, 0, 1, NULL, 'd')",  // a number missing
            "INSERT INTO rims VALUES ('Zero', CAST(X'610062' AS TEXT), 600, 0, 1, 32, 'd')",  // a zero byte
            "INSERT INTO hubs VALUES ('Whole', '', 1, 32, 1, 1, 1, 1, 1, 1, '')",
            "INSERT INTO hubs VALUES ('Bytes', X'6e6f7465', 1, 32, 1, 1, 1, 1, 1, 1, '')",  // a note that is
                                                                                            // bytes
            "INSERT INTO spokes VALUES ('Whole', '', 2, 2, 210, 7.9)",
            "INSERT INTO spokes VALUES ('Missing', '', 2, 2, 210, NULL)",
            "INSERT INTO spokes VALUES ('Missing too', '', NULL, 2, 210, 7.9)",
        };
        // Latin-1 suffices: the statements are plain ASCII.
        for (const char* row : rows) raw.exec(QString::fromLatin1(row));
    }
    PartsLibrary library(path);
    // Bad rows do not make the file damaged: it still opens for writing.
    ASSERT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
    EXPECT_EQ(namesOf(library.rims()), QStringList{"Whole"});
    EXPECT_EQ(namesOf(library.hubs()), QStringList{"Whole"});
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"Whole"});
    // The counts follow the kinds in the order rims, hubs, spokes, joined by "; ", with the
    // singular for a count of 1.
    EXPECT_EQ(library.readProblem(),
              "6 rims could not be read; 1 hub could not be read; 2 spokes could not be read.");
}

// Folder permissions stop no superuser: these run as an unprivileged user
// (test_parts_unprivileged).
class PartsLibraryFolder : public PartsLibraryFile {
  protected:
    // The superuser can write to any folder, so the permission tests would show nothing under it.
    void SetUp() override {
        if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop the superuser";
    }
    // Restores the owner's write permission so the temporary folder and its contents can be
    // removed.
    void TearDown() override {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(PartsLibraryFolder, AReadOnlyFolderGetsNoNewLibrary) {
    // Read and list only: no file can be created in the folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be created: the folder " +
                                     dir.path() + " cannot be written to.");
    // With no file at all there is nothing to offer for reading, and nothing is made.
    EXPECT_FALSE(library.canOfferReadOnly());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PartsLibraryFolder, ALibraryInAReadOnlyFolderIsOnlyRead) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    const QByteArray before = FileBytes(path);
    // The library exists, but the folder it lies in becomes read-only.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::ReadOnly);
    // The cause is named, and every change below is refused with the shared read-only message.
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be written. It is open read-only.");
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    for (const auto& c : kChanges) EXPECT_EQ(c.change(library).message, kReadOnly) << c.what;
    library.close();
    // The read-only open and close left the file's bytes unchanged.
    EXPECT_EQ(FileBytes(path), before);
}

}  // namespace
