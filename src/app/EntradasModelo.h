#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/TfrmMain.h"
#include "data/ColumnasDatos.h"

// Where an input of a model's figures sits: a group of the design page, or the row of
// figures of a later page.
enum class GrupoEntrada : uint8_t { Reproductivos, Reposicion, Excedente, Economicos, Avanzadas };

// When an input's exit handler is attached.
enum class EnlaceSalida : uint8_t {
    Ninguno,  // it has none
    Diseno,   // with the window, for good
    Inicio,   // at the end of the start sequence, for good
    // At the end of the start sequence; detached while a new model is built, so that nothing
    // recalculates over a half-made model.
    Modelo,
};

// An input of a column of Datos. Leaving it runs alSalir (a change of selection, for the
// selector).
struct EntradaModelo {
    Dato columna;
    const char* titulo;  // caption, "&" before its access key
    // The member that holds the edit; none for the one input that is not an edit, the service
    // age's pick-only selector cmbEdadServicio.
    DbEdit* TfrmMain::*edit;
    const char* nombre;  // object name
    GrupoEntrada grupo;
    int tab = -1;               // place in the design page's tab order; -1: none of its own
    bool derivada = false;      // shows a figure the calculations derive: read-only, no Tab stop
    bool puntoDecimal = false;  // a typed point becomes the locale's decimal comma
    // What leaving it does. edtPorcPrenezChange (edtPorcVtaVaqChange alike) recalculates the
    // design page, which also stores the row: for a figure the herd model reads. edtTierraExit
    // only stores the row: for a figure only the reports read, which nothing on the page shows.
    // edtPorcVtaTerChange and edtRepConTerExit first write the other columns of their split:
    // theirs alone. (edtPorcPrenezKeyPress is no exit handler but the key rule of puntoDecimal.)
    void (TfrmMain::*alSalir)() = nullptr;
    EnlaceSalida enlace = EnlaceSalida::Ninguno;
};

