#include "document/file_write.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace {

// Mode bits decide, not the access test alone: a program run by the superuser
// would otherwise write a file or folder its owner has made read-only.
bool writableByMode(const QFileInfo& info) {
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isWritable() && (info.permissions() & anyWrite);
}

// nullopt when the folder takes no temporary file after all.
std::optional<FileWriteStatus> replaceFile(const QString& path, const QByteArray& bytes,
                                           const QFileInfo& old) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return std::nullopt;
    // The owner's, group's and others' bits as they were; Qt's "user" bits
    // would map this process's rights onto the owner's.
    constexpr auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    if (old.exists()) out.setPermissions(old.permissions() & ~user);
    // A write that cannot reach the disk (a full disk, a file-size limit) shows
    // only on the flush; commit alone would put a cut file in place of the old one.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        return FileWriteStatus::Failed;
    }
    return out.commit() ? FileWriteStatus::Ok : FileWriteStatus::Failed;
}

FileWriteStatus rewriteInPlace(const QString& path, const QByteArray& bytes, qint64 firstChanged) {
    QFile out(path);
    if (!out.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return FileWriteStatus::Failed;
    const qint64 oldSize = out.size();
    const qint64 newSize = bytes.size();
    if (newSize > oldSize) {
        // The bytes beyond the old end go first: a full disk or a file-size
        // limit then stops the write before any byte the file held changes.
        const qint64 grown = newSize - oldSize;
        if (!out.seek(oldSize) || out.write(bytes.constData() + oldSize, grown) != grown) {
            out.resize(oldSize);
            return FileWriteStatus::Failed;
        }
    }
    const qint64 from = std::max<qint64>(firstChanged, 0), to = std::min(oldSize, newSize);
    if (from < to && (!out.seek(from) || out.write(bytes.constData() + from, to - from) != to - from))
        return FileWriteStatus::Failed;
    return newSize >= oldSize || out.resize(newSize) ? FileWriteStatus::Ok : FileWriteStatus::Failed;
}

}  // namespace

FileWriteStatus WriteWholeFile(const QString& path, const QByteArray& bytes, qint64 firstChanged) {
    const QFileInfo file(path);
    const bool exists = file.exists();
    if (exists && !file.isFile()) return FileWriteStatus::Failed;
    // A read-only file stays as it is, even where the folder would let it be replaced.
    if (exists && !writableByMode(file)) return FileWriteStatus::ReadOnly;
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && writableByMode(folder)) {
        if (const std::optional<FileWriteStatus> replaced = replaceFile(path, bytes, file)) return *replaced;
    }
    if (!exists) return FileWriteStatus::Failed;
    return rewriteInPlace(path, bytes, firstChanged);
}
