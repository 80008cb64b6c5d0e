#include "reports/TablaInformes.h"

#include "reports/GraficoComposicionGastos.h"
#include "reports/GraficoComposicionIngresos.h"
#include "reports/GraficoComposicionRodeo.h"
#include "reports/GraficoOfertaForrajera.h"
#include "reports/GraficoResultadosEconomicos.h"
#include "reports/Informe.h"
#include "reports/ListadoComposicionRodeo.h"
#include "reports/ListadoCompraVenta.h"
#include "reports/ListadoCostosProduccion.h"
#include "reports/ListadoGastosEstructura.h"
#include "reports/ListadoIngresoNeto.h"
#include "reports/ListadoResultadosEconomicos.h"
#include "reports/ListadoResultadosFisicos.h"

namespace {

using G = GrupoInforme;
using I = IdInforme;

// The listings' own runs: not a column of the comparison.
void Fisicos(Report& fr, const InformeContexto& ctx) { ListadoResultadosFisicos(fr, ctx, 0, 0); }
void Economicos(Report& fr, const InformeContexto& ctx) {
    ListadoResultadosEconomicos(fr, ctx, 0, 0);
}

constexpr FichaInforme kInformes[] = {
    {I::CompRodeo, G::Listado, "frCompRodeo", ":/reports/CompRodeo.json",
     "Composicion de los rodeos", ListadoComposicionRodeo, "Composición de los &rodeos",
     "butLicComposicionRodeo", "Composición de los rodeos", "Composicindelosrodeos1",
     "CompRodeo.fr3"},
    {I::ResultadosFisicos, G::Listado, "frResultadosFisicos", ":/reports/ResultadosFisicos.json",
     "Resultados fisicos", Fisicos, "Resultados &físicos", "repResultadosFisicos",
     "Resultados físicos", "Resultadosfsicos1", "Fisicos.fr3"},
    {I::CompraVenta, G::Listado, "frComprasyVentas", ":/reports/CompraVenta.json",
     "Compras y ventas de hacienda", ListadoCompraVenta, "Compras y &ventas de hacienda",
     "butCompraVenta", "Compras y ventas de hacienda", "Detallesdecomprasyventasdehacienda1",
     "ComprasyVentas.fr3"},
    {I::IngresoNeto, G::Listado, "frDetalleIngresos", ":/reports/IngresoNeto.json",
     "Ingreso neto", ListadoIngresoNeto, "Ingreso &neto", "butDetIng", "Ingreso neto",
     "DetalledelIngresoNeto1", "IngresoNeto.fr3"},
    {I::DetalleCostos, G::Listado, "frDetalleCostos", ":/reports/DetalleCostos.json",
     "Costos de produccion", ListadoCostosProduccion, "&Costos de producción", "butDetCostos",
     "Costos de producción", "Detalledecostosdeproduccin1", "Costos.fr3"},
    {I::DetalleEstructura, G::Listado, "frDetalleEstructura", ":/reports/DetalleEstructura.json",
     "Gastos de estructura", ListadoGastosEstructura, "Gastos de &estructura", "butDetEst",
     "Gastos de estructura", "Gastosdeestructura1", "Estructura.fr3"},
    {I::ResultadosEco, G::Listado, "frResultadosEco", ":/reports/ResultadosEco.json",
     "Resultados economicos", Economicos, "&Resultados económicos", "butResuEco",
     "Resultados económicos", "Resultadoseconmicos1", "Resultados.fr3"},
    {I::GrafOferta, G::Grafico, "frGrafOferta", ":/reports/GrafOferta.json",
     "Grafico Oferta forrajera", GraficoOfertaForrajera, "&Oferta forrajera", "butOferta",
     "Oferta forrajera", "Ofertaforrajera1", "Oferta.fr3"},
    {I::GrafRodeo, G::Grafico, "frGrafRodeo", ":/reports/GrafRodeo.json",
     "Grafico Composicin del rodeo total", GraficoComposicionRodeo,
     "Co&mposición del rodeo total", "butComposicion", "Composición del rodeo total",
     "Composicindelrodeototal1", "Rodeo.fr3"},
    {I::GrafCompIng, G::Grafico, "frGrafCompIng", ":/reports/GrafCompIng.json",
     "Grafico Distribucion de los ingresos", GraficoComposicionIngresos,
     "&Distribución de los ingresos", "butCompIng", "Distribución de ingresos",
     "Distribucindeingresos1", "Ingresos.fr3"},
    {I::GrafCompGas, G::Grafico, "frGrafCompGas", ":/reports/GrafCompGas.json",
     "Grafico Distribucion de gastos", GraficoComposicionGastos, "Di&stribución de gastos",
     "butCompGas", "Distribución de gastos", "Distribucindegastos1", "Gastos.fr3"},
    {I::GrafResultados, G::Grafico, "frGrafResultados", ":/reports/GrafResultados.json",
     "Grafico Resultados economicos", GraficoResultadosEconomicos, "Res&ultados económicos",
     "butGrafResu", "Resultados económicos", "Resultadoseconmicos2", "GrafResultados.fr3"},
    // Its pages come from the parts' layouts; the PDF name is the one the last part set.
    {I::Completo, G::Completo, "frCompleto", nullptr, nullptr, nullptr,
     "Informe completo del modelo", "butCompleto", "Informe completo de modelo",
     "Informecompletodemodelo1", nullptr},
    // Two pages: the physical results of each model, then its economic results, one column
    // per model (variables with the column digit 1 to 3, headings MODELO1 to MODELO3), filled
    // by ListadoResultadosFisicos and ListadoResultadosEconomicos.
    {I::Comparado, G::Comparacion, "frComparado", ":/reports/Comparado.json",
     "Resultados comparados", nullptr, "Resultados comparados", "butComparados",
     "Resultados comparados", "Resultadoscomparados1", nullptr},
};

constexpr bool EnOrden() {
    if (std::size(kInformes) != kCantidadInformes) return false;
    for (std::size_t i = 0; i < std::size(kInformes); ++i)
        if (Indice(kInformes[i].id) != i) return false;
    return true;
}
static_assert(EnOrden(), "one row per report, in the order of IdInforme");

}  // namespace

std::span<const FichaInforme> TablaInformes() { return kInformes; }

const FichaInforme& Ficha(IdInforme id) { return kInformes[Indice(id)]; }

QString NombrePdf(IdInforme id) { return QString::fromUtf8(Ficha(id).pdf); }

void CargarDiseno(Report& fr, IdInforme id) {
    CargarDiseno(fr, QString::fromUtf8(Ficha(id).diseno));
}
