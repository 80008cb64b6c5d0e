#pragma once
// SQLite's PRAGMA data_version: it changes when another connection commits a change to the
// file, never for the connection's own writes. Read twice with the same answer, no other
// program wrote in between, so rows read before are still as the file holds them.
#include <QtGlobal>

class QSqlDatabase;

// -1 when it cannot be read (no open connection).
qint64 dataVersion(const QSqlDatabase& db);
