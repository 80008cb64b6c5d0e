// The comparison's two pages, filled column by column by the physical and economic listings.
#include <gtest/gtest.h>

#include "ResultadosFixture.h"
#include "reports/ListadoResultadosEconomicos.h"
#include "reports/ListadoResultadosFisicos.h"

namespace {

class DisenoComparado : public ::testing::Test, public ListadoFixture {
protected:
    void SetUp() override {
        CargarDiseno(fr, IdInforme::Comparado);
        PonerPrecios(m);
    }
    void Columna(int id, int orden) {
        ListadoResultadosFisicos(fr, ctx(), id, orden);
        ListadoResultadosEconomicos(fr, ctx(), id, orden);
    }
    QString Pagina(int i) const { return fr.prepared().pages.value(i).plainText(); }
};

TEST_F(DisenoComparado, ThreeColumnsThenTwo) {
    const char* nombres[] = {"Alfa", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        m.Fijar("DatoModeloNombre", nombres[i]);
        m.Fijar("DatoPorcPrenez", 80.0 + i);
        Columna(m.id(), i + 1);
    }
    EXPECT_EQ(mostrados, 0);
    fr.prepare();
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    ASSERT_EQ(fr.prepared().pages.size(), 2);
    for (int p = 0; p < 2; ++p)
        for (const char* n : nombres) EXPECT_TRUE(Pagina(p).contains(n)) << p << n;
    EXPECT_TRUE(Pagina(0).contains("82,0"));  // the third model's pregnancy
    EXPECT_TRUE(Pagina(0).contains(QString::fromUtf8("Pérdida preñez-marca (%)")));
    EXPECT_TRUE(Pagina(1).contains("Rentabilidad capital hacienda"));
    EXPECT_TRUE(Pagina(1).contains(v("TOTMN3")));

    // Two models: the third column is emptied on both pages, heading included.
    m.Fijar("DatoModeloNombre", "Beta");
    Columna(-1, 3);
    fr.prepare();
    EXPECT_TRUE(fr.unknownNames().isEmpty());
    EXPECT_FALSE(Pagina(0).contains("Gamma"));
    EXPECT_FALSE(Pagina(1).contains("Gamma"));
    EXPECT_FALSE(Pagina(0).contains("82,0"));
    EXPECT_TRUE(Pagina(0).contains("81,0"));
    EXPECT_TRUE(Pagina(1).contains(v("TOTMN2")));
    EXPECT_EQ(v("RENTA3"), "");
}

}  // namespace
