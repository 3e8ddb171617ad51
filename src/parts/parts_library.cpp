/*
 * Keeps rims, hubs and spokes in an SQLite file through Qt's SQL module, with one named connection
 * per library. open() decides how the file may be used: it creates or upgrades the schema and
 * checks the file, or else falls back to read-only or closed with a message and details.
 * openReadOnly() is the second try that may be offered for a damaged file. Reads go through
 * refresh(), which rereads all three tables into sorted, filter-ready lists only when SQLite's
 * data_version or the cache flag says they are stale. Every change runs in one BEGIN IMMEDIATE
 * transaction through change(), and every statement goes through run(), which retries while
 * another program holds the file.
 */
#include "parts/parts_library.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Written to user_version by kCreateSchema and kUpgradeFrom1; a file with a higher number opens
// read-only.
constexpr int kSchemaVersion = 2;
// Another program holding the file is waited for this long in all before the
// builder is told; SQLite waits a slice of it at each try, and the window
// paints between the tries.
constexpr int kPatienceMs = 2000;
// The busy timeout of one try: with kPatienceMs at 2000, a held file is tried roughly 20 times,
// with the window's step between tries.
constexpr int kSliceMs = 100;

// Messages for the builder, each ending in a full stop; the helpers below add the path and the
// cause.
const QString kLocked = QStringLiteral(
    "The parts library is in use by another program. Nothing was changed; try again in a moment.");
const QString kHeldNow =
    QStringLiteral("The parts library is in use by another program and cannot be read now.");
const QString kHeldLists = QStringLiteral(
    "The parts library is in use by another program and cannot be read now; the lists show the parts as "
    "last read.");
const QString kReadOnly = QStringLiteral("The parts library is open read-only. Nothing was changed.");
const QString kNotOpen = QStringLiteral("The parts library is not open. Nothing was changed.");
const QString kNoName = QStringLiteral("A part needs a name.");

// why: a short cause without the full stop.
QString unreadable(const QString& path, const QString& why) {
    // why comes from causeOf, which has no full stop, so this message adds one.
    return QStringLiteral("The parts library %1 cannot be read: %2.").arg(path, why);
}
QString notCreated(const QString& path, const QString& why) {
    // The caller supplies the full stop here, since one of its causes already ends in one.
    return QStringLiteral("The parts library %1 cannot be created: %2").arg(path, why);
}
QString unchangeable(const QString& why) {
    return QStringLiteral("The parts library cannot be changed (%1). Nothing was changed.").arg(why);
}

