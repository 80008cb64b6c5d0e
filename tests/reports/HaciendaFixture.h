#pragma once
#include "ListadoFixture.h"

// The trade listings' model: every trade row priced; ForrajeExacto sets the herd scale exactly.
struct HaciendaFixture : ListadoFixture {
    // Sales by weight, purchases per head. The first database's model (herd scale 2.1675, 233
    // breeding females, 362 head, 1000 ha) then sells 1.5 bulls a year (1 rounded), 53 cows,
    // no heifers, 91 male and 27 female calves, and buys as many bulls.
    void Precios() {
        m.Hacienda("V", "Toros", 600, 1.5, 4, "$/kg");
        m.Hacienda("V", "Vacas", 400, 1.85, 3, "$/kg");
        m.Hacienda("V", "Vaquillonas", 300, 2, 3, "$/kg");
        m.Hacienda("V", "Terneros", 180, 2.2, 3, "$/kg");
        m.Hacienda("V", "Terneras", 170, 2.1, 3, "$/kg");
        m.Hacienda("C", "Toros", 600, 3000, 3, "$/cab");
        m.Hacienda("C", "Vaquillonas reposición", 300, 900, 2, "$/cab");
    }
};

// A negative Cn figure as es_AR writes a sum of money without its symbol.
inline QString Cneg(const char* figura) {
    return QStringLiteral("(") + QChar(0x00A0) + QString::fromUtf8(figura) + QStringLiteral(")");
}
