// The named reads of the current model's rows: every statement the herd model and the reports
// run, with the model's key bound, each on a query of its own.
#include <iterator>

#include "data/TDM.h"

namespace {

// Types and categories are matched in any letter case: an older file or a row typed by hand
// may say "v" or "terneros".
const char* const kLecturasHacienda[] = {
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Toros' COLLATE NOCASE",
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Vacas' COLLATE NOCASE",
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Vaquillonas' COLLATE NOCASE",
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Terneros' COLLATE NOCASE",
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Terneras' COLLATE NOCASE",
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='C' COLLATE NOCASE AND HaciendaCategoria='Toros' COLLATE NOCASE",
    "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
    "HaciendaCV='C' COLLATE NOCASE AND HaciendaCategoria<>'Toros' COLLATE NOCASE",
};

// By Recursos.
const char* const kLecturasRecursos[] = {
    // Forage per ha and supplements per ton, whatever the months they are used.
    "SELECT * FROM Superficies WHERE SuperficieDatoID=? AND SuperficieSuperficie<>0 AND "
    "SuperficieCosto=1 AND SuperficieAmortiza=0 AND SuperficiePrecio<>0",
    "SELECT * FROM Superficies WHERE SuperficieDatoID=? AND SuperficieAmortiza=1",
    // A useful life of 0 is left out: the yearly amortisation divides by it.
    "SELECT * FROM Superficies WHERE SuperficieDatoID=? AND SuperficieSuperficie<>0 AND "
    "SuperficieAmortiza=1 AND SuperficieDuracion<>0",
    "SELECT * FROM Superficies WHERE SuperficieDatoID=? AND SuperficieSuperficie<>0 AND "
    "SuperficieRac_Ha_Ano<>0",
};

// By Costos. Row types may be stored in any letter case (older files, rows typed by hand).
const char* const kLecturasCostos[] = {
    "SELECT * FROM Costos WHERE CostoDatoID=? AND CostoTipo='C' COLLATE NOCASE;",
    "SELECT * FROM Costos WHERE CostoDatoID=? AND CostoTipo='E' COLLATE NOCASE",
};

const char* const kLecturaOferta = "SELECT * FROM Superficies WHERE SuperficieDatoID=?";

static_assert(std::size(kLecturasHacienda) == size_t(CondicionHacienda::Cantidad));
static_assert(std::size(kLecturasRecursos) == size_t(Recursos::Cantidad));
static_assert(std::size(kLecturasCostos) == size_t(Costos::Cantidad));

// The statement's rows for the current model, each made by leer while the query stands on it.
template <typename Fila, typename Leer>
std::vector<Fila> Filas(SqlDataSet& q, Leer leer) {
    std::vector<Fila> filas;
    filas.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) filas.push_back(leer());
    q.close();
    return filas;
}

}  // namespace

TDM::MismasLecturas::MismasLecturas(TDM& dm) : dm_(dm) { ++dm_.mismasLecturas_; }

TDM::MismasLecturas::~MismasLecturas() {
    if (--dm_.mismasLecturas_ == 0) dm_.retenidas_ = {};
}

// The rows leer reads; while a MismasLecturas lives, those it read first for the current model.
template <typename Fila, typename Leer>
std::vector<Fila> TDM::Retener(const char* sql, Leer leer) {
    if (mismasLecturas_ == 0) return leer();
    const int modelo = EstadoDatoID();
    if (retenidas_.modelo != modelo) retenidas_ = {modelo, {}};
    auto it = retenidas_.filas.find(sql);
    if (it == retenidas_.filas.end()) it = retenidas_.filas.emplace(sql, leer()).first;
    return std::get<std::vector<Fila>>(it->second);
}

SqlDataSet& TDM::AbrirLectura(const char* sql, bool delModelo) {
    SqlDataSet*& q = lecturas_[sql];
    if (!q) q = makeQuery(QStringLiteral("qryLectura"), QLatin1String(sql));
    AbrirConsulta(*q, q->sql(), delModelo ? QVariantList{EstadoDatoID()} : QVariantList{});
    return *q;
}

