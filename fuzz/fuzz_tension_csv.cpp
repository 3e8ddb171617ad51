// Tension CSV import. The first byte is the wheel's spoke count, the rest the
// file. A refused file hands back nothing and names a line of it; a file
// taken gives every round of the wheel's spokes, each tension from 0 to the
// most a spoke carries; what it gives, exported, imports and exports again
// byte for byte.

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>

#include "document/tension_csv.h"
#include "fuzz_check.h"

namespace {

TensionLog logOf(const TensionCsvImport& read) {
    TensionLog log;
    log.rounds = read.rounds;
    log.firstSide = read.firstSide.value_or(TensionSide::Left);
    return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int spokes = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const TensionCsvRead read = ParseTensionCsv(bytes, spokes);
    if (!read.log) {
        FUZZ_CHECK(read.badLine >= 1 && read.badLine <= bytes.count('\n') + 1, QString::number(read.badLine));
        return 0;
    }
    FUZZ_CHECK(!read.log->rounds.empty(), QStringLiteral("no round"));
    for (const TensionReadings& round : read.log->rounds) {
        FUZZ_CHECK(round.size() == std::size_t(spokes), QString::number(round.size()));
        for (const auto& t : round)
            FUZZ_CHECK(!t || (*t >= 0 && *t <= kMostSpokeTension), QString::number(*t));
    }
    // The export rounds to its decimals once and works every figure from what it
    // writes: imported again it writes the same bytes.
    const QByteArray once = TensionCsvBytes(logOf(*read.log));
    const TensionCsvRead first = ParseTensionCsv(once, spokes);
    FUZZ_CHECK(first.log, QString::fromUtf8(once));
    const QByteArray twice = TensionCsvBytes(logOf(*first.log));
    FUZZ_CHECK(twice == once, QString::fromUtf8(twice));
    const TensionCsvRead second = ParseTensionCsv(twice, spokes);
    FUZZ_CHECK(second.log && second.log->rounds == first.log->rounds, QString::fromUtf8(twice));
    return 0;
}
