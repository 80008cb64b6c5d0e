#pragma once
// What the tests expect of every result of the results page and the menu "Listados y gráficos",
// written out here once, apart from the program's own table, so that a slip in either shows.
#include <initializer_list>
#include <vector>

#include "reports/TablaInformes.h"

struct InformeEsperado {
    IdInforme id;
    GrupoInforme grupo;
    const char* componente;  // the report component's name
    const char* boton;       // the results button's name
    const char* menu;        // the menu item's text
    const char* nombreMenu;  // and its name
    const char* pdf;         // the name the PDF export proposes; nullptr: the last part's
    const char* archivo;     // its layout's file in the complete report; nullptr: not a part
};

// In menu order; the menu puts a separator between two groups.
inline constexpr InformeEsperado kCatalogoInformes[] = {
    {IdInforme::CompRodeo, GrupoInforme::Listado, "frCompRodeo", "butLicComposicionRodeo",
     "Composición de los rodeos", "Composicindelosrodeos1", "Composicion de los rodeos",
     "CompRodeo.fr3"},
    {IdInforme::ResultadosFisicos, GrupoInforme::Listado, "frResultadosFisicos",
     "repResultadosFisicos", "Resultados físicos", "Resultadosfsicos1", "Resultados fisicos",
     "Fisicos.fr3"},
    {IdInforme::CompraVenta, GrupoInforme::Listado, "frComprasyVentas", "butCompraVenta",
     "Compras y ventas de hacienda", "Detallesdecomprasyventasdehacienda1",
     "Compras y ventas de hacienda", "ComprasyVentas.fr3"},
    {IdInforme::IngresoNeto, GrupoInforme::Listado, "frDetalleIngresos", "butDetIng",
     "Ingreso neto", "DetalledelIngresoNeto1", "Ingreso neto", "IngresoNeto.fr3"},
    {IdInforme::DetalleCostos, GrupoInforme::Listado, "frDetalleCostos", "butDetCostos",
     "Costos de producción", "Detalledecostosdeproduccin1", "Costos de produccion", "Costos.fr3"},
    {IdInforme::DetalleEstructura, GrupoInforme::Listado, "frDetalleEstructura", "butDetEst",
     "Gastos de estructura", "Gastosdeestructura1", "Gastos de estructura", "Estructura.fr3"},
    {IdInforme::ResultadosEco, GrupoInforme::Listado, "frResultadosEco", "butResuEco",
     "Resultados económicos", "Resultadoseconmicos1", "Resultados economicos", "Resultados.fr3"},
    {IdInforme::GrafOferta, GrupoInforme::Grafico, "frGrafOferta", "butOferta", "Oferta forrajera",
     "Ofertaforrajera1", "Grafico Oferta forrajera", "Oferta.fr3"},
    {IdInforme::GrafRodeo, GrupoInforme::Grafico, "frGrafRodeo", "butComposicion",
     "Composición del rodeo total", "Composicindelrodeototal1",
     "Grafico Composicin del rodeo total", "Rodeo.fr3"},
    {IdInforme::GrafCompIng, GrupoInforme::Grafico, "frGrafCompIng", "butCompIng",
     "Distribución de ingresos", "Distribucindeingresos1", "Grafico Distribucion de los ingresos",
     "Ingresos.fr3"},
    {IdInforme::GrafCompGas, GrupoInforme::Grafico, "frGrafCompGas", "butCompGas",
     "Distribución de gastos", "Distribucindegastos1", "Grafico Distribucion de gastos",
     "Gastos.fr3"},
    {IdInforme::GrafResultados, GrupoInforme::Grafico, "frGrafResultados", "butGrafResu",
     "Resultados económicos", "Resultadoseconmicos2", "Grafico Resultados economicos",
     "GrafResultados.fr3"},
    {IdInforme::Completo, GrupoInforme::Completo, "frCompleto", "butCompleto",
     "Informe completo de modelo", "Informecompletodemodelo1", nullptr, nullptr},
    {IdInforme::Comparado, GrupoInforme::Comparacion, "frComparado", "butComparados",
     "Resultados comparados", "Resultadoscomparados1", "Resultados comparados", nullptr},
};

// A report added to the program's table needs its row here too.
static_assert(UnaFilaPorInforme(kCatalogoInformes),
              "one row per report, in the order of IdInforme");

inline const InformeEsperado& Esperado(IdInforme id) { return kCatalogoInformes[Indice(id)]; }

// The results of the groups given, in menu order.
inline std::vector<InformeEsperado> InformesDe(std::initializer_list<GrupoInforme> grupos) {
    std::vector<InformeEsperado> out;
    for (const InformeEsperado& e : kCatalogoInformes)
        for (GrupoInforme g : grupos)
            if (e.grupo == g) out.push_back(e);
    return out;
}

// The results that are parts of the complete report, in their order there.
inline std::vector<InformeEsperado> PartesDelCompleto() {
    std::vector<InformeEsperado> out;
    for (const InformeEsperado& e : kCatalogoInformes)
        if (e.archivo) out.push_back(e);
    return out;
}
