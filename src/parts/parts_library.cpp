#include "parts/parts_library.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace {

constexpr int kSchemaVersion = 2;
// Another Lacetrove holding the file is waited for this long before the builder is told.
constexpr int kBusyTimeoutMs = 2000;

const QString kLocked = QStringLiteral(
    "The parts library is in use by another program. Nothing was changed; try again in a moment.");
const QString kReadOnly = QStringLiteral("The parts library is open read-only. Nothing was changed.");
const QString kNotOpen = QStringLiteral("The parts library is not open. Nothing was changed.");
const QString kNoName = QStringLiteral("A part needs a name.");

QString unreadable(const QString& path, const QString& why) {
    return QStringLiteral("The parts library %1 cannot be read: %2").arg(path, why);
}
QString notCreated(const QString& path, const QString& why) {
    return QStringLiteral("The parts library %1 cannot be created: %2").arg(path, why);
}
QString unchangeable(const QString& why) {
    return QStringLiteral("The parts library cannot be changed (%1). Nothing was changed.").arg(why);
}

// SQLite's "busy" and "locked", also as extended codes.
bool isLocked(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

// SQLite's "read-only" (8): a read-only look at a file that a program ended in
// the middle of a change left with its journal.
bool needsRollback(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == 8;
}

QString sqliteWords(const QSqlError& error) {
    const QString words = error.databaseText().trimmed();
    return words.isEmpty() ? error.text().trimmed() : words;
}

// Equal names differ at most in case, in any script.
QString nameKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// A missing text is stored as empty text, never as NULL.
QString stored(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

bool lessByName(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// What each kind's table holds, for the code all kinds share.
template <class P>
struct Table;

template <>
struct Table<RimPart> {
    static constexpr PartKind kind = PartKind::Rim;
    static QString name() { return QStringLiteral("rims"); }
    static QString columns(int version) {
        return version >= 2 ? QStringLiteral("name, note, erd, \"offset\", shrinkage, holes, description")
                            : QStringLiteral("name, note, erd, 0, shrinkage, holes, description");
    }
    static QString insertColumns() {
        return QStringLiteral("name, note, erd, \"offset\", shrinkage, holes, description");
    }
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
    static RimPart read(const QSqlQuery& q) {
        RimPart p;
        p.name = q.value(0).toString();
        p.note = q.value(1).toString();
        p.erd = q.value(2).toDouble();
        p.offset = q.value(3).toDouble();
        p.shrinkage = q.value(4).toDouble();
        p.holes = q.value(5).toInt();
        p.description = q.value(6).toString();
        return p;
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
        q.addBindValue(p.rear ? 1 : 0);
        q.addBindValue(p.holes);
        for (const auto* side : {&p.flangeDistance, &p.flangeDiameter, &p.flangeHoleDiameter}) {
            q.addBindValue((*side)[0]);
            q.addBindValue((*side)[1]);
        }
        q.addBindValue(stored(p.description));
    }
    static HubPart read(const QSqlQuery& q) {
        HubPart p;
        p.name = q.value(0).toString();
        p.note = q.value(1).toString();
        p.rear = q.value(2).toInt() != 0;
        p.holes = q.value(3).toInt();
        int column = 4;
        for (auto* side : {&p.flangeDistance, &p.flangeDiameter, &p.flangeHoleDiameter}) {
            (*side)[0] = q.value(column++).toDouble();
            (*side)[1] = q.value(column++).toDouble();
        }
        p.description = q.value(10).toString();
        return p;
    }
};

template <>
struct Table<SpokePart> {
    static constexpr PartKind kind = PartKind::Spoke;
    static QString name() { return QStringLiteral("spokes"); }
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
    static SpokePart read(const QSqlQuery& q) {
        SpokePart p;
        p.name = q.value(0).toString();
        p.note = q.value(1).toString();
        p.diameter = q.value(2).toDouble();
        p.endDiameter = q.value(3).toDouble();
        p.modulus = q.value(4).toDouble();
        p.density = q.value(5).toDouble();
        return p;
    }
};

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

const char* const kUpgradeFrom1[] = {
    "ALTER TABLE rims ADD COLUMN \"offset\" REAL NOT NULL DEFAULT 0",
    "ALTER TABLE spokes ADD COLUMN density REAL NOT NULL DEFAULT 7.93",
    "PRAGMA user_version = 2",
};

std::atomic<int> connectionCount{0};

// The parts of a kind with their names and notes case-folded once, so that
// filtering as the builder types compares plain text.
template <class P>
struct Listed {
    QList<P> parts;
    QList<QString> names, notes;

    void index() {
        names.clear();
        notes.clear();
        for (const P& p : parts) {
            names << p.name.toCaseFolded();
            notes << p.note.toCaseFolded();
        }
    }
    QList<P> filtered(const QString& filter) const {
        if (filter.isEmpty()) return parts;
        const QString key = filter.toCaseFolded();
        QList<P> out;
        for (qsizetype i = 0; i < parts.size(); ++i)
            if (names[i].contains(key) || notes[i].contains(key)) out.append(parts[i]);
        return out;
    }
};

}  // namespace

struct PartsLibrary::Data {
    QString path;
    QString connection = QStringLiteral("lacetrove_parts_%1").arg(++connectionCount);
    QSqlDatabase db;
    LibraryState state = LibraryState::Closed;
    QString message;
    bool offerReadOnly = false;
    int version = kSchemaVersion;

    // Every part, sorted, read again when this or another connection changed the file.
    mutable bool cached = false;
    mutable qint64 dataVersion = -1;
    mutable Listed<RimPart> rims;
    mutable Listed<HubPart> hubs;
    mutable Listed<SpokePart> spokes;

    // A failed statement's error, kept for the change that ran it.
    QSqlError failure;

    bool connect(bool readOnly) {
        disconnect();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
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
        if (!db.isValid()) return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    bool exec(const QString& sql) {
        QSqlQuery q(db);
        if (q.exec(sql)) return true;
        failure = q.lastError();
        return false;
    }

    // The first value of the first row.
    std::optional<QVariant> scalar(const QString& sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            failure = q.lastError();
            return std::nullopt;
        }
        if (!q.next()) {
            failure = q.lastError();
            if (failure.isValid()) return std::nullopt;
            return QVariant();
        }
        return q.value(0);
    }

    template <class P>
    bool readTable(QList<P>& parts) const {
        parts.clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(Table<P>::columns(version), Table<P>::name())))
            return false;
        while (q.next()) parts.append(Table<P>::read(q));
        if (q.lastError().isValid()) return false;
        std::sort(parts.begin(), parts.end(),
                  [](const P& a, const P& b) { return lessByName(a.name, b.name); });
        return true;
    }

    void refresh() const {
        if (state == LibraryState::Closed) return;
        QSqlQuery q(db);
        const bool known = q.exec(QStringLiteral("PRAGMA data_version")) && q.next();
        const qint64 now = known ? q.value(0).toLongLong() : -1;
        q.finish();
        if (cached && known && now == dataVersion) return;
        // A damaged file read-only: each table gives what it can.
        readTable(rims.parts);
        readTable(hubs.parts);
        readTable(spokes.parts);
        rims.index();
        hubs.index();
        spokes.index();
        dataVersion = now;
        cached = known;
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
        const bool read = scalar(QStringLiteral("PRAGMA user_version")).has_value();
        return connect(true) && read;
    }

    // The tables SQLite can still read, in a read-only look at the file.
    bool tablesReadable() {
        if (!connectDamaged()) return false;
        if (!scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"))) return false;
        const std::optional<QVariant> v = scalar(QStringLiteral("PRAGMA user_version"));
        version = v ? v->toInt() : kSchemaVersion;
        QList<RimPart> r;
        QList<HubPart> h;
        QList<SpokePart> s;
        const bool rimsRead = readTable(r), hubsRead = readTable(h), spokesRead = readTable(s);
        const bool any = rimsRead || hubsRead || spokesRead;
        disconnect();
        return any;
    }

    // Runs the statements in one transaction.
    bool runAll(const char* const* first, const char* const* last) {
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
        for (; first != last; ++first) {
            if (!exec(QString::fromLatin1(*first))) {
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

    void fail(const QString& why, bool offer) {
        disconnect();
        state = LibraryState::Closed;
        message = why;
        offerReadOnly = offer;
    }

    // A change in one transaction; the body returns a refusal, or sets failure and returns nothing.
    PartsResult change(const std::function<std::optional<PartsResult>()>& body) {
        if (state == LibraryState::Closed) return {false, kNotOpen};
        if (state == LibraryState::ReadOnly) return {false, kReadOnly};
        failure = QSqlError();
        const auto failed = [this]() -> PartsResult {
            const QSqlError kept = failure;
            exec(QStringLiteral("ROLLBACK"));
            cached = false;
            return {false, isLocked(kept) ? kLocked : unchangeable(sqliteWords(kept))};
        };
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            return {false, isLocked(failure) ? kLocked : unchangeable(sqliteWords(failure))};
        }
        const std::optional<PartsResult> outcome = body();
        if (failure.isValid()) return failed();
        if (outcome && !outcome->ok) {
            exec(QStringLiteral("ROLLBACK"));
            return *outcome;
        }
        if (!exec(QStringLiteral("COMMIT"))) return failed();
        cached = false;
        return {};
    }

    // The stored names of a kind, by their case-free key.
    std::optional<QHash<QString, QString>> names(PartKind kind) {
        QHash<QString, QString> byKey;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT name FROM %1").arg(tableOf(kind)))) {
            failure = q.lastError();
            return std::nullopt;
        }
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
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE name = ? COLLATE BINARY").arg(tableOf(kind)));
        q.addBindValue(name);
        if (q.exec()) return true;
        failure = q.lastError();
        return false;
    }

    template <class P>
    bool insert(const P& part) {
        QSqlQuery q(db);
        QString marks = QStringLiteral("?");
        for (int i = 1; i < Table<P>::count; ++i) marks += QStringLiteral(", ?");
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Table<P>::name(), Table<P>::insertColumns(), marks));
        Table<P>::bind(q, part);
        if (q.exec()) return true;
        failure = q.lastError();
        return false;
    }

    // Puts every part in, each replacing the stored part of its name; in the running transaction.
    template <class P>
    std::optional<PartsResult> putParts(const QList<P>& parts) {
        for (const P& p : parts)
            if (p.name.trimmed().isEmpty()) return PartsResult{false, kNoName};
        auto stored = names(Table<P>::kind);
        if (!stored) return std::nullopt;
        for (const P& p : parts) {
            const QString key = nameKey(p.name);
            if (const auto old = stored->constFind(key); old != stored->cend())
                if (!removeExact(Table<P>::kind, *old)) return std::nullopt;
            P named = p;
            named.name = p.name.trimmed();
            if (!insert(named)) return std::nullopt;
            stored->insert(key, named.name);
        }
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

PartsLibrary::PartsLibrary(const QString& filePath) : d_(std::make_unique<Data>()) {
    d_->path = filePath;
}

PartsLibrary::~PartsLibrary() {
    d_->disconnect();
}

LibraryState PartsLibrary::open() {
    Data& d = *d_;
    d.disconnect();
    d.state = LibraryState::Closed;
    d.message.clear();
    d.offerReadOnly = false;
    d.version = kSchemaVersion;

    const QFileInfo file(d.path);
    if (!file.exists()) {
        const QString folder = file.absolutePath();
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            d.fail(notCreated(d.path, QStringLiteral("the folder %1 cannot be written to.").arg(folder)),
                   false);
            return d.state;
        }
        if (!d.connect(false) || !d.runAll(std::begin(kCreateSchema), std::end(kCreateSchema))) {
            const QString why = sqliteWords(d.failure);
            d.disconnect();
            // Only the file this open began is taken away again.
            if (QFileInfo(d.path).size() == 0) QFile::remove(d.path);
            d.fail(notCreated(d.path, why), false);
            return d.state;
        }
        d.state = LibraryState::ReadWrite;
        return d.state;
    }

    // A first look without writing: a damaged file is left as it is.
    if (!d.connect(true)) {
        d.fail(unreadable(d.path, sqliteWords(d.failure)), false);
        return d.state;
    }
    std::optional<QVariant> version = d.scalar(QStringLiteral("PRAGMA user_version"));
    if (!version && needsRollback(d.failure) && d.recover())
        version = d.scalar(QStringLiteral("PRAGMA user_version"));
    if (!version) {
        const QSqlError error = d.failure;
        if (isLocked(error)) {
            d.fail(kLocked, false);
            return d.state;
        }
        d.fail(unreadable(d.path, sqliteWords(error)), d.tablesReadable());
        return d.state;
    }
    d.version = version->toInt();
    QSqlQuery check(d.db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next() ||
        check.value(0).toString() != QLatin1String("ok")) {
        const QSqlError error = check.lastError();
        const QString why = error.isValid() ? sqliteWords(error) : check.value(0).toString();
        check.finish();
        if (isLocked(error)) {
            d.fail(kLocked, false);
            return d.state;
        }
        d.fail(unreadable(d.path, why), d.tablesReadable());
        return d.state;
    }
    check.finish();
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
        d.fail(unreadable(d.path, sqliteWords(d.failure)), false);
        return d.state;
    }
    const bool empty = tables->toInt() == 0;
    if (d.version < 1 && !empty) {
        d.fail(unreadable(d.path, QStringLiteral("the file holds no parts library.")), false);
        return d.state;
    }

    // A file this user may not write is read as it stands.
    if (!QFileInfo(d.path).isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        d.state = LibraryState::ReadOnly;
        d.message =
            QStringLiteral("The parts library %1 cannot be written. It is open read-only.").arg(d.path);
        return d.state;
    }
    if (!d.connect(false)) {
        d.fail(unreadable(d.path, sqliteWords(d.failure)), false);
        return d.state;
    }
    bool done = true;
    if (empty)
        done = d.runAll(std::begin(kCreateSchema), std::end(kCreateSchema));
    else if (d.version == 1)
        done = d.runAll(std::begin(kUpgradeFrom1), std::end(kUpgradeFrom1));
    if (!done) {
        const QSqlError error = d.failure;
        d.fail(isLocked(error) ? kLocked : unreadable(d.path, sqliteWords(error)), false);
        return d.state;
    }
    d.version = kSchemaVersion;
    d.state = LibraryState::ReadWrite;
    return d.state;
}

