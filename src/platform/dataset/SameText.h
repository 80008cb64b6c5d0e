#pragma once
// SQL function same_text(a, b): true when a and b, blanks around them taken off, are equal
// without regard to letter case, accented and other non-ASCII letters included (SQLite's
// NOCASE folds ASCII only). It lets a name test run as one statement instead of copying every
// row into the program.
#include <QString>

class QSqlDatabase;

// Registers same_text on the open connection db; false when its driver is not SQLite.
bool registerSameText(const QSqlDatabase& db);

// The comparison same_text makes.
bool sameText(QStringView a, QStringView b);
