/*
 * Prepares one SQL statement on the SQLite handle beneath a Qt connection and reads its rows with
 * SQLite's own calls, turning every failure into a DataError worded by sqlErrorText. Each live
 * statement sits in a process-wide registry under a mutex, so closeConnection can finalize those
 * of one handle before Qt closes it. A statement is run by start (reset, bind, first step), then
 * read with atRow, value and next, or stopped early with finish; once its connection closes,
 * preparedOn reports false.
 */
#include "platform/dataset/SqliteStatement.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <mutex>
#include <unordered_set>

#include "platform/dataset/DataError.h"
#include "platform/dataset/SqlErrorText.h"

namespace {

// Every statement prepared, so that a connection can finalize its own before it closes.
std::mutex registryMutex;
// Built on first use, so it exists before any statement is made; every read or change of it holds
// registryMutex.
std::unordered_set<SqliteStatement*>& registry() {
    static std::unordered_set<SqliteStatement*> all;
    return all;
}

// Reads a NUL-terminated UTF-16 text as SQLite hands it out; a null pointer gives a null QString.
QString utf16Text(const void* text) {
    return text ? QString(static_cast<const QChar*>(text)) : QString();
}

// The type Qt's driver gives a declared column type.
QMetaType typeOfDeclared(const QString& declared) {
    // Whole lower-case names must match, except numeric with any suffix: "NUMERIC(10,2)" gives
    // double, "INTEGER" gives int, and any other name, such as "VARCHAR(20)" or "BIGINT", falls to
    // QString.
    const QString t = declared.toLower();
    if (t == QLatin1String("integer") || t == QLatin1String("int"))
        return QMetaType::fromType<int>();
    if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("real") ||
        t.startsWith(QLatin1String("numeric")))
        return QMetaType::fromType<double>();
    if (t == QLatin1String("blob")) return QMetaType::fromType<QByteArray>();
    if (t == QLatin1String("boolean") || t == QLatin1String("bool"))
        return QMetaType::fromType<bool>();
    return QMetaType::fromType<QString>();
}

}  // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant h = db.driver()->handle();
    // The driver hands its handle in a variant named after the pointer type; any other name means
    // the connection is not SQLite.
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

SqliteStatement::SqliteStatement(const QSqlDatabase& db, const QString& text) {
    db_ = sqliteHandle(db);
    if (!db_) throw DataError(QStringLiteral("No se puede abrir la base de datos"));
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v3(db_, text.utf16(), int((text.size() + 1) * sizeof(QChar)),
                                        SQLITE_PREPARE_PERSISTENT, &stmt_, &tail);
    if (rc != SQLITE_OK) fail(rc, QStringLiteral("Unable to execute statement"));
    if (!stmt_) fail(SQLITE_MISUSE, QStringLiteral("Unable to execute statement"));
    // Only the first statement of the text is compiled and tail points past it: anything but
    // blanks there is a second statement, refused. stmt_ is finalized by hand first, since a
    // throwing constructor runs no destructor.
    if (tail && !utf16Text(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"));
    }
    // Registered only once fully prepared, so a throwing constructor leaves nothing in the
    // registry.
    std::lock_guard lock(registryMutex);
    registry().insert(this);
}

SqliteStatement::~SqliteStatement() {
    std::lock_guard lock(registryMutex);
    // Leaving the registry under the lock first keeps closeConnection from finalizing this
    // statement at the same time.
    registry().erase(this);
    // A statement is finalized only here or when its connection closes: while it is prepared,
    // SQLite keeps its handle open.
    if (stmt_) sqlite3_finalize(stmt_);
}

void SqliteStatement::fail(int code, const QString& what) const {
    const QString said = db_ ? utf16Text(sqlite3_errmsg16(db_)) : QString();
    // The code travels as the native error code, which sqlErrorText maps to its Spanish words; the
    // lead words are looked up in the translation context of Qt's SQLite driver.
    throw DataError(sqlErrorText(
        QSqlError(QCoreApplication::translate("QSQLiteResult", what.toUtf8().constData()), said,
                  QSqlError::StatementError, QString::number(code))));
}

bool SqliteStatement::preparedOn(const QSqlDatabase& db) const {
    return stmt_ && db_ == sqliteHandle(db);
}

int SqliteStatement::parameterCount() const {
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

void SqliteStatement::start(const QVariantList& values) {
    if (!stmt_) fail(SQLITE_MISUSE, QStringLiteral("Unable to execute statement"));
    atRow_ = false;
    // A statement must be reset before it can be bound again, and the reset also ends any read a
    // previous run left open.
    sqlite3_reset(stmt_);
    // The count must match exactly: "... WHERE id = ?" with no values throws before anything is
    // bound.
    if (values.size() != sqlite3_bind_parameter_count(stmt_))
        throw DataError(sqlErrorText(
            QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"),
                      QString(), QSqlError::StatementError)));
    // SQLite numbers parameters from 1, so value i goes to i + 1.
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& v = values[i];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt_, i + 1);
        } else {
            switch (v.typeId()) {
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, since b and s are destroyed at
                    // the end of their block.
                    rc = sqlite3_bind_blob(stmt_, i + 1, b.constData(), int(b.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::Bool:
                case QMetaType::Int:
                    rc = sqlite3_bind_int(stmt_, i + 1, v.toInt());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(stmt_, i + 1, v.toDouble());
                    break;
                // An unsigned int may pass the range of int, so it is bound as 64 bits.
                case QMetaType::UInt:
                case QMetaType::LongLong:
                    rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
                    break;
                default: {
                    const QString s = v.toString();
                    rc = sqlite3_bind_text16(stmt_, i + 1, s.utf16(), int(s.size() * sizeof(QChar)),
                                             SQLITE_TRANSIENT);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK) fail(rc, QStringLiteral("Unable to bind parameters"));
    }
    step();
}

void SqliteStatement::next() {
    // Past the last row the statement has been reset, so stepping it again would run the query
    // anew from its first row; doing nothing keeps it at the end.
    if (atRow_) step();
}

void SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        atRow_ = true;
        return;
    }
    atRow_ = false;
    // At the end the statement is reset at once, so it no longer holds its read on the file.
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_);
        return;
    }
    // The message is read before the reset so that it is the failed step's.
    const QString said = utf16Text(sqlite3_errmsg16(db_));
    sqlite3_reset(stmt_);
    throw DataError(
        sqlErrorText(QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                               said, QSqlError::ConnectionError, QString::number(rc))));
}

