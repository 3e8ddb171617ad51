#include "document/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>

#include "document/file_write.h"

namespace {

constexpr int kBufferChars = 50;  // the reader's buffer: 49 characters and the end mark

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Bytes of a name as the file holds it: blanks around it do not count.
QByteArray trimmedBytes(const char* d, qsizetype from, qsizetype to) {
    while (from < to && isBlank(d[from])) ++from;
    while (to > from && isBlank(d[to - 1])) --to;
    return QByteArray(d + from, to - from);
}

QByteArray foldedName(const QString& name) {
    // Trimmed and folded in the one copy the conversion makes.
    QByteArray utf8 = name.toUtf8();
    qsizetype from = 0, to = utf8.size();
    while (from < to && isBlank(utf8[from])) ++from;
    while (to > from && isBlank(utf8[to - 1])) --to;
    utf8.truncate(to);
    utf8.remove(0, from);
    for (char& c : utf8) c = fold(c);
    return utf8;
}

quint32 nameHash(const char* d, qsizetype n) {
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) h = (h ^ quint8(fold(d[i]))) * 16777619u;
    return h;
}

bool sameFolded(const char* d, qsizetype n, const QByteArray& foldedName) {
    if (n != foldedName.size()) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (fold(d[i]) != foldedName[i]) return false;
    return true;
}

QString trimBlanks(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && (s[from] == u' ' || s[from] == u'\t')) ++from;
    while (to > from && (s[to - 1] == u' ' || s[to - 1] == u'\t')) --to;
    return s.mid(from, to - from);
}

// What comes back through the 50-character buffer.
QString clip(const QString& value) {
    qsizetype n = std::min<qsizetype>(value.size(), kBufferChars - 1);
    if (n > 0 && n < value.size() && value[n - 1].isHighSurrogate()) --n;  // never half a character
    return trimBlanks(value.left(n));
}

// One line: [start, end) is its text, next is where the following line starts.
// CR LF, LF and a lone CR all end a line; any other byte, NUL too, is text.
struct Line {
    qsizetype start = 0, end = 0, next = 0;
    bool terminated() const { return next > end; }
};

Line lineAt(const QByteArray& data, qsizetype start) {
    const char* d = data.constData();
    const qsizetype n = data.size();
    qsizetype e = start;
    while (e < n && d[e] != '\n' && d[e] != '\r') ++e;
    qsizetype next = e;
    if (next < n) next += (d[next] == '\r' && next + 1 < n && d[next + 1] == '\n') ? 2 : 1;
    return {start, e, next};
}

// Walks the lines of a range with two cached memchr searches, so that a long
// file costs one pass whatever its line ends.
class LineWalker {
  public:
    LineWalker(const QByteArray& data, qsizetype from, qsizetype to)
        : d_(data.constData()), n_(to), pos_(from) {}
    bool next(Line& line) {
        if (pos_ >= n_) return false;
        const qsizetype e = std::min(find('\r', cr_), find('\n', lf_));
        qsizetype next = e;
        if (next < n_) next += (d_[next] == '\r' && next + 1 < n_ && d_[next + 1] == '\n') ? 2 : 1;
        line = {pos_, e, next};
        pos_ = next;
        return true;
    }

  private:
    qsizetype find(char c, qsizetype& cache) {
        if (cache < pos_) {
            const void* p = std::memchr(d_ + pos_, c, size_t(n_ - pos_));
            cache = p ? static_cast<const char*>(p) - d_ : n_;
        }
        return cache;
    }
    const char* d_;
    qsizetype n_, pos_, cr_ = -1, lf_ = -1;
};

struct KeyParts {
    qsizetype nameStart, nameEnd, equals, valueStart, valueEnd;
};

// "name = value": the first "=" splits it; blanks around both halves do not
// count. Section headers and ";" comments are no keys, nor is "=value".
bool parseKey(const QByteArray& data, const Line& line, KeyParts& k) {
    const char* d = data.constData();
    qsizetype s = line.start;
    while (s < line.end && isBlank(d[s])) ++s;
    if (s == line.end || d[s] == '[' || d[s] == ';') return false;
    const void* eq = std::memchr(d + s, '=', size_t(line.end - s));
    if (!eq) return false;
    k.nameStart = s;
    k.equals = static_cast<const char*>(eq) - d;
    k.nameEnd = k.equals;
    while (k.nameEnd > s && isBlank(d[k.nameEnd - 1])) --k.nameEnd;
    if (k.nameEnd == s) return false;
    k.valueStart = k.equals + 1;
    k.valueEnd = line.end;
    while (k.valueStart < k.valueEnd && isBlank(d[k.valueStart])) ++k.valueStart;
    while (k.valueEnd > k.valueStart && isBlank(d[k.valueEnd - 1])) --k.valueEnd;
    return true;
}

