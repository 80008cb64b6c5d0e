// The grids' own rules: deletion keys and questions, silver cells and locked keys, signs,
// pick-list columns, purchase weights, fixed rows, the category grid and the comparison list.
#include <QImage>

#include "FirstDatabase.h"
#include "GridsHelpers.h"

namespace {

// Exact text of the deletion question; each test that presses Delete compares the shown dialog
// against it.
const QString kPregunta = QStringLiteral("¿Confirma la eliminación del registro seleccionado?");

// Adds helpers that read the stored database and sample painted pixels, so rules can be checked by
// what was saved and what is drawn, not only by grid state.
class Reglas : public GridsTest {
protected:
    // Runs the query through guardado and takes the first value as an int. A NULL result becomes 0
    // through QVariant::toInt.
    int contar(const QString& sql) { return guardado(sql).toInt(); }
    // Sums the rows of the four tables the grids write to, so one number shows that no row was
    // added or removed anywhere. The check further down expects 7 + 6 + 7 + 9 = 29.
    int todasLasFilas() {
        return contar(
            "SELECT (SELECT COUNT(*) FROM Superficies) + (SELECT COUNT(*) FROM Costos) + "
            "(SELECT COUNT(*) FROM Haciendas) + (SELECT COUNT(*) FROM HacParams)");
    }
    // The background painted in a cell (the cursor stands elsewhere).
    QColor fondo(DbGrid* g, int row, int col) {
        // The cell must be scrolled into view first; otherwise its visualRect lies outside the
        // grabbed viewport image.
        g->scrollTo(g->model()->index(row, col));
        const QRect r = g->visualRect(g->model()->index(row, col));
        const QImage img = g->viewport()->grab().toImage();
        // Samples two pixels right of the cell's left edge, at mid-height.
        return img.pixelColor(r.left() + 2, r.center().y());
    }
    bool plateada(DbGrid* g, int row, int col) {
        // Only an exact RGB match of 192,192,192 counts as silver; any other shade reads as not
        // silver.
        return fondo(g, row, col) == QColor(192, 192, 192);
    }
};

TEST_F(Reglas, CtrlDeleteNeverDeletesNorAsks) {
    const int antes = todasLasFilas();
    for (DbGrid* g :
         {w->dbgSuperficie, w->dbgDatosSuplementos, w->dbgVentas, w->dbgCompras, w->dbgCostoRF,
          w->dbgCostos, w->dbgEstructura, w->dbgModelos, w->dbgHaciendaAv, w->dbgSuperficieAV}) {
        SCOPED_TRACE(g->objectName().toStdString());
        // 1 % columnCount() picks column 1, or column 0 for a grid with a single column (1 % 1 =
        // 0).
        celda(g, 0, 1 % g->model()->columnCount());
        const int rows = g->model()->rowCount();
        tecla(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(g->model()->rowCount(), rows);
        // Also from an open cell editor.
        if (g->openEditor()) {
            tecla(Qt::Key_Delete, Qt::ControlModifier);
            tecla(Qt::Key_Escape);
        }
        EXPECT_EQ(g->model()->rowCount(), rows);
    }
    // Compares the whole database, so a deletion through a dataset other than the grid's own would
    // also fail the test.
    EXPECT_EQ(todasLasFilas(), antes);
    EXPECT_TRUE(dialogs().shown.empty());
}

// Each case names the grid, the modifiers, whether a question is expected and the answer queued
// for it.
TEST_F(Reglas, DeleteKeysInTheCostGrids) {
    struct Case {
        DbGrid* grid;
        Qt::KeyboardModifiers mods;
        bool pregunta;
        bool si;
    };
    // Shift+Delete in dbgCostos neither asks nor deletes (0 subtracted below), while in
    // dbgEstructura it asks like a plain Delete.
    const Case cases[] = {
        {w->dbgCostos, Qt::NoModifier, true, false},
        {w->dbgCostos, Qt::NoModifier, true, true},
        {w->dbgCostos, Qt::ShiftModifier, false, true},
        {w->dbgEstructura, Qt::NoModifier, true, true},
        {w->dbgEstructura, Qt::ShiftModifier, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grid->objectName().toStdString() + (k.mods ? " shift" : "") +
                     (k.si ? " yes" : " no"));
        dialogs().clear();
        // The queued answer is consumed by the question dialog, if one is shown.
        dialogs().questionAnswers = {k.si};
        celda(k.grid, 0, 1);
        const int antes = contar("SELECT COUNT(*) FROM Costos");
        tecla(Qt::Key_Delete, k.mods);
        if (k.pregunta) {
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].text, kPregunta);
            EXPECT_EQ(dialogs().shown[0].caption, "Borrar registro");
            EXPECT_EQ(dialogs().shown[0].icon, Dialogs::Icon::Question);
        } else {
            EXPECT_TRUE(dialogs().shown.empty());
        }
        // The Costos count drops by one only when the question was shown and answered yes. For
        // {dbgCostos, no modifier, true, false} the count stays at antes.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM Costos"), antes - (k.pregunta && k.si ? 1 : 0));
        // After a deletion the view must not keep a stale row: its row count has to match the
        // dataset's record count.
        EXPECT_EQ(k.grid->model()->rowCount(), k.grid->dataSet()->recordCount());
        // In the Shift case no dialog consumes the answer, so it is cleared here rather than left
        // for the next case.
        dialogs().questionAnswers.clear();
    }
}

