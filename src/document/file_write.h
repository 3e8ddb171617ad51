#pragma once
// Files the program writes whole (designs, build sheets): through a temporary
// file in the same folder that replaces the old one only when every byte is
// on the disk, so a failure leaves no partial file and the old one as it was.

#include <QByteArray>
#include <QString>

enum class FileWriteStatus { Ok, ReadOnly, Failed };

// A file without write permission is not replaced, whoever runs the program.
FileWriteStatus WriteWholeFile(const QString& path, const QByteArray& bytes);
