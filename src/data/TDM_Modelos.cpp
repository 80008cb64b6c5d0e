// The model commands' writes: new, copy, rename and delete, each as one transaction.
#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

#include "data/ColumnasDatos.h"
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
                             ? sqlErrorText(db.lastError(), db)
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
        throw ModeloInexistente(
            QStringLiteral("El modelo ya no está en la base de datos: no se hizo ningún cambio."));
}

// Where the list's order (no name first, then by name as stored: SQLite compares the bytes)
// puts `nombre` among the list's rows other than model id's. None when a name equal to it, or
// one that is not text, leaves the order to SQLite.
std::optional<int> LugarEnLista(DataSet& lista, int id, const QString& nombre) {
    if (!lista.active()) return std::nullopt;
    const int fId = lista.fieldByName(NombreDato(Dato::ID))->index();
    const int fNombre = lista.fieldByName(NombreDato(Dato::ModeloNombre))->index();
    const int n = lista.recordCount();
    int propio = n;
    for (int r = 0; r < n; ++r)
        if (lista.valueAt(r, fId).toInt() == id) {
            propio = r;
            break;
        }
    const int otros = propio < n ? n - 1 : n;
    auto fila = [&](int i) { return i < propio ? i : i + 1; };
    const QByteArray buscado = nombre.toUtf8();
    // -1, 0, 1 as the row's name sorts before, with or after the name; 2 when it is not text.
    auto comparar = [&](int i) {
        const QVariant v = lista.valueAt(fila(i), fNombre);
        if (v.isNull()) return -1;
        if (v.typeId() != QMetaType::QString) return 2;
        const int c = v.toString().toUtf8().compare(buscado);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    int lo = 0, hi = otros;  // the first row whose name does not sort before
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = comparar(mid);
        if (c == 2) return std::nullopt;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < otros && comparar(lo) != 1) return std::nullopt;
    return lo;
}

}  // namespace

// That row alone is read again and put where the list's order puts it among the rows that did
// not change, unless another program wrote to the file since the list was read or a name
// equal to another's leaves the order to SQLite: the whole list is read then.
void TDM::ReleerEnListaDeModelos(int id, const std::optional<QString>& nombre) {
    const qint64 version = VersionArchivo();
    std::optional<int> lugar;
    if (nombre) lugar = LugarEnLista(*qryModelos, id, *nombre);
    if (version < 0 || version != versionModelos_ || (nombre && !lugar)) {
        versionModelos_ = version;
        qryModelos->requery();
        return;
    }
    qryModelos->requeryRow(id, lugar);
}

void TDM::Releer() {
    for (DataSet* ds : {static_cast<DataSet*>(tabEstado), static_cast<DataSet*>(tabDatos)})
        if (ds->isEditing()) ds->cancel();
    tabEstado->close();
    tabEstado->open();
    versionDatos_ = versionModelos_ = VersionArchivo();
    tabDatos->close();
    tabDatos->open();  // the selector puts it on the current model
    qryModelos->close();
    qryModelos->open();
    FiltrarModeloActual();
}

int TDM::NuevoModelo(const QString& nombre) {
    ExigirLugarParaModeloNuevo();
    OlvidarCuentasDeModelos();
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
        ReleerEnListaDeModelos(id, nombre);
        AgregarDetallesPorDefecto(*qryCalculo, id);
        PonerModeloActual(*this, id);
        FiltrarModeloActual();
    });
    return id;
}

namespace {

// The rows a copy of model id writes: its Datos row and its rows of every detail table it copies.
qint64 FilasDeCopia(TDM& dm, int id) {
    QString sql = QStringLiteral("SELECT 1");
    QVariantList claves;
    for (const Detalle& d : {kHaciendas, kCostos, kHacParams, kSuperficies}) {
        sql += QStringLiteral(" + (SELECT COUNT(*) FROM %1 WHERE %2=?)")
                   .arg(QLatin1String(d.tabla), QLatin1String(d.columnaModelo));
        claves << id;
    }
    SqlDataSet& q = *dm.qryCalculo;
    dm.AbrirConsulta(q, sql + QStringLiteral(" AS n"), claves);
    const qint64 n = q.fieldByName(QStringLiteral("n"))->value().toLongLong();
    q.close();
    return n;
}

}  // namespace

