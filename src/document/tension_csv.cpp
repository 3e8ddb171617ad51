/*
 * Turns a wheel's tension log into CSV bytes and reads such a file back into rounds of per-spoke
 * readings; it also reads and writes calibration tables as "reading,newtons" lines. Export works
 * every figure from the tension as rounded to 0.1 N, so a file read back and written again gives
 * the same bytes. Import cuts the text before the first line that is not UTF-8 and finds columns
 * by their header names. It then checks each row in turn, refusing the whole file at the first bad
 * one and naming its line.
 */
#include "document/tension_csv.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/number_text.h"
#include "core/utf8_text.h"

namespace {

const QString kPoint = QStringLiteral(".");
// The import finds columns by name, so tension_kgf and deviation_pct are written for other
// programs and passed over on reading.
const QByteArray kHeader = "round,spoke,side,tension_n,tension_kgf,deviation_pct\n";
// Far more rounds than any wheel is trued in; a later number is no round of a log.
constexpr int kMostRounds = 999;

// Formats by a number pattern with "." as the point whatever the user's notation, as Latin-1 bytes
// for the file.
QByteArray fixed(double value, const char* pattern) {
    return FormatPattern(value, QString::fromLatin1(pattern), kPoint).toLatin1();
}

// A tension as the file gives it: to 0.1 N.
QByteArray newtonsText(double newtons) {
    return fixed(newtons, "0.0");
}

// The newtons a tension's text in the file stands for, as an import reads them.
double newtonsAsWritten(double newtons) {
    // Parses the 0.1 N text back: 1234.56 is written "1234.6" and read as 1234.6. If from_chars
    // fails, value keeps the unrounded newtons.
    const QByteArray text = newtonsText(newtons);
    double value = newtons;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

// One decimal with its sign; none for a deviation that rounds to nothing.
QByteArray signedPercent(double value) {
    return FormatSignedPattern(value, QStringLiteral("0.0"), kPoint).toLatin1();
}

QByteArray sideLetter(TensionSide side) {
    return side == TensionSide::Left ? QByteArrayLiteral("L") : QByteArrayLiteral("R");
}

// A whole number from 1 up to most, or nothing.
std::optional<int> countOf(QStringView text, int most) {
    // At most nine digits, so value stays below 1,000,000,000 and the int cannot overflow while
    // digits are added.
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    // With most at 0 every text is refused, which is how a wheel with no spokes refuses every
    // spoke number.
    if (value < 1 || value > most) return std::nullopt;
    return value;
}

// Where line (from 1) begins in the bytes.
qsizetype lineStart(const QByteArray& bytes, int line) {
    qsizetype at = 0;
    for (int l = 1; l < line; ++l) at = bytes.indexOf('\n', at) + 1;
    return at;
}

// The text of the lines before the first one that is no UTF-8, and that line (0: none).
struct Utf8Lines {
    QString text;
    int notUtf8 = 0;
};
Utf8Lines utf8Lines(const QByteArray& bytes) {
    Utf8Lines out;
    // LineNotUtf8 gives the bad line's number, or 0 when every line is UTF-8.
    out.notUtf8 = LineNotUtf8(bytes);
    // The kept text ends with the '\n' before the bad line, so splitting it leaves an empty last
    // element that stands for the bad line.
    out.text = QString::fromUtf8(out.notUtf8 ? bytes.left(lineStart(bytes, out.notUtf8)) : bytes);
    return out;
}

}  // namespace

QByteArray TensionCsvBytes(const TensionLog& log, SpokeSplit split) {
    QByteArray out = kHeader;
    for (std::size_t r = 0; r < log.rounds.size(); ++r) {
        // Every figure of a row is worked from the tensions as the file gives them, so
        // that the file read back writes the same bytes.
        TensionReadings round = log.rounds[r];
        for (auto& t : round)
            if (t) t = newtonsAsWritten(*t);
        // Indexed below by int(side), so the array follows the order of Left and Right in
        // TensionSide.
        const SideStatistics sides[] = {SideFigures(round, TensionSide::Left, log.firstSide, split),
                                        SideFigures(round, TensionSide::Right, log.firstSide, split)};
        for (std::size_t i = 0; i < round.size(); ++i) {
            const TensionSide side = SideOfSpoke(int(i) + 1, log.firstSide, split);
            out += QByteArray::number(qulonglong(r + 1)) + ',' + QByteArray::number(qulonglong(i + 1)) + ',' +
                   sideLetter(side) + ',';
            if (const auto& t = round[i]) {
                out += newtonsText(*t) + ',' + fixed(NewtonsToKgf(*t), "0.00") + ',';
                // When DeviationPercent gives nothing, the last field stays empty after its comma.
                if (const auto d = DeviationPercent(t, sides[int(side)])) out += signedPercent(*d);
            } else {
                // An unmeasured spoke gets its three fields empty: two more commas after the
                // side's.
                out += ",,";
            }
            out += '\n';
        }
    }
    return out;
}

TensionCsvRead ParseTensionCsv(const QByteArray& bytes, int spokeCount, SpokeSplit split) {
    Utf8Lines utf8 = utf8Lines(bytes);
    // A byte-order mark before the header would otherwise become part of the first column's name.
    if (utf8.text.startsWith(QChar(0xFEFF))) utf8.text.remove(0, 1);
    const QList<QStringView> lines = QStringView(utf8.text).split(QLatin1Char('\n'));
    const auto fieldsOf = [](QStringView line) {
        // Drops a CR so that files with CRLF line ends split into the same fields.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        return line.split(QLatin1Char(','));
    };
    const auto refuse = [](int line, const QString& reason) {
        return TensionCsvRead{std::nullopt, line, QStringLiteral("Line %1: %2").arg(line).arg(reason)};
    };
    const QString notUtf8 = QStringLiteral("the text is not UTF-8.");
    // The bad line is the header itself, so no columns can be known.
    if (utf8.notUtf8 == 1) return refuse(1, notUtf8);

    // The sides spoke 1 may be on, as the rows seen so far have them: bit 0 the left, bit 1 the right.
    int firstSides = 3;
    const QList<QStringView> header = fieldsOf(lines.value(0));
    int roundColumn = -1, spokeColumn = -1, sideColumn = -1, tensionColumn = -1;
    for (qsizetype c = 0; c < header.size(); ++c) {
        const QStringView name = header[c].trimmed();
        int* column = name == QLatin1String("round")       ? &roundColumn
                      : name == QLatin1String("spoke")     ? &spokeColumn
                      : name == QLatin1String("side")      ? &sideColumn
                      : name == QLatin1String("tension_n") ? &tensionColumn
                                                           : nullptr;
        if (!column) continue;
        // Unknown names leave column null and are passed over; a known name given twice would make
        // the column ambiguous.
        if (*column >= 0) return refuse(1, QStringLiteral("the column \"%1\" appears twice.").arg(name));
        *column = int(c);
    }
    for (const auto& [column, name] : {std::pair{spokeColumn, "spoke"}, {tensionColumn, "tension_n"}})
        if (column < 0)
            return refuse(1, QStringLiteral("the column \"%1\" is missing.").arg(QLatin1String(name)));

    const NumberText numbers(kPoint, nullptr);
    // A negative count is read as no spokes, so countOf refuses every spoke number.
    const int spokes = std::max(spokeCount, 0);
    TensionCsvImport result;
    // Whether each round's spoke has had its row yet.
    std::vector<std::vector<bool>> seen;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const int lineNumber = int(l) + 1;
        // Reaches the empty element that follows the cut text's last '\n'.
        if (lineNumber == utf8.notUtf8) return refuse(lineNumber, notUtf8);
        const QList<QStringView> fields = fieldsOf(lines[l]);
        // Skips blank lines, including the empty element after a final '\n'.
        if (fields.size() == 1 && fields[0].trimmed().isEmpty()) continue;
        if (fields.size() != header.size())
            return refuse(lineNumber, QStringLiteral("the header has %1 fields, this row %2.")
                                          .arg(header.size())
                                          .arg(fields.size()));
        // Without a round column every row belongs to round 1.
        int round = 1;
        if (roundColumn >= 0) {
            const QStringView text = fields[roundColumn].trimmed();
            const auto r = countOf(text, kMostRounds);
            if (!r)
                return refuse(lineNumber, QStringLiteral("round \"%1\" is not a whole number from 1 to %2.")
                                              .arg(text.toString(), QString::number(kMostRounds)));
            round = *r;
        }
        const QStringView spokeText = fields[spokeColumn].trimmed();
        const auto spoke = countOf(spokeText, spokes);
        if (!spoke)
            return refuse(lineNumber,
                          spokes == 0
                              ? QStringLiteral("spoke \"%1\": the wheel has no spokes.").arg(spokeText)
                              : QStringLiteral("spoke \"%1\" is not a whole number from 1 to %2.")
                                    .arg(spokeText.toString(), QString::number(spokes)));
        std::optional<double> tension;
        if (const QStringView t = fields[tensionColumn].trimmed(); !t.isEmpty()) {
            tension = numbers.userNumber(t.toString());
            if (!tension || !std::isfinite(*tension))
                return refuse(lineNumber, QStringLiteral("tension_n \"%1\" is not a number.").arg(t));
            if (*tension < 0) return refuse(lineNumber, QStringLiteral("tension_n %1 is below 0.").arg(t));
            if (*tension > kMostSpokeTension)
                return refuse(lineNumber,
                              QStringLiteral("tension_n %1 is beyond %2 N, more than any spoke carries.")
                                  .arg(t.toString(), numbers.plain(kMostSpokeTension)));
        }
        if (sideColumn >= 0) {
            const QStringView s = fields[sideColumn].trimmed();
            if (!s.isEmpty()) {
                if (s != QLatin1String("L") && s != QLatin1String("R"))
                    return refuse(lineNumber, QStringLiteral("side \"%1\" is neither L nor R.").arg(s));
                // Anything else has already been refused, so only "L" and "R" reach here.
                const TensionSide side = s == QLatin1String("L") ? TensionSide::Left : TensionSide::Right;
                // The sides spoke 1 may have when this spoke is on that side.
                int fits = 0;
                for (const TensionSide first : {TensionSide::Left, TensionSide::Right})
                    if (SideOfSpoke(*spoke, first, split) == side) fits |= 1 << int(first);
                if ((firstSides & fits) == 0)
                    return refuse(
                        lineNumber,
                        QStringLiteral("side %1 of spoke %2 does not alternate with the sides above.")
                            .arg(s)
                            .arg(*spoke));
                firstSides &= fits;
                // firstSide is set only once the rows leave a single side; a fits of 3 teaches
                // nothing.
                if (firstSides != 3)
                    result.firstSide = firstSides == 1 ? TensionSide::Left : TensionSide::Right;
            }
        }
        if (std::size_t(round) > result.rounds.size()) {
            // Reaching round 5 first adds rounds 1 to 4 as well, each with unmeasured spokes, so
            // rows may come in any order.
            result.rounds.resize(std::size_t(round), TensionReadings(std::size_t(spokes)));
            seen.resize(std::size_t(round), std::vector<bool>(std::size_t(spokes)));
        }
        const std::size_t r = std::size_t(round - 1), i = std::size_t(*spoke - 1);
        // A second row for the same spoke and round would overwrite the first reading.
        if (seen[r][i])
            return refuse(lineNumber,
                          QStringLiteral("spoke %1 of round %2 appears twice.").arg(*spoke).arg(round));
        seen[r][i] = true;
        result.rounds[r][i] = tension;
    }
    // A file with a header and no rows still gives one round, every spoke unmeasured.
    if (result.rounds.empty()) result.rounds.emplace_back(std::size_t(spokes));
    // badLine 0 and an empty message mark success.
    return {std::move(result), 0, QString()};
}

