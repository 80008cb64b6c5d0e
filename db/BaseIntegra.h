#pragma once
#include <QString>

// Whether the SQLite file at path passes its integrity check, read without writing anything
// (the file and its folder may be read-only). False when it does not open as a database, or
// when its schema has the check compute values for every row (computed columns, indexes on
// expressions or of some rows); CHECK constraints are not checked.
bool BaseIntegra(const QString& path);