// The inputs of a model's figures, each group in the order the page shows it. The window's
// layout, the design page's tab order (before the model selector and the two grids), the key
// rule and the exit handlers are all built from here.
inline constexpr EntradaModelo kEntradasModelo[] = {
    // "Datos reproductivos".
    {.columna = Dato::PorcPrenez,
     .titulo = "&Preñez",
     .edit = &TfrmMain::edtPorcPrenez,
     .nombre = "edtPorcPrenez",
     .grupo = GrupoEntrada::Reproductivos,
     .tab = 2,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::PorcDTT,
     .titulo = "&Destete",
     .edit = &TfrmMain::edtPorcDTT,
     .nombre = "edtPorcDTT",
     .grupo = GrupoEntrada::Reproductivos,
     .tab = 3,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::PorcCUT,
     .titulo = "Vacas &CUT",
     .edit = &TfrmMain::edtPorcCUT,
     .nombre = "edtPorcCUT",
     .grupo = GrupoEntrada::Reproductivos,
     .tab = 4,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::Mortandad,
     .titulo = "&Mortandad",
     .edit = &TfrmMain::edtMortandad,
     .nombre = "edtMortandad",
     .grupo = GrupoEntrada::Reproductivos,
     .tab = 5,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::PorcToros,
     .titulo = "&Toros en servicio",
     .edit = &TfrmMain::edtPorcToros,
     .nombre = "edtPorcToros",
     .grupo = GrupoEntrada::Reproductivos,
     .tab = 6,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::EdadServicio,
     .titulo = "&Edad primer servicio",
     .edit = nullptr,
     .nombre = "cmbEdadServicio",
     .grupo = GrupoEntrada::Reproductivos,
     .tab = 1,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Modelo},
    // "Reposición", inside the group above.
    {.columna = Dato::Reponer,
     .titulo = "Vientres a reponer",
     .edit = &TfrmMain::edtAReponer,
     .nombre = "edtAReponer",
     .grupo = GrupoEntrada::Reposicion,
     .derivada = true},
    {.columna = Dato::RepConTer,
     .titulo = "&Reponer con terneras",
     .edit = &TfrmMain::edtRepConTer,
     .nombre = "edtRepConTer",
     .grupo = GrupoEntrada::Reposicion,
     .tab = 0,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtRepConTerExit,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::RepVaqInt,
     .titulo = "Vaquillonas reposición",
     .edit = &TfrmMain::edtRepVaqInt,
     .nombre = "edtRepVaqInt",
     .grupo = GrupoEntrada::Reposicion,
     .derivada = true},
    {.columna = Dato::Vaca2,
     .titulo = "Vacas segundo servicio",
     .edit = &TfrmMain::edtVaca2,
     .nombre = "edtVaca2",
     .grupo = GrupoEntrada::Reposicion,
     .derivada = true},
    {.columna = Dato::CompraVac,
     .titulo = "Vaquillonas a comprar",
     .edit = &TfrmMain::edtCompraVaq,
     .nombre = "edtCompraVaq",
     .grupo = GrupoEntrada::Reposicion,
     .derivada = true},
    // "Venta del excedente de terneras".
    {.columna = Dato::PorcVtaTer,
     .titulo = "&Venta al destete",
     .edit = &TfrmMain::edtPorcVtaTer,
     .nombre = "edtPorcVtaTer",
     .grupo = GrupoEntrada::Excedente,
     .tab = 7,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcVtaTerChange,
     .enlace = EnlaceSalida::Modelo},
    {.columna = Dato::PorcVtaVaq,
     .titulo = "Venta como v&aquillona gorda",
     .edit = &TfrmMain::edtPorcVtaVaq,
     .nombre = "edtPorcVtaVaq",
     .grupo = GrupoEntrada::Excedente,
     .tab = 8,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtPorcVtaVaqChange,
     .enlace = EnlaceSalida::Modelo},
    // "Otros datos económicos": read only by the reports, so leaving them just stores them.
    {.columna = Dato::Tierra,
     .titulo = "Capital &Tierra",
     .edit = &TfrmMain::edtTierra,
     .nombre = "edtTierra",
     .grupo = GrupoEntrada::Economicos,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtTierraExit,
     .enlace = EnlaceSalida::Diseno},
    {.columna = Dato::Mejoras,
     .titulo = "Capital &mejoras y otros bienes",
     .edit = &TfrmMain::edtMejoras,
     .nombre = "edtMejoras",
     .grupo = GrupoEntrada::Economicos,
     .puntoDecimal = true,
     .alSalir = &TfrmMain::edtTierraExit,
     .enlace = EnlaceSalida::Diseno},
    // Below "Datos de hacienda". A whole number: no decimal point to translate.
    {.columna = Dato::VidaToros,
     .titulo = "&Vida útil toros años",
     .edit = &TfrmMain::edtVidaToros,
     .nombre = "edtVidaToros",
     .grupo = GrupoEntrada::Avanzadas,
     .alSalir = &TfrmMain::edtPorcPrenezChange,
     .enlace = EnlaceSalida::Inicio},
};

// How many inputs have a place in the design page's tab order.
inline constexpr int kEntradasConTab = [] {
    int n = 0;
    for (const EntradaModelo& e : kEntradasModelo) n += e.tab >= 0;
    return n;
}();

// Every place of the tab order is taken once; an input has an exit handler exactly when it says
// when to attach it; a derived figure is neither a Tab stop nor typed.
static_assert([] {
    std::size_t lugares[std::size(kEntradasModelo)]{};
    for (const EntradaModelo& e : kEntradasModelo) {
        if (e.tab >= kEntradasConTab) return false;
        if (e.tab >= 0 && lugares[e.tab]++) return false;
        if ((e.alSalir == nullptr) != (e.enlace == EnlaceSalida::Ninguno)) return false;
        if (e.derivada && (e.tab >= 0 || e.puntoDecimal || e.alSalir)) return false;
        if (e.puntoDecimal && !e.edit) return false;  // the key rule is an edit's
    }
    return true;
}());
