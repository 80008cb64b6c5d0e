/*
 * Wraps SQLite's C API for reading a backup and writing the restored file: every result code
 * passes through comprobar, which turns any failure into a Rechazo or DiscoLleno exception, while
 * Conexion and Sentencia own their handles so that each is closed or finalized on every way out,
 * thrown or not.
 */
#include "ConexionDirecta.h"

#include <QFile>
#include <QFileInfo>

namespace directa {

int comprobar(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    // The mask keeps the primary result code, so an extended full-disk code is reported as a full
    // disk too.
    if ((rc & 0xff) == SQLITE_FULL) throw DiscoLleno{};
    throw Rechazo{};
}

QString citado(const QString& nombre) {
    // An embedded quote is doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(nombre).replace('"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

Sentencia preparar(sqlite3* c, const QString& sql) {
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    comprobar(sqlite3_prepare_v2(c, texto.constData(), int(texto.size()), &s, nullptr));
    // SQLite prepares empty or comment-only SQL with success but no statement, which is refused
    // here.
    if (!s) throw Rechazo{};
    return Sentencia(s);
}

void ejecutar(sqlite3* c, const QString& sql) {
    const Sentencia s = preparar(c, sql);
    while (comprobar(sqlite3_step(s.get())) == SQLITE_ROW) {
    }
}

QString textoDe(sqlite3_stmt* s, int columna) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, columna)),
                             sqlite3_column_bytes(s, columna));
}

Conexion abrir(const QString& path, int flags) {
    sqlite3* c = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c,
                                   flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is owned before rc is checked, because a failed open still yields a handle that
    // must be closed.
    Conexion conexion(c);
    comprobar(rc);
    sqlite3_db_config(c, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(c, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(c, SQLITE_LIMIT_LENGTH, kLargoMaximo);
    return conexion;
}

QString ComoSeGuardo(const QString& path) {
    // The bytes of the name as the file system takes them, every one but the separators
    // escaped: no character of the name can be read as part of the URI.
    const QByteArray ruta = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    return QStringLiteral("file://") + QString::fromLatin1(ruta.toPercentEncoding("/")) +
           QStringLiteral("?immutable=1");
}

}  // namespace directa
