// The net income listing: its variables for the cases that matter, and its page.
#include <gtest/gtest.h>

#include "HaciendaFixture.h"
#include "reports/ListadoIngresoNeto.h"

namespace {

const char* const kLineas[] = {"TOROS", "VACAS", "VAQ", "TERM", "TERH", "TOROSC", "VAQC"};
const char* const kColumnas[] = {"NETO", "PK", "PR", "PC", "V", "H", "P"};

// The variable of a total row ("V" sales, "C" purchases) in a column: TOTAL, the column part
// (none for the amount) and the block.
QString total(const char* columna, const char* bloque) {
    const QString c = QLatin1String(columna);
    return QStringLiteral("TOTAL") + (c == QLatin1String("NETO") ? QString() : c) +
           QLatin1String(bloque);
}

// A Cn share: the figure in C1 followed by "%".
QString Pct(const char* figura) { return C(figura) + QLatin1Char('%'); }
QString PctNeg(const char* figura) { return Cneg(figura) + QLatin1Char('%'); }

class IngresoNeto : public ::testing::Test, public HaciendaFixture {
protected:
    void SetUp() override { CargarDiseno(fr, IdInforme::IngresoNeto); }
    void Correr() { ListadoIngresoNeto(fr, ctx()); }

    QString celda(const char* columna, const char* linea) const {
        return fr.variable(QLatin1String(columna) + QLatin1String(linea));
    }
    void ExpectVacia(const char* linea) {
        for (const char* c : kColumnas) EXPECT_EQ(celda(c, linea), QString()) << c << linea;
    }
    // The net income row and every share cell.
    QStringList ingresoYParticipaciones() const {
        QStringList t;
        for (const char* n :
             {"TOTNETO", "TOTPR", "TOTPC", "TOTV", "TOTH", "TOTP", "TOTALPV", "TOTALPC"})
            t << v(n);
        for (const char* l : kLineas) t << celda("P", l);
        return t;
    }
};

TEST_F(IngresoNeto, CommonStepsAndEveryCellOfTheLayoutHasItsText) {
    Precios();
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Ingreso neto");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    const QString page = fr.prepared().pages.value(0).plainText();
    for (const char* t : {"Tulve", "Detalle del ingreso neto", "Modelo de prueba", "Ventas",
                          "Compras", "$ kg/producido", "% ing. neto", "Total ventas",
                          "Total compras", "Ingreso Neto", "80.122"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t;

    // 53 cows: 38,043.4 net of 21,200 kg. The herd produces 42,170 kg; the net income is
    // 83,212.15 of sales less 3,090 of one bull bought.
    const std::pair<const char*, QString> vacas[] = {
        {"NETO", C("38.043")}, {"PK", C("1,8")}, {"PR", C("0,9")},  {"PC", C("105")},
        {"V", C("163")},       {"H", C("38")},   {"P", Pct("47,5")}};
    for (const auto& [columna, texto] : vacas) EXPECT_EQ(celda(columna, "VACAS"), texto) << columna;
    EXPECT_EQ(celda("NETO", "TOROS"), C("864"));  // 1.445 bulls a year round to 1
    EXPECT_EQ(celda("NETO", "TOROSC"), C("3.090"));
    ExpectVacia("VAQ");
    ExpectVacia("VAQC");

    const std::pair<const char*, QString> totales[] = {
        {"TOTALV", C("83.212")},   {"TOTALPKV", C("1,9")}, {"TOTALPRV", C("2,0")},
        {"TOTALPCV", C("230")},    {"TOTALVV", C("357")},  {"TOTALHV", C("83")},
        {"TOTALPV", Pct("103,9")}, {"TOTALC", C("3.090")}, {"TOTALPC", Pct("3,9")},
        {"TOTNETO", C("80.122")},  {"TOTPR", C("1,9")},    {"TOTPC", C("221")},
        {"TOTV", C("344")},        {"TOTH", C("80")},      {"TOTP", Pct("100,0")}};
    for (const auto& [nombre, texto] : totales) EXPECT_EQ(v(nombre), texto) << nombre;
    // The bulls bought alone, over their own kilograms.
    EXPECT_EQ(v("TOTALPKC"), celda("PK", "TOROSC"));

    // While the complete report is assembled: filled, not shown.
    generando = true;
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("TOTNETO"), C("80.122"));
    EXPECT_EQ(fr.defaultPdfName(), "Ingreso neto");
}

TEST_F(IngresoNeto, BullsAreWholeAndAsManyAreBought) {
    ForrajeExacto(m, 156);  // herd scale 2
    Precios();
    m.Fijar("DatoCompraVac", 0.0);
    struct Caso {
        double porcToros;
        int vida;
        const char *venta, *compra;
    } casos[] = {
        {7.5, 6, "1.728", "6.180"},    // 2.5 bulls a year: 2
        {10.5, 6, "3.456", "12.360"},  // 3.5: 4
        {0, 6, nullptr, nullptr},
        {4, 0, nullptr, nullptr},  // no service life: no bull replaced
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.porcToros << " % " << c.vida << " years");
        m.Fijar("DatoPorcToros", c.porcToros);
        m.Fijar("DatoVidaToros", c.vida);
        Correr();
        if (!c.venta) {
            ExpectVacia("TOROS");
            ExpectVacia("TOROSC");
            EXPECT_EQ(v("TOTALC"), QString());
            continue;
        }
        EXPECT_EQ(celda("NETO", "TOROS"), C(c.venta));
        EXPECT_EQ(celda("NETO", "TOROSC"), C(c.compra));
        EXPECT_EQ(v("TOTALC"), C(c.compra));
    }
}

TEST_F(IngresoNeto, SalesEqualToPurchasesLeaveTheNetIncomeAndTheSharesEmpty) {
    // Only the bull is priced, sold and bought at the same price; the other rows have none.
    m.Hacienda("V", "Toros", 600, 2000, 0, "$/cab");
    m.Hacienda("C", "Toros", 600, 2000, 0, "$/cab");
    Correr();
    EXPECT_EQ(celda("NETO", "TOROS"), C("2.000"));
    EXPECT_EQ(celda("NETO", "TOROSC"), C("2.000"));
    EXPECT_EQ(celda("PK", "TOROS"), C("3,3"));
    EXPECT_EQ(v("TOTALV"), C("2.000"));
    EXPECT_EQ(v("TOTALC"), C("2.000"));
    EXPECT_EQ(v("TOTALVV"), C("9"));
    for (const char* l : {"VACAS", "TERM", "TERH"}) ExpectVacia(l);
    for (const QString& t : ingresoYParticipaciones()) EXPECT_EQ(t, QString());
}

TEST_F(IngresoNeto, ANegativeNetIncomeSignsEveryShare) {
    Precios();
    m.Hacienda("C", "Toros", 600, 200000, 3, "$/cab");  // 206,000 for the bull bought
    Correr();
    EXPECT_EQ(v("TOTNETO"), Cneg("122.788"));
    EXPECT_EQ(celda("P", "VACAS"), PctNeg("31,0"));
    EXPECT_EQ(celda("P", "TOROSC"), PctNeg("167,8"));
    EXPECT_EQ(v("TOTALPV"), PctNeg("67,8"));
    EXPECT_EQ(v("TOTALPC"), PctNeg("167,8"));
    EXPECT_EQ(v("TOTP"), Pct("100,0"));
}

TEST_F(IngresoNeto, AZeroDivisorEmptiesItsColumn) {
    struct Caso {
        const char* que;
        std::function<void()> preparar;
        std::vector<const char*> vacias;  // the empty column parts of lines and totals
    } casos[] = {
        {"no livestock area", [this] { m.totales.SuperficieGanadera = 0; }, {"H"}},
        // Priced per head and weighing nothing: no kilograms sold, bought or produced.
        {"no kilograms",
         [this] {
             for (const char* cv : {"V", "C"})
                 m.Sql(
                     "UPDATE Haciendas SET HaciendaPeso=0, HaciendaUnidad='$/cab' WHERE "
                     "HaciendaCV=?",
                     {cv});
         },
         {"PK", "PR"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Precios();
        m.Recalcular();
        c.preparar();
        Correr();
        const std::set<QString> vacias(c.vacias.begin(), c.vacias.end());
        for (const char* col : kColumnas) {
            const bool vacia = vacias.count(QLatin1String(col)) > 0;
            for (const char* l : {"TOROS", "VACAS", "TERM", "TERH", "TOROSC"})
                EXPECT_EQ(celda(col, l).isEmpty(), vacia) << col << l;
            for (const char* s : {"V", "C"})
                EXPECT_EQ(fr.variable(total(col, s)).isEmpty(), vacia) << col << s;
            if (QLatin1String(col) != "PK") {
                EXPECT_EQ(fr.variable(QStringLiteral("TOT") + col).isEmpty(), vacia) << col;
            }
        }
    }
}

// A price of x.x5 $/kg with no expenses: the amount over the kilograms is that price exactly in
// decimal, and its half rounds up, although the double nearest to some of these quotients lies
// below the half.
TEST_F(IngresoNeto, PricePerKiloSoldRoundsItsDecimalHalfUp) {
    const struct {
        double precio;
        const char *neto, *porKilo;
    } casos[] = {
        {0.15, "2.730", "0,2"},   {0.35, "6.370", "0,4"},     {1.05, "19.110", "1,1"},
        {2.15, "39.130", "2,2"},  {2.45, "44.590", "2,5"},    {4.35, "79.170", "4,4"},
        {8.15, "148.330", "8,2"}, {17.95, "326.690", "18,0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.precio);
        // Only the 91 male calves sell: 18,200 kg.
        m.Sql("UPDATE Haciendas SET HaciendaPrecio=0");
        m.Hacienda("V", "Terneros", 200, k.precio, 0, "$/kg");
        Correr();
        EXPECT_EQ(celda("NETO", "TERM"), C(k.neto));
        EXPECT_EQ(celda("PK", "TERM"), C(k.porKilo));
        EXPECT_EQ(v("TOTALPKV"), C(k.porKilo));
    }
}

TEST_F(IngresoNeto, HeifersBoughtArePricedByTheRowThatIsNotTheBulls) {
    // A run that buys, then one that does not: no cell keeps the earlier text.
    ForrajeExacto(m, 156);  // herd scale 2: 10 % buys 20 heifers
    Precios();
    m.Fijar("DatoCompraVac", 10.0);
    Correr();
    EXPECT_EQ(celda("NETO", "VAQC"), C("18.360"));  // 20 x 900 plus 2 %
    EXPECT_EQ(celda("PK", "VAQC"), C("3,1"));
    EXPECT_NE(v("TOTALC"), celda("NETO", "TOROSC"));

    m.Fijar("DatoCompraVac", 0.0);
    Correr();
    ExpectVacia("VAQC");
    for (const char* c : kColumnas) EXPECT_EQ(fr.variable(total(c, "C")), celda(c, "TOROSC")) << c;
}

TEST_F(IngresoNeto, ANegativeCountEntersWithItsSign) {
    // Weaning 50 % at herd scale 2: 54 male calves, yet 115 own replacement heifers.
    ForrajeExacto(m, 100);
    m.Fijar("DatoPorcDTT", 50.0);
    Precios();
    Correr();
    EXPECT_EQ(celda("NETO", "TERH"), Cneg("21.124"));
    EXPECT_EQ(celda("PK", "TERH"), C("2,0"));  // a negative amount over negative kilograms
    EXPECT_EQ(v("TOTALV"), C("75.852"));
    EXPECT_EQ(v("TOTALPKV"), C("1,8"));
}

}  // namespace