// "[name]"; a header that lost its "]" still names its section, so that its
// keys are found and edited where they stand instead of a copy being appended.
bool parseHeader(const QByteArray& data, const Line& line, qsizetype& nameStart, qsizetype& nameEnd) {
    const char* d = data.constData();
    qsizetype s = line.start;
    while (s < line.end && isBlank(d[s])) ++s;
    if (s == line.end || d[s] != '[') return false;
    ++s;
    const void* close = std::memchr(d + s, ']', size_t(line.end - s));
    qsizetype e = close ? static_cast<const char*>(close) - d : line.end;
    while (s < e && isBlank(d[s])) ++s;
    while (e > s && isBlank(d[e - 1])) --e;
    nameStart = s;
    nameEnd = e;
    return true;
}

bool hasAny(const QString& text, const char* chars) {
    for (const char* c = chars; *c; ++c)
        if (text.contains(QLatin1Char(*c))) return true;
    return text.contains(QChar(u'\0'));
}

}  // namespace

struct IniFile::Section {
    struct Key {
        quint32 hash;
        qsizetype lineStart;
    };
    qsizetype nameStart = 0, nameEnd = 0;  // the name as the file spells it
    qsizetype headerStart = 0, bodyStart = 0, end = 0;
    // In file order, made when the section is first asked for: a deque grows
    // without copying what a long section holds.
    mutable std::unique_ptr<std::deque<Key>> keys;
};

IniFile::IniFile(QString path) : path_(std::move(path)) {
    load();
}

IniFile::IniFile(QString path, QByteArray loaded) : path_(std::move(path)), data_(std::move(loaded)) {
    state_ = State::Loaded;
    indexSections();
}

IniFile::~IniFile() = default;

void IniFile::load() {
    data_.clear();
    sections_.clear();
    sectionFound_.clear();
    firstChanged_ = -1;
    const QFileInfo info(path_);
    loadedSize_ = info.exists() ? info.size() : -1;
    loadedTime_ = info.exists() ? info.lastModified() : QDateTime();
    if (!info.exists()) {
        state_ = State::Missing;
        return;
    }
    QFile f(path_);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        state_ = State::Unreadable;
        return;
    }
    data_ = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        data_.clear();
        state_ = State::Unreadable;
        return;
    }
    state_ = State::Loaded;
    indexSections();
}

void IniFile::indexSections() {
    // Only lines that start with "[" matter here: jump from one "[" to the next
    // instead of walking every line of a long file.
    const char* d = data_.constData();
    const qsizetype n = data_.size();
    for (qsizetype pos = 0; pos < n;) {
        const void* bracket = std::memchr(d + pos, '[', size_t(n - pos));
        if (!bracket) break;
        const qsizetype at = static_cast<const char*>(bracket) - d;
        qsizetype start = at;
        while (start > 0 && isBlank(d[start - 1])) --start;
        if (start > 0 && d[start - 1] != '\n' && d[start - 1] != '\r') {
            pos = at + 1;
            continue;
        }
        const Line line = lineAt(data_, start);
        pos = line.next;
        qsizetype nameStart = 0, nameEnd = 0;
        if (!parseHeader(data_, line, nameStart, nameEnd)) continue;
        if (!sections_.empty()) sections_.back().end = line.start;
        Section& s = sections_.emplace_back();
        s.nameStart = nameStart;
        s.nameEnd = nameEnd;
        s.headerStart = line.start;
        s.bodyStart = line.next;
        s.end = n;
    }
}

int IniFile::sectionIndex(const QByteArray& folded) const {
    const auto known = sectionFound_.constFind(folded);
    if (known != sectionFound_.constEnd()) return *known;
    int found = -1;
    for (size_t i = 0; i < sections_.size() && found < 0; ++i)
        if (sameFolded(data_.constData() + sections_[i].nameStart,
                       sections_[i].nameEnd - sections_[i].nameStart, folded))
            found = int(i);
    sectionFound_.insert(folded, found);
    return found;
}