// F2 opens the text editor and Home puts the caret at the start. Delete then shows the question,
// and the row is kept while the character after the caret is removed.
TEST_F(Reglas, DeleteWhileTypingADescriptionAsksAndThenDeletesACharacter) {
    celda(w->dbgCostos, 0, 0);
    tecla(Qt::Key_F2);
    auto* le = qobject_cast<QLineEdit*>(w->dbgCostos->cellEditor());
    ASSERT_NE(le, nullptr);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_Delete);  // answered No
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, kPregunta);
    EXPECT_EQ(le->text(), "anidad");
    EXPECT_EQ(dm().tabCostos->recordCount(), 4);
}

// Two supplement rows are written straight to the table with 12 and 18 tons; ActualizarModelo
// rereads them, giving 12 + 18 = 30 ton.
TEST_F(Reglas, SupplementDeletionUpdatesTheLabelBeforeTheRowGoes) {
    for (int tons : {12, 18})
        dm().qryCalculo->execute(
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
            "SuperficieRac_Ha_Ano, SuperficieOcupacion, SuperficieCosto) VALUES (?, ?, ?, 10000, "
            "99, 1)",
            {dm().EstadoDatoID(), QStringLiteral("S%1").arg(tons), tons});
    w->ActualizarModelo();
    ASSERT_EQ(w->lblSuplementacion->text(), "30 ton");
    const QString receptividad = w->lblReceptividad->text();

    QString alBorrar;
    // Records the label at the first reset of the supplements dataset. The label must already read
    // 18 ton (30 − 12) at that moment, not afterwards.
    QObject::connect(dm().tabSuplementos, &DataSet::dataReset, w, [&] {
        if (alBorrar.isEmpty()) alBorrar = w->lblSuplementacion->text();
    });
    celda(w->dbgDatosSuplementos, 0, 1);
    dialogs().questionAnswers = {true};
    tecla(Qt::Key_Delete);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, kPregunta);
    EXPECT_EQ(alBorrar, "18 ton");
    EXPECT_EQ(w->lblSuplementacion->text(), "18 ton");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Superficies WHERE SuperficieOcupacion=99"), 1);
    EXPECT_EQ(w->dbgDatosSuplementos->cellText(0, 0), "S18");
    EXPECT_NE(w->lblReceptividad->text(), receptividad);  // recalculated
}

