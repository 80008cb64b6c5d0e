// The production costs listing: its rows, its totals and their blanking, and its pages.
#include <gtest/gtest.h>

#include "CostosFixture.h"
#include "platform/format/NumberFormat.h"
#include "reports/ListadoCostosProduccion.h"

namespace {

class CostosProduccion : public ::testing::Test, public CostosFixture {
protected:
    void SetUp() override { CargarDiseno(fr, IdInforme::DetalleCostos); }
    void Correr() { ListadoCostosProduccion(fr, ctx()); }

    // 362 head, 233 breeding females, 1000 ha, 18200 kg produced; direct costs 18280 (three
    // items and a costed resource), amortisations 3500 (one resource costed, one not).
    void Ejemplo() {
        Produccion();
        m.Costo("Sanidad", 10, "$/cab");
        m.Costo("Otros gastos/vientre", 20, "$/vie");
        m.Costo("Personal", 5, " $/ha");
        m.Costo("Otros gastos", 7, "$/HA");  // no unit of the three: no row
        NuevoCosto("C", "Flete", 0, "$/cab");
        m.Superficie("Verdeos de invierno", "SuperficieSuperficie=?, SuperficiePrecio=?",
                     {100, 50});
        m.Superficie("Pasturas de alto", "SuperficieSuperficie=?, SuperficiePrecio=?", {50, 300});
        m.Superficie("Pasturas de bajo",
                     "SuperficieSuperficie=?, SuperficiePrecio=?, SuperficieDuracion=0", {20, 100});
        m.AgregarSuperficie(" Aguadas ", 10, 0, 12);
        m.Superficie(" Aguadas ", "SuperficiePrecio=?, SuperficieAmortiza=1, SuperficieDuracion=?",
                     {1000, 20});
        m.Recalcular();
    }
};

TEST_F(CostosProduccion, RowsAndTotalsOfEachBlock) {
    Ejemplo();
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Costos de produccion");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();

    const QList<QStringList> directos = {
        {"Sanidad", C("3.620"), C("0,2"), C("10,0"), C("15,5"), C("3,6"), C("16,6%"), "COS"},
        {"Personal", C("5.000"), C("0,3"), C("13,8"), C("21,5"), C("5,0"), C("23,0%"), "COS"},
        {"Otros gastos/vientre", C("4.660"), C("0,3"), C("12,9"), C("20,0"), C("4,7"), C("21,4%"),
         "COS"},
        {"Verdeos de invierno", C("5.000"), C("0,3"), C("13,8"), C("21,5"), C("5,0"), C("23,0%"),
         "COS"},
    };
    EXPECT_EQ(Filas(*m.dm().vtRepCostos), directos);
    const QList<QStringList> amortizaciones = {
        {"Pasturas de alto", C("3.000"), C("0,2"), C("8,3"), C("12,9"), C("3,0"), C("13,8%"),
         "AMO"},
        {"Aguadas", C("500"), C("0,0"), C("1,4"), C("2,1"), C("0,5"), C("2,3%"), "AMO"},
    };
    EXPECT_EQ(Filas(*m.dm().vtRepAmort), amortizaciones);

    EXPECT_EQ(Totales("TOTDIR"),
              (QStringList{C("18.280"), C("1,0"), C("50,5"), C("78,5"), C("18,3"), C("83,9%")}));
    EXPECT_EQ(Totales("TOTAMO"),
              (QStringList{C("3.500"), C("0,2"), C("9,7"), C("15,0"), C("3,5"), C("16,1%")}));
    EXPECT_EQ(Totales("TOT"),
              (QStringList{C("21.780"), C("1,2"), C("60,2"), C("93,5"), C("21,8"), C("100,0%")}));

    // The page: each block's rows under its heading, each closing line with its figures.
    ASSERT_EQ(fr.prepared().pageCount(), 1);
    EsPaginaOrdenada(fr.prepared());
    const PreparedPage& page = fr.prepared().pages[0];
    EXPECT_EQ(Renglon(page, "Sanidad"), (QStringList{"Sanidad", C("3.620"), C("0,2"), C("10,0"),
                                                     C("15,5"), C("3,6"), C("16,6%")}));
    EXPECT_EQ(Renglon(page, "Total egresos").value(1), C("18.280"));
    EXPECT_EQ(Renglon(page, "Total amortizaciones").value(6), C("16,1%"));
    EXPECT_EQ(Renglon(page, "Total costos").value(6), C("100,0%"));
    EXPECT_LT(Arriba(page, "Verdeos de invierno"), Arriba(page, "Total egresos"));
    EXPECT_LT(Arriba(page, "Total egresos"), Arriba(page, "Amortizaciones"));
    EXPECT_LT(Arriba(page, "Amortizaciones"), Arriba(page, "Pasturas de alto"));
    EXPECT_LT(Arriba(page, "Aguadas"), Arriba(page, "Total amortizaciones"));
    EXPECT_LT(Arriba(page, "Total amortizaciones"), Arriba(page, "Total costos"));

    // While the complete report is assembled: filled, not shown.
    generando = true;
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("TOT"), C("21.780"));
}

