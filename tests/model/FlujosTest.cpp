// Yearly flows: pricing of the trade rows, production costs, structure costs, amortisation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ModeloDePrueba.h"

namespace {

struct CasoFlujo {
    const char* nombre;
    std::function<void(ModeloDePrueba&)> preparar;
    float (Calculos::*rutina)();
    float esperado;
};

// With 4.64 bulls per 100 cows and a service life of 1 year the default forage carries 10 bulls
// replaced a year (4.64 x E = 9.996), so one trade row of bulls prices 10 head.
void DiezToros(ModeloDePrueba& m) {
    m.Fijar("DatoPorcToros", 4.64);
    m.Fijar("DatoVidaToros", 1);
}

TEST(Flujos, PricingAndCosts) {
    const CasoFlujo casos[] = {
        {"sale per kg: 400 kg x 10 head x 10 less 5%",
         [](ModeloDePrueba& m) {
             DiezToros(m);
             m.Hacienda("V", "Toros", 400, 10.0, 5.0, "$/kg");
         },
         &Calculos::IngresoVentas, 38000},
        {"sale per head: 500 x 10 head less 5%",
         [](ModeloDePrueba& m) {
             DiezToros(m);
             m.Hacienda("V", "Toros", 400, 500.0, 5.0, "$/cab");
         },
         &Calculos::IngresoVentas, 4750},
        {"sale with an empty unit prices per head",
         [](ModeloDePrueba& m) {
             DiezToros(m);
             m.Hacienda("V", "Toros", 400, 500.0, 5.0, QVariant());
         },
         &Calculos::IngresoVentas, 4750},
        {"a unit in capitals prices per head",
         [](ModeloDePrueba& m) {
             DiezToros(m);
             m.Hacienda("V", "Toros", 400, 500.0, 5.0, "$/KG");
         },
         &Calculos::IngresoVentas, 4750},
        {"blanks around $/kg still price per kg",
         [](ModeloDePrueba& m) {
             DiezToros(m);
             m.Hacienda("V", "Toros", 400, 10.0, 5.0, " $/kg");
         },
         &Calculos::IngresoVentas, 38000},
        {"purchase per head: 500 x 10 head plus 5%",
         [](ModeloDePrueba& m) {
             DiezToros(m);
             m.Hacienda("C", "Toros", 400, 500.0, 5.0, "$/cab");
         },
         &Calculos::CostoCompras, 5250},
        {"production cost per breeding female: 10 x 233",
         [](ModeloDePrueba& m) {
             m.Costo("Otros gastos/vientre", 10.0, "$/vie");
             m.Costo("Personal", 99.0, QVariant());  // no unit: nothing
             m.Costo("Otros gastos", 99.0, "$/xx");  // unknown unit: nothing
         },
         &Calculos::CostosProduccion, 2330},
        {"production cost per head and per ha: 2 x 362 + 3 x 1000",
         [](ModeloDePrueba& m) {
             m.Costo("Sanidad", 2.0, "$/cab");
             m.Costo("Personal", 3.0, " $/ha ");
         },
         &Calculos::CostosProduccion, 3724},
        {"costed supplement of 20 tons at 300, not amortised",
         [](ModeloDePrueba& m) {
             m.AgregarSuperficie("Grano", 20, 0, 99, true, 300);
             m.Recalcular();
         },
         &Calculos::CostosProduccion, 6000},
        {"costed pasture counts whatever its months",
         [](ModeloDePrueba& m) {
             m.Superficie("Verdeos de verano", "SuperficieSuperficie=?, SuperficiePrecio=?",
                          {20.0, 300.0});
         },
         &Calculos::CostosProduccion, 6000},
        {"an amortised resource is not a production cost",
         [](ModeloDePrueba& m) {
             m.Superficie("Pasturas de alto", "SuperficieSuperficie=?, SuperficiePrecio=?",
                          {100.0, 1000.0});
         },
         &Calculos::CostosProduccion, 0},
        {"pasture of 100 ha at 1000 amortised over 5 years",
         [](ModeloDePrueba& m) {
             m.Superficie("Pasturas de alto", "SuperficieSuperficie=?, SuperficiePrecio=?",
                          {100.0, 1000.0});
         },
         &Calculos::AmortizacionAnual, 20000},
        {"amortised whatever its cost flag",
         [](ModeloDePrueba& m) {
             m.Superficie("Pasturas de alto",
                          "SuperficieSuperficie=?, SuperficiePrecio=?, SuperficieCosto=0",
                          {100.0, 1000.0});
         },
         &Calculos::AmortizacionAnual, 20000},
        {"a useful life of 0 leaves the row out",
         [](ModeloDePrueba& m) {
             m.Superficie("Pasturas de alto",
                          "SuperficieSuperficie=?, SuperficiePrecio=?, SuperficieDuracion=0",
                          {100.0, 1000.0});
         },
         &Calculos::AmortizacionAnual, 0},
        {"structure cost of 15 per ha over 1000 ha, whatever its unit",
         [](ModeloDePrueba& m) { m.Costo("Estructura", 15.0, "$/cab"); },
         &Calculos::GastosEstructura, 15000},
    };
    for (const CasoFlujo& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloDePrueba m;
        c.preparar(m);
        EXPECT_EQ((m.calc.*c.rutina)(), c.esperado);
    }
}

// Bulls 4 per 100 cows, E 2.1675 and a life of 6 years: production counts 9 / 6 = 1.5 bulls
// sold and bought, income and purchases Round(8.67 / 6) = 1.
TEST(Flujos, BullsPerYearRoundedOrNot) {
    ModeloDePrueba m;
    m.Hacienda("V", "Toros", 600, 100.0, 0.0, "$/cab");
    m.Hacienda("C", "Toros", 500, 1000.0, 0.0, "$/cab");
    EXPECT_EQ(m.calc.ProduccionKg(), 1.5f * 600 - 1.5f * 500);
    EXPECT_EQ(m.calc.IngresoVentas(), 100);
    EXPECT_EQ(m.calc.CostoCompras(), 1000);
}

// A service life of 0 replaces no bull: the other flows stay as they are, nothing is inf or nan.
TEST(Flujos, BullLifeZeroReplacesNoBull) {
    ModeloDePrueba m;
    m.Hacienda("V", "Toros", 600, 100.0, 0.0, "$/cab");
    m.Hacienda("C", "Toros", 500, 1000.0, 0.0, "$/cab");
    m.Hacienda("V", "Vacas", 400, 10.0, 0.0, "$/cab");  // 53 cull cows
    m.Fijar("DatoVidaToros", 0);
    EXPECT_EQ(m.calc.ProduccionKg(), 53 * 400);
    EXPECT_EQ(m.calc.IngresoVentas(), 530);
    EXPECT_EQ(m.calc.CostoCompras(), 0);
    EXPECT_EQ(Calculos::TorosPorVida(9, 0), 0);
    EXPECT_EQ(Calculos::TorosPorVida(9, 6), 1.5L);
}

// Weaning 50 (with mortality 2.5, CUT 5 and own replacement 100): the own replacement, 57.5 per
// 100 cows, needs more female calves than the 25 weaned, so the female-calf sale is negative and
// subtracts.
TEST(Flujos, NegativeFemaleCalfSaleSubtracts) {
    ModeloDePrueba m;
    m.Fijar("DatoPorcDTT", 50.0);
    m.Hacienda("V", "Terneras", 160, 1000.0, 0.0, "$/cab");
    const float e = m.calc.EscalaRodeo();
    const float v = m.calc.VientresEnServicio();
    const double machos = std::nearbyint(50.0L / 100 * v / 2);
    const double terneras =
        std::nearbyint(machos - (long double)m.calc.PorcentajeReposicionPropia() * e);
    ASSERT_LT(terneras, 0);
    EXPECT_LT(m.calc.PorcentajeExcedente(), 0);
    EXPECT_EQ(m.calc.IngresoVentas(), float(terneras * 1000));
    EXPECT_EQ(m.calc.ProduccionKg(), float(terneras * 160));
}

// Bought heifers 0: the heifers' purchase row is not read (its weight would count otherwise).
TEST(Flujos, HeifersPurchasedOnlyWhenCounted) {
    ModeloDePrueba m;
    m.Hacienda("C", "Vaquillonas reposición", 300, 700.0, 0.0, "$/cab");
    m.Fijar("DatoVidaToros", 0);
    EXPECT_EQ(m.calc.CostoCompras(), 0);
    EXPECT_EQ(m.calc.ProduccionKg(), 0);
    m.Fijar("DatoCompraVac", 10.0);  // Round(10 x E) heifers
    const float n = std::nearbyint(10.0L * m.calc.EscalaRodeo());
    ASSERT_GT(n, 0);
    EXPECT_EQ(m.calc.CostoCompras(), n * 700);
    EXPECT_EQ(m.calc.ProduccionKg(), -n * 300);
}

}  // namespace
