// Running totals and the recalculation of the design page's indicators.
#include <QApplication>
#include "platform/widgets/PickListCombo.h"
#include <QLabel>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "model/CalcularTotales.h"
#include "model/Calculos.h"
#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/DbEdit.h"

void TfrmMain::Protegido(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const DataError& e) {
        dialogs.message(e.text(), kTituloAplicacion, Dialogs::Icon::Error);
    } catch (const ReportError& e) {
        dialogs.message(e.text(), kTituloAplicacion, Dialogs::Icon::Error);
    }
}

void TfrmMain::CalcularSuperficies() {
    ::CalcularSuperficies(DM, Totales);
    lblSupTot->setText(TextoSupTot(Totales.SuperficieTotal));
    lblSupGan->setText(TextoSupGan(Totales.SuperficieGanadera));
}

void TfrmMain::CalcularSuplementacion() {
    ::CalcularSuplementacion(DM, Totales);
    lblSuplementacion->setText(TextoSuplementacion(Totales.TotalSuplementacion));
}

namespace {

// The hourglass for as long as the recalculation runs, whatever happens.
struct RelojDeArena {
    RelojDeArena() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
    }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};

QString conUnidad(const QString& cifra, const char* unidad) {
    return cifra + QString::fromUtf8(unidad);
}

}  // namespace

void TfrmMain::ActualizarCalculos2() {
    RelojDeArena reloj;
    Calculos& c = calc();
    SqlDataSet& vista = *DM.qryActualizaDatos;  // a second view of the current Datos row
    DM.AbrirConsulta(vista, QStringLiteral("SELECT * FROM Datos WHERE DatoID=") +
                                DM.tabDatos->fieldByName("DatoID")->asString());
    vista.edit();

    lblReceptividad->setText(conUnidad(numfmt::formatF(c.ReceptividadEVHa(), 2), " EV/ha"));
    vista.fieldByName("DatoReponer")->setAsFloat(c.PorcentajeReponer());

    // Purchases: only the bulls' row when no heifers are bought; otherwise the heifers' row
    // takes the weight of the category that enters service at the chosen age.
    const QString id = QString::number(DM.EstadoDatoID());
    if (vista.fieldByName("DatoCompraVac")->asFloat() == 0) {
        DM.AbrirConsulta(*DM.tabCompras,
                         QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=") + id +
                             QStringLiteral(" AND HaciendaCV='C' COLLATE NOCASE AND "
                                            "HaciendaCategoria='Toros' COLLATE NOCASE;"));
    } else {
        float peso = 0;
        switch (cmbEdadServicio->currentIndex()) {
            case EdadServicio15: peso = DM.ParametroHacienda(QStringLiteral("KG_VQREP")); break;
            case EdadServicio24: peso = DM.ParametroHacienda(QStringLiteral("KG_VQ1_2")); break;
            case EdadServicio32: peso = DM.ParametroHacienda(QStringLiteral("KG_VQ2_3")); break;
            default: break;
        }
        DM.tabCompras->afterPost = nullptr;
        DM.tabCompras->disableControls();
        auto restaurar = [this] {
            // Re-query first: it stores a pending grid edit, which must not recalculate again.
            // The handler and the controls come back even when the re-query fails.
            auto devolver = [this] {
                DM.tabCompras->afterPost = [this](DataSet& ds) { DM.tabComprasAfterPost(ds); };
                DM.tabCompras->enableControls();
            };
            try {
                DM.tabCompras->requery();
            } catch (...) {
                devolver();
                throw;
            }
            devolver();
        };
        try {
            DM.AbrirConsulta(*DM.qryCalculo,
                             QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=") + id +
                                 QStringLiteral(" AND HaciendaCV='C' COLLATE NOCASE AND "
                                                "HaciendaCategoria<>'Toros' COLLATE NOCASE;"));
            if (!DM.qryCalculo->isEmpty()) {
                DM.qryCalculo->first();
                DM.qryCalculo->edit();
                DM.qryCalculo->fieldByName("HaciendaPeso")->setAsFloat(peso);
                DM.qryCalculo->post();
            }
            DM.qryCalculo->close();
        } catch (...) {
            try {
                restaurar();
            } catch (...) {
            }
            throw;
        }
        restaurar();
    }

    // The surplus of weaned female calves and how it is sold.
    const float excedente = c.PorcentajeExcedente();
    const bool hayExcedente = excedente > 0 && c.PorcentajeTerneras() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblValExc, lblExcedente2, lblVtaDtt, lblVtaVaq,
                                                      edtPorcVtaTer, edtPorcVtaVaq})
        w->setVisible(hayExcedente);
    if (hayExcedente) {
        lblExcedente->setText(QStringLiteral("Después de la reposición sobra el"));
        lblValExc->setText(numfmt::formatF(excedente, 1) + QStringLiteral("%"));
        lblExcedente2->setText(
            QStringLiteral("de las terneras destetadas. Indique cómo vende este excedente."));
    } else {
        lblExcedente->setText(QStringLiteral("No hay excedente"));
    }

    vista.fieldByName("DatoPorcVtaTer")
        ->setAsFloat(double(100.0L - DM.tabDatos->fieldByName("DatoPorcVtaVaq")->asFloat()));

    const float vientres = c.VientresEnServicio();
    lblVVEntorados->setText(conUnidad(numfmt::formatF(vientres, 0), " cab"));
    // Written every time: with no weaning or no breeding females no calf is marked, and the
    // label must not keep a figure of an earlier state or of another model.
    const float marcados = float(static_cast<long double>(c.LeerPorcDTT()) * vientres / 100);
    lblMarcados->setText(conUnidad(numfmt::formatGrouped(marcados), " cab"));

    // Store the derived figures, then the user's pending edit (only what the user changed).
    vista.post();
    DM.tabDatos->refresh();

    const float sg = Totales.SuperficieGanadera;
    if (sg != 0) {
        lblCarga->setText(
            conUnidad(numfmt::formatF(float(static_cast<long double>(c.KilosRodeo()) / sg), 0), " kg/ha"));
        lblExistencia->setText(conUnidad(
            numfmt::formatF(float(static_cast<long double>(c.CabezasRodeo()) / sg), 2), " cab/ha"));
        lblProduccion->setText(conUnidad(
            numfmt::formatF(float(static_cast<long double>(c.ProduccionKg()) / sg), 0), " kg/ha"));
    }
}