TEST_F(CostosProduccion, WithoutAmortisationsNorKilogramsTheirCellsAndLinesAreBlank) {
    // P = 0, no amortised resource: a first run with both, then one without, then one without
    // any cost. No total keeps an earlier figure.
    Ejemplo();
    Correr();
    m.Hacienda("V", "Terneros", 0, 0, 0, "$/kg");
    m.Superficie("Pasturas de alto", "SuperficiePrecio=0", {});
    m.Superficie(" Aguadas ", "SuperficieDuracion=0", {});
    Correr();
    EXPECT_TRUE(Filas(*m.dm().vtRepAmort).isEmpty());
    for (const QStringList& f : Filas(*m.dm().vtRepCostos))
        EXPECT_EQ(f[2], "") << f[0].toStdString();
    EXPECT_EQ(Totales("TOTDIR"),
              (QStringList{C("18.280"), "", C("50,5"), C("78,5"), C("18,3"), C("100,0%")}));
    EXPECT_EQ(Totales("TOTAMO"), QStringList(6, QString()));
    EXPECT_EQ(Totales("TOT"),
              (QStringList{C("18.280"), "", C("50,5"), C("78,5"), C("18,3"), C("100,0%")}));
    QString page = fr.prepared().pages.value(0).plainText();
    EXPECT_TRUE(page.contains("Total egresos"));
    for (const char* t : {"Amortizaciones", "Total amortizaciones", "Total costos"})
        EXPECT_FALSE(page.contains(t)) << t;

    for (const char* c : {"Sanidad", "Otros gastos/vientre", "Personal"}) m.Costo(c, 0, "$/cab");
    m.Superficie("Verdeos de invierno", "SuperficieCosto=0", {});
    Correr();
    EXPECT_TRUE(Filas(*m.dm().vtRepCostos).isEmpty());
    for (const char* x : {"TOTDIR", "TOTAMO", "TOT"})
        EXPECT_EQ(Totales(x), QStringList(6, QString())) << x;
    page = fr.prepared().pages.value(0).plainText();
    EXPECT_TRUE(page.contains("Recursos forrajeros, insumos y servicios"));
    EXPECT_TRUE(page.contains("% del costo"));
    EXPECT_FALSE(page.contains("Total egresos"));
}

TEST_F(CostosProduccion, NoHerdNorAreaLeavesOnlyTheCostedResources) {
    // No forage: no head, no breeding female, no livestock area. The costs per head, per
    // female and per ha come to 0 and get no row; the costed resource keeps its amount.
    Ejemplo();
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {0});
    m.Recalcular();
    Correr();
    EXPECT_EQ(Filas(*m.dm().vtRepCostos),
              (QList<QStringList>{
                  {"Verdeos de invierno", C("5.000"), "", "", "", "", C("58,8%"), "COS"}}));
    EXPECT_EQ(Totales("TOTDIR"), (QStringList{C("5.000"), "", "", "", "", C("58,8%")}));
    EXPECT_EQ(Totales("TOT"), (QStringList{C("8.500"), "", "", "", "", C("100,0%")}));
}

