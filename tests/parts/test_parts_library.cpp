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

#include "file_bytes.h"
#include "part_print.h"
#include "parts/parts_library.h"

namespace {

const QString kLocked = QStringLiteral(
    "The parts library is in use by another program. Nothing was changed; try again in a moment.");
const QString kReadOnly = QStringLiteral("The parts library is open read-only. Nothing was changed.");

RimPart rim(const QString& name, const QString& note = {}) {
    return RimPart{name, note, 599.5, 2.5, 1.25, 32, QStringLiteral("asymmetric, 25 mm")};
}
HubPart hub(const QString& name, const QString& note = {}) {
    return HubPart{name, note, true, 28, {35.5, 19.25}, {58, 45.5}, {2.6, 2.5}, QStringLiteral("12x142")};
}
SpokePart spoke(const QString& name, const QString& note = {}) {
    return SpokePart{name, note, 2.0, 1.8, 210000, 7.85};
}

template <class P>
QStringList namesOf(const QList<P>& parts) {
    QStringList names;
    for (const P& p : parts) names << p.name;
    return names;
}

// A connection of the test's own to the file, as another program would hold one.
class RawConnection {
  public:
    explicit RawConnection(const QString& path) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        EXPECT_TRUE(db_.open()) << db_.lastError().text().toStdString();
    }
    ~RawConnection() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    void exec(const QString& sql) {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant scalar(const QString& sql) {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0);
    }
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

class PartsLibraryFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("parts.sqlite"));

    // A library with the parts given, closed again.
    void makeLibrary(const QList<RimPart>& rims, const QList<HubPart>& hubs = {},
                     const QList<SpokePart>& spokes = {}) {
        PartsLibrary library(path);
        ASSERT_EQ(library.open(), LibraryState::ReadWrite) << library.message().toStdString();
        ASSERT_TRUE(library.putAll(rims).ok);
        ASSERT_TRUE(library.putAll(hubs).ok);
        ASSERT_TRUE(library.putAll(spokes).ok);
    }

    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files); }
};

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
        EXPECT_EQ(library.put(hub(QStringLiteral("Rear 142"))).message, QString());
        EXPECT_TRUE(library.put(spoke(QStringLiteral("Race"))).ok);
    }
    {
        RawConnection raw(path);
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    }
    PartsLibrary again(path);
    ASSERT_EQ(again.open(), LibraryState::ReadWrite);
    EXPECT_EQ(again.rims(), QList<RimPart>{rim(QStringLiteral("Open Pro"), QStringLiteral("front wheel"))});
    EXPECT_EQ(again.hubs(), QList<HubPart>{hub(QStringLiteral("Rear 142"))});
    EXPECT_EQ(again.spokes(), QList<SpokePart>{spoke(QStringLiteral("Race"))});
    EXPECT_TRUE(again.contains(PartKind::Rim, QStringLiteral("OPEN PRO")));
    EXPECT_FALSE(again.contains(PartKind::Spoke, QStringLiteral("Open Pro")));  // each kind its own names
    again.close();
    EXPECT_TRUE(again.rims().isEmpty());  // nothing of a closed library stays on show
    EXPECT_FALSE(again.contains(PartKind::Rim, QStringLiteral("Open Pro")));
}

