#include "CopiaDeFilas.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "FirstDatabase.h"
#include "ReglasColumnas.h"

namespace {

struct Rechazo {};  // not a database the program could have written, or one that does not read
struct DiscoLleno {};

struct CerrarConexion {
    void operator()(sqlite3* c) const { sqlite3_close_v2(c); }
};
using Conexion = std::unique_ptr<sqlite3, CerrarConexion>;
struct Finalizar {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, Finalizar>;

// No row of the program comes near it (a name of the longest the name box takes is under
// 100 kB): a value or row past it is refused as it is read, before it is held in memory.
constexpr int kLargoMaximo = 1 << 20;

int comprobar(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    if ((rc & 0xff) == SQLITE_FULL) throw DiscoLleno{};
    throw Rechazo{};
}

QString citado(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace('"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

Conexion abrir(const QString& path, int flags) {
    sqlite3* c = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c, flags, nullptr);
    Conexion conexion(c);
    comprobar(rc);
    return conexion;
}

Sentencia preparar(sqlite3* c, const QString& sql) {
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    comprobar(sqlite3_prepare_v2(c, texto.constData(), int(texto.size()), &s, nullptr));
    if (!s) throw Rechazo{};
    return Sentencia(s);
}

void ejecutar(sqlite3* c, const QString& sql) {
    const Sentencia s = preparar(c, sql);
    while (comprobar(sqlite3_step(s.get())) == SQLITE_ROW) {
    }
}

QString textoDe(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}

// A backup opened to be read only: nothing its schema declares may run with side effects, and
// no value past what the program stores is read.
Conexion abrirOrigen(const QString& path) {
    Conexion c = abrir(path, SQLITE_OPEN_READWRITE);
    sqlite3_db_config(c.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(c.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(c.get(), SQLITE_LIMIT_LENGTH, kLargoMaximo);
    ejecutar(c.get(), QStringLiteral("PRAGMA query_only = 1"));
    return c;
}

// A text as the file keeps it; bytes that are not text of its encoding are no text at all.
ValorLeido texto(sqlite3_stmt* s, int i, bool utf16) {
    if (utf16) {
        const auto* p = static_cast<const QChar*>(sqlite3_column_text16(s, i));
        return QString(p, sqlite3_column_bytes16(s, i) / 2);  // halves of pairs are looked at later
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString t = utf8.decode(QByteArrayView(p, sqlite3_column_bytes(s, i)));
    if (utf8.hasError()) return BytesSueltos{};
    return t;
}

ValorLeido leido(sqlite3_stmt* s, int i, bool utf16) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(s, i);
        case SQLITE_TEXT:
            return texto(s, i, utf16);
        default:
            return BytesSueltos{};
    }
}

void enlazar(sqlite3_stmt* s, int p, const Valor& v) {
    if (const auto* n = std::get_if<qint64>(&v))
        comprobar(sqlite3_bind_int64(s, p, *n));
    else if (const auto* d = std::get_if<double>(&v))
        comprobar(sqlite3_bind_double(s, p, *d));
    else if (const auto* t = std::get_if<QString>(&v))
        comprobar(sqlite3_bind_text16(s, p, t->utf16(), int(t->size() * sizeof(QChar)),
                                      SQLITE_TRANSIENT));
    else
        comprobar(sqlite3_bind_null(s, p));
}

struct Columna {
    QString nombre;
    const ReglaColumna* regla;
    int largo;  // of a text column, as declared; 0: none
};

struct Tabla {
    QString nombre;
    std::vector<Columna> columnas;
    bool deModelos() const {
        return std::any_of(columnas.begin(), columnas.end(), [](const Columna& c) {
            return c.regla->clase == ClaseColumna::ClaveModelo;
        });
    }
};

// The tables of the new file, each with its columns in the order of db/schema.sql and their
// rules; the models' table first, as the others name its keys.
std::vector<Tabla> tablasDelEsquema(sqlite3* nueva) {
    static const QRegularExpression largo(QStringLiteral("\\((\\d+)\\)"));
    std::vector<Tabla> tablas;
    const Sentencia t = preparar(nueva, QStringLiteral("SELECT name FROM sqlite_master WHERE type "
                                                       "= 'table' AND name NOT LIKE 'sqlite%' "
                                                       "ORDER BY rowid"));
    while (comprobar(sqlite3_step(t.get())) == SQLITE_ROW) {
        Tabla tabla{textoDe(t.get(), 0), {}};
        const Sentencia c = preparar(nueva, QStringLiteral("PRAGMA table_info(%1)")
                                                .arg(citado(tabla.nombre)));
        while (comprobar(sqlite3_step(c.get())) == SQLITE_ROW) {
            const QString nombre = textoDe(c.get(), 1);
            const ReglaColumna* regla = ReglaDe(nombre);
            if (!regla) throw Rechazo{};  // every column has its rule
            const auto m = largo.match(textoDe(c.get(), 2));
            tabla.columnas.push_back({nombre, regla, m.hasMatch() ? m.captured(1).toInt() : 0});
        }
        tablas.push_back(std::move(tabla));
    }
    std::stable_partition(tablas.begin(), tablas.end(),
                          [](const Tabla& t) { return t.deModelos(); });
    return tablas;
}

// The backup's table of that name holds rows of its own: not a view, not a virtual table.
void exigirTablaSimple(sqlite3* origen, const QString& tabla) {
    const Sentencia s = preparar(
        origen, QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = %1 COLLATE NOCASE")
                    .arg(QLatin1Char('\'') + QString(tabla).replace('\'', "''") + QLatin1Char('\'')));
    if (comprobar(sqlite3_step(s.get())) != SQLITE_ROW ||
        textoDe(s.get(), 0) != QLatin1String("table") ||
        textoDe(s.get(), 1).simplified().startsWith(QLatin1String("CREATE VIRTUAL"),
                                                    Qt::CaseInsensitive))
        throw Rechazo{};
}

using ClavesDeModelos = std::unordered_map<qint64, qint64>;  // backup's key -> new key

void copiarTabla(sqlite3* origen, sqlite3* nueva, const Tabla& tabla, bool utf16,
                 ClavesDeModelos& modelos) {
    exigirTablaSimple(origen, tabla.nombre);
    QStringList leidas, escritas, marcas;
    QString orden = QStringLiteral("rowid");
    for (const Columna& c : tabla.columnas) {
        leidas << citado(c.nombre);
        const ClaseColumna clase = c.regla->clase;
        if (clase == ClaseColumna::Clave || clase == ClaseColumna::ClaveModelo) {
            orden = citado(c.nombre);
        } else {
            escritas << citado(c.nombre);
            marcas << QStringLiteral("?");
        }
    }
    const Sentencia leer =
        preparar(origen, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                             .arg(leidas.join(QLatin1Char(',')), citado(tabla.nombre), orden));
    const Sentencia escribir =
        preparar(nueva, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(citado(tabla.nombre), escritas.join(QLatin1Char(',')),
                                 marcas.join(QLatin1Char(','))));
    while (comprobar(sqlite3_step(leer.get())) == SQLITE_ROW) {
        std::optional<qint64> claveModelo;
        int p = 0;
        for (int i = 0; i < int(tabla.columnas.size()); ++i) {
            const Columna& c = tabla.columnas[size_t(i)];
            const auto v = Admitir(*c.regla, leido(leer.get(), i, utf16), c.largo);
            if (!v) throw Rechazo{};
            switch (c.regla->clase) {
                case ClaseColumna::ClaveModelo:
                    claveModelo = std::get<qint64>(*v);
                    break;
                case ClaseColumna::Clave:
                    break;
                case ClaseColumna::Modelo: {
                    const auto m = modelos.find(std::get<qint64>(*v));
                    if (m == modelos.end()) throw Rechazo{};  // a row of no model
                    comprobar(sqlite3_bind_int64(escribir.get(), ++p, m->second));
                    break;
                }
                default:
                    enlazar(escribir.get(), ++p, *v);
            }
        }
        comprobar(sqlite3_step(escribir.get()));
        comprobar(sqlite3_reset(escribir.get()));
        if (claveModelo &&
            !modelos.emplace(*claveModelo, sqlite3_last_insert_rowid(nueva)).second)
            throw Rechazo{};  // two models of one key
    }
}

void copiar(const QString& origen, const QString& destino) {
    const Conexion o = abrirOrigen(origen);
    const Sentencia codificacion = preparar(o.get(), QStringLiteral("PRAGMA encoding"));
    comprobar(sqlite3_step(codificacion.get()));
    const bool utf16 = textoDe(codificacion.get(), 0) != QLatin1String("UTF-8");

    const Conexion d = abrir(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The whole file is built in memory and written once.
    ejecutar(d.get(), QStringLiteral("PRAGMA cache_size = -65536"));
    ejecutar(d.get(), QStringLiteral("BEGIN"));
    for (const QString& s : SentenciasEsquema()) ejecutar(d.get(), s);
    ClavesDeModelos modelos;
    for (const Tabla& t : tablasDelEsquema(d.get())) copiarTabla(o.get(), d.get(), t, utf16, modelos);
    ejecutar(d.get(), QStringLiteral("COMMIT"));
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

bool BaseIntegra(const QString& path) {
    try {
        const Conexion c = abrirOrigen(path);
        const Sentencia s = preparar(c.get(), QStringLiteral("PRAGMA integrity_check"));
        return comprobar(sqlite3_step(s.get())) == SQLITE_ROW &&
               textoDe(s.get(), 0) == QLatin1String("ok") &&
               comprobar(sqlite3_step(s.get())) == SQLITE_DONE;
    } catch (const Rechazo&) {
        return false;
    } catch (const DiscoLleno&) {
        return false;
    }
}
