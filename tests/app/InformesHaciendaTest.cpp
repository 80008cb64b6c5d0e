// The trade listings through the window: the button and the menu item give the same report.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/widgets/DbLookupCombo.h"

namespace {

TEST(InformesHacienda, ButtonAndMenuItemGiveTheListingWithItsPdfName) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    struct Caso {
        QPushButton* boton;
        QAction* item;
        Report* report;
        const char *pdf, *titulo;
    } casos[] = {
        {w.butCompraVenta, w.Detallesdecomprasyventasdehacienda1, &w.frComprasyVentas,
         "Compras y ventas de hacienda", "Detalles de compras y ventas de hacienda"},
        {w.butDetIng, w.DetalledelIngresoNeto1, &w.frDetalleIngresos, "Ingreso neto",
         "Detalle del ingreso neto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pdf);
        std::vector<std::pair<Report*, QString>> vistos;
        w.MostrarInforme = [&](Report& r) {
            r.prepare();
            EXPECT_TRUE(r.unknownNames().isEmpty());
            vistos.push_back({&r, r.prepared().pages.value(0).plainText()});
        };
        c.boton->click();
        c.item->trigger();
        ASSERT_EQ(vistos.size(), 2u);
        for (const auto& [report, texto] : vistos) {
            EXPECT_EQ(report, c.report);
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo)));
            EXPECT_TRUE(texto.contains(w.cmbModelo->currentText()));
        }
        EXPECT_EQ(vistos[0].second, vistos[1].second);
        EXPECT_EQ(c.report->defaultPdfName(), c.pdf);
        EXPECT_EQ(c.report->prepared().defaultPdfName, c.pdf);
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

}  // namespace
