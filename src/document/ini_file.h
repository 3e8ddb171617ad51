#pragma once
// The settings file: a plain INI file, section and key names matched without
// regard to case, every other line of the file kept as it is.

#include <QString>

// At most 49 characters back, trimmed; the default (trimmed) when the file,
// section or key is missing; empty text for a key that is present and empty.
QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& file);

// Creates file, section and key as needed. False when nothing could be written;
// a failed write leaves the file as it was.
bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& file);
