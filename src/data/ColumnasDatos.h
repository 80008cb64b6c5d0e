#pragma once
#include <array>
#include <optional>

#include "platform/dataset/Field.h"

// The columns of table Datos (one row per model), in the order of db/schema.sql, which makes
// them: the fields tabDatos declares, the row of a new model and what a copy of a model
// carries over all come from here.
struct ColumnaDatos {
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

inline constexpr std::array<ColumnaDatos, 18> kColumnasDatos = [] {
    using namespace columnas_datos;
    const auto real = FieldType::Float;
    const auto entero = FieldType::Integer;
    const std::optional<double> nulo;
    return std::array<ColumnaDatos, 18>{{
        {"DatoID", FieldType::AutoInc},
        // No length cut: a name is stored as typed, blanks around its 50 characters included.
        {"DatoModeloNombre", FieldType::String},
        {"DatoPorcPrenez", real, kPorcentaje, kPorcentajeEdicion, 85, true},
        {"DatoPorcDTT", real, kPorcentaje, kPorcentajeEdicion, 78, true},
        {"DatoMortandad", real, kPorcentaje, kPorcentajeEdicion, 2.5, true},
        {"DatoPorcCUT", real, kPorcentaje, kPorcentajeEdicion, 5, true},
        {"DatoPorcToros", real, kPorcentaje, kPorcentajeEdicion, 4, true},
        {"DatoEdadServicio", entero, nullptr, nullptr, 0, true},  // "15 meses"
        {"DatoRepConTer", real, kPorcentaje, kPorcentajeEdicion, 100, true},
        {"DatoVaca2", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        {"DatoPorcVtaTer", real, kPorcentaje, kPorcentajeEdicion, 100, true},
        {"DatoPorcVtaVaq", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        {"DatoVidaToros", entero, nullptr, nullptr, 6, true},
        {"DatoTierra", real, ",##0 $/ha;;0 $/ha", "0", nulo, true},
        {"DatoMejoras", real, ",##0.# $/ha;;0 $/ha", "0", nulo, true},
        {"DatoReponer", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        {"DatoCompraVac", real, kPorcentaje, kPorcentajeEdicion, nulo, true},
        // Left unset in a copy: it is written again when the user next leaves the own
        // replacement's edit.
        {"DatoRepVaqInt", real, kPorcentaje, kPorcentajeEdicion, nulo, false},
    }};
}();
