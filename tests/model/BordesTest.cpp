// Edge cases of the shares and the herd, and the promise that no typed figure makes a result
// inf or nan.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "ModeloDePrueba.h"

namespace {

// A figure typed and left, not stored, counts at the next call.
TEST(Bordes, UnsavedPregnancyRateCounts) {
    ModeloDePrueba m;
    EXPECT_EQ(m.calc.PorcentajeVacias(), 15);
    EXPECT_EQ(m.calc.PorcentajeCategoria(7), 4.25f);
    m.Fijar("DatoPorcPrenez", 90.0);
    EXPECT_EQ(m.calc.LeerPorcPrenez(), 90);
    EXPECT_EQ(m.calc.PorcentajeVacias(), 10);
    EXPECT_EQ(m.calc.PorcentajeVacasCUT(), 4.5f);
    EXPECT_EQ(m.calc.PorcentajeCategoria(7), 4.5f);
    m.calc.KilosRodeo();
    EXPECT_TRUE(m.dm().tabDatos->isEditing());  // reading stores nothing
    // Still 85 in the file.
    m.dm().AbrirConsulta(*m.dm().qryCalculo2, "SELECT DatoPorcPrenez FROM Datos");
    EXPECT_EQ(m.dm().qryCalculo2->fieldByName("DatoPorcPrenez")->asFloat(), 85);
    m.dm().qryCalculo2->close();
    // A field without a value reads 0.
    m.Fijar("DatoPorcPrenez", QVariant());
    EXPECT_EQ(m.calc.LeerPorcPrenez(), 0);
    EXPECT_EQ(m.calc.PorcentajeVacias(), 100);
}

// Own replacement and heifers bought against the whole replacement of 29.5 (defaults).
TEST(Bordes, ReplacementSplit) {
    struct Caso {
        double repConTer, compraVac;
        float diferencia, segundo, buenas, invernada;
    } casos[] = {
        {100, 0, 0, 0, 0, 22},
        {100, 3, 0, -3, 0, 22},               // bought beyond the need: negative, not clamped
        {120, 0, 5.9f, 0, 0, 22},             // more than the replacement
        {0, 0, -29.5f, 29.5f, 29.5f, -7.5f},  // category 6 goes negative and stays so
        {50, 10, -14.75f, 4.75f, 14.75f, 7.25f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.repConTer << " / " << c.compraVac);
        ModeloDePrueba m;
        m.Fijar("DatoRepConTer", c.repConTer);
        m.Fijar("DatoCompraVac", c.compraVac);
        EXPECT_FLOAT_EQ(m.calc.DiferenciaReposicion(), c.diferencia);
        EXPECT_FLOAT_EQ(m.calc.PorcentajeSegundoServicio(), c.segundo);
        EXPECT_FLOAT_EQ(m.calc.PorcentajeCategoria(5), c.buenas);
        EXPECT_FLOAT_EQ(m.calc.PorcentajeCategoria(6), c.invernada);
    }
}

TEST(Bordes, NoFeedNoHerd) {
    struct Caso {
        const char* nombre;
        void (*preparar)(ModeloDePrueba&);
    } casos[] = {
        {"no forage",
         [](ModeloDePrueba& m) {
             m.Superficie("Campo natural", "SuperficieSuperficie=0", {});
             m.Recalcular();
         }},
        {"every EV 0",
         [](ModeloDePrueba& m) {
             m.Sql("UPDATE HacParams SET HacParamEV=0");
             m.Recalcular();
         }},
        {"weaning 0",  // no female calves: no surplus
         [](ModeloDePrueba& m) { m.Fijar("DatoPorcDTT", 0.0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloDePrueba m;
        m.Fijar("DatoPorcVtaVaq", 50.0);
        c.preparar(m);
        EXPECT_EQ(m.calc.PorcentajeExcedente(), 0);
        EXPECT_EQ(m.calc.VaquillonasVenta(), 0);
        if (std::string(c.nombre) == "weaning 0") continue;
        EXPECT_EQ(m.calc.EscalaRodeo(), 0);
        EXPECT_EQ(m.calc.VientresEnServicio(), 0);
        EXPECT_EQ(m.calc.CabezasRodeo(), 0);
        EXPECT_EQ(m.calc.KilosRodeo(), 0);
    }
}

// A surplus sold partly as fattened heifers: Round(g x excedente x share) heads, and in the herd
// the same heifers with the weaned calves rounded but the product not.
TEST(Bordes, FattenedHeifers) {
    ModeloDePrueba m;
    m.Fijar("DatoPorcVtaVaq", 50.0);
    // g 91, h 64: 27 / 91 of the calves left; 90.87 x 29.67% x 50% = 13.48.
    EXPECT_EQ(m.calc.VaquillonasVenta(), 13);
    EXPECT_FLOAT_EQ(m.calc.CabezasRodeo(), 362 + 91 * (27.0L / 91 * 100) / 100 * 0.5L);
    EXPECT_EQ(m.calc.KilosRodeo(), 112680 + 13 * 160);
    // Negative surplus: the heifers sold are negative too.
    m.Fijar("DatoPorcDTT", 50.0);
    EXPECT_LT(m.calc.PorcentajeExcedente(), 0);
    EXPECT_LT(m.calc.VaquillonasVenta(), 0);
}

// Whatever a user types into a rate, a forage row or a parameter, every routine answers a finite
// number.
TEST(Bordes, NoRoutineAnswersInfOrNan) {
    const char* campos[] = {"DatoPorcPrenez", "DatoPorcDTT",   "DatoMortandad",
                            "DatoPorcCUT",    "DatoPorcToros", "DatoVidaToros",
                            "DatoPorcVtaVaq", "DatoCompraVac", "DatoRepConTer"};
    const double valores[] = {0,
                              -1,
                              1e-30,
                              -1e30,
                              1e30,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    float (Calculos::*const rutinas[])() = {
        &Calculos::PorcentajeVacias,     &Calculos::PorcentajeNoDestetan,
        &Calculos::PorcentajeTerneras,   &Calculos::PorcentajeVacasCUT,
        &Calculos::PorcentajeReponer,    &Calculos::PorcentajeReposicionPropia,
        &Calculos::DiferenciaReposicion, &Calculos::PorcentajeSegundoServicio,
        &Calculos::OfertaForrajeraEV,    &Calculos::ReceptividadEVHa,
        &Calculos::EscalaRodeo,          &Calculos::VientresEnServicio,
        &Calculos::PorcentajeExcedente,  &Calculos::VaquillonasVenta,
        &Calculos::CabezasRodeo,         &Calculos::KilosRodeo,
        &Calculos::ProduccionKg,         &Calculos::IngresoVentas,
        &Calculos::CostoCompras,         &Calculos::CostosProduccion,
        &Calculos::GastosEstructura,     &Calculos::AmortizacionAnual,
    };
    ModeloDePrueba m;
    m.Sql("UPDATE Haciendas SET HaciendaPeso=400, HaciendaPrecio=10, HaciendaGastos=3");
    m.Sql("UPDATE Costos SET CostoPrecio=5, CostoUnidad='$/cab'");
    m.Fijar("DatoCompraVac", 5.0);
    m.Fijar("DatoPorcVtaVaq", 50.0);
    auto todasFinitas = [&](const char* que) {
        for (auto r : rutinas) {
            const float v = (m.calc.*r)();
            ASSERT_TRUE(std::isfinite(v)) << que;
        }
        for (uint8_t k = 0; k < 8; ++k) ASSERT_TRUE(std::isfinite(m.calc.PorcentajeCategoria(k)));
    };
    for (const char* campo : campos) {
        const QVariant antes = m.dm().tabDatos->fieldByName(campo)->value();
        for (double v : valores) {
            m.Fijar(campo, v);
            todasFinitas((QString(campo) + " = " + QString::number(v)).toUtf8().constData());
        }
        m.Fijar(campo, antes);
    }
    // Huge rows and parameters in the file.
    for (double v : {1e300, -1e300, 1e30}) {
        m.Sql(
            "UPDATE Superficies SET SuperficieSuperficie=?, SuperficiePrecio=?, "
            "SuperficieCosto=1, SuperficieDuracion=1",
            {v, v});
        m.Sql("UPDATE HacParams SET HacParamEV=?, HacParamPeso=?", {v, 2000000000});
        m.Sql("UPDATE Haciendas SET HaciendaPrecio=?", {v});
        m.Recalcular();
        todasFinitas(QString::number(v).toUtf8().constData());
    }
}

}  // namespace
