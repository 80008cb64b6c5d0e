// Every grid of the window at 1084 x 681: all its columns whole, and all its rows within reach
// of the mouse.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "ColumnasCortadas.h"
#include "MainWindowFixture.h"
#include "platform/dataset/DataSet.h"
#include "platform/widgets/DbGrid.h"

namespace {

// Clicks the scroll bar's lower end (its down arrow) until it is at the bottom.
void scrollToEndWithTheMouse(QScrollBar* bar) {
    // A point centred across the bar and three pixels above its lower edge, where the down arrow
    // sits in styles that draw one.
    const QPoint low(bar->width() / 2, bar->height() - 3);
    // Capped at 200 clicks so that a bar which never reaches its maximum ends the loop instead of
    // hanging the test; it stops as soon as the value equals the maximum.
    for (int i = 0; i < 200 && bar->value() < bar->maximum(); ++i)
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, low);
}

// The page of pgcDatos that holds the widget, found by ancestry, or nullptr when no page holds it.
QWidget* pageOf(TfrmMain& w, QWidget* widget) {
    for (int i = 0; i < w.pgcDatos->count(); ++i)
        if (w.pgcDatos->widget(i)->isAncestorOf(widget)) return w.pgcDatos->widget(i);
    return nullptr;
}

}  // namespace

TEST(GridsFit, EveryGridShowsAllItsColumnsAndReachesAllItsRows) {
    struct Case {
        const char* what;
        // Each statement runs through qryCalculo; ConectarBase and ActualizarModelo then make the
        // grids read the new rows.
        std::vector<const char*> sql;       // run before the model is made current again
        std::vector<const char*> scrolled;  // the grids whose rows do not fit
    };
    const Case cases[] = {
        {"the first model", {}, {}},
        {"55 production costs, 30 structure costs, 30 costed supplements",
         {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<51) "
          "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, CostoUnidad) "
          "SELECT 1, 'C', 'Insumo ' || i, 1000000 * i, '$/cab' FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<28) "
          "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio) "
          "SELECT 1, 'E', 'Gasto ' || i, 1000000 * i FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<30) "
          "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
          "SuperficieRac_Ha_Ano, SuperficieCosto, SuperficiePrecio, SuperficieOcupacion) "
          "SELECT 1, 'Suplemento ' || i, 1000000 * i, 3, 1, 1000000, 99 FROM n",
          "UPDATE Superficies SET SuperficieCosto=1, SuperficiePrecio=1000000, "
          "SuperficieSuperficie=1000000 WHERE SuperficieOcupacion<>99"},
         {"dbgDatosSuplementos", "dbgCostoRF", "dbgCostos", "dbgEstructura"}},
    };
    for (const Case& c : cases) {
        MainWindowFixture f;
        TfrmMain& w = *f.win;
        // The first case adds nothing, so it measures the grids exactly as the fixture opens them.
        if (!c.sql.empty()) {
            for (const char* sql : c.sql) f.dm->qryCalculo->execute(QString::fromUtf8(sql));
            f.dm->ConectarBase();
            w.ActualizarModelo();
        }
        // Events are processed after the resize so that the layouts have applied the new size
        // before anything is measured.
        w.resize(1084, 681);
        QApplication::processEvents();
        const QList<DbGrid*> grids = w.findChildren<DbGrid*>();
        EXPECT_EQ(grids.size(), 10);
        for (DbGrid* g : grids) {
            const std::string what = std::string(c.what) + ": " + g->objectName().toStdString();
            // A grid on a page that is not current is not visible, so its page is shown first.
            w.pgcDatos->setCurrentWidget(pageOf(w, g));
            QApplication::processEvents();
            ASSERT_TRUE(g->isVisible()) << what;
            EXPECT_EQ(cutColumns(g), QStringList()) << what;
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << what;

            const bool scrolled = std::find(c.scrolled.begin(), c.scrolled.end(),
                                            g->objectName()) != c.scrolled.end();
            const int rows = g->model()->rowCount();
            // A grid needs scrolling exactly when its rows are taller than its viewport; this is
            // an assertion because the steps below assume the case's list is right.
            ASSERT_EQ(g->verticalHeader()->length() > g->viewport()->height(), scrolled) << what;
            EXPECT_EQ(g->verticalScrollBar()->isVisible(), scrolled) << what;
            if (!scrolled) continue;
            g->scrollToTop();
            const QModelIndex lastRow = g->model()->index(rows - 1, 0);
            // Seen from the top, the last row lies outside the viewport, which proves that the bar
            // has something to do.
            EXPECT_FALSE(g->viewport()->rect().contains(g->visualRect(lastRow))) << what;
            // The test scrolls by clicking rather than by setting the bar's value, so it checks
            // that the mouse alone reaches the last row.
            scrollToEndWithTheMouse(g->verticalScrollBar());
            const QRect last = g->visualRect(lastRow);
            EXPECT_TRUE(g->viewport()->rect().contains(last)) << what;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
            // recNo counts from zero, so clicking the last row makes it rows - 1.
            EXPECT_EQ(g->dataSet()->recNo(), rows - 1) << what;
            // The vertical bar takes width from the viewport, so the columns are checked again now
            // that it is shown.
            EXPECT_EQ(cutColumns(g), QStringList()) << what;  // with the bar shown
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << what;
        }
        // The window keeps the requested size, so no grid's content pushed it larger.
        EXPECT_EQ(w.size(), QSize(1084, 681)) << c.what;
        EXPECT_TRUE(f.dialogs.shown.empty()) << c.what;
    }
}
