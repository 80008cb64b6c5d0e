// The economic results listing: its account, capital and indicators for the cases that matter,
// its columns of the model comparison, and its page.
#include <gtest/gtest.h>

#include "ResultadosFixture.h"
#include "platform/format/NumberFormat.h"
#include "reports/ListadoResultadosEconomicos.h"

namespace {

// Every variable but NOMBRE: the 60 line cells, then the six indicators.
QStringList Todas(const QString& sufijo = QString()) {
    QStringList out;
    for (const char* l : kLineasResultadosEco)
        for (const char* c : kColumnasResultadosEco)
            out << QLatin1String(c) + QLatin1String(l) + sufijo;
    return out + Nombres(kIndicadoresResultadosEco, sufijo);
}

// Each test runs the listing into the fixture's report fr, loaded with the economic results design
// in SetUp, against the fixture's model m.
class ResultadosEconomicos : public ::testing::Test, public ListadoFixture {
protected:
    void SetUp() override {
        // The prices come before the pasture because Pastura ends with Recalcular, which then
        // takes in both.
        CargarDiseno(fr, IdInforme::ResultadosEco);
        PonerPrecios(m);
        Pastura(m);
    }
    // 200 ha of a pasture sown for five years: amortisation, and more area.
    static void Pastura(ModeloDePrueba& m) {
        m.Superficie("Pasturas de alto",
                     "SuperficieSuperficie=?, SuperficieRac_Ha_Ano=?, SuperficiePrecio=?",
                     {200, 1500, 80000});
        m.Recalcular();
    }
    // Id 0 and order 0 fill the model's own cells. An id with order 2 or 3 fills the comparison
    // column of that digit, and id -1 empties it.
    void Correr(int id = 0, int orden = 0) { ListadoResultadosEconomicos(fr, ctx(), id, orden); }
    QStringList Vacias(const QString& sufijo = QString()) const {
        QStringList out;
        for (const QString& s : Todas(sufijo))
            if (fr.variable(s).isEmpty()) out << s.chopped(sufijo.size());
        return out;
    }
};

TEST_F(ResultadosEconomicos, EveryLineByKgHeadBreedingFemaleAndHectare) {
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Resultados economicos");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    EXPECT_EQ(Vacias(), QStringList());
    const QString page = fr.prepared().pages.value(0).plainText();
    for (const char* t : {"Resultados Económicos", "Modelo de prueba", "Composición del capital",
                          "Margen bruto con amort.", "Precio de indiferencia"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t;

    // The figures the listing starts from, as the calculations give them.
    Calculos& c = m.calc;
    // N, the margins, H and K are rounded through float, so each expected text is formatted from
    // the same single-precision figure the cell shows.
    const double C = c.CabezasRodeo(), B = c.VientresEnServicio(), P = c.ProduccionKg();
    const double I = c.IngresoVentas(), N = float(I - c.CostoCompras());
    const double D = c.CostosProduccion(), A = c.AmortizacionAnual(), E = c.GastosEstructura();
    const double G = m.totales.SuperficieGanadera, S = m.totales.SuperficieTotal;
    // 1,200 ha is the model's 1,000 ha of natural field plus the 200 ha of pasture.
    ASSERT_EQ(S, 1200);
    ASSERT_GT(B, 0);
    ASSERT_GT(I, 0);
    ASSERT_GT(D, 0);
    ASSERT_GT(E, 0);
    ASSERT_GT(A, 0);
    // Land and improvements are valued per hectare of the whole area: 2,500,000 × 1,200 gives the
    // 3,000,000,000 the TOTT check below expects.
    const double T = 2500000 * S, M = 300000 * S;
    // The livestock capital values the herd's kilograms at the mean sale price, income over
    // kilograms produced.
    const double H = float(c.KilosRodeo() * (I / P));
    const double MN = float(N - (D + A + E)), K = float(float(T + M) + H);
    struct Linea {
        const char* codigo;
        double valor;
        const char* patron;
    } lineas[] = {
        {"NETO", N, ",###"},
        {"DIR", D, ",###"},
        {"MB", float(N - D), ",###"},
        {"AM", A, ",###"},
        {"CO", float(D + A), ",###"},
        {"MBA", float(N - (D + A)), ",###"},
        {"E", E, ",###"},
        {"MN", MN, ",###"},
        {"T", T, ",##0"},
        {"M", M, ",##0"},
        {"H", H, ",##0"},
        {"K", K, ",##0"},
    };
    // Each line gives five cells: the total with its pattern, then per kg produced, per head, per
    // breeding female in service and per livestock hectare.
    for (const Linea& l : lineas) {
        SCOPED_TRACE(l.codigo);
        const QString x = QLatin1String(l.codigo);
        EXPECT_EQ(fr.variable("TOT" + x), numfmt::formatFloat(l.patron, l.valor));
        // The livestock capital per kg shows no decimals; every other kg cell one.
        EXPECT_EQ(fr.variable("KG" + x), numfmt::formatC(l.valor / P, x == "H" ? 0 : 1));
        EXPECT_EQ(fr.variable("CAB" + x), numfmt::formatC(l.valor / C, 0));
        EXPECT_EQ(fr.variable("V" + x), numfmt::formatC(l.valor / B, 0));
        EXPECT_EQ(fr.variable("HA" + x), numfmt::formatC(l.valor / G, 0));
    }
    EXPECT_EQ(v("RENTA"), numfmt::formatC(MN / K * 100, 1) + "%");
    EXPECT_EQ(v("RENTAH"), numfmt::formatC(MN / H * 100, 1) + "%");
    EXPECT_EQ(v("RELIG"), numfmt::formatC(N / D, 1));
    EXPECT_EQ(v("RELIC"), numfmt::formatC(N / (D + E), 1));
    EXPECT_EQ(v("PRECIOVTA"), numfmt::formatC(I / P, 1) + " $/kg");
    EXPECT_EQ(v("PRECIOIND"), numfmt::formatC((D + A + E) / P, 1) + " $/kg");

    // While the complete report is assembled: filled, not shown.
    generando = true;
    // Clearing first proves the second run refills the cells. mostrados stays at 1 because Mostrar
    // is not called while the complete report is assembled.
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("TOTT"), "3.000.000.000");
}

TEST_F(ResultadosEconomicos, ACellWhoseFigureIsMissingIsEmptiedNotLeftFromTheRunBefore) {
    auto fila = [](const char* codigo) {
        QStringList out;
        for (const char* c : kColumnasResultadosEco) out << QLatin1String(c) + codigo;
        return out;
    };
    auto columna = [](const char* stem) {
        QStringList out;
        for (const char* l : kLineasResultadosEco) out << QLatin1String(stem) + l;
        return out;
    };
    auto sinPrecios = [](ModeloDePrueba& otro) {
        otro.Sql("UPDATE Haciendas SET HaciendaPrecio=0");
        otro.Fijar("DatoCompraVac", 0.0);
    };
    struct Caso {
        const char* nombre;
        std::function<void(ModeloDePrueba&)> preparar;
        QStringList vacias;
    } casos[] = {
        // Sold per head, no weights: income without kilograms.
        {"no kilograms produced",
         [](ModeloDePrueba& otro) {
             otro.Sql("UPDATE Haciendas SET HaciendaPeso=0, HaciendaUnidad='$/cab'");
         },
         columna("KG") + fila("H") + QStringList{"RENTAH", "PRECIOVTA", "PRECIOIND"}},
        {"no sales income, no purchases: no net income", sinPrecios,
         fila("NETO") + fila("H") + QStringList{"RENTAH", "RELIG", "RELIC", "PRECIOVTA"}},
        {"supplements only: no livestock area, no forage area, no structure costs per ha",
         [](ModeloDePrueba& otro) {
             otro.Sql("UPDATE Superficies SET SuperficieOcupacion=99");
             otro.Recalcular();
         },
         columna("HA") + fila("T") + fila("M") + fila("E")},
        // The bulls' service life divides the bulls sold: a life of 0 replaces none.
        {"bulls never replaced", [](ModeloDePrueba& otro) { otro.Fijar("DatoVidaToros", 0); }, {}},
        {"no costs and no land",
         [](ModeloDePrueba& otro) {
             otro.Sql("UPDATE Costos SET CostoPrecio=0");
             otro.Fijar("DatoTierra", 0.0);
         },
         fila("DIR") + fila("E") + fila("T") + QStringList{"RELIG", "RELIC"}},
    };
    // Each case uses a fresh model but the same fr, so the first run fills every cell and the
    // second must empty exactly the listed ones rather than keep old text.
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloDePrueba otro;
        PonerPrecios(otro);
        Pastura(otro);
        InformeContexto x{otro.dm(), otro.calc, otro.totales, QStringLiteral("Otro")};
        // An empty Mostrar leaves the fixture's mostrados untouched.
        x.Mostrar = [](Report&) {};
        ListadoResultadosEconomicos(fr, x, 0, 0);
        ASSERT_EQ(Vacias(), QStringList());
        c.preparar(otro);
        ListadoResultadosEconomicos(fr, x, 0, 0);
        QStringList esperadas = Todas();
        // Filtering Todas keeps its order, so the expected list matches Vacias even though each
        // case lists its cells in another order.
        esperadas.removeIf([&](const QString& s) { return !c.vacias.contains(s); });
        EXPECT_EQ(Vacias(), esperadas);
    }
}

TEST_F(ResultadosEconomicos, ALossShowsItsSignInEveryCell) {
    // Personnel at 900,000 $/ha, a hundred times PonerPrecios' figure, is enough to turn MB, MBA
    // and MN into losses.
    m.Costo("Personal", 900000, "$/ha");
    Correr();
    // es_AR: a leading minus for the totals, parentheses for the other cells.
    for (const char* x : {"MB", "MBA", "MN"}) {
        SCOPED_TRACE(x);
        const QString l = QLatin1String(x);
        EXPECT_TRUE(fr.variable("TOT" + l).startsWith('-'));
        for (const char* c : {"KG", "CAB", "V", "HA"})
            EXPECT_TRUE(fr.variable(QLatin1String(c) + l).startsWith('(')) << c;
    }
    EXPECT_TRUE(v("RENTA").startsWith('(') && v("RENTA").endsWith(")%"));
}

TEST_F(ResultadosEconomicos, TotalsStayWholeNumbersWhereCellsTurnToTheExponentForm) {
    // With land at 10,000,000 $/ha over 1,200 ha the total stays grouped, while the per-hectare
    // cell takes the exponent form.
    m.Fijar("DatoTierra", 10000000.0);
    Correr();
    EXPECT_EQ(v("TOTT"), "12.000.000.000");
    EXPECT_EQ(v("HAT"), "1E7");  // 12,000,000,000 over 1,200 ha
}

TEST_F(ResultadosEconomicos, AColumnOfTheComparisonAndTheEmptyThirdColumn) {
    Correr();
    const QMap<QString, QString> propias = fr.variables();
    // The name is changed so the checks below show which runs set it: filling column 2 sets it
    // back, emptying column 3 leaves it.
    fr.setDefaultPdfName("otro");

    // Column 2 must repeat the model's own cells under the digit. No comparison run shows the
    // report.
    Correr(m.id(), 2);
    for (const QString& s : Todas())
        EXPECT_EQ(fr.variable(s + "2"), propias.value(s)) << s.toStdString();
    EXPECT_EQ(v("NOMBRE2"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Resultados economicos");
    EXPECT_EQ(mostrados, 1);

    Correr(m.id(), 3);
    fr.setDefaultPdfName("otro");
    fr.setVariable("NOMBRE3", "antes");
    // Emptying column 3 leaves every cell of it blank but writes the context's name over NOMBRE3,
    // and column 2 stays as it was.
    Correr(-1, 3);
    EXPECT_EQ(Vacias("3"), Todas());
    EXPECT_EQ(v("NOMBRE3"), "Modelo de prueba");
    EXPECT_EQ(v("TOTMN2"), propias.value("TOTMN"));
    EXPECT_EQ(fr.defaultPdfName(), "otro");
    EXPECT_EQ(mostrados, 1);
}

}  // namespace