// SQLite's primary result code, also of an extended code; -1 when there is none.
int primaryCode(const QSqlError& error) {
    // nativeErrorCode holds SQLite's code as text, and the low byte of an extended code is its
    // primary code, so 261 gives 261 & 0xff = 5.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// SQLite's "busy" and "locked".
bool isLocked(const QSqlError& error) {
    const int code = primaryCode(error);
    // 5 and 6 are SQLite's SQLITE_BUSY and SQLITE_LOCKED; both mean another connection holds the
    // file, and run() retries them.
    return code == 5 || code == 6;
}

// SQLite's "read-only" (8): a read-only look at a file that a program ended in
// the middle of a change left with its journal.
bool needsRollback(const QSqlError& error) {
    return primaryCode(error) == 8;
}

QString sqliteWords(const QSqlError& error) {
    // SQLite's own text when the driver passed it on; otherwise Qt's whole error text.
    const QString words = error.databaseText().trimmed();
    return words.isEmpty() ? error.text().trimmed() : words;
}

// SQLite's words where the cause put them in others.
QString wordsBehind(const QSqlError& error);

// The cause in the builder's words, short enough for a message; SQLite's own
// words go to the details.
QString causeOf(const QSqlError& error) {
    // These primary codes are SQLite's I/O error, corrupt, full, can't-open and not-a-database
    // results.
    switch (primaryCode(error)) {
        case 10:
            return QStringLiteral("the disk did not give the file back");
        case 11:
            return QStringLiteral("the file is damaged");
        case 13:
            return QStringLiteral("the disk is full");
        case 14:
            return QStringLiteral("the file cannot be opened");
        case 26:
            return QStringLiteral("the file is not a parts library");
        default:
            break;
    }
    // Other causes show SQLite's first line, cut to 100 characters: a 150-character line becomes
    // its first 99 characters and an ellipsis.
    constexpr qsizetype kMost = 100;
    const QString words = sqliteWords(error).section(QLatin1Char('\n'), 0, 0).trimmed();
    return words.size() <= kMost ? words : words.left(kMost - 1) + QChar(0x2026);
}

QString wordsBehind(const QSqlError& error) {
    const QString words = sqliteWords(error);
    // Empty when SQLite's words equal the cause, so the details never repeat the message.
    return words == causeOf(error) ? QString() : words;
}

// Equal names differ at most in case, in any script.
QString nameKey(const QString& name) {
    // Trimmed too, so " Mavic" and "MAVIC" share a key; toCaseFolded folds beyond ASCII, while
    // SQLite's NOCASE on the name column folds ASCII only.
    return name.trimmed().toCaseFolded();
}

// A missing text is stored as empty text, never as NULL.
QString stored(const QString& text) {
    // A null QString would bind as SQL NULL, which the NOT NULL text columns refuse.
    return text.isNull() ? QStringLiteral("") : text;
}

bool lessByName(const QString& a, const QString& b) {
    // Case-insensitive order first, then an exact comparison to break ties, so names differing
    // only in case still sort in one fixed order: "abc" before "ABD", and "Abc" before "abc".
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// A row's values as the file holds them. A row that damage cut short reads
// back as NULLs, the columns' defaults and zero bytes: it is not whole.
class Cells {
  public:
    // Holds a reference to the query, which must stay on the row being read; a Cells lives for one
    // row.
    explicit Cells(const QSqlQuery& q) : q_(q) {}

    QString text(int column) {
        const QVariant v = q_.value(column);
        // A text column must come back as text; NULL or a number there marks the row as not whole.
        if (v.isNull() || v.typeId() != QMetaType::QString) {
            whole_ = false;
            return {};
        }
        QString t = v.toString();
        // An embedded NUL character also marks the row as not whole.
        if (t.contains(QChar(0))) whole_ = false;
        return t;
    }
    double number(int column) {
        const QVariant v = q_.value(column);
        // Integers are accepted because the INTEGER columns, holes and rear, are read through
        // number() too.
        if (v.isNull() || (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)) {
            whole_ = false;
            return 0;
        }
        const double d = v.toDouble();
        if (!std::isfinite(d)) whole_ = false;
        return d;
    }
    // Holes and rear are read as numbers and then cut to int.
    int whole(int column) { return int(number(column)); }
    // The part, when every value and its name read back whole.
    template <class P>
    std::optional<P> part(const P& p) const {
        // A row whose cells all read back whole is still refused when its name is blank.
        if (!whole_ || p.name.trimmed().isEmpty()) return std::nullopt;
        return p;
    }

  private:
    const QSqlQuery& q_;
    bool whole_ = true;
};

// What each kind's table holds, for the code all kinds share.
template <class P>
struct Table;

template <>
struct Table<RimPart> {
    static constexpr PartKind kind = PartKind::Rim;
    static QString name() { return QStringLiteral("rims"); }
    // Version 1 files have no offset column, so the literal 0 is selected in its place to keep the
    // seven column positions that read() expects.
    static QString columns(int version) {
        return version >= 2 ? QStringLiteral("name, note, erd, \"offset\", shrinkage, holes, description")
                            : QStringLiteral("name, note, erd, 0, shrinkage, holes, description");
    }
    // "offset" is quoted because OFFSET is an SQL keyword. Inserts need no version choice, since
    // changes run only on a ReadWrite library, which open() leaves at the current schema.
    static QString insertColumns() {
        return QStringLiteral("name, note, erd, \"offset\", shrinkage, holes, description");
    }
    // Must equal the number of insertColumns names and of bind() calls; insert() writes this many
    // placeholders.
    static constexpr int count = 7;
    static void bind(QSqlQuery& q, const RimPart& p) {
        q.addBindValue(stored(p.name));
        q.addBindValue(stored(p.note));
        q.addBindValue(p.erd);
        q.addBindValue(p.offset);
        q.addBindValue(p.shrinkage);
        q.addBindValue(p.holes);
        q.addBindValue(stored(p.description));
    }
    static std::optional<RimPart> read(const QSqlQuery& q) {
        Cells c(q);
        RimPart p;
        p.name = c.text(0);
        p.note = c.text(1);
        p.erd = c.number(2);
        p.offset = c.number(3);
        p.shrinkage = c.number(4);
        p.holes = c.whole(5);
        p.description = c.text(6);
        return c.part(p);
    }
};

template <>
struct Table<HubPart> {
    static constexpr PartKind kind = PartKind::Hub;
    static QString name() { return QStringLiteral("hubs"); }
    static QString columns(int) { return insertColumns(); }
    static QString insertColumns() {
        return QStringLiteral(
            "name, note, rear, holes, left_flange_distance, right_flange_distance, left_flange_diameter, "
            "right_flange_diameter, left_flange_hole, right_flange_hole, description");
    }
    static constexpr int count = 11;
    static void bind(QSqlQuery& q, const HubPart& p) {
        q.addBindValue(stored(p.name));
        q.addBindValue(stored(p.note));
        // rear is stored as 1 or 0 in an INTEGER column.
        q.addBindValue(p.rear ? 1 : 0);
        q.addBindValue(p.holes);
        // Binding follows insertColumns: left then right for distance, then diameter, then hole.
        for (const auto* side : {&p.flangeDistance, &p.flangeDiameter, &p.flangeHoleDiameter}) {
            q.addBindValue((*side)[0]);
            q.addBindValue((*side)[1]);
        }
        q.addBindValue(stored(p.description));
    }
    static std::optional<HubPart> read(const QSqlQuery& q) {
        Cells c(q);
        HubPart p;
        p.name = c.text(0);
        p.note = c.text(1);
        p.rear = c.whole(2) != 0;
        p.holes = c.whole(3);
        // Columns 4 to 9 hold the three left/right pairs; description is column 10.
        int column = 4;
        for (auto* side : {&p.flangeDistance, &p.flangeDiameter, &p.flangeHoleDiameter}) {
            (*side)[0] = c.number(column++);
            (*side)[1] = c.number(column++);
        }
        p.description = c.text(10);
        return c.part(p);
    }
};

template <>
struct Table<SpokePart> {
    static constexpr PartKind kind = PartKind::Spoke;
    static QString name() { return QStringLiteral("spokes"); }
    // Version 1 files lack density, so the literal 7.93 keeps the column count and gives the
    // schema's default.
    static QString columns(int version) {
        return version >= 2 ? insertColumns()
                            : QStringLiteral("name, note, diameter, end_diameter, modulus, 7.93");
    }
    static QString insertColumns() {
        return QStringLiteral("name, note, diameter, end_diameter, modulus, density");
    }
    static constexpr int count = 6;
    static void bind(QSqlQuery& q, const SpokePart& p) {
        q.addBindValue(stored(p.name));
        q.addBindValue(stored(p.note));
        q.addBindValue(p.diameter);
        q.addBindValue(p.endDiameter);
        q.addBindValue(p.modulus);
        q.addBindValue(p.density);
    }
    static std::optional<SpokePart> read(const QSqlQuery& q) {
        Cells c(q);
        SpokePart p;
        p.name = c.text(0);
        p.note = c.text(1);
        p.diameter = c.number(2);
        p.endDiameter = c.number(3);
        p.modulus = c.number(4);
        p.density = c.number(5);
        return c.part(p);
    }
};

// The table name for a kind; rename, remove, removeExact and names() build their SQL from it.
QString tableOf(PartKind kind) {
    switch (kind) {
        case PartKind::Rim:
            return Table<RimPart>::name();
        case PartKind::Hub:
            return Table<HubPart>::name();
        case PartKind::Spoke:
            break;
    }
    return Table<SpokePart>::name();
}

// The NOCASE primary key keeps names unique ignoring ASCII case only. IF NOT EXISTS makes
// rerunning the list harmless, and the last statement marks the file as version 2.
const char* const kCreateSchema[] = {
    "CREATE TABLE IF NOT EXISTS rims (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, note TEXT NOT NULL "
    "DEFAULT '', "
    "erd REAL NOT NULL DEFAULT 0, \"offset\" REAL NOT NULL DEFAULT 0, shrinkage REAL NOT NULL DEFAULT 0, "
    "holes INTEGER NOT NULL DEFAULT 0, description TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS hubs (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, note TEXT NOT NULL "
    "DEFAULT '', "
    "rear INTEGER NOT NULL DEFAULT 0, holes INTEGER NOT NULL DEFAULT 0, "
    "left_flange_distance REAL NOT NULL DEFAULT 0, right_flange_distance REAL NOT NULL DEFAULT 0, "
    "left_flange_diameter REAL NOT NULL DEFAULT 0, right_flange_diameter REAL NOT NULL DEFAULT 0, "
    "left_flange_hole REAL NOT NULL DEFAULT 0, right_flange_hole REAL NOT NULL DEFAULT 0, "
    "description TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS spokes (name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, note TEXT NOT NULL "
    "DEFAULT '', "
    "diameter REAL NOT NULL DEFAULT 0, end_diameter REAL NOT NULL DEFAULT 0, modulus REAL NOT NULL DEFAULT "
    "0, "
    "density REAL NOT NULL DEFAULT 7.93)",
    "PRAGMA user_version = 2",
};

// Adds the two version-2 columns with the same defaults as kCreateSchema, so version 1 rows read
// as offset 0 and density 7.93.
const char* const kUpgradeFrom1[] = {
    "ALTER TABLE rims ADD COLUMN \"offset\" REAL NOT NULL DEFAULT 0",
    "ALTER TABLE spokes ADD COLUMN density REAL NOT NULL DEFAULT 7.93",
    "PRAGMA user_version = 2",
};

// Numbers the connections so each library's connection name is its own, since Qt keeps named
// connections process-wide.
std::atomic<int> connectionCount{0};

// The parts of a kind with their names and notes case-folded once, so that
// filtering as the builder types compares plain text.
template <class P>
struct Listed {
    QList<P> parts;
    QList<QString> names, notes;

    // Must run after parts changes, because found() reads names and notes by the same positions as
    // parts.
    void index() {
        names.clear();
        notes.clear();
        for (const P& p : parts) {
            names << p.name.toCaseFolded();
            notes << p.note.toCaseFolded();
        }
    }
    // Gives the indices into parts of those whose name or note contains the filter, ignoring case;
    // an empty filter gives every index.
    QList<qsizetype> found(const QString& filter) const {
        QList<qsizetype> out;
        out.reserve(parts.size());
        const QString key = filter.toCaseFolded();
        for (qsizetype i = 0; i < parts.size(); ++i)
            if (key.isEmpty() || names[i].contains(key) || notes[i].contains(key)) out.append(i);
        return out;
    }
    QList<P> filtered(const QString& filter) const {
        // An empty filter returns the whole list without searching.
        if (filter.isEmpty()) return parts;
        QList<P> out;
        for (const qsizetype i : found(filter)) out.append(parts[i]);
        return out;
    }
    // Rows that did not read back whole, and whether the reading broke off.
    int refused = 0;
    // Both are reset by each readTable and reported by readProblem.
    bool cutShort = false;
};

}  // namespace

struct PartsLibrary::Data {
    QString path;
    // A fresh name for each Data, drawn from connectionCount.
    QString connection = QStringLiteral("lacetrove_parts_%1").arg(++connectionCount);
    QSqlDatabase db;
    LibraryState state = LibraryState::Closed;
    QString message;
    QString details;
    // Set by a failed open when a read-only look still found parts; canOfferReadOnly then lets the
    // window offer openReadOnly.
    bool offerReadOnly = false;
    // The file's user_version, which chooses the SELECT columns for older files.
    int version = kSchemaVersion;

    // Every part, sorted, read again when this or another connection changed the file.
    bool cached = false;
    qint64 dataVersion = -1;
    Listed<RimPart> rims;
    Listed<HubPart> hubs;
    Listed<SpokePart> spokes;
    // The last look at the file: held by another program, or failed for another cause.
    bool held = false;
    // A short cause from causeOf; empty when the last look worked or the file was held.
    QString readFailure;

    // Waiting for another program: the window's step between tries; a wait
    // that ran out, after which no statement waits until one gets through.
    std::function<void()> whileWaiting;
    // True only while whileWaiting runs; statements and refreshes started from inside it do not
    // wait or reread.
    bool waiting = false;
    bool gaveUp = false;

    // A failed statement's error, kept for the change that ran it.
    QSqlError failure;

    // Any old connection is dropped first, with the cached lists; after a give-up, the new
    // connection also waits 0 ms per try.
    bool connect(bool readOnly) {
        disconnect();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(gaveUp ? 0 : kSliceMs);
        if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        cached = false;
        if (db.open()) return true;
        failure = db.lastError();
        return false;
    }

    void disconnect() {
        cached = false;
        rims = {};
        hubs = {};
        spokes = {};
        // Closing and dropping the handle come before removeDatabase, because no QSqlDatabase may
        // still refer to the connection when its name is removed.
        if (!db.isValid()) return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    // Runs the statement (prepared when sql is null). While another program
    // holds the file it tries again until the patience runs out, the window
    // painting between the tries.
    bool run(QSqlQuery& q, const QString& sql = QString()) {
        // Patience is 0 after a give-up or inside a wait, so those statements try once. Otherwise
        // each exec waits up to kSliceMs, and the loop repeats until 2000 ms have passed.
        const QDeadlineTimer patience(gaveUp || waiting ? 0 : kPatienceMs);
        for (;;) {
            if (sql.isNull() ? q.exec() : q.exec(sql)) return true;
            failure = q.lastError();
            // Only busy or locked errors are retried; any other error returns at once, with
            // failure set.
            if (!isLocked(failure)) return false;
            if (patience.hasExpired()) {
                giveUp();
                return false;
            }
            // whileWaiting may run the event loop; waiting marks that span, so nested calls
            // neither wait nor reread.
            if (whileWaiting) {
                waiting = true;
                whileWaiting();
                waiting = false;
            }
        }
    }

    // Until the file is got at again, a statement tries once without waiting.
    void giveUp() {
        if (gaveUp) return;
        gaveUp = true;
        // From now on SQLite waits 0 ms per try on this connection too, until gotThrough.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    void gotThrough() {
        // Called after a statement has got at the file; it restores the per-try wait.
        if (!gaveUp) return;
        gaveUp = false;
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kSliceMs));
    }

    bool exec(const QString& sql) {
        QSqlQuery q(db);
        return run(q, sql);
    }

    // The first value of the first row.
    std::optional<QVariant> scalar(const QString& sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!run(q, sql)) return std::nullopt;
        // No row is not an error and gives an empty QVariant, while a failed step gives nothing,
        // with failure set.
        if (!q.next()) {
            failure = q.lastError();
            if (failure.isValid()) return std::nullopt;
            return QVariant();
        }
        return q.value(0);
    }

    // The parts of a kind that read back whole, sorted.
    template <class P>
    void readTable(Listed<P>& listed) {
        QList<P>& parts = listed.parts;
        parts.clear();
        listed.refused = 0;
        listed.cutShort = false;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The SELECT's columns follow this file's version, so older files read with the defaults
        // of their missing columns.
        if (!run(q, QStringLiteral("SELECT %1 FROM %2").arg(Table<P>::columns(version), Table<P>::name()))) {
            listed.cutShort = true;
        } else {
            while (q.next()) {
                // Rows that do not read back whole are counted, not kept.
                if (const std::optional<P> p = Table<P>::read(q))
                    parts.append(*p);
                else
                    ++listed.refused;
            }
            // A step that ended in an error rather than at the last row marks the list as cut
            // short.
            listed.cutShort = q.lastError().isValid();
        }
        // Sorted after reading, so the lists come out in name order whatever order SQLite
        // returned.
        std::sort(parts.begin(), parts.end(),
                  [](const P& a, const P& b) { return lessByName(a.name, b.name); });
        listed.index();
    }

    // Reads the file again where it changed, the kinds and the version at one
    // moment. A file that cannot be read now leaves the parts as last read.
    void refresh() {
        // Nothing reads again from within a wait: the lists stay as they are meanwhile.
        if (state == LibraryState::Closed || waiting) return;
        // One read transaction holds data_version and the three tables at one moment, so a change
        // committed in between cannot mix into the lists.
        exec(QStringLiteral("BEGIN"));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!run(q, QStringLiteral("PRAGMA data_version")) || !q.next()) {
            const QSqlError error = q.lastError().isValid() ? q.lastError() : failure;
            // The statement is finished before ROLLBACK, so nothing stays open in the transaction.
            q.finish();
            exec(QStringLiteral("ROLLBACK"));
            // The lists and cached are left alone, so the builder keeps seeing the parts as last
            // read.
            held = isLocked(error);
            readFailure = held ? QString() : causeOf(error);
            return;
        }
        held = false;
        readFailure.clear();
        gotThrough();
        const qint64 now = q.value(0).toLongLong();
        q.finish();
        // Tables are reread only when nothing is cached or another connection has committed since
        // the last read.
        if (!cached || now != dataVersion) {
            readTable(rims);
            readTable(hubs);
            readTable(spokes);
            dataVersion = now;
            cached = true;
        }
        exec(QStringLiteral("COMMIT"));
    }

    // A connection that reads what it can of a damaged file: a file shorter than
    // its header says is read as far as it goes. Opened read-only, it writes nothing.
    bool connectDamaged() {
        if (!connect(true)) return false;
        exec(QStringLiteral("PRAGMA writable_schema = ON"));
        return true;
    }

    // SQLite puts back the last change a program left unfinished (its journal
    // beside the file) when it first reads the file writable; then the look again.
    bool recover() {
        if (!connect(false)) return false;
        // Returns true only when the writable connection read the version and the read-only
        // reconnect opened; either way, the library ends on the read-only connection if it could
        // open one.
        const bool read = scalar(QStringLiteral("PRAGMA user_version")).has_value();
        return connect(true) && read;
    }

    // Whether a read-only look at the damaged file finds parts of any kind, or a kind read through.
    bool tablesReadable() {
        if (!connectDamaged()) return false;
        // A file whose schema cannot be listed has nothing to offer.
        if (!scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"))) return false;
        const std::optional<QVariant> v = scalar(QStringLiteral("PRAGMA user_version"));
        // Without a readable version, the current schema's columns are tried.
        version = v ? v->toInt() : kSchemaVersion;
        readTable(rims);
        readTable(hubs);
        readTable(spokes);
        // A kind counts when its SELECT read through, even with no parts, or when any part came
        // back before a break.
        const auto some = [](const auto& listed) { return !listed.cutShort || !listed.parts.isEmpty(); };
        const bool any = some(rims) || some(hubs) || some(spokes);
        // The lists are dropped again; this look only decides whether read-only opening is
        // offered.
        disconnect();
        return any;
    }

    // Runs the statements in one transaction.
    bool runAll(const char* const* first, const char* const* last) {
        // IMMEDIATE takes the write lock at the start, so a held file fails here, before any
        // statement has run.
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
        for (; first != last; ++first) {
            if (!exec(QString::fromLatin1(*first))) {
                // failure is kept across ROLLBACK, whose own failure would otherwise replace the
                // statement's error.
                const QSqlError kept = failure;
                exec(QStringLiteral("ROLLBACK"));
                failure = kept;
                return false;
            }
        }
        if (exec(QStringLiteral("COMMIT"))) return true;
        const QSqlError kept = failure;
        exec(QStringLiteral("ROLLBACK"));
        failure = kept;
        return false;
    }

    // Every failure closes the library; message and details are what the window shows, and offer
    // is what canOfferReadOnly reports.
    void fail(const QString& why, bool offer, const QString& words = QString()) {
        disconnect();
        state = LibraryState::Closed;
        message = why;
        details = words;
        offerReadOnly = offer;
    }
    void failHeld() {
        fail(kHeldNow, false);
        // held stays set after the close, so held() tells the window that the file was busy rather
        // than unreadable.
        held = true;
    }
    // The file could not be read: held by another program, or the cause.
    void failRead(const QSqlError& error, bool offer) {
        if (isLocked(error))
            failHeld();
        else
            fail(unreadable(path, causeOf(error)), offer, wordsBehind(error));
    }

    // A change in one transaction; the body returns a refusal, or sets failure and returns nothing.
    PartsResult change(const std::function<std::optional<PartsResult>()>& body) {
        // These refusals come before any statement: the library is closed or read-only, or the
        // call comes from within a wait, where no statement may wait for the file.
        if (state == LibraryState::Closed) return {false, kNotOpen};
        if (state == LibraryState::ReadOnly) return {false, kReadOnly};
        if (waiting) return {false, kLocked};
        // Cleared so the body's outcome can be judged by whether it set failure.
        failure = QSqlError();
        // Busy or locked errors read as "in use"; any other error gives its cause.
        const auto refusal = [](const QSqlError& error) -> PartsResult {
            return {false, isLocked(error) ? kLocked : unchangeable(causeOf(error))};
        };
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return refusal(failure);
        gotThrough();
        const auto failed = [&] {
            const QSqlError kept = failure;
            exec(QStringLiteral("ROLLBACK"));
            // cached is dropped, so the next read rereads the file.
            cached = false;
            return refusal(kept);
        };
        const std::optional<PartsResult> outcome = body();
        // A failed statement rolls everything back, even if the body went on after it.
        if (failure.isValid()) return failed();
        // A refusal from the body, such as a blank name, also rolls back, and its message is
        // returned as it stands.
        if (outcome && !outcome->ok) {
            exec(QStringLiteral("ROLLBACK"));
            return *outcome;
        }
        if (!exec(QStringLiteral("COMMIT"))) return failed();
        // This connection's own commit leaves data_version unchanged, so the cache is dropped
        // here.
        cached = false;
        return {};
    }

    // The stored names of a kind, by their case-free key.
    std::optional<QHash<QString, QString>> names(PartKind kind) {
        // Keyed by nameKey; when two stored names share a key, which NOCASE allows outside ASCII,
        // only the one read last is kept.
        QHash<QString, QString> byKey;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!run(q, QStringLiteral("SELECT name FROM %1").arg(tableOf(kind)))) return std::nullopt;
        while (q.next()) {
            const QString name = q.value(0).toString();
            byKey.insert(nameKey(name), name);
        }
        if (q.lastError().isValid()) {
            failure = q.lastError();
            return std::nullopt;
        }
        return byKey;
    }

    bool removeExact(PartKind kind, const QString& name) {
        QSqlQuery q(db);
        // COLLATE BINARY overrides the column's NOCASE, so only the exact stored spelling is
        // deleted.
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE name = ? COLLATE BINARY").arg(tableOf(kind)));
        q.addBindValue(name);
        return run(q);
    }

    template <class P>
    bool insert(const P& part) {
        QSqlQuery q(db);
        QString marks = QStringLiteral("?");
        // One placeholder per column, so a count of 7 gives "?, ?, ?, ?, ?, ?, ?".
        for (int i = 1; i < Table<P>::count; ++i) marks += QStringLiteral(", ?");
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Table<P>::name(), Table<P>::insertColumns(), marks));
        Table<P>::bind(q, part);
        return run(q);
    }

    // Puts every part in, each replacing the stored part of its name; in the running transaction.
    template <class P>
    std::optional<PartsResult> putParts(const QList<P>& parts) {
        // All names are checked before any write, so one blank name refuses the whole list.
        for (const P& p : parts)
            if (p.name.trimmed().isEmpty()) return PartsResult{false, kNoName};
        auto stored = names(Table<P>::kind);
        if (!stored) return std::nullopt;
        for (const P& p : parts) {
            const QString key = nameKey(p.name);
            // A stored part with the same key is removed first, since NOCASE alone would not catch
            // names differing in non-ASCII case; the new spelling then replaces the old.
            if (const auto old = stored->constFind(key); old != stored->cend())
                if (!removeExact(Table<P>::kind, *old)) return std::nullopt;
            P named = p;
            named.name = p.name.trimmed();
            if (!insert(named)) return std::nullopt;
            // The hash learns the new name, so a later part with the same key in the list replaces
            // this one, and the last one wins.
            stored->insert(key, named.name);
        }
        // Nothing returned means success, or else a failed statement left in failure for change()
        // to see.
        return std::nullopt;
    }

    template <class P>
    ImportCounts compare(const QList<P>& stored, const QList<P>& parts) const {
        QHash<QString, const P*> byKey;
        for (const P& p : stored) byKey.insert(nameKey(p.name), &p);
        ImportCounts counts;
        for (const P& p : parts) {
            const P* old = byKey.value(nameKey(p.name));
            if (!old)
                ++counts.added;
            else if (*old == p)
                ++counts.unchanged;
            else
                ++counts.changed;
        }
        return counts;
    }
};

