// The chart sheets: the points each chart gets for the cases that matter, and the steps they
// share.
#include <gtest/gtest.h>

#include <optional>

#include "ListadoFixture.h"
#include "data/TDM.h"
#include "platform/report/ChartView.h"
#include "platform/report/ReportError.h"
#include "reports/GraficoComposicionGastos.h"
#include "reports/GraficoComposicionIngresos.h"
#include "reports/GraficoComposicionRodeo.h"
#include "reports/GraficoOfertaForrajera.h"
#include "reports/GraficoResultadosEconomicos.h"
#include "reports/ListadoComposicionRodeo.h"
#include "support/CatalogoInformes.h"
#include "support/GranjasAtestadas.h"
#include "support/TextosSeparados.h"

namespace {

using Rutina = void (*)(Report&, const InformeContexto&);
using Puntos = std::vector<std::pair<QString, double>>;

// Labels exactly; values as the general form writes them, to 15 significant digits.
void ExpectPuntos(const Puntos& real, const Puntos& esperado) {
    ASSERT_EQ(real.size(), esperado.size()) << ::testing::PrintToString(real);
    for (size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(real[i].first, esperado[i].first) << i;
        EXPECT_NEAR(real[i].second, esperado[i].second, std::abs(esperado[i].second) * 1e-14)
            << real[i].first.toStdString();
    }
}

class Graficos : public ::testing::Test, public ListadoFixture {
protected:
    void Correr(IdInforme diseno, Rutina rutina) {
        if (diseno != cargado_) CargarDiseno(fr, diseno);
        cargado_ = diseno;
        InformeContexto c = ctx();
        c.Vista3D = vista3D;
        rutina(fr, c);
    }
    // The points of a series as the chart draws them.
    Puntos P(const char* grafico, int serie = 0) {
        Puntos p;
        const ChartSeries& s = fr.chart(QLatin1String(grafico))->seriesAt(serie);
        for (int i = 0; i < s.pointCount(); ++i) p.emplace_back(s.label(i), s.values[i]);
        return p;
    }
    QStringList Etiquetas(const char* grafico, int serie = 0) {
        return fr.chart(QLatin1String(grafico))->seriesAt(serie).labels;
    }
    // Sale rows priced per head, without weights.
    void PreciosPorCabeza() {
        m.Hacienda("V", "Toros", 0, 1000, 0, "$/cab");
        m.Hacienda("V", "Vacas", 0, 500, 10, "$/cab");
        m.Hacienda("V", "Terneros", 0, 300, 0, "$/cab");
        m.Hacienda("V", "Terneras", 0, 200, 0, "$/cab");
    }
    // The forage feeds from a supplement only: no livestock area, a herd all the same.
    void SoloSuplemento() {
        m.Superficie("Campo natural", "SuperficieSuperficie=?", {0});
        m.AgregarSuperficie(QStringLiteral("Maíz"), 100, 1000, 99);
        m.Recalcular();
    }
    std::optional<IdInforme> cargado_;
    bool vista3D = true;
};

TEST_F(Graficos, EveryChartSheetSharesTheCommonStepsAndFollowsTheThreeDBox) {
    struct Caso {
        IdInforme diseno;
        Rutina rutina;
        const char* titulo;
        int graficos;
    } casos[] = {
        {IdInforme::GrafOferta, GraficoOfertaForrajera, "Oferta forrajera", 2},
        {IdInforme::GrafRodeo, GraficoComposicionRodeo, "Composición del rodeo", 1},
        {IdInforme::GrafCompIng, GraficoComposicionIngresos, "Distribución de los ingresos", 2},
        {IdInforme::GrafCompGas, GraficoComposicionGastos, "Distribución de los gastos directos",
         2},
        {IdInforme::GrafResultados, GraficoResultadosEconomicos, "Resultados económicos", 3},
    };
    for (const Caso& c : casos) {
        const char* pdf = Esperado(c.diseno).pdf;
        SCOPED_TRACE(pdf);
        for (bool d3 : {false, true, false}) {
            vista3D = d3;
            mostrados = 0;
            Correr(c.diseno, c.rutina);
            EXPECT_EQ(mostrados, 1);
            EXPECT_EQ(fr.layout().charts().size(), c.graficos);
            for (const ChartView* g : fr.layout().charts())
                EXPECT_EQ(g->view3D, d3) << g->name.toStdString();
        }
        EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
        EXPECT_EQ(fr.defaultPdfName(), pdf);
        EXPECT_EQ(fr.previewButtons(), kBotonesVista);
        EXPECT_TRUE(fr.unknownNames().isEmpty());
        EXPECT_TRUE(fr.prepared().pages.value(0).plainText().contains(QString::fromUtf8(c.titulo)));

        // While the complete report is assembled: filled, not shown.
        generando = true;
        fr.clearVariables();
        Correr(c.diseno, c.rutina);
        generando = false;
        EXPECT_EQ(mostrados, 1);
        EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    }

    // A layout without the chart views fails with a message and shows nothing.
    mostrados = 0;
    EXPECT_THROW(Correr(IdInforme::CompRodeo, GraficoOfertaForrajera), ReportError);
    EXPECT_EQ(mostrados, 0);
}

TEST_F(Graficos, ForageChartsShowEveryResourceAndSupplementThatFeeds) {
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {12.5});
    m.Superficie("Rastrojos", "SuperficieSuperficie=?", {40});       // no rations
    m.AgregarSuperficie(QStringLiteral(" Maíz\t"), 15, 300, 99);     // a supplement
    m.AgregarSuperficie(QStringLiteral("Avena; vicia"), 0.5, 3, 6);  // a ";" in the name
    m.AgregarSuperficie(QStringLiteral("Sorgo"), 0, 100, 99);        // no tons
    m.Recalcular();
    Correr(IdInforme::GrafOferta, GraficoOfertaForrajera);
    const Puntos esperados = {{"Campo natural", 1250}, {"Maíz", 4500}, {"Avena, vicia", 1.5}};
    EXPECT_EQ(P("Chart1"), esperados);
    EXPECT_EQ(P("Chart2"), esperados);

