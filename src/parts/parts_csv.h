#pragma once
// Parts as CSV, one file per kind: UTF-8, "," between fields, "." as decimal
// point whatever the locale, LF line ends, a header row of column names, one
// part per row. Columns are found by header name on reading.

#include <QByteArray>
#include <QList>
#include <QString>

#include "parts/part.h"

QByteArray RimsCsv(const QList<RimPart>& parts);
QByteArray HubsCsv(const QList<HubPart>& parts);
QByteArray SpokesCsv(const QList<SpokePart>& parts);

// ok false: nothing read; message names the line ("Line 4: ...").
struct PartsCsvRead {
    bool ok = false;
    QString message{};
    int badLine = 0;
    QList<RimPart> rims{};
    QList<HubPart> hubs{};
    QList<SpokePart> spokes{};
};
PartsCsvRead ReadPartsCsv(PartKind kind, const QByteArray& bytes);