TEST_F(PartsLibraryFile, TheFilterMatchesAnyPartOfNameOrNoteInAnyCase) {
    makeLibrary({rim(QStringLiteral("zeta 32"), QStringLiteral("Carbon, hookless")),
                 rim(QStringLiteral("Alpha 28"), QStringLiteral("for the Tandem")),
                 rim(QStringLiteral("Öko Felge"), QStringLiteral("steel")),
                 rim(QStringLiteral("beta 36"), QStringLiteral("tubular"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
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
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(library.rims(QString::fromUtf8(c.filter))), c.names) << c.filter;
}

TEST_F(PartsLibraryFile, PutReplacesThePartOfTheSameName) {
    makeLibrary({rim(QStringLiteral("Open Pro")), rim(QStringLiteral("Other"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    RimPart changed = rim(QStringLiteral("open pro"), QStringLiteral("measured again"));
    changed.erd = 601;
    ASSERT_TRUE(library.put(changed).ok);
    EXPECT_EQ(library.rims(), (QList<RimPart>{changed, rim(QStringLiteral("Other"))}));

    // Case beyond ASCII counts the same.
    ASSERT_TRUE(library.put(spoke(QStringLiteral("Ärger"))).ok);
    ASSERT_TRUE(library.put(spoke(QStringLiteral("ärger"))).ok);
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"ärger"});

    // Blanks around a name are no part of it.
    ASSERT_TRUE(library.put(spoke(QStringLiteral("  ÄRGER "))).ok);
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"ÄRGER"});
}

TEST_F(PartsLibraryFile, RenameKeepsNamesUnique) {
    makeLibrary({}, {hub(QStringLiteral("Front 100")), hub(QStringLiteral("Rear 142"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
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
        const PartsResult r =
            library.rename(PartKind::Hub, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(r.ok, c.ok) << c.from << " -> " << c.to;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.from << " -> " << c.to;
        EXPECT_EQ(namesOf(library.hubs()), c.names) << c.from << " -> " << c.to;
    }
    HubPart renamed = hub(QStringLiteral("Boost 148"));
    EXPECT_EQ(library.hubs().value(0), renamed);  // the values go with the name
}

TEST_F(PartsLibraryFile, RemoveTakesOnlyThatPartOfThatKind) {
    makeLibrary({rim(QStringLiteral("Same")), rim(QStringLiteral("Kept"))}, {},
                {spoke(QStringLiteral("Same"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    ASSERT_TRUE(library.remove(PartKind::Rim, QStringLiteral("SAME")).ok);
    EXPECT_EQ(namesOf(library.rims()), QStringList{"Kept"});
    EXPECT_EQ(namesOf(library.spokes()), QStringList{"Same"});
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
    const QList<SpokePart> import = {spoke(QStringLiteral("Race")), thicker, spoke(QStringLiteral("Laser")),
                                     spoke(QStringLiteral("Sapim"))};
    const ImportCounts counts = library.compare(import);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.changed, 1);
    EXPECT_EQ(counts.unchanged, 1);

    ASSERT_TRUE(library.putAll(import).ok);
    EXPECT_EQ(namesOf(library.spokes()), (QStringList{"Comp", "Laser", "Race", "Sapim"}));
    EXPECT_EQ(library.spokes().value(0), thicker);
    const ImportCounts again = library.compare(import);
    EXPECT_EQ(again.unchanged, 4);
    EXPECT_EQ(again.added + again.changed, 0);
}

TEST_F(PartsLibraryFile, PutAllIsOneTransaction) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    {
        // The file itself refuses one rim, after others have gone in.
        RawConnection raw(path);
        raw.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON rims WHEN NEW.name = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'no such rim'); END");
    }
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    RimPart changed = rim(QStringLiteral("Kept"));
    changed.holes = 36;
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
        EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))}) << c.message;
    }
    EXPECT_TRUE(library.putAll({changed, rim(QStringLiteral("New"))}).ok);
    EXPECT_EQ(library.rims(), (QList<RimPart>{changed, rim(QStringLiteral("New"))}));
}

TEST_F(PartsLibraryFile, AVersionOneLibraryIsUpgradedInPlace) {
    {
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
    EXPECT_EQ(library.rims(), QList<RimPart>{(RimPart{"Old rim", "n", 590.5, 0, 1, 36, "d"})});
    EXPECT_EQ(library.spokes(), QList<SpokePart>{(SpokePart{"Old spoke", "", 2, 1.8, 200000, 7.93})});
    RimPart offset = rim(QStringLiteral("Old rim"));
    ASSERT_TRUE(library.put(offset).ok);
    EXPECT_EQ(library.rims(), QList<RimPart>{offset});
    library.close();

    RawConnection raw(path);
    EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_TRUE(raw.columns(QStringLiteral("rims")).contains(QStringLiteral("offset")));
    EXPECT_TRUE(raw.columns(QStringLiteral("spokes")).contains(QStringLiteral("density")));
}

TEST_F(PartsLibraryFile, AnUpgradeThatFailsChangesNothing) {
    {
        // The rims take their new column, then the spokes refuse theirs: neither may stay.
        RawConnection raw(path);
        raw.exec(
            "CREATE TABLE rims (name TEXT PRIMARY KEY, note TEXT, erd REAL, shrinkage REAL, holes INTEGER, "
            "description TEXT)");
        raw.exec("CREATE TABLE hubs (name TEXT PRIMARY KEY)");
        raw.exec("CREATE TABLE spokes (name TEXT PRIMARY KEY, density REAL)");
        raw.exec("PRAGMA user_version = 1");
    }
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_TRUE(library.message().startsWith("The parts library " + path + " cannot be read: "))
        << library.message().toStdString();
    library.close();
    RawConnection raw(path);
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

TEST_F(PartsLibraryFile, ALibraryOfANewerVersionIsOnlyRead) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    {
        RawConnection raw(path);
        raw.exec("PRAGMA user_version = 3");
    }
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

TEST_F(PartsLibraryFile, ALockedLibraryWaitsThenChangesNothing) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    PartsLibrary library(path);
    ASSERT_EQ(library.open(), LibraryState::ReadWrite);
    RawConnection other(path);
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const auto& c : kChanges) {
        const PartsResult r = c.change(library);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, kLocked) << c.what;
    }
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    EXPECT_EQ(library.spokes(), QList<SpokePart>{spoke(QStringLiteral("Kept"))});
    EXPECT_TRUE(library.hubs().isEmpty());
    // Free again, the same change goes through.
    EXPECT_TRUE(library.put(rim(QStringLiteral("New"))).ok);
}

TEST_F(PartsLibraryFile, ALibraryLockedWhileOpeningIsNotTakenForDamaged) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    const QByteArray before = FileBytes(path);
    RawConnection other(path);
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), kLocked);
    EXPECT_FALSE(library.canOfferReadOnly());
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(library.open(), LibraryState::ReadWrite);
}

