// The supplement total while the user types and deletes in the supplement grid: after every
// step it is what the full recomputation makes of the rows, whatever the order of the edits
// and however large the figures typed before.
#include "GridsHelpers.h"
#include "data/TotalesCorrientes.h"
#include "model/CalcularTotales.h"

namespace {

class Suplementacion : public GridsTest {
protected:
    void SetUp() override {
        GridsTest::SetUp();
        // One supplement that feeds, one without tons or rations yet.
        for (const auto& [nombre, toneladas, raciones] :
             {std::tuple{"Maíz", 12, 40}, std::tuple{"Sorgo", 0, 0}})
            dm().qryCalculo->execute(
                "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieOcupacion, "
                "SuperficieCosto) VALUES (?, ?, ?, ?, 99, 1)",
                {dm().EstadoDatoID(), QString::fromUtf8(nombre), toneladas, raciones});
        w->ActualizarModelo();
        ASSERT_EQ(w->lblSuplementacion->text(), "12 ton");
    }
    int fila(const char* nombre) {
        DataSet& s = *dm().tabSuplementos;
        const int c = s.fieldByName("SuperficieNombre")->index();
        for (int r = 0; r < s.recordCount(); ++r)
            if (s.valueAt(r, c).toString() == QString::fromUtf8(nombre)) return r;
        return -1;
    }
    // The total as a model switch computes it from the rows.
    float recomputado() {
        TotalesCorrientes t;
        ::CalcularSuplementacion(dm(), t);
        return t.TotalSuplementacion;
    }
};

TEST_F(Suplementacion, TheTotalIsAlwaysWhatTheFullRecomputationGives) {
    enum Columna { Borrar = 0, Toneladas = 1, Raciones = 2 };
    struct Paso {
        const char* que;
        const char* fila;
        Columna columna;
        const char* texto;
        const char* etiqueta;
    };
    const Paso pasos[] = {
        {"tons on a row without rations", "Sorgo", Toneladas, "30", "12 ton"},
        {"a huge figure", "Maíz", Toneladas, "3,4E38", nullptr},
        {"the old figure back", "Maíz", Toneladas, "12", "12 ton"},
        {"its first rations", "Sorgo", Raciones, "40", "42 ton"},
        {"its tons while it feeds", "Sorgo", Toneladas, "50", "62 ton"},
        {"its rations emptied", "Sorgo", Raciones, "", "12 ton"},
        {"rations again", "Sorgo", Raciones, "25", "62 ton"},
        {"rations changed, still feeding", "Sorgo", Raciones, "10", "62 ton"},
        {"rations back to 0", "Sorgo", Raciones, "0", "12 ton"},
        {"tons again without rations", "Sorgo", Toneladas, "20", "12 ton"},
        {"a huge figure on the row that feeds", "Maíz", Toneladas, "3E38", nullptr},
        {"rations on the other row", "Sorgo", Raciones, "5", nullptr},
        {"deleting the row of the huge figure", "Maíz", Borrar, nullptr, "20 ton"},
        {"rations back to 0 on the last row", "Sorgo", Raciones, "0", "0 ton"},
        {"deleting the row without rations", "Sorgo", Borrar, nullptr, "0 ton"},
    };
    DbGrid* g = w->dbgDatosSuplementos;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        const int r = fila(p.fila);
        ASSERT_GE(r, 0);
        if (p.columna == Borrar) {
            celda(g, r, 0);
            dialogs().questionAnswers = {true};
            tecla(Qt::Key_Delete);
            ASSERT_EQ(fila(p.fila), -1);
        } else {
            escribir(g, r, p.columna, QString::fromUtf8(p.texto));
            ASSERT_EQ(dm().tabSuplementos->state(), DataSetState::Browse);  // stored
        }
        if (p.etiqueta) {
            EXPECT_EQ(w->lblSuplementacion->text(), QString::fromUtf8(p.etiqueta));
        }
        const float completo = recomputado();
        EXPECT_EQ(dm().Totales.TotalSuplementacion, completo);
        EXPECT_EQ(w->lblSuplementacion->text(), TextoSuplementacion(completo));
    }
    for (const auto& s : dialogs().shown)
        EXPECT_EQ(s.text, "¿Confirma la eliminación del registro seleccionado?");
}

// A pending edit counts as the stored row will; cancelling it puts the total back.
TEST_F(Suplementacion, APendingEditCountsAsTheStoredRowWillAndACancelPutsItBack) {
    DbGrid* g = w->dbgDatosSuplementos;
    celda(g, fila("Sorgo"), 1);
    teclear("30");
    tecla(Qt::Key_Tab);  // commits the cell; the row stays in edit
    ASSERT_EQ(dm().tabSuplementos->state(), DataSetState::Edit);
    ASSERT_EQ(g->selectedColumn(), 2);
    EXPECT_EQ(w->lblSuplementacion->text(), "12 ton");  // no rations yet
    teclear("40");
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(dm().tabSuplementos->state(), DataSetState::Edit);
    EXPECT_EQ(w->lblSuplementacion->text(), "42 ton");
    tecla(Qt::Key_Escape);
    EXPECT_EQ(dm().tabSuplementos->state(), DataSetState::Browse);
    EXPECT_EQ(w->lblSuplementacion->text(), "12 ton");
    EXPECT_EQ(dm().Totales.TotalSuplementacion, recomputado());
}

}  // namespace
