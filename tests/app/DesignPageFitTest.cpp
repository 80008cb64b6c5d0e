// The design page at the window's design size: every grid shows all its columns.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include "ColumnasCortadas.h"
#include "MainWindowFixture.h"
#include "platform/widgets/DbGrid.h"

// Each case gets a new fixture, so one case's changes to the database never reach the next case.
TEST(DesignPageFit, EveryGridShowsAllItsColumnsAtTheDesignSize) {
    struct Case {
        const char* what;
        const char* sql;  // run before the model is made current again
    };
    const Case cases[] = {
        {"the first model", nullptr},
        {"a huge area", "UPDATE Superficies SET SuperficieSuperficie=1e12"},
        {"a huge supplement and long names",
         "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
         "SuperficieRac_Ha_Ano, SuperficieOcupacion) SELECT DatoID, "
         "'Un suplemento de nombre muy largo que no cabe', 1e12, 3, 99 FROM Datos"},
    };
    for (const Case& c : cases) {
        MainWindowFixture f;
        TfrmMain& w = *f.win;
        // The statement runs first. Then the base is connected again and the model is made
        // current, so the grids read the changed rows and not the cached ones.
        if (c.sql) {
            f.dm->qryCalculo->execute(QString::fromUtf8(c.sql));
            f.dm->ConectarBase();
            w.ActualizarModelo();
        }
        // 1084 × 681 is the design size. The check at the end makes sure the window did not widen
        // past 1084 to fit its grids.
        w.resize(1084, 681);
        w.pgcDatos->setCurrentWidget(w.tbsOferta);
        // Lets the resize and page change lay out before any column or scroll bar is measured.
        QApplication::processEvents();
        for (DbGrid* g : {w.dbgSuperficie, w.dbgDatosSuplementos}) {
            EXPECT_EQ(cutColumns(g), QStringList())
                << c.what << ": " << g->objectName().toStdString();
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << c.what;
        }
        // The indicators stay inside the window.
        for (QLabel* l : {w.lblSupTot, w.lblSuplementacion, w.lblMarcados}) {
            // The label's rectangle, in window coordinates, must lie wholly inside the window's
            // own rectangle.
            const QRect r(l->mapTo(&w, QPoint(0, 0)), l->size());
            EXPECT_TRUE(w.rect().contains(r)) << c.what << ": " << l->objectName().toStdString();
        }
        EXPECT_LE(w.width(), 1084) << c.what;
    }
}
