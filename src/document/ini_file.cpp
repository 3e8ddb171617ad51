#include "ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
// Bytes as they stand: no character set conversion.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the template bodies live in this one unit
#include <SimpleIni.h>

#include <string>

namespace {

constexpr int kBufferChars = 50;  // the reader's buffer: 49 characters and the end mark

enum class Loaded { Missing, Ok, Unreadable };

Loaded loadIni(CSimpleIniA& ini, const QString& file) {
    QFile f(file);
    if (!f.exists()) return Loaded::Missing;
    if (!f.open(QIODevice::ReadOnly)) return Loaded::Unreadable;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return Loaded::Unreadable;
    return ini.LoadData(data.constData(), size_t(data.size())) < 0 ? Loaded::Unreadable : Loaded::Ok;
}

QString clip(const QString& value) {
    return value.left(kBufferChars - 1).trimmed();
}

}  // namespace

QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& file) {
    CSimpleIniA ini;
    ini.SetMultiKey(true);
    if (loadIni(ini, file) != Loaded::Ok) return clip(defaultValue);
    const QByteArray s = section.toLocal8Bit(), k = key.toLocal8Bit();
    const char* value = ini.GetValue(s.constData(), k.constData(), nullptr);
    if (!value) return clip(defaultValue);
    return clip(QString::fromLocal8Bit(value));
}

bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& file) {
    CSimpleIniA ini;
    ini.SetMultiKey(true);
    ini.SetSpaces(false);
    // A file that exists but cannot be read is left alone rather than replaced.
    if (loadIni(ini, file) == Loaded::Unreadable) return false;
    const QByteArray s = section.toLocal8Bit(), k = key.toLocal8Bit(), v = value.toLocal8Bit();
    if (ini.SetValue(s.constData(), k.constData(), v.constData(), nullptr, true) < 0) return false;
    std::string out;
    if (ini.Save(out) < 0) return false;
    QSaveFile saver(file);
    if (!saver.open(QIODevice::WriteOnly)) return false;
    if (saver.write(out.data(), qint64(out.size())) != qint64(out.size())) {
        saver.cancelWriting();
        return false;
    }
    return saver.commit();
}
