#include "CopiaDeFilas.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "ConexionDirecta.h"
#include "FirstDatabase.h"
#include "ReglasColumnas.h"
#include "data/ColumnasDatos.h"
#include "data/Reposicion.h"
#include "data/TopesDeFilas.h"
#include "platform/format/Precision.h"

using namespace directa;

namespace {

// A value as the file keeps it; bytes that are not UTF-8 are no text at all.
ValorLeido leido(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return qint64(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
            QString t = utf8.decode(QByteArrayView(p, sqlite3_value_bytes(v)));
            if (utf8.hasError()) return BytesSueltos{};
            return t;
        }
        default:
            return BytesSueltos{};
    }
}

struct Columna {
    QString nombre;
    const ReglaColumna* regla;
    int largo;  // of a text column, as declared; 0: none
};

// What the rule function of the copy needs: every column of the schema, by the number the
// statements give it, and the models' new keys by their keys in the backup.
struct Copiado {
    std::vector<Columna> columnas;
    std::unordered_map<qint64, qint64> modelos;
};

// tulve_regla(columna, valor): the value as the program stores it, held to the column's rule;
// an error ends the statement at the first value no command or cell could have stored, and at
// a row of no model. A model column answers the model's new key.
void regla(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* copiado = static_cast<const Copiado*>(sqlite3_user_data(ctx));
    const Columna& c = copiado->columnas[size_t(sqlite3_value_int(argv[0]))];
    const auto v = Admitir(*c.regla, leido(argv[1]), c.largo);
    if (!v) {
        sqlite3_result_error(ctx, "valor ajeno al programa", -1);
    } else if (c.regla->clase == ClaseColumna::Modelo) {
        const auto m = copiado->modelos.find(std::get<qint64>(*v));
        if (m == copiado->modelos.end())
            sqlite3_result_error(ctx, "fila sin modelo", -1);
        else
            sqlite3_result_int64(ctx, m->second);
    } else if (const auto* n = std::get_if<qint64>(&*v)) {
        sqlite3_result_int64(ctx, *n);
    } else if (const auto* d = std::get_if<double>(&*v)) {
        sqlite3_result_double(ctx, *d);
    } else if (std::holds_alternative<QString>(*v)) {
        sqlite3_result_value(ctx, argv[1]);  // the text as read
    } else {
        sqlite3_result_null(ctx);
    }
}

// The backup's table, read without any of its indexes: their b-trees are neither read nor
// checked (TablasIntegras), so that the rows come from the table's own b-tree alone.
QString sinIndices(const QString& tabla, const QString& alias = QString()) {
    return QStringLiteral("origen.") + citado(tabla) +
           (alias.isEmpty() ? QString() : QStringLiteral(" AS ") + alias) +
           QStringLiteral(" NOT INDEXED");
}

struct Tabla {
    QString nombre;
    std::vector<int> columnas;  // numbers in Copiado::columnas, in the order of db/schema.sql
};

// The tables of the new file, with their columns and the rules of them.
std::vector<Tabla> tablasDelEsquema(sqlite3* nueva, Copiado& copiado) {
    static const QRegularExpression largo(QStringLiteral("\\((\\d+)\\)"));
    std::vector<Tabla> tablas;
    const Sentencia t = preparar(nueva, QStringLiteral("SELECT name FROM main.sqlite_master WHERE "
                                                       "type = 'table' AND name NOT LIKE "
                                                       "'sqlite%' ORDER BY rowid"));
    while (comprobar(sqlite3_step(t.get())) == SQLITE_ROW) {
        Tabla tabla{textoDe(t.get(), 0), {}};
        const Sentencia c =
            preparar(nueva, QStringLiteral("PRAGMA main.table_info(%1)").arg(citado(tabla.nombre)));
        while (comprobar(sqlite3_step(c.get())) == SQLITE_ROW) {
            const QString nombre = textoDe(c.get(), 1);
            const ReglaColumna* r = ReglaDe(nombre);
            if (!r) throw Rechazo{};  // every column has its rule
            const auto m = largo.match(textoDe(c.get(), 2));
            tabla.columnas.push_back(int(copiado.columnas.size()));
            copiado.columnas.push_back({nombre, r, m.hasMatch() ? m.captured(1).toInt() : 0});
        }
        tablas.push_back(std::move(tabla));
    }
    return tablas;
}