// Only stores the path; nothing touches the file until open().
PartsLibrary::PartsLibrary(const QString& filePath) : d_(std::make_unique<Data>()) {
    d_->path = filePath;
}

PartsLibrary::~PartsLibrary() {
    d_->disconnect();
}

LibraryState PartsLibrary::open() {
    Data& d = *d_;
    // Every open starts from a closed state with no message, so a failure below leaves only its
    // own message.
    d.disconnect();
    d.state = LibraryState::Closed;
    d.message.clear();
    d.details.clear();
    d.offerReadOnly = false;
    d.held = false;
    d.readFailure.clear();
    d.failure = QSqlError();
    d.version = kSchemaVersion;

    const QFileInfo file(d.path);
    // A missing file is created, along with its folder, and given the current schema.
    if (!file.exists()) {
        const QString folder = file.absolutePath();
        // mkpath also succeeds for an existing folder, so writability is checked separately.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            d.fail(notCreated(d.path, QStringLiteral("the folder %1 cannot be written to.").arg(folder)),
                   false);
            return d.state;
        }
        if (!d.connect(false) || !d.runAll(std::begin(kCreateSchema), std::end(kCreateSchema))) {
            const QSqlError error = d.failure;
            d.disconnect();
            // Only the file this open began is taken away again.
            if (QFileInfo(d.path).size() == 0) QFile::remove(d.path);
            // The cause gets its full stop here, as notCreated expects.
            d.fail(notCreated(d.path, causeOf(error) + QLatin1Char('.')), false, wordsBehind(error));
            return d.state;
        }
        d.state = LibraryState::ReadWrite;
        return d.state;
    }

    // A first look without writing: a damaged file is left as it is.
    if (!d.connect(true)) {
        d.failRead(d.failure, false);
        return d.state;
    }
    std::optional<QVariant> version = d.scalar(QStringLiteral("PRAGMA user_version"));
    // A file left with a journal gives a read-only error on this connection; recover() lets SQLite
    // roll the journal back through a writable connection, and the version is then read again.
    if (!version && needsRollback(d.failure) && d.recover())
        version = d.scalar(QStringLiteral("PRAGMA user_version"));
    if (!version) {
        const QSqlError error = d.failure;
        // Read-only opening is offered only when the file was not held and some table can still be
        // read.
        d.failRead(error, !isLocked(error) && d.tablesReadable());
        return d.state;
    }
    d.gotThrough();
    d.version = version->toInt();
    QSqlQuery check(d.db);
    check.setForwardOnly(true);
    QStringList report;
    // quick_check gives a single "ok" row for a sound file; anything else is a list of problems.
    const bool ran = d.run(check, QStringLiteral("PRAGMA quick_check"));
    if (ran)
        while (check.next()) report << check.value(0).toString();
    // Whether the check failed to run or broke off while stepping, its error decides the path
    // below.
    const QSqlError checkError = ran ? check.lastError() : d.failure;
    const bool checked = !checkError.isValid();
    check.finish();
    if (!checked || report != QStringList{QStringLiteral("ok")}) {
        if (!checked) {
            d.failRead(checkError, !isLocked(checkError) && d.tablesReadable());
        } else {
            // SQLite's report names pages and cells: the details, for whoever mends the file.
            const bool offer = d.tablesReadable();
            d.fail(unreadable(d.path, QStringLiteral("the file is damaged")), offer, report.join('\n'));
        }
        return d.state;
    }
    // A newer schema is read with its current columns but never written.
    if (d.version > kSchemaVersion) {
        d.state = LibraryState::ReadOnly;
        d.message = QStringLiteral(
                        "The parts library %1 was written by a newer version of Lacetrove. It is open "
                        "read-only.")
                        .arg(d.path);
        return d.state;
    }
    const std::optional<QVariant> tables = d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!tables) {
        d.failRead(d.failure, false);
        return d.state;
    }
    // An sqlite_master with no rows means an empty file, which gets the schema below.
    const bool empty = tables->toInt() == 0;
    // A file with tables but user_version 0 was never marked as a parts library.
    if (d.version < 1 && !empty) {
        d.fail(unreadable(d.path, QStringLiteral("the file holds no parts library")), false);
        return d.state;
    }

    // A file this user may not write is read as it stands.
    if (!QFileInfo(d.path).isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        d.state = LibraryState::ReadOnly;
        d.message =
            QStringLiteral("The parts library %1 cannot be written. It is open read-only.").arg(d.path);
        return d.state;
    }
    // Reconnects writable only now that the file is known to be sound and writable.
    if (!d.connect(false)) {
        d.failRead(d.failure, false);
        return d.state;
    }
    bool done = true;
    // Empty files get the schema and version 1 files get the upgrade; version 2 files need
    // nothing.
    if (empty)
        done = d.runAll(std::begin(kCreateSchema), std::end(kCreateSchema));
    else if (d.version == 1)
        done = d.runAll(std::begin(kUpgradeFrom1), std::end(kUpgradeFrom1));
    if (!done) {
        d.failRead(d.failure, false);
        return d.state;
    }
    d.version = kSchemaVersion;
    d.state = LibraryState::ReadWrite;
    return d.state;
}

