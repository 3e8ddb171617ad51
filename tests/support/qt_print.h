/*
 * GoogleTest prints QString quoted, QPoint as (x, y) and QColor by its name through these PrintTo
 * overloads.
 */
#pragma once
// Readable Qt values in test failure messages.

#include <QColor>
#include <QPoint>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << c.name().toStdString();
}
