// Running totals of the forage and supplement rows, their label texts, and the supply and
// carrying capacity that read them.
#include <gtest/gtest.h>

#include <QLocale>

#include "ModeloDePrueba.h"
#include "support/QStringPrint.h"

namespace {

const QLocale kEsAr(QLocale::Spanish, QLocale::Argentina);

TEST(Totales, DefaultModelReadsOneThousandHectares) {
    ModeloDePrueba m;
    EXPECT_EQ(m.totales.SuperficieTotal, 1000);
    EXPECT_EQ(m.totales.SuperficieGanadera, 1000);
    EXPECT_EQ(m.totales.TotalSuplementacion, 0);
    EXPECT_EQ(TextoSupTot(m.totales.SuperficieTotal, kEsAr), "1.000 ha");
    EXPECT_EQ(TextoSupGan(m.totales.SuperficieGanadera, kEsAr), "1.000 ha");
    EXPECT_EQ(TextoSuplementacion(m.totales.TotalSuplementacion, kEsAr), "0 ton");
}

TEST(Totales, LabelTexts) {
    EXPECT_EQ(TextoSupTot(1234.5f, kEsAr), "1.235 ha");  // halves away from zero
    EXPECT_EQ(TextoSupGan(0.4f, kEsAr), "0 ha");
    EXPECT_EQ(TextoSuplementacion(1234.5f, kEsAr), "1235 ton");  // F0: no grouping
    EXPECT_EQ(TextoSuplementacion(12345678.0f, kEsAr).right(4), " ton");
}

TEST(Totales, WhichRowsCount) {
    ModeloDePrueba m;
    // Grazed 6 months: all its area, half of it as livestock area.
    m.AgregarSuperficie("Pastura", 100, 200, 6);
    // No rations: area but no livestock area.
    m.AgregarSuperficie("Monte", 40, 0, 12);
    // Supplements: counted only with rations per ton.
    m.AgregarSuperficie("Grano", 10, 1000, 99);
    m.AgregarSuperficie("Rollos", 7.5, 0, 99);
    m.Recalcular();
    EXPECT_EQ(m.totales.SuperficieTotal, 1140);
    EXPECT_EQ(m.totales.SuperficieGanadera, 1050);
    EXPECT_EQ(m.totales.TotalSuplementacion, 10);
    // The forage grid is left on its first row, the supplement grid after its last.
    EXPECT_EQ(m.dm().tabSuperficie->recNo(), 0);
    EXPECT_TRUE(m.dm().tabSuplementos->eof());
    EXPECT_FALSE(m.dm().tabSuperficie->controlsDisabled());
    EXPECT_FALSE(m.dm().tabSuplementos->controlsDisabled());
}

TEST(Totales, RecomputedFromScratch) {
    ModeloDePrueba m;
    m.totales = {5, 6, 7};
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {250.0});
    m.Recalcular();
    EXPECT_EQ(m.totales.SuperficieTotal, 250);
    EXPECT_EQ(m.totales.SuperficieGanadera, 250);
    EXPECT_EQ(m.totales.TotalSuplementacion, 0);
}

// 100 rations per ha per year over 365 days: 0.274 EV per ha, 273.97 EV on 1000 ha.
const double kRac = 100.0 / 365;

// Supply and carrying capacity: the capacity is the EV fed per hectare of livestock area, each
// resource weighing by its area; a supplement spreads over the livestock area, while there is one.
TEST(Totales, SupplyAndCarryingCapacity) {
    struct Caso {
        const char* nombre;
        void (*preparar)(ModeloDePrueba&);
        double oferta, receptividad;
    } casos[] = {
        {"second resource of 500 ha",
         [](ModeloDePrueba& m) { m.AgregarSuperficie("Pastura", 500, 100, 12); }, 1500 * kRac,
         kRac},
        {"richer second resource of 500 ha",
         [](ModeloDePrueba& m) { m.AgregarSuperficie("Pastura", 500, 400, 12); }, 3000 * kRac,
         2 * kRac},
        {"small rich resource grazed six months",
         [](ModeloDePrueba& m) { m.AgregarSuperficie("Verdeo", 10, 1000, 6); }, 1050 * kRac,
         (1000 * 100 + 10 * 6 * 1000 / 12.0) / 365 / 1005},
        {"supplement of 10 tons at 1000 rations",
         [](ModeloDePrueba& m) { m.AgregarSuperficie("Grano", 10, 1000, 99); }, (1000 + 100) * kRac,
         kRac + 0.1 * kRac},
        {"supplement without livestock area",
         [](ModeloDePrueba& m) {
             m.AgregarSuperficie("Grano", 10, 1000, 99);
             m.Superficie("Campo natural", "SuperficieSuperficie=0, SuperficieRac_Ha_Ano=0", {});
         },
         100 * kRac, 0},
        {"no forage at all",
         [](ModeloDePrueba& m) {
             m.Superficie("Campo natural", "SuperficieSuperficie=0, SuperficieRac_Ha_Ano=0", {});
         },
         0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloDePrueba m;
        c.preparar(m);
        m.Recalcular();
        EXPECT_FLOAT_EQ(m.calc.OfertaForrajeraEV(), c.oferta);
        EXPECT_FLOAT_EQ(m.calc.ReceptividadEVHa(), c.receptividad);
    }
}

}  // namespace
