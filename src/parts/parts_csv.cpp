/*
 * Turns the three kinds of parts into CSV bytes, and reads such bytes back into parts of one kind.
 * Writing builds a header from a column-name table, then one row per part: text fields are quoted
 * only when they need it, and numbers get the fewest digits that read back. Reading checks that
 * the bytes are UTF-8, splits them into records with splitRecords, maps the header's known column
 * names to field positions, and reads each row through a RowReader. Any refusal ends the read with
 * a line number and no parts, and the same column tables serve both directions.
 */
#include "parts/parts_csv.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/utf8_text.h"

namespace {

// ---- writing

QByteArray field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // Only a comma, quote, CR or LF forces quotes; leading or trailing spaces are written bare,
    // and the reader trims them from names and numbers but keeps them in notes and descriptions.
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    // Inner quotes are doubled before the whole is wrapped, so the text a"b becomes "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// The fewest digits that read back as the same number, "." for the point, never an exponent.
QByteArray number(double value) {
    // -0 == 0 is true, so a negative zero is written as 0 rather than -0.
    if (value == 0) return "0";  // also -0
    char text[400];
    // Fixed format without a precision gives the shortest digits that round-trip, so 0.1 gives
    // "0.1" and 1e21 gives "1000000000000000000000"; 400 bytes holds the longest fixed form of a
    // double, which is roughly 330 characters for the smallest subnormal.
    const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
    return QByteArray(text, end - text);
}

// Joins already-encoded fields with commas and ends the row with LF; nothing is quoted here, so
// callers pass field() output for text.
QByteArray row(std::initializer_list<QByteArray> fields) {
    QByteArray out;
    bool first = true;
    for (const QByteArray& f : fields) {
        if (!first) out += ',';
        first = false;
        out += f;
    }
    return out + '\n';
}

// Column names in write order; ReadPartsCsv also takes these lists as the only header names it
// recognises, so a change here changes both writing and reading.
const char* const kRimColumns[] = {"name",         "note",  "erd_mm",     "offset_mm",
                                   "shrinkage_mm", "holes", "description"};
const char* const kHubColumns[] = {"name",
                                   "note",
                                   "position",
                                   "holes",
                                   "left_flange_distance_mm",
                                   "right_flange_distance_mm",
                                   "left_flange_diameter_mm",
                                   "right_flange_diameter_mm",
                                   "left_flange_hole_mm",
                                   "right_flange_hole_mm",
                                   "description"};
const char* const kSpokeColumns[] = {"name",    "note",         "diameter_mm", "end_diameter_mm",
                                     "modulus", "density_g_cm3"};

// Column names go out unquoted, which holds because none of them contains a comma or quote.
template <std::size_t N>
QByteArray header(const char* const (&columns)[N]) {
    QByteArray out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) out += ',';
        out += columns[i];
    }
    return out + '\n';
}

// ---- reading

struct Record {
    // A quoted field that spans lines leaves this at the record's first line, so row errors name
    // the line where the record starts.
    int line = 0;  // where the record begins, from 1
    QStringList fields;
};

struct Records {
    QList<Record> records;
    // Stays 0 while the split succeeds; otherwise it is the line of the first problem, and records
    // holds only what came before it.
    int badLine = 0;
    QString reason;
};

