#pragma once
// Design files (".spk"): a Windows-1252 text of one item a line, CR LF line
// ends, the header "Lacetrove 0.300" and 37 items in a fixed order. Files of
// the two older layouts (0.200 and 0.100) are still read. After the last item
// may follow lines of a name and its value ("RimOffset,2.5"), which readers
// of the fixed layout never reach; a file without them is a symmetric rim.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/wheel_design.h"
#include "document/calculator_settings.h"
#include "platform/platform.h"

// The three calculator windows' fields as they stand, in the order the file
// keeps them. A window that is not open gives the remembered values as it
// would show them (CalculatorFieldsFrom).
struct CalculatorFields {
    std::int16_t overlapMethod = 0;  // flags: -1 selected, 0 not
    std::int16_t circumferenceMethod = 0;
    QString rimCircumference, rimOffset, measuringSpoke1, measuringSpoke2;
    QString rimModulus, rimArea;
    QString temperatureRise, rimExpansionCoefficient, spokeExpansionCoefficient;

    bool operator==(const CalculatorFields&) const = default;
};

// The remembered values as fields show them: the plain conversion in each
// value's own precision.
CalculatorFields CalculatorFieldsFrom(const CalculatorSettings& settings, const QString& separator);

// The whole file. Decimal texts are written with "." for the separator; a
// text with a comma, a line break or a leading double quote is written in
// double quotes with its inner quotes doubled; a character Windows-1252
// cannot hold becomes "?".
QByteArray DesignFileBytes(const WheelDesign& design, const CalculatorFields& calculators,
                           const QString& separator);

enum class DesignReadStatus {
    Ok,
    CannotOpen,    // no such file or no access
    NotLacetrove,  // the header does not begin with "Lacetrove"
    Faulty,        // ends early, an integer out of range, a number that is none, a cross pattern out of range
};

struct DesignReadResult {
    DesignReadStatus status = DesignReadStatus::Faulty;
    double version = 0;  // from the header's last five characters
    // Only filled when status is Ok; texts as the fields show them, numbers
    // with the program's separator.
    WheelDesign design;
    CalculatorSettings calculators;

    bool ok() const { return status == DesignReadStatus::Ok; }
};

// Reads the whole file before anything is handed back: a caller changes
// nothing unless the result is Ok.
DesignReadResult ParseDesignFile(const QByteArray& bytes, const QString& separator);

enum class DesignWriteStatus { Ok, ReadOnly, Failed };

// Writes through a temporary file: on any failure the file that was there
// stays byte for byte as it was. A file without write permission is not
// replaced, whoever runs the program.
DesignWriteStatus WriteDesignFile(const QString& path, const WheelDesign& design,
                                  const CalculatorFields& calculators, const QString& separator);

DesignReadResult ReadDesignFile(const QString& path, const QString& separator);

// What the user is told after a read or a write of path; nullopt when all went well.
struct DesignFileMessage {
    QString text;
    MsgIcon icon = MsgIcon::None;
};
std::optional<DesignFileMessage> DesignReadMessage(DesignReadStatus status, const QString& path);
std::optional<DesignFileMessage> DesignWriteMessage(DesignWriteStatus status, const QString& path);

// The window caption once path has been read or written.
QString DesignCaption(const QString& path);
