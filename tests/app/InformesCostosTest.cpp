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
    // Gives the sanity and structure cost lines a price, so each listing has a priced row to find
    // by its name.
    f.dm->qryCalculo->execute(
        "UPDATE Costos SET CostoPrecio=10 WHERE CostoNombre IN ('Sanidad', 'Estructura')");
    // Mostrados takes over the window's show hooks, so each report is prepared and recorded
    // instead of opening a preview; it must exist before any button is clicked.
    Mostrados mostrados(w);
    auto& vistos = mostrados.vistos;
    struct Caso {
        IdInforme id;
        const char* titulo;
        const char* fila;
        const char* total;
    } casos[] = {
        {IdInforme::DetalleCostos, "Detalle de costos de producción", "Sanidad", "Total egresos"},
        {IdInforme::DetalleEstructura, "Detalle de gastos de estructura", "Estructura",
         "Total gastos estructura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Esperado(c.id).pdf);
        // Each case requires button and menu item to give the same first page, with the title, the
        // priced row and the total line.
        ComprobarBotonYMenu(
            mostrados, w, c.id,
            {QString::fromUtf8(c.titulo), QString::fromUtf8(c.fila), QString::fromUtf8(c.total)});
    }
    EXPECT_TRUE(f.dialogs.shown.empty());

    // For the complete report: filled, not shown, and its rows reach the report it was given.
    vistos.clear();
    // The flag is set before LlenarInforme and cleared right after; while it is set the routine
    // fills the report it is handed and opens nothing, which the empty vistos confirms.
    w.GenerandoInformeCompleto = true;
    Report& frCompleto = w.informe(IdInforme::Completo);
    w.LlenarInforme(IdInforme::DetalleCostos, frCompleto);
    w.GenerandoInformeCompleto = false;
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(frCompleto.defaultPdfName(), "Costos de produccion");
    // The complete report gets the cost listing's design before preparing, so its first page can
    // be searched for the priced row.
    CargarDiseno(frCompleto, IdInforme::DetalleCostos);
    frCompleto.prepare();
    EXPECT_TRUE(frCompleto.prepared().pages.value(0).plainText().contains("Sanidad"));
}

}  // namespace
