// The herd counted group by group and its mean weight per head.
#include <gtest/gtest.h>

#include <cmath>

#include "ModeloDePrueba.h"

namespace {

// The new model at 15 months: 9 bulls, 169 cows with calf, 64 own heifers, 64 female calves,
// 48 cows to fatten and 8 CUT cows; the CUT cows carry no kilograms.
TEST(Recuento, TheHerdExample) {
    ModeloDePrueba m;
    const RecuentoRodeo r = m.calc.Recuento();
    EXPECT_EQ(r.Cabezas, 362);
    EXPECT_EQ(r.Kilos, 9 * 600 + 169 * 400 + 64 * 160 + 64 * 160 + 48 * 400);
    EXPECT_FLOAT_EQ(r.EV, 318.2f);

    // Without a first-service age the 64 heifers are heads without kilograms or EV.
    m.indice = -1;
    const RecuentoRodeo s = m.calc.Recuento();
    EXPECT_EQ(s.Cabezas, 362);
    EXPECT_EQ(s.Kilos, 112680 - 64 * 160);
    EXPECT_FLOAT_EQ(s.EV, 318.2f - 44.8f);
}

// With every weight and EV value 1, the kilograms and EV count the heads that carry them.
TEST(Recuento, WhichGroupsCarryKilogramsAndEV) {
    ModeloDePrueba m;
    m.Sql("UPDATE HacParams SET HacParamEV=1, HacParamPeso=1");
    m.Recalcular();
    m.Fijar("DatoCompraVac", 5.0);
    for (int indice : {-1, 0, 1, 2}) {
        SCOPED_TRACE(indice);
        m.indice = indice;
        const long double e = m.calc.EscalaRodeo();
        const long double cut = std::nearbyint(5 * std::nearbyint(78 * e) / 100);
        const long double vaquillonas =
            std::nearbyint(m.calc.PorcentajeReposicionPropia() * e) + std::nearbyint(5 * e);
        const RecuentoRodeo r = m.calc.Recuento();
        ASSERT_GT(cut, 0);
        // The CUT cows: EV without kilograms.
        EXPECT_EQ(r.EV - r.Kilos, cut);
        // The own and bought heifers: neither without a first-service age.
        EXPECT_EQ(r.Cabezas - r.EV, indice < 0 ? vaquillonas : 0);
    }
}

// The listing's kilograms are the herd's live weight, whatever the service age, the heifers
// bought and the heifers fattened for sale.
TEST(Recuento, KilogramsAreThoseOfKilosRodeo) {
    ModeloDePrueba m;
    const std::pair<const char*, double> cambios[] = {
        {"DatoPorcDTT", 78}, {"DatoCompraVac", 7.5}, {"DatoPorcVtaVaq", 50}, {"DatoPorcCUT", 12}};
    for (const auto& [campo, valor] : cambios) {
        m.Fijar(campo, valor);
        for (int indice : {-1, 0, 1, 2}) {
            SCOPED_TRACE(std::string(campo) + " " + std::to_string(indice));
            m.indice = indice;
            const float kilos = m.calc.KilosRodeo();
            ASSERT_GT(kilos, 0);
            EXPECT_EQ(m.calc.Recuento().Kilos, kilos);
        }
    }
}

// The shares of the eight categories (4, 78, 29.5, 0, 0, 0, 22, 4.25: 137.75) weigh their
// weights (600, 400, 160, 260, 320, 400, 400, 400); the quotient stays in extended precision.
TEST(Recuento, MeanWeightPerHead) {
    ModeloDePrueba m;
    const long double w = 4 * 600 + 78 * 400 + 29.5L * 160 + 22 * 400 + 4.25L * 400;
    EXPECT_EQ(m.calc.PesoMedioRodeo(), w / 137.75L);
    EXPECT_NE(m.calc.PesoMedioRodeo(), (long double)float(w / 137.75L));

    // One weight for every category is the mean itself.
    m.Sql("UPDATE HacParams SET HacParamPeso=256");
    m.Recalcular();
    EXPECT_EQ(m.calc.PesoMedioRodeo(), 256);

    // No weight: no mean (the listing leaves it empty).
    m.Sql("UPDATE HacParams SET HacParamPeso=0");
    m.Recalcular();
    EXPECT_EQ(m.calc.PesoMedioRodeo(), 0);
}

}  // namespace
