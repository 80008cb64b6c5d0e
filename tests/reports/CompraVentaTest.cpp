// The purchases and sales listing: its variables for the cases that matter, and its page.
#include <gtest/gtest.h>

#include "HaciendaFixture.h"
#include "reports/ListadoCompraVenta.h"

namespace {

// Cell suffixes in the same order as the seven values ExpectFila takes. The empty first suffix
// makes the row prefix itself the head-count variable.
const char* const kCeldas[] = {"", "PESO", "TKG", "PRECIO", "GASTOS", "BRUTO", "NETO"};

class CompraVenta : public ::testing::Test, public HaciendaFixture {
protected:
    // The layout is loaded before each test, so every run of Correr fills the variables of that
    // one report.
    void SetUp() override { CargarDiseno(fr, IdInforme::CompraVenta); }
    void Correr() { ListadoCompraVenta(fr, ctx()); }

    // Compares the variables x, xPESO, xTKG, xPRECIO, xGASTOS, xBRUTO and xNETO with the seven
    // given texts. The failure message names the variable that differs.
    void ExpectFila(const char* x, const std::array<QString, 7>& celdas) {
        for (size_t i = 0; i < celdas.size(); ++i)
            EXPECT_EQ(fr.variable(QLatin1String(x) + kCeldas[i]), celdas[i]) << x << kCeldas[i];
    }
    // A value-initialised array holds seven empty QStrings, so every cell of the row must read as
    // empty text.
    void ExpectVacia(const char* x) { ExpectFila(x, {}); }
};

TEST_F(CompraVenta, CommonStepsAndEveryCellOfTheLayoutHasItsText) {
    Precios();
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Compras y ventas de hacienda");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    const QString page = fr.prepared().pages.value(0).plainText();
    for (const char* t : {"Tulve", "Detalles de compras y ventas de hacienda", "Modelo de prueba",
                          "Ventas", "Compras", "Categorías", "Precio bruto", "Total neto $",
                          "Terneras", "Vaquillonas repos", "Totales", "1,85 $/kg", "83.644"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t;

    // 91 head × 180 kg = 16380 kg, and × 2.2 $/kg = 36036. Taking 3% expenses off gives 34954.9,
    // printed 34.955.
    ExpectFila("TERM", {C("91"), "180", C("16.380"), "2,2 $/kg", "3%", C("36.036"), C("34.955")});
    // 1.5 bulls: the heads cell rounds, the amounts do not.
    ExpectFila("TOROS", {C("2"), "600", C("900"), "1,5 $/kg", "4%", C("1.350"), C("1.296")});
    // On a purchase the expenses are added: 1.5 head × 3000 $/cab = 4500, and × 1.03 = 4635.
    ExpectFila("TOROSC", {C("2"), "600", C("900"), "3000 $/cab", "3%", C("4.500"), C("4.635")});
    ExpectVacia("VAQ");
    ExpectVacia("VAQC");
    EXPECT_EQ(v("TOT"), C("173"));  // 1.5 + 53 + 91 + 27
    EXPECT_EQ(v("TOTKG"), C("43.070"));
    EXPECT_EQ(v("TOTBRUTO"), C("86.245"));
    EXPECT_EQ(v("TOTNETO"), C("83.644"));
    // No heifers are bought here, so the purchase totals equal the bulls' purchase row.
    EXPECT_EQ(v("TOTC"), C("2"));
    EXPECT_EQ(v("TOTCNETO"), C("4.635"));

    // While the complete report is assembled: filled, not shown.
    generando = true;
    // Clearing first means the second run has to fill every variable again. mostrados stays 1
    // because nothing is shown while generando is set.
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("TOTNETO"), C("83.644"));
    EXPECT_EQ(fr.defaultPdfName(), "Compras y ventas de hacienda");
}

TEST_F(CompraVenta, ACowsRowReadsAsTheFarmerWritesIt) {
    ForrajeExacto(m, 382);  // 24.5 % of 4.897 hundreds: 120 cows sold
    // 120 × 400 = 48000 kg, and × 1.85 = 88800. Less 3% is 86136.
    m.Hacienda("V", "Vacas", 400, 1.85, 3, "$/kg");
    Correr();
    ExpectFila("VACAS",
               {C("120"), "400", C("48.000"), "1,85 $/kg", "3%", C("88.800"), C("86.136")});
}

TEST_F(CompraVenta, BullsSoldKeepTheirFractionAndAsManyAreBought) {
    ForrajeExacto(m, 156);  // herd scale 2
    Precios();
    m.Hacienda("V", "Toros", 600, 1.5, 4, "$/kg");
    struct Caso {
        double porcToros;
        int vida;
        const char *cabezas, *kilos, *netoVenta, *brutoCompra;
    } casos[] = {
        {12.5, 6, "4", "2.500", "3.600", "12.500"},  // 25 bulls: 4.1666 a year
        {0.5, 6, "0", "100", "144", "500"},          // 1 bull: a sixth of a head
        {0, 6, nullptr, nullptr, nullptr, nullptr},
        {4, 0, nullptr, nullptr, nullptr, nullptr},  // no service life: no bull replaced
    };
    // With no heifer purchase, the bulls are the only purchase, so TOTC, TOTCKG and TOTCBRUTO must
    // equal the bull figures.
    m.Fijar("DatoCompraVac", 0.0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.porcToros << " % " << c.vida << " years");
        m.Fijar("DatoPorcToros", c.porcToros);
        m.Fijar("DatoVidaToros", c.vida);
        Correr();
        // A null head count marks the cases where no bull is sold or bought.
        if (!c.cabezas) {
            ExpectVacia("TOROS");
            ExpectVacia("TOROSC");
            EXPECT_EQ(v("TOTC"), C("0"));
            EXPECT_EQ(v("TOTCNETO"), C("0"));
            continue;
        }
        // Bulls bought replace bulls sold, so both rows carry the same heads and kilograms.
        EXPECT_EQ(v("TOROS"), C(c.cabezas));
        EXPECT_EQ(v("TOROSTKG"), C(c.kilos));
        EXPECT_EQ(v("TOROSNETO"), C(c.netoVenta));
        EXPECT_EQ(v("TOROSC"), C(c.cabezas));
        EXPECT_EQ(v("TOROSCTKG"), C(c.kilos));
        EXPECT_EQ(v("TOROSCBRUTO"), C(c.brutoCompra));
        EXPECT_EQ(v("TOTC"), C(c.cabezas));
        EXPECT_EQ(v("TOTCKG"), C(c.kilos));
        EXPECT_EQ(v("TOTCBRUTO"), C(c.brutoCompra));
    }
}

TEST_F(CompraVenta, NumbersARowLeavesEmptyAndAMissingRow) {
    // A new model's trade rows carry only their unit.
    m.Sql("DELETE FROM Haciendas WHERE HaciendaCategoria='Vacas'");
    Correr();
    // Zero weight, price and expenses leave the weight cell empty. The price cell keeps only a
    // blank and the unit, and the amounts read 0.
    ExpectFila("TOROS", {C("2"), "", C("0"), " $/kg", "%", C("0"), C("0")});
    ExpectFila("TOROSC", {C("2"), "", C("0"), " $/cab", "%", C("0"), C("0")});
    // With its row deleted, the cows still count 53 head, but their price text is a single blank.
    ExpectFila("VACAS", {C("53"), "", C("0"), " ", "%", C("0"), C("0")});
    EXPECT_EQ(v("TOT"), C("173"));
    EXPECT_EQ(v("TOTNETO"), C("0"));
}

TEST_F(CompraVenta, UnitAndExpensesPriceTheRow) {
    // 53 cows sold and 1.5 bulls bought, 400 and 600 kg.
    struct Caso {
        // For cows, 53 × 400 = 21200 kg and × 1.85 = 39220. Per head, 53 × 1.85 = 98.05, printed
        // 98. "$/KG" prices per head like "$/cab", while " $/kg" still prices by weight.
        const char *cv, *categoria, *unidad;
        double precio, gastos;
        const char *precioTexto, *bruto, *neto;
    } casos[] = {
        {"V", "Vacas", "$/kg", 1.85, 3, "1,85 $/kg", "39.220", "38.043"},
        {"V", "Vacas", "$/cab", 1.85, 3, "1,85 $/cab", "98", "95"},
        {"V", "Vacas", " $/kg", 1.85, 0, "1,85  $/kg", "39.220", "39.220"},
        {"V", "Vacas", "$/KG", 1.85, 3, "1,85 $/KG", "98", "95"},
        {"C", "Toros", "$/cab", 3000, 0, "3000 $/cab", "4.500", "4.500"},
        {"C", "Toros", "$/cab", 3000, 3, "3000 $/cab", "4.500", "4.635"},
        {"C", "Toros", "$/kg", 2.5, 3, "2,5 $/kg", "2.250", "2.318"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.categoria << " [" << c.unidad << "] " << c.gastos);
        // The first letter of the trade code tells a purchase (C) from a sale.
        const bool compra = *c.cv == 'C';
        m.Hacienda(c.cv, c.categoria, compra ? 600 : 400, c.precio, c.gastos, c.unidad);
        Correr();
        const QString x = compra ? "TOROSC" : "VACAS";
        EXPECT_EQ(fr.variable(x + "TKG"), C(compra ? "900" : "21.200"));
        EXPECT_EQ(fr.variable(x + "PRECIO"), QString::fromUtf8(c.precioTexto));
        EXPECT_EQ(fr.variable(x + "BRUTO"), C(c.bruto));
        EXPECT_EQ(fr.variable(x + "NETO"), C(c.neto));
        EXPECT_EQ(v(compra ? "TOTCNETO" : "TOTNETO"), C(c.neto));
    }
}

TEST_F(CompraVenta, ANegativeCountIsShownAndTakenOffTheTotals) {
    // Weaning 50 % at herd scale 2: 54 male calves, yet 115 own replacement heifers.
    ForrajeExacto(m, 100);
    m.Fijar("DatoPorcDTT", 50.0);
    Precios();
    Correr();
    // 61 × 170 = 10370 kg, and × 2.1 = 21777. Less 3% is 21123.69, printed 21.124. All of these
    // are shown as negatives.
    ExpectFila("TERH", {Cneg("61"), "170", Cneg("10.370"), "2,1 $/kg", "3%", Cneg("21.777"),
                        Cneg("21.124")});
    EXPECT_EQ(v("TOT"), C("99"));  // 1.333 + 105 + 54 - 61
    EXPECT_EQ(v("TOTKG"), C("42.150"));
    EXPECT_EQ(v("TOTNETO"), C("76.140"));
}

TEST_F(CompraVenta, HeifersBoughtShowOnlyWhileTheModelBuysThem) {
    // A run that buys, then one that does not: no cell keeps the earlier text.
    Precios();
    // Buying heifers adds a second purchase row, so TOTC no longer equals the bulls' heads.
    m.Fijar("DatoCompraVac", 10.0);
    Correr();
    EXPECT_EQ(v("VAQCPESO"), "300");  // the purchase row that is not the bulls'
    EXPECT_EQ(v("VAQCPRECIO"), "900 $/cab");
    EXPECT_EQ(v("VAQCGASTOS"), "2%");
    EXPECT_NE(v("TOTC"), v("TOROSC"));

    // The second run must empty the heifer row left by the first, and the totals fall back to the
    // bulls' row alone.
    m.Fijar("DatoCompraVac", 0.0);
    Correr();
    ExpectVacia("VAQC");
    EXPECT_EQ(v("TOTC"), v("TOROSC"));
    EXPECT_EQ(v("TOTCKG"), v("TOROSCTKG"));
    EXPECT_EQ(v("TOTCBRUTO"), v("TOROSCBRUTO"));
    EXPECT_EQ(v("TOTCNETO"), v("TOROSCNETO"));
}

TEST_F(CompraVenta, WithoutForageEveryRowIsEmptyAndTheTotalsReadZero) {
    Precios();
    // The first run fills every cell, so the empty rows after the area is set to 0 prove that each
    // cell gets cleared.
    Correr();
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {0});
    m.Recalcular();
    Correr();
    for (const char* x : {"TOROS", "VACAS", "VAQ", "TERM", "TERH", "TOROSC", "VAQC"})
        ExpectVacia(x);
    for (const char* t :
         {"TOT", "TOTKG", "TOTBRUTO", "TOTNETO", "TOTC", "TOTCKG", "TOTCBRUTO", "TOTCNETO"})
        EXPECT_EQ(v(t), C("0")) << t;
}

}  // namespace
