#pragma once
#include <QString>
#include <QStringList>

// Whether the SQLite file at path passes its integrity check, read without writing anything
// (the file and its folder may be read-only). False when it does not open as a database, or
// when its schema has the check compute values for every row (computed columns, indexes on
// expressions or of some rows); CHECK constraints are not checked.
bool BaseIntegra(const QString& path);

// Whether what a restore reads of the file at path, taken out of a backup, is sound: the schema
// and the b-trees of the tables named, with their indexes' b-trees, pass SQLite's quick check
// (pages, keys in order, NOT NULL). Whether an index holds the rows of its table is not asked,
// nor is anything of the other tables: the restore reads neither. The file is read as it lies
// (directa::ComoSeGuardo). False as BaseIntegra is, and when a table named is missing.
bool TablasIntegras(const QString& path, const QStringList& tablas);
