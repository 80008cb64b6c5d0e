// The worked example: a new model's defaults with "Campo natural" of 1000 ha, 100 rations per ha
// per year grazed 12 months, first service at 15 months.
#include <gtest/gtest.h>

#include "ModeloDePrueba.h"

namespace {

struct Esperado {
    const char* nombre;
    float (Calculos::*rutina)();
    double valor;
    double tolerancia;  // 0: exact
};

TEST(Ejemplo, HerdOfTheDefaultModel) {
    ModeloDePrueba m;
    const Esperado casos[] = {
        {"OfertaForrajeraEV", &Calculos::OfertaForrajeraEV, 273.97, 0.005},
        {"ReceptividadEVHa", &Calculos::ReceptividadEVHa, 0.274, 0.0005},
        {"EscalaRodeo", &Calculos::EscalaRodeo, 2.1675, 0.00005},
        {"VientresEnServicio", &Calculos::VientresEnServicio, 233, 0},
        {"PorcentajeExcedente", &Calculos::PorcentajeExcedente, 29.67, 0.005},
        {"VaquillonasVenta", &Calculos::VaquillonasVenta, 0, 0},
        {"CabezasRodeo", &Calculos::CabezasRodeo, 362, 0},
        // 9 x 600 + 169 x 400 + 64 x 160 + 64 x 160 + 48 x 400
        {"KilosRodeo", &Calculos::KilosRodeo, 112680, 0},
        {"PorcentajeReponer", &Calculos::PorcentajeReponer, 29.5, 0},
        {"PorcentajeReposicionPropia", &Calculos::PorcentajeReposicionPropia, 29.5, 0},
        {"DiferenciaReposicion", &Calculos::DiferenciaReposicion, 0, 0},
        {"PorcentajeSegundoServicio", &Calculos::PorcentajeSegundoServicio, 0, 0},
        {"PorcentajeVacias", &Calculos::PorcentajeVacias, 15, 0},
        {"PorcentajeTerneras", &Calculos::PorcentajeTerneras, 39, 0},
    };
    for (const Esperado& c : casos) {
        SCOPED_TRACE(c.nombre);
        const float v = (m.calc.*c.rutina)();
        if (c.tolerancia == 0)
            EXPECT_EQ(v, float(c.valor));
        else
            EXPECT_NEAR(v, c.valor, c.tolerancia);
    }
    // The weighted load S of the eight categories.
    EXPECT_NEAR(m.calc.OfertaForrajeraEV() / m.calc.EscalaRodeo(), 126.4, 0.001);
    // Every routine leaves the scratch queries closed.
    m.calc.ProduccionKg();
    m.calc.CostosProduccion();
    m.calc.AmortizacionAnual();
    EXPECT_FALSE(m.dm().qryCalculo->active());
    EXPECT_FALSE(m.dm().qryCalculo2->active());
}

// A caller may stand on a row of a scratch query while it runs the routines: every read of the
// model's rows runs on a query of its own.
TEST(Ejemplo, RoutinesLeaveTheCallersScratchQueryWhereItStood) {
    ModeloDePrueba m;
    m.dm().NuevoModelo(QStringLiteral("Segundo"));
    float (Calculos::*const rutinas[])() = {
        &Calculos::OfertaForrajeraEV, &Calculos::EscalaRodeo,       &Calculos::ProduccionKg,
        &Calculos::IngresoVentas,     &Calculos::CostoCompras,      &Calculos::CostosProduccion,
        &Calculos::GastosEstructura,  &Calculos::AmortizacionAnual,
    };
    for (SqlDataSet* q : {m.dm().qryCalculo, m.dm().qryCalculo2}) {
        SCOPED_TRACE(q->objectName().toStdString());
        m.dm().AbrirConsulta(*q, QStringLiteral("SELECT DatoID FROM Datos ORDER BY DatoID"));
        q->last();
        const int fila = q->fieldByName(QStringLiteral("DatoID"))->asInteger();
        for (auto rutina : rutinas) {
            (m.calc.*rutina)();
            ASSERT_TRUE(q->active());
            EXPECT_EQ(q->recordCount(), 2);
            EXPECT_EQ(q->fieldByName(QStringLiteral("DatoID"))->asInteger(), fila);
        }
        q->close();
    }
}

TEST(Ejemplo, SharesOfTheEightCategories) {
    ModeloDePrueba m;
    const float esperado[8] = {4, 78, 29.5f, 0, 0, 0, 22, 4.25f};
    for (uint8_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(int(k));
        EXPECT_EQ(m.calc.PorcentajeCategoria(k), esperado[k]);
    }
    EXPECT_EQ(m.calc.PorcentajeCategoria(8), 0.0f);
    EXPECT_EQ(m.calc.PorcentajeCategoria(255), 0.0f);
}

// The service age moves heifers into categories 3 and 4, and with them the herd's load, its
// scale and the weights of the replacement heifers.
TEST(Ejemplo, ServiceAgeFollowsTheSelector) {
    struct Caso {
        int indice;
        uint8_t categoria;
        float cat2, cat3, cat4;
        float kilos;
    } casos[] = {
        // No age: the replacement heifers weigh nothing, S 126.4 as at 15 months.
        {-1, 0, 29.5f, 0, 0, 5400 + 67600 + 10240 + 19200},
        {0, 1, 29.5f, 0, 0, 112680},
        // S 150: E 1.8265; 7 bulls, 142 cows, 54 heifers (at the Vq1_2 weight), 54 female
        // calves, 54 heifers of category 3, 40 cows to fatten.
        {1, 2, 29.5f, 29.5f, 0, 7 * 600 + 142 * 400 + 54 * 260 + 54 * 160 + 54 * 260 + 40 * 400},
        // S 175.075: E 1.5649; 6 bulls, 122 cows, 46 heifers at the Vq2_3 weight, 46 calves,
        // 46 heifers in each of categories 3 and 4, 34 cows to fatten.
        {2, 3, 29.5f, 29.5f, 29.5f,
         6 * 600 + 122 * 400 + 46 * 320 + 46 * 160 + 46 * 260 + 46 * 320 + 34 * 400},
    };
    ModeloDePrueba m;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        m.indice = c.indice;
        EXPECT_EQ(m.calc.IndiceEdad(), c.indice);
        EXPECT_EQ(m.calc.CategoriaEdadServicio(), c.categoria);
        EXPECT_EQ(m.calc.PorcentajeCategoria(2), c.cat2);
        EXPECT_EQ(m.calc.PorcentajeCategoria(3), c.cat3);
        EXPECT_EQ(m.calc.PorcentajeCategoria(4), c.cat4);
        EXPECT_EQ(m.calc.KilosRodeo(), c.kilos);
    }
}

// Without a selector the calculations take the service age stored in the model's row.
TEST(Ejemplo, WithoutSelectorTheStoredServiceAgeCounts) {
    ConnectedDM c;
    TotalesCorrientes totales;
    Calculos calc(*c.dm, totales);
    EXPECT_EQ(calc.CategoriaEdadServicio(), 1);
    c.dm->tabDatos->edit();
    c.dm->tabDatos->fieldByName("DatoEdadServicio")->setValue(2);
    EXPECT_EQ(calc.CategoriaEdadServicio(), 3);
    c.dm->tabDatos->fieldByName("DatoEdadServicio")->setValue(7);  // no item of the selector
    EXPECT_EQ(calc.CategoriaEdadServicio(), 0);
    c.dm->tabDatos->fieldByName("DatoEdadServicio")->clear();
    EXPECT_EQ(calc.CategoriaEdadServicio(), 0);
}

}  // namespace
