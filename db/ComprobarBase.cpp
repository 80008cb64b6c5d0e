#include "ComprobarBase.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <exception>
#include <future>

#include "ConexionPropia.h"
#include "FirstDatabase.h"

namespace {

// A statement as SQLite keeps it, with its layout and letter case taken out: runs of blanks
// become one, blanks beside parentheses and commas go.
QString normalizar(const QString& sql) {
    static const QRegularExpression alrededor(QStringLiteral(" ?([(),]) ?"));
    return sql.simplified().replace(alrededor, QStringLiteral("\\1")).toLower();
}

QStringList esquemaEsperado() {
    QStringList l;
    for (const QString& s : SentenciasEsquema()) l << normalizar(s);
    l.sort();
    return l;
}

// One value of the first row of sql; invalid when the statement fails or yields no row.
QVariant valor(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql) || !q.next()) return {};
    return q.value(0);
}

bool esquemaExacto(QSqlQuery& q) {
    static const QStringList esperado = esquemaEsperado();
    static const QString secuencias =
        normalizar(QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)"));
    if (!q.exec(QStringLiteral("SELECT sql FROM sqlite_master"))) return false;
    QStringList hallado;
    while (q.next()) {
        if (q.value(0).isNull()) return false;  // an index SQLite made for a constraint
        const QString s = normalizar(q.value(0).toString());
        if (s != secuencias) hallado << s;
    }
    hallado.sort();
    return hallado == esperado;
}

const QString kFloatMax = QStringLiteral("3.4028234663852886e38");
const QString kMenosFloatMax = QStringLiteral("-3.4028234663852886e38");

QString citado(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace('"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// True when no number column of the table holds text, a blob or a value the program cannot
// read (past 32 bits in a whole-number column, past single precision in the others).
bool numerosLegibles(QSqlQuery& q, const QString& tabla) {
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(citado(tabla)))) return false;
    QStringList malos;
    while (q.next()) {
        const QString c = citado(q.value(1).toString());
        const QString tipo = q.value(2).toString().toUpper();
        const bool entero = tipo.startsWith(QLatin1String("INTEGER"));
        if (!entero && !tipo.startsWith(QLatin1String("REAL")) &&
            !tipo.startsWith(QLatin1String("BOOLEAN")))
            continue;
        // Text and blobs sort after every number, so one range test refuses them too.
        malos << QStringLiteral("%1 NOT BETWEEN %2 AND %3")
                     .arg(c, entero ? QStringLiteral("-2147483648") : kMenosFloatMax,
                          entero ? QStringLiteral("2147483647") : kFloatMax);
    }
    if (malos.isEmpty()) return true;
    const QVariant hay = valor(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                      .arg(citado(tabla), malos.join(QStringLiteral(" OR "))));
    return hay.isValid() && hay.toInt() == 0;
}

// Runs fn on a query of a connection of its own to path; false when the file does not open or
// fn fails.
template <typename Fn>
bool conConexion(const QString& path, Fn fn) {
    try {
        return ConConexionPropia(path, [&](const QString& conexion) {
            QSqlQuery q(QSqlDatabase::database(conexion, false));
            q.setForwardOnly(true);
            return bool(fn(q));
        });
    } catch (const std::exception&) {
        return false;  // not a database that opens, db/schema.sql unreadable, or no thread to be had
    }
}

bool integra(QSqlQuery& q) {
    return q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
           q.value(0).toString() == QLatin1String("ok") && !q.next();
}

bool preparar(const QString& path, QSqlQuery& q) {
    // A file that is not a database fails here (SQLite reads the header lazily).
    if (!esquemaExacto(q)) return false;

    // The integrity check reads every page, as the number check does: they run side by side,
    // so that the restore costs what the integrity check alone did.
    auto integridad = std::async([path] { return conConexion(path, integra); });
    bool numeros = q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList tablas;
    while (numeros && q.next()) tablas << q.value(0).toString();
    for (const QString& t : tablas) numeros = numeros && numerosLegibles(q, t);
    if (!integridad.get() || !numeros) return false;

    const QVariant filasEstado = valor(q, QStringLiteral("SELECT COUNT(*) FROM Estado"));
    if (!filasEstado.isValid() || filasEstado.toLongLong() != 1) return false;
    if (valor(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Datos)")).toInt() != 1) return false;
    const QVariant actual = valor(q, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Datos, Estado "
                                                    "WHERE DatoID = EstadoDatoID)"));
    if (!actual.isValid()) return false;
    if (actual.toInt() == 0 &&
        !q.exec(QStringLiteral("UPDATE Estado SET EstadoDatoID = (SELECT MIN(DatoID) FROM Datos)")))
        return false;

    const QVariant modo = valor(q, QStringLiteral("PRAGMA journal_mode"));
    if (modo.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0 &&
        valor(q, QStringLiteral("PRAGMA journal_mode = DELETE"))
                .toString()
                .compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

}  // namespace

std::optional<quint64> TamanoSegunCabecera(const QByteArray& cabecera) {
    if (cabecera.size() < 100 || !cabecera.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(cabecera.constData());
    const quint32 tamPagina = qFromBigEndian<quint16>(b + 16);
    const quint64 pagina = tamPagina == 1 ? 65536 : tamPagina;
    const quint32 cambios = qFromBigEndian<quint32>(b + 24);
    const quint32 paginas = qFromBigEndian<quint32>(b + 28);
    const quint32 valeParaCambio = qFromBigEndian<quint32>(b + 92);
    // The page count is only kept by writers that also stamp the change it belongs to.
    if (paginas == 0 || valeParaCambio != cambios) return std::nullopt;
    return pagina * paginas;
}

bool PrepararBaseRecuperada(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    return conConexion(path, [&](QSqlQuery& q) { return preparar(path, q); });
}
