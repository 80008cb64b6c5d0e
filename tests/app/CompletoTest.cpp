// The complete report through the window: every part in order in one document, the layout
// files, the PDF name, and the flag cleared whatever happens.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "ModelosComparados.h"
#include "reports/Informe.h"
#include "support/CatalogoInformes.h"
#include "support/GranjasAtestadas.h"
#include "support/TextosSeparados.h"

namespace {

// A prepared page as a test compares it: its texts and its charts with their points.
struct Pagina {
    QString texto;
    QVector<ChartView> graficos;
    bool operator==(const Pagina&) const = default;
};
void PrintTo(const Pagina& p, std::ostream* os) {
    *os << p.texto.left(200).toStdString() << " [" << p.graficos.size() << " charts]";
}

QVector<Pagina> Paginas(const PreparedDocument& d) {
    QVector<Pagina> out;
    for (const PreparedPage& p : d.pages) {
        Pagina pagina{p.plainText(), {}};
        for (const ChartItem& c : p.charts) pagina.graficos << c.chart;
        out << pagina;
    }
    return out;
}

// The window with a priced model; the previews record what they would show.
struct Completo : MainWindowFixture {
    Completo() {
        comparados::CrearModelos(*this, {{"Modelo inicial", 1000, 0, 85}});
        win->MostrarInforme = [this](Report& r) {
            r.prepare();
            mostrados << &r;
        };
        win->MostrarPreparado = [this](Report& r) {
            EXPECT_TRUE(win->GenerandoInformeCompleto);
            preparados << Paginas(r.prepared());
            pdf = r.prepared().defaultPdfName;
            botones = r.previewButtons();
        };
    }
    QVector<Report*> mostrados;
    QVector<QVector<Pagina>> preparados;
    QString pdf;
    PreviewButtons botones;
};

TEST(Completo, EveryPartInOrderInOneDocumentThroughTheTemporaryFolder) {
    Completo f;
    TfrmMain& w = *f.win;
    // Enough production cost items for their listing to take two pages.
    for (int i = 1; i <= 60; ++i)
        comparados::Sql(f,
                        "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, "
                        "CostoUnidad) VALUES (?, 'C', ?, ?, '$/ha')",
                        {f.dm->EstadoDatoID(), QStringLiteral("Insumo %1").arg(i), 10 * i});
    // What the results page's buttons show one by one, in the order of the page.
    QVector<Pagina> esperadas;
    const std::vector<InformeEsperado> partes = PartesDelCompleto();
    for (const InformeEsperado& parte : partes) {
        w.boton(parte.id)->click();
        ASSERT_FALSE(f.mostrados.isEmpty());
        esperadas << Paginas(f.mostrados.last()->prepared());
    }
    ASSERT_EQ(f.mostrados.size(), qsizetype(partes.size()));
    ASSERT_GE(esperadas.size(), qsizetype(partes.size()) + 1);  // the cost listing on two pages
    ASSERT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
    f.mostrados.clear();

    // Twice: the second run does not repeat the first one's pages.
    for (int vez = 0; vez < 2; ++vez) {
        w.boton(IdInforme::Completo)->click();
        EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
        EXPECT_TRUE(f.mostrados.isEmpty());  // the parts show nothing of their own
        ASSERT_EQ(f.preparados.size(), vez + 1);
        EXPECT_EQ(f.preparados.last(), esperadas);
        EXPECT_FALSE(w.GenerandoInformeCompleto);
    }
    EXPECT_EQ(f.pdf, "Grafico Resultados economicos");
    EXPECT_EQ(f.botones, kBotonesVista);

    // The layout files stay in the temporary folder, each its part's layout.
    for (const InformeEsperado& parte : partes) {
        SCOPED_TRACE(parte.archivo);
        Report leido;
        ASSERT_TRUE(leido.loadFromFile(w.DirTemporal + parte.archivo));
        EXPECT_EQ(leido.title(), w.informe(parte.id).title());
        // Without the points its chart showed on its own: the part's routine sets them anew.
        for (ChartView* c : leido.layout().charts())
            for (const ChartSeries& s : c->series)
                EXPECT_EQ(s.pointCount(), 0) << c->name.toStdString();
    }

    // Afterwards a single listing shows again as usual.
    w.boton(IdInforme::IngresoNeto)->click();
    EXPECT_EQ(f.mostrados, (QVector<Report*>{&w.informe(IdInforme::IngresoNeto)}));
}

TEST(Completo, AFailureShowsThePagesPreparedSoThenItsTextAndClearsTheFlag) {
    struct Caso {
        const char* nombre;
        std::function<void(Completo&)> romper;
        const char* mensaje;
        int partesMostradas;  // parts prepared before the failure
    } casos[] = {
        // Before any part: the temporary folder cannot be made (a file stands in its place).
        {"carpeta",
         [](Completo& f) {
             QFile archivo(f.base + "/bloqueo");
             ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
             f.win->DirTemporal = f.base + "/bloqueo/TEMP/";
         },
         "CompRodeo.fr3", 0},
        // Half way: the cost listings cannot read their rows.
        {"costos", [](Completo& f) { comparados::Sql(f, "DROP TABLE Costos"); }, "Costos", 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Completo f;
        TfrmMain& w = *f.win;
        w.boton(IdInforme::Completo)->click();
        ASSERT_EQ(f.preparados.size(), 1);
        c.romper(f);
        w.boton(IdInforme::Completo)->click();
        ASSERT_EQ(f.preparados.size(), c.partesMostradas ? 2 : 1);
        // The parts before the failure, one page each here, as the full run made them.
        if (c.partesMostradas) {
            EXPECT_EQ(f.preparados[1], f.preparados[0].mid(0, c.partesMostradas));
        }
        EXPECT_TRUE(f.mostrados.isEmpty());
        EXPECT_FALSE(w.GenerandoInformeCompleto);
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
        EXPECT_TRUE(f.dialogs.lastText().contains(c.mensaje)) << f.dialogs.lastText().toStdString();
        // No page of the earlier run is left to pass for this one's.
        EXPECT_LT(w.informe(IdInforme::Completo).prepared().pageCount(), f.preparados[0].size());
        // A single chart shows again as usual.
        w.boton(IdInforme::GrafOferta)->click();
        EXPECT_EQ(f.mostrados, (QVector<Report*>{&w.informe(IdInforme::GrafOferta)}));
    }
}

// Farms that crowd every part: no text of the whole document runs into another or off its page,
// no mark over another category's bar.
TEST(Completo, NoTextRunsIntoAnotherOnAnyPageOfCrowdedFarms) {
    for (const GranjaAtestada& g : kGranjasAtestadas) {
        SCOPED_TRACE(g.nombre);
        MainWindowFixture f;
        PrepararGranja(g, f.dm->EstadoDatoID(), [&f](const QString& sql, const QVariantList& p) {
            comparados::Sql(f, sql, p);
        });
        f.dm->ConectarBase();
        f.win->ActualizarModelo();
        PreparedDocument completo;
        f.win->MostrarPreparado = [&completo](Report& r) { completo = r.prepared(); };
        f.win->boton(IdInforme::Completo)->click();
        ASSERT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
        ASSERT_GE(completo.pageCount(), int(PartesDelCompleto().size()));
        EXPECT_GT(ExpectTextosSeparados(completo, g.nombre), 500);
        EXPECT_GT(ExpectMarcasJuntoASuBarra(completo, g.nombre), 10);
    }
}

}  // namespace
