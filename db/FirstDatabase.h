#pragma once
#include <QString>
#include <QStringList>

// The statements of db/schema.sql (CREATE TABLE and CREATE INDEX), without comments, trimmed.
// The restore makes the file it fills with a backup's rows from them.
QStringList SentenciasEsquema();

// The names of the tables db/schema.sql makes, in its order.
QStringList TablasEsquema();

// Makes a database file with the six tables, the current-model row and one model with the
// new-model defaults. Used by the build (first database), the tests and the benchmarks.
// Throws DataError on failure. An existing file at path is replaced.
void CrearBaseInicial(const QString& path,
                      const QString& modelName = QStringLiteral("Modelo inicial"));

// Adds one more model with the defaults to an existing database file; answers its DatoID.
int AgregarModeloPorDefecto(const QString& path, const QString& modelName);
