#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "data/ColumnasDatos.h"
#include "data/FilasDelModelo.h"

class TDM;
struct TotalesCorrientes;

// Item indexes of the service-age selector ("15 meses", "24-27 meses", "32 o más meses").
constexpr uint8_t EdadServicio15 = 0;
constexpr uint8_t EdadServicio24 = 1;
constexpr uint8_t EdadServicio32 = 2;

// The herd counted group by group, each group rounded to whole heads, with its live weight
// and equivalent cows; each sum in single precision after every group.
struct RecuentoRodeo {
    float Cabezas = 0;
    float Kilos = 0;
    float EV = 0;
};

// The herd model of the current model: shares of the breeding herd, forage supply and herd
// size, yearly flows and costs.
//
// Every routine reads what it needs at the moment it is called (nothing is kept between calls):
// the rates from the current Datos row as it stands in memory (tabDatos, unsaved edits
// included), the service age from the selector, the livestock area from the running totals and
// the forage, trade and cost rows from the database through the data module's named reads.
// Results are single precision; arithmetic inside is long double; head counts round half to
// even. No routine answers inf or nan: a result that single precision cannot hold, and every
// result worked out from one, has no figure and stays at its largest value
// (precision::Resultado). A routine reads another's result, and the running totals, through
// precision::Cifra, which carries the lack of a figure on through its arithmetic.
class Calculos {
public:
    // The service-age selector's item index, -1 when nothing is selected.
    using IndiceEdadServicio = std::function<int()>;

    // Without a selector (reports and tests on a data module alone) the service age is the one
    // stored in the current Datos row.
    Calculos(TDM& dm, const TotalesCorrientes& totales, IndiceEdadServicio indice = {});

    // --- Readers of the current Datos row (a field without a value reads 0).
    float LeerPorcPrenez();
    float LeerPorcDTT();
    float LeerPorcCUT();
    float LeerMortandad();
    float LeerPorcToros();
    float LeerVidaToros();
    float LeerPorcVtaVaq();
    float LeerCompraVaq();
    float LeerRepConTer();

    // Selector index plus 1: 1 "15 meses", 2 "24-27 meses", 3 "32 o más meses", 0 none.
    uint8_t CategoriaEdadServicio();
    // The selector's index, -1 when nothing (or no valid item) is selected.
    int IndiceEdad();

    // --- Shares, in percent of the breeding herd.
    float PorcentajeVacias();
    float PorcentajeNoDestetan();
    float PorcentajeVacasCC();
    float PorcentajeTerneras();
    float PorcentajeVacasCUT();
    float PorcentajeReponer();
    float PorcentajeReposicionPropia();
    float DiferenciaReposicion();
    float PorcentajeSegundoServicio();
    // Share of herd category k (0 bulls ... 7 CUT cows); 0 for k above 7.
    float PorcentajeCategoria(uint8_t k);

    // --- Forage supply and herd size.
    float OfertaForrajeraEV();  // EV fed for a whole year
    float ReceptividadEVHa();   // EV per ha
    float EscalaRodeo();        // hundreds of breeding cows
    float VientresEnServicio();
    float PorcentajeExcedente();  // percent of the weaned female calves
    float VaquillonasVenta();
    float CabezasRodeo();
    float KilosRodeo();
    // The herd as the physical results listing counts it: CUT cows carry EV but no kilograms,
    // the heifers weigh as the first-service age says and, without one, count as heads only.
    // Its kilograms are KilosRodeo's.
    RecuentoRodeo Recuento();
    // Weight per head of the eight categories, weighed by their shares; 0 when either sum is
    // 0. Not rounded to single precision: the listing prints the quotient as it is.
    long double PesoMedioRodeo();
    // Live weight of a heifer of the category that enters service at the chosen age; 0 with
    // no age chosen.
    float PesoVaquillonasServicio();

    // --- Yearly flows and costs.
    float ProduccionKg();  // kg sold minus kg bought
    float IngresoVentas();
    float CostoCompras();
    float CostosProduccion();
    float GastosEstructura();
    float AmortizacionAnual();

    // Bulls replaced in a year: the herd's bulls over their service life in years. A service
    // life of 0 replaces none (0), so no count divides by zero.
    static long double TorosPorVida(long double toros, float vidaToros);
    // The cows sold in a year at a herd scale: those not weaned, less the dead, with those culled
    // for age, less those kept for a second service; whole heads, or no figure.
    float VentaVacas(long double escala);

private:
    // The same routines on a herd scale (and breeding females) already computed in this call:
    // each public routine reads the forage rows once. Their results carry no figure as
    // precision::kSinCifra.
    float Vientres(float e);
    float Excedente(float e, float v);
    float Vaquillonas(float e, float v);
    float Cabezas(float e, float v);

    float LeerCampo(Dato columna);
    // The category of the replacement heifers at a first-service category (1 to 3); none
    // without one.
    static std::optional<CategoriaHacienda> CategoriaVaquillonas(uint8_t edad);
    long double PesoHacienda(CondicionHacienda condicion);
    void VentasSinToros(float escala, float vientres, float ventas[4]);

    TDM& dm_;
    const TotalesCorrientes& totales_;
    IndiceEdadServicio indice_;
};
