#include "ReglasColumnas.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "data/ListasDeEleccion.h"
#include "data/NombreModelo.h"
#include "platform/dataset/TextRule.h"
#include "platform/format/Precision.h"

namespace {

using C = ClaseColumna;
constexpr bool kNoNula = false;
constexpr bool kNoNegativa = false;

// 99 months marks a supplement; a forage resource is grazed 0 to 12 months a year.
bool meses(const Valor& v) {
    const qint64 m = std::get<qint64>(v);
    return (m >= 0 && m <= 12) || m == 99;
}

// The index of an item of the service-age selector.
bool edadServicio(const Valor& v) {
    const qint64 i = std::get<qint64>(v);
    return i >= 0 && i < kEdadesServicio.size();
}

// The cows kept for a second service are at most the empty cows, a single-precision figure.
bool vacasSegundoServicio(const Valor& v) { return std::get<double>(v) <= FLT_MAX; }

// Both trade grids offer the same units, each in its own order.
bool unidadHacienda(const Valor& v) { return kUnidadesVenta.contains(std::get<QString>(v)); }
bool unidadCosto(const Valor& v) { return kUnidadesCosto.contains(std::get<QString>(v)); }

// Column names are unique across the tables. A Datos figure that the calculations derive may
// reach past single precision (a product of two typed figures); every typed one stays within.
// The replacement split (own heifers, second service, heifers bought) is written when its edit
// is left, from the figures of that moment: the row's figures need not give it again, so it is
// held to what they can reach. The cows to replace are written by every recalculation from the
// row's own rates, so the restore works them out again (CopiaDeFilas).
const ReglaColumna kReglas[] = {
    // Datos: one row per model.
    {"DatoID", C::ClaveModelo, kNoNula},
    {"DatoModeloNombre", C::NombreModelo, kNoNula},
    {"DatoPorcPrenez", C::Cifra},
    {"DatoPorcDTT", C::Cifra},
    {"DatoMortandad", C::Cifra},
    {"DatoPorcCUT", C::Cifra},
    {"DatoPorcToros", C::Cifra},
    {"DatoEdadServicio", C::Entero, kNoNula, true, edadServicio},
    {"DatoRepConTer", C::Cifra},
    {"DatoVaca2", C::Calculada, true, true, vacasSegundoServicio},
    {"DatoPorcVtaTer", C::Cifra},
    {"DatoPorcVtaVaq", C::Cifra},
    {"DatoVidaToros", C::Entero},
    {"DatoTierra", C::Cifra},
    {"DatoMejoras", C::Cifra},
    {"DatoReponer", C::Recalculada},
    {"DatoCompraVac", C::Calculada, true, kNoNegativa},
    {"DatoRepVaqInt", C::Calculada},
    // Superficies: forage resources and supplements. The grids take no sign in an area or an
    // amount.
    {"SuperficieID", C::Clave, kNoNula},
    {"SuperficieDatoID", C::Modelo, kNoNula},
    {"SuperficieNombre", C::Texto},
    {"SuperficieSuperficie", C::Cifra, true, kNoNegativa},
    {"SuperficieRac_Ha_Ano", C::Entero},
    {"SuperficieRac_Ha_Dia", C::Cifra},
    {"SuperficieCosto", C::SiNo, kNoNula},
    {"SuperficiePrecio", C::Cifra},
    {"SuperficieOcupacion", C::Entero, kNoNula, true, meses},
    {"SuperficieAmortiza", C::SiNo, kNoNula},
    {"SuperficieDuracion", C::Entero},
    // Haciendas: the kinds and categories are the model's fixed rows (FilasModelos).
    {"HaciendaID", C::Clave, kNoNula},
    {"HaciendaDatoID", C::Modelo, kNoNula},
    {"HaciendaCV", C::Texto},
    {"HaciendaCategoria", C::Texto},
    {"HaciendaPeso", C::Entero},
    {"HaciendaPrecio", C::Cifra},
    {"HaciendaUnidad", C::Texto, kNoNula, true, unidadHacienda},
    {"HaciendaGastos", C::Cifra},
    // Costos: a model's default costs leave the unit empty.
    {"CostoID", C::Clave, kNoNula},
    {"CostoDatoID", C::Modelo, kNoNula},
    {"CostoTipo", C::Texto},
    {"CostoNombre", C::Texto},
    {"CostoPrecio", C::Cifra},
    {"CostoUnidad", C::Texto, true, true, unidadCosto},
    // HacParams: the codes are the model's fixed rows (FilasModelos).
    {"HacParamID", C::Clave, kNoNula},
    {"HacParamDatoID", C::Modelo, kNoNula},
    {"HacParamCategoria", C::Texto},
    {"HacParamNombre", C::Texto},
    {"HacParamPeso", C::Entero},
    {"HacParamEV", C::Cifra},
    // Estado: the current model.
    {"EstadoDatoID", C::Modelo, kNoNula},
};

std::optional<qint64> entero(const ValorLeido& v) {
    if (const auto* n = std::get_if<qint64>(&v)) return *n;
    // A figure of no fraction is the same number (a file may keep one so).
    if (const auto* d = std::get_if<double>(&v);
        d && std::nearbyint(*d) == *d && std::fabs(*d) <= INT_MAX + 1.0)
        return qint64(*d);
    return std::nullopt;
}

std::optional<double> cifra(const ValorLeido& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* n = std::get_if<qint64>(&v)) return double(*n);
    return std::nullopt;
}

