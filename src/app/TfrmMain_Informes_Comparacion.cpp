// Results: the comparison of two or three models side by side.
#include <exception>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

namespace {

// Makes the model current as the selector does: the Estado row, the Datos row under the design
// edits, the service age that the recalculation reads, then the re-query and recalculation.
void HacerActual(TfrmMain& w, int id, const QString& nombre) {
    DataSet& estado = *w.DM.tabEstado;
    estado.edit();
    estado.fieldByName(QStringLiteral("EstadoDatoID"))->setAsInteger(id);
    estado.post();
    // Without its Datos row the column would be computed from another model's figures.
    if (!w.DM.tabDatos->locate(NombreDato(Dato::ID), id))
        throw DataError(QStringLiteral("No se encontró el modelo \"%1\".").arg(nombre));
    w.FijarEdadServicioDesdeDatos();
    w.ActualizarModelo();
}

// The list's controls stop following its cursor while the comparison moves it, and follow it
// again whatever happens.
class ListaQuieta {
public:
    explicit ListaQuieta(DataSet& lista) : lista_(lista) { lista_.disableControls(); }
    ~ListaQuieta() { lista_.enableControls(); }
    ListaQuieta(const ListaQuieta&) = delete;
    ListaQuieta& operator=(const ListaQuieta&) = delete;

private:
    DataSet& lista_;
};

}  // namespace

void TfrmMain::butComparadosClick() {
    const QList<int> filas = dbgModelos->selectedRows();  // in list order, so columns follow it
    if (filas.size() < 2) {
        dialogs.message(QStringLiteral("Seleccione dos o tres modelos para comparar"),
                        kTituloAplicacion, Dialogs::Icon::None);
        return;
    }
    const int anterior = DM.EstadoDatoID();
    const QString nombreAnterior = cmbModelo->currentText();
    Report& frComparado = informe(IdInforme::Comparado);

    std::exception_ptr falla;
    try {
        DataSet& lista = *DM.qryModelos;
        ListaQuieta quieta(lista);
        for (int i = 0; i < filas.size(); ++i) {
            lista.moveTo(filas[i]);
            const int id = lista.fieldByName(NombreDato(Dato::ID))->asInteger();
            HacerActual(*this, id, lista.fieldByName(NombreDato(Dato::ModeloNombre))->asString());
            // Nothing writes the model's rows while its column is filled.
            const TDM::MismasLecturas mismas(DM);
            ListadoResultadosFisicos(frComparado, id, i + 1);
            ListadoResultadosEconomicos(frComparado, id, i + 1);
        }
        // A third column left from an earlier comparison of three is emptied, heading too.
        if (filas.size() == 2) {
            ListadoResultadosFisicos(frComparado, -1, 3);
            ListadoResultadosEconomicos(frComparado, -1, 3);
        }
    } catch (...) {
        falla = std::current_exception();
    }

    // The model current before is current again, also after a failure; should that fail too,
    // the current-model row is not left half edited.
    std::exception_ptr fallaAlVolver;
    try {
        HacerActual(*this, anterior, nombreAnterior);
    } catch (...) {
        fallaAlVolver = std::current_exception();
        if (DM.tabEstado->isEditing()) DM.tabEstado->cancel();
    }

    // The first failure is told first; no report opens after any.
    if (falla) Protegido([&] { std::rethrow_exception(falla); });
    if (fallaAlVolver) Protegido([&] { std::rethrow_exception(fallaAlVolver); });
    if (falla || fallaAlVolver) return;

    Protegido([this, &frComparado] {
        frComparado.setDefaultPdfName(NombrePdf(IdInforme::Comparado));
        frComparado.setPreviewButtons(kBotonesVista);
        if (MostrarInforme)
            MostrarInforme(frComparado);
        else
            frComparado.showReport(ContextoInforme().vista);
    });
}
