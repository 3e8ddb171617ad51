// The settings file: any bytes as the file, every key in it read, then one
// write of a section, key and value taken from the input. The program owns
// only the value it writes: every other line survives byte for byte, and the
// value reads back. The edits are checked on the bytes for every input; one
// input in kDiskEvery also goes through the disk, load and save, since a real
// save costs as much as a hundred edits.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "document/ini_file.h"
#include "fuzz_check.h"

namespace {

constexpr std::uint32_t kDiskEvery = 16;

// Views into the file's bytes: the checks below allocate nothing per line.
struct Line {
    QByteArrayView text, end;
};

std::vector<Line> linesOf(const QByteArray& d) {
    std::vector<Line> lines;
    lines.reserve(std::size_t(QByteArrayView(d).count('\n') + QByteArrayView(d).count('\r') + 1));
    qsizetype i = 0;
    while (i < d.size()) {
        qsizetype e = i;
        while (e < d.size() && d[e] != '\r' && d[e] != '\n') ++e;
        qsizetype next = e;
        if (next < d.size()) next += (d[next] == '\r' && next + 1 < d.size() && d[next + 1] == '\n') ? 2 : 1;
        lines.push_back({QByteArrayView(d).sliced(i, e - i), QByteArrayView(d).sliced(e, next - e)});
        i = next;
    }
    return lines;
}

bool sameLine(const Line& a, const Line& b) {
    return a.text == b.text && a.end == b.end;
}

// What a read gives back: 49 characters at most, blanks around it trimmed.
QString clipped(const QString& value) {
    qsizetype n = std::min<qsizetype>(value.size(), 49);
    if (n > 0 && n < value.size() && value[n - 1].isHighSurrogate()) --n;
    QString s = value.left(n);
    while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t')) s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\t')) s.chop(1);
    return s;
}

bool mayStand(const QString& section, const QString& key, const QString& value) {
    const auto hasAny = [](const QString& t, const char* chars) {
        for (const char* c = chars; *c; ++c)
            if (t.contains(QLatin1Char(*c))) return true;
        return t.contains(QChar(u'\0'));
    };
    if (hasAny(section, "\r\n]") || hasAny(key, "\r\n=") || hasAny(value, "\r\n")) return false;
    QString trimmed = key;
    while (!trimmed.isEmpty() && (trimmed.front() == u' ' || trimmed.front() == u'\t')) trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == u' ' || trimmed.back() == u'\t')) trimmed.chop(1);
    return !trimmed.isEmpty() && !trimmed.startsWith(u'[') && !trimmed.startsWith(u';');
}