// A program that ended in the middle of a change leaves the file half written
// and its journal beside it: the library comes back as it was before the change.
TEST_F(PartsLibraryFile, AChangeLeftUnfinishedIsTakenBack) {
    makeLibrary({rim(QStringLiteral("Kept"))});
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    {
        RawConnection writer(path);
        writer.exec(QStringLiteral("PRAGMA cache_size = 1"));  // pages go to the file before the commit
        writer.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (int i = 0; i < 300; ++i)
            writer.exec(QStringLiteral("INSERT INTO rims (name, note) VALUES ('Unfinished %1', '%2')")
                            .arg(i)
                            .arg(QString(200, QChar('x'))));
        // The state a crash would leave: the file and its journal, no program holding them.
        ASSERT_TRUE(QFile::exists(path + "-journal"));
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_TRUE(QFile::copy(path + "-journal", copy + "-journal"));
        writer.exec(QStringLiteral("ROLLBACK"));
    }
    ASSERT_NE(FileBytes(copy), FileBytes(path));
    PartsLibrary library(copy);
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
    EXPECT_EQ(namesOf(library.rims()), (QStringList{"Added elsewhere", "Kept"}));
}

TEST_F(PartsLibraryFile, ALibraryNotOpenChangesNothing) {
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
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 251);
    WriteFileBytes(path, noise);
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be read: file is not a database");
    EXPECT_FALSE(library.canOfferReadOnly());
    EXPECT_TRUE(library.rims().isEmpty());
    EXPECT_FALSE(library.put(rim(QStringLiteral("New"))).ok);
    EXPECT_EQ(library.openReadOnly(), LibraryState::Closed);  // nothing SQLite can read
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be read: file is not a database");
    library.close();
    EXPECT_EQ(FileBytes(path), noise);
    EXPECT_EQ(filesInFolder(), QStringList{"parts.sqlite"});
}

TEST_F(PartsLibraryFile, ATruncatedLibraryIsOfferedReadOnlyAndLeftAsItIs) {
    // Many rims fill the file's later pages; the hub and the spoke lie at its start.
    QList<RimPart> rims;
    for (int i = 0; i < 400; ++i)
        rims << rim(QStringLiteral("Rim number %1").arg(i), QString(60, QChar('n')));
    makeLibrary(rims, {hub(QStringLiteral("Hub"))}, {spoke(QStringLiteral("Spoke"))});
    QByteArray bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 16 * 4096);
    bytes.truncate(bytes.size() / 2);
    WriteFileBytes(path, bytes);

    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_TRUE(library.message().startsWith("The parts library " + path + " cannot be read: "))
        << library.message().toStdString();
    EXPECT_GT(library.message().size(), ("The parts library " + path + " cannot be read: ").size());
    EXPECT_TRUE(library.canOfferReadOnly()) << library.message().toStdString();

    EXPECT_EQ(library.openReadOnly(), LibraryState::ReadOnly);
    EXPECT_EQ(library.message(), "The parts library " + path + " is damaged. It is open read-only.");
    EXPECT_EQ(library.hubs(), QList<HubPart>{hub(QStringLiteral("Hub"))});
    EXPECT_EQ(library.spokes(), QList<SpokePart>{spoke(QStringLiteral("Spoke"))});
    for (const auto& c : kChanges) EXPECT_EQ(c.change(library).message, kReadOnly) << c.what;
    library.close();
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(filesInFolder(), QStringList{"parts.sqlite"});
}

// Folder permissions stop no superuser: these run as an unprivileged user
// (test_parts_unprivileged).
class PartsLibraryFolder : public PartsLibraryFile {
  protected:
    void SetUp() override {
        if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop the superuser";
    }
    void TearDown() override {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(PartsLibraryFolder, AReadOnlyFolderGetsNoNewLibrary) {
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::Closed);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be created: the folder " +
                                     dir.path() + " cannot be written to.");
    EXPECT_FALSE(library.canOfferReadOnly());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PartsLibraryFolder, ALibraryInAReadOnlyFolderIsOnlyRead) {
    makeLibrary({rim(QStringLiteral("Kept"))}, {}, {spoke(QStringLiteral("Kept"))});
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    PartsLibrary library(path);
    EXPECT_EQ(library.open(), LibraryState::ReadOnly);
    EXPECT_EQ(library.message(), "The parts library " + path + " cannot be written. It is open read-only.");
    EXPECT_EQ(library.rims(), QList<RimPart>{rim(QStringLiteral("Kept"))});
    for (const auto& c : kChanges) EXPECT_EQ(c.change(library).message, kReadOnly) << c.what;
    library.close();
    EXPECT_EQ(FileBytes(path), before);
}

}  // namespace
