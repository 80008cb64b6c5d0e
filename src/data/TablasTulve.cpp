#include "data/TablasTulve.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "data/ColumnasDatos.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/SqlErrorText.h"

namespace {

// A table's name and the columns that must be present in it; extra columns in the file are
// accepted, since only presence is checked.
struct Tabla {
    const char* nombre;
    QStringList columnas;
};

// The tables and columns of db/schema.sql; those of Datos come from its table of columns.
const Tabla kTablas[] = {
    {"Datos",
     [] {
         // Built once, when kTablas is initialised, from kColumnasDatos, so Datos is checked
         // against that list of columns.
         QStringList c;
         for (const ColumnaDatos& d : kColumnasDatos) c << QString::fromLatin1(d.nombre);
         return c;
     }()},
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

const QString kVacio = QStringLiteral("El archivo de la base de datos está vacío.");
const QString kAjeno =
    QStringLiteral("El archivo de la base de datos no es una base de datos de Tulve.");

// Names as SQLite compares them: without regard to ASCII case.
QString clave(const QString& nombre) { return nombre.toLower(); }

// Runs `sql` on `q` and collects column `columna` of every row, lowercased; duplicate names
// collapse into one entry.
QSet<QString> leerNombres(QSqlQuery& q, const QString& sql, int columna) {
    if (!q.exec(sql)) throw DataError(sqlErrorText(q.lastError()));
    QSet<QString> nombres;
    while (q.next()) nombres.insert(clave(q.value(columna).toString()));
    return nombres;
}

}  // namespace

std::optional<QString> FaltaEnTablasTulve(const QSqlDatabase& db) {
    QSqlQuery q(db);
    QSet<QString> tablas =
        leerNombres(q,
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                   "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                    0);
    // A file whose only tables are SQLite's own (excluded by the LIKE, its underscore escaped so
    // it matches only itself) counts as empty, not as foreign.
    if (tablas.isEmpty()) return kVacio;
    for (const Tabla& t : kTablas) {
        const QString nombre = QString::fromLatin1(t.nombre);
        // A missing table returns before its columns are read.
        if (!tablas.contains(clave(nombre))) return kAjeno;
        // PRAGMA table_info: the column's name is the second field.
        const QSet<QString> columnas =
            leerNombres(q, QStringLiteral("PRAGMA table_info(\"%1\")").arg(nombre), 1);
        for (const QString& c : t.columnas)
            if (!columnas.contains(clave(c))) return kAjeno;
    }
    // Extra tables and columns do not make the file foreign.
    return std::nullopt;
}
