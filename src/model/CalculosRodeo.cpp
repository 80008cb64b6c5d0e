// Forage supply, herd scale, head counts and live weight.
#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"

using precision::Cifra;
using precision::Redondear;
using precision::Resultado;

namespace {

const int kSuplemento = 99;  // SuperficieOcupacion of a supplement row

}  // namespace

float Calculos::OfertaForrajeraEV() {
    float oferta = 0;
    for (const OfertaLeida& r : dm_.LeerOferta()) {
        const long double superficie = r.Superficie;
        const long double raciones = r.Raciones;
        if (r.Ocupacion == kSuplemento)
            oferta = Cifra(oferta + superficie * raciones / 365);
        else
            oferta = Cifra(oferta + raciones / 365 * superficie * r.Ocupacion / 12);
    }
    return Resultado(oferta);
}

// The year's rations of every resource and supplement fed daily, over the livestock area; 0
// without livestock area.
float Calculos::ReceptividadEVHa() {
    const std::vector<OfertaLeida> recursos = dm_.LeerOferta();
    // A total past single precision has no figure to divide by.
    const float ganadera = Cifra(totales_.SuperficieGanadera);
    float receptividad = 0;
    // EV per hectare of the livestock area: each resource weighs by its area and months, as a
    // supplement weighs by its tons; adding the resources' bare rates would count 1 ha of a
    // rich pasture like 1,000 ha of it.
    if (ganadera != 0) {
        for (const OfertaLeida& r : recursos) {
            const long double raciones = r.Raciones;
            const long double cantidad = r.Superficie;
            if (r.Ocupacion != kSuplemento)
                receptividad =
                    Cifra(receptividad + cantidad * r.Ocupacion * raciones / 12 / 365 / ganadera);
            else
                receptividad = Cifra(receptividad + cantidad * raciones / 365 / ganadera);
        }
    }
    return Resultado(receptividad);
}

float Calculos::EscalaRodeo() {
    long double suma = 0;
    // The eight categories that carry the herd's load, numbered as CategoriaHacienda.
    for (uint8_t k = 0; k < 8; ++k)
        suma += (long double)Cifra(PorcentajeCategoria(k)) *
                dm_.ParametroHacienda(CategoriaHacienda(k), CifraHacienda::EV);
    const float s = Cifra(suma);
    if (s == 0) return 0;
    return Resultado((long double)Cifra(OfertaForrajeraEV()) / s);
}

float Calculos::VientresEnServicio() { return Resultado(Vientres(Cifra(EscalaRodeo()))); }

float Calculos::Vientres(float escala) {
    const long double e = escala;
    return Cifra(Redondear(Cifra(PorcentajeVacasCC()) * e) +
                 Redondear(Cifra(PorcentajeReposicionPropia()) * e) +
                 Redondear(Cifra(PorcentajeSegundoServicio()) * e) +
                 Redondear(LeerCompraVaq() * e));
}

float Calculos::PorcentajeExcedente() {
    const float e = Cifra(EscalaRodeo());
    return Resultado(Excedente(e, Vientres(e)));
}

// 0 when no female calf is weaned.
float Calculos::Excedente(float escala, float vientres) {
    const long double e = escala;
    const long double v = vientres;
    const long double g = Redondear(LeerPorcDTT() * v / 100 / 2);
    const long double h = Redondear(e * Cifra(PorcentajeReposicionPropia()));
    if (g == 0) return 0;
    return Cifra((g - h) / g * 100);
}

float Calculos::VaquillonasVenta() {
    const float e = Cifra(EscalaRodeo());
    return Resultado(Vaquillonas(e, Vientres(e)));
}

float Calculos::Vaquillonas(float e, float vientres) {
    const long double v = vientres;
    const long double excedente = Excedente(e, vientres);
    return Cifra(Redondear(LeerPorcDTT() * v / 100 / 2 * excedente / 100 * LeerPorcVtaVaq() / 100));
}

