// The chart sheets through the window: button and menu item give the same sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/report/ChartView.h"
#include "support/CatalogoInformes.h"

namespace {

TEST(InformesGraficos, ButtonAndMenuItemGiveTheChartSheetWithItsPdfName) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    struct Visto {
        Report* report;
        QString pdf;
        bool vista3D;
    };
    std::vector<Visto> vistos;
    // Prepares each sheet and records the report object, its PDF name and whether Chart1 is drawn
    // in 3D at the moment it is shown.
    w.MostrarInforme = [&](Report& r) {
        r.prepare();
        vistos.push_back({&r, r.prepared().defaultPdfName, r.chart("Chart1")->view3D});
    };
    for (const InformeEsperado& c : InformesDe({GrupoInforme::Grafico})) {
        SCOPED_TRACE(c.pdf);
        Report* report = &w.informe(c.id);
        vistos.clear();
        // The 3D box is checked before the button and cleared before the menu item, so the first
        // record must be 3D and the second flat: each route reads the box when it is used.
        w.chk3D->setChecked(true);
        w.boton(c.id)->click();
        w.chk3D->setChecked(false);
        w.itemMenu(c.id)->trigger();
        ASSERT_EQ(vistos.size(), 2u);
        for (const Visto& v : vistos) {
            EXPECT_EQ(v.report, report);
            EXPECT_EQ(v.pdf, c.pdf);
        }
        EXPECT_TRUE(vistos[0].vista3D);
        EXPECT_FALSE(vistos[1].vista3D);
        // NOMBRE carries the current model's name, "Modelo inicial" in the first database.
        EXPECT_EQ(report->variable("NOMBRE"), "Modelo inicial");
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

}  // namespace