// RFC 4180 records: quoted fields may hold "," CR LF and doubled quotes; CRLF
// and LF end a record; empty lines after the last record are passed over.
Records splitRecords(const QString& text) {
    Records out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Counts every LF seen, inside quoted fields too, so record numbers match the file's physical
    // lines.
    int line = 1;
    while (i < n) {
        Record record;
        record.line = line;
        QString current;
        bool ended = false;
        while (!ended) {
            // A field is quoted only when its very first character is a quote; a space before the
            // quote makes the field unquoted, and the quote is then refused.
            if (i < n && text[i] == QLatin1Char('"')) {
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = text[i];
                    if (c == QLatin1Char('"')) {
                        // A doubled quote inside quotes is one literal quote; a single quote
                        // closes the field.
                        if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                            current += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == QLatin1Char('\n')) ++line;
                    current += c;
                    ++i;
                }
                // Text ran out inside quotes: the error names the line where the quote opened, not
                // where the text ended.
                if (!closed) {
                    out.badLine = opened;
                    out.reason = QStringLiteral("a quoted field is not closed.");
                    return out;
                }
                // After the closing quote: the field's end.
                if (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n') &&
                    !(text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))) {
                    // A lone CR after the closing quote is refused here too, since only CRLF or LF
                    // ends a record.
                    out.badLine = line;
                    out.reason = QStringLiteral("text follows a quoted field.");
                    return out;
                }
            } else {
                while (i < n) {
                    const QChar c = text[i];
                    if (c == QLatin1Char(',') || c == QLatin1Char('\n')) break;
                    // A CR not followed by LF is kept as part of the field's text.
                    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) break;
                    if (c == QLatin1Char('"')) {
                        out.badLine = line;
                        out.reason = QStringLiteral("a quote stands inside an unquoted field.");
                        return out;
                    }
                    current += c;
                    ++i;
                }
            }
            // Every separator yields a field, so "a," at the end of the text gives two fields, the
            // second empty.
            record.fields.append(current);
            current.clear();
            if (i >= n) {
                ended = true;
            } else if (text[i] == QLatin1Char(',')) {
                ++i;
            } else {
                // CRLF advances past two characters and LF past one; the line count rises once
                // either way.
                i += text[i] == QLatin1Char('\r') ? 2 : 1;
                ++line;
                ended = true;
            }
        }
        out.records.append(record);
    }
    // Empty lines at the end of the file.
    while (!out.records.isEmpty() && out.records.size() > 1 &&
           out.records.last().fields == QStringList{QString()})
        out.records.removeLast();
    // Example: "name\nx\n\n\n" splits into ["name"], ["x"], [""], [""], and the last two are
    // dropped. A text ending in one LF makes no empty record at all. An empty line between rows
    // stays as a one-field record, which the reader later refuses for its field count or its
    // missing name.
    return out;
}

// Files always use "." as the decimal point, whatever the locale.
const QString kPoint = QStringLiteral(".");

struct Refusal {
    QString reason;
};

// A row's fields by column name, with the values read from them.
class RowReader {
  public:
    // Holds references to the header map and the row's fields, so it must not outlive them;
    // ReadPartsCsv keeps one only for a single row.
    RowReader(const QHash<QString, int>& columns, const QStringList& fields)
        : columns_(columns), fields_(fields) {}

    // A column missing from the header reads as empty text, which number() and holes() then treat
    // as their default.
    QString text(const char* column) const {
        const int c = columns_.value(QString::fromLatin1(column), -1);
        return c < 0 ? QString() : fields_[c];
    }

    // Empty or missing: the default. Only a rim's offset may lie below 0 (its
    // holes towards the right side).
    std::optional<double> number(const char* column, double fallback, bool mayBeNegative = false) {
        // On failure the reason is kept in refusal_ and nothing is returned, so callers can skip
        // later reads and report the first reason.
        const QString t = text(column).trimmed();
        if (t.isEmpty()) return fallback;
        const std::optional<double> value = NumberText(kPoint, nullptr).userNumber(t);
        // Text that reads as infinity or NaN is refused, so every number taken from a file is
        // finite.
        if (!value || !std::isfinite(*value)) {
            refusal_ = QStringLiteral("%1 \"%2\" is not a number.").arg(QLatin1String(column), t);
            return std::nullopt;
        }
        // Example: "-1.5" is taken for a rim's offset_mm, but the same text in erd_mm is refused
        // as below 0.
        if (*value < 0 && !mayBeNegative) {
            refusal_ = QStringLiteral("%1 %2 is below 0.").arg(QLatin1String(column), t);
            return std::nullopt;
        }
        return *value;
    }

    std::optional<int> holes() {
        const QString t = text("holes").trimmed();
        // An empty or missing holes field gives 0.
        if (t.isEmpty()) return 0;
        const std::optional<double> value = NumberText(kPoint, nullptr).userNumber(t);
        // Read as a real number and accepted only when whole and in range: a value reading as 32
        // is taken, while 32.5, -1 or 1000 are refused.
        if (!value || *value < 0 || *value > 999 || *value != std::floor(*value)) {
            refusal_ = QStringLiteral("holes \"%1\" is not a whole number from 0 to 999.").arg(t);
            return std::nullopt;
        }
        return int(*value);
    }