int TDM::CopiarModelo(int id, const QString& nombre) {
    ExigirLugarParaCopia(FilasDeCopia(*this, id));
    OlvidarCuentasDeModelos();
    int copia = 0;
    EnTransaccion(*this, [&] {
        ExigirModelo(*this, id);
        SqlDataSet& q = *qryCalculo;
        DataSet& origen = *tabDatos;
        // A view of the copied row alone: the copy is appended to it.
        AbrirConsulta(q, QStringLiteral("SELECT * FROM Datos WHERE DatoID=?"), {id});
        q.append();
        q.fieldByName(NombreDato(Dato::ModeloNombre))->setValue(nombre);
        // Read and written as numbers: an empty figure becomes 0 in the copy.
        for (const ColumnaDatos& c : kColumnasDatos) {
            if (!c.copiada) continue;
            Field* copiado = q.fieldByName(QLatin1String(c.nombre));
            const Field* fuente = origen.fieldByName(QLatin1String(c.nombre));
            if (c.tipo == FieldType::Integer)
                copiado->setAsInteger(fuente->asInteger());
            else if (c.tipo == FieldType::Float)
                copiado->setAsFloat(fuente->asFloat());
            else
                copiado->setValue(fuente->value());
        }
        q.post();
        copia = q.fieldByName(NombreDato(Dato::ID))->asInteger();
        q.close();

        for (const Detalle& d : {kHaciendas, kCostos, kHacParams, kSuperficies}) {
            EjecutarConsulta(
                q,
                QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %1 WHERE %2=?")
                    .arg(QLatin1String(d.tabla), QLatin1String(d.columnaModelo),
                         QLatin1String(d.columnas)),
                {copia, id});
        }

        // The copy's row alone joins the models' rows, where the file's order by key puts
        // it, unless another program wrote since they were read; either way the cursor goes
        // to the first row and the selector puts it back on the current model.
        const qint64 version = VersionArchivo();
        if (version < 0 || version != versionDatos_) {
            versionDatos_ = version;
            tabDatos->close();
            tabDatos->open();
        } else {
            AbrirConsulta(q, QStringLiteral("SELECT COUNT(*) AS n FROM Datos WHERE DatoID<?"),
                          {copia});
            const int antes = q.fieldByName(QStringLiteral("n"))->asInteger();
            q.close();
            tabDatos->requeryRow(copia, antes);
        }
        ReleerEnListaDeModelos(copia, nombre);
    });
    return copia;
}

void TDM::RenombrarModelo(int id, const QString& nombre) {
    EnTransaccion(*this, [&] {
        ExigirModelo(*this, id);
        DataSet& d = *tabDatos;
        d.edit();
        d.fieldByName(NombreDato(Dato::ModeloNombre))->setValue(nombre);
        d.post();
        // The row as stored; the other models' rows did not change.
        d.refreshCurrentRow();
        ReleerEnListaDeModelos(d.fieldByName(NombreDato(Dato::ID))->asInteger(), nombre);
    });
}

void TDM::EliminarModelo(int id) {
    OlvidarCuentasDeModelos();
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
        const int borrado = tabDatos->fieldByName(NombreDato(Dato::ID))->asInteger();
        tabDatos->remove();
        ReleerEnListaDeModelos(borrado, std::nullopt);
        PonerModeloActual(*this, tabDatos->isEmpty()
                                     ? 0
                                     : tabDatos->fieldByName(NombreDato(Dato::ID))->asInteger());
    });
}
