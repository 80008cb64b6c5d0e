// New rows in the grids that gain rows: one in which nothing was typed is never stored, however
// it ends; one in which something was typed is; keyboard entry stores one row per row typed.
#include <functional>

#include "GridsHelpers.h"

namespace {

class FilasNuevas : public GridsTest {
protected:
    // A supplement already there, so that every grid has a row above the new one.
    void SetUp() override {
        GridsTest::SetUp();
        dm().qryCalculo->execute(
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
            "SuperficieRac_Ha_Ano, SuperficieOcupacion, SuperficieCosto) VALUES (?, 'Maíz', 12, "
            "40, 99, 1)",
            {dm().EstadoDatoID()});
        w->ActualizarModelo();
    }
    // The rows of the grid's kind in the file.
    int guardadas(DbGrid* g) {
        const char* sql = g == w->dbgDatosSuplementos
                              ? "SELECT COUNT(*) FROM Superficies WHERE SuperficieOcupacion=99"
                          : g == w->dbgSuperficieAV
                              ? "SELECT COUNT(*) FROM Superficies WHERE SuperficieOcupacion<>99"
                          : g == w->dbgCostos ? "SELECT COUNT(*) FROM Costos WHERE CostoTipo='C'"
                                              : "SELECT COUNT(*) FROM Costos WHERE CostoTipo='E'";
        return guardado(sql).toInt();
    }
    int sinDescripcion() {
        return guardado(
                   "SELECT (SELECT COUNT(*) FROM Costos WHERE COALESCE(CostoNombre, '')='') "
                   "+ (SELECT COUNT(*) FROM Superficies WHERE "
                   "COALESCE(SuperficieNombre, '')='')")
            .toInt();
    }
    // The focus to the next control of the page, outside the grid.
    void salir(DbGrid* g) {
        QWidget* x = g;
        do {
            x = x->nextInFocusChain();
        } while (x != g && (DbGrid::gridOf(x) == g || !x->isVisible() || !x->isEnabled() ||
                            !(x->focusPolicy() & Qt::TabFocus)));
        ASSERT_NE(x, g);
        x->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return x->hasFocus(); }, 1000));
        QApplication::processEvents();
    }
    void clic(DbGrid* g, int row, int col) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->visualRect(g->model()->index(row, col)).center());
        QApplication::processEvents();
    }
};

