#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

class Report;
struct InformeContexto;

// The results of the results page and of the menu "Listados y gráficos", each described once.
// A new report is a row here, its routine and its layout: the window builds its report
// component, button and menu item and its part of the complete report from the row.

// In menu order, which is also the order of the complete report's parts.
enum class IdInforme : uint8_t {
    CompRodeo,
    ResultadosFisicos,
    CompraVenta,
    IngresoNeto,
    DetalleCostos,
    DetalleEstructura,
    ResultadosEco,
    GrafOferta,
    GrafRodeo,
    GrafCompIng,
    GrafCompGas,
    GrafResultados,
    Completo,
    Comparado,  // the last: the count of reports is taken from it
};

constexpr std::size_t Indice(IdInforme id) { return static_cast<std::size_t>(id); }
inline constexpr std::size_t kCantidadInformes = Indice(IdInforme::Comparado) + 1;

// Whether a table of rows with an id holds one row per report, in the order of IdInforme.
template <typename Fila, std::size_t N>
constexpr bool UnaFilaPorInforme(const Fila (&filas)[N]) {
    if (N != kCantidadInformes) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (Indice(filas[i].id) != i) return false;
    return true;
}

// Where a result's button sits and how it runs; the menu has a separator between two groups.
enum class GrupoInforme : uint8_t {
    Listado,      // box "Listados"
    Grafico,      // box "Gráficos"
    Completo,     // below the "Gráficos" box: the window assembles the parts itself
    Comparacion,  // below the models list: the window runs the comparison itself
};

struct FichaInforme {
    IdInforme id;
    GrupoInforme grupo;
    const char* componente;  // the report component's name
    const char* diseno;      // the layout compiled into the program; nullptr: none of its own
    const char* pdf;         // the name the PDF export proposes; nullptr: set by the parts
    // Fills fr from the current model and, unless the complete report is being assembled,
    // shows it. nullptr: the window's own handler runs the result.
    void (*llenar)(Report& fr, const InformeContexto& ctx);
    const char* boton;        // the button's caption, "&" before its access key
    const char* nombreBoton;  // and its name
    const char* menu;         // the menu item's text
    const char* nombreMenu;   // and its name
    // The file of the temporary folder its layout passes through in the complete report;
    // nullptr: not a part of it. A chart's data lives in the loaded layout's charts: a part of
    // the group Grafico is filled after its layout is loaded, a listing before.
    const char* archivoCompleto;
};

// Every row, in the order of IdInforme.
std::span<const FichaInforme> TablaInformes();
const FichaInforme& Ficha(IdInforme id);

QString NombrePdf(IdInforme id);
// Loads the row's layout into fr. Throws ReportError.
void CargarDiseno(Report& fr, IdInforme id);
