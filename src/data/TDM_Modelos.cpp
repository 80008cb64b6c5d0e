// The model commands' writes: new, copy, rename and delete, each as one transaction.
#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

#include "data/ModeloPorDefecto.h"
#include "data/TDM.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/SqlErrorText.h"

namespace {

// Runs a command's writes as one transaction: when anything fails, the file is left as it
// was, the datasets are read again from it, and the failure goes on to the caller.
template <typename Fn>
void EnTransaccion(TDM& dm, Fn escrituras) {
    QSqlDatabase db = QSqlDatabase::database(dm.connectionName(), false);
    auto falla = [&db] {
        return DataError(db.lastError().isValid()
                             ? sqlErrorText(db.lastError())
                             : QStringLiteral("No se puede abrir la base de datos"));
    };
    // A connection never opened reports the driver's own words ("Driver not loaded").
    if (!db.isOpen()) throw DataError(QStringLiteral("No hay una base de datos abierta."));
    if (!db.transaction()) throw falla();
    try {
        escrituras();
        if (!db.commit()) throw falla();
    } catch (...) {
        db.rollback();
        try {
            dm.Releer();
        } catch (const DataError&) {
            // The first failure is the one worth showing.
        }
        throw;
    }
}

// The detail tables and their model column, in the order a copy writes them.
struct Detalle {
    const char* tabla;
    const char* columnaModelo;
    const char* columnas;  // what a copy takes over, after the model column
};
const Detalle kHaciendas = {
    "Haciendas", "HaciendaDatoID",
    "HaciendaCV, HaciendaCategoria, HaciendaPeso, HaciendaPrecio, HaciendaUnidad, HaciendaGastos"};
const Detalle kCostos = {"Costos", "CostoDatoID",
                         "CostoTipo, CostoNombre, CostoPrecio, CostoUnidad"};
const Detalle kHacParams = {"HacParams", "HacParamDatoID",
                            "HacParamCategoria, HacParamNombre, HacParamPeso, HacParamEV"};
const Detalle kSuperficies = {
    "Superficies", "SuperficieDatoID",
    "SuperficieNombre, SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, "
    "SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, SuperficieAmortiza, "
    "SuperficieDuracion"};

// Makes model id current.
void PonerModeloActual(TDM& dm, int id) {
    dm.tabEstado->edit();
    dm.tabEstado->fieldByName(QStringLiteral("EstadoDatoID"))->setAsInteger(id);
    dm.tabEstado->post();  // the selector follows its key and moves tabDatos there
}

// Inside a command's transaction: the model it builds on must still be in the file (another
// program may have deleted it), or nothing is written.
void ExigirModelo(TDM& dm, int id) {
    SqlDataSet& q = *dm.qryCalculo;
    dm.AbrirConsulta(q, QStringLiteral("SELECT COUNT(*) AS n FROM Datos WHERE DatoID=?"), {id});
    const bool existe = q.fieldByName(QStringLiteral("n"))->asInteger() > 0;
    q.close();
    if (!existe)
        throw ModeloInexistente(QStringLiteral(
            "El modelo ya no está en la base de datos: no se hizo ningún cambio."));
}

// The model list after model id was written (or, without a name, deleted): that row alone
// is read again and put where the list's order by name puts it, among the rows that did not
// change. Names equal to another's leave their order to SQLite: the whole list is read then.
void ReleerEnLista(TDM& dm, int id, const std::optional<QString>& nombre) {
    std::optional<int> lugar;
    if (nombre) {
        SqlDataSet& q = *dm.qryCalculo;
        // The list's order: no name first, then by name as stored.
        dm.AbrirConsulta(
            q,
            QStringLiteral("SELECT TOTAL(DatoModeloNombre IS NULL OR DatoModeloNombre < ?) "
                           "AS antes, TOTAL(DatoModeloNombre = ?) AS iguales FROM Datos"),
            {*nombre, *nombre});
        const int antes = q.fieldByName(QStringLiteral("antes"))->asInteger();
        const int iguales = q.fieldByName(QStringLiteral("iguales"))->asInteger();
        q.close();
        if (iguales != 1) {
            dm.qryModelos->requery();
            return;
        }
        lugar = antes;
    }
    dm.qryModelos->requeryRow(id, lugar);
}

}  // namespace

void TDM::Releer() {
    for (DataSet* ds : {static_cast<DataSet*>(tabEstado), static_cast<DataSet*>(tabDatos)})
        if (ds->isEditing()) ds->cancel();
    tabEstado->close();
    tabEstado->open();
    tabDatos->close();
    tabDatos->open();  // the selector puts it on the current model
    qryModelos->close();
    qryModelos->open();
    FiltrarModeloActual();
}

