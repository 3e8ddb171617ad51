#include "file_write.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Mode bits decide, not the access test: a program run by the superuser
// would otherwise replace a file its owner has made read-only.
bool mayReplace(const QFileInfo& info) {
    const QFile::Permissions bits = info.permissions();
    const bool anyWriteBit = bits & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    return anyWriteBit && info.isWritable();
}

}  // namespace

FileWriteStatus WriteWholeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile()) return FileWriteStatus::Failed;
        if (!mayReplace(info)) return FileWriteStatus::ReadOnly;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return FileWriteStatus::Failed;
    // A write that cannot reach the disk (a full disk, a file-size limit) shows
    // only on the flush; commit alone would put a cut file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return FileWriteStatus::Failed;
    }
    return file.commit() ? FileWriteStatus::Ok : FileWriteStatus::Failed;
}
