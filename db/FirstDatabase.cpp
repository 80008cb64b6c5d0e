/*
 * Reads db/schema.sql from the Qt resource and splits it into its statements, and builds new
 * databases from them. CrearBaseInicial runs every statement on a connection of its own, adds one
 * default model and records it in Estado. AgregarModeloPorDefecto adds only the model.
 * agregarModelo writes the Datos row first, because the detail rows need its id.
 */
#include "FirstDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "ConexionPropia.h"
#include "data/ModeloPorDefecto.h"
#include "platform/dataset/SqlDataSet.h"

namespace {

int agregarModelo(const QString& connection, const QString& modelName) {
    SqlDataSet datos(QStringLiteral("datos"), connection);
    datos.setSql(QStringLiteral("SELECT * FROM Datos"));
    datos.open();
    const int id = AgregarDatosPorDefecto(datos, modelName);
    datos.close();
    SqlDataSet scratch(QStringLiteral("scratch"), connection);
    AgregarDetallesPorDefecto(scratch, id);
    return id;
}

}  // namespace

QStringList SentenciasEsquema() {
    Q_INIT_RESOURCE(schema);
    QFile schemaFile(QStringLiteral(":/db/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly)) throw DataError(QStringLiteral("schema.sql"));
    QString sql = QString::fromUtf8(schemaFile.readAll());
    // Comments are removed before the split on ';', so a semicolon inside a comment cannot cut a
    // statement.
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList sentencias;
    for (const QString& stmt : sql.split(';'))
        if (!stmt.trimmed().isEmpty()) sentencias << stmt.trimmed();
    return sentencias;
}

QStringList TablasEsquema() {
    // Only statements that begin with CREATE TABLE match, so the index statements add no name.
    static const QRegularExpression tabla(QStringLiteral("^CREATE TABLE (\\w+)"));
    QStringList tablas;
    for (const QString& s : SentenciasEsquema())
        if (const auto m = tabla.match(s); m.hasMatch()) tablas << m.captured(1);
    return tablas;
}

void CrearBaseInicial(const QString& path, const QString& modelName) {
    // The schema is read before the old file is removed, so an unreadable resource throws and
    // leaves that file in place.
    const QStringList esquema = SentenciasEsquema();
    QFile::remove(path);

    ConConexionPropia(path, [&](const QString& connection) {
        SqlDataSet exec(QStringLiteral("exec"), connection);
        for (const QString& stmt : esquema) exec.execute(stmt);
        const int id = agregarModelo(connection, modelName);
        exec.execute(QStringLiteral("INSERT INTO Estado (EstadoDatoID) VALUES (?)"), {id});
        return 0;
    });
}

int AgregarModeloPorDefecto(const QString& path, const QString& modelName) {
    return ConConexionPropia(
        path, [&](const QString& connection) { return agregarModelo(connection, modelName); });
}