TEST_F(Reglas, ZeroAreaRowsAreSilverAndLocked) {
    DbGrid* g = w->dbgSuperficie;  // row 1: "Pasturas de alto", no area
    celda(g, 0, 0);
    EXPECT_TRUE(plateada(g, 1, 2));
    EXPECT_TRUE(plateada(g, 1, 3));
    EXPECT_FALSE(plateada(g, 1, 1));
    EXPECT_FALSE(plateada(g, 0, 2));
    celda(w->dbgSuperficieAV, 0, 0);
    // In the advanced grid, row 1 has no area, so all four columns from 1 to 4 are expected
    // silver.
    for (int col : {1, 2, 3, 4}) EXPECT_TRUE(plateada(w->dbgSuperficieAV, 1, col)) << col;
    EXPECT_FALSE(plateada(w->dbgSuperficieAV, 0, 1));

    // Typing in a locked cell does nothing, Enter included.
    for (int col : {1, 2, 4}) {
        celda(w->dbgSuperficieAV, 1, col);
        teclear(" 5");
        tecla(Qt::Key_Return);
        EXPECT_FALSE(w->dbgSuperficieAV->isEditorOpen()) << col;
    }
    EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Browse);
    for (int col : {2, 3}) {
        celda(g, 1, col);
        teclear("5");
        tecla(Qt::Key_Return);
        EXPECT_FALSE(g->isEditorOpen());
    }
    EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Browse);
    EXPECT_EQ(contar("SELECT SuperficieRac_Ha_Ano FROM Superficies WHERE "
                     "SuperficieNombre='Pasturas de alto'"),
              0);

    // With an area stored the cells open and lose the silver.
    escribir(g, 1, 1, "200");
    // Once row 1 has an area of 200, its rations cell opens, and 50 is stored where 0 stayed
    // before.
    escribir(g, 1, 2, "50");
    EXPECT_EQ(contar("SELECT SuperficieRac_Ha_Ano FROM Superficies WHERE "
                     "SuperficieNombre='Pasturas de alto'"),
              50);
    celda(g, 0, 0);
    EXPECT_FALSE(plateada(g, 1, 2));
    EXPECT_FALSE(plateada(g, 1, 3));

    // A supplement without tons: its rations cell, by its own amount.
    dm().qryCalculo->execute(
        "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieOcupacion) "
        "VALUES (?, 'Heno', 99)",
        {dm().EstadoDatoID()});
    // The inserted "Heno" row has no tons, so only its rations column is silver, and typing there
    // opens nothing and shows no dialog.
    w->ActualizarModelo();
    celda(w->dbgDatosSuplementos, 0, 0);
    EXPECT_TRUE(plateada(w->dbgDatosSuplementos, 0, 2));
    celda(w->dbgDatosSuplementos, 0, 2);
    teclear("5");
    EXPECT_FALSE(w->dbgDatosSuplementos->isEditorOpen());
    EXPECT_TRUE(dialogs().shown.empty());
}

// A sign typed into the real column is refused without opening an editor. The whole-number column
// takes "-" as the start of its text.
TEST_F(Reglas, SignsAndDecimalPoint) {
    DbGrid* g = w->dbgSuperficie;
    celda(g, 0, 1);  // "Superficie ha": real
    teclear("-+");
    EXPECT_FALSE(g->isEditorOpen());
    celda(g, 0, 2);  // "Raciones/ha/año": whole number
    teclear("-");
    ASSERT_TRUE(g->isEditorOpen());
    EXPECT_EQ(qobject_cast<QLineEdit*>(g->cellEditor())->text(), "-");
    tecla(Qt::Key_Escape);
    // Two Escapes leave no edit pending before the cases below.
    tecla(Qt::Key_Escape);

    // A point becomes the decimal comma in the real columns of every grid.
    struct Case {
        DbGrid* grid;
        int row, col;
        const char* field;
    };
    const Case cases[] = {
        {w->dbgVentas, 0, 2, "HaciendaPrecio"},
        {w->dbgCostos, 0, 1, "CostoPrecio"},
        {w->dbgEstructura, 0, 1, "CostoPrecio"},
        {w->dbgHaciendaAv, 0, 2, "HacParamEV"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        celda(k.grid, k.row, k.col);
        teclear("2.5");
        EXPECT_EQ(qobject_cast<QLineEdit*>(k.grid->cellEditor())->text(), "2,5");
        tecla(Qt::Key_Return);  // stores the row (some grids then move on)
        // 2.5 is exact in binary, so the exact double comparison holds.
        EXPECT_EQ(k.grid->valueAt(k.row, k.field).toDouble(), 2.5);
    }
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(Reglas, UnitColumnsTakeThePickListOnly) {
    struct Case {
        DbGrid* grid;
        int col;
        const char* field;
        const char* antes;
        const char* despues;  // the next item of the list
        const char* tabla;
    };
    const Case cases[] = {
        {w->dbgVentas, 3, "HaciendaUnidad", "$/kg", "$/cab", "Haciendas"},
        {w->dbgCompras, 3, "HaciendaUnidad", "$/cab", "$/kg", "Haciendas"},
        {w->dbgCostos, 2, "CostoUnidad", "$/cab", "$/vie", "Costos"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grid->objectName().toStdString());
        // Counts refused keys through the grid's beep hook: '$', 'x' and Backspace make 3, with
        // the editor closed and the value unchanged.
        int pitidos = 0;  // every key refused aloud
        k.grid->onBeep = [&] { ++pitidos; };
        celda(k.grid, 0, k.col);
        teclear("$x");
        tecla(Qt::Key_Backspace);
        EXPECT_FALSE(k.grid->isEditorOpen());
        EXPECT_EQ(campo(k.grid->dataSet(), k.field).asString(), k.antes);
        EXPECT_EQ(pitidos, 3);
        tecla(Qt::Key_F2);
        auto* cb = qobject_cast<QComboBox*>(k.grid->cellEditor());
        ASSERT_NE(cb, nullptr);
        // Inside the open combo box, typing does not change the item and beeps once more, bringing
        // the count to 4.
        teclear("$");
        EXPECT_EQ(cb->currentText(), k.antes);
        EXPECT_EQ(pitidos, 4);
        // The hook is cleared because its lambda captures the local counter, which ends with this
        // iteration.
        k.grid->onBeep = nullptr;
        // Alt+Down opens the popup (waited for up to 1 s); Down and Return pick the next item of
        // the list.
        tecla(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cb->view()->isVisible(); }, 1000));
        QTest::keyClick(cb->view(), Qt::Key_Down);
        QTest::keyClick(cb->view(), Qt::Key_Return);
        tecla(Qt::Key_Return);  // stores the row
        EXPECT_EQ(k.grid->valueAt(0, k.field).toString(), k.despues);
        EXPECT_EQ(k.grid->dataSet()->state(), DataSetState::Browse);
    }
    // Sales and purchases each changed their "Toros" row, so two rows hold one of the two units.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Haciendas WHERE HaciendaCategoria='Toros' AND "
                     "HaciendaUnidad IN ('$/cab', '$/kg')"),
              2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Costos WHERE CostoUnidad='$/vie'"), 2);
}

