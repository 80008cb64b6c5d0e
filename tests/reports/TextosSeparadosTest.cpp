// Every listing and chart of farms that crowd them: no text runs into another or off its page,
// no mark over another category's bar.
#include <gtest/gtest.h>

#include "ListadoFixture.h"
#include "support/GranjasAtestadas.h"
#include "support/TextosSeparados.h"

namespace {

// Loads a crowded farm into the fixture's model by running each of its SQL statements, then
// recalculates.
struct Granja : ListadoFixture {
    explicit Granja(const GranjaAtestada& g) {
        PrepararGranja(g, m.id(),
                       [this](const QString& sql, const QVariantList& p) { m.Sql(sql, p); });
        m.Recalcular();
    }
};

TEST(TextosSeparados, EveryListingAndChartOfCrowdedFarms) {
    for (const GranjaAtestada& g : kGranjasAtestadas) {
        Granja f(g);
        for (const FichaInforme& ficha : TablaInformes()) {
            if (ficha.grupo != GrupoInforme::Listado && ficha.grupo != GrupoInforme::Grafico)
                continue;
            // Listings run only in the 3D view. Charts run in both views.
            for (bool vista3D : {true, false}) {
                if (!vista3D && ficha.grupo != GrupoInforme::Grafico) continue;
                const std::string donde =
                    std::string(g.nombre) + ", " + ficha.pdf + (vista3D ? "" : " (flat)");
                SCOPED_TRACE(donde);
                Report fr{QString::fromUtf8(ficha.componente)};
                CargarDiseno(fr, ficha.id);
                InformeContexto c = f.ctx();
                c.Vista3D = vista3D;
                // Each fill must show the report exactly once, which the mostrados counter checks.
                const int antes = f.mostrados;
                ficha.llenar(fr, c);
                ASSERT_EQ(f.mostrados, antes + 1);
                ASSERT_GT(fr.prepared().pageCount(), 0);
                // Both checks read the prepared pages. The count ExpectTextosSeparados returns
                // must exceed 10.
                EXPECT_GT(ExpectTextosSeparados(fr.prepared(), donde), 10);
                ExpectMarcasJuntoASuBarra(fr.prepared(), donde);
            }
        }
    }
}

}  // namespace
