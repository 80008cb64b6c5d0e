// The total and livestock areas while the user types, pastes and cancels in the forage grids:
// after every step they are what the full recomputation makes of the rows, however large the
// figures typed before.
#include "GridsHelpers.h"
#include "data/TotalesCorrientes.h"
#include "model/CalcularTotales.h"

namespace {

// Column numbers of dbgSuperficie. Meses is not one of them: it marks the months column, which the
// loop maps to column 1 of dbgSuperficieAV.
enum Columna { Superficie = 1, RacAno = 2, RacDia = 3, Meses = 101 };

// Changes three forage rows straight in SQL, then has the window reload the model, and checks the
// totals it starts from.
class Superficies : public GridsTest {
protected:
    // 1.530 ha of which 1.515 ha feed: 1000 + 300 + 200 ha all year, 30 ha for 6 months.
    void SetUp() override {
        GridsTest::SetUp();
        for (const auto& [nombre, area, raciones] :
             {std::tuple{"Pasturas de alto", 300, 200}, std::tuple{"Pasturas de bajo", 200, 150},
              std::tuple{"Verdeos de invierno", 30, 400}})
            dm().qryCalculo->execute(
                "UPDATE Superficies SET SuperficieSuperficie=?, SuperficieRac_Ha_Ano=? WHERE "
                "SuperficieNombre=?",
                {area, raciones, QString::fromUtf8(nombre)});
        // The rows were changed behind the window's back; the two assertions check that the reload
        // shows the new totals.
        w->ActualizarModelo();
        ASSERT_EQ(w->lblSupTot->text(), "1.530 ha");
        ASSERT_EQ(w->lblSupGan->text(), "1.515 ha");
    }
    // The totals as a model switch computes them from the rows.
    TotalesCorrientes recomputados() {
        // CalcularSuperficies fills a fresh TotalesCorrientes from the stored rows, apart from the
        // running totals kept in dm().Totales. Comparing the two after each step catches any
        // drift.
        TotalesCorrientes t;
        ::CalcularSuperficies(dm(), t);
        return t;
    }
};

TEST_F(Superficies, TheTotalsAreAlwaysWhatTheFullRecomputationGives) {
    enum Modo { Teclear, Pegar, Cancelar };
    struct Paso {
        const char* que;
        const char* fila;
        Columna columna;
        const char* texto;
        Modo modo;
        const char* total;  // nullptr: too long to write here
        const char* ganadera;
    };
    // The steps run in order, each on the rows the last one left. Putting 300 and 1000 back after
    // huge figures must give exactly 1.530 ha. The livestock figures follow the rows: with 24 ha
    // over 6 months, 1500 + 24×6/12 = 1512 ha; over 3 months, 1506 ha; with the rations of the 200
    // ha row deleted, 1306 ha.
    const Paso pasos[] = {
        {"a big typo", "Pasturas de alto", Superficie, "200000000", Teclear, "200.001.216 ha",
         "200.001.200 ha"},
        {"the old figure back", "Pasturas de alto", Superficie, "300", Teclear, "1.530 ha",
         "1.515 ha"},
        {"a bigger one pasted", "Campo natural", Superficie, "1000000000", Pegar,
         "1.000.000.512 ha", "1.000.000.512 ha"},
        {"its old figure back", "Campo natural", Superficie, "1000", Teclear, "1.530 ha",
         "1.515 ha"},
        {"the largest figure", "Verdeos de invierno", Superficie, "3,4E38", Teclear, nullptr,
         nullptr},
        {"a small one after it", "Verdeos de invierno", Superficie, "24", Teclear, "1.524 ha",
         "1.512 ha"},
        {"the largest figure, cancelled", "Pasturas de bajo", Superficie, "3,4E38", Cancelar,
         "1.524 ha", "1.512 ha"},
        {"again, left in place", "Verdeos de invierno", Superficie, "3,4E38", Teclear, nullptr,
         nullptr},
        {"fewer months on that row", "Verdeos de invierno", Meses, "3", Teclear, nullptr, nullptr},
        {"a small area again", "Verdeos de invierno", Superficie, "24", Teclear, "1.524 ha",
         "1.506 ha"},
        {"rations deleted", "Pasturas de bajo", RacAno, "", Teclear, "1.524 ha", "1.306 ha"},
        {"a huge area that feeds nothing", "Pasturas de bajo", Superficie, "3E38", Teclear, nullptr,
         "1.306 ha"},
        {"its rations per day", "Pasturas de bajo", RacDia, "0,5", Teclear, nullptr, nullptr},
        {"its rations deleted again", "Pasturas de bajo", RacAno, "", Teclear, nullptr, "1.306 ha"},
        {"its area back", "Pasturas de bajo", Superficie, "200", Teclear, "1.524 ha", "1.306 ha"},
        {"more months, cancelled", "Campo natural", Meses, "6", Cancelar, "1.524 ha", "1.306 ha"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        // Month steps go to the second grid; every other step uses its enum value as the column of
        // dbgSuperficie.
        DbGrid* g = p.columna == Meses ? w->dbgSuperficieAV : w->dbgSuperficie;
        const int col = p.columna == Meses ? 1 : p.columna;
        const int r = fila(dm().tabSuperficie, "SuperficieNombre", p.fila);
        ASSERT_GE(r, 0);
        const QString texto = QString::fromUtf8(p.texto);
        if (p.modo == Teclear) {
            escribir(g, r, col, texto);
        } else {
            celda(g, r, col);
            if (p.modo == Pegar) {
                pegar(g, texto);
                // Return stores the pasted cell and its row.
                tecla(Qt::Key_Return);
            } else {
                teclear(texto);
                // Escape then has to cancel a row that holds the typed figure. The expected labels
                // repeat those of the step before.
                tecla(Qt::Key_Tab);  // commits the cell; the row stays in edit
                ASSERT_EQ(dm().tabSuperficie->state(), DataSetState::Edit);
                tecla(Qt::Key_Escape);
            }
        }
        // Each mode leaves the row stored or cancelled, with no dialog, even for the largest
        // figures.
        ASSERT_EQ(dm().tabSuperficie->state(), DataSetState::Browse);
        ASSERT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
        // Steps whose text is too long to write here skip only the literal check; the
        // recomputation below still applies.
        if (p.total) {
            EXPECT_EQ(w->lblSupTot->text(), p.total);
        }
        if (p.ganadera) {
            EXPECT_EQ(w->lblSupGan->text(), p.ganadera);
        }
        // The labels are compared with the formatting of the recomputed totals, so even the
        // figures left out of the table are checked.
        const TotalesCorrientes completo = recomputados();
        EXPECT_EQ(dm().Totales.SuperficieTotal, completo.SuperficieTotal);
        EXPECT_EQ(dm().Totales.SuperficieGanadera, completo.SuperficieGanadera);
        EXPECT_EQ(w->lblSupTot->text(), TextoSupTot(completo.SuperficieTotal));
        EXPECT_EQ(w->lblSupGan->text(), TextoSupGan(completo.SuperficieGanadera));
    }
}

}  // namespace
