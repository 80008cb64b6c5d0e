#pragma once
#include <QString>
#include <optional>

class QSqlDatabase;

// Whether an open database file holds Tulve's six tables with every column the data module's
// statements use. Nothing when it does; otherwise the reason, in the user's words ("empty" for
// a file without any table, "not Tulve's" for one that lacks some of them). Throws DataError
// when the file cannot be read at all (damaged, not a database).
std::optional<QString> FaltaEnTablasTulve(const QSqlDatabase& db);