const QString& folder() {
    static const QString dir = [] {
        QByteArray base = qgetenv("TMPDIR");
        if (QDir(QStringLiteral("/dev/shm")).exists()) base = "/dev/shm";
        if (base.isEmpty()) base = "/tmp";
        QByteArray pattern = base + "/lacetrove-fuzz-XXXXXX";
        const QString made = QString::fromLocal8Bit(mkdtemp(pattern.data()));
        std::atexit([] { QDir(folder()).removeRecursively(); });
        return made;
    }();
    return dir;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate), path);
    FUZZ_CHECK(f.write(bytes) == bytes.size(), path);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly), path);
    return f.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string s = in.ConsumeRandomLengthString(40);
    const std::string k = in.ConsumeRandomLengthString(40);
    const std::string v = in.ConsumeRandomLengthString(80);
    const std::string file = in.ConsumeRemainingBytesAsString();
    const QString section = QString::fromUtf8(s.data(), qsizetype(s.size()));
    const QString key = QString::fromUtf8(k.data(), qsizetype(k.size()));
    const QString value = QString::fromUtf8(v.data(), qsizetype(v.size()));
    const QByteArray before(file.data(), qsizetype(file.size()));

    // Which inputs go through the disk follows from their bytes, so a finding replays.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    const bool onDisk = hash % kDiskEvery == 0;

    const QString path = folder() + QStringLiteral("/settings.ini");
    std::optional<IniFile> loaded;
    if (onDisk) {
        writeFile(path, before);
        loaded.emplace(path);
        FUZZ_CHECK(loaded->bytes() == before, path);
    } else {
        loaded.emplace(path, before);
    }
    IniFile& ini = *loaded;
    FUZZ_CHECK(ini.state() == IniFile::State::Loaded, path);

    // Every key of the file, under the section it stands in.
    QString current;
    int reads = 0;
    for (const Line& line : linesOf(before)) {
        if (++reads > 300) break;
        QString text = QString::fromUtf8(line.text);
        const QStringView bare = QStringView(text).trimmed();
        if (bare.startsWith(u'[')) {
            current = bare.mid(1).toString().section(u']', 0, 0);
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (eq <= 0) continue;
        text.truncate(eq);  // the key's name, in place
        const QString got = ini.read(current, text, QStringLiteral("?default?"));
        FUZZ_CHECK(got.size() <= 49 && got == clipped(got), got);
    }

    // One write.
    const bool allowed = mayStand(section, key, value);
    const bool set = ini.set(section, key, value);
    FUZZ_CHECK(set == allowed, QStringLiteral("[%1] %2=%3 set: %4").arg(section, key, value).arg(set));
    if (!set) {
        FUZZ_CHECK(ini.bytes() == before, QStringLiteral("a refused write changed the bytes"));
        return 0;
    }
    const QByteArray after = ini.bytes();

    // Lines the same at both ends; what is left between them is the edit.
    const std::vector<Line> a = linesOf(before), b = linesOf(after);
    size_t head = 0;
    while (head < a.size() && head < b.size() && sameLine(a[head], b[head])) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           sameLine(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    const size_t removed = a.size() - head - tail, added = b.size() - head - tail;
    // Built only when a check fails.
    const auto where = [&] {
        return QStringLiteral("[%1] %2=%3 lines %4: -%5 +%6")
            .arg(section, key, value)
            .arg(head)
            .arg(removed)
            .arg(added);
    };
    if (removed == 0 && added == 0) {
        // The value already stood there: nothing is written.
        FUZZ_CHECK(after == before, where());
    } else if (removed == 1 && added == 1 && a[head].text.indexOf('=') >= 0) {
        // A value replaced: the line up to its "=" and its line end stay.
        const Line& old = a[head];
        const Line& now = b[head];
        const qsizetype eq = old.text.indexOf('=');
        FUZZ_CHECK(
            now.text.size() > eq && now.text.first(eq + 1) == old.text.first(eq + 1) && now.end == old.end,
            where());
    } else if (removed == 1) {
        // The file's last line had no line end: it gets one, lines follow.
        FUZZ_CHECK(head + 1 == a.size() && a[head].end.isEmpty() && added >= 2 &&
                       b[head].text == a[head].text && !b[head].end.isEmpty(),
                   where());
    } else {
        FUZZ_CHECK(removed == 0 && added >= 1 && added <= 2, where());
    }

    // The write reaches the disk whole, and the value reads back.
    if (onDisk) {
        FUZZ_CHECK(ini.save(), where());
        FUZZ_CHECK(readFile(path) == after, where());
    }
    // The file holds the value without the blanks before it; 49 characters are cut from there.
    QString stored = value;
    while (!stored.isEmpty() && (stored.front() == u' ' || stored.front() == u'\t')) stored.remove(0, 1);
    const QString back = onDisk ? IniFile(path).read(section, key, QStringLiteral("?default?"))
                                : IniFile(path, after).read(section, key, QStringLiteral("?default?"));
    FUZZ_CHECK(back == clipped(stored),
               where() + QStringLiteral("\n  read back: [%1] (%2 characters)\n  expected:  [%3] (%4)")
                             .arg(back)
                             .arg(back.size())
                             .arg(clipped(stored))
                             .arg(clipped(stored).size()));
    return 0;
}
