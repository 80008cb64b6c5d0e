// The menu "Modelos": new, copy, rename and delete models.
#include <QAction>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <array>
#include <optional>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/ModeloPorDefecto.h"
#include "data/TDM.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/SqlErrorText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DbLookupCombo.h"

namespace {

const QString kNombreDelModelo = QStringLiteral("Nombre del modelo");
const QString kLargoMaximo =
    QStringLiteral("El largo máximo para el nombre del modelo es 50 caracteres");
const QString kUnicoModelo = QStringLiteral("No es posible eliminar el único modelo.");
const QString kAtencion = QStringLiteral("Atención");
constexpr int kLargoNombre = 50;

// Asks for a model name until the user gives one that is free and fits, or gives up.
std::optional<QString> PedirNombre(TfrmMain& w, const QString& caption, const QString& inicial) {
    QString texto = inicial;
    for (;;) {
        const std::optional<QString> r = w.dialogs.inputQuery(caption, kNombreDelModelo, texto);
        if (!r || r->isEmpty()) return std::nullopt;
        texto = *r;
        if (w.DM.ExisteModelo(texto)) continue;  // it has told the user
        if (texto.trimmed().size() > kLargoNombre) {
            w.dialogs.message(kLargoMaximo, kTituloAplicacion, Dialogs::Icon::None);
            continue;
        }
        return texto;
    }
}

// Reads the model list, the current model and its rows again from the file.
void Releer(TfrmMain& w) {
    TDM& dm = w.DM;
    for (DataSet* ds : {static_cast<DataSet*>(dm.tabEstado), static_cast<DataSet*>(dm.tabDatos)})
        if (ds->isEditing()) ds->cancel();
    dm.tabEstado->close();
    dm.tabEstado->open();
    dm.tabDatos->close();
    dm.tabDatos->open();  // the selector puts it on the current model
    dm.qryModelos->close();
    dm.qryModelos->open();
    dm.FiltrarModeloActual();
    w.FijarEdadServicioDesdeDatos();
}

// Runs a command's writes as one transaction: when anything fails, the file is left as it
// was, the datasets are read again from it, and the failure goes on to the caller.
template <typename Fn>
void EnTransaccion(TfrmMain& w, Fn escrituras) {
    QSqlDatabase db = QSqlDatabase::database(w.DM.connectionName(), false);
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
            Releer(w);
        } catch (const DataError&) {
            // The first failure is the one worth showing.
        }
        throw;
    }
}

}  // namespace

void TfrmMain::EnlazarMenuModelos() {
    connect(Nuevomodelo1, &QAction::triggered, this,
            [this] { Protegido([this] { Nuevomodelo1Click(); }); });
    connect(Copiarmodelo1, &QAction::triggered, this,
            [this] { Protegido([this] { Copiarmodelo1Click(); }); });
    connect(Cambiarnombredelmodelo1, &QAction::triggered, this,
            [this] { Protegido([this] { Cambiarnombredelmodelo1Click(); }); });
    connect(Eliminarmodelo1, &QAction::triggered, this,
            [this] { Protegido([this] { Eliminarmodelo1Click(); }); });
}

void TfrmMain::Nuevomodelo1Click() {
    if (const auto nombre = PedirNombre(*this, QStringLiteral("Nuevo modelo"), QString()))
        NuevoModelo(*nombre);
}

