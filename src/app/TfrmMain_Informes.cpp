// Results: the report components, the results page's buttons and the menu "Listados y gráficos".
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/DbLookupCombo.h"
#include "reports/DisenoComparado.h"
#include "reports/Informe.h"
#include "reports/GraficoComposicionGastos.h"
#include "reports/GraficoComposicionIngresos.h"
#include "reports/GraficoComposicionRodeo.h"
#include "reports/GraficoOfertaForrajera.h"
#include "reports/GraficoResultadosEconomicos.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoComposicionRodeo.h"
#include "reports/ListadoCompraVenta.h"
#include "reports/ListadoIngresoNeto.h"
#include "reports/ListadoResultadosEconomicos.h"
#include "reports/ListadoResultadosFisicos.h"
#include "reports/ListadoCostosProduccion.h"
#include "reports/ListadoGastosEstructura.h"

void TfrmMain::EnlazarInformes() {
    // The layouts are compiled in: a failure here is a fault of the program, told all the same.
    try {
        CargarDiseno(frCompRodeo, kDisenoCompRodeo);
        CargarDiseno(frComprasyVentas, kDisenoCompraVenta);
        CargarDiseno(frDetalleIngresos, kDisenoIngresoNeto);
        CargarDiseno(frGrafOferta, kDisenoGrafOferta);
        CargarDiseno(frGrafRodeo, kDisenoGrafRodeo);
        CargarDiseno(frGrafCompIng, kDisenoGrafCompIng);
        CargarDiseno(frGrafCompGas, kDisenoGrafCompGas);
        CargarDiseno(frGrafResultados, kDisenoGrafResultados);
        CargarDiseno(frResultadosFisicos, kDisenoResultadosFisicos);
        CargarDiseno(frResultadosEco, kDisenoResultadosEco);
        CargarDiseno(frComparado, kDisenoComparado);
        CargarDiseno(frDetalleCostos, kDisenoDetalleCostos);
        CargarDiseno(frDetalleEstructura, kDisenoDetalleEstructura);
    } catch (const ReportError& e) {
        dialogs.message(e.text(), kTituloAplicacion, Dialogs::Icon::Error);
    }

    struct Resultado {
        QPushButton* boton;
        void (TfrmMain::*alPulsar)();
        QAction** item;
        const char* texto;
        const char* nombre;
        void (TfrmMain::*alElegir)();
    };
    const Resultado resultados[] = {
        {butLicComposicionRodeo, &TfrmMain::butLicComposicionRodeoClick, &Composicindelosrodeos1,
         "Composición de los rodeos", "Composicindelosrodeos1",
         &TfrmMain::Composicindelosrodeos1Click},
        {repResultadosFisicos, &TfrmMain::repResultadosFisicosClick, &Resultadosfsicos1,
         "Resultados físicos", "Resultadosfsicos1", &TfrmMain::Resultadosfsicos1Click},
        {butCompraVenta, &TfrmMain::butCompraVentaClick, &Detallesdecomprasyventasdehacienda1,
         "Compras y ventas de hacienda", "Detallesdecomprasyventasdehacienda1",
         &TfrmMain::Detallesdecomprasyventasdehacienda1Click},
        {butDetIng, &TfrmMain::butDetIngClick, &DetalledelIngresoNeto1, "Ingreso neto",
         "DetalledelIngresoNeto1", &TfrmMain::DetalledelIngresoNeto1Click},
        {butDetCostos, &TfrmMain::butDetCostosClick, &Detalledecostosdeproduccin1,
         "Costos de producción", "Detalledecostosdeproduccin1",
         &TfrmMain::Detalledecostosdeproduccin1Click},
        {butDetEst, &TfrmMain::butDetEstClick, &Gastosdeestructura1, "Gastos de estructura",
         "Gastosdeestructura1", &TfrmMain::Gastosdeestructura1Click},
        {butResuEco, &TfrmMain::butResuEcoClick, &Resultadoseconmicos1, "Resultados económicos",
         "Resultadoseconmicos1", &TfrmMain::Resultadoseconmicos1Click},
        {butOferta, &TfrmMain::butOfertaClick, &Ofertaforrajera1, "Oferta forrajera",
         "Ofertaforrajera1", &TfrmMain::Ofertaforrajera1Click},
        {butComposicion, &TfrmMain::butComposicionClick, &Composicindelrodeototal1,
         "Composición del rodeo total", "Composicindelrodeototal1",
         &TfrmMain::Composicindelrodeototal1Click},
        {butCompIng, &TfrmMain::butCompIngClick, &Distribucindeingresos1,
         "Distribución de ingresos", "Distribucindeingresos1",
         &TfrmMain::Distribucindeingresos1Click},
        {butCompGas, &TfrmMain::butCompGasClick, &Distribucindegastos1, "Distribución de gastos",
         "Distribucindegastos1", &TfrmMain::Distribucindegastos1Click},
        {butGrafResu, &TfrmMain::butGrafResuClick, &Resultadoseconmicos2, "Resultados económicos",
         "Resultadoseconmicos2", &TfrmMain::Resultadoseconmicos2Click},
        {butCompleto, &TfrmMain::butCompletoClick, &Informecompletodemodelo1,
         "Informe completo de modelo", "Informecompletodemodelo1",
         &TfrmMain::Informecompletodemodelo1Click},
        {butComparados, &TfrmMain::butComparadosClick, &Resultadoscomparados1,
         "Resultados comparados", "Resultadoscomparados1", &TfrmMain::Resultadoscomparados1Click},
    };
    int n = 0;
    for (const Resultado& r : resultados) {
        connect(r.boton, &QPushButton::clicked, this, [this, f = r.alPulsar] { (this->*f)(); });
        QAction* item = Listados1->addAction(QString::fromUtf8(r.texto));
        item->setObjectName(QString::fromUtf8(r.nombre));
        connect(item, &QAction::triggered, this, [this, f = r.alElegir] { (this->*f)(); });
        *r.item = item;
        ++n;
        if (n == 7 || n == 12 || n == 13) Listados1->addSeparator();
    }
}