int TDM::NuevoModelo(const QString& nombre) {
    int id = 0;
    EnTransaccion(*this, [&] {
        // The selector must not see the half-made row: it would move off it.
        tabDatos->disableControls();
        try {
            id = AgregarDatosPorDefecto(*tabDatos, nombre);
        } catch (...) {
            tabDatos->cancel();
            tabDatos->enableControls();
            throw;
        }
        tabDatos->enableControls();
        ReleerEnLista(*this, id, nombre);
        AgregarDetallesPorDefecto(*qryCalculo, id);
        PonerModeloActual(*this, id);
        FiltrarModeloActual();
    });
    return id;
}

int TDM::CopiarModelo(int id, const QString& nombre) {
    int copia = 0;
    EnTransaccion(*this, [&] {
        ExigirModelo(*this, id);
        SqlDataSet& q = *qryCalculo;
        DataSet& origen = *tabDatos;
        // A view of the copied row alone: the copy is appended to it.
        AbrirConsulta(q, QStringLiteral("SELECT * FROM Datos WHERE DatoID=?"), {id});
        q.append();
        q.fieldByName(QStringLiteral("DatoModeloNombre"))->setValue(nombre);
        // Read and written as numbers: an empty figure becomes 0 in the copy.
        for (const char* real :
             {"DatoPorcPrenez", "DatoPorcDTT", "DatoMortandad", "DatoPorcCUT", "DatoPorcToros",
              "DatoRepConTer", "DatoVaca2", "DatoPorcVtaTer", "DatoPorcVtaVaq", "DatoTierra",
              "DatoMejoras", "DatoReponer", "DatoCompraVac"})
            q.fieldByName(real)->setAsFloat(origen.fieldByName(real)->asFloat());
        for (const char* entero : {"DatoEdadServicio", "DatoVidaToros"})
            q.fieldByName(entero)->setAsInteger(origen.fieldByName(entero)->asInteger());
        q.post();
        copia = q.fieldByName(QStringLiteral("DatoID"))->asInteger();
        q.close();

        for (const Detalle& d : {kHaciendas, kCostos, kHacParams, kSuperficies}) {
            EjecutarConsulta(q,
                             QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %1 WHERE %2=?")
                                 .arg(QLatin1String(d.tabla), QLatin1String(d.columnaModelo),
                                      QLatin1String(d.columnas)),
                             {copia, id});
        }

        // The copy's row alone joins the models' rows, where the file's order by key puts
        // it; the cursor goes to the first row and the selector puts it back on the current
        // model, as after opening every row again.
        AbrirConsulta(q, QStringLiteral("SELECT COUNT(*) AS n FROM Datos WHERE DatoID<?"), {copia});
        const int antes = q.fieldByName(QStringLiteral("n"))->asInteger();
        q.close();
        tabDatos->requeryRow(copia, antes);
        ReleerEnLista(*this, copia, nombre);
    });
    return copia;
}

void TDM::RenombrarModelo(int id, const QString& nombre) {
    EnTransaccion(*this, [&] {
        ExigirModelo(*this, id);
        DataSet& d = *tabDatos;
        d.edit();
        d.fieldByName(QStringLiteral("DatoModeloNombre"))->setValue(nombre);
        d.post();
        // The row as stored; the other models' rows did not change.
        d.refreshCurrentRow();
        ReleerEnLista(*this, d.fieldByName(QStringLiteral("DatoID"))->asInteger(), nombre);
    });
}

void TDM::EliminarModelo(int id) {
    EnTransaccion(*this, [&] {
        ExigirModelo(*this, id);
        SqlDataSet& q = *qryCalculo;
        for (const Detalle& d : {kCostos, kHaciendas, kHacParams, kSuperficies}) {
            EjecutarConsulta(q,
                             QStringLiteral("DELETE FROM %1 WHERE %2=?")
                                 .arg(QLatin1String(d.tabla), QLatin1String(d.columnaModelo)),
                             {id});
        }
        // The cursor goes to the row that followed, or to the one before the last.
        const int borrado = tabDatos->fieldByName(QStringLiteral("DatoID"))->asInteger();
        tabDatos->remove();
        ReleerEnLista(*this, borrado, std::nullopt);
        PonerModeloActual(*this, tabDatos->isEmpty()
                              ? 0
                              : tabDatos->fieldByName(QStringLiteral("DatoID"))->asInteger());
    });
}
