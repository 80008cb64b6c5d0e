#pragma once
#include "platform/format/Precision.h"

// The cows to replace in a year, in % of the cows, from a model's rates in single precision:
// those not weaned (100 minus the weaning rate), the dead and those culled for age, the sum
// rounded to single precision once; without figure when those not weaned have none. What the
// recalculation stores as DatoReponer, and what a restore writes there again.
inline float PorcentajeReponerDe(float destete, float mortandad, float cut) {
    const float noDestetan = precision::Resultado(100.0L - destete);
    return precision::Resultado((long double)precision::Cifra(noDestetan) + mortandad + cut);
}
