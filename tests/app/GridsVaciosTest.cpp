// Keys typed or pasted into a grid without rows: where the grid may add rows they start one and
// stay in it, where it may not they beep; never does one of them reach another input.
#include <QMap>

#include "GridsHelpers.h"

namespace {

class GridsVacios : public GridsTest {
protected:
    // A script of keys: characters are typed, '\t' is Tab, '\x01' Shift+Tab, '\r' Enter and
    // '\x16' Ctrl+V; pausaMs between keys (0: no event is handled between them).
    static void pulsar(const QString& teclas, int pausaMs = 0) {
        for (QChar c : teclas) {
            if (pausaMs > 0) QTest::qWait(pausaMs);
            switch (c.unicode()) {
                case '\t':
                    QTest::keyClick(foco(), Qt::Key_Tab);
                    break;
                case 0x01:
                    QTest::keyClick(foco(), Qt::Key_Backtab, Qt::ShiftModifier);
                    break;
                case '\r':
                    QTest::keyClick(foco(), Qt::Key_Return);
                    break;
                case 0x16:
                    QTest::keyClick(foco(), Qt::Key_V, Qt::ControlModifier);
                    break;
                default:
                    QTest::keyClick(foco(), c.toLatin1());
            }
        }
        QApplication::processEvents();
    }
    // Leaves the grid without rows of the current model.
    void vaciar(DbGrid* g) {
        const char* sql = g == w->dbgDatosSuplementos
                              ? "DELETE FROM Superficies WHERE SuperficieOcupacion=99"
                          : g == w->dbgCostos     ? "DELETE FROM Costos WHERE CostoTipo='C'"
                          : g == w->dbgEstructura ? "DELETE FROM Costos WHERE CostoTipo='E'"
                          : g == w->dbgVentas     ? "DELETE FROM Haciendas WHERE HaciendaCV='V'"
                          : g == w->dbgCompras    ? "DELETE FROM Haciendas WHERE HaciendaCV='C'"
                          : g == w->dbgHaciendaAv ? "DELETE FROM HacParams"
                          : g == w->dbgCostoRF    ? "UPDATE Superficies SET SuperficieCosto=0"
                                                  : "DELETE FROM Superficies";
        dm().qryCalculo->execute(sql);
        w->ActualizarModelo();
    }
    // Shows the grid's page and clicks inside the grid, where it has no row.
    void entrar(DbGrid* g) {
        celda(g, 0, 0);
        ASSERT_EQ(g->model()->rowCount(), 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->viewport()->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(DbGrid::gridOf(foco()), g);
    }
    // Empties the grid, notes every other input and clicks inside the grid; beeps counted.
    void empezar(DbGrid* g, int columna = 0) {
        vaciar(g);
        g->setSelectedColumn(columna);
        pitidos = 0;
        g->onBeep = [this] { ++pitidos; };
        entradasAntes = entradas();
        datosAntes = datos();
        entrar(g);
    }
    // No other input changed, nothing was said.
    void nadaCambioFuera(DbGrid* g) {
        EXPECT_EQ(entradas(), entradasAntes);
        EXPECT_EQ(datos(), datosAntes);
        EXPECT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
        g->onBeep = nullptr;
        dialogs().clear();
    }
    // Every input of the window outside the grids: its text, by name.
    QMap<QString, QString> entradas() {
        QMap<QString, QString> m;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (!DbGrid::gridOf(e) && !e->objectName().isEmpty()) m[e->objectName()] = e->text();
        for (QComboBox* c : w->findChildren<QComboBox*>())
            if (!DbGrid::gridOf(c) && !c->objectName().isEmpty())
                m[c->objectName()] = c->currentText();
        return m;
    }
    // The model's figures as stored.
    QString datos() {
        return guardado(
                   "SELECT printf('%g|%g|%g|%g|%g|%g', DatoRepConTer, DatoTierra, "
                   "DatoMejoras, DatoPorcPrenez, DatoPorcVtaTer, DatoVidaToros) FROM Datos")
            .toString();
    }

    int pitidos = 0;
    QMap<QString, QString> entradasAntes;
    QString datosAntes;
};

TEST_F(GridsVacios, KeysAndPasteStartARowInAGridThatMayAddRows) {
    struct Caso {
        DbGrid* grilla;
        int columna;  // the grid's current column
        const char* teclas;
        const char* filas;  // SELECT of the grid's rows as text, in the order stored
        QStringList esperadas;
        int pitidos;
    };
    const char* suplementos =
        "SELECT printf('%s|%g|%g', SuperficieNombre, SuperficieSuperficie, "
        "SuperficieRac_Ha_Ano) FROM Superficies WHERE SuperficieOcupacion=99 ORDER BY "
        "SuperficieID";
    const char* costos =
        "SELECT printf('%s|%g|%s', CostoNombre, CostoPrecio, CostoUnidad) FROM Costos WHERE "
        "CostoTipo='C' ORDER BY CostoID";
    const char* estructura =
        "SELECT printf('%s|%g', CostoNombre, CostoPrecio) FROM Costos WHERE CostoTipo='E' "
        "ORDER BY CostoID";
    // A new row of the forage grids is a forage resource of the design page.
    const char* recursos =
        "SELECT printf('%s|%g|%d|%g', SuperficieNombre, SuperficiePrecio, SuperficieOcupacion, "
        "SuperficieSuperficie) FROM Superficies WHERE SuperficieOcupacion<>99 AND "
        "SuperficieNombre NOT IN ('Campo natural', 'Pasturas de alto', 'Pasturas de bajo', "
        "'Verdeos de invierno', 'Verdeos de verano', 'Rastrojos', 'No ganadero') ORDER BY "
        "SuperficieID";
    const Caso casos[] = {
        // As a user enters a first supplement.
        {w->dbgDatosSuplementos, 0, "Maiz\t50\t1000\r", suplementos, {"Maiz|50|1000"}, 0},
        // Shift+Tab on the first cell of the row being typed stays there; the point typed is
        // the decimal comma.
        {w->dbgDatosSuplementos, 0, "Maiz\x01\x01\t12.5\r", suplementos, {"Maiz|12.5|0"}, 0},
        // Tab first: the row starts on its first cell.
        {w->dbgDatosSuplementos, 0, "\tHeno\t7\r", suplementos, {"Heno|7|0"}, 0},
        {w->dbgDatosSuplementos, 0, "\x16\t3\r", suplementos, {"Rollos|3|0"}, 0},
        // The unit takes the pick list only: the figures typed there beep.
        {w->dbgCostos, 0, "Maiz\t50\t1000\r", costos, {"Maiz|50|$/ha"}, 4},
        {w->dbgCostos, 0, "\x16\t8\r", costos, {"Rollos|8|$/ha"}, 0},
        // The first character goes to the current column, under its rules.
        {w->dbgCostos, 1, ".5\r", costos, {"|0.5|$/ha"}, 0},
        {w->dbgCostos, 2, "5", costos, {}, 1},
        // Enter as Tab starts a row; with nothing typed in it, the next Enter drops it.
        {w->dbgCostos, 0, "\r\r", costos, {}, 0},
        // Past the last cell a second row starts, as in a grid with rows.
        {w->dbgEstructura, 0, "Maiz\t50\t1000\r", estructura, {"Maiz|50", "1000|0"}, 0},
        {w->dbgEstructura, 0, "\x16\t8\r", estructura, {"Rollos|8"}, 0},
        // Enter there moves on without storing the new row: leaving the page stores it.
        {w->dbgCostoRF, 0, "Maiz\t50\r", recursos, {"Maiz|50|12|0"}, 0},
        // The months of a resource without area stay locked, in a new row too.
        {w->dbgSuperficieAV, 0, "Maiz\t6\r", recursos, {"Maiz|0|12|0"}, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.grilla->objectName().toStdString() + ": " +
                     QString::fromLatin1(k.teclas).toStdString());
        DbGrid* g = k.grilla;
        QApplication::clipboard()->setText(QStringLiteral("Rollos"));
        empezar(g, k.columna);
        pulsar(QString::fromLatin1(k.teclas));
        EXPECT_EQ(DbGrid::gridOf(foco()), g);
        EXPECT_EQ(pitidos, k.pitidos);
        // What is left pending (the second structure row) is stored as the grid is left.
        w->pgcDatos->setCurrentWidget(w->TabSheet1);
        QApplication::processEvents();
        QStringList filas;
        SqlDataSet q("check", dm().connectionName());
        q.setSql(QString::fromLatin1(k.filas));
        q.open();
        for (; !q.eof(); q.next()) filas << q.fields()[0]->asString();
        EXPECT_EQ(filas, k.esperadas);
        nadaCambioFuera(g);
    }
}

// The forage grid of the design page and the fixed rows of sales, purchases and categories
// take no new row: a character or a paste beeps, Enter does nothing, and the keys stay.
TEST_F(GridsVacios, AGridThatTakesNoRowBeepsAtEveryCharacter) {
    for (DbGrid* g : {w->dbgSuperficie, w->dbgVentas, w->dbgCompras, w->dbgHaciendaAv}) {
        SCOPED_TRACE(g->objectName().toStdString());
        QApplication::clipboard()->setText(QStringLiteral("50"));
        empezar(g);
        pulsar(QStringLiteral("50\r1,5\x16\r"));
        EXPECT_EQ(pitidos, 6);
        EXPECT_EQ(DbGrid::gridOf(foco()), g);
        EXPECT_EQ(g->dataSet()->recordCount(), 0);
        EXPECT_EQ(g->dataSet()->state(), DataSetState::Browse);
        // With no cell to move to, Tab goes on to the next control, as past a last cell.
        pulsar(QStringLiteral("\t"));
        EXPECT_NE(DbGrid::gridOf(foco()), g);
        nadaCambioFuera(g);
    }
}

// The first supplement typed at a user's pace, a key every 60 ms after the click.
TEST_F(GridsVacios, AFirstSupplementTypedAtAUsersPace) {
    DbGrid* g = w->dbgDatosSuplementos;
    empezar(g);
    pulsar(QStringLiteral("Maiz\t50\t1000\r"), 60);
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_EQ(guardado("SELECT printf('%s|%g|%g', SuperficieNombre, SuperficieSuperficie, "
                       "SuperficieRac_Ha_Ano) FROM Superficies WHERE SuperficieOcupacion=99")
                  .toString(),
              "Maiz|50|1000");
    EXPECT_EQ(g->dataSet()->state(), DataSetState::Browse);
    EXPECT_EQ(w->lblSuplementacion->text(), "50 ton");
    EXPECT_EQ(pitidos, 0);
    nadaCambioFuera(g);
}

}  // namespace
