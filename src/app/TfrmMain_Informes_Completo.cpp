// Results: the complete report of the current model, every listing and chart in one document.
#include <QApplication>
#include <QDir>
#include <exception>

#include "app/TfrmMain.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"

namespace {

// One part of the complete report: its own report component, whose layout passes through a
// file of the temporary folder, and the routine that fills it into the complete report.
struct ParteCompleto {
    Report TfrmMain::*propio;
    const char* archivo;
    void (*llenar)(TfrmMain& w, Report& fr);
    // A chart's data lives in the views of the loaded layout: loaded first, then filled.
    bool grafico;
};

template <void (TfrmMain::*Rutina)(Report&)>
void Llenar(TfrmMain& w, Report& fr) {
    (w.*Rutina)(fr);
}

// In the order of the results page.
const ParteCompleto kPartesCompleto[] = {
    {&TfrmMain::frCompRodeo, "CompRodeo.fr3", Llenar<&TfrmMain::ListadoComposicionRodeo>, false},
    {&TfrmMain::frResultadosFisicos, "Fisicos.fr3",
     [](TfrmMain& w, Report& fr) { w.ListadoResultadosFisicos(fr, 0, 0); }, false},
    {&TfrmMain::frComprasyVentas, "ComprasyVentas.fr3", Llenar<&TfrmMain::ListadoCompraVenta>,
     false},
    {&TfrmMain::frDetalleIngresos, "IngresoNeto.fr3", Llenar<&TfrmMain::ListadoIngresoNeto>, false},
    {&TfrmMain::frDetalleCostos, "Costos.fr3", Llenar<&TfrmMain::ListadoCostosProduccion>, false},
    {&TfrmMain::frDetalleEstructura, "Estructura.fr3", Llenar<&TfrmMain::ListadoGastosEstructura>,
     false},
    {&TfrmMain::frResultadosEco, "Resultados.fr3",
     [](TfrmMain& w, Report& fr) { w.ListadoResultadosEconomicos(fr, 0, 0); }, false},
    {&TfrmMain::frGrafOferta, "Oferta.fr3", Llenar<&TfrmMain::GraficoOfertaForrajera>, true},
    {&TfrmMain::frGrafRodeo, "Rodeo.fr3", Llenar<&TfrmMain::GraficoComposicionRodeo>, true},
    {&TfrmMain::frGrafCompIng, "Ingresos.fr3", Llenar<&TfrmMain::GraficoComposicionIngresos>, true},
    {&TfrmMain::frGrafCompGas, "Gastos.fr3", Llenar<&TfrmMain::GraficoComposicionGastos>, true},
    {&TfrmMain::frGrafResultados, "GrafResultados.fr3",
     Llenar<&TfrmMain::GraficoResultadosEconomicos>, true},
};

// The flag that keeps the routines from showing, set for as long as the building and the
// preview last, whatever happens; the hourglass until the preview opens.
class Armando {
public:
    explicit Armando(bool& generando) : generando_(generando) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        generando_ = true;
    }
    ~Armando() {
        cursorNormal();
        generando_ = false;
    }
    void cursorNormal() {
        if (!reloj_) return;
        reloj_ = false;
        QApplication::restoreOverrideCursor();
    }
    Armando(const Armando&) = delete;
    Armando& operator=(const Armando&) = delete;

private:
    bool& generando_;
    bool reloj_ = true;
};

}  // namespace

void TfrmMain::butCompletoClick() {
    std::exception_ptr falla;
    {
        Armando armando(GenerandoInformeCompleto);
        // No page of an earlier run may pass for this one's.
        frCompleto.prepared().clear();
        try {
            QDir().mkpath(DirTemporal);  // it may have been removed since the start
            bool primera = true;
            for (const ParteCompleto& p : kPartesCompleto) {
                const QString archivo = DirTemporal + QString::fromLatin1(p.archivo);
                // Each part prints what its own routine set now, never another part's text
                // under the same name.
                frCompleto.clearVariables();
                if (!p.grafico) p.llenar(*this, frCompleto);
                (this->*p.propio).saveToFile(archivo);
                frCompleto.loadFromFile(archivo);
                if (p.grafico) p.llenar(*this, frCompleto);
                // Before the next routine runs: the cost listings share one row table.
                frCompleto.prepare(!primera);
                primera = false;
            }
            frCompleto.setPreviewButtons(kBotonesVista);
        } catch (...) {
            falla = std::current_exception();
        }
        armando.cursorNormal();
        // The pages prepared so far are previewed, also after a failure, whose message follows
        // the preview; a failure before the first part leaves nothing to show.
        if (!frCompleto.prepared().isEmpty())
            Protegido([this] {
                if (MostrarPreparado)
                    MostrarPreparado(frCompleto);
                else
                    frCompleto.showPrepared(ContextoInforme().vista);
            });
    }
    if (falla) Protegido([&] { std::rethrow_exception(falla); });
}