TEST_F(CostosProduccion, SignsAndSizesOfTheFigures) {
    // More kilograms bought than sold: negative per-kg figures. A negative cost base: no grand
    // total, though the direct costs keep their share. Ten million: the exponent form.
    Ejemplo();
    m.Hacienda("C", "Toros", 20000, 0, 0, "$/kg");
    Correr();
    EXPECT_EQ(m.calc.ProduccionKg(), -11800);  // 1.5 bulls bought at 20000 kg
    QStringList kilos;
    for (const QStringList& f : Filas(*m.dm().vtRepCostos)) kilos << f[2];
    EXPECT_EQ(kilos, (QStringList{N("0,3"), N("0,4"), N("0,4"), N("0,4")}));
    EXPECT_EQ(v("TOTDIRKG"), N("1,5"));

    m.Costo("Sanidad", -100, "$/cab");
    m.Superficie("Verdeos de invierno", "SuperficieCosto=0", {});
    m.Superficie("Pasturas de alto", "SuperficiePrecio=0", {});
    m.Superficie(" Aguadas ", "SuperficieDuracion=0", {});
    Correr();  // -36200 + 5000 + 4660
    EXPECT_EQ(v("TOTDIR"), N("26.540"));
    EXPECT_EQ(v("TOTDIRPORC"), C("100,0%"));
    EXPECT_EQ(Totales("TOT"), QStringList(6, QString()));

    m.Costo("Sanidad", 30000, "$/cab");  // 10 860 000
    Correr();
    EXPECT_EQ(Filas(*m.dm().vtRepCostos).value(0).value(1), "1,086E7");
    EXPECT_EQ(v("TOTDIR"), "1,086966E7");
}

TEST_F(CostosProduccion, PriceTakenAsStoredBeforeTheAmountIsRounded) {
    // 8.15 $/cab x 362 head: 2950.3 rounds to a single just above, so 8.2 per head; a price
    // cut to single precision first would land just below and print 8.1.
    Ejemplo();
    m.Costo("Sanidad", 8.15, "$/cab");
    Correr();
    const QStringList sanidad = Filas(*m.dm().vtRepCostos).value(0);
    EXPECT_EQ(sanidad.value(0), "Sanidad");
    EXPECT_EQ(sanidad.value(3), C("8,2"));
}

// A price of x.x5 $/ha on the 1000 ha of livestock area: the amount per ha is that price
// exactly in decimal, and its half rounds up (17,950 / 1000 printed 17,9 through a double).
TEST_F(CostosProduccion, PerHectareFigureRoundsItsDecimalHalfUp) {
    const std::pair<double, const char*> casos[] = {
        {0.15, "0,2"}, {2.15, "2,2"}, {4.35, "4,4"}, {17.95, "18,0"}, {8.15, "8,2"},
    };
    Produccion();
    for (const auto& [precio, texto] : casos) {
        SCOPED_TRACE(precio);
        m.Costo("Personal", precio, "$/ha");
        Correr();
        const QStringList personal = Filas(*m.dm().vtRepCostos).value(0);
        EXPECT_EQ(personal.value(0), "Personal");
        EXPECT_EQ(personal.value(5), C(texto));
    }
}

