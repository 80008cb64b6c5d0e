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
        QPushButton* boton;
        QAction* item;
        Report* report;
        const char* pdf;
        const char* titulo;
    } casos[] = {
        {w.repResultadosFisicos, w.Resultadosfsicos1, &w.frResultadosFisicos, "Resultados fisicos",
         "Resultados Físicos"},
        {w.butResuEco, w.Resultadoseconmicos1, &w.frResultadosEco, "Resultados economicos",
         "Resultados Económicos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pdf);
        ComprobarBotonYMenu(mostrados, w, c.boton, c.item, c.report, c.pdf,
                            {QString::fromUtf8(c.titulo)});
    }
    EXPECT_EQ(w.frResultadosFisicos.variable("PRIMERSERV"), "15 meses");
    EXPECT_TRUE(f.dialogs.shown.empty());

    // A column of the comparison is filled and not shown.
    vistos.clear();
    const int id = f.dm->EstadoDatoID();
    w.ListadoResultadosFisicos(w.frComparado, id, 2);
    w.ListadoResultadosEconomicos(w.frComparado, id, 2);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(w.frComparado.variable("MODELO2"), "Modelo inicial");
    EXPECT_EQ(w.frComparado.variable("NOMBRE2"), "Modelo inicial");
    EXPECT_EQ(w.frComparado.variable("REPVSERV2"), w.frResultadosFisicos.variable("REPVSERV"));
    EXPECT_EQ(w.frComparado.variable("TOTT2"), w.frResultadosEco.variable("TOTT"));
    EXPECT_EQ(w.frComparado.layout().pages.size(), 2);
}

}  // namespace