// The second try for a damaged file: a read-only look that succeeds once the schema list can be
// read, whatever the tables hold; refresh() later reports the rows it could not read.
LibraryState PartsLibrary::openReadOnly() {
    Data& d = *d_;
    d.disconnect();
    d.state = LibraryState::Closed;
    d.offerReadOnly = false;
    d.held = false;
    d.readFailure.clear();
    if (!QFileInfo::exists(d.path) || !d.connectDamaged() ||
        !d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        d.failRead(d.failure, false);
        return d.state;
    }
    const std::optional<QVariant> version = d.scalar(QStringLiteral("PRAGMA user_version"));
    // Without a readable version, the current schema's columns are tried.
    d.version = version ? version->toInt() : kSchemaVersion;
    d.state = LibraryState::ReadOnly;
    d.message = QStringLiteral("The parts library %1 is damaged. It is open read-only.").arg(d.path);
    d.details.clear();
    return d.state;
}

// True only while closed after a failed open that set offerReadOnly.
bool PartsLibrary::canOfferReadOnly() const {
    return d_->state == LibraryState::Closed && d_->offerReadOnly;
}

void PartsLibrary::close() {
    d_->disconnect();
    d_->state = LibraryState::Closed;
    d_->message.clear();
    d_->details.clear();
    d_->offerReadOnly = false;
    d_->held = false;
    d_->readFailure.clear();
}

