// The herd counted group by group and its mean weight, as the physical results listing shows
// them.
#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"

using precision::Redondear;
using precision::Simple;

namespace {

// x heads before rounding; a group without a weight adds no kilograms, without an EV value
// no EV. Returns the heads counted.
float Sumar(RecuentoRodeo& r, long double x, const float* kg, const float* ev) {
    const float n = Simple(Redondear(x));
    r.Cabezas = Simple((long double)r.Cabezas + n);
    if (kg) r.Kilos = Simple((long double)r.Kilos + (long double)*kg * n);
    if (ev) r.EV = Simple((long double)r.EV + (long double)*ev * n);
    return n;
}

}  // namespace

RecuentoRodeo Calculos::Recuento() {
    const long double e = EscalaRodeo();
    const uint8_t edad = CategoriaEdadServicio();
    RecuentoRodeo r;
    auto grupo = [&](long double x, const char* claveKg, const char* claveEv) {
        const float peso = claveKg ? dm_.ParametroHacienda(QLatin1String(claveKg)) : 0;
        const float ev = claveEv ? dm_.ParametroHacienda(QLatin1String(claveEv)) : 0;
        return Sumar(r, x, claveKg ? &peso : nullptr, claveEv ? &ev : nullptr);
    };
    // The replacement heifers weigh as the first-service age says; without one, nothing.
    const char* vaqKg = ClaveVaquillonas(edad, false);
    const char* vaqEv = ClaveVaquillonas(edad, true);
    const long double propia = PorcentajeReposicionPropia();
    const long double segundo = PorcentajeSegundoServicio();
    grupo(LeerPorcToros() * e, "KG_Toros", "EV_Toros");
    const float vacasCC = grupo(PorcentajeVacasCC() * e, "KG_VacCC", "EV_VacCC");
    grupo(propia * e, vaqKg, vaqEv);
    grupo(LeerCompraVaq() * e, vaqKg, vaqEv);
    grupo(segundo * e, "KG_VacBu", "EV_VacBu");
    grupo(propia * e, "KG_TerHe", "EV_TerHe");
    if (edad >= 2) grupo(PorcentajeCategoria(3) * e, "KG_Vq1_2", "EV_Vq1_2");
    if (edad >= 3) grupo(PorcentajeCategoria(4) * e, "KG_Vq2_3", "EV_Vq2_3");
    grupo(((100 - (long double)LeerPorcDTT()) - segundo) * e, "KG_VacIn", "EV_VacIn");
    // CUT cows on the counted cows with calf; they carry no kilograms, as in KilosRodeo.
    grupo((long double)LeerPorcCUT() * vacasCC / 100, nullptr, "EV_VcCut");
    grupo(VaquillonasVenta(), "KG_TerHe", "EV_TerHe");
    return r;
}

long double Calculos::PesoMedioRodeo() {
    static const char* const claves[8] = {"KG_Toros", "KG_VacCC", "KG_VqRep", "KG_Vq1_2",
                                          "KG_Vq2_3", "KG_VacBu", "KG_VacIn", "KG_VcCut"};
    long double s = 0, w = 0;
    for (uint8_t k = 0; k < 8; ++k) {
        const long double porc = PorcentajeCategoria(k);
        s += porc;
        w += porc * dm_.ParametroHacienda(QLatin1String(claves[k]));
    }
    const float S = Simple(s);
    const float W = Simple(w);
    if (S == 0 || W == 0) return 0;
    return (long double)W / S;
}