void TfrmMain::NuevoModelo(const QString& nombre) {
    DM.GuardarPendientes();  // before anything is detached: storing a row recalculates
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DesadjuntarManejadores();
    const std::array<DataSet*, 6> detalles = {DM.tabSuperficie, DM.tabCostos,  DM.tabEstructura,
                                              DM.tabVentas,     DM.tabCompras, DM.tabHac_Param};
    for (DataSet* ds : detalles) ds->disableControls();
    auto reanudar = [&] {
        AdjuntarManejadores();
        for (DataSet* ds : detalles) ds->enableControls();
        QApplication::restoreOverrideCursor();
    };

    try {
        EnTransaccion(*this, [&] {
            // The selector must not see the half-made row: it would move off it.
            DM.tabDatos->disableControls();
            int id = 0;
            try {
                id = AgregarDatosPorDefecto(*DM.tabDatos, nombre);
            } catch (...) {
                DM.tabDatos->cancel();
                DM.tabDatos->enableControls();
                throw;
            }
            DM.tabDatos->enableControls();
            DM.qryModelos->requery();

            AgregarDetallesPorDefecto(*DM.qryCalculo, id);

            DM.tabEstado->edit();
            DM.tabEstado->fieldByName(QStringLiteral("EstadoDatoID"))->setAsInteger(id);
            DM.tabEstado->post();  // the selector follows its key and moves tabDatos there
            FijarEdadServicioDesdeDatos();
            DM.FiltrarModeloActual();
            setWindowTitle(CaptionFor(false));
            CalcularSuperficies();
            CalcularSuplementacion();
            SeleccionarPagina(tbsOferta);
            cmbModelo->setFocus();
        });
    } catch (...) {
        reanudar();
        throw;
    }
    reanudar();

    ActualizarCalculos2();
    SeleccionarPagina(tbsOferta);
    cmbModelo->setFocus();
}

void TfrmMain::Copiarmodelo1Click() {
    const QString actual = cmbModelo->text();
    if (!dialogs.question(QStringLiteral("¿Confirma la creación de una copia del modelo \"") +
                              actual + QStringLiteral("\"?"),
                          kAtencion, Dialogs::Icon::Question))
        return;
    DM.GuardarPendientes();  // the copy holds what the grids show

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto alFinal = [this] {
        SeleccionarPagina(tbsOferta);
        cmbModelo->setFocus();
    };
    try {
        EnTransaccion(*this, [&] {
            SqlDataSet& q = *DM.qryCalculo;
            DataSet& origen = *DM.tabDatos;
            DM.AbrirConsulta(q, QStringLiteral("SELECT * FROM Datos"));
            q.append();
            q.fieldByName(QStringLiteral("DatoModeloNombre"))
                ->setValue(QStringLiteral("Copia de ") + actual.trimmed().left(41));
            // Read and written as numbers: an empty figure becomes 0 in the copy.
            for (const char* real :
                 {"DatoPorcPrenez", "DatoPorcDTT", "DatoMortandad", "DatoPorcCUT", "DatoPorcToros",
                  "DatoRepConTer", "DatoVaca2", "DatoPorcVtaTer", "DatoPorcVtaVaq", "DatoTierra",
                  "DatoMejoras", "DatoReponer", "DatoCompraVac"})
                q.fieldByName(real)->setAsFloat(origen.fieldByName(real)->asFloat());
            for (const char* entero : {"DatoEdadServicio", "DatoVidaToros"})
                q.fieldByName(entero)->setAsInteger(origen.fieldByName(entero)->asInteger());
            q.post();
            const QString n = q.fieldByName(QStringLiteral("DatoID"))->asString();
            q.close();

            const QString s = QString::number(DM.EstadoDatoID());
            DM.EjecutarConsulta(
                q,
                "INSERT INTO Haciendas (HaciendaDatoID, HaciendaCV, HaciendaCategoria, "
                "HaciendaPeso, HaciendaPrecio, HaciendaUnidad, HaciendaGastos) SELECT " +
                    n +
                    ", HaciendaCV, HaciendaCategoria, HaciendaPeso, HaciendaPrecio, "
                    "HaciendaUnidad, HaciendaGastos FROM Haciendas WHERE HaciendaDatoID=" +
                    s);
            DM.EjecutarConsulta(
                q,
                "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, "
                "CostoUnidad) SELECT " +
                    n +
                    ", CostoTipo, CostoNombre, CostoPrecio, CostoUnidad FROM Costos WHERE "
                    "CostoDatoID=" +
                    s);
            DM.EjecutarConsulta(
                q,
                "INSERT INTO HacParams (HacParamDatoID, HacParamCategoria, HacParamNombre, "
                "HacParamPeso, HacParamEV) SELECT " +
                    n +
                    ", HacParamCategoria, HacParamNombre, HacParamPeso, HacParamEV FROM "
                    "HacParams WHERE HacParamDatoID=" +
                    s);
            DM.EjecutarConsulta(
                q,
                "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, "
                "SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, SuperficieAmortiza, "
                "SuperficieDuracion) SELECT " +
                    n +
                    ", SuperficieNombre, SuperficieSuperficie, SuperficieRac_Ha_Ano, "
                    "SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, "
                    "SuperficieOcupacion, SuperficieAmortiza, SuperficieDuracion FROM "
                    "Superficies WHERE SuperficieDatoID=" +
                    s);

            DM.tabDatos->close();
            DM.tabDatos->open();  // the selector puts it back on the current model
            DM.qryModelos->requery();
        });
    } catch (...) {
        QApplication::restoreOverrideCursor();
        alFinal();
        throw;
    }
    QApplication::restoreOverrideCursor();
    dialogs.message(QStringLiteral("Copia del modelo finalizada"), kTituloAplicacion,
                    Dialogs::Icon::None);
    alFinal();
}

