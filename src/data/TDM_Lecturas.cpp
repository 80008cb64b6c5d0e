// The named reads of the current model's rows: every statement the herd model and the reports
// run, with the model's key bound.
#include "data/TDM.h"

namespace {

// Types and categories are matched in any letter case: an older file or a row typed by hand
// may say "v" or "terneros".
const char* const kCondicionesHacienda[] = {
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Toros' COLLATE NOCASE",
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Vacas' COLLATE NOCASE",
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Vaquillonas' COLLATE NOCASE",
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Terneros' COLLATE NOCASE",
    "HaciendaCV='V' COLLATE NOCASE AND HaciendaCategoria='Terneras' COLLATE NOCASE",
    "HaciendaCV='C' COLLATE NOCASE AND HaciendaCategoria='Toros' COLLATE NOCASE",
    "HaciendaCV='C' COLLATE NOCASE AND HaciendaCategoria<>'Toros' COLLATE NOCASE",
};

const QString kRecursos = QStringLiteral("SELECT * FROM Superficies WHERE SuperficieDatoID=?");
const QString kCostos = QStringLiteral("SELECT * FROM Costos WHERE CostoDatoID=?");

// The statement's rows for the current model, each made by leer while the query stands on it.
template <typename Fila, typename Leer>
std::vector<Fila> Filas(SqlDataSet& q, Leer leer) {
    std::vector<Fila> filas;
    filas.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) filas.push_back(leer());
    q.close();
    return filas;
}

std::vector<RecursoLeido> LeerRecursos(TDM& dm, SqlDataSet& q, const QString& sql) {
    dm.AbrirConsulta(q, sql, {dm.EstadoDatoID()});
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
}

std::vector<CostoLeido> LeerCostos(TDM& dm, SqlDataSet& q, const QString& sql) {
    dm.AbrirConsulta(q, sql, {dm.EstadoDatoID()});
    const Field* nombre = q.fieldByName(QStringLiteral("CostoNombre"));
    const Field* precio = q.fieldByName(QStringLiteral("CostoPrecio"));
    const Field* unidad = q.fieldByName(QStringLiteral("CostoUnidad"));
    return Filas<CostoLeido>(q, [&] {
        return CostoLeido{nombre->asString(), precio->asFloat(), unidad->asString()};
    });
}

}  // namespace

FilaHaciendaLeida TDM::LeerHacienda(CondicionHacienda condicion) {
    SqlDataSet& q = *qryCalculo2;
    AbrirConsulta(q,
                  QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND ") +
                      QLatin1String(kCondicionesHacienda[static_cast<int>(condicion)]),
                  {EstadoDatoID()});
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

std::vector<RecursoLeido> TDM::Recursos() { return LeerRecursos(*this, *qryCalculo, kRecursos); }

// Forage per ha and supplements per ton, whatever the months they are used.
std::vector<RecursoLeido> TDM::RecursosConCosto() {
    return LeerRecursos(*this, *qryCalculo,
                        kRecursos + QStringLiteral(" AND SuperficieSuperficie<>0 AND "
                                                   "SuperficieCosto=1 AND SuperficieAmortiza=0 "
                                                   "AND SuperficiePrecio<>0"));
}

std::vector<RecursoLeido> TDM::RecursosAmortizados() {
    return LeerRecursos(*this, *qryCalculo2,
                        kRecursos + QStringLiteral(" AND SuperficieAmortiza=1"));
}

// A useful life of 0 is left out: the yearly amortisation divides by it.
std::vector<RecursoLeido> TDM::RecursosAmortizadosConVida() {
    return LeerRecursos(*this, *qryCalculo2,
                        kRecursos + QStringLiteral(" AND SuperficieSuperficie<>0 AND "
                                                   "SuperficieAmortiza=1 AND "
                                                   "SuperficieDuracion<>0"));
}

std::vector<RecursoLeido> TDM::RecursosConRaciones() {
    return LeerRecursos(
        *this, *qryCalculo2,
        kRecursos + QStringLiteral(" AND SuperficieSuperficie<>0 AND SuperficieRac_Ha_Ano<>0"));
}

// Row types may be stored in any letter case (older files, rows typed by hand).
std::vector<CostoLeido> TDM::CostosDeProduccion() {
    return LeerCostos(*this, *qryCalculo,
                      kCostos + QStringLiteral(" AND CostoTipo='C' COLLATE NOCASE;"));
}

std::vector<CostoLeido> TDM::CostosDeEstructura() {
    return LeerCostos(*this, *qryCalculo,
                      kCostos + QStringLiteral(" AND CostoTipo='E' COLLATE NOCASE"));
}

double TDM::ValorDato(const char* columna) {
    if (!tabDatos->active() || tabDatos->isEmpty()) return 0;
    return tabDatos->fieldByName(QLatin1String(columna))->asFloat();
}