SqlDataSet& TDM::AbrirHacienda(CondicionHacienda condicion) {
    return AbrirLectura(kLecturasHacienda[static_cast<int>(condicion)]);
}

std::vector<OfertaLeida> TDM::LeerOferta() {
    return Retener<OfertaLeida>(kLecturaOferta, [this] {
        SqlDataSet& q = AbrirLectura(kLecturaOferta);
        const Field* superficie = q.fieldByName(QStringLiteral("SuperficieSuperficie"));
        const Field* raciones = q.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"));
        const Field* ocupacion = q.fieldByName(QStringLiteral("SuperficieOcupacion"));
        return Filas<OfertaLeida>(q, [&] {
            return OfertaLeida{superficie->asFloat(), raciones->asFloat(), ocupacion->asInteger()};
        });
    });
}

std::vector<RecursoLeido> TDM::LeerRecursos(Recursos cuales) {
    const char* sql = kLecturasRecursos[static_cast<int>(cuales)];
    return Retener<RecursoLeido>(sql, [this, sql] {
        SqlDataSet& q = AbrirLectura(sql);
        const Field* nombre = q.fieldByName(QStringLiteral("SuperficieNombre"));
        const Field* superficie = q.fieldByName(QStringLiteral("SuperficieSuperficie"));
        const Field* raciones = q.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"));
        const Field* ocupacion = q.fieldByName(QStringLiteral("SuperficieOcupacion"));
        const Field* precio = q.fieldByName(QStringLiteral("SuperficiePrecio"));
        const Field* duracion = q.fieldByName(QStringLiteral("SuperficieDuracion"));
        return Filas<RecursoLeido>(q, [&] {
            return RecursoLeido{nombre->asString(),     superficie->asFloat(), raciones->asFloat(),
                                ocupacion->asInteger(), precio->asFloat(),     duracion->asFloat()};
        });
    });
}

std::vector<CostoLeido> TDM::LeerCostos(Costos cuales) {
    const char* sql = kLecturasCostos[static_cast<int>(cuales)];
    return Retener<CostoLeido>(sql, [this, sql] {
        SqlDataSet& q = AbrirLectura(sql);
        const Field* nombre = q.fieldByName(QStringLiteral("CostoNombre"));
        const Field* precio = q.fieldByName(QStringLiteral("CostoPrecio"));
        const Field* unidad = q.fieldByName(QStringLiteral("CostoUnidad"));
        return Filas<CostoLeido>(q, [&] {
            return CostoLeido{nombre->asString(), precio->asFloat(), unidad->asString()};
        });
    });
}

FilaHaciendaLeida TDM::LeerHacienda(CondicionHacienda condicion) {
    SqlDataSet& q = AbrirHacienda(condicion);
    FilaHaciendaLeida fila;
    q.first();
    if (!q.eof()) {
        const Field* peso = q.fieldByName(QStringLiteral("HaciendaPeso"));
        const Field* precio = q.fieldByName(QStringLiteral("HaciendaPrecio"));
        const Field* gastos = q.fieldByName(QStringLiteral("HaciendaGastos"));
        fila.Encontrada = true;
        fila.Peso = peso->asFloat();
        fila.Precio = precio->asFloat();
        fila.Unidad = q.fieldByName(QStringLiteral("HaciendaUnidad"))->asString();
        fila.Gastos = gastos->asFloat();
        fila.PesoNulo = peso->isNull();
        fila.PrecioNulo = precio->isNull();
        fila.GastosNulo = gastos->isNull();
    }
    q.close();
    return fila;
}

double TDM::ValorDato(Dato columna) {
    if (!tabDatos->active() || tabDatos->isEmpty()) return 0;
    return tabDatos->fieldByName(NombreDato(columna))->asFloat();
}