TEST_F(FilasNuevas, AnEmptyNewRowIsNeverStoredATypedOneIs) {
    struct Final {
        const char* como;
        std::function<void(DbGrid*)> terminar;
        bool pendiente = false;  // a typed row stays pending
    };
    const Final finales[] = {
        {"Enter, three times",
         [](DbGrid*) {
             for (int i = 0; i < 3; ++i) tecla(Qt::Key_Return);
         }},
        {"Down", [](DbGrid*) { tecla(Qt::Key_Down); }},
        {"Up", [](DbGrid*) { tecla(Qt::Key_Up); }},
        {"Tab through the row",
         [](DbGrid* g) {
             for (int c = 0; c < g->model()->columnCount(); ++c) tecla(Qt::Key_Tab);
         }},
        {"Shift+Tab", [](DbGrid*) { tecla(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"leaving the grid", [this](DbGrid* g) { salir(g); }, true},
        {"a click on another row", [this](DbGrid* g) { clic(g, 0, 1); }},
    };
    ASSERT_EQ(sinDescripcion(), 0);
    for (DbGrid* g : {w->dbgDatosSuplementos, w->dbgCostos, w->dbgEstructura, w->dbgSuperficieAV}) {
        for (const Final& fin : finales) {
            for (bool escrita : {false, true}) {
                SCOPED_TRACE(g->objectName().toStdString() + ", " + fin.como +
                             (escrita ? ", typed" : ", nothing typed"));
                const int antes = guardadas(g);
                celda(g, g->model()->rowCount() - 1, 0);
                tecla(Qt::Key_Down);
                ASSERT_EQ(g->dataSet()->state(), DataSetState::Insert);
                ASSERT_EQ(g->selectedColumn(), 0);
                if (escrita) teclear("Nuevo");
                fin.terminar(g);
                const bool guardada = escrita && !fin.pendiente;
                EXPECT_EQ(guardadas(g), antes + (guardada ? 1 : 0));
                EXPECT_EQ(sinDescripcion(), 0);
                // Whatever is left pending goes or stays as the grid is left; a typed row left
                // pending is stored when the page changes.
                if (foco() && DbGrid::gridOf(foco()) == g) salir(g);
                if (escrita && fin.pendiente) {
                    EXPECT_EQ(g->dataSet()->state(), DataSetState::Insert);
                    EXPECT_EQ(g->dataSet()->fieldByName(g->columns()[0].fieldName)->asString(),
                              "Nuevo");
                    w->pgcDatos->setCurrentWidget(w->TabSheet1);
                    QApplication::processEvents();
                }
                EXPECT_EQ(g->dataSet()->state(), DataSetState::Browse);
                EXPECT_EQ(guardadas(g), antes + (escrita ? 1 : 0));
                EXPECT_EQ(g->model()->rowCount(), g->dataSet()->recordCount());
                // Nothing but a description was typed: the totals stay.
                EXPECT_EQ(w->lblSupTot->text(), "1.000 ha");
                EXPECT_EQ(w->lblSuplementacion->text(), "12 ton");
                EXPECT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
                dialogs().clear();
                // The next case starts from the same rows (blank ones included, were any stored).
                dm().qryCalculo->execute(
                    "DELETE FROM Costos WHERE COALESCE(CostoNombre, '') IN ('', 'Nuevo')");
                dm().qryCalculo->execute(
                    "DELETE FROM Superficies WHERE "
                    "COALESCE(SuperficieNombre, '') IN ('', 'Nuevo')");
                w->ActualizarModelo();
            }
        }
    }
}

// Description, Tab, figures, Enter, Down, the next description: one stored row per row typed,
// their figures in the totals and the design page recalculated from them.
TEST_F(FilasNuevas, KeyboardEntryStoresOneRowPerRowTyped) {
    struct Entrada {
        DbGrid* grilla;
        std::vector<const char*> cifras;  // the cells after the description, Tab between them
        bool otroEnter;                   // Enter moves on to the unit: a second one goes on
        const char* suplementacion;
        const char* tabla;
    };
    const Entrada entradas[] = {
        {w->dbgEstructura,
         {"12"},
         false,
         "12 ton",
         "Costos WHERE CostoTipo='E' AND CostoPrecio=12"},
        {w->dbgCostos, {"12"}, true, "12 ton", "Costos WHERE CostoTipo='C' AND CostoPrecio=12"},
        {w->dbgDatosSuplementos,
         {"10", "10000"},
         false,
         "52 ton",
         "Superficies WHERE SuperficieSuperficie=10 AND SuperficieRac_Ha_Ano=10000"},
    };
    constexpr int kFilas = 4;
    for (const Entrada& e : entradas) {
        DbGrid* g = e.grilla;
        SCOPED_TRACE(g->objectName().toStdString());
        int pitidos = 0;
        g->onBeep = [&] { ++pitidos; };
        const int antes = guardadas(g);
        const QString receptividad = w->lblReceptividad->text();
        celda(g, g->model()->rowCount() - 1, 0);
        tecla(Qt::Key_Down);
        for (int i = 0; i < kFilas; ++i) {
            ASSERT_EQ(g->selectedColumn(), 0);
            teclear(QStringLiteral("Item%1").arg(i));
            for (const char* c : e.cifras) {
                tecla(Qt::Key_Tab);
                teclear(QString::fromLatin1(c));
            }
            tecla(Qt::Key_Return);
            if (e.otroEnter) tecla(Qt::Key_Return);
            tecla(Qt::Key_Down);
        }
        salir(g);
        EXPECT_EQ(guardadas(g), antes + kFilas);
        EXPECT_EQ(
            guardado(QStringLiteral("SELECT COUNT(*) FROM %1 AND %2 LIKE 'Item_'")
                         .arg(QString::fromUtf8(e.tabla),
                              g->dataSet()->fieldByName(g->columns()[0].fieldName)->fieldName()))
                .toInt(),
            kFilas);
        EXPECT_EQ(sinDescripcion(), 0);
        EXPECT_EQ(pitidos, 0);
        EXPECT_EQ(w->lblSuplementacion->text(), e.suplementacion);
        if (g == w->dbgDatosSuplementos) {
            EXPECT_NE(w->lblReceptividad->text(), receptividad);
        }
        EXPECT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
        g->onBeep = nullptr;
    }
}

// In the production costs Enter moves on to the unit, which takes the pick list only: what is
// typed there is refused aloud, and the empty new row below is stored by no key.
TEST_F(FilasNuevas, TypingIntoTheUnitOfANewCostBeepsAndStoresNothing) {
    DbGrid* g = w->dbgCostos;
    int pitidos = 0;
    g->onBeep = [&] { ++pitidos; };
    const int antes = guardadas(g);
    celda(g, g->model()->rowCount() - 1, 0);
    tecla(Qt::Key_Down);
    teclear("Item0");
    tecla(Qt::Key_Tab);
    teclear("12");
    tecla(Qt::Key_Return);
    ASSERT_EQ(g->selectedColumnName(), "CostoUnidad");
    tecla(Qt::Key_Down);
    ASSERT_EQ(g->dataSet()->state(), DataSetState::Insert);
    teclear("Item1");
    tecla(Qt::Key_Tab);
    teclear("12");
    EXPECT_EQ(pitidos, 7);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(pitidos, 7);
    salir(g);
    EXPECT_EQ(guardadas(g), antes + 1);
    EXPECT_EQ(sinDescripcion(), 0);
    EXPECT_EQ(g->model()->rowCount(), antes + 1);
    g->onBeep = nullptr;
}

}  // namespace
