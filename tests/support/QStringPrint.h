/*
 * Gives GoogleTest PrintTo overloads so that failed assertions show these Qt values as readable
 * text.
 */
#pragma once
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

// GoogleTest prints these Qt values as raw bytes otherwise.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << ", " << s.height() << ')';
}
// A 10 by 20 rect at (3, 4) prints as QRect(3, 4 10x20): position first, then size.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(const QPointF& p, std::ostream* os) {
    *os << "QPointF(" << p.x() << ", " << p.y() << ')';
}
