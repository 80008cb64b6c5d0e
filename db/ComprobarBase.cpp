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
#include <vector>

#include "ConexionPropia.h"
#include "FilasModelos.h"
#include "FirstDatabase.h"
#include "data/NombreModelo.h"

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

// Whether a text of a TEXT(largo) column is one the program's field could have stored: the
// model name follows the name rule, the others fit their column.
bool textoCabe(const QString& columna, int largo, const QString& texto) {
    if (columna == QLatin1String("DatoModeloNombre"))
        return texto.size() <= kLargoCajaNombre && NombreCabe(texto);
    return texto.size() <= largo;
}

// True when every value of the table is one the program can read and could have written: no
// number column holds text, a blob or a value past 32 bits (whole numbers) or past single
// precision (the others); every text column holds text without NUL, within its length.
bool valoresLegibles(QSqlQuery& q, const QString& tabla) {
    static const QRegularExpression texto(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(citado(tabla)))) return false;
    QStringList malos, largos, textos;
    QList<int> limites;
    while (q.next()) {
        const QString c = citado(q.value(1).toString());
        const QString tipo = q.value(2).toString().toUpper();
        if (const auto m = texto.match(tipo); m.hasMatch()) {
            // Blobs sort after every text.
            malos << QStringLiteral("%1 >= x'' OR instr(%1, char(0)) > 0").arg(c);
            // A text of more bytes than characters allowed: counted in UTF-16 units below.
            largos << QStringLiteral("length(CAST(%1 AS BLOB)) > %2").arg(c, m.captured(1));
            textos << q.value(1).toString();
            limites << m.captured(1).toInt();
            continue;
        }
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
    const QString malo = QStringLiteral("(%1)").arg(malos.join(QStringLiteral(" OR ")));
    QStringList salida{malo + QStringLiteral(" IS 1")};
    for (const QString& t : textos) salida << citado(t);
    // Only the rows worth a look come back: a bad value, or a text that may be too long.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                    .arg(salida.join(QStringLiteral(", ")), citado(tabla),
                         (QStringList{malo} << largos).join(QStringLiteral(" OR ")))))
        return false;
    while (q.next()) {
        if (q.value(0).toBool()) return false;
        for (int i = 0; i < textos.size(); ++i) {
            const QVariant v = q.value(i + 1);
            if (!v.isNull() && !textoCabe(textos[i], limites[i], v.toString())) return false;
        }
    }
    return true;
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

    // The integrity check reads every page, as the value and row checks do: they all run side
    // by side, the values of each table on a connection of its own, so that the restore costs
    // little more than the integrity check alone.
    std::vector<std::future<bool>> pruebas;
    pruebas.push_back(
        std::async(std::launch::async, [path] { return conConexion(path, integra); }));
    pruebas.push_back(std::async(std::launch::async,
                                 [path] { return conConexion(path, FilasComoLasDelPrograma); }));
    bool propia = q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (propia && q.next()) {
        pruebas.push_back(std::async(std::launch::async, [path, t = q.value(0).toString()] {
            return conConexion(path, [&](QSqlQuery& c) { return valoresLegibles(c, t); });
        }));
    }
    for (auto& p : pruebas) propia = p.get() && propia;  // every one waited for
    if (!propia) return false;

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
