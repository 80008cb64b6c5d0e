#pragma once
#include <QString>

// Whether the SQLite file at path passes its integrity check, read without writing anything
// (the file and its folder may be read-only). False when it does not open as a database.
bool BaseIntegra(const QString& path);
