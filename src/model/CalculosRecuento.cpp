// The herd counted group by group and its mean weight, as the physical results listing shows
// them.
#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"

using precision::Cifra;
using precision::Redondear;
using precision::Resultado;

namespace {

// x heads before rounding; a group without a weight adds no kilograms, without an EV value
// no EV. Returns the heads counted.
float Sumar(RecuentoRodeo& r, long double x, std::optional<float> kg, std::optional<float> ev) {
    const float n = Cifra(Redondear(x));
    r.Cabezas = Cifra((long double)r.Cabezas + n);
    if (kg) r.Kilos = Cifra((long double)r.Kilos + (long double)*kg * n);
    if (ev) r.EV = Cifra((long double)r.EV + (long double)*ev * n);
    return n;
}

}  // namespace

RecuentoRodeo Calculos::Recuento() {
    const long double e = Cifra(EscalaRodeo());
    const uint8_t edad = CategoriaEdadServicio();
    RecuentoRodeo r;
    using C = CategoriaHacienda;
    auto cifra = [this](std::optional<C> c, CifraHacienda f) -> std::optional<float> {
        if (!c) return std::nullopt;
        return dm_.ParametroHacienda(*c, f);
    };
    // A group of x heads weighed (unless sinKilos) and valued as category c; none: neither.
    auto grupo = [&](long double x, std::optional<C> c, bool sinKilos = false) {
        return Sumar(r, x, sinKilos ? std::nullopt : cifra(c, CifraHacienda::Kg),
                     cifra(c, CifraHacienda::EV));
    };
    // The replacement heifers weigh as the first-service age says; without one, nothing.
    const std::optional<C> vaquillonas = CategoriaVaquillonas(edad);
    const long double propia = Cifra(PorcentajeReposicionPropia());
    const long double segundo = Cifra(PorcentajeSegundoServicio());
    grupo(LeerPorcToros() * e, C::Toros);
    const float vacasCC = grupo(Cifra(PorcentajeVacasCC()) * e, C::VacCC);
    grupo(propia * e, vaquillonas);
    grupo(LeerCompraVaq() * e, vaquillonas);
    grupo(segundo * e, C::VacBu);
    grupo(propia * e, C::TerHe);
    if (edad >= 2) grupo(Cifra(PorcentajeCategoria(3)) * e, C::Vq1_2);
    if (edad >= 3) grupo(Cifra(PorcentajeCategoria(4)) * e, C::Vq2_3);
    grupo(((100 - (long double)LeerPorcDTT()) - segundo) * e, C::VacIn);
    // CUT cows on the counted cows with calf; they carry no kilograms, as in KilosRodeo.
    grupo((long double)LeerPorcCUT() * vacasCC / 100, C::VcCut, true);
    grupo(Cifra(VaquillonasVenta()), C::TerHe);
    return {Resultado(r.Cabezas), Resultado(r.Kilos), Resultado(r.EV)};
}

long double Calculos::PesoMedioRodeo() {
    long double s = 0, w = 0;
    // The eight categories of the share table, numbered as CategoriaHacienda.
    for (uint8_t k = 0; k < 8; ++k) {
        const long double porc = Cifra(PorcentajeCategoria(k));
        s += porc;
        w += porc * dm_.ParametroHacienda(CategoriaHacienda(k), CifraHacienda::Kg);
    }
    const float S = Cifra(s);
    const float W = Cifra(w);
    if (S == 0 || W == 0) return 0;
    // A sum without figure gives none: single precision's largest value.
    if (precision::Desbordado(S) || precision::Desbordado(W)) return FLT_MAX;
    return (long double)W / S;
}