// The direct total is the herd model's production cost (the same items, the same rule of
// units) for every mix of units: blanks around, longer words cut to five letters, capitals and
// other units that cost nothing. 362 head, 233 breeding females, 1000 ha.
TEST_F(CostosProduccion, DirectTotalIsTheHerdModelsProductionCostForEveryMixOfUnits) {
    struct Caso {
        const char* unidades[4];
        double precioRecurso;  // 100 ha of a costed forage resource
        const char* total;
    };
    const Caso casos[] = {
        {{"$/cab", "$/cab", "$/cab", "$/cab"}, 0, "15.646"},  // 43.22 x 362
        {{"$/ha", "$/vie", "$/cab", ""}, 0, "14.276"},        // 10370 + 1281.5 + 2624.5
        {{" $/ha ", "$/vie  ", "$/cabeza", "$/HA"}, 0, "14.276"},
        {{"$/vientre", "$/h", "$/kg", "$/ha"}, 50, "27.516"},  // 2416.21 + 20100 + 5000
        {{"$/HA", "$/Cab", "vie", ""}, 50, "5.000"},
        {{"$/HA", "$/Cab", "vie", ""}, 0, ""},
    };
    const char* const items[4] = {"Sanidad", "Personal", "Otros gastos", "Otros gastos/vientre"};
    const double precios[4] = {10.37, 5.5, 7.25, 20.1};
    Produccion();
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message()
                     << k.unidades[0] << "|" << k.unidades[1] << "|" << k.unidades[2] << "|"
                     << k.unidades[3] << " " << k.precioRecurso);
        for (int i = 0; i < 4; ++i) m.Costo(items[i], precios[i], k.unidades[i]);
        m.Superficie("Verdeos de invierno", "SuperficieSuperficie=?, SuperficiePrecio=?",
                     {100, k.precioRecurso});
        m.Recalcular();
        Correr();
        const float costo = m.calc.CostosProduccion();
        EXPECT_EQ(v("TOTDIR"), costo == 0 ? QString() : numfmt::formatC(costo, 0));
        EXPECT_EQ(v("TOTDIR"), *k.total ? C(k.total) : QString());
    }
}

TEST_F(CostosProduccion, ManyRowsGrowOntoASecondPage) {
    Produccion();
    for (int i = 1; i <= 50; ++i)
        NuevoCosto("C", QStringLiteral("Insumo %1").arg(i, 2, 10, QLatin1Char('0')), i, "$/cab");
    // The longest name a cost item can have stays in its column.
    NuevoCosto("C", QString(50, QLatin1Char('M')), 1, "$/cab");
    for (int i = 1; i <= 8; ++i) {
        const QString nombre = QStringLiteral("Mejora %1").arg(i);
        m.AgregarSuperficie(nombre, 10, 0, 12);
        m.Superficie(nombre.toUtf8().constData(),
                     "SuperficiePrecio=100, SuperficieAmortiza=1, SuperficieDuracion=10", {});
    }
    m.Recalcular();
    Correr();
    const PreparedDocument& doc = fr.prepared();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(fr.unknownNames().isEmpty());
    EsPaginaOrdenada(doc);

    // Every row once, in order, the headings on each page, the closing lines after the rows.
    QStringList vistos;
    for (const PreparedPage& p : doc.pages)
        for (const QString& t : p.plainText().split('\n'))
            if (t.startsWith("Insumo") || t.startsWith("Mejora")) vistos << t;
    QStringList esperados;
    for (int i = 1; i <= 50; ++i)
        esperados << QStringLiteral("Insumo %1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 8; ++i) esperados << QStringLiteral("Mejora %1").arg(i);
    EXPECT_EQ(vistos, esperados);
    EXPECT_TRUE(doc.pages[1].plainText().contains(QString(50, QLatin1Char('M'))));
    for (const PreparedPage& p : doc.pages)
        for (const char* t :
             {"Tulve", "Modelo de prueba", "Detalle de costos de producción",
              "Recursos forrajeros, insumos y servicios", "Concepto", "% del costo"})
            EXPECT_TRUE(p.plainText().contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(Renglon(doc.pages[0], "Insumo 01").size(), 7);
    EXPECT_TRUE(doc.pages[1].plainText().contains("Total costos"));
    EXPECT_EQ(Renglon(doc.pages[1], "Total costos").value(6), C("100,0%"));
    // The rows carry on right below the repeated page header.
    const TextItem* primero = nullptr;
    for (const TextItem& t : doc.pages[1].texts)
        if ((t.text.startsWith("Insumo") || t.text.startsWith("Mejora") ||
             t.text == "Total egresos" || t.text == "Amortizaciones") &&
            (!primero || t.rect.top() < primero->rect.top()))
            primero = &t;
    ASSERT_TRUE(primero);
    EXPECT_NEAR(primero->rect.top(), 10 + 35, 2.5);
}

}  // namespace