LibraryState PartsLibrary::state() const {
    return d_->state;
}
QString PartsLibrary::message() const {
    return d_->message;
}
QString PartsLibrary::details() const {
    return d_->details;
}

// step runs between tries while another program holds the file; anything it calls on this library
// neither waits nor rereads.
void PartsLibrary::setWhileWaiting(std::function<void()> step) {
    d_->whileWaiting = std::move(step);
}

bool PartsLibrary::held() const {
    return d_->held;
}

// Rereads now, and says why it could not, in the same words as a refused change.
PartsResult PartsLibrary::reread() {
    d_->refresh();
    if (d_->state == LibraryState::Closed) return {false, kNotOpen};
    if (d_->held) return {false, kLocked};
    if (!d_->readFailure.isEmpty())
        return {false, QStringLiteral("The parts library cannot be read now (%1). Nothing was changed.")
                           .arg(d_->readFailure)};
    return {};
}

// Does not reread but describes the last look: being held comes first, then a failed look, then
// the rows lost per kind.
QString PartsLibrary::readProblem() const {
    const Data& d = *d_;
    if (d.state == LibraryState::Closed) return {};
    if (d.held) return d.cached ? kHeldLists : kHeldNow;
    if (!d.readFailure.isEmpty())
        return QStringLiteral("The parts library cannot be read now: %1.").arg(d.readFailure);
    QStringList lost;
    // Example: one rim refused and spokes cut short give "1 rim could not be read; some spokes
    // could not be read."
    const auto say = [&lost](const auto& listed, const char* one, const char* many) {
        const QString kind = QString::fromLatin1(listed.refused == 1 ? one : many);
        if (listed.refused > 0 && listed.cutShort)
            lost << QStringLiteral("%1 %2 could not be read, and more may be lost")
                        .arg(listed.refused)
                        .arg(kind);
        else if (listed.refused > 0)
            lost << QStringLiteral("%1 %2 could not be read").arg(listed.refused).arg(kind);
        else if (listed.cutShort)
            lost << QStringLiteral("some %1 could not be read").arg(QLatin1String(many));
    };
    say(d.rims, "rim", "rims");
    say(d.hubs, "hub", "hubs");
    say(d.spokes, "spoke", "spokes");
    if (lost.isEmpty()) return {};
    QString text = lost.join(QStringLiteral("; ")) + QLatin1Char('.');
    // Capitalises the first word; a leading count stays as it is.
    text[0] = text[0].toUpper();
    return text;
}
QString PartsLibrary::filePath() const {
    return d_->path;
}

