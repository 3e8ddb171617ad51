#pragma once
// The tension log as a CSV file for other programs: UTF-8, "," between
// fields, "." as the decimal point whatever the user's notation, LF line
// ends, a header row and one row for each spoke of each round.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/tension_check.h"

// round,spoke,side,tension_n,tension_kgf,deviation_pct, with the fields of a
// spoke not measured left empty.
QByteArray TensionCsvBytes(const TensionLog& log, SpokeSplit split = SpokeSplit::Even);

// What an import found: the rounds, in order, each of the wheel's spokes; the
// side of spoke 1 when the file names sides.
struct TensionCsvImport {
    std::vector<TensionReadings> rounds;
    std::optional<TensionSide> firstSide;
};

struct TensionCsvRead {
    std::optional<TensionCsvImport> log;  // nothing when the file was refused
    int badLine = 0;                      // the refused file's line, from 1
    QString message;                      // what the builder is told: "Line 4: ..."
};

// Reads the columns by their header names ("spoke" and "tension_n" needed,
// "round" and "side" read when there, others passed over). A row that is not
// a reading of one of spokeCount spokes, a tension beyond kMostSpokeTension or
// a byte that is no UTF-8 refuses the whole file.
TensionCsvRead ParseTensionCsv(const QByteArray& bytes, int spokeCount, SpokeSplit split = SpokeSplit::Even);

// The largest tension CSV an import reads: far more than the 999 rounds of
// 999 spokes a log can hold.
inline constexpr qint64 kMostTensionCsvBytes = 64'000'000;

// A calibration table's file: one point of the meter's chart a line, the
// reading, "," and the tension in N, "." as the decimal point ("22,800").
struct CalibrationFileRead {
    // Two points or more, in the file's order; nothing when the file makes no chart.
    std::optional<std::vector<CalibrationPoint>> points;
    QString refusal;  // why not, naming the line: "line 3 is not UTF-8 text"
};
CalibrationFileRead ParseCalibrationFile(const QByteArray& bytes);
QByteArray CalibrationFileBytes(const CalibrationTable& table);
// The largest calibration file read: far more than any meter's chart.
inline constexpr qint64 kMostCalibrationFileBytes = 1'000'000;

// The longest name a calibration table may have.
inline constexpr int kLongestCalibrationName = 60;
// A name that stays one file in the calibration folder on any system: not
// empty, not too long, no leading dot, none of / \ : * ? " < > | and no
// control characters.
bool IsUsableCalibrationName(const QString& name);
// The table's file in its folder.
QString CalibrationFileName(const QString& name);
