#pragma once
#include <QString>

class QSqlError;

// What the user reads of a failure of the database engine: the common conditions of the file
// (in use by another program, read-only, gone or replaced while open, full disk, damaged) in
// Spanish words; any other failure as the engine words it, after a Spanish lead.
QString sqlErrorText(const QSqlError& error);