InformeContexto TfrmMain::ContextoInforme() {
    // Without a database every figure would read 0: no report of zeros.
    if (!DM.Conectado()) throw DataError(QStringLiteral("No hay una base de datos abierta."));
    PreviewContext vista{this, &dialogs, {}};
    vista.pdf.author = kDireccionWeb;
    return InformeContexto{DM,
                           calc(),
                           Totales,
                           cmbModelo->currentText(),
                           GenerandoInformeCompleto,
                           chk3D->isChecked(),
                           vista,
                           MostrarInforme};
}

void TfrmMain::ListadoComposicionRodeo(Report& fr) {
    ::ListadoComposicionRodeo(fr, ContextoInforme());
}

// --- Results page buttons.
void TfrmMain::butLicComposicionRodeoClick() {
    Protegido([this] { ListadoComposicionRodeo(frCompRodeo); });
}

// --- Menu "Listados y gráficos": each item does exactly what its button does.
void TfrmMain::Composicindelosrodeos1Click() { butLicComposicionRodeo->click(); }
void TfrmMain::Resultadosfsicos1Click() { repResultadosFisicos->click(); }
void TfrmMain::Detallesdecomprasyventasdehacienda1Click() { butCompraVenta->click(); }
void TfrmMain::DetalledelIngresoNeto1Click() { butDetIng->click(); }
void TfrmMain::Detalledecostosdeproduccin1Click() { butDetCostos->click(); }
void TfrmMain::Gastosdeestructura1Click() { butDetEst->click(); }
void TfrmMain::Resultadoseconmicos1Click() { butResuEco->click(); }
void TfrmMain::Ofertaforrajera1Click() { butOferta->click(); }
void TfrmMain::Composicindelrodeototal1Click() { butComposicion->click(); }
void TfrmMain::Distribucindeingresos1Click() { butCompIng->click(); }
void TfrmMain::Distribucindegastos1Click() { butCompGas->click(); }
void TfrmMain::Resultadoseconmicos2Click() { butGrafResu->click(); }
void TfrmMain::Informecompletodemodelo1Click() { butCompleto->click(); }
void TfrmMain::Resultadoscomparados1Click() { butComparados->click(); }
