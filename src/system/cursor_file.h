#pragma once
// Mouse pointers kept in files of the Windows cursor format (".cur"): one or
// more pictures, each with its hotspot. Pictures may be palette bitmaps with a
// transparency mask, true-colour bitmaps with alpha, or PNG.
// Reading never fails hard: a missing, short or malformed file gives nothing
// and a description of what went wrong.

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

class QByteArray;
class QCursor;

struct CursorPicture {
    QImage image;  // ARGB32
    QPoint hotspot;
};

// The picture of a cursor file's contents (the 32 x 32 one when there are several).
std::optional<CursorPicture> ParseCursorData(const QByteArray& data, QString* error = nullptr);

std::optional<CursorPicture> ReadCursorFile(const QString& path, QString* error = nullptr);

// The file as a pointer with its hotspot. Needs the application's GUI.
std::optional<QCursor> LoadCursorFile(const QString& path, QString* error = nullptr);
