// The physical results listing: its variables for the cases that matter, its columns of the
// model comparison, and its page.
#include <gtest/gtest.h>

#include "ResultadosFixture.h"
#include "platform/format/NumberFormat.h"
#include "reports/ListadoResultadosFisicos.h"

namespace {

const QStringList kTodas = Nombres(kVariablesResultadosFisicos);

class ResultadosFisicos : public ::testing::Test, public ListadoFixture {
protected:
    void SetUp() override {
        CargarDiseno(fr, IdInforme::ResultadosFisicos);
        PonerPrecios(m);
    }
    void Correr(int id = 0, int orden = 0) { ListadoResultadosFisicos(fr, ctx(), id, orden); }
    // The stems whose variable is empty.
    QStringList Vacias(const QString& sufijo = QString()) const {
        QStringList out;
        for (const QString& s : kTodas)
            if (fr.variable(s + sufijo).isEmpty()) out << s;
        return out;
    }
};

// The new model of the herd example (1000 ha, 100 rations per ha and year, "15 meses"): 9 bulls,
// 169 cows with calf, 64 own heifers, 64 female calves, 48 cows to fatten, 8 CUT cows; 233
// breeding females.
TEST_F(ResultadosFisicos, TheHerdExample) {
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Resultados fisicos");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    const QString page = fr.prepared().pages.value(0).plainText();
    for (const char* t : {"Resultados Físicos", "Modelo de prueba", "Producción de carne",
                          "Reproductivos", "Pérdida preñez-marca", "kg/vientre"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t;

    const double P = m.calc.ProduccionKg();
    ASSERT_GT(P, 0);
    // 362 head; 112,680 kg without the CUT cows; 318.2 EV.
    const double K = 9 * 600 + 169 * 400 + 64 * 160 + 64 * 160 + 48 * 400;
    const double Ft = 39 * 2.1675 * 170, Mt = 0.78 * 233 / 2 * 180;
    const std::pair<const char*, QString> esperadas[] = {
        {"SUPGAN", C("1.000")},
        {"PRODTOT", numfmt::formatC(P, 0)},
        {"PRODHA", numfmt::formatC(P / 1000, 0)},
        {"PRODCAB", numfmt::formatC(P / 362, 0)},
        {"PRODVIENTRE", numfmt::formatC(P / 233, 0)},
        {"ADP", numfmt::formatC(P / 362 / 365, 3)},
        {"CARKG", C("113")},
        {"CAREV", C("0,32")},
        {"CAREXIS", "0,36"},
        {"CAREFSTK", numfmt::formatC(P / K * 100, 0)},
        {"CARPM", C("354")},
        {"REPPRENEZ", "85,0"},
        {"REPDTT", "78,0"},
        {"REPTOROS", "4,0"},
        {"REPCUT", "5,0"},
        {"PRIMERSERV", "15 meses"},
        {"REPREPOS", C("27,4")},
        {"REPVSERV", C("233")},
        {"REPVPRE", C("198")},
        {"REPTM", C("182")},
        {"REPDV", numfmt::formatC((Ft + Mt) / 233, 0)},
        {"REPPSM", C("22,0")},
        {"REPPPM", C("8,2")},
    };
    for (const auto& [nombre, texto] : esperadas) EXPECT_EQ(v(nombre), texto) << nombre;

    // While the complete report is assembled: filled, not shown.
    generando = true;
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("REPVSERV"), C("233"));
}

TEST_F(ResultadosFisicos, ACellWhoseFigureIsMissingIsEmptiedNotLeftFromTheRunBefore) {
    struct Caso {
        const char* nombre;
        std::function<void(ModeloDePrueba&)> preparar;
        QStringList vacias;
    } casos[] = {
        {"supplements only: no livestock area",
         [](ModeloDePrueba& otro) {
             otro.Superficie("Campo natural", "SuperficieOcupacion=?", {99});
             otro.Recalcular();
         },
         {"SUPGAN", "PRODHA", "CARKG", "CAREV", "CAREXIS"}},
        {"no rations: no herd, and no livestock area either",
         [](ModeloDePrueba& otro) {
             otro.Superficie("Campo natural", "SuperficieRac_Ha_Ano=?", {0});
             otro.Recalcular();
         },
         {"SUPGAN", "PRODTOT", "PRODHA", "PRODCAB", "PRODVIENTRE", "ADP", "CARKG", "CAREV",
          "CAREXIS", "CAREFSTK", "REPREPOS", "REPVSERV", "REPVPRE", "REPTM", "REPDV", "REPPSM",
          "REPPPM"}},
        // The bulls' service life divides the bulls sold: a life of 0 replaces none.
        {"bulls never replaced", [](ModeloDePrueba& otro) { otro.Fijar("DatoVidaToros", 0); }, {}},
        {"no first-service age", [](ModeloDePrueba& otro) { otro.indice = -1; }, {"PRIMERSERV"}},
        {"no pregnancy",
         [](ModeloDePrueba& otro) { otro.Fijar("DatoPorcPrenez", 0.0); },
         {"REPVPRE", "REPPPM"}},
        {"no weaning weights",
         [](ModeloDePrueba& otro) {
             otro.Hacienda("V", "Terneros", 0, 2000, 4, "$/kg");
             otro.Sql("DELETE FROM Haciendas WHERE HaciendaCategoria='Terneras'");
         },
         {"REPDV"}},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloDePrueba otro;
        PonerPrecios(otro);
        InformeContexto x{otro.dm(), otro.calc, otro.totales, QStringLiteral("Otro")};
        x.Mostrar = [](Report&) {};
        ListadoResultadosFisicos(fr, x, 0, 0);
        ASSERT_EQ(Vacias(), QStringList());
        c.preparar(otro);
        ListadoResultadosFisicos(fr, x, 0, 0);
        EXPECT_EQ(Vacias(), c.vacias);
    }
}

TEST_F(ResultadosFisicos, WithoutFirstServiceAgeTheHeifersCountAsHeadsOnly) {
    Correr();
    const QString existencia = v("CAREXIS");
    m.indice = -1;
    Correr();
    // 64 own heifers still among the 362 head, but without their 0.7 EV and 160 kg each.
    EXPECT_EQ(v("CAREXIS"), existencia);
    EXPECT_EQ(v("CAREV"), C("0,27"));  // 318.2 - 44.8 EV
    const double P = m.calc.ProduccionKg();
    EXPECT_EQ(v("CAREFSTK"), numfmt::formatC(P / (112680 - 64 * 160) * 100, 0));
}

TEST_F(ResultadosFisicos, MoreWeanedThanPregnantIsANegativeLoss) {
    m.Fijar("DatoPorcPrenez", 80.0);
    m.Fijar("DatoPorcDTT", 90.0);
    Correr();
    // es_AR writes a negative sum of money in parentheses.
    EXPECT_EQ(v("REPPPM"), "(" + C("12,5") + ")");
    EXPECT_EQ(v("REPPSM"), C("10,0"));
}

TEST_F(ResultadosFisicos, BigFiguresTurnToTheExponentForm) {
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {20000000});
    m.Recalcular();
    Correr();
    EXPECT_EQ(v("SUPGAN"), "2E7");
}

TEST_F(ResultadosFisicos, AColumnOfTheComparisonAndTheEmptyThirdColumn) {
    Correr();
    const QMap<QString, QString> propias = fr.variables();
    fr.setDefaultPdfName("otro");

    // Column 2: the same figures under the digit, the model's stored name as heading.
    Correr(m.id(), 2);
    for (const QString& s : kTodas)
        EXPECT_EQ(fr.variable(s + "2"), propias.value(s)) << s.toStdString();
    EXPECT_EQ(v("MODELO2"), "Modelo inicial");
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Resultados fisicos");
    EXPECT_EQ(mostrados, 1);

    // Column 3 filled, then emptied as a comparison of two models does; column 2 stays.
    Correr(m.id(), 3);
    ASSERT_EQ(v("MODELO3"), "Modelo inicial");
    fr.setDefaultPdfName("otro");
    Correr(-1, 3);
    EXPECT_EQ(Vacias("3"), kTodas);
    EXPECT_TRUE(fr.hasVariable("MODELO3"));
    EXPECT_EQ(v("MODELO3"), "");
    EXPECT_EQ(v("MODELO2"), "Modelo inicial");
    EXPECT_EQ(v("PRODTOT2"), propias.value("PRODTOT"));
    EXPECT_EQ(fr.defaultPdfName(), "otro");
    EXPECT_EQ(mostrados, 1);
}

}  // namespace
