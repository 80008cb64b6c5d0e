#include "BaseIntegra.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "ConexionPropia.h"

bool BaseIntegra(const QString& path) {
    const QString name = NombreConexionPropia();
    bool integra = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // One row "ok", or the faults found; a file SQLite cannot read fails the statement.
            integra = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                      q.value(0).toString() == QLatin1String("ok") && !q.next();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return integra;
}
