/*
 * Holds one row per report and answers lookups of those rows by IdInforme. Each row ties a report
 * to its component name, compiled layout, PDF name, fill routine, button and menu texts, and the
 * temporary file it passes through in the complete report. The lookups index the array by the
 * enum's value. That holds only because a compile-time check refuses the table unless there is one
 * row per id and row i carries id i. Two listings also take a model id and a column, so local
 * wrappers fit them to the rows' two-argument fill routine.
 */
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
// Same kind of wrapper for the economic listing. The llenar field points to a two-argument
// function, so the four-argument routine can't be stored there directly.
void Economicos(Report& fr, const InformeContexto& ctx) {
    ListadoResultadosEconomicos(fr, ctx, 0, 0);
}

// Rows follow the order of IdInforme, and the designated initializers must name the fields in
// FichaInforme's declared order or the table does not compile. The first twelve rows, seven
// listings then five charts, carry archivoCompleto and so are the complete report's parts, in this
// order. The last two have neither archivoCompleto nor llenar, so the window runs them itself. The
// menu text "Resultados económicos" appears twice, once for the listing and once for the chart, so
// only nombreMenu tells the two items apart.
constexpr FichaInforme kInformes[] = {
    {.id = I::CompRodeo,
     .grupo = G::Listado,
     .componente = "frCompRodeo",
     .diseno = ":/reports/CompRodeo.json",
     .pdf = "Composicion de los rodeos",
     .llenar = ListadoComposicionRodeo,
     .boton = "Composición de los &rodeos",
     .nombreBoton = "butLicComposicionRodeo",
     .menu = "Composición de los rodeos",
     .nombreMenu = "Composicindelosrodeos1",
     .archivoCompleto = "CompRodeo.fr3"},
    {.id = I::ResultadosFisicos,
     .grupo = G::Listado,
     .componente = "frResultadosFisicos",
     .diseno = ":/reports/ResultadosFisicos.json",
     .pdf = "Resultados fisicos",
     .llenar = Fisicos,
     .boton = "Resultados &físicos",
     .nombreBoton = "repResultadosFisicos",
     .menu = "Resultados físicos",
     .nombreMenu = "Resultadosfsicos1",
     .archivoCompleto = "Fisicos.fr3"},
    {.id = I::CompraVenta,
     .grupo = G::Listado,
     .componente = "frComprasyVentas",
     .diseno = ":/reports/CompraVenta.json",
     .pdf = "Compras y ventas de hacienda",
     .llenar = ListadoCompraVenta,
     .boton = "Compras y &ventas de hacienda",
     .nombreBoton = "butCompraVenta",
     .menu = "Compras y ventas de hacienda",
     .nombreMenu = "Detallesdecomprasyventasdehacienda1",
     .archivoCompleto = "ComprasyVentas.fr3"},
    {.id = I::IngresoNeto,
     .grupo = G::Listado,
     .componente = "frDetalleIngresos",
     .diseno = ":/reports/IngresoNeto.json",
     .pdf = "Ingreso neto",
     .llenar = ListadoIngresoNeto,
     .boton = "Ingreso &neto",
     .nombreBoton = "butDetIng",
     .menu = "Ingreso neto",
     .nombreMenu = "DetalledelIngresoNeto1",
     .archivoCompleto = "IngresoNeto.fr3"},
    {.id = I::DetalleCostos,
     .grupo = G::Listado,
     .componente = "frDetalleCostos",
     .diseno = ":/reports/DetalleCostos.json",
     .pdf = "Costos de produccion",
     .llenar = ListadoCostosProduccion,
     .boton = "&Costos de producción",
     .nombreBoton = "butDetCostos",
     .menu = "Costos de producción",
     .nombreMenu = "Detalledecostosdeproduccin1",
     .archivoCompleto = "Costos.fr3"},
    {.id = I::DetalleEstructura,
     .grupo = G::Listado,
     .componente = "frDetalleEstructura",
     .diseno = ":/reports/DetalleEstructura.json",
     .pdf = "Gastos de estructura",
     .llenar = ListadoGastosEstructura,
     .boton = "Gastos de &estructura",
     .nombreBoton = "butDetEst",
     .menu = "Gastos de estructura",
     .nombreMenu = "Gastosdeestructura1",
     .archivoCompleto = "Estructura.fr3"},
    {.id = I::ResultadosEco,
     .grupo = G::Listado,
     .componente = "frResultadosEco",
     .diseno = ":/reports/ResultadosEco.json",
     .pdf = "Resultados economicos",
     .llenar = Economicos,
     .boton = "&Resultados económicos",
     .nombreBoton = "butResuEco",
     .menu = "Resultados económicos",
     .nombreMenu = "Resultadoseconmicos1",
     .archivoCompleto = "Resultados.fr3"},
    {.id = I::GrafOferta,
     .grupo = G::Grafico,
     .componente = "frGrafOferta",
     .diseno = ":/reports/GrafOferta.json",
     .pdf = "Grafico Oferta forrajera",
     .llenar = GraficoOfertaForrajera,
     .boton = "&Oferta forrajera",
     .nombreBoton = "butOferta",
     .menu = "Oferta forrajera",
     .nombreMenu = "Ofertaforrajera1",
     .archivoCompleto = "Oferta.fr3"},
    {.id = I::GrafRodeo,
     .grupo = G::Grafico,
     .componente = "frGrafRodeo",
     .diseno = ":/reports/GrafRodeo.json",
     .pdf = "Grafico Composicin del rodeo total",
     .llenar = GraficoComposicionRodeo,
     .boton = "Co&mposición del rodeo total",
     .nombreBoton = "butComposicion",
     .menu = "Composición del rodeo total",
     .nombreMenu = "Composicindelrodeototal1",
     .archivoCompleto = "Rodeo.fr3"},
    {.id = I::GrafCompIng,
     .grupo = G::Grafico,
     .componente = "frGrafCompIng",
     .diseno = ":/reports/GrafCompIng.json",
     .pdf = "Grafico Distribucion de los ingresos",
     .llenar = GraficoComposicionIngresos,
     .boton = "&Distribución de los ingresos",
     .nombreBoton = "butCompIng",
     .menu = "Distribución de ingresos",
     .nombreMenu = "Distribucindeingresos1",
     .archivoCompleto = "Ingresos.fr3"},
    {.id = I::GrafCompGas,
     .grupo = G::Grafico,
     .componente = "frGrafCompGas",
     .diseno = ":/reports/GrafCompGas.json",
     .pdf = "Grafico Distribucion de gastos",
     .llenar = GraficoComposicionGastos,
     .boton = "Di&stribución de gastos",
     .nombreBoton = "butCompGas",
     .menu = "Distribución de gastos",
     .nombreMenu = "Distribucindegastos1",
     .archivoCompleto = "Gastos.fr3"},
    {.id = I::GrafResultados,
     .grupo = G::Grafico,
     .componente = "frGrafResultados",
     .diseno = ":/reports/GrafResultados.json",
     .pdf = "Grafico Resultados economicos",
     .llenar = GraficoResultadosEconomicos,
     .boton = "Res&ultados económicos",
     .nombreBoton = "butGrafResu",
     .menu = "Resultados económicos",
     .nombreMenu = "Resultadoseconmicos2",
     .archivoCompleto = "GrafResultados.fr3"},
    // Its pages come from the parts' layouts; the PDF name is the one the last part set.
    {.id = I::Completo,
     .grupo = G::Completo,
     .componente = "frCompleto",
     .diseno = nullptr,
     .pdf = nullptr,
     .llenar = nullptr,
     .boton = "Informe completo del modelo",
     .nombreBoton = "butCompleto",
     .menu = "Informe completo de modelo",
     .nombreMenu = "Informecompletodemodelo1",
     .archivoCompleto = nullptr},
    // Two pages: the physical results of each model, then its economic results, one column
    // per model (variables with the column digit 1 to 3, headings MODELO1 to MODELO3), filled
    // by ListadoResultadosFisicos and ListadoResultadosEconomicos.
    {.id = I::Comparado,
     .grupo = G::Comparacion,
     .componente = "frComparado",
     .diseno = ":/reports/Comparado.json",
     .pdf = "Resultados comparados",
     .llenar = nullptr,
     .boton = "Resultados comparados",
     .nombreBoton = "butComparados",
     .menu = "Resultados comparados",
     .nombreMenu = "Resultadoscomparados1",
     .archivoCompleto = nullptr},
};