// The backup's table of that name holds rows of its own: not a view, not a virtual table.
void exigirTablaSimple(sqlite3* c, const QString& tabla) {
    const Sentencia s =
        preparar(c, QStringLiteral("SELECT type, sql FROM origen.sqlite_master WHERE name = ?1 "
                                   "COLLATE NOCASE"));
    const QByteArray nombre = tabla.toUtf8();
    comprobar(
        sqlite3_bind_text(s.get(), 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT));
    if (comprobar(sqlite3_step(s.get())) != SQLITE_ROW ||
        textoDe(s.get(), 0) != QLatin1String("table") ||
        textoDe(s.get(), 1)
            .simplified()
            .startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        throw Rechazo{};
    // A computed column would run the backup's own expression for every row read.
    const Sentencia calculadas = preparar(
        c, QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?1, 'origen') WHERE hidden IN (2, 3)"));
    comprobar(sqlite3_bind_text(calculadas.get(), 1, nombre.constData(), int(nombre.size()),
                                SQLITE_TRANSIENT));
    if (comprobar(sqlite3_step(calculadas.get())) == SQLITE_ROW) throw Rechazo{};
}

// The models take the keys 1, 2, ... in the order of their keys in the backup (a key that is
// no whole number, or one two models share, ends the copy); the other tables' rows then name
// them by these.
void numerarModelos(sqlite3* c, const Tabla& tabla, Copiado& copiado) {
    for (const int i : tabla.columnas) {
        if (copiado.columnas[size_t(i)].regla->clase != ClaseColumna::ClaveModelo) continue;
        const QString clave = citado(copiado.columnas[size_t(i)].nombre);
        ejecutar(c, QStringLiteral("CREATE TEMP TABLE modelos (nueva INTEGER PRIMARY KEY, vieja "
                                   "INTEGER NOT NULL UNIQUE)"));
        ejecutar(c, QStringLiteral("INSERT INTO temp.modelos (vieja) SELECT tulve_regla(%1, %2) "
                                   "FROM %3 ORDER BY %2")
                        .arg(i)
                        .arg(clave, sinIndices(tabla.nombre)));
        const Sentencia s = preparar(c, QStringLiteral("SELECT vieja, nueva FROM temp.modelos"));
        while (comprobar(sqlite3_step(s.get())) == SQLITE_ROW)
            copiado.modelos.emplace(sqlite3_column_int64(s.get(), 0),
                                    sqlite3_column_int64(s.get(), 1));
        return;
    }
}

// One statement copies a table, in the order of the backup's keys: each value passes through
// tulve_regla, a row's own key is held to its rule and left behind, and a model's row takes
// its new key.
void copiarTabla(sqlite3* c, const Tabla& tabla, const Copiado& copiado) {
    QStringList escritas, valores, condiciones;
    QString orden = QStringLiteral("x.rowid");
    bool deModelos = false;
    for (const int i : tabla.columnas) {
        const Columna& col = copiado.columnas[size_t(i)];
        const QString leida = QStringLiteral("x.") + citado(col.nombre);
        const QString conRegla = QStringLiteral("tulve_regla(%1, %2)").arg(i).arg(leida);
        switch (col.regla->clase) {
            case ClaseColumna::ClaveModelo:
                deModelos = true;
                orden = leida;
                escritas << citado(col.nombre);
                valores << QStringLiteral("m.nueva");
                break;
            case ClaseColumna::Clave:
                orden = leida;
                condiciones << conRegla + QStringLiteral(" NOTNULL");
                break;
            default:
                escritas << citado(col.nombre);
                valores << conRegla;
        }
    }
    QString desde = sinIndices(tabla.nombre, QStringLiteral("x"));
    if (deModelos) {
        desde += QStringLiteral(" JOIN temp.modelos AS m ON m.vieja = ") + orden;
        orden = QStringLiteral("m.nueva");
    }
    ejecutar(c, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4%5 ORDER BY %6")
                    .arg(citado(tabla.nombre), escritas.join(QLatin1Char(',')),
                         valores.join(QLatin1Char(',')), desde,
                         condiciones.isEmpty() ? QString()
                                               : QStringLiteral(" WHERE ") +
                                                     condiciones.join(QStringLiteral(" AND ")),
                         orden));
}

// tulve_reponer(destete, mortandad, cut): the cows to replace, as the recalculation works them
// out from a model's rates, each read in single precision (an empty one as 0).
void reponer(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto tasa = [argv](int i) { return precision::Simple(sqlite3_value_double(argv[i])); };
    sqlite3_result_double(ctx, PorcentajeReponerDe(tasa(0), tasa(1), tasa(2)));
}

// Each model's cows to replace are what the recalculation writes from its own rates, where it
// wrote any: the figure the backup holds is not taken.
void recalcularReponer(sqlite3* c) {
    comprobar(sqlite3_create_function_v2(c, "tulve_reponer", 3, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                         nullptr, reponer, nullptr, nullptr, nullptr));
    ejecutar(c, QStringLiteral("UPDATE main.Datos SET %1 = tulve_reponer(%2, %3, %4) WHERE %1 "
                               "NOTNULL")
                    .arg(NombreDato(Dato::Reponer), NombreDato(Dato::PorcDTT),
                         NombreDato(Dato::Mortandad), NombreDato(Dato::PorcCUT)));
}

void copiar(const QString& origen, const QString& destino) {
    const Conexion c = abrir(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    Copiado copiado;
    comprobar(sqlite3_create_function_v2(c.get(), "tulve_regla", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                         &copiado, regla, nullptr, nullptr, nullptr));
    // A backup in another text encoding does not attach: the program writes UTF-8 only.
    const Sentencia adjuntar = preparar(c.get(), QStringLiteral("ATTACH DATABASE ?1 AS origen"));
    const QByteArray ruta = ComoSeGuardo(origen).toUtf8();
    comprobar(
        sqlite3_bind_text(adjuntar.get(), 1, ruta.constData(), int(ruta.size()), SQLITE_TRANSIENT));
    comprobar(sqlite3_step(adjuntar.get()));
    // The whole file is built in memory and written once.
    ejecutar(c.get(), QStringLiteral("PRAGMA main.cache_size = -65536"));
    ejecutar(c.get(), QStringLiteral("PRAGMA temp_store = MEMORY"));
    ejecutar(c.get(), QStringLiteral("BEGIN"));
    for (const QString& s : SentenciasEsquema()) ejecutar(c.get(), s);
    std::vector<Tabla> tablas = tablasDelEsquema(c.get(), copiado);
    // The models first: the other tables name them.
    std::stable_partition(tablas.begin(), tablas.end(), [&](const Tabla& t) {
        return std::any_of(t.columnas.begin(), t.columnas.end(), [&](int i) {
            return copiado.columnas[size_t(i)].regla->clase == ClaseColumna::ClaveModelo;
        });
    });
    qint64 filas = 0;
    for (const Tabla& t : tablas) {
        exigirTablaSimple(c.get(), t.nombre);
        const Sentencia n =
            preparar(c.get(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sinIndices(t.nombre)));
        comprobar(sqlite3_step(n.get()));
        filas += sqlite3_column_int64(n.get(), 0);
    }
    if (filas > kFilasMaximas) throw Rechazo{};
    for (const Tabla& t : tablas) {
        numerarModelos(c.get(), t, copiado);
        copiarTabla(c.get(), t, copiado);
    }
    recalcularReponer(c.get());
    ejecutar(c.get(), QStringLiteral("COMMIT"));
}

void quitar(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

}  // namespace

Copia CopiarEnBaseNueva(const QString& origen, const QString& destino) {
    quitar(destino);
    Copia copia = Copia::Rechazada;
    try {
        copiar(origen, destino);
        return Copia::Hecha;
    } catch (const DiscoLleno&) {
        copia = Copia::SinEspacio;
    } catch (const Rechazo&) {
    } catch (const std::exception&) {
        // db/schema.sql unreadable (DataError), or no memory for the rows
    }
    quitar(destino);
    return copia;
}
