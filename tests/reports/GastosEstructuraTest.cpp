// The structure costs listing: its rows, its total line and their blanking.
#include <gtest/gtest.h>

#include "CostosFixture.h"
#include "reports/ListadoCostosProduccion.h"
#include "reports/ListadoGastosEstructura.h"

namespace {

class GastosEstructura : public ::testing::Test, public CostosFixture {
protected:
    void SetUp() override { CargarDiseno(fr, IdInforme::DetalleEstructura); }
    void Correr() { ListadoGastosEstructura(fr, ctx()); }

    // 1000 ha of livestock area, whatever unit a row reads: 10000 and 2500.
    void Ejemplo() {
        Produccion();
        m.Costo("Estructura", 10, "$/cab");
        m.Costo("Gastos varios", 2.5, "$/vie");
        NuevoCosto("E", " Impuestos ", 0, "$/ha");
    }
};

TEST_F(GastosEstructura, EveryRowPerHectareWithThreeDecimalsPerKilogram) {
    Ejemplo();
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Gastos de estructura");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    const QList<QStringList> filas = {
        {"Estructura", C("10.000"), C("0,549"), C("27,6"), C("42,9"), C("10,0"), C("80,0%"), "COS"},
        {"Gastos varios", C("2.500"), C("0,137"), C("6,9"), C("10,7"), C("2,5"), C("20,0%"), "COS"},
    };
    EXPECT_EQ(Filas(*m.dm().vtRepCostos), filas);
    EXPECT_EQ(Totales("TOTDIR"),
              (QStringList{C("12.500"), C("0,687"), C("34,5"), C("53,6"), C("12,5"), C("100,0%")}));

    const PreparedDocument& doc = fr.prepared();
    ASSERT_EQ(doc.pageCount(), 1);
    EsPaginaOrdenada(doc);
    EXPECT_EQ(Renglon(doc.pages[0], "Total gastos estructura"),
              (QStringList{"Total gastos estructura", C("12.500"), C("0,687"), C("34,5"), C("53,6"),
                           C("12,5"), C("100,0%")}));
    EXPECT_EQ(
        Renglon(doc.pages[0], "Concepto"),
        (QStringList{"Concepto", "Total", "$/kg", "$/cabeza", "$/vientre", "$/ha", "% del costo"}));
    EXPECT_LT(Arriba(doc.pages[0], "Gastos varios"),
              Arriba(doc.pages[0], "Total gastos estructura"));

    // While the complete report is assembled: filled, not shown.
    generando = true;
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("TOTDIR"), C("12.500"));
}

TEST_F(GastosEstructura, BlankCellsAndNoTotalsKeptFromAnEarlierRun) {
    Ejemplo();
    Correr();
    // No kilograms produced: the "$/kg" column is blank.
    m.Hacienda("V", "Terneros", 0, 0, 0, "$/kg");
    Correr();
    for (const QStringList& f : Filas(*m.dm().vtRepCostos))
        EXPECT_EQ(f[2], "") << f[0].toStdString();
    EXPECT_EQ(Totales("TOTDIR"),
              (QStringList{C("12.500"), "", C("34,5"), C("53,6"), C("12,5"), C("100,0%")}));

    // No livestock area: every amount is 0, no row, no closing line, every total blank.
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {0});
    m.Recalcular();
    Correr();
    EXPECT_TRUE(Filas(*m.dm().vtRepCostos).isEmpty());
    EXPECT_EQ(Totales("TOTDIR"), QStringList(6, QString()));
    const QString page = fr.prepared().pages.value(0).plainText();
    EXPECT_TRUE(page.contains("% del costo"));
    EXPECT_FALSE(page.contains("Total gastos estructura"));
}

TEST_F(GastosEstructura, PriceTakenAsStoredBeforeTheAmountIsRounded) {
    // 85.45 x 3 ha: 256.35 rounds to a single just above, so 85.5 per ha; a price cut to
    // single precision first would land just below and print 85.4.
    Ejemplo();
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {3});
    m.Recalcular();
    m.Costo("Estructura", 85.45, "$/cab");
    Correr();
    const QStringList estructura = Filas(*m.dm().vtRepCostos).value(0);
    EXPECT_EQ(estructura.value(0), "Estructura");
    EXPECT_EQ(estructura.value(5), C("85,5"));
}

TEST_F(GastosEstructura, SharesTheRowTableWithTheProductionCostsListing) {
    // Each listing empties the direct-cost table it fills; the structure listing leaves the
    // amortisations alone.
    Ejemplo();
    m.Costo("Sanidad", 10, "$/cab");
    m.Superficie("Pasturas de alto", "SuperficieSuperficie=?, SuperficiePrecio=?", {50, 300});
    Report costos{QStringLiteral("frDetalleCostos")};
    CargarDiseno(costos, IdInforme::DetalleCostos);
    ListadoCostosProduccion(costos, ctx());
    ASSERT_EQ(Filas(*m.dm().vtRepCostos).size(), 1);
    ASSERT_EQ(Filas(*m.dm().vtRepAmort).size(), 1);
    Correr();
    EXPECT_EQ(Filas(*m.dm().vtRepCostos).size(), 2);
    EXPECT_EQ(Filas(*m.dm().vtRepCostos).value(0).value(0), "Estructura");
    EXPECT_EQ(Filas(*m.dm().vtRepAmort).value(0).value(0), "Pasturas de alto");
    // Same variable names, each report its own.
    EXPECT_EQ(costos.variable("TOTDIR"), C("3.620"));
    EXPECT_EQ(v("TOTDIR"), C("12.500"));
}

}  // namespace
