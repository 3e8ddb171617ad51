#include "document/tension_csv.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace {

const QString kPoint = QStringLiteral(".");
const QByteArray kHeader = "round,spoke,side,tension_n,tension_kgf,deviation_pct\n";
// Far more rounds than any wheel is trued in; a later number is no round of a log.
constexpr int kMostRounds = 999;

QByteArray fixed(double value, const char* pattern) {
    return FormatPattern(value, QString::fromLatin1(pattern), kPoint).toLatin1();
}

// One decimal with its sign; none for a deviation that rounds to nothing.
QByteArray signedPercent(double value) {
    return FormatSignedPattern(value, QStringLiteral("0.0"), kPoint).toLatin1();
}

QByteArray sideLetter(TensionSide side) {
    return side == TensionSide::Left ? QByteArrayLiteral("L") : QByteArrayLiteral("R");
}

// A whole number from 1 up to most, or nothing.
std::optional<int> countOf(QStringView field, int most) {
    const QStringView text = field.trimmed();
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value < 1 || value > most) return std::nullopt;
    return value;
}

}  // namespace

QByteArray TensionCsvBytes(const TensionLog& log) {
    QByteArray out = kHeader;
    for (std::size_t r = 0; r < log.rounds.size(); ++r) {
        const TensionReadings& round = log.rounds[r];
        const SideStatistics sides[] = {SideFigures(round, TensionSide::Left, log.firstSide),
                                        SideFigures(round, TensionSide::Right, log.firstSide)};
        for (std::size_t i = 0; i < round.size(); ++i) {
            const TensionSide side = SideOfSpoke(int(i) + 1, log.firstSide);
            out += QByteArray::number(qulonglong(r + 1)) + ',' + QByteArray::number(qulonglong(i + 1)) + ',' +
                   sideLetter(side) + ',';
            if (const auto& t = round[i]) {
                out += fixed(*t, "0.0") + ',' + fixed(NewtonsToKgf(*t), "0.00") + ',';
                if (const auto d = DeviationPercent(t, sides[int(side)])) out += signedPercent(*d);
            } else {
                out += ",,";
            }
            out += '\n';
        }
    }
    return out;
}

TensionCsvRead ParseTensionCsv(const QByteArray& bytes, int spokeCount) {
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    const auto fieldsOf = [](QStringView line) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        return line.split(QLatin1Char(','));
    };
    const auto refuse = [](int line) { return TensionCsvRead{std::nullopt, line}; };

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
        if (*column >= 0) return refuse(1);
        *column = int(c);
    }
    if (spokeColumn < 0 || tensionColumn < 0) return refuse(1);

    const NumberText numbers(kPoint, nullptr);
    const int spokes = std::max(spokeCount, 0);
    TensionCsvImport result;
    // Whether each round's spoke has had its row yet.
    std::vector<std::vector<bool>> seen;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const int lineNumber = int(l) + 1;
        const QList<QStringView> fields = fieldsOf(lines[l]);
        if (fields.size() == 1 && fields[0].trimmed().isEmpty()) continue;
        if (fields.size() != header.size()) return refuse(lineNumber);
        int round = 1;
        if (roundColumn >= 0) {
            const auto r = countOf(fields[roundColumn], kMostRounds);
            if (!r) return refuse(lineNumber);
            round = *r;
        }
        const auto spoke = countOf(fields[spokeColumn], spokes);
        if (!spoke) return refuse(lineNumber);
        std::optional<double> tension;
        if (const QStringView t = fields[tensionColumn].trimmed(); !t.isEmpty()) {
            tension = numbers.userNumber(t.toString());
            if (!tension || !std::isfinite(*tension) || *tension < 0) return refuse(lineNumber);
        }
        if (sideColumn >= 0) {
            const QStringView s = fields[sideColumn].trimmed();
            if (!s.isEmpty()) {
                if (s != QLatin1String("L") && s != QLatin1String("R")) return refuse(lineNumber);
                const TensionSide side = s == QLatin1String("L") ? TensionSide::Left : TensionSide::Right;
                // The side spoke 1 has when this spoke is on that side.
                const TensionSide first = SideOfSpoke(*spoke, side);
                if (result.firstSide && *result.firstSide != first) return refuse(lineNumber);
                result.firstSide = first;
            }
        }
        if (std::size_t(round) > result.rounds.size()) {
            result.rounds.resize(std::size_t(round), TensionReadings(std::size_t(spokes)));
            seen.resize(std::size_t(round), std::vector<bool>(std::size_t(spokes)));
        }
        const std::size_t r = std::size_t(round - 1), i = std::size_t(*spoke - 1);
        if (seen[r][i]) return refuse(lineNumber);
        seen[r][i] = true;
        result.rounds[r][i] = tension;
    }
    if (result.rounds.empty()) result.rounds.emplace_back(std::size_t(spokes));
    return {std::move(result), 0};
}

QString TensionCsvRefusal(int badLine) {
    return QStringLiteral("Line %1 of the file is no tension reading of this wheel. Nothing was imported.")
        .arg(badLine);
}

// ---- Calibration tables

std::optional<std::vector<CalibrationPoint>> ParseCalibrationFile(const QByteArray& bytes) {
    const NumberText point(QStringLiteral("."), nullptr);
    std::vector<CalibrationPoint> points;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty()) continue;
        const QStringList fields = text.split(QLatin1Char(','));
        if (fields.size() != 2) return std::nullopt;
        const auto reading = point.userNumber(fields[0].trimmed());
        const auto newtons = point.userNumber(fields[1].trimmed());
        // A tension below 0 is no tension: the table would give readings no file could hold.
        if (!reading || !newtons || !std::isfinite(*reading) || !std::isfinite(*newtons) || *newtons < 0)
            return std::nullopt;
        points.push_back({*reading, *newtons});
    }
    return points;
}

QByteArray CalibrationFileBytes(const CalibrationTable& table) {
    const QString point = QStringLiteral(".");
    QByteArray bytes;
    for (const CalibrationPoint& p : table.points())
        bytes += FormatPlain(p.reading, point).toUtf8() + ',' + FormatPlain(p.newtons, point).toUtf8() + '\n';
    return bytes;
}

bool IsUsableCalibrationName(const QString& name) {
    if (name.isEmpty() || name.size() > kLongestCalibrationName || name.startsWith(QLatin1Char('.')))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
    });
}

QString CalibrationFileName(const QString& name) {
    return name + QStringLiteral(".csv");
}