    // The reason from the last failed read; empty until a read fails.
    const QString& refusal() const { return refusal_; }

  private:
    const QHash<QString, int>& columns_;
    const QStringList& fields_;
    QString refusal_;
};

}  // namespace

// Holes are written as a plain integer; every other number goes through number(), so it reads back
// exactly.
QByteArray RimsCsv(const QList<RimPart>& parts) {
    QByteArray out = header(kRimColumns);
    for (const RimPart& p : parts)
        out += row({field(p.name), field(p.note), number(p.erd), number(p.offset), number(p.shrinkage),
                    QByteArray::number(p.holes), field(p.description)});
    return out;
}

// position is written as "rear" or "front", the two words the reader accepts.
QByteArray HubsCsv(const QList<HubPart>& parts) {
    QByteArray out = header(kHubColumns);
    for (const HubPart& p : parts)
        out += row({field(p.name), field(p.note),
                    p.rear ? QByteArrayLiteral("rear") : QByteArrayLiteral("front"),
                    QByteArray::number(p.holes), number(p.flangeDistance[0]), number(p.flangeDistance[1]),
                    number(p.flangeDiameter[0]), number(p.flangeDiameter[1]), number(p.flangeHoleDiameter[0]),
                    number(p.flangeHoleDiameter[1]), field(p.description)});
    return out;
}

QByteArray SpokesCsv(const QList<SpokePart>& parts) {
    QByteArray out = header(kSpokeColumns);
    for (const SpokePart& p : parts)
        out += row({field(p.name), field(p.note), number(p.diameter), number(p.endDiameter),
                    number(p.modulus), number(p.density)});
    return out;
}

