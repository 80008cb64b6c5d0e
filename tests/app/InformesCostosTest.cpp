// The production costs and structure costs listings through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "InformesMostrados.h"
#include "MainWindowFixture.h"
#include "platform/widgets/DbLookupCombo.h"
#include "reports/Informe.h"
#include "reports/ListadoCostosProduccion.h"

namespace {

TEST(InformesCostos, ButtonAndMenuItemGiveTheListingWithItsPdfName) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    f.dm->qryCalculo->execute(
        "UPDATE Costos SET CostoPrecio=10 WHERE CostoNombre IN ('Sanidad', 'Estructura')");
    Mostrados mostrados(w);
    auto& vistos = mostrados.vistos;
    struct Caso {
        QPushButton* boton;
        QAction* item;
        Report* report;
        const char* pdf;
        const char* titulo;
        const char* fila;
        const char* total;
    } casos[] = {
        {w.butDetCostos, w.Detalledecostosdeproduccin1, &w.frDetalleCostos, "Costos de produccion",
         "Detalle de costos de producción", "Sanidad", "Total egresos"},
        {w.butDetEst, w.Gastosdeestructura1, &w.frDetalleEstructura, "Gastos de estructura",
         "Detalle de gastos de estructura", "Estructura", "Total gastos estructura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pdf);
        ComprobarBotonYMenu(mostrados, w, c.boton, c.item, c.report, c.pdf,
                            {QString::fromUtf8(c.titulo), QString::fromUtf8(c.fila),
                             QString::fromUtf8(c.total)});
    }
    EXPECT_TRUE(f.dialogs.shown.empty());

    // For the complete report: filled, not shown, and its rows reach the report it was given.
    vistos.clear();
    w.GenerandoInformeCompleto = true;
    w.LlenarInforme(IdInforme::DetalleCostos, w.frCompleto);
    w.GenerandoInformeCompleto = false;
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(w.frCompleto.defaultPdfName(), "Costos de produccion");
    CargarDiseno(w.frCompleto, IdInforme::DetalleCostos);
    w.frCompleto.prepare();
    EXPECT_TRUE(w.frCompleto.prepared().pages.value(0).plainText().contains("Sanidad"));
}

}  // namespace
