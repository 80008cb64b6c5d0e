// The data module's events and cell handlers on a data module alone, with totals of its own.
#include <gtest/gtest.h>

#include <QLocale>

#include "data/TotalesCorrientes.h"
#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

namespace {

// A connected data module under a decimal comma, whose cell handlers adjust totals of the
// first model (1000 ha of "Campo natural" with 100 rations a year, 12 months) and record
// which labels they rewrite.
class Eventos : public ::testing::Test {
protected:
    // The Argentine locale makes the comma the decimal separator, so cases type "1500,5" and
    // expect "0,27"; TearDown brings back the C locale for later tests.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        c = std::make_unique<ConnectedDM>();
        // Keeps every label announced through TotalCambiado in order, so tests can compare the
        // exact sequence.
        QObject::connect(&dm(), &TDM::TotalCambiado,
                         [this](TDM::EtiquetaTotal e) { etiquetas.push_back(e); });
        // Total area, livestock area and supplement total, in that order, matching the first
        // model's 1000 ha that feed.
        dm().Totales = {1000, 1000, 0};
    }
    void TearDown() override {
        // The data module is destroyed before the locale is reset.
        c.reset();
        QLocale::setDefault(QLocale::c());
    }
    TDM& dm() { return *c->dm; }
    SqlDataSet& sup() { return *dm().tabSuperficie; }
    Field& f(DataSet& ds, const char* name) { return *ds.fieldByName(name); }
    // A forage row of that area, months and rations, stored, and current.
    void fila(const char* nombre, double area, int meses, int raciones) {
        ASSERT_TRUE(sup().locate("SuperficieNombre", QString::fromUtf8(nombre)));
        sup().edit();
        f(sup(), "SuperficieSuperficie").setAsFloat(area);
        f(sup(), "SuperficieOcupacion").setAsInteger(meses);
        f(sup(), "SuperficieRac_Ha_Ano").setAsInteger(raciones);
        sup().post();
        sup().edit();
        etiquetas.clear();
    }

    std::unique_ptr<ConnectedDM> c;
    TotalesCorrientes& t() { return dm().Totales; }
    std::vector<TDM::EtiquetaTotal> etiquetas;
};

using E = TDM::EtiquetaTotal;