// Reads all parts of one kind or none: each refusal returns a fresh result with ok false, empty
// lists, and the line in both badLine and message.
PartsCsvRead ReadPartsCsv(PartKind kind, const QByteArray& bytes) {
    const auto refuse = [](int line, const QString& reason) {
        PartsCsvRead r;
        r.badLine = line;
        r.message = QStringLiteral("Line %1: %2").arg(line).arg(reason);
        return r;
    };
    // The line of a bad byte is one more than the LF bytes before it; the byte is shown as two
    // upper-case hex digits, so 0xff appears as "0xFF".
    if (const qsizetype bad = FirstNotUtf8(bytes); bad >= 0)
        return refuse(
            int(bytes.left(bad).count('\n')) + 1,
            QStringLiteral("byte 0x%1 is not UTF-8 text.")
                .arg(QString::number(uchar(bytes[bad]), 16).toUpper().rightJustified(2, QLatin1Char('0'))));
    QString text = QString::fromUtf8(bytes);
    // A leading byte order mark is dropped, so the first column name matches as written.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const Records split = splitRecords(text);
    if (split.badLine) return refuse(split.badLine, split.reason);
    // Only an empty text gives no records; a text that is one empty line gives one record, which
    // then fails for want of a name column.
    if (split.records.isEmpty()) return refuse(1, QStringLiteral("the file has no header row."));

    // known holds this kind's column names; header names outside it are passed over, so extra
    // columns are allowed and ignored.
    QSet<QString> known;
    const auto knowAll = [&known](const auto& columns) {
        for (const char* c : columns) known.insert(QString::fromLatin1(c));
    };
    switch (kind) {
        case PartKind::Rim:
            knowAll(kRimColumns);
            break;
        case PartKind::Hub:
            knowAll(kHubColumns);
            break;
        case PartKind::Spoke:
            knowAll(kSpokeColumns);
            break;
    }
    const Record& head = split.records.first();
    QHash<QString, int> columns;
    for (qsizetype c = 0; c < head.fields.size(); ++c) {
        // Header names match after trimming and lower-casing, so " Name " finds name.
        const QString name = head.fields[c].trimmed().toLower();
        if (!known.contains(name)) continue;
        // Only known columns are checked for repeats; an unknown column may appear any number of
        // times.
        if (columns.contains(name))
            return refuse(head.line, QStringLiteral("the column \"%1\" appears twice.").arg(name));
        columns.insert(name, int(c));
    }
    // name is the one required column; any other missing column reads as empty and takes its
    // default.
    if (!columns.contains(QStringLiteral("name")))
        return refuse(head.line, QStringLiteral("the column \"name\" is missing."));

    PartsCsvRead result;
    QSet<QString> names;
    for (qsizetype i = 1; i < split.records.size(); ++i) {
        const Record& rec = split.records[i];
        // Every row must have as many fields as the header, unknown columns included.
        if (rec.fields.size() != head.fields.size())
            return refuse(rec.line, QStringLiteral("the header has %1 fields, this row %2.")
                                        .arg(head.fields.size())
                                        .arg(rec.fields.size()));
        RowReader r(columns, rec.fields);
        const QString name = r.text("name").trimmed();
        if (name.isEmpty()) return refuse(rec.line, QStringLiteral("a part needs a name."));
        // Names must be unique within the file after trimming and case folding, so "Mavic" and
        // "MAVIC " clash.
        if (names.contains(name.toCaseFolded()))
            return refuse(rec.line, QStringLiteral("the name \"%1\" appears twice.").arg(name));
        names.insert(name.toCaseFolded());
        // The note is kept exactly as written, spaces included.
        const QString note = r.text("note");

        switch (kind) {
            case PartKind::Rim: {
                RimPart p;
                // Each read runs only if the one before it succeeded. refusal() therefore holds
                // the first failing column's reason, and holes is empty whenever any earlier read
                // failed.
                const auto erd = r.number("erd_mm", 0);
                // Only the offset may be negative.
                const auto offset = erd ? r.number("offset_mm", 0, true) : std::nullopt;
                const auto shrinkage = offset ? r.number("shrinkage_mm", 0) : std::nullopt;
                const auto holes = shrinkage ? r.holes() : std::nullopt;
                if (!holes) return refuse(rec.line, r.refusal());
                p.name = name;
                p.note = note;
                p.erd = *erd;
                p.offset = *offset;
                p.shrinkage = *shrinkage;
                p.holes = *holes;
                p.description = r.text("description");
                result.rims.append(p);
                break;
            }
            case PartKind::Hub: {
                HubPart p;
                // An empty position means front; the message quotes the field as written, before
                // lower-casing.
                const QString position = r.text("position").trimmed().toLower();
                if (position == QLatin1String("rear"))
                    p.rear = true;
                else if (!position.isEmpty() && position != QLatin1String("front"))
                    return refuse(rec.line, QStringLiteral("position \"%1\" is neither front nor rear.")
                                                .arg(r.text("position").trimmed()));
                const auto holes = r.holes();
                if (!holes) return refuse(rec.line, r.refusal());
                p.holes = *holes;
                // sides and values run in parallel: row k names the left and right columns for
                // values[k], with index 0 left and 1 right, as in HubPart.
                const char* const sides[3][2] = {{"left_flange_distance_mm", "right_flange_distance_mm"},
                                                 {"left_flange_diameter_mm", "right_flange_diameter_mm"},
                                                 {"left_flange_hole_mm", "right_flange_hole_mm"}};
                std::array<double, 2>* values[3] = {&p.flangeDistance, &p.flangeDiameter,
                                                    &p.flangeHoleDiameter};
                for (int k = 0; k < 3; ++k)
                    for (int s = 0; s < 2; ++s) {
                        const auto v = r.number(sides[k][s], 0);
                        if (!v) return refuse(rec.line, r.refusal());
                        (*values[k])[std::size_t(s)] = *v;
                    }
                p.description = r.text("description");
                p.name = name;
                p.note = note;
                result.hubs.append(p);
                break;
            }
            case PartKind::Spoke: {
                SpokePart p;
                const auto diameter = r.number("diameter_mm", 0);
                const auto end = diameter ? r.number("end_diameter_mm", 0) : std::nullopt;
                const auto modulus = end ? r.number("modulus", 0) : std::nullopt;
                // A missing or empty density takes SpokePart's own default rather than 0.
                const auto density = modulus ? r.number("density_g_cm3", SpokePart{}.density) : std::nullopt;
                if (!density) return refuse(rec.line, r.refusal());
                p.name = name;
                p.note = note;
                p.diameter = *diameter;
                p.endDiameter = *end;
                p.modulus = *modulus;
                p.density = *density;
                result.spokes.append(p);
                break;
            }
        }
    }
    // ok is set only after every row has been read; the lists hold the rows in file order.
    result.ok = true;
    return result;
}