LibraryState PartsLibrary::openReadOnly() {
    Data& d = *d_;
    d.disconnect();
    d.state = LibraryState::Closed;
    d.offerReadOnly = false;
    if (!QFileInfo::exists(d.path) || !d.connectDamaged() ||
        !d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        d.fail(unreadable(d.path, sqliteWords(d.failure)), false);
        return d.state;
    }
    const std::optional<QVariant> version = d.scalar(QStringLiteral("PRAGMA user_version"));
    d.version = version ? version->toInt() : kSchemaVersion;
    d.state = LibraryState::ReadOnly;
    d.message = QStringLiteral("The parts library %1 is damaged. It is open read-only.").arg(d.path);
    return d.state;
}

bool PartsLibrary::canOfferReadOnly() const {
    return d_->state == LibraryState::Closed && d_->offerReadOnly;
}

void PartsLibrary::close() {
    d_->disconnect();
    d_->state = LibraryState::Closed;
    d_->message.clear();
    d_->offerReadOnly = false;
}

LibraryState PartsLibrary::state() const {
    return d_->state;
}
QString PartsLibrary::message() const {
    return d_->message;
}
QString PartsLibrary::filePath() const {
    return d_->path;
}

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
        const QString old = stored->value(nameKey(from));
        if (old.isNull())
            return PartsResult{false, QStringLiteral("There is no part called \"%1\".").arg(from)};
        const QString clash = stored->value(nameKey(to));
        if (!clash.isNull() && clash != old)
            return PartsResult{false, QStringLiteral("A part called \"%1\" exists already.").arg(to)};
        QSqlQuery q(d_->db);
        q.prepare(QStringLiteral("UPDATE %1 SET name = ? WHERE name = ? COLLATE BINARY").arg(tableOf(kind)));
        q.addBindValue(to.trimmed());
        q.addBindValue(old);
        if (!q.exec()) d_->failure = q.lastError();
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
        d_->removeExact(kind, old);
        return std::nullopt;
    });
}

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
