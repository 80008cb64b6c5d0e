// Yearly flows of the herd: kilograms produced, sales and purchases, costs and amortisation.
#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/Calculos.h"
#include "model/CostoPorUnidad.h"
#include "model/FilaHacienda.h"
#include "platform/format/Precision.h"

using precision::Cifra;
using precision::Redondear;
using precision::Resultado;

namespace {

// Sale rows in the order they are counted.
const CondicionHacienda kVentas[5] = {
    CondicionHacienda::VentaToros,       CondicionHacienda::VentaVacas,
    CondicionHacienda::VentaVaquillonas, CondicionHacienda::VentaTerneros,
    CondicionHacienda::VentaTerneras,
};

// The amount of the heads of each row, the row's expenses taken off a sale's gross amount or
// added to a purchase's; each amount in single precision, and the sum after each addition.
template <std::size_t N>
float ImporteFilas(TDM& dm, const float (&cabezas)[N], const CondicionHacienda (&filas)[N],
                   bool compra) {
    float total = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const long double n = cabezas[i];
        if (n == 0) continue;
        const FilaHacienda f = LeerFilaHacienda(dm, filas[i]);
        const long double peso = f.Peso, precio = f.Precio, gastos = f.Gastos;
        const long double factor = compra ? gastos + 100 : 100 - gastos;
        const float importe = f.PorKilo() ? Cifra(peso * n * precio * factor / 100)
                                          : Cifra(precio * n * factor / 100);
        total = Cifra(total + (long double)importe);
    }
    return Resultado(total);
}

}  // namespace

long double Calculos::TorosPorVida(long double toros, float vidaToros) {
    if (vidaToros == 0) return 0;
    return toros / vidaToros;
}

long double Calculos::PesoHacienda(CondicionHacienda condicion) {
    return LeerFilaHacienda(dm_, condicion).Peso;
}

float Calculos::VentaVacas(long double escala) {
    return Cifra(Redondear(
        ((((long double)Cifra(PorcentajeNoDestetan()) - LeerMortandad()) + LeerPorcCUT()) -
         Cifra(PorcentajeSegundoServicio())) *
        escala));
}

// The yearly sales of cows, fattened heifers, male and female calves, in that order.
void Calculos::VentasSinToros(float escala, float vientres, float ventas[4]) {
    const long double e = escala;
    const long double v = vientres;
    const long double vaquillonas = Vaquillonas(escala, vientres);
    const long double propia = Cifra(PorcentajeReposicionPropia());
    const long double machos = Redondear(LeerPorcDTT() / 100.0L * v / 2);
    ventas[0] = VentaVacas(e);
    ventas[1] = Cifra(vaquillonas);
    ventas[2] = Cifra(machos);
    ventas[3] = Cifra(Redondear((machos - vaquillonas) - propia * e));
}

float Calculos::ProduccionKg() {
    const float escala = Cifra(EscalaRodeo());
    const long double e = escala;
    // Here the herd's bulls are rounded and the yearly quotient is kept with its fraction.
    const float toros = Cifra(TorosPorVida(Redondear(LeerPorcToros() * e), LeerVidaToros()));
    float ventas[5] = {toros};
    VentasSinToros(escala, Vientres(escala), ventas + 1);
    const float compraVaquillonas = Cifra(Redondear(LeerCompraVaq() * e));

    float kilos = 0;
    for (int i = 0; i < 5; ++i) {
        if (ventas[i] == 0) continue;
        kilos = Cifra(kilos + PesoHacienda(kVentas[i]) * ventas[i]);
    }
    if (toros != 0) kilos = Cifra(kilos - PesoHacienda(CondicionHacienda::CompraToros) * toros);
    if (compraVaquillonas != 0)
        kilos =
            Cifra(kilos - PesoHacienda(CondicionHacienda::CompraVaquillonas) * compraVaquillonas);
    return Resultado(kilos);
}

float Calculos::IngresoVentas() {
    const float escala = Cifra(EscalaRodeo());
    const long double e = escala;
    // Here the yearly bulls are rounded to whole heads.
    float ventas[5] = {Cifra(Redondear(TorosPorVida(LeerPorcToros() * e, LeerVidaToros())))};
    VentasSinToros(escala, Vientres(escala), ventas + 1);
    return ImporteFilas(dm_, ventas, kVentas, false);
}

float Calculos::CostoCompras() {
    const long double e = Cifra(EscalaRodeo());
    const float compras[2] = {
        Cifra(Redondear(TorosPorVida(LeerPorcToros() * e, LeerVidaToros()))),
        Cifra(Redondear(LeerCompraVaq() * e)),
    };
    const CondicionHacienda condiciones[2] = {CondicionHacienda::CompraToros,
                                              CondicionHacienda::CompraVaquillonas};
    return ImporteFilas(dm_, compras, condiciones, true);
}

float Calculos::CostosProduccion() {
    const float escala = Cifra(EscalaRodeo());
    const float vientres = Vientres(escala);
    // A livestock area past single precision has no figure.
    const BasesUnidad bases{Cabezas(escala, vientres), Cifra(totales_.SuperficieGanadera),
                            vientres};

    // Each item unrounded into the sum, which is rounded after each row.
    float costo = 0;
    for (const CostoLeido& c : dm_.LeerCostos(Costos::DeProduccion))
        costo = Cifra(costo + CostoAnual(c.Precio, c.Unidad, bases));

    // Costed resources that are not amortised: forage per ha, supplements per ton.
    for (const RecursoLeido& r : dm_.LeerRecursos(Recursos::ConCosto))
        costo = Cifra(costo + (long double)r.Precio * r.Superficie);
    return Resultado(costo);
}

// Every structure cost is per ha of livestock area, whatever its unit says.
float Calculos::GastosEstructura() {
    const long double ganadera = Cifra(totales_.SuperficieGanadera);
    float gastos = 0;
    for (const CostoLeido& c : dm_.LeerCostos(Costos::DeEstructura))
        gastos = Cifra(gastos + c.Precio * ganadera);
    return Resultado(gastos);
}

// The read leaves out a useful life of 0.
float Calculos::AmortizacionAnual() {
    float amortizacion = 0;
    for (const RecursoLeido& r : dm_.LeerRecursos(Recursos::AmortizadosConVida))
        amortizacion = Cifra(amortizacion + (long double)r.Precio * r.Superficie / r.Duracion);
    return Resultado(amortizacion);
}
