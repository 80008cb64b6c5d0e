#include "model/IndicadoresDiseno.h"

#include "model/Calculos.h"
#include "platform/format/Precision.h"

using precision::Desbordado;
using precision::Simple;

namespace {

// a x b / c in single precision. A figure worked out from one that has none has none either.
float Derivada(long double a, long double b, long double c) {
    if (Desbordado(a) || Desbordado(b)) return FLT_MAX;
    return Simple(a * b / c);
}

}  // namespace

IndicadoresDiseno DerivarIndicadores(Calculos& c) {
    IndicadoresDiseno d;
    d.Receptividad = c.ReceptividadEVHa();
    d.Reponer = c.PorcentajeReponer();
    d.PesoVaquillonas = c.PesoVaquillonasServicio();
    d.Excedente = c.PorcentajeExcedente();
    d.HayExcedente = d.Excedente > 0 && c.PorcentajeTerneras() > 0;
    d.Vientres = c.VientresEnServicio();
    d.Marcados = Derivada(c.LeerPorcDTT(), d.Vientres, 100);
    return d;
}

CargaPorHectarea DerivarCarga(Calculos& c, float superficieGanadera) {
    const float sg = superficieGanadera;
    CargaPorHectarea h;
    if (sg == 0) return h;
    h.HayArea = true;
    h.Carga = Derivada(c.KilosRodeo(), 1, sg);
    h.Existencia = Derivada(c.CabezasRodeo(), 1, sg);
    h.Produccion = Derivada(c.ProduccionKg(), 1, sg);
    return h;
}