void TfrmMain::Cambiarnombredelmodelo1Click() {
    const QString actual = DM.tabDatos->fieldByName(QStringLiteral("DatoModeloNombre"))->asString();
    const auto nombre = PedirNombre(*this, QStringLiteral("Cambiar nombre del modelo"), actual);
    if (!nombre) return;
    EnTransaccion(*this, [&] {
        DataSet& d = *DM.tabDatos;
        d.edit();
        d.fieldByName(QStringLiteral("DatoModeloNombre"))->setValue(*nombre);
        d.post();
        d.close();
        d.open();
        DM.qryModelos->requery();
    });
}

void TfrmMain::Eliminarmodelo1Click() {
    // Without a model the window has nothing to show or recalculate.
    if (DM.tabDatos->active() && DM.tabDatos->recordCount() <= 1) {
        dialogs.message(kUnicoModelo, kTituloAplicacion, Dialogs::Icon::None);
        return;
    }
    if (!dialogs.question(QStringLiteral("¿Confirma la eliminación del modelo \"") +
                              cmbModelo->text() +
                              QStringLiteral("\"? Esta acción no se puede deshacer"),
                          kAtencion, Dialogs::Icon::Warning))
        return;
    DM.GuardarPendientes();  // a pending row of the deleted model could not be stored later

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        EnTransaccion(*this, [&] {
            const QString s = QString::number(DM.EstadoDatoID());
            SqlDataSet& q = *DM.qryCalculo;
            DM.EjecutarConsulta(q, "DELETE FROM Costos WHERE CostoDatoID=" + s);
            DM.EjecutarConsulta(q, "DELETE FROM Haciendas WHERE HaciendaDatoID=" + s);
            DM.EjecutarConsulta(q, "DELETE FROM HacParams WHERE HacParamDatoID=" + s);
            DM.EjecutarConsulta(q, "DELETE FROM Superficies WHERE SuperficieDatoID=" + s);
            // The cursor goes to the row that followed, or to the one before the last.
            DM.tabDatos->remove();
            DM.qryModelos->requery();
            const int siguiente =
                DM.tabDatos->isEmpty()
                    ? 0
                    : DM.tabDatos->fieldByName(QStringLiteral("DatoID"))->asInteger();
            DM.tabEstado->edit();
            DM.tabEstado->fieldByName(QStringLiteral("EstadoDatoID"))->setAsInteger(siguiente);
            DM.tabEstado->post();
        });
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    SeleccionarPagina(tbsOferta);
    cmbModeloCloseUp();
    cmbModelo->setFocus();
}