// Rereads first if stale; the method is const, but refresh still changes Data through the pointer.
QList<RimPart> PartsLibrary::rims(const QString& filter) const {
    d_->refresh();
    return d_->rims.filtered(filter);
}

QList<HubPart> PartsLibrary::hubs(const QString& filter) const {
    d_->refresh();
    return d_->hubs.filtered(filter);
}

QList<SpokePart> PartsLibrary::spokes(const QString& filter) const {
    d_->refresh();
    return d_->spokes.filtered(filter);
}

// Does not reread, so the indices refer to the list that the last rims(), hubs() or spokes() call
// returned.
QList<qsizetype> PartsLibrary::found(PartKind kind, const QString& filter) const {
    switch (kind) {
        case PartKind::Rim:
            return d_->rims.found(filter);
        case PartKind::Hub:
            return d_->hubs.found(filter);
        case PartKind::Spoke:
            break;
    }
    return d_->spokes.found(filter);
}

// Matches by nameKey against the cached list, after a reread.
bool PartsLibrary::contains(PartKind kind, const QString& name) const {
    d_->refresh();
    const QString key = nameKey(name);
    const auto in = [&key](const auto& parts) {
        return std::any_of(parts.cbegin(), parts.cend(),
                           [&key](const auto& p) { return nameKey(p.name) == key; });
    };
    switch (kind) {
        case PartKind::Rim:
            return in(d_->rims.parts);
        case PartKind::Hub:
            return in(d_->hubs.parts);
        case PartKind::Spoke:
            break;
    }
    return in(d_->spokes.parts);
}

