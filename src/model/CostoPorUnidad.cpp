/*
 * Turns a cost's price into a yearly amount by multiplying it by heads, livestock hectares or
 * breeding females, as its unit picks.
 */
#include "model/CostoPorUnidad.h"

long double CostoAnual(long double precio, const QString& unidad, const BasesUnidad& b) {
    const QString u = unidad.trimmed().left(5);
    if (u == QLatin1String("$/cab")) return precio * b.cabezas;
    if (u == QLatin1String("$/ha")) return precio * b.ganadera;
    if (u == QLatin1String("$/vie")) return precio * b.vientres;
    return 0;
}
