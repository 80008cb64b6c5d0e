// The physical and economic results through the window: button and menu item, and a column of
// the comparison.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "InformesMostrados.h"
#include "MainWindowFixture.h"
#include "platform/widgets/DbLookupCombo.h"

namespace {

TEST(InformesResultados, ButtonAndMenuItemGiveTheListingWithItsPdfName) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    Mostrados mostrados(w);
    auto& vistos = mostrados.vistos;
    struct Caso {
        IdInforme id;
        const char* titulo;
    } casos[] = {
        {IdInforme::ResultadosFisicos, "Resultados Físicos"},
        {IdInforme::ResultadosEco, "Resultados Económicos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Esperado(c.id).pdf);
        // Checks each listing through both routes; the window's reports keep the variables of
        // their last fill, which are read below.
        ComprobarBotonYMenu(mostrados, w, c.id, {QString::fromUtf8(c.titulo)});
    }
    Report& frResultadosFisicos = w.informe(IdInforme::ResultadosFisicos);
    Report& frResultadosEco = w.informe(IdInforme::ResultadosEco);
    Report& frComparado = w.informe(IdInforme::Comparado);
    // The first service age of the default model, as the physical listing formats it.
    EXPECT_EQ(frResultadosFisicos.variable("PRIMERSERV"), "15 meses");
    EXPECT_TRUE(f.dialogs.shown.empty());

    // A column of the comparison is filled and not shown.
    vistos.clear();
    const int id = f.dm->EstadoDatoID();
    // Column 2 of the comparison is filled for the current data state; neither call may show
    // anything, and each variable carries the column number as suffix, so REPVSERV2 must equal the
    // physical listing's REPVSERV and TOTT2 the economic TOTT.
    w.ListadoResultadosFisicos(frComparado, id, 2);
    w.ListadoResultadosEconomicos(frComparado, id, 2);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(frComparado.variable("MODELO2"), "Modelo inicial");
    EXPECT_EQ(frComparado.variable("NOMBRE2"), "Modelo inicial");
    EXPECT_EQ(frComparado.variable("REPVSERV2"), frResultadosFisicos.variable("REPVSERV"));
    EXPECT_EQ(frComparado.variable("TOTT2"), frResultadosEco.variable("TOTT"));
    // After these fills the comparison's layout is expected to hold two pages.
    EXPECT_EQ(frComparado.layout().pages.size(), 2);
}

}  // namespace
