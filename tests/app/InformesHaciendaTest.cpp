// The trade listings through the window: the button and the menu item give the same report.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/widgets/DbLookupCombo.h"
#include "support/CatalogoInformes.h"

namespace {

TEST(InformesHacienda, ButtonAndMenuItemGiveTheListingWithItsPdfName) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    struct Caso {
        IdInforme id;
        const char* titulo;
    } casos[] = {
        {IdInforme::CompraVenta, "Detalles de compras y ventas de hacienda"},
        {IdInforme::IngresoNeto, "Detalle del ingreso neto"},
    };
    for (const Caso& c : casos) {
        const char* pdf = Esperado(c.id).pdf;
        Report* report = &w.informe(c.id);
        SCOPED_TRACE(pdf);
        std::vector<std::pair<Report*, QString>> vistos;
        // The hook is rebuilt for each case; it prepares the report, requires every name in the
        // design to resolve, and keeps the first page's text.
        w.MostrarInforme = [&](Report& r) {
            r.prepare();
            EXPECT_TRUE(r.unknownNames().isEmpty());
            vistos.push_back({&r, r.prepared().pages.value(0).plainText()});
        };
        w.boton(c.id)->click();
        w.itemMenu(c.id)->trigger();
        ASSERT_EQ(vistos.size(), 2u);
        // Both routes must show the very report object the window holds, with its title and the
        // selected model's name on the first page.
        for (const auto& [mostrado, texto] : vistos) {
            EXPECT_EQ(mostrado, report);
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo)));
            EXPECT_TRUE(texto.contains(w.cmbModelo->currentText()));
        }
        EXPECT_EQ(vistos[0].second, vistos[1].second);
        // The PDF name is checked on the report and on its prepared document, so both must carry
        // the catalogue's name.
        EXPECT_EQ(report->defaultPdfName(), pdf);
        EXPECT_EQ(report->prepared().defaultPdfName, pdf);
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

}  // namespace
