#pragma once
#include <optional>

class Calculos;

// Stocking of the livestock area: kg, head and kg produced per ha. Without a livestock area
// (a herd fed on supplements alone, or every resource grazed 0 months) there is no figure.
struct CargaPorHectarea {
    bool HayArea = false;
    float Carga = 0;       // KilosRodeo / SuperficieGanadera
    float Existencia = 0;  // CabezasRodeo / SuperficieGanadera
    float Produccion = 0;  // ProduccionKg / SuperficieGanadera
};

// The indicators of the design page and what the recalculation stores, as derived from the
// current model. Each quotient is rounded to single precision; one that single precision cannot
// hold, or one worked out from such a figure, stays at its largest value
// (precision::Desbordado): it has no figure.
struct IndicadoresDiseno {
    float Receptividad = 0;     // EV per ha
    float Reponer = 0;          // % of the cows replaced in a year (stored as DatoReponer)
    float PesoVaquillonas = 0;  // kg of the heifers that enter service at the chosen age
    float Excedente = 0;        // % of the weaned female calves left after the replacement
    bool HayExcedente = false;  // a surplus to sell: above 0, and female calves weaned (or
                                // either without figure)
    float Vientres = 0;         // breeding females in service
    float Marcados = 0;         // calves marked: weaning x breeding females / 100
    // Filled by DerivarCarga; none before.
    std::optional<CargaPorHectarea> PorHectarea;
};

// Everything but the stocking, read from the model as it stands (a typed, unstored figure
// counts). None of it reads what the recalculation's store writes.
IndicadoresDiseno DerivarIndicadores(Calculos& c);

// The stocking per ha of livestock area; no figure when that area is 0 (nothing is read then).
// Run after the store: the production weighs the bought heifers at the weight just stored.
CargaPorHectarea DerivarCarga(Calculos& c, float superficieGanadera);
