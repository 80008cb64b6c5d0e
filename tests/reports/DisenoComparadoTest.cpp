// The comparison's two pages, filled column by column by the physical and economic listings.
#include <gtest/gtest.h>

#include "ResultadosFixture.h"
#include "platform/report/TextMetrics.h"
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

// A name of 50 letters wraps in its heading; the headings beside it, and those of the other
// page, are drawn at its size, all of them inside their boxes.
TEST_F(DisenoComparado, TheHeadingsOfBothPagesShareOneSize) {
    const QString nombres[] = {QStringLiteral("Invernada de novillos en pasturas del bajo norte 2"),
                               QStringLiteral("Beta"), QStringLiteral("Cría en campo natural")};
    ASSERT_EQ(nombres[0].size(), 50);
    for (int i = 0; i < 3; ++i) {
        m.Fijar("DatoModeloNombre", nombres[i]);
        Columna(m.id(), i + 1);
    }
    fr.prepare();
    ASSERT_EQ(fr.prepared().pages.size(), 2);
    QVector<TextItem> titulos;
    for (int p = 0; p < 2; ++p)
        for (const TextItem& t : fr.prepared().pages[p].texts)
            if (std::find(std::begin(nombres), std::end(nombres), t.text) != std::end(nombres))
                titulos << t;
    ASSERT_EQ(titulos.size(), 6);
    for (const TextItem& t : titulos) {
        EXPECT_EQ(t.font.pointSize, titulos[0].font.pointSize) << t.text.toStdString();
        const QSizeF tinta = textmetrics::wrappedSize(t.font, t.text, t.inner().width());
        EXPECT_LE(tinta.height(), t.inner().height()) << t.text.toStdString();
    }
    EXPECT_LT(titulos[0].font.pointSize, 10);  // three lines in 35 mm
}

}  // namespace