// Checked while compiling. A new IdInforme without its row changes kCantidadInformes and fails the
// count. Two rows swapped fail the order: CompraVenta written before ResultadosFisicos puts id 2
// at index 1, and 2 != 1. Ficha and TablaInformes rely on this.
static_assert(UnaFilaPorInforme(kInformes), "one row per report, in the order of IdInforme");

}  // namespace

// The span views the static array itself, so it stays valid while the program runs and lists the
// rows in IdInforme order.
std::span<const FichaInforme> TablaInformes() { return kInformes; }

// Direct indexing: Indice(id) is the enum's value, and the static_assert guarantees that the row
// at that index is the one carrying id.
const FichaInforme& Ficha(IdInforme id) { return kInformes[Indice(id)]; }

// The row texts are narrow literals read as UTF-8. Completo's row holds no name of its own (pdf is
// nullptr).
QString NombrePdf(IdInforme id) { return QString::fromUtf8(Ficha(id).pdf); }

void CargarDiseno(Report& fr, IdInforme id) {
    // The QString argument selects the other overload of CargarDiseno, so this call does not
    // recurse. It passes on the compiled resource path, ":/reports/" plus the layout's file.
    // Completo's diseno is nullptr because it has no layout of its own.
    CargarDiseno(fr, QString::fromUtf8(Ficha(id).diseno));
}
