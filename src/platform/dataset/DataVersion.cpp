#include "platform/dataset/DataVersion.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

qint64 dataVersion(const QSqlDatabase& db) {
    if (!db.isOpen()) return -1;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next()) return -1;
    return q.value(0).toLongLong();
}
