#pragma once
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/dataset/Field.h"

// A column of table Datos, by the name the compiler checks: the code reads a figure of a model
// as Dato::PorcPrenez, never as the text "DatoPorcPrenez". In the order of the table below.
enum class Dato : uint8_t {
    ID,
    ModeloNombre,
    PorcPrenez,
    PorcDTT,
    Mortandad,
    PorcCUT,
    PorcToros,
    EdadServicio,
    RepConTer,
    Vaca2,
    PorcVtaTer,
    PorcVtaVaq,
    VidaToros,
    Tierra,
    Mejoras,
    Reponer,
    CompraVac,
    RepVaqInt,
    Cantidad  // not a column: how many there are
};
inline constexpr std::size_t kCantidadDatos = std::size_t(Dato::Cantidad);

// The columns of table Datos (one row per model), in the order of db/schema.sql, which makes
// them: the fields tabDatos declares, the row of a new model and what a copy of a model
// carries over all come from here.
struct ColumnaDatos {
    Dato id;
    const char* nombre;
    FieldType tipo;
    const char* formato = nullptr;         // display format; none: the general number form
    const char* formatoEdicion = nullptr;  // edit format
    // In a new model; none: left unset (null), which reads as 0. The key is an autonumber and
    // the name the one the user gave.
    std::optional<double> nuevo = std::nullopt;
    // A copy takes the figure of the copied row, read and written as a number of the column's
    // type (an empty one becomes 0). The key and the name are the copy's own.
    bool copiada = false;
};

namespace columnas_datos {
inline constexpr const char* kPorcentaje = "0.0 %;;0.0 %";
inline constexpr const char* kPorcentajeEdicion = "0.0";
}  // namespace columnas_datos

inline constexpr std::array<ColumnaDatos, kCantidadDatos> kColumnasDatos = [] {
    using namespace columnas_datos;
    const auto real = FieldType::Float;
    const auto entero = FieldType::Integer;
    const std::optional<double> nulo;
    return std::array<ColumnaDatos, kCantidadDatos>{{
        {Dato::ID, "DatoID", FieldType::AutoInc},
        // No length cut: a name is stored as typed, blanks around its 50 characters included.
        {Dato::ModeloNombre, "DatoModeloNombre", FieldType::String},
        {Dato::PorcPrenez, "DatoPorcPrenez", real, kPorcentaje, kPorcentajeEdicion, 85, true},
        {Dato::PorcDTT, "DatoPorcDTT", real, kPorcentaje, kPorcentajeEdicion, 78, true},
        {Dato::Mortandad, "DatoMortandad", real, kPorcentaje, kPorcentajeEdicion, 2.5, true},
        {Dato::PorcCUT, "DatoPorcCUT", real, kPorcentaje, kPorcentajeEdicion, 5, true},
        {Dato::PorcToros, "DatoPorcToros", real, kPorcentaje, kPorcentajeEdicion, 4, true},
        {Dato::EdadServicio, "DatoEdadServicio", entero, nullptr, nullptr, 0, true},  // "15 meses"
        {Dato::RepConTer, "DatoRepConTer", real, kPorcentaje, kPorcentajeEdicion, 100, true},
        {Dato::Vaca2, "DatoVaca2", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        {Dato::PorcVtaTer, "DatoPorcVtaTer", real, kPorcentaje, kPorcentajeEdicion, 100, true},
        {Dato::PorcVtaVaq, "DatoPorcVtaVaq", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        {Dato::VidaToros, "DatoVidaToros", entero, nullptr, nullptr, 6, true},
        {Dato::Tierra, "DatoTierra", real, ",##0 $/ha;;0 $/ha", "0", nulo, true},
        {Dato::Mejoras, "DatoMejoras", real, ",##0.# $/ha;;0 $/ha", "0", nulo, true},
        {Dato::Reponer, "DatoReponer", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        {Dato::CompraVac, "DatoCompraVac", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        // Left unset in a copy: it is written again when the user next leaves the own
        // replacement's edit.
        {Dato::RepVaqInt, "DatoRepVaqInt", real, kPorcentaje, kPorcentajeEdicion, nulo, false},
    }};
}();

// Row i describes column Dato(i): a column without its row, or rows out of order, do not build.
static_assert([] {
    for (std::size_t i = 0; i < kColumnasDatos.size(); ++i)
        if (kColumnasDatos[i].id != Dato(i)) return false;
    return true;
}());

// The column's name, which is also the name of its field in every dataset over Datos.
inline const QString& NombreDato(Dato d) {
    static const auto nombres = [] {
        std::array<QString, kCantidadDatos> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = QLatin1String(kColumnasDatos[i].nombre);
        return n;
    }();
    return nombres[std::size_t(d)];
}