    // A model without forage rows: both charts empty, nothing left of the run before.
    m.Sql("UPDATE Superficies SET SuperficieRac_Ha_Ano=0 WHERE SuperficieDatoID=?", {m.id()});
    Correr(IdInforme::GrafOferta, GraficoOfertaForrajera);
    EXPECT_TRUE(P("Chart1").empty());
    EXPECT_TRUE(P("Chart2").empty());
}

TEST_F(Graficos, HerdPieOfTheFirstModelAddsUpToTheHerd) {
    Correr(IdInforme::GrafRodeo, GraficoComposicionRodeo);
    EXPECT_EQ(P("Chart1"), (Puntos{{"Toros", 9},
                                   {"Vacas con cría", 169},
                                   {"Vaq. repos. interna", 64},
                                   {"Terneras recria", 64},
                                   {"Vacas invernada", 48},
                                   {"Vacas CUT", 8}}));
    double suma = 0;
    for (const auto& [etiqueta, n] : P("Chart1")) suma += n;
    EXPECT_EQ(suma, m.calc.CabezasRodeo());
}

// A herd case: what it changes in the first model, the slices it gives and some of their heads.
struct CasoRodeo {
    const char* nombre;
    std::function<void(ModeloDePrueba&)> preparar;
    QStringList etiquetas;
    Puntos cabezas;  // a few slices' heads; the whole list is checked by the labels
};
void PrintTo(const CasoRodeo& c, std::ostream* os) { *os << c.nombre; }

class Rodeo : public Graficos, public ::testing::WithParamInterface<CasoRodeo> {};

TEST_P(Rodeo, SlicesOfTheCategoriesWithHeads) {
    GetParam().preparar(m);
    Correr(IdInforme::GrafRodeo, GraficoComposicionRodeo);
    EXPECT_EQ(Etiquetas("Chart1"), GetParam().etiquetas);
    const Puntos p = P("Chart1");
    EXPECT_EQ(p.size(), size_t(GetParam().etiquetas.size()));
    for (const auto& [etiqueta, n] : GetParam().cabezas) {
        auto it = std::find_if(p.begin(), p.end(), [&](auto& x) { return x.first == etiqueta; });
        ASSERT_NE(it, p.end()) << etiqueta.toStdString();
        EXPECT_EQ(it->second, n) << etiqueta.toStdString();
    }
}