void IniFile::indexKeys(const Section& s) const {
    if (s.keys) return;
    s.keys = std::make_unique<std::deque<Section::Key>>();
    LineWalker walk(data_, s.bodyStart, s.end);
    Line line;
    KeyParts k{};
    while (walk.next(line))
        if (parseKey(data_, line, k))
            s.keys->push_back(
                {nameHash(data_.constData() + k.nameStart, k.nameEnd - k.nameStart), line.start});
}

qsizetype IniFile::findKeyLine(const Section& s, const QByteArray& foldedKey) const {
    indexKeys(s);
    const quint32 h = nameHash(foldedKey.constData(), foldedKey.size());
    for (const Section::Key& entry : *s.keys) {
        if (entry.hash != h) continue;
        KeyParts parts{};
        if (parseKey(data_, lineAt(data_, entry.lineStart), parts) &&
            sameFolded(data_.constData() + parts.nameStart, parts.nameEnd - parts.nameStart, foldedKey))
            return entry.lineStart;
    }
    return -1;
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const {
    if (state_ == State::Unreadable) return clip(defaultValue);
    const int index = sectionIndex(foldedName(section));
    const qsizetype at = index < 0 ? -1 : findKeyLine(sections_[size_t(index)], foldedName(key));
    if (at < 0) return clip(defaultValue);
    KeyParts parts{};
    parseKey(data_, lineAt(data_, at), parts);
    // The value is handed over as C text: a NUL ends it.
    const char* v = data_.constData() + parts.valueStart;
    qsizetype n = parts.valueEnd - parts.valueStart;
    if (const void* nul = std::memchr(v, '\0', size_t(n))) n = static_cast<const char*>(nul) - v;
    return clip(QString::fromUtf8(v, n));
}

QByteArray IniFile::lineEndBefore(qsizetype pos) const {
    const char* d = data_.constData();
    for (qsizetype i = pos - 1; i >= 0; --i) {
        if (d[i] == '\r') return QByteArrayLiteral("\r");
        if (d[i] == '\n')
            return (i > 0 && d[i - 1] == '\r') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    }
    return QByteArrayLiteral("\n");  // a file of one line, or a new one
}

void IniFile::replace(int section, qsizetype pos, qsizetype removed, const QByteArray& text) {
    data_.replace(pos, removed, text);
    firstChanged_ = firstChanged_ < 0 ? pos : std::min(firstChanged_, pos);
    const qsizetype delta = text.size() - removed;
    if (delta == 0) return;
    // Offsets behind the edit move with it; nothing is parsed again.
    Section& edited = sections_[size_t(section)];
    edited.end += delta;
    if (edited.keys)
        for (Section::Key& k : *edited.keys)
            if (k.lineStart > pos) k.lineStart += delta;
    for (size_t i = size_t(section) + 1; i < sections_.size(); ++i) {
        Section& s = sections_[i];
        s.headerStart += delta;
        s.nameStart += delta;
        s.nameEnd += delta;
        s.bodyStart += delta;
        s.end += delta;
        if (s.keys)
            for (Section::Key& k : *s.keys) k.lineStart += delta;
    }
}

void IniFile::apply(const Edit& e) {
    const int index = sectionIndex(foldedName(e.section));
    if (index < 0) {
        appendSection(e);
        return;
    }
    Section& s = sections_[size_t(index)];
    const QByteArray value = e.value.toUtf8();
    const qsizetype at = findKeyLine(s, foldedName(e.key));
    if (at >= 0) {
        // Only the value changes: the key keeps its spelling and its blanks.
        const Line line = lineAt(data_, at);
        KeyParts parts{};
        parseKey(data_, line, parts);
        qsizetype from = parts.valueStart, to = parts.valueEnd;
        if (from == to) {
            from = parts.equals + 1;
            to = line.end;
        }
        if (QByteArrayView(data_).sliced(from, to - from) != QByteArrayView(value))
            replace(index, from, to - from, value);
        return;
    }
    // A new key goes after the section's last key, with that line's line end.
    const QByteArray keyUtf8 = e.key.toUtf8();
    const QByteArray name = trimmedBytes(keyUtf8.constData(), 0, keyUtf8.size());
    const QByteArray text = name + '=' + value;
    const Line after = lineAt(data_, s.keys->empty() ? s.headerStart : s.keys->back().lineStart);
    qsizetype lineStart = 0;
    if (after.terminated()) {
        lineStart = after.next;
        replace(index, after.next, 0, text + data_.mid(after.end, after.next - after.end));
    } else {
        const QByteArray eol = lineEndBefore(after.start);
        lineStart = after.end + eol.size();
        replace(index, after.end, 0, eol + text);
    }
    s.keys->push_back({nameHash(name.constData(), name.size()), lineStart});
}

void IniFile::appendSection(const Edit& e) {
    const QByteArray sectionUtf8 = e.section.toUtf8(), keyUtf8 = e.key.toUtf8();
    const QByteArray name = trimmedBytes(sectionUtf8.constData(), 0, sectionUtf8.size());
    const QByteArray key = trimmedBytes(keyUtf8.constData(), 0, keyUtf8.size());
    const qsizetype n = data_.size();
    const bool endsWithLineEnd = n > 0 && (data_.endsWith('\n') || data_.endsWith('\r'));
    // The file's last line end, or for a last line without one the nearest
    // before it; the file keeps ending the way it ended.
    const QByteArray eol = lineEndBefore(n);
    const QByteArray header = '[' + name + ']';
    const QByteArray line = key + '=' + e.value.toUtf8();
    const bool unterminated = n > 0 && !endsWithLineEnd;
    const QByteArray text = unterminated ? eol + header + eol + line : header + eol + line + eol;

    Section s;
    s.headerStart = n + (unterminated ? eol.size() : 0);
    s.bodyStart = s.headerStart + header.size() + eol.size();
    data_.append(text);
    s.end = data_.size();
    s.keys = std::make_unique<std::deque<Section::Key>>();
    s.keys->push_back({nameHash(key.constData(), key.size()), s.bodyStart});
    if (!sections_.empty()) sections_.back().end = s.headerStart;
    firstChanged_ = firstChanged_ < 0 ? n : std::min(firstChanged_, n);
    s.nameStart = s.headerStart + 1;
    s.nameEnd = s.nameStart + name.size();
    sectionFound_.insert(foldedName(e.section), int(sections_.size()));
    sections_.push_back(std::move(s));
}

bool IniFile::set(const QString& section, const QString& key, const QString& value) {
    if (state_ == State::Unreadable) return false;
    // Nothing the caller passes may start a line or a section of its own.
    if (hasAny(section, "\r\n]") || hasAny(key, "\r\n=") || hasAny(value, "\r\n")) return false;
    const QString name = trimBlanks(key);
    if (name.isEmpty() || name.startsWith(u'[') || name.startsWith(u';')) return false;
    Edit e{section, key, value};
    apply(e);
    pending_.push_back(std::move(e));
    return true;
}

bool IniFile::changedOnDisk() const {
    const QFileInfo info(path_);
    if (!info.exists()) return loadedSize_ != -1;
    return info.size() != loadedSize_ || info.lastModified() != loadedTime_;
}

bool IniFile::save() {
    if (pending_.empty()) return true;
    if (changedOnDisk()) {
        // Another writer was here since the load: keep its values, repeat ours.
        load();
        if (state_ == State::Unreadable) return false;
        for (const Edit& e : pending_) apply(e);
    }
    if (state_ == State::Unreadable) return false;
    if (firstChanged_ >= 0 && !writeToDisk()) return false;
    pending_.clear();
    firstChanged_ = -1;
    const QFileInfo info(path_);
    loadedSize_ = info.exists() ? info.size() : -1;
    loadedTime_ = info.exists() ? info.lastModified() : QDateTime();
    if (info.exists()) state_ = State::Loaded;
    return true;
}

bool IniFile::writeToDisk() {
    // An in-place rewrite (a folder that takes no new file) starts at the first changed byte.
    return WriteWholeFile(path_, data_, firstChanged_) == FileWriteStatus::Ok;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
    return set(section, key, value) && save();
}

QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& file) {
    return IniFile(file).read(section, key, defaultValue);
}

bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& file) {
    return IniFile(file).write(section, key, value);
}
