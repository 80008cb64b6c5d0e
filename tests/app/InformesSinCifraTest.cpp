// The results of a model whose herd's kilograms single precision cannot hold (an area of 3,4E38
// typed in the forage grid, sales priced by weight): every figure worked out from them reads the
// dash wherever it is shown (listings, charts, the comparison, the complete report), while the
// figures worked out without them keep their digits.
#include <QPushButton>

#include "GridsHelpers.h"
#include "ModelosComparados.h"
#include "platform/report/ChartPainter.h"
#include "platform/report/ChartView.h"

namespace {

const QString kRaya = QStringLiteral("—");

class InformesSinCifra : public GridsTest {
protected:
    // Two priced models; the current one gets the area typed as a user types it.
    void SetUp() override {
        GridsTest::SetUp();
        comparados::CrearModelos(*f, {{"Modelo inicial", 1000, 0, 85}, {"Alfa", 600, 1, 90}});
        w->MostrarInforme = [this](Report& r) {
            r.prepare();
            vistos.push_back(&r);
        };
        w->MostrarPreparado = [this](Report& r) { completo = r.prepared(); };
        escribir(w->dbgSuperficie, 0, 1, "3,4E38");
        ASSERT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
    }
    Report& mostrar(IdInforme id) {
        w->boton(id)->click();
        EXPECT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
        return *vistos.back();
    }
    // Every mark of every chart of the report.
    static QStringList marcas(const Report& r) {
        QStringList out;
        for (const PreparedPage& p : r.prepared().pages)
            for (const ChartItem& c : p.charts)
                for (const ChartSeries& s : c.chart.series)
                    out << ChartPainter::markTexts(s, r.locale());
        return out;
    }
    std::vector<Report*> vistos;
    PreparedDocument completo;
};

bool TieneCifra(const QString& t) { return t.contains(QRegularExpression(QStringLiteral("\\d"))); }

TEST_F(InformesSinCifra, FiguresWorkedOutFromKilogramsPastSinglePrecisionReadTheDash) {
    // The design page, as before.
    EXPECT_EQ(w->lblCarga->text(), kRaya);
    EXPECT_EQ(w->lblProduccion->text(), kRaya);
    EXPECT_EQ(w->lblExistencia->text(), "0,36 cab/ha");

    // Physical results: the production and the stocking in kg have no figure; the heads, EV and
    // rates keep theirs.
    Report& fisicos = mostrar(IdInforme::ResultadosFisicos);
    for (const char* v :
         {"PRODTOT", "PRODHA", "PRODCAB", "PRODVIENTRE", "ADP", "CARKG", "CAREFSTK", "REPDV"})
        EXPECT_EQ(fisicos.variable(QLatin1String(v)), kRaya) << v;
    for (const char* v : {"SUPGAN", "CAREV", "CAREXIS", "CARPM", "REPVSERV", "REPTM", "REPPSM"})
        EXPECT_TRUE(TieneCifra(fisicos.variable(QLatin1String(v)))) << v;
    EXPECT_EQ(fisicos.variable("CAREXIS"), "0,36");

    // Net income and economic results: every amount is worked out from the kilograms sold; a
    // line without heads (or the amortisation, 0 here) stays empty.
    for (IdInforme id : {IdInforme::IngresoNeto, IdInforme::ResultadosEco}) {
        Report& r = mostrar(id);
        SCOPED_TRACE(r.title().toStdString());
        int rayas = 0;
        for (auto it = r.variables().begin(); it != r.variables().end(); ++it) {
            if (it.key() == "NOMBRE" || it.value().isEmpty()) continue;
            EXPECT_EQ(it.value(), kRaya) << it.key().toStdString();
            ++rayas;
        }
        EXPECT_GT(rayas, 40);
    }

    // The charts' marks: the dash for every amount, its share too; the amortisation, 0 in its
    // own right, keeps its figure.
    for (IdInforme id :
         {IdInforme::GrafCompIng, IdInforme::GrafCompGas, IdInforme::GrafResultados}) {
        Report& r = mostrar(id);
        SCOPED_TRACE(r.title().toStdString());
        const QStringList m = marcas(r);
        ASSERT_FALSE(m.isEmpty());
        for (const QString& t : m) {
            if (t.startsWith(QLatin1String("Amortizaciones"))) {
                EXPECT_EQ(t, "Amortizaciones $0");
                continue;
            }
            EXPECT_TRUE(t.endsWith(kRaya)) << t.toStdString();
            EXPECT_FALSE(TieneCifra(t)) << t.toStdString();
        }
    }
}

TEST_F(InformesSinCifra, TheComparisonAndTheCompleteReportShowTheListingsFigures) {
    const QString fisicos = mostrar(IdInforme::ResultadosFisicos).prepared().pages[0].plainText();
    const QString neto = mostrar(IdInforme::IngresoNeto).prepared().pages[0].plainText();
    const QString economicos = mostrar(IdInforme::ResultadosEco).prepared().pages[0].plainText();
    const QMap<QString, QString> variablesFisicos =
        w->informe(IdInforme::ResultadosFisicos).variables();
    ASSERT_EQ(variablesFisicos.value("CARKG"), kRaya);

    // The complete report holds the very pages the listings show.
    w->boton(IdInforme::Completo)->click();
    ASSERT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
    QStringList paginas;
    for (const PreparedPage& p : completo.pages) paginas << p.plainText();
    for (const QString& pagina : {fisicos, neto, economicos})
        EXPECT_TRUE(paginas.contains(pagina)) << pagina.left(120).toStdString();

    // The comparison: the model's column reads as its listing, the other model's keeps its
    // figures.
    w->dbgModelos->clearSelectedRows();
    w->dbgModelos->setRowSelected(0, true);
    w->dbgModelos->setRowSelected(1, true);
    mostrar(IdInforme::Comparado);
    const Report& comparado = w->informe(IdInforme::Comparado);
    const QString propia =
        comparado.variable("MODELO1") == "Modelo inicial" ? QStringLiteral("1") : "2";
    const QString otra = propia == "1" ? QStringLiteral("2") : "1";
    ASSERT_EQ(comparado.variable("MODELO" + otra), "Alfa");
    for (auto it = variablesFisicos.begin(); it != variablesFisicos.end(); ++it) {
        if (it.key() == "NOMBRE") continue;
        EXPECT_EQ(comparado.variable(it.key() + propia), it.value()) << it.key().toStdString();
    }
    for (const char* v : {"TOTNETO", "TOTMN", "KGMN", "RENTA", "PRECIOVTA"})
        EXPECT_EQ(comparado.variable(QLatin1String(v) + propia), kRaya) << v;
    for (const char* v : {"CARKG", "PRODHA", "TOTNETO", "RENTA"}) {
        EXPECT_NE(comparado.variable(QLatin1String(v) + otra), kRaya) << v;
        EXPECT_TRUE(TieneCifra(comparado.variable(QLatin1String(v) + otra))) << v;
    }
}

}  // namespace
