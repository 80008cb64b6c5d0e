#pragma once
#include <QString>

class QSqlDatabase;
class QSqlError;

// What the user reads of a failure of the database engine: the common conditions of the file
// (in use by another program, read-only, gone or replaced while open, full disk, damaged) in
// Spanish words; any other failure as the engine words it, after a Spanish lead. Given the
// database file, a write refused because its folder cannot be written (the engine makes its
// journal there) names that folder instead of blaming the file.
QString sqlErrorText(const QSqlError& error, const QString& databaseFile = QString());
// The same for a failure on the connection db, whose file is the one named.
QString sqlErrorText(const QSqlError& error, const QSqlDatabase& db);
