#include "model/IndicadoresDiseno.h"

#include "model/Calculos.h"

IndicadoresDiseno DerivarIndicadores(Calculos& c) {
    IndicadoresDiseno d;
    d.Receptividad = c.ReceptividadEVHa();
    d.Reponer = c.PorcentajeReponer();
    d.PesoVaquillonas = c.PesoVaquillonasServicio();
    d.Excedente = c.PorcentajeExcedente();
    d.HayExcedente = d.Excedente > 0 && c.PorcentajeTerneras() > 0;
    d.Vientres = c.VientresEnServicio();
    d.Marcados = float(static_cast<long double>(c.LeerPorcDTT()) * d.Vientres / 100);
    return d;
}

CargaPorHectarea DerivarCarga(Calculos& c, float superficieGanadera) {
    const float sg = superficieGanadera;
    CargaPorHectarea h;
    if (sg == 0) return h;
    h.HayArea = true;
    h.Carga = float(static_cast<long double>(c.KilosRodeo()) / sg);
    h.Existencia = float(static_cast<long double>(c.CabezasRodeo()) / sg);
    h.Produccion = float(static_cast<long double>(c.ProduccionKg()) / sg);
    return h;
}
