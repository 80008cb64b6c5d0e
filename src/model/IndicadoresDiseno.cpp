#include "model/IndicadoresDiseno.h"

#include "model/Calculos.h"
#include "platform/format/Precision.h"

using precision::Cifra;
using precision::Desbordado;
using precision::Resultado;

namespace {

// A share above 0, or without figure: the surplus is shown, as the dash if need be.
bool Positivo(float x) { return x > 0 || Desbordado(x); }

}  // namespace

IndicadoresDiseno DerivarIndicadores(Calculos& c) {
    IndicadoresDiseno d;
    d.Receptividad = c.ReceptividadEVHa();
    d.Reponer = c.PorcentajeReponer();
    d.PesoVaquillonas = c.PesoVaquillonasServicio();
    d.Excedente = c.PorcentajeExcedente();
    d.HayExcedente = Positivo(d.Excedente) && Positivo(c.PorcentajeTerneras());
    d.Vientres = c.VientresEnServicio();
    d.Marcados = Resultado((long double)Cifra(c.LeerPorcDTT()) * Cifra(d.Vientres) / 100);
    return d;
}

CargaPorHectarea DerivarCarga(Calculos& c, float superficieGanadera) {
    // A total past single precision has no figure to divide by.
    const long double sg = Cifra(superficieGanadera);
    CargaPorHectarea h;
    if (sg == 0) return h;
    h.HayArea = true;
    h.Carga = Resultado(Cifra(c.KilosRodeo()) / sg);
    h.Existencia = Resultado(Cifra(c.CabezasRodeo()) / sg);
    h.Produccion = Resultado(Cifra(c.ProduccionKg()) / sg);
    return h;
}
