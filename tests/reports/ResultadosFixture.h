#pragma once
#include <QStringList>
#include <cstddef>

#include "ListadoFixture.h"

// The first database's model with weights, prices and costs, so that the results are not all
// zero: sales by weight, bulls and heifers bought per head, costs per head and per hectare,
// land and improvements.
inline void PonerPrecios(ModeloDePrueba& m) {
    m.Hacienda("V", "Toros", 650, 1500, 4, "$/kg");
    m.Hacienda("V", "Vacas", 420, 1200, 4, "$/kg");
    m.Hacienda("V", "Vaquillonas", 300, 1600, 4, "$/kg");
    m.Hacienda("V", "Terneros", 180, 2000, 4, "$/kg");
    m.Hacienda("V", "Terneras", 170, 1900, 4, "$/kg");
    m.Hacienda("C", "Toros", 600, 900000, 2, "$/cab");
    m.Costo("Sanidad", 3500, "$/cab");
    m.Costo("Personal", 9000, "$/ha");
    m.Costo("Estructura", 6000, "$/ha");
    m.Fijar("DatoTierra", 2500000.0);
    m.Fijar("DatoMejoras", 300000.0);
}

// The names of a family of variables, each followed by the suffix.
template <std::size_t N>
QStringList Nombres(const char* const (&stems)[N], const QString& sufijo = QString()) {
    QStringList out;
    for (const char* stem : stems) out << QLatin1String(stem) + sufijo;
    return out;
}
