#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "platform/dataset/DataError.h"

// A connection name no other connection of the process has (safe across threads).
QString NombreConexionPropia();

// Runs fn(connectionName) on a connection of its own to path, made and removed in the calling
// thread whatever happens; answers what fn answers. Throws DataError when the file does not open.
template <typename Fn>
auto ConConexionPropia(const QString& path, Fn fn) {
    const QString name = NombreConexionPropia();
    struct Cleanup {
        QString name;
        ~Cleanup() {
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    } cleanup{name};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open()) throw DataError(db.lastError().text());
    return fn(name);
}
