#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The size of the SQLite database whose first 100 bytes are cabecera, as its header states it
// (page size times page count); nothing when the bytes are no SQLite header or the count is
// not kept there (files of SQLite before 3.7).
std::optional<quint64> TamanoSegunCabecera(const QByteArray& cabecera);

// Readies path, a database taken out of a backup and not yet in use, to take the working
// database's place; false when it is not exactly a database this program could have written:
// - an SQLite file that passes its integrity check;
// - the tables and indexes of db/schema.sql, statement for statement, and nothing else (no
//   trigger, no view, no other table or index; SQLite's own sequence table aside);
// - number columns hold numbers only: whole-number columns within 32 bits, the others within
//   single precision (no text, no infinity);
// - text columns hold text without NUL, each within what its field stores (the model name
//   within the name rule);
// - the rows of each model as the program keeps them, and the one current-model row naming a
//   model (FilasComoLasDelPrograma).
// A file in write-ahead-log mode is turned to a rollback journal, so that it is complete on
// its own.
bool PrepararBaseRecuperada(const QString& path);
