#pragma once
// Files the program writes whole (designs, build sheets, the settings file).
// Where the folder takes a new file, through a temporary file in the same
// folder that replaces the old one only when every byte is on the disk. Where
// it takes none but the file itself may be written, the file is rewritten where
// it stands, grown first, so a full disk or a file-size limit stops the write
// before any byte it held changes. Either way such a failure leaves the old
// file as it was and no new file behind.

#include <QByteArray>
#include <QString>

enum class FileWriteStatus { Ok, ReadOnly, Failed };

// A file without write permission is not replaced, whoever runs the program.
// The bytes before firstChanged are those the file holds already: a rewrite in
// place leaves them alone.
FileWriteStatus WriteWholeFile(const QString& path, const QByteArray& bytes, qint64 firstChanged = 0);
