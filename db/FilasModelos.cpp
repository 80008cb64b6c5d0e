#include "FilasModelos.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "data/ModeloPorDefecto.h"

namespace {

QString literal(const char* texto) {
    return QLatin1Char('\'') + QString::fromUtf8(texto).replace('\'', QStringLiteral("''")) +
           QLatin1Char('\'');
}

// True when the statement runs and finds no row.
bool ninguna(QSqlQuery& q, const QString& sql) {
    return q.exec(QStringLiteral("SELECT EXISTS (%1)").arg(sql)) && q.next() &&
           q.value(0).toInt() == 0;
}

struct Detalle {
    const char* tabla;
    const char* modelo;  // the column of the owning model
};
const Detalle kRecursos{"Superficies", "SuperficieDatoID"};
const Detalle kHaciendas{"Haciendas", "HaciendaDatoID"};
const Detalle kCostos{"Costos", "CostoDatoID"};
const Detalle kCategorias{"HacParams", "HacParamDatoID"};

bool sinHuerfanas(QSqlQuery& q) {
    for (const Detalle& d : {kRecursos, kHaciendas, kCostos, kCategorias})
        if (!ninguna(q, QStringLiteral("SELECT 1 FROM (SELECT DISTINCT %1 AS modelo FROM %2) WHERE "
                                       "NOT EXISTS (SELECT 1 FROM Datos WHERE DatoID = modelo)")
                            .arg(QLatin1String(d.modelo), QLatin1String(d.tabla))))
            return false;
    return true;
}

// Every model has exactly one row meeting each of the conditions (which no row meets two of)
// and no other row in the table, in one pass grouped by model: each condition weighs a power
// of two and a row meeting none weighs nothing, and k rows weigh 2^k - 1 in all only when no
// two weigh the same.
bool unaDeCada(QSqlQuery& q, const Detalle& d, const QStringList& clases) {
    QString peso = QStringLiteral("CASE");
    for (int i = 0; i < clases.size(); ++i)
        peso += QStringLiteral(" WHEN %1 THEN %2").arg(clases[i]).arg(1 << i);
    peso += QStringLiteral(" ELSE 0 END");
    return ninguna(q, QStringLiteral("SELECT 1 FROM Datos LEFT JOIN (SELECT %1 AS modelo, "
                                     "COUNT(*) AS n, SUM(%2) AS peso FROM %3 GROUP BY %1) ON "
                                     "modelo = DatoID WHERE n IS NOT %4 OR peso IS NOT %5")
                          .arg(QLatin1String(d.modelo), peso, QLatin1String(d.tabla))
                          .arg(clases.size())
                          .arg((1 << clases.size()) - 1));
}

bool categoriasFijas(QSqlQuery& q) {
    QStringList clases;
    // ParametroHacienda looks the code up as stored.
    for (const CategoriaPorDefecto& c : kCategoriasPorDefecto)
        clases << QStringLiteral("HacParamCategoria = %1").arg(literal(c.codigo));
    return unaDeCada(q, kCategorias, clases);
}

bool haciendasFijas(QSqlQuery& q) {
    QStringList clases;
    for (const HaciendaPorDefecto& h : kHaciendasPorDefecto)
        clases << QStringLiteral(
                      "HaciendaCV = %1 COLLATE NOCASE AND "
                      "HaciendaCategoria = %2 COLLATE NOCASE")
                      .arg(literal(h.cv), literal(h.categoria));
    return unaDeCada(q, kHaciendas, clases);
}

bool recursosForrajeros(QSqlQuery& q) {
    // 99 months marks a supplement; every other row is a forage resource.
    return ninguna(q,
                   QStringLiteral("SELECT 1 FROM Superficies WHERE SuperficieOcupacion IS NULL")) &&
           ninguna(q, QStringLiteral("SELECT 1 FROM Datos LEFT JOIN (SELECT SuperficieDatoID AS "
                                     "modelo, COUNT(*) AS n FROM Superficies WHERE "
                                     "SuperficieOcupacion <> 99 GROUP BY SuperficieDatoID) ON "
                                     "modelo = DatoID WHERE IFNULL(n, 0) < %1")
                          .arg(kRecursosForrajerosPorDefecto));
}

bool costosConocidos(QSqlQuery& q) {
    // "C" production, "E" structure.
    return ninguna(q, QStringLiteral("SELECT 1 FROM Costos WHERE CostoTipo IS NULL OR "
                                     "CostoTipo COLLATE NOCASE NOT IN ('C', 'E')"));
}

bool filasPorModelo(QSqlQuery& q) {
    for (const Detalle& d : {kRecursos, kCostos})
        if (!ninguna(q, QStringLiteral("SELECT 1 FROM %1 GROUP BY %2 HAVING COUNT(*) > %3")
                            .arg(QLatin1String(d.tabla), QLatin1String(d.modelo))
                            .arg(kFilasPorModelo)))
            return false;
    return true;
}

bool modeloActual(QSqlQuery& q) {
    return q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM Estado) = 1 AND EXISTS "
                                 "(SELECT 1 FROM Estado JOIN Datos ON DatoID = EstadoDatoID)")) &&
           q.next() && q.value(0).toInt() == 1;
}

}  // namespace

bool FilasComoLasDelPrograma(QSqlQuery& q) {
    return modeloActual(q) && sinHuerfanas(q) && categoriasFijas(q) && haciendasFijas(q) &&
           recursosForrajeros(q) && costosConocidos(q) && filasPorModelo(q);
}
