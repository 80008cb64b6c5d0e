// The results page's buttons and the menu "Listados y gráficos" through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "InformesMostrados.h"
#include "MainWindowFixture.h"
#include "app/Producto.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/DbLookupCombo.h"

namespace {

TEST(Informes, TheMenuListsTheFourteenResultsAndEachItemClicksItsButton) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Mostrados mostrados(w);
    const std::pair<const char*, QPushButton*> esperados[] = {
        {"Composición de los rodeos", w.butLicComposicionRodeo},
        {"Resultados físicos", w.repResultadosFisicos},
        {"Compras y ventas de hacienda", w.butCompraVenta},
        {"Ingreso neto", w.butDetIng},
        {"Costos de producción", w.butDetCostos},
        {"Gastos de estructura", w.butDetEst},
        {"Resultados económicos", w.butResuEco},
        {nullptr, nullptr},
        {"Oferta forrajera", w.butOferta},
        {"Composición del rodeo total", w.butComposicion},
        {"Distribución de ingresos", w.butCompIng},
        {"Distribución de gastos", w.butCompGas},
        {"Resultados económicos", w.butGrafResu},
        {nullptr, nullptr},
        {"Informe completo de modelo", w.butCompleto},
        {nullptr, nullptr},
        {"Resultados comparados", w.butComparados},
    };
    const QList<QAction*> items = w.Listados1->actions();
    ASSERT_EQ(items.size(), std::size(esperados));
    EXPECT_EQ(w.Listados1->title(), "Listados y gráficos");
    for (size_t i = 0; i < std::size(esperados); ++i) {
        const auto& [texto, boton] = esperados[i];
        SCOPED_TRACE(i);
        if (!texto) {
            EXPECT_TRUE(items[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(texto));
        QSignalSpy pulsado(boton, &QPushButton::clicked);
        items[i]->trigger();
        EXPECT_EQ(pulsado.count(), 1);
    }
    EXPECT_EQ(w.Composicindelosrodeos1, items[0]);
    EXPECT_EQ(w.Resultadoscomparados1, items.last());
    // The first item gives the herd composition listing (the others come with their routines).
    ASSERT_FALSE(mostrados.vistos.empty());
    EXPECT_EQ(mostrados.vistos[0].report, &w.frCompRodeo);
}

TEST(Informes, MenuItemAndButtonGiveTheSameListing) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Mostrados mostrados(w);
    w.butLicComposicionRodeo->click();
    w.Composicindelosrodeos1->trigger();
    ASSERT_EQ(mostrados.vistos.size(), 2u);
    for (const auto& v : mostrados.vistos) {
        EXPECT_EQ(v.report, &w.frCompRodeo);
        EXPECT_EQ(v.pdf, "Composicion de los rodeos");
        EXPECT_TRUE(v.texto.contains(w.cmbModelo->currentText()));
        EXPECT_TRUE(v.texto.contains("Total rodeos"));
    }
    EXPECT_EQ(mostrados.vistos[0].texto, mostrados.vistos[1].texto);
    EXPECT_EQ(w.frCompRodeo.variable("NOMBRE"), "Modelo inicial");
    EXPECT_TRUE(f.dialogs.shown.empty());

    // While the complete report is assembled the routine fills its report and shows nothing.
    w.GenerandoInformeCompleto = true;
    w.frCompRodeo.clearVariables();
    w.LlenarInforme(IdInforme::CompRodeo, w.frCompleto);
    w.GenerandoInformeCompleto = false;
    EXPECT_EQ(mostrados.vistos.size(), 2u);
    EXPECT_EQ(w.frCompleto.variable("NOMBRE"), "Modelo inicial");
    EXPECT_EQ(w.frCompleto.defaultPdfName(), "Composicion de los rodeos");
    EXPECT_FALSE(w.frCompleto.variable("TOT").isEmpty());
    EXPECT_TRUE(w.frCompRodeo.variables().isEmpty());
}

TEST(Informes, AFailureIsToldAndNoPreviewOpens) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Mostrados mostrados(w);
    f.dm->qryCalculo->execute("DROP TABLE Superficies");
    w.butLicComposicionRodeo->click();
    EXPECT_TRUE(mostrados.vistos.empty());
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].kind, "message");
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(f.dialogs.shown[0].text.contains("Superficies"))
        << f.dialogs.shown[0].text.toStdString();

    f.dialogs.clear();
    w.Protegido([] { throw ReportError("No se puede escribir el archivo x.pdf"); });
    EXPECT_EQ(f.dialogs.lastText(), "No se puede escribir el archivo x.pdf");
    EXPECT_EQ(f.dialogs.shown.back().caption, kTituloAplicacion);
}

}  // namespace
