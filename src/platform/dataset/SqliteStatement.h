#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One SELECT prepared once on the SQLite handle under a Qt connection and read through
// SQLite's own calls: Qt's query describes its columns again at every run, which costs more
// than the statement itself. Values and column types come out as Qt's driver gives them.
//
// SQLite refuses to close a handle while a statement of it is prepared, and Qt would then lose
// the handle with the file still open: close such a connection with closeConnection().
class SqliteStatement {
public:
    // Throws DataError with the database's text.
    SqliteStatement(const QSqlDatabase& db, const QString& text);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Still prepared on the handle db has open now.
    bool preparedOn(const QSqlDatabase& db) const;
    int parameterCount() const;

    // Binds the values (as Qt binds them) and moves to the first row. Throws DataError.
    void start(const QVariantList& values);
    bool atRow() const { return atRow_; }
    void next();  // throws DataError
    // Lets go of the read it holds (the file's lock), keeping the statement prepared.
    void finish();

    int columnCount() const;
    QString columnName(int column) const;  // without quotes, as Qt names the column
    // The column's declared type as Qt reads it; a computed column is typed by the current
    // row's value (unknown without a row).
    QMetaType columnMetaType(int column) const;
    QVariant value(int column) const;
    // The current row's value read straight as a number (no variant made).
    bool isInteger(int column) const;
    bool isReal(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;

private:
    void step();
    [[noreturn]] void fail(int code, const QString& what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool atRow_ = false;

    friend void closeConnection(const QString& connectionName);
};

// The SQLite handle under a Qt connection; null when it is closed or not SQLite.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Closes a Qt connection after finalizing the statements prepared on it.
void closeConnection(const QString& connectionName);
