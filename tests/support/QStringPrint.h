#pragma once
#include <QString>
#include <ostream>

// GoogleTest prints QString as raw bytes otherwise.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
