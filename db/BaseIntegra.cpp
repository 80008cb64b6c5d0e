#include "BaseIntegra.h"

#include "ConexionDirecta.h"

using namespace directa;

namespace {

// Readies the connection for a check: false where the check would run the schema's own
// expressions for every row (computed columns, indexes on expressions or of some rows only), as
// no file the program wrote has them; otherwise CHECK constraints are left unchecked.
bool prepararComprobacion(sqlite3* c) {
    const Sentencia calculos = preparar(
        c, QStringLiteral(
               "SELECT EXISTS (SELECT 1 FROM sqlite_master AS m, pragma_table_xinfo(m.name) "
               "WHERE m.type = 'table' AND hidden IN (2, 3)) OR EXISTS (SELECT 1 FROM "
               "sqlite_master AS m, pragma_index_list(m.name) WHERE m.type = 'table' AND "
               "partial) OR EXISTS (SELECT 1 FROM sqlite_master AS m, "
               "pragma_index_xinfo(m.name) WHERE m.type = 'index' AND cid = -2)"));
    if (comprobar(sqlite3_step(calculos.get())) != SQLITE_ROW ||
        sqlite3_column_int(calculos.get(), 0) != 0)
        return false;
    ejecutar(c, QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    return true;
}

// Whether the check answers the one row "ok".
bool pasa(sqlite3* c, const QString& pragma) {
    const Sentencia s = preparar(c, pragma);
    return comprobar(sqlite3_step(s.get())) == SQLITE_ROW &&
           textoDe(s.get(), 0) == QLatin1String("ok") &&
           comprobar(sqlite3_step(s.get())) == SQLITE_DONE;
}

}  // namespace

bool BaseIntegra(const QString& path) {
    try {
        const Conexion c = abrir(path, SQLITE_OPEN_READWRITE);
        ejecutar(c.get(), QStringLiteral("PRAGMA query_only = 1"));
        return prepararComprobacion(c.get()) &&
               pasa(c.get(), QStringLiteral("PRAGMA integrity_check"));
    } catch (const Rechazo&) {
        return false;
    } catch (const DiscoLleno&) {
        return false;
    }
}

bool TablasIntegras(const QString& path, const QStringList& tablas) {
    try {
        const Conexion c = abrir(ComoSeGuardo(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!prepararComprobacion(c.get())) return false;
        // One table at a time, its indexes with it; the schema's table first, with the list
        // of free pages.
        for (const QString& t : QStringList{QStringLiteral("sqlite_master")} + tablas)
            if (!pasa(c.get(), QStringLiteral("PRAGMA quick_check(%1)").arg(citado(t))))
                return false;
        return true;
    } catch (const Rechazo&) {
        return false;
    } catch (const DiscoLleno&) {
        return false;
    }
}
