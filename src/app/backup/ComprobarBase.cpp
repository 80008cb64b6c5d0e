#include "app/backup/ComprobarBase.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// One table and the columns that must all be present in it; any other columns are allowed.
struct Tabla {
    const char* nombre;
    std::initializer_list<const char*> columnas;
};

// The tables and columns the program reads (db/schema.sql).
const Tabla kTablas[] = {
    {"Datos",
     {"DatoID", "DatoModeloNombre", "DatoPorcPrenez", "DatoPorcDTT", "DatoMortandad", "DatoPorcCUT",
      "DatoPorcToros", "DatoEdadServicio", "DatoRepConTer", "DatoVaca2", "DatoPorcVtaTer",
      "DatoPorcVtaVaq", "DatoVidaToros", "DatoTierra", "DatoMejoras", "DatoReponer",
      "DatoCompraVac", "DatoRepVaqInt"}},
    {"Superficies",
     {"SuperficieID", "SuperficieDatoID", "SuperficieNombre", "SuperficieSuperficie",
      "SuperficieRac_Ha_Ano", "SuperficieRac_Ha_Dia", "SuperficieCosto", "SuperficiePrecio",
      "SuperficieOcupacion", "SuperficieAmortiza", "SuperficieDuracion"}},
    {"Haciendas",
     {"HaciendaID", "HaciendaDatoID", "HaciendaCV", "HaciendaCategoria", "HaciendaPeso",
      "HaciendaPrecio", "HaciendaUnidad", "HaciendaGastos"}},
    {"Costos",
     {"CostoID", "CostoDatoID", "CostoTipo", "CostoNombre", "CostoPrecio", "CostoUnidad"}},
    {"HacParams",
     {"HacParamID", "HacParamDatoID", "HacParamCategoria", "HacParamNombre", "HacParamPeso",
      "HacParamEV"}},
    {"Estado", {"EstadoDatoID"}},
};

bool comprobar(QSqlDatabase& db) {
    QSqlQuery q(db);
    // A file that is not a database fails here (SQLite reads the header lazily).
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() ||
        q.value(0).toString() != QLatin1String("ok") || q.next())
        return false;
    for (const Tabla& t : kTablas) {
        // A missing table does not fail here: table_info returns no rows, presentes stays empty,
        // and the first listed column fails the check.
        if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QLatin1String(t.nombre))))
            return false;
        // Column 1 of table_info is the column name; both sides are lowered, so "datoid" matches
        // "DatoID".
        QSet<QString> presentes;
        while (q.next()) presentes.insert(q.value(1).toString().toLower());
        for (const char* c : t.columnas)
            if (!presentes.contains(QString::fromLatin1(c).toLower())) return false;
    }
    // Exactly one row: an empty Estado fails, and so do two rows.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM Estado")) && q.next() &&
           q.value(0).toLongLong() == 1;
}

}  // namespace

bool EsBaseTulve(const QString& path) {
    // Folders and missing paths are refused before any connection is registered.
    if (!QFileInfo(path).isFile()) return false;
    // Each call takes a new number atomically, so calls from several threads get distinct
    // connection names.
    static QAtomicInt contador;
    const QString conexion =
        QStringLiteral("tulve-comprobar-%1").arg(contador.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        // The inner block ends db before removeDatabase, which Qt expects once no handle to the
        // connection remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (db.open()) {
            ok = comprobar(db);
            db.close();
        }
    }
    // Runs whether or not the open succeeded, so no connection stays registered.
    QSqlDatabase::removeDatabase(conexion);
    return ok;
}
