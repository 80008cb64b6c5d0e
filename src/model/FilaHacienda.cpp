/*
 * Prices a livestock trade row: Bruto multiplies heads by Precio, and also by Peso when the unit
 * is "$/kg"; ValorVenta takes the Gastos percentage off that gross and ValorCompra adds it, both
 * rounding through Cifra.
 */
#include "model/FilaHacienda.h"

#include "data/TDM.h"
#include "platform/format/Precision.h"

using precision::Cifra;

bool FilaHacienda::PorKilo() const { return Unidad.trimmed() == QLatin1String("$/kg"); }

long double FilaHacienda::Bruto(float cabezas) const {
    const long double h = cabezas;
    return PorKilo() ? h * (long double)Peso * (long double)Precio : h * (long double)Precio;
}

ImporteHacienda ValorVenta(const FilaHacienda& fila, float cabezas) {
    const long double bruto = fila.Bruto(cabezas);
    // For example, a gross of 1000 with Gastos 3 nets 970 on a sale, while a purchase of the same
    // gross costs 1030.
    return {Cifra(bruto), Cifra((100 - (long double)fila.Gastos) * bruto / 100)};
}

ImporteHacienda ValorCompra(const FilaHacienda& fila, float cabezas) {
    const long double bruto = fila.Bruto(cabezas);
    return {Cifra(bruto), Cifra(((long double)fila.Gastos + 100) * bruto / 100)};
}

FilaHacienda LeerFilaHacienda(TDM& dm, CondicionHacienda condicion) {
    return {dm.LeerHacienda(condicion)};
}
