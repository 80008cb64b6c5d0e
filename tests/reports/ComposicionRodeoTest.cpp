// The herd composition listing: its variables for the cases that matter, and its page.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ListadoFixture.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/report/ReportPreview.h"
#include "reports/ListadoComposicionRodeo.h"

namespace {

const char* const kSufijos[] = {"", "_W", "KG", "TKG", "EV", "TEV"};

// A Cn or Fn figure of the es_AR texts back as a number.
double cifra(QString t) {
    t.remove(QChar(0x00A0))
        .remove(QLatin1Char('%'))
        .remove(QLatin1Char('.'))
        .replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double d = t.toDouble(&ok);
    EXPECT_TRUE(ok) << t.toStdString();
    return d;
}

class ComposicionRodeo : public ::testing::Test, public ListadoFixture {
protected:
    void SetUp() override { CargarDiseno(fr, IdInforme::CompRodeo); }
    void Correr() { ListadoComposicionRodeo(fr, ctx()); }

    void ExpectVacia(const char* x) {
        for (const char* s : kSufijos)
            EXPECT_EQ(fr.variable(QLatin1String(x) + s), QString()) << x << s;
    }
};

TEST_F(ComposicionRodeo, CommonStepsAndEveryCellOfTheLayoutHasItsText) {
    Correr();
    EXPECT_EQ(v("NOMBRE"), "Modelo de prueba");
    EXPECT_EQ(fr.defaultPdfName(), "Composicion de los rodeos");
    EXPECT_EQ(fr.previewButtons(), kBotonesVista);
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(fr.unknownNames().isEmpty()) << fr.unknownNames().join(",").toStdString();
    const QString page = fr.prepared().pages.value(0).plainText();
    for (const char* t : {"Tulve", "Composición de los rodeos", "Modelo de prueba", "Recría",
                          "Subtotales engorde", "Total rodeos"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t;

    // The totals are the sums of the rows; a subtotal's share is its heads over the breeding
    // females.
    EXPECT_EQ(cifra(v("TOT")), cifra(v("SUBCR")) + cifra(v("SUBREC")) + cifra(v("SUBEN")));
    EXPECT_EQ(cifra(v("TOTKG")), cifra(v("SUBCRKG")) + cifra(v("SUBRECKG")) + cifra(v("SUBENKG")));
    EXPECT_EQ(v("SUBREC"), v("TERH"));
    EXPECT_EQ(v("SUBENKG"), C("22.400"));  // 48 cows and 8 CUT cows at 400 kg

    // While the complete report is assembled: filled, not shown.
    generando = true;
    fr.clearVariables();
    Correr();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(v("TOT"), C("362"));
}

TEST_F(ComposicionRodeo, AModelWithoutForage) {
    m.Superficie("Campo natural", "SuperficieSuperficie=?", {0});
    m.Recalcular();
    Correr();
    struct Fila {
        const char* x;
        const char* kg;
        const char* ev;
    } filas[] = {{"TOROS", "600", "1,20"},
                 {"VACASCC", "400", "1,00"},
                 {"VAQREP", "160", "0,70"},
                 {"TERH", "160", "0,70"}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.x);
        const QString x = QLatin1String(f.x);
        EXPECT_EQ(fr.variable(x), C("0"));
        EXPECT_EQ(fr.variable(x + "_W"), "0");
        EXPECT_EQ(fr.variable(x + "KG"), f.kg);
        EXPECT_EQ(fr.variable(x + "TKG"), C("0"));
        EXPECT_EQ(fr.variable(x + "EV"), f.ev);
        EXPECT_EQ(fr.variable(x + "TEV"), C("0,0"));
    }
    for (const char* x : {"VAQREPC", "VACBU", "VAQ1", "VAQ2", "VACINV", "CUT", "VAQVTA"})
        ExpectVacia(x);
    for (const char* s : {"SUBCR", "SUBREC", "SUBEN"}) {
        SCOPED_TRACE(s);
        const QString x = QLatin1String(s);
        EXPECT_EQ(fr.variable(x), C("0"));
        EXPECT_EQ(fr.variable(x + "_W"), "0");
        EXPECT_EQ(fr.variable(x + "KG"), C("0"));
        EXPECT_EQ(fr.variable(x + "EV"), C("0,0"));
    }
    EXPECT_EQ(v("TOT"), C("0"));
    EXPECT_EQ(v("TOTKG"), C("0"));
    EXPECT_EQ(v("TOTEV"), C("0,0"));
}

TEST_F(ComposicionRodeo, FirstServiceAgeChoosesTheRearingRowsAndTheHeifersWeight) {
    struct Caso {
        int indice;
        bool vaq1, vaq2;
        const char *kg, *ev;
        double kgRecria;  // kg per head of the rearing rows shown, added
    } casos[] = {
        {EdadServicio15, false, false, "160", "0,70", 160},
        {EdadServicio24, true, false, "260", "0,80", 160 + 260},
        {EdadServicio32, true, true, "320", "0,85", 160 + 260 + 320},
    };
    m.Fijar("DatoCompraVac", 5.0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        m.indice = c.indice;
        Correr();
        EXPECT_EQ(v("VAQREPKG"), c.kg);
        EXPECT_EQ(v("VAQREPEV"), c.ev);
        EXPECT_EQ(v("VAQREPCKG"), c.kg);
        EXPECT_EQ(v("VAQREPCEV"), c.ev);
        EXPECT_EQ(!v("VAQ1").isEmpty(), c.vaq1);
        EXPECT_EQ(!v("VAQ2").isEmpty(), c.vaq2);
        if (c.vaq1) {
            EXPECT_EQ(v("VAQ1"), v("TERH"));
            EXPECT_EQ(v("VAQ1KG"), "260");
        } else {
            ExpectVacia("VAQ1");
        }
        if (c.vaq2)
            EXPECT_EQ(v("VAQ2KG"), "320");
        else
            ExpectVacia("VAQ2");
        EXPECT_EQ(cifra(v("SUBRECKG")), cifra(v("TERH")) * c.kgRecria);
    }
}

TEST_F(ComposicionRodeo, BoughtHeifersShowOnlyWhileTheModelBuysThem) {
    // First a run that buys, then one that does not: no cell keeps the earlier text.
    auto criaSuma = [this] {
        double s = 0;
        for (const char* x : {"TOROS", "VACASCC", "VAQREP", "VAQREPC", "VACBU"})
            if (!v(x).isEmpty()) s += cifra(v(x));
        return s;
    };
    // Half the replacement from own heifers, a third of the rest bought.
    m.Fijar("DatoRepConTer", 50.0);
    m.Fijar("DatoCompraVac", 10.0);
    Correr();
    EXPECT_FALSE(v("VACBU").isEmpty());
    EXPECT_FALSE(v("VAQREPC").isEmpty());
    EXPECT_EQ(v("VAQREPCKG"), "160");
    EXPECT_TRUE(v("VAQREPC_W").endsWith("%"));
    EXPECT_EQ(cifra(v("SUBCR")), criaSuma());

    m.Fijar("DatoCompraVac", 0.0);
    Correr();
    ExpectVacia("VAQREPC");
    EXPECT_EQ(cifra(v("SUBCR")), criaSuma());
}

TEST_F(ComposicionRodeo, HalfACowIsShownWholeButCountedToEven) {
    ForrajeExacto(m, 12.5, 50);  // herd scale 0.25: 12.5 cows with calf
    Correr();
    EXPECT_EQ(v("VACASCC"), C("13"));
    EXPECT_EQ(v("VACASCCTKG"), C("4.800"));
    EXPECT_EQ(v("VACASCCTEV"), C("12,0"));
    // 1 bull, 12 cows with calf, 14.375 own replacement heifers.
    EXPECT_EQ(v("TOROS"), C("1"));
    EXPECT_EQ(v("VAQREP"), C("14"));
    EXPECT_EQ(v("SUBCR"), C("27"));
    EXPECT_EQ(v("SUBCRKG"), C("7.640"));
    EXPECT_EQ(v("SUBCREV"), C("12,0"));
}

TEST_F(ComposicionRodeo, CutCowsAreRoundedOnceFromTheUnroundedCowsWithCalf) {
    ForrajeExacto(m, 19.5, 78);  // 19.5 cows with calf
    m.Fijar("DatoPorcCUT", 10.0);
    Correr();
    EXPECT_EQ(v("VACASCC"), C("20"));
    EXPECT_EQ(v("CUT"), C("2"));
    EXPECT_EQ(v("CUTTKG"), C("800"));
    // 29 breeding females: 20 cows with calf (19.5 to even) and 9 own heifers (8.625).
    EXPECT_EQ(v("VACASCC_W"), "67,2%");
    EXPECT_EQ(v("CUT_W"), "6,9%");

    // 12.5 cows with calf: 28 % is 3.5 CUT cows, to even 4 (not 3 from the 12 counted);
    // 20 % is 2.5, to even 2 (not 3 as the heads cell rounds).
    ForrajeExacto(m, 12.5, 50);
    for (auto [cut, esperado] : {std::pair{28.0, "4"}, std::pair{20.0, "2"}}) {
        m.Fijar("DatoPorcCUT", cut);
        Correr();
        EXPECT_EQ(v("CUT"), C(esperado)) << cut;
    }
}

TEST_F(ComposicionRodeo, FindInThePreviewShowsAFigureOfTheListing) {
    Correr();
    ScriptedDialogs dialogs;
    ReportPreview preview(fr.prepared(), fr.layout().preview, {nullptr, &dialogs, {}});
    ASSERT_TRUE(preview.findText(v("TOTKG").trimmed()));
    EXPECT_EQ(preview.document().pages[0].texts[preview.highlightedText()].text, v("TOTKG"));
}

}  // namespace