// Whether a finite figure is one a column of that class can hold.
bool enRango(ClaseColumna clase, double d) {
    switch (clase) {
        case C::Cifra:
            return precision::fitsSingle(d);
        case C::Calculada: {
            constexpr double kMenor = double(FLT_TRUE_MIN) * FLT_TRUE_MIN;
            constexpr double kMayor = double(FLT_MAX) * FLT_MAX;
            return d == 0 || (std::fabs(d) >= kMenor && std::fabs(d) <= kMayor);
        }
        case C::Recalculada:
            return std::fabs(d) <= FLT_MAX && double(float(d)) == d;
        default:
            return false;
    }
}

std::optional<Valor> admitirNoNulo(const ReglaColumna& r, const ValorLeido& v, int largo) {
    switch (r.clase) {
        case C::ClaveModelo:
        case C::Clave:
        case C::Modelo:
            if (const auto* n = std::get_if<qint64>(&v)) return *n;
            return std::nullopt;
        case C::NombreModelo: {
            const auto* t = std::get_if<QString>(&v);
            if (!t || t->isEmpty() || t->size() > kLargoCajaNombre || !NombreCabe(*t) ||
                !isTypableText(*t))
                return std::nullopt;
            return *t;
        }
        case C::Texto: {
            const auto* t = std::get_if<QString>(&v);
            if (!t || (largo > 0 && t->size() > largo) || !isTypableText(*t)) return std::nullopt;
            return *t;
        }
        case C::Entero: {
            const auto n = entero(v);
            if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
            return *n;
        }
        case C::SiNo: {
            const auto n = entero(v);
            if (!n || (*n != 0 && *n != 1)) return std::nullopt;
            return *n;
        }
        case C::Cifra:
        case C::Calculada:
        case C::Recalculada: {
            const auto d = cifra(v);
            if (!d || !std::isfinite(*d) || !enRango(r.clase, *d) || (!r.negativa && *d < 0))
                return std::nullopt;
            return *d;
        }
    }
    return std::nullopt;
}

}  // namespace

const ReglaColumna* ReglaDe(const QString& columna) {
    for (const ReglaColumna& r : kReglas)
        if (columna == QLatin1String(r.columna)) return &r;
    return nullptr;
}

std::optional<Valor> Admitir(const ReglaColumna& regla, const ValorLeido& v, int largo) {
    if (std::holds_alternative<std::monostate>(v)) {
        if (!regla.nula) return std::nullopt;
        return Valor{};
    }
    auto admitido = admitirNoNulo(regla, v, largo);
    if (admitido && regla.admite && !regla.admite(*admitido)) return std::nullopt;
    return admitido;
}