PartsResult PartsLibrary::put(const RimPart& part) {
    return putAll(QList<RimPart>{part});
}
PartsResult PartsLibrary::put(const HubPart& part) {
    return putAll(QList<HubPart>{part});
}
PartsResult PartsLibrary::put(const SpokePart& part) {
    return putAll(QList<SpokePart>{part});
}

// Each part replaces a stored one with the same key, and the whole list goes in as one transaction
// or not at all.
PartsResult PartsLibrary::putAll(const QList<RimPart>& parts) {
    return d_->change([&] { return d_->putParts(parts); });
}
PartsResult PartsLibrary::putAll(const QList<HubPart>& parts) {
    return d_->change([&] { return d_->putParts(parts); });
}
PartsResult PartsLibrary::putAll(const QList<SpokePart>& parts) {
    return d_->change([&] { return d_->putParts(parts); });
}

PartsResult PartsLibrary::rename(PartKind kind, const QString& from, const QString& to) {
    return d_->change([&]() -> std::optional<PartsResult> {
        if (to.trimmed().isEmpty()) return PartsResult{false, kNoName};
        const auto stored = d_->names(kind);
        if (!stored) return std::nullopt;
        // from is matched by key, so any case of the stored name finds it.
        const QString old = stored->value(nameKey(from));
        if (old.isNull())
            return PartsResult{false, QStringLiteral("There is no part called \"%1\".").arg(from)};
        const QString clash = stored->value(nameKey(to));
        // Renaming to a different case of its own name is allowed, because the clash is the part
        // itself.
        if (!clash.isNull() && clash != old)
            return PartsResult{false, QStringLiteral("A part called \"%1\" exists already.").arg(to)};
        QSqlQuery q(d_->db);
        q.prepare(QStringLiteral("UPDATE %1 SET name = ? WHERE name = ? COLLATE BINARY").arg(tableOf(kind)));
        q.addBindValue(to.trimmed());
        q.addBindValue(old);
        // A failed update leaves failure set, which change() turns into a rollback.
        d_->run(q);
        return std::nullopt;
    });
}

PartsResult PartsLibrary::remove(PartKind kind, const QString& name) {
    return d_->change([&]() -> std::optional<PartsResult> {
        const auto stored = d_->names(kind);
        if (!stored) return std::nullopt;
        const QString old = stored->value(nameKey(name));
        if (old.isNull())
            return PartsResult{false, QStringLiteral("There is no part called \"%1\".").arg(name)};
        // As in rename, a failed delete reaches change() through failure.
        d_->removeExact(kind, old);
        return std::nullopt;
    });
}

// Counts what importing parts would add, change or leave as it is, against a fresh read.
ImportCounts PartsLibrary::compare(const QList<RimPart>& parts) const {
    d_->refresh();
    return d_->compare(d_->rims.parts, parts);
}
ImportCounts PartsLibrary::compare(const QList<HubPart>& parts) const {
    d_->refresh();
    return d_->compare(d_->hubs.parts, parts);
}
ImportCounts PartsLibrary::compare(const QList<SpokePart>& parts) const {
    d_->refresh();
    return d_->compare(d_->spokes.parts, parts);
}