const QStringList kCria = {"Toros", "Vacas con cría", "Vaq. repos. interna", "Terneras recria"};
const QStringList kEngorde = {"Vacas invernada", "Vacas CUT"};

INSTANTIATE_TEST_SUITE_P(
    Casos, Rodeo,
    ::testing::Values(
        CasoRodeo{"sin toros",
                  [](ModeloDePrueba& m) { m.Fijar("DatoPorcToros", 0.0); },
                  kCria.mid(1) + kEngorde,
                  {}},
        CasoRodeo{
            "15 meses", [](ModeloDePrueba& m) { m.indice = EdadServicio15; }, kCria + kEngorde, {}},
        CasoRodeo{"24-27 meses",
                  [](ModeloDePrueba& m) { m.indice = EdadServicio24; },
                  kCria + QStringList{"Vaquillonas 1"} + kEngorde,
                  {}},
        CasoRodeo{"32 o más meses",
                  [](ModeloDePrueba& m) { m.indice = EdadServicio32; },
                  kCria + QStringList{"Vaquillonas 1", "Vaquillonas 2"} + kEngorde,
                  {}},
        CasoRodeo{"vaquillonas en venta",
                  [](ModeloDePrueba& m) { m.Fijar("DatoPorcVtaVaq", 50.0); },
                  kCria + kEngorde + QStringList{"Vaq. invernada"},
                  {{"Vaq. invernada", 13}}},
        CasoRodeo{"compra y segundo servicio",
                  [](ModeloDePrueba& m) {
                      m.Fijar("DatoRepConTer", 50.0);
                      m.Fijar("DatoCompraVac", 10.0);
                  },
                  {"Toros", "Vacas con cría", "Vaq. repos. interna", "Vaq. repos. compra",
                   "Vacas 2do. servicio", "Terneras recria", "Vacas invernada", "Vacas CUT"},
                  {}},
        // 12.5 cows with calf count 12 (to even); 28 % of those is 3.36, so 3 CUT cows (the
        // listing, from the unrounded 12.5, shows 4).
        CasoRodeo{"vacas CUT de las vacas contadas",
                  [](ModeloDePrueba& m) {
                      ForrajeExacto(m, 12.5, 50);
                      m.Fijar("DatoPorcCUT", 28.0);
                  },
                  {"Toros", "Vacas con cría", "Vaq. repos. interna", "Terneras recria",
                   "Vacas invernada", "Vacas CUT"},
                  {{"Vacas con cría", 12}, {"Vacas CUT", 3}}},
        CasoRodeo{"sin forraje",
                  [](ModeloDePrueba& m) {
                      m.Superficie("Campo natural", "SuperficieSuperficie=?", {0});
                      m.Recalcular();
                  },
                  {},
                  {}}),
    [](const auto& prueba) { return "caso" + std::to_string(prueba.index); });

