// The chart sheets through the window: button and menu item give the same sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/report/ChartView.h"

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
    w.MostrarInforme = [&](Report& r) {
        r.prepare();
        vistos.push_back({&r, r.prepared().defaultPdfName, r.chart("Chart1")->view3D});
    };
    struct Caso {
        QPushButton* boton;
        QAction* item;
        Report* report;
        const char* pdf;
    } casos[] = {
        {w.butOferta, w.Ofertaforrajera1, &w.frGrafOferta, "Grafico Oferta forrajera"},
        {w.butComposicion, w.Composicindelrodeototal1, &w.frGrafRodeo,
         "Grafico Composicin del rodeo total"},
        {w.butCompIng, w.Distribucindeingresos1, &w.frGrafCompIng,
         "Grafico Distribucion de los ingresos"},
        {w.butCompGas, w.Distribucindegastos1, &w.frGrafCompGas, "Grafico Distribucion de gastos"},
        {w.butGrafResu, w.Resultadoseconmicos2, &w.frGrafResultados,
         "Grafico Resultados economicos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pdf);
        vistos.clear();
        w.chk3D->setChecked(true);
        c.boton->click();
        w.chk3D->setChecked(false);
        c.item->trigger();
        ASSERT_EQ(vistos.size(), 2u);
        for (const Visto& v : vistos) {
            EXPECT_EQ(v.report, c.report);
            EXPECT_EQ(v.pdf, c.pdf);
        }
        EXPECT_TRUE(vistos[0].vista3D);
        EXPECT_FALSE(vistos[1].vista3D);
        EXPECT_EQ(c.report->variable("NOMBRE"), "Modelo inicial");
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

}  // namespace
