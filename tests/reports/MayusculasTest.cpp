// Row types and categories match in any letter case: a model whose rows say "v", "c", "e" or
// "terneros" (an older file, a row typed by hand) gives the figures of the same model in
// capitals, in the herd routines, every listing and every chart.
#include <gtest/gtest.h>

#include "ResultadosFixture.h"
#include "data/TDM.h"
#include "platform/report/ChartView.h"
#include "reports/TablaInformes.h"

namespace {

// Every figure the model gives: the herd routines, the rows each grid shows, and the pages and
// chart points of every result.
QStringList Huella(ListadoFixture& f) {
    Calculos& c = f.m.calc;
    QStringList h;
    const std::pair<const char*, float> rutinas[] = {
        {"EscalaRodeo", c.EscalaRodeo()},
        {"CabezasRodeo", c.CabezasRodeo()},
        {"KilosRodeo", c.KilosRodeo()},
        {"ProduccionKg", c.ProduccionKg()},
        {"IngresoVentas", c.IngresoVentas()},
        {"CostoCompras", c.CostoCompras()},
        {"CostosProduccion", c.CostosProduccion()},
        {"GastosEstructura", c.GastosEstructura()},
    };
    for (const auto& [nombre, valor] : rutinas)
        h << QLatin1String(nombre) + '=' + QString::number(valor, 'g', 9);
    TDM& dm = f.m.dm();
    for (SqlDataSet* ds : {dm.tabVentas, dm.tabCompras, dm.tabCostos, dm.tabEstructura})
        h << ds->name() + " filas=" + QString::number(ds->recordCount());

    for (const FichaInforme& informe : TablaInformes()) {
        if (!informe.llenar) continue;
        Report fr;
        CargarDiseno(fr, informe.id);
        informe.llenar(fr, f.ctx());
        for (const PreparedPage& p : fr.prepared().pages) h << p.plainText();
        for (const char* nombre : {"Chart1", "Chart2", "Chart3"}) {
            const ChartView* g = fr.chart(QLatin1String(nombre));
            if (!g) continue;
            for (const ChartSeries& serie : g->series) {
                for (int i = 0; i < serie.pointCount(); ++i)
                    h << serie.label(i) + '=' + QString::number(serie.values[i], 'g', 17);
            }
        }
    }
    return h;
}

// Trade rows, production and structure costs all priced, heifers bought and sold.
void Modelo(ListadoFixture& f) {
    PonerPrecios(f.m);
    f.m.Hacienda("C", "Vaquillonas reposición", 320, 700000, 3, "$/cab");
    f.m.Costo("Otros gastos/vientre", 1500, "$/vie");
    f.m.Costo("Gastos varios", 800, "$/ha");
    f.m.Fijar("DatoCompraVac", 12.0);
    f.m.Fijar("DatoPorcVtaVaq", 30.0);
    f.m.Recalcular();
}

// How the rows' codes and categories are rewritten: an SQL expression of the column x.
class LetraDeLasFilas : public ::testing::TestWithParam<const char*> {};

TEST_P(LetraDeLasFilas, GivesTheFiguresOfTheModelInCapitals) {
    ListadoFixture capitales;
    Modelo(capitales);
    const QStringList esperada = Huella(capitales);

    ListadoFixture f;
    Modelo(f);
    const QString expr = QString::fromLatin1(GetParam());
    auto reescribir = [&](const char* tabla, const char* columna) {
        const QString col = QLatin1String(columna);
        f.m.Sql("UPDATE " + QLatin1String(tabla) + " SET " + col + '=' +
                QString(expr).replace(QLatin1Char('x'), col));
    };
    reescribir("Haciendas", "HaciendaCV");
    reescribir("Haciendas", "HaciendaCategoria");
    reescribir("Costos", "CostoTipo");
    f.m.Recalcular();
    const QStringList real = Huella(f);

    EXPECT_EQ(real.size(), esperada.size());
    for (qsizetype i = 0; i < std::max(real.size(), esperada.size()); ++i)
        EXPECT_EQ(real.value(i), esperada.value(i)) << i;
    // The model is not all zero: the rows really count.
    for (const char* cero :
         {"IngresoVentas=0", "CostoCompras=0", "CostosProduccion=0", "GastosEstructura=0"})
        EXPECT_FALSE(esperada.contains(QLatin1String(cero))) << cero;
}

INSTANTIATE_TEST_SUITE_P(Casos, LetraDeLasFilas,
                         ::testing::Values("lower(x)",  // "v", "terneros"
                                           "upper(x)",  // "TERNEROS"
                                           "lower(substr(x,1,1))||upper(substr(x,2))"  // "tERNEROS"
                                           ));

}  // namespace