TEST_F(Graficos, IncomeChartsShowTheCategoriesWithAnIncome) {
    PreciosPorCabeza();
    // 9 bulls over 6 years: 1.5 a year, kept with the fraction (the sales income sells 2).
    // 53 cows at 500 less 10 %, no heifers for sale, 91 male and 27 female calves.
    const Puntos todas = {
        {"Toros", 1500}, {"Vacas", 23850}, {"Terneros", 27300}, {"Terneras", 5400}};
    Correr(IdInforme::GrafCompIng, GraficoComposicionIngresos);
    EXPECT_EQ(P("Chart1"), todas);
    EXPECT_EQ(P("Chart2"), todas);

    struct Caso {
        const char* nombre;
        std::function<void()> preparar, deshacer;
        Puntos puntos;
    } casos[] = {
        {"sin terneras vendidas",
         [&] { m.Hacienda("V", "Terneras", 0, 0, 0, "$/cab"); },
         [&] { m.Hacienda("V", "Terneras", 0, 200, 0, "$/cab"); },
         {todas[0], todas[1], todas[2]}},
        {"sin fila de vacas",
         [&] {
             m.Sql(
                 "UPDATE Haciendas SET HaciendaCategoria='Vacas viejas' WHERE "
                 "HaciendaCategoria='Vacas'");
         },
         [&] {
             m.Sql(
                 "UPDATE Haciendas SET HaciendaCategoria='Vacas' WHERE "
                 "HaciendaCategoria='Vacas viejas'");
         },
         {todas[0], todas[2], todas[3]}},
        // A service life of 0 replaces no bull.
        {"toros sin vida útil",
         [&] { m.Fijar("DatoVidaToros", 0); },
         [&] { m.Fijar("DatoVidaToros", 6); },
         {todas[1], todas[2], todas[3]}},
        // Heifers for sale and their price.
        {"vaquillonas",
         [&] {
             m.Fijar("DatoPorcVtaVaq", 50.0);
             m.Hacienda("V", "Vaquillonas", 0, 400, 0, "$/cab");
         },
         [&] { m.Fijar("DatoPorcVtaVaq", 0.0); },
         {todas[0], todas[1], {"Vaquillonas", 5200}, todas[2], {"Terneras", 2800}}},
        // Fewer female calves weaned than kept: a negative income, listed all the same.
        {"terneras de menos",
         [&] { m.Fijar("DatoPorcDTT", 30.0); },
         [&] { m.Fijar("DatoPorcDTT", 78.0); },
         {{"Toros", 1000 * 7 / 6.0f}, {"Vacas", 58500}, {"Terneros", 8700}, {"Terneras", -22000}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        Correr(IdInforme::GrafCompIng, GraficoComposicionIngresos);
        ExpectPuntos(P("Chart1"), c.puntos);
        ExpectPuntos(P("Chart2"), c.puntos);
        c.deshacer();
    }
}

TEST_F(Graficos, CostChartsShowEachCostItemAYearPerHaAndPerHead) {
    const double h = m.calc.CabezasRodeo();  // 362 head on 1000 ha
    ASSERT_EQ(h, 362);
    // A costed forage resource of 100 ha at 50: 5000 a year.
    m.Superficie("Verdeos de invierno", "SuperficieSuperficie=?, SuperficiePrecio=?", {100, 50});
    m.Costo("Sanidad", 10, "$/cab");
    m.Costo("Personal", 2, " $/ha");              // blanks around the unit count as none
    m.Costo("Otros gastos", 3, "$/HA");           // no unit: no amount
    m.Costo("Otros gastos/vientre", 0, "$/vie");  // no price
    // 200 ha of pasture at 300 over 5 years.
    m.Superficie("Pasturas de alto", "SuperficieSuperficie=?, SuperficiePrecio=?", {200, 300});
    m.Recalcular();
    Correr(IdInforme::GrafCompGas, GraficoComposicionGastos);
    const Puntos anual = {{"Sanidad", 3620},
                          {"Personal", 2000},
                          {"Verdeos de invierno", 5000},
                          {"Amortización pasturas", 12000}};
    EXPECT_EQ(P("Chart1"), anual);
    Puntos porHa, porCabeza;
    for (const auto& [n, a] : anual) {
        porHa.emplace_back(n, a / 1000);
        porCabeza.emplace_back(n, a / h);
    }
    EXPECT_EQ(P("Chart2", 0), porHa);
    ExpectPuntos(P("Chart2", 1), porCabeza);
    // The pie adds up to the production cost and the amortisation.
    double suma = 0;
    for (const auto& [n, a] : P("Chart1")) suma += a;
    EXPECT_EQ(suma, double(m.calc.CostosProduccion()) + m.calc.AmortizacionAnual());

    // Only the amortisation left.
    m.Sql("UPDATE Costos SET CostoPrecio=0 WHERE CostoDatoID=?", {m.id()});
    m.Superficie("Verdeos de invierno", "SuperficiePrecio=?", {0});
    Correr(IdInforme::GrafCompGas, GraficoComposicionGastos);
    EXPECT_EQ(P("Chart1"), (Puntos{{"Amortización pasturas", 12000}}));

    // No cost item at all: every list empty.
    m.Superficie("Pasturas de alto", "SuperficiePrecio=?", {0});
    Correr(IdInforme::GrafCompGas, GraficoComposicionGastos);
    EXPECT_TRUE(P("Chart1").empty());
    EXPECT_TRUE(P("Chart2", 0).empty());
    EXPECT_TRUE(P("Chart2", 1).empty());
}

TEST_F(Graficos, WithoutLivestockAreaThePerHaChartsAreEmpty) {
    SoloSuplemento();
    ASSERT_EQ(m.totales.SuperficieGanadera, 0);
    ASSERT_GT(m.calc.CabezasRodeo(), 0);
    m.Costo("Sanidad", 10, "$/cab");
    Correr(IdInforme::GrafCompGas, GraficoComposicionGastos);
    EXPECT_EQ(Etiquetas("Chart1"), QStringList{"Sanidad"});
    EXPECT_TRUE(P("Chart2", 0).empty());
    EXPECT_EQ(Etiquetas("Chart2", 1), QStringList{"Sanidad"});

    Correr(IdInforme::GrafResultados, GraficoResultadosEconomicos);
    EXPECT_TRUE(P("Chart1").empty());
    EXPECT_EQ(P("Chart2").size(), 7u);
    EXPECT_EQ(P("Chart3").size(), 7u);
}

TEST_F(Graficos, EconomicResultsFromNetIncomeToNetMarginPerHaBreedingFemaleAndHead) {
    PreciosPorCabeza();
    // Sales: 8.67 bulls over 6 years is 1 a year here (whole heads), 53 cows, 91 male and 27
    // female calves: 57550; the bulls bought cost nothing.
    m.Costo("Sanidad", 10, "$/cab");  // 3620
    m.Superficie("Pasturas de alto", "SuperficieSuperficie=?, SuperficiePrecio=?", {200, 300});
    m.Costo("Estructura", 8, "$/ha");  // 8000
    m.Recalcular();
    Correr(IdInforme::GrafResultados, GraficoResultadosEconomicos);
    const QStringList pasos = {"Ingreso neto",   "Gastos directos", "Margen bruto",
                               "Amortizaciones", "MB con amort.",   "Gastos estructura",
                               "Margen neto"};
    const double anual[] = {57550, -3620, 53930, -12000, 41930, -8000, 33930};
    const double divisores[] = {1000, m.calc.VientresEnServicio(), m.calc.CabezasRodeo()};
    const char* graficos[] = {"Chart1", "Chart2", "Chart3"};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(graficos[g]);
        EXPECT_EQ(Etiquetas(graficos[g]), pasos);
        const Puntos p = P(graficos[g]);
        ASSERT_EQ(p.size(), 7u);
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(p[i].second, anual[i] / divisores[g], 1e-9) << pasos[i].toStdString();
    }
}

// The pies of farms that crowd them (55 costs, 200 resources), flat and in 3-D: no mark on the
// pie or on another mark, no leader line through a text.
TEST(TortasAtestadas, MarksStayOffThePieAndTheirLinesCrossNoText) {
    int vistas = 0;
    for (const GranjaAtestada& g : kGranjasAtestadas) {
        ListadoFixture f;
        PrepararGranja(g, f.m.id(),
                       [&f](const QString& sql, const QVariantList& p) { f.m.Sql(sql, p); });
        f.m.Recalcular();
        for (const FichaInforme& ficha : TablaInformes()) {
            if (ficha.grupo != GrupoInforme::Grafico) continue;
            for (bool vista3D : {true, false}) {
                const std::string donde =
                    std::string(g.nombre) + ", " + ficha.pdf + (vista3D ? "" : " (flat)");
                Report fr{QString::fromUtf8(ficha.componente)};
                CargarDiseno(fr, ficha.id);
                InformeContexto c = f.ctx();
                c.Vista3D = vista3D;
                ficha.llenar(fr, c);
                vistas += ExpectMarcasFueraDeLaTorta(fr.prepared(), donde);
            }
        }
    }
    EXPECT_GT(vistas, 300);
}

}  // namespace
