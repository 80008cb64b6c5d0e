/*
 * Writes at a given path each kind of file the program must refuse as its database, and gives each
 * kind its refusal message and a short English name. The kinds made from the program's own
 * database start with CrearBaseInicial and are then cut down through ejecutar. A file that cannot
 * be opened or a statement that fails throws std::runtime_error.
 */
#include "support/db/ArchivosAjenos.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

#include "FirstDatabase.h"
#include "support/db/TempDatabase.h"

namespace {

// Runs the statements in order and throws at the first failure; the braces end db and q before
// removeDatabase, which Qt wants called once no handle uses the connection.
void ejecutar(const QString& path, const QStringList& sqls) {
    const QString nombre = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(path);
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        for (const QString& sql : sqls)
            if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    }
    QSqlDatabase::removeDatabase(nombre);
}

}  // namespace

void EscribirArchivoAjeno(const QString& path, ArchivoAjeno tipo) {
    // Starts from no file at all, because SQLite would otherwise open and keep whatever an earlier
    // case left at the path.
    QFile::remove(path);
    switch (tipo) {
        case ArchivoAjeno::CeroBytes: {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write");
            return;
        }
        case ArchivoAjeno::SqliteSinTablas:
            // Creating and then dropping a table leaves a real SQLite file with no tables in it,
            // unlike CeroBytes, which has no bytes at all.
            ejecutar(path, {"CREATE TABLE t (x)", "DROP TABLE t"});
            return;
        case ArchivoAjeno::AlgunasTablas:
            CrearBaseInicial(path);
            ejecutar(path, {"DROP TABLE Costos", "DROP TABLE HacParams"});
            return;
        case ArchivoAjeno::SinUnaColumna:
            CrearBaseInicial(path);
            ejecutar(path, {"ALTER TABLE Haciendas DROP COLUMN HaciendaGastos"});
            return;
        case ArchivoAjeno::DeOtroPrograma:
            ejecutar(path, {"CREATE TABLE Clientes (Nombre TEXT, Saldo REAL)",
                            "INSERT INTO Clientes VALUES ('Pérez', 10)"});
            return;
        case ArchivoAjeno::Danado: {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write");
            // The 45-byte sentence repeated 100 times gives 4,500 bytes of text with no SQLite
            // header.
            f.write(QByteArray("this is not a database at all, not even close").repeated(100));
            return;
        }
    }
}

QString MensajeArchivoAjeno(ArchivoAjeno tipo) {
    // The empty file and the table-less SQLite file share one message, and the three kinds with
    // foreign or incomplete tables share another.
    switch (tipo) {
        case ArchivoAjeno::CeroBytes:
        case ArchivoAjeno::SqliteSinTablas:
            return QStringLiteral("El archivo de la base de datos está vacío.");
        case ArchivoAjeno::AlgunasTablas:
        case ArchivoAjeno::SinUnaColumna:
        case ArchivoAjeno::DeOtroPrograma:
            return QStringLiteral(
                "El archivo de la base de datos no es una base de datos de Tulve.");
        case ArchivoAjeno::Danado:
            return QStringLiteral("El archivo de la base de datos está dañado.");
    }
    return {};
}

const char* NombreArchivoAjeno(ArchivoAjeno tipo) {
    switch (tipo) {
        case ArchivoAjeno::CeroBytes:
            return "zero bytes";
        case ArchivoAjeno::SqliteSinTablas:
            return "SQLite without tables";
        case ArchivoAjeno::AlgunasTablas:
            return "only some of Tulve's tables";
        case ArchivoAjeno::SinUnaColumna:
            return "a table short of a column";
        case ArchivoAjeno::DeOtroPrograma:
            return "another program's database";
        case ArchivoAjeno::Danado:
            return "damaged";
    }
    return "";
}
