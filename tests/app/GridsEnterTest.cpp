// Enter in a grid whose rows the recalculation reads again.
#include "GridsHelpers.h"

namespace {

enum { Peso = 1 };

// Storing the bulls' purchase row recalculates, and the recalculation reads the purchase rows
// again: Enter still closes the cell, as in every other grid, instead of opening it anew.
TEST_F(GridsTest, EnterInThePurchasesGridStoresAndClosesTheCell) {
    escribir(w->dbgCompras, 0, Peso, "700");
    EXPECT_FALSE(w->dbgCompras->isEditorOpen());
    EXPECT_EQ(foco(), w->dbgCompras);
    EXPECT_EQ(dm().tabCompras->state(), DataSetState::Browse);
    EXPECT_EQ(guardado("SELECT HaciendaPeso FROM Haciendas WHERE HaciendaCV='C' AND "
                       "HaciendaCategoria='Toros' AND HaciendaDatoID=1")
                  .toInt(),
              700);
    // A second Enter opens the cell again.
    tecla(Qt::Key_Return);
    EXPECT_TRUE(w->dbgCompras->isEditorOpen());
}

}  // namespace