float Calculos::CabezasRodeo() {
    const float e = Cifra(EscalaRodeo());
    return Resultado(Cabezas(e, Vientres(e)));
}

float Calculos::Cabezas(float escala, float vientres) {
    const long double e = escala;
    const long double v = vientres;
    auto porc = [this](uint8_t k) { return Cifra(PorcentajeCategoria(k)); };
    long double cabezas = Redondear(porc(0) * e);                   // bulls
    cabezas += Redondear(porc(1) * e);                              // cows with calf
    cabezas += Redondear(porc(2) * e);                              // replacement heifers
    cabezas += Redondear(porc(5) * e);                              // good empty cows
    cabezas += Redondear(Cifra(PorcentajeReposicionPropia()) * e);  // female calves kept
    cabezas += Redondear(LeerCompraVaq() * e);                      // bought heifers
    cabezas += Redondear(porc(3) * e);
    cabezas += Redondear(porc(4) * e);
    cabezas += Redondear(porc(6) * e);                                           // cows to fatten
    cabezas += Redondear(Cifra(PorcentajeVacasCC()) * e * LeerPorcCUT() / 100);  // CUT cows
    // Fattened heifers: the weaned female calves are whole, the product is not.
    const long double destetadas = Redondear(LeerPorcDTT() * v / 100 / 2);
    cabezas += destetadas * Excedente(escala, vientres) / 100 * LeerPorcVtaVaq() / 100;
    return Cifra(cabezas);
}

std::optional<CategoriaHacienda> Calculos::CategoriaVaquillonas(uint8_t edad) {
    static constexpr CategoriaHacienda kPorEdad[3] = {
        CategoriaHacienda::VqRep, CategoriaHacienda::Vq1_2, CategoriaHacienda::Vq2_3};
    if (edad < 1 || edad > 3) return std::nullopt;
    return kPorEdad[edad - 1];
}

float Calculos::KilosRodeo() {
    const float escala = Cifra(EscalaRodeo());
    const long double e = escala;
    const uint8_t edad = CategoriaEdadServicio();
    using C = CategoriaHacienda;
    auto K = [this](C categoria) -> long double {
        return dm_.ParametroHacienda(categoria, CifraHacienda::Kg);
    };
    // Each count in single precision before it is weighed; the sum after each addition.
    float kilos = 0;
    auto sumar = [&kilos](long double cabezas, long double peso) {
        kilos = Cifra(kilos + (long double)Cifra(cabezas) * peso);
    };
    const std::optional<C> vaquillonas = CategoriaVaquillonas(edad);
    const long double propia = Cifra(PorcentajeReposicionPropia());
    const long double segundo = Cifra(PorcentajeSegundoServicio());
    sumar(Redondear(LeerPorcToros() * e), K(C::Toros));
    sumar(Redondear(Cifra(PorcentajeVacasCC()) * e), K(C::VacCC));
    if (vaquillonas) {
        sumar(Redondear(propia * e), K(*vaquillonas));
        sumar(Redondear(LeerCompraVaq() * e), K(*vaquillonas));
    }
    sumar(Redondear(segundo * e), K(C::VacBu));
    sumar(Redondear(propia * e), K(C::TerHe));
    if (edad >= 2) sumar(Redondear(Cifra(PorcentajeCategoria(3)) * e), K(C::Vq1_2));
    if (edad >= 3) sumar(Redondear(Cifra(PorcentajeCategoria(4)) * e), K(C::Vq2_3));
    sumar(Redondear((100 - (long double)LeerPorcDTT() - segundo) * e), K(C::VacIn));
    sumar(Redondear(Vaquillonas(escala, Vientres(escala))), K(C::TerHe));
    return Resultado(kilos);
}

float Calculos::PesoVaquillonasServicio() {
    const std::optional<CategoriaHacienda> vaquillonas =
        CategoriaVaquillonas(CategoriaEdadServicio());
    return vaquillonas ? dm_.ParametroHacienda(*vaquillonas, CifraHacienda::Kg) : 0;
}