// Both totals move by the difference: 1000 to 500 takes 500 off each. Rations a day stay 100/365,
// shown as 0.27. SupTot and then SupGan are announced. An area of 0 also zeroes both ration
// figures.
TEST_F(Eventos, Area) {
    struct Case {
        const char* text;
        float total, ganadera, racAno, racDia;
    };
    const Case cases[] = {
        {"500", 500, 500, 100, 0.27f},
        {"0", 0, 0, 0, 0},  // a resource without area feeds nothing
        {"1500,5", 1500.5f, 1500.5f, 100, 0.27f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        t() = {1000, 1000, 0};
        fila("Campo natural", 1000, 12, 100);
        f(sup(), "SuperficieSuperficie").setText(k.text);
        EXPECT_EQ(t().SuperficieTotal, k.total);
        EXPECT_EQ(t().SuperficieGanadera, k.ganadera);
        EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Ano").asInteger(), k.racAno);
        EXPECT_FLOAT_EQ(f(sup(), "SuperficieRac_Ha_Dia").asFloat(), k.racDia);
        EXPECT_EQ(etiquetas, (std::vector<E>{E::SupTot, E::SupGan}));
        // Drops the edit so the next case starts from the stored row.
        sup().cancel();
    }
}

// With 0 rations the row does not feed, so 100 to 300 ha adds 200 to the total only: 1100 becomes
// 1300 and the livestock area stays 1000.
TEST_F(Eventos, AreaOfAResourceThatDoesNotFeedLeavesTheLivestockArea) {
    fila("Rastrojos", 100, 6, 0);
    t() = {1100, 1000, 0};
    f(sup(), "SuperficieSuperficie").setText("300");
    EXPECT_EQ(t().SuperficieTotal, 1300);
    EXPECT_EQ(t().SuperficieGanadera, 1000);
}

// Each text must throw ConversionError and leave totals, labels, cells and the modified flag
// untouched. "1.5" is refused because the decimal separator is a comma, "1e999" is out of range
// and "6,5" is not a whole month count.
TEST_F(Eventos, TextThatIsNotANumberChangesNothing) {
    struct Case {
        const char* field;
        const char* text;
    };
    const Case cases[] = {{"SuperficieSuperficie", "abc"}, {"SuperficieSuperficie", "1.5"},
                          {"SuperficieSuperficie", ""},    {"SuperficieSuperficie", "1e999"},
                          {"SuperficieOcupacion", "x"},    {"SuperficieOcupacion", "6,5"},
                          {"SuperficieRac_Ha_Dia", "0,5,"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.text);
        fila("Campo natural", 1000, 12, 100);
        EXPECT_THROW(f(sup(), k.field).setText(QString::fromUtf8(k.text)), ConversionError);
        EXPECT_EQ(t().SuperficieTotal, 1000);
        EXPECT_EQ(t().SuperficieGanadera, 1000);
        EXPECT_TRUE(etiquetas.empty());
        EXPECT_EQ(f(sup(), "SuperficieSuperficie").asFloat(), 1000);
        EXPECT_EQ(f(sup(), "SuperficieOcupacion").asInteger(), 12);
        EXPECT_FALSE(sup().modified());
        sup().cancel();
    }
}

// Livestock area scales with months over 12: 6 gives 1000*6/12 = 500 and "+3" gives 250. Outside 0
// to 12, or empty, the month count stays 12 and nothing is announced.
TEST_F(Eventos, Months) {
    struct Case {
        const char* text;
        float ganadera;
        int meses;
        bool etiqueta;
    };
    const Case cases[] = {
        {"6", 500, 6, true},     {"0", 0, 0, true},       {"12", 1000, 12, true},
        {"13", 1000, 12, false}, {"-1", 1000, 12, false}, {"", 1000, 12, false},
        {"+3", 250, 3, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        t() = {1000, 1000, 0};
        fila("Campo natural", 1000, 12, 100);
        f(sup(), "SuperficieOcupacion").setText(k.text);
        EXPECT_EQ(t().SuperficieGanadera, k.ganadera);
        EXPECT_EQ(t().SuperficieTotal, 1000);
        EXPECT_EQ(f(sup(), "SuperficieOcupacion").asInteger(), k.meses);
        EXPECT_EQ(etiquetas, k.etiqueta ? std::vector<E>{E::SupGan} : std::vector<E>{});
        sup().cancel();
    }
}

// Pins down how partly numeric text is read: "12-3" keeps 12 and "4x9" keeps 4, while empty text,
// a lone sign or "--5" give 0.
TEST_F(Eventos, RationsPerYearReading) {
    struct Case {
        const char* text;
        int raciones;
    };
    const Case cases[] = {
        {"100", 100}, {"", 0},      {"-", 0},      {"+", 0},   {"-12", -12},
        {"+7", 7},    {"12-3", 12}, {"-12-3", 12}, {"--5", 0}, {"4x9", 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        fila("Campo natural", 1000, 12, 0);
        f(sup(), "SuperficieRac_Ha_Ano").setText(k.text);
        EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Ano").asInteger(), k.raciones);
        sup().cancel();
    }
}

// 0 rations means no feeding and a livestock area of 0. Setting 100 makes it feed again, at 1000
// ha and 100/365 = 0.274 a day, shown "0,27".
TEST_F(Eventos, RationsStartAndStopFeeding) {
    fila("Campo natural", 1000, 12, 0);
    t() = {1000, 0, 0};
    f(sup(), "SuperficieRac_Ha_Ano").setText("100");
    EXPECT_EQ(t().SuperficieGanadera, 1000);
    EXPECT_DOUBLE_EQ(f(sup(), "SuperficieRac_Ha_Dia").asFloat(), 100.0L / 365);
    EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Dia").displayText(), "0,27");
    f(sup(), "SuperficieRac_Ha_Ano").setText("150");  // still feeding: no change
    EXPECT_EQ(t().SuperficieGanadera, 1000);
    f(sup(), "SuperficieRac_Ha_Ano").setText("0");
    EXPECT_EQ(t().SuperficieGanadera, 0);
    EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Dia").asFloat(), 0);
}

// Rations a day become a year's over the months grazed. At 12 months, 0.5*365 = 182.5, which
// rounds to 182. At 6 months, 0.5*365*2 = 365. At 4 months, 547.5 rounds to 548 and the livestock
// area is 1000*4/12.
TEST_F(Eventos, RationsPerDay) {
    struct Case {
        int meses;
        const char* text;
        int racAno;
        float ganadera;
    };
    const Case cases[] = {
        {12, "0,5", 182, 1000},  // 182.5, halves to even
        {6, "0,5", 365, 500},
        {4, "0,5", 548, 1000.0f / 3},  // 547.5 rounds to the even 548
        {12, "0", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.meses) + " " + k.text);
        fila("Campo natural", 1000, k.meses, 0);
        // The row starts without rations, so the livestock area is set to 0 to match it.
        f(sup(), "SuperficieRac_Ha_Dia").setAsFloat(0);
        t() = {1000, 0, 0};
        f(sup(), "SuperficieRac_Ha_Dia").setText(k.text);
        EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Ano").asInteger(), k.racAno);
        EXPECT_FLOAT_EQ(t().SuperficieGanadera, k.ganadera);
        sup().cancel();
    }
}

// With 0 months there is nothing to convert over, so each ration figure is set without changing
// the other.
TEST_F(Eventos, RationsOnARowGrazedNoMonthKeepTheOtherFigure) {
    fila("Campo natural", 1000, 0, 0);
    f(sup(), "SuperficieRac_Ha_Dia").setAsFloat(0.3);
    f(sup(), "SuperficieRac_Ha_Ano").setText("100");
    EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Dia").asFloat(), 0.3);
    f(sup(), "SuperficieRac_Ha_Dia").setText("0,4");
    EXPECT_EQ(f(sup(), "SuperficieRac_Ha_Ano").asInteger(), 100);
}

// A new supplement row starts at 99 months, with cost on, not amortised, and in the current model.
// Its tons count in TotalSuplementacion only once it has rations: 1.5 counts after 40 rations are
// typed. Tons of 0 take it out and zero its rations.
TEST_F(Eventos, SupplementTons) {
    DataSet& s = *dm().tabSuplementos;
    s.append();
    EXPECT_EQ(f(s, "SuperficieOcupacion").asInteger(), 99);
    EXPECT_TRUE(f(s, "SuperficieCosto").asBoolean());
    EXPECT_FALSE(f(s, "SuperficieAmortiza").asBoolean());
    EXPECT_EQ(f(s, "SuperficieDatoID").asInteger(), dm().EstadoDatoID());
    f(s, "SuperficieNombre").setText("Maíz");
    f(s, "SuperficieSuperficie").setText("1,5");
    EXPECT_EQ(f(s, "SuperficieSuperficie").asFloat(), 1.5);
    // Without rations per ton it feeds nothing: its tons count from its first rations.
    EXPECT_EQ(t().TotalSuplementacion, 0);
    EXPECT_TRUE(etiquetas.empty());
    f(s, "SuperficieRac_Ha_Ano").setText("40");
    EXPECT_EQ(t().TotalSuplementacion, 1.5f);
    EXPECT_EQ(etiquetas, std::vector<E>{E::Suplementacion});
    s.post();
    s.edit();
    f(s, "SuperficieSuperficie").setText("0");
    EXPECT_EQ(t().TotalSuplementacion, 0);
    EXPECT_EQ(f(s, "SuperficieRac_Ha_Ano").asInteger(), 0);
}

// A cancelled edit leaves the totals as they were before it, also after several cells.
TEST_F(Eventos, CancelRestoresTheTotals) {
    // 400 ha grazed 6 months gives a livestock area of 400*6/12 = 200 before the cancel undoes
    // both cells.
    fila("Campo natural", 1000, 12, 100);
    f(sup(), "SuperficieSuperficie").setText("400");
    f(sup(), "SuperficieOcupacion").setText("6");
    EXPECT_EQ(t().SuperficieGanadera, 200);
    sup().cancel();
    EXPECT_EQ(t().SuperficieTotal, 1000);
    EXPECT_EQ(t().SuperficieGanadera, 1000);
    EXPECT_EQ(f(sup(), "SuperficieSuperficie").asFloat(), 1000);

    // A stored edit stays; the next cancelled one goes back to it.
    sup().edit();
    f(sup(), "SuperficieSuperficie").setText("400");
    // Storing makes 400 the new baseline for the later cancel.
    sup().post();
    sup().edit();
    f(sup(), "SuperficieSuperficie").setText("100");
    sup().cancel();
    EXPECT_EQ(t().SuperficieTotal, 400);

    // Supplements too; a re-query drops the edit and its totals with it.
    DataSet& s = *dm().tabSuplementos;
    s.append();
    f(s, "SuperficieSuperficie").setText("7");
    s.cancel();
    EXPECT_EQ(t().TotalSuplementacion, 0);
    sup().edit();
    f(sup(), "SuperficieSuperficie").setText("50");
    // The re-query drops the pending 50 ha edit, and the total stays at the stored 400.
    dm().FiltrarModeloActual();
    EXPECT_EQ(t().SuperficieTotal, 400);
}

TEST_F(Eventos, NewRowsAndRefusedInserts) {
    sup().append();
    EXPECT_EQ(f(sup(), "SuperficieOcupacion").asInteger(), 12);
    EXPECT_FALSE(f(sup(), "SuperficieCosto").asBoolean());
    EXPECT_EQ(f(sup(), "CUnidad").asString(), "$/ha");
    // Filled-in defaults do not mark the new row as modified.
    EXPECT_FALSE(sup().modified());
    sup().cancel();

    for (DataSet* ds : {dm().tabCostos, dm().tabEstructura}) {
        ds->append();
        EXPECT_EQ(f(*ds, "CostoTipo").asString(), ds == dm().tabCostos ? "C" : "E");
        EXPECT_EQ(f(*ds, "CostoUnidad").asString(), "$/ha");
        EXPECT_EQ(f(*ds, "CostoPrecio").asFloat(), 0);
        EXPECT_EQ(f(*ds, "CostoDatoID").asInteger(), dm().EstadoDatoID());
        ds->cancel();
    }
    // These datasets refuse inserts: append leaves them browsing, with the same row count.
    for (DataSet* ds : {dm().tabVentas, dm().tabCompras, dm().tabHac_Param}) {
        SCOPED_TRACE(ds->name().toStdString());
        const int rows = ds->recordCount();
        ds->append();
        EXPECT_EQ(ds->state(), DataSetState::Browse);
        EXPECT_EQ(ds->recordCount(), rows);
    }
}

// Each forage row shows "$/ha"; setting 99 months, the value new supplement rows start with,
// switches the unit to "$/ton".
TEST_F(Eventos, ForageCostUnit) {
    for (sup().first(); !sup().eof(); sup().next())
        EXPECT_EQ(f(sup(), "CUnidad").asString(), "$/ha");
    // A supplement's price is per ton (the economic page shows supplements through this dataset).
    sup().edit();
    f(sup(), "SuperficieOcupacion").setAsInteger(99);
    EXPECT_EQ(f(sup(), "CUnidad").asString(), "$/ton");
}

}  // namespace