TEST_F(Reglas, PurchaseWeightOfTheBullsOnlySaleWeightsAlways) {
    // Setting DatoCompraVac gives the purchase grid a second row; the assertion below checks that
    // there are 2.
    dm().qryCalculo->execute("UPDATE Datos SET DatoCompraVac=5");
    w->ActualizarModelo();
    ASSERT_EQ(dm().tabCompras->recordCount(), 2);
    celda(w->dbgCompras, 1, 1);  // "Vaquillonas reposición"
    const int pesoVaq = campo(dm().tabCompras, "HaciendaPeso").asInteger();
    teclear("3");
    // The heifers' purchase weight is locked: the digit opens no editor and the stored weight is
    // unchanged.
    EXPECT_FALSE(w->dbgCompras->isEditorOpen());
    EXPECT_EQ(campo(dm().tabCompras, "HaciendaPeso").asInteger(), pesoVaq);

    escribir(w->dbgCompras, 0, 1, "650");  // "Toros"
    EXPECT_EQ(contar("SELECT HaciendaPeso FROM Haciendas WHERE HaciendaCV='C' AND "
                     "HaciendaCategoria='Toros'"),
              650);

    // Every sale row takes its weight, wherever the purchase rows stand.
    celda(w->dbgCompras, 1, 0);
    escribir(w->dbgVentas, 2, 1, "300");  // "Vaquillonas"
    EXPECT_EQ(contar("SELECT HaciendaPeso FROM Haciendas WHERE HaciendaCV='V' AND "
                     "HaciendaCategoria='Vaquillonas'"),
              300);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(Reglas, SalePurchaseAndCategoryGridsNeverGainARow) {
    for (DbGrid* g : {w->dbgVentas, w->dbgCompras, w->dbgHaciendaAv}) {
        SCOPED_TRACE(g->objectName().toStdString());
        const int rows = g->dataSet()->recordCount();
        // Down on the last row and Insert must both leave the dataset in Browse with the same row
        // count.
        celda(g, rows - 1, 1);
        tecla(Qt::Key_Down);
        EXPECT_EQ(g->dataSet()->state(), DataSetState::Browse);
        EXPECT_EQ(g->model()->rowCount(), rows);
        tecla(Qt::Key_Insert);
        EXPECT_EQ(g->model()->rowCount(), rows);
    }
    EXPECT_EQ(todasLasFilas(), 7 + 6 + 7 + 9);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(Reglas, CategoryFiguresReachTheIndicatorsOnEnter) {
    DbGrid* g = w->dbgHaciendaAv;  // row 1: "Vacas con cría", 400 kg
    const QString carga = w->lblCarga->text();
    celda(g, 1, 1);
    teclear("600");
    // Down stores the figure without recalculating the indicators; only Enter on a figure column
    // refreshes lblCarga.
    tecla(Qt::Key_Down);  // stored, not yet read by the indicators
    EXPECT_EQ(contar("SELECT HacParamPeso FROM HacParams WHERE HacParamCategoria='VACCC'"), 600);
    EXPECT_EQ(w->lblCarga->text(), carga);
    celda(g, 1, 0);
    tecla(Qt::Key_Return);  // the name column: nothing
    tecla(Qt::Key_Escape);
    EXPECT_EQ(w->lblCarga->text(), carga);
    celda(g, 1, 1);
    tecla(Qt::Key_Return);
    EXPECT_NE(w->lblCarga->text(), carga);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(Reglas, CategoryFiguresPastWhatTheProgramReadsAreRefused) {
    DbGrid* g = w->dbgHaciendaAv;  // row 1: "Vacas con cría"
    const QString fila = "FROM HacParams WHERE HacParamCategoria='VACCC'";
    // Both stored figures are captured before the cases, so each refused text can be shown to
    // leave them untouched.
    const QVariant ev = guardado("SELECT HacParamEV " + fila);
    const QVariant peso = guardado("SELECT HacParamPeso " + fila);
    struct Case {
        int col;
        const char* text;
        const char* message;
    };
    // Column 2 is checked against single-precision limits: 4e38 in either sign is too large and
    // 1E-45 too small. Column 1 refuses 1E308 as an integer.
    const Case cases[] = {
        {2, "1E308", "'1E308' es un número demasiado grande para el programa"},
        {2, "-4e38", "'-4e38' es un número demasiado grande para el programa"},
        {2, "1E-45", "'1E-45' es un número demasiado pequeño para el programa"},
        {1, "1E308", "'1E308' no es un valor entero válido"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        dialogs().clear();
        celda(g, 1, k.col);
        tecla(Qt::Key_F2);
        auto* le = qobject_cast<QLineEdit*>(g->cellEditor());
        ASSERT_NE(le, nullptr);
        // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand as if the
        // user had typed.
        le->setText(k.text);
        emit le->textEdited(le->text());
        tecla(Qt::Key_Return);
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].text, k.message);
        EXPECT_TRUE(g->isEditorOpen());  // the user corrects the text
        tecla(Qt::Key_Escape);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(guardado("SELECT HacParamEV " + fila), ev);
        EXPECT_EQ(guardado("SELECT HacParamPeso " + fila), peso);
    }
    // The largest single-precision figures are still figures.
    celda(g, 1, 2);
    tecla(Qt::Key_F2);
    auto* le = qobject_cast<QLineEdit*>(g->cellEditor());
    ASSERT_NE(le, nullptr);
    le->setText("3e38");
    emit le->textEdited(le->text());
    tecla(Qt::Key_Return);
    // 3e38 lies under the single-precision maximum (about 3.4e38), so it is stored and no message
    // is shown.
    EXPECT_EQ(guardado("SELECT HacParamEV " + fila).toDouble(), 3e38);
}

TEST_F(Reglas, AtMostThreeModelsForTheComparison) {
    // The models are added directly in the file, so the query must be requeried before the grid
    // shows them.
    for (const char* name : {"B", "C", "D"}) AgregarModeloPorDefecto(f->dbFile(), name);
    dm().qryModelos->requery();
    DbGrid* g = w->dbgModelos;
    ASSERT_EQ(g->model()->rowCount(), 4);
    // Space toggles the selection of each row in turn. The fourth is refused with one message, and
    // rows 0 to 2 stay selected.
    for (int row = 0; row < 4; ++row) {
        celda(g, row, 0);
        tecla(Qt::Key_Space);
    }
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, "Seleccione como máximo tres modelos para la comparación.");
    EXPECT_EQ(g->selectedRows(), (QList<int>{0, 1, 2}));
}

}  // namespace
