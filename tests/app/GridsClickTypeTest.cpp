// Typing into a cell of the main window's grids right after clicking it, at a user's pace.
#include "GridsHelpers.h"
#include "support/TypingPace.h"

namespace {

// The first "Superficie ha" (Enter stores the row and closes the cell) and the first
// production cost (Enter stores it and moves to the next cell).
TEST_F(GridsTest, KeysTypedAfterAClickOnTheCurrentCellAreAllStored) {
    struct Case {
        DbGrid* grid;
        int column;
        const char* stored;  // SQL of the figure in the file
    };
    const Case cases[] = {
        {w->dbgSuperficie, 1,
         "SELECT SuperficieSuperficie FROM Superficies WHERE SuperficieNombre='Campo natural'"},
        {w->dbgCostos, 1, "SELECT CostoPrecio FROM Costos WHERE CostoNombre='Sanidad'"},
    };
    for (const Case& k : cases) {
        for (const TypingPace& pace : kTypingPaces) {
            SCOPED_TRACE(k.grid->objectName().toStdString());
            celda(k.grid, 0, k.column);
            const QPoint at = k.grid->visualRect(k.grid->currentIndex()).center();
            clickAndType(k.grid->viewport(), at, pace);
            EXPECT_EQ(guardado(k.stored).toString(), QString::fromLatin1(pace.text)) << pace;
            EXPECT_FALSE(k.grid->isEditorOpen()) << pace;
            EXPECT_EQ(foco(), k.grid) << pace;
        }
    }
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
