// The design page's indicators as the recalculation derives them.
#include <gtest/gtest.h>

#include "ModeloDePrueba.h"
#include "model/IndicadoresDiseno.h"

namespace {

TEST(Indicadores, DefaultModel) {
    ModeloDePrueba m;
    const IndicadoresDiseno d = DerivarIndicadores(m.calc);
    EXPECT_EQ(d.Receptividad, m.calc.ReceptividadEVHa());
    EXPECT_EQ(d.Reponer, 29.5f);
    EXPECT_EQ(d.PesoVaquillonas, 160);  // heifers entering service at 15 months
    EXPECT_EQ(d.Excedente, m.calc.PorcentajeExcedente());
    EXPECT_TRUE(d.HayExcedente);
    EXPECT_EQ(d.Vientres, 233);
    EXPECT_EQ(d.Marcados, 181.74f);  // 78 x 233 / 100, not rounded to heads
    EXPECT_FALSE(d.PorHectarea);

    // The stocking figures divide by the 1000 ha of livestock area: 112680 kg gives Carga 112.68
    // and 362 head give Existencia 0.362, while Produccion divides the yearly kilograms in
    // extended precision before rounding to float.
    const CargaPorHectarea h = DerivarCarga(m.calc, m.totales.SuperficieGanadera);
    ASSERT_TRUE(h.HayArea);
    EXPECT_EQ(h.Carga, 112.68f);
    EXPECT_EQ(h.Existencia, 0.362f);
    EXPECT_EQ(h.Produccion, float((long double)m.calc.ProduccionKg() / 1000));
}

TEST(Indicadores, BoughtHeifersWeighAsTheCategoryEnteringServiceAtTheChosenAge) {
    const struct {
        int indice;
        float peso;
    } casos[] = {{EdadServicio15, 160}, {EdadServicio24, 260}, {EdadServicio32, 320}, {-1, 0}};
    ModeloDePrueba m;
    // Each age index picks the category whose weight the bought heifers take, and -1, no service
    // age, gives 0; one model serves every case because only the selector changes.
    for (const auto& k : casos) {
        m.indice = k.indice;
        EXPECT_EQ(DerivarIndicadores(m.calc).PesoVaquillonas, k.peso) << k.indice;
    }
}

TEST(Indicadores, NoWeaningNoSurplusAndNoCalfMarked) {
    ModeloDePrueba m;
    m.Fijar("DatoPorcDTT", 0.0);  // typed, not stored: it counts
    const IndicadoresDiseno d = DerivarIndicadores(m.calc);
    EXPECT_FALSE(d.HayExcedente);
    EXPECT_EQ(d.Marcados, 0);
}

TEST(Indicadores, NoStockingWithoutLivestockArea) {
    ModeloDePrueba m;
    // Zero months of occupation on the only forage row leaves no livestock area, so no stocking
    // figures are derived.
    m.Superficie("Campo natural", "SuperficieOcupacion=?", {0});
    m.Recalcular();
    ASSERT_EQ(m.totales.SuperficieGanadera, 0);
    EXPECT_FALSE(DerivarCarga(m.calc, m.totales.SuperficieGanadera).HayArea);
}

}  // namespace
