// Parts CSV import. The first byte chooses the kind (rims, hubs, spokes), the
// rest is the file. A refused file gives no part and names a line of it; a
// file taken gives parts with a name, unique without regard to case, and
// numbers that are finite and not below 0; what it gives, exported, reads back
// as the same parts and exports again byte for byte.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cmath>
#include <cstdint>

#include "fuzz_check.h"
#include "parts/parts_csv.h"

namespace {

bool measure(double value) {
    return std::isfinite(value) && value >= 0;
}

void checkName(QSet<QString>& names, const QString& name) {
    FUZZ_CHECK(!name.isEmpty() && name == name.trimmed(), name);
    FUZZ_CHECK(!names.contains(name.toCaseFolded()), name);
    names.insert(name.toCaseFolded());
}

void check(const RimPart& p) {
    FUZZ_CHECK(measure(p.erd) && measure(p.offset) && measure(p.shrinkage), p.name);
    FUZZ_CHECK(p.holes >= 0 && p.holes <= 999, QString::number(p.holes));
}
void check(const HubPart& p) {
    FUZZ_CHECK(p.holes >= 0 && p.holes <= 999, QString::number(p.holes));
    for (const auto* side : {&p.flangeDistance, &p.flangeDiameter, &p.flangeHoleDiameter})
        FUZZ_CHECK(measure((*side)[0]) && measure((*side)[1]), p.name);
}
void check(const SpokePart& p) {
    FUZZ_CHECK(measure(p.diameter) && measure(p.endDiameter) && measure(p.modulus) && measure(p.density),
               p.name);
}

QByteArray csvOf(const QList<RimPart>& parts) {
    return RimsCsv(parts);
}
QByteArray csvOf(const QList<HubPart>& parts) {
    return HubsCsv(parts);
}
QByteArray csvOf(const QList<SpokePart>& parts) {
    return SpokesCsv(parts);
}

template <class P>
void roundTrip(PartKind kind, const QList<P>& parts, QList<P> PartsCsvRead::*list) {
    QSet<QString> names;
    for (const P& p : parts) {
        checkName(names, p.name);
        check(p);
    }
    const QByteArray once = csvOf(parts);
    const PartsCsvRead first = ReadPartsCsv(kind, once);
    FUZZ_CHECK(first.ok, first.message + QStringLiteral("\n") + QString::fromUtf8(once));
    FUZZ_CHECK(first.*list == parts, QString::fromUtf8(once));
    FUZZ_CHECK(csvOf(first.*list) == once, QString::fromUtf8(once));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const PartKind kinds[] = {PartKind::Rim, PartKind::Hub, PartKind::Spoke};
    const PartKind kind = kinds[data[0] % 3];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const PartsCsvRead read = ReadPartsCsv(kind, bytes);
    if (!read.ok) {
        FUZZ_CHECK(read.badLine >= 1 && read.badLine <= bytes.count('\n') + 1, QString::number(read.badLine));
        FUZZ_CHECK(read.message.startsWith(QStringLiteral("Line %1: ").arg(read.badLine)), read.message);
        FUZZ_CHECK(read.rims.isEmpty() && read.hubs.isEmpty() && read.spokes.isEmpty(), read.message);
        return 0;
    }
    FUZZ_CHECK(read.message.isEmpty(), read.message);
    switch (kind) {
        case PartKind::Rim:
            FUZZ_CHECK(read.hubs.isEmpty() && read.spokes.isEmpty(), QStringLiteral("other kinds"));
            roundTrip(kind, read.rims, &PartsCsvRead::rims);
            break;
        case PartKind::Hub:
            FUZZ_CHECK(read.rims.isEmpty() && read.spokes.isEmpty(), QStringLiteral("other kinds"));
            roundTrip(kind, read.hubs, &PartsCsvRead::hubs);
            break;
        case PartKind::Spoke:
            FUZZ_CHECK(read.rims.isEmpty() && read.hubs.isEmpty(), QStringLiteral("other kinds"));
            roundTrip(kind, read.spokes, &PartsCsvRead::spokes);
            break;
    }
    return 0;
}