// ---- Calibration tables

CalibrationFileRead ParseCalibrationFile(const QByteArray& bytes) {
    const NumberText point(kPoint, nullptr);
    const Utf8Lines utf8 = utf8Lines(bytes);
    const QList<QStringView> lines = QStringView(utf8.text).split(QLatin1Char('\n'));
    const auto refuse = [](const QString& why) { return CalibrationFileRead{std::nullopt, why}; };
    std::vector<CalibrationPoint> points;
    // No header here: every line from the first is a point.
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const int lineNumber = int(l) + 1;
        if (lineNumber == utf8.notUtf8)
            return refuse(QStringLiteral("line %1 is not UTF-8 text").arg(lineNumber));
        const QStringView text = lines[l].trimmed();
        if (text.isEmpty()) continue;
        const QList<QStringView> fields = text.split(QLatin1Char(','));
        // A line with other than two fields gets no numbers and is refused below.
        const auto reading =
            fields.size() == 2 ? point.userNumber(fields[0].trimmed().toString()) : std::nullopt;
        const auto newtons =
            fields.size() == 2 ? point.userNumber(fields[1].trimmed().toString()) : std::nullopt;
        if (!reading || !newtons || !std::isfinite(*reading) || !std::isfinite(*newtons))
            return refuse(
                QStringLiteral("line %1 is not a reading, a comma and a tension in N").arg(lineNumber));
        // A tension below 0 is no tension: the table would give readings no file could hold.
        if (*newtons < 0) return refuse(QStringLiteral("line %1: the tension is below 0").arg(lineNumber));
        if (*newtons > kMostSpokeTension)
            return refuse(QStringLiteral("line %1: the tension is beyond %2 N")
                              .arg(lineNumber)
                              .arg(point.plain(kMostSpokeTension)));
        // Only readings that are exactly equal count as the same.
        if (std::any_of(points.begin(), points.end(),
                        [&](const CalibrationPoint& p) { return p.reading == *reading; }))
            return refuse(QStringLiteral("line %1: the reading %2 appears twice")
                              .arg(lineNumber)
                              .arg(fields[0].trimmed()));
        points.push_back({*reading, *newtons});
    }
    // A table needs at least two points, so one point or an empty file is refused.
    if (points.size() < 2) return refuse(QStringLiteral("fewer than two points"));
    return {std::move(points), QString()};
}

QByteArray CalibrationFileBytes(const CalibrationTable& table) {
    QByteArray bytes;
    // Points are written in the order table.points() gives them, each on a line ending in LF.
    for (const CalibrationPoint& p : table.points())
        bytes +=
            FormatPlain(p.reading, kPoint).toUtf8() + ',' + FormatPlain(p.newtons, kPoint).toUtf8() + '\n';
    return bytes;
}

bool IsUsableCalibrationName(const QString& name) {
    // A leading dot is refused along with empty names and names longer than
    // kLongestCalibrationName.
    if (name.isEmpty() || name.size() > kLongestCalibrationName || name.startsWith(QLatin1Char('.')))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        // Code points below 0x20 are control characters.
        return c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
    });
}

QString CalibrationFileName(const QString& name) {
    // The stored name has no extension; the file's is always ".csv".
    return name + QStringLiteral(".csv");
}