void SqliteStatement::finish() {
    atRow_ = false;
    if (stmt_) sqlite3_reset(stmt_);
}

int SqliteStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString SqliteStatement::columnName(int column) const {
    return utf16Text(sqlite3_column_name16(stmt_, column)).remove(QLatin1Char('"'));
}

QMetaType SqliteStatement::columnMetaType(int column) const {
    const QString declared = utf16Text(sqlite3_column_decltype16(stmt_, column));
    if (!declared.isEmpty()) return typeOfDeclared(declared);
    // A computed column has no declared type; its type is then that of the current row's value,
    // and an invalid QMetaType without a row.
    switch (atRow_ ? sqlite3_column_type(stmt_, column) : -1) {
        case SQLITE_INTEGER:
            return QMetaType::fromType<int>();
        case SQLITE_FLOAT:
            return QMetaType::fromType<double>();
        case SQLITE_BLOB:
            return QMetaType::fromType<QByteArray>();
        case SQLITE_TEXT:
            return QMetaType::fromType<QString>();
        default:
            return QMetaType();
    }
}

QVariant SqliteStatement::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, column));
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                              sqlite3_column_bytes(stmt_, column));
        default:
            // The text's size comes in bytes, halved to count UTF-16 units.
            return QString(static_cast<const QChar*>(sqlite3_column_text16(stmt_, column)),
                           sqlite3_column_bytes16(stmt_, column) / qsizetype(sizeof(QChar)));
    }
}

bool SqliteStatement::isInteger(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

bool SqliteStatement::isReal(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_FLOAT;
}

qint64 SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::real(int column) const { return sqlite3_column_double(stmt_, column); }

void closeConnection(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName)) return;
    // Fetched without opening it: a connection already closed has no handle, and only db.close()
    // is left to do.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (sqlite3* handle = sqliteHandle(db)) {
        std::lock_guard lock(registryMutex);
        // Each statement of this handle is finalized and nulled, so its own destructor skips it
        // and preparedOn then reports false; statements of other handles stay prepared.
        for (SqliteStatement* st : registry()) {
            if (st->db_ != handle || !st->stmt_) continue;
            sqlite3_finalize(st->stmt_);
            st->stmt_ = nullptr;
            st->atRow_ = false;
        }
    }
    db.close();
}
