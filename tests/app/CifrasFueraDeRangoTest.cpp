// Figures the program cannot read as typed (past single precision, or past 32 bits in a whole
// number) are refused in every grid cell and edit where they can be typed: the message, which
// tells a number too large or too small from a text that is no number, nothing stored, the
// focus stays for the user to correct the text.
#include <QClipboard>

#include "GridsHelpers.h"
#include "platform/widgets/DbEdit.h"

namespace {

QString grande(const char* text) {
    return QStringLiteral("'%1' es un número demasiado grande para el programa").arg(text);
}

QString chico(const char* text) {
    return QStringLiteral("'%1' es un número demasiado pequeño para el programa").arg(text);
}

class FueraDeRango : public GridsTest {
protected:
    // Shows the page that holds the widget, as a click on its tab does.
    void mostrarPagina(QWidget* widget) {
        QWidget* page = widget;
        while (page && page->parentWidget() && page->parentWidget()->parentWidget() != w->pgcDatos)
            page = page->parentWidget();
        w->pgcDatos->setCurrentWidget(page);
        QApplication::processEvents();
    }
};

TEST_F(FueraDeRango, GridCellsRefuseTheFigure) {
    struct Case {
        DbGrid* grid;
        int col;
        const char* text;
        const char* column;  // as stored
        const char* table;
        const char* key;
        QString message;
        bool pegar = false;  // pasted into the open cell instead of typed
    };
    const Case cases[] = {
        {w->dbgVentas, 2, "1E308", "HaciendaPrecio", "Haciendas", "HaciendaID", grande("1E308")},
        {w->dbgVentas, 2, "-1E39", "HaciendaPrecio", "Haciendas", "HaciendaID", grande("-1E39")},
        {w->dbgVentas, 4, "1E39", "HaciendaGastos", "Haciendas", "HaciendaID", grande("1E39")},
        {w->dbgCompras, 2, "1E308", "HaciendaPrecio", "Haciendas", "HaciendaID", grande("1E308")},
        {w->dbgCostos, 1, "1E308", "CostoPrecio", "Costos", "CostoID", grande("1E308")},
        {w->dbgCostos, 1, "1E-50", "CostoPrecio", "Costos", "CostoID", chico("1E-50")},
        // Below single precision's smallest normal figure, though not 0 in it.
        {w->dbgVentas, 2, "1E-40", "HaciendaPrecio", "Haciendas", "HaciendaID", chico("1E-40")},
        {w->dbgCompras, 2, "1E-45", "HaciendaPrecio", "Haciendas", "HaciendaID", chico("1E-45")},
        // Past what even a double holds.
        {w->dbgSuperficie, 1, "1E400", "SuperficieSuperficie", "Superficies", "SuperficieID",
         grande("1E400")},
        {w->dbgEstructura, 1, "-1E308", "CostoPrecio", "Costos", "CostoID", grande("-1E308")},
        {w->dbgSuperficie, 1, "1E39", "SuperficieSuperficie", "Superficies", "SuperficieID",
         grande("1E39")},
        {w->dbgCostos, 1, "-1E39", "CostoPrecio", "Costos", "CostoID", grande("-1E39"), true},
        {w->dbgCostos, 1, "1,1E-38", "CostoPrecio", "Costos", "CostoID", chico("1,1E-38"), true},
        {w->dbgVentas, 1, "99999999999", "HaciendaPeso", "Haciendas", "HaciendaID",
         grande("99999999999")},
        // Cells whose own reading would take the figure otherwise: at its largest, or ignored.
        {w->dbgSuperficie, 2, "99999999999", "SuperficieRac_Ha_Ano", "Superficies", "SuperficieID",
         grande("99999999999")},
        {w->dbgSuperficieAV, 1, "4294967296", "SuperficieOcupacion", "Superficies", "SuperficieID",
         grande("4294967296")},
        // Not a number at all: the message it always had.
        {w->dbgCostos, 1, "1E", "CostoPrecio", "Costos", "CostoID",
         QStringLiteral("'1E' no es un valor numérico válido")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grid->objectName().toStdString() + " " + k.column + " <- " + k.text);
        dialogs().clear();
        celda(k.grid, 0, k.col);
        DataSet* ds = k.grid->dataSet();
        const QString fila = filaActual(ds, k.column, k.table, k.key);
        const QVariant antes = guardado(fila);
        const QVariant enMemoria = campo(ds, k.column).value();
        const QString totales = w->lblSupTot->text() + w->lblSupGan->text();
        if (k.pegar) {
            QApplication::clipboard()->setText(k.text);
            tecla(Qt::Key_F2);
            tecla(Qt::Key_A, Qt::ControlModifier);
            tecla(Qt::Key_V, Qt::ControlModifier);
        } else {
            teclear(k.text);
        }
        ASSERT_TRUE(k.grid->isEditorOpen());
        ASSERT_EQ(qobject_cast<QLineEdit*>(k.grid->cellEditor())->text(), k.text);
        tecla(Qt::Key_Return);
        EXPECT_EQ(dialogs().shown.size(), 1u);
        if (!dialogs().shown.empty()) {
            EXPECT_EQ(dialogs().shown[0].text, k.message);
        }
        EXPECT_EQ(campo(ds, k.column).value(), enMemoria);
        EXPECT_EQ(w->lblSupTot->text() + w->lblSupGan->text(), totales);
        // The user corrects the text where it is.
        EXPECT_TRUE(k.grid->isEditorOpen());
        EXPECT_EQ(foco(), k.grid->cellEditor());
        tecla(Qt::Key_Escape);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(guardado(fila), antes);
    }
}

TEST_F(FueraDeRango, EditsRefuseTheFigure) {
    struct Case {
        DbEdit* edit;
        const char* text;
        const char* column;
        QString message;
        bool pegar = false;
    };
    const Case cases[] = {
        {w->edtTierra, "1E308", "DatoTierra", grande("1E308")},
        {w->edtTierra, "1E39", "DatoTierra", grande("1E39"), true},
        {w->edtTierra, "-1E39", "DatoTierra", grande("-1E39")},
        {w->edtMejoras, "1E39", "DatoMejoras", grande("1E39")},
        {w->edtPorcDTT, "1E308", "DatoPorcDTT", grande("1E308")},
        {w->edtRepConTer, "1E308", "DatoRepConTer", grande("1E308")},
        {w->edtPorcPrenez, "1E-50", "DatoPorcPrenez", chico("1E-50")},
        {w->edtPorcDTT, "1E-45", "DatoPorcDTT", chico("1E-45")},
        {w->edtPorcDTT, "-1E-45", "DatoPorcDTT", chico("-1E-45"), true},
        {w->edtPorcDTT, "1,1E-38", "DatoPorcDTT", chico("1,1E-38")},
        {w->edtMejoras, "1E-999", "DatoMejoras", chico("1E-999")},
        {w->edtPorcVtaTer, "-1E308", "DatoPorcVtaTer", grande("-1E308")},
        {w->edtVidaToros, "99999999999", "DatoVidaToros", grande("99999999999")},
    };
    const QString fila =
        QStringLiteral("SELECT %1 FROM Datos WHERE DatoID=") + QString::number(dm().EstadoDatoID());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edit->objectName().toStdString() + " <- " + k.text);
        dialogs().clear();
        mostrarPagina(k.edit);
        const QVariant antes = guardado(fila.arg(k.column));
        k.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return k.edit->hasFocus(); }));
        k.edit->selectAll();
        if (k.pegar) {
            QApplication::clipboard()->setText(k.text);
            QTest::keyClick(k.edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(k.edit, k.text);
        }
        ASSERT_EQ(k.edit->text(), k.text);
        QTest::keyClick(k.edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(dialogs().shown.size(), 1u);
        if (!dialogs().shown.empty()) {
            EXPECT_EQ(dialogs().shown[0].text, k.message);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return k.edit->hasFocus(); }));
        EXPECT_EQ(k.edit->text(), k.text);  // left for the user to correct
        EXPECT_EQ(guardado(fila.arg(k.column)), antes);
        QTest::keyClick(k.edit, Qt::Key_Escape);  // back to the stored figure
        QTest::keyClick(k.edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(guardado(fila.arg(k.column)), antes);
    }
}

// The largest figures single precision holds, and percentages past 100 or below 0, are still
// figures: stored as typed.
TEST_F(FueraDeRango, FiguresSinglePrecisionHoldsAreStoredAsTyped) {
    const QString fila =
        QStringLiteral("SELECT %1 FROM Datos WHERE DatoID=") + QString::number(dm().EstadoDatoID());
    const struct {
        DbEdit* edit;
        const char* text;
        const char* column;
        double stored;
    } cases[] = {
        {w->edtTierra, "3,4E38", "DatoTierra", 3.4e38},
        {w->edtPorcDTT, "150", "DatoPorcDTT", 150},
        {w->edtPorcDTT, "-20", "DatoPorcDTT", -20},
        {w->edtPorcDTT, "78", "DatoPorcDTT", 78},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        mostrarPagina(k.edit);
        k.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return k.edit->hasFocus(); }));
        k.edit->selectAll();
        QTest::keyClicks(k.edit, k.text);
        QTest::keyClick(k.edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(guardado(fila.arg(k.column)).toDouble(), k.stored);
    }
    celda(w->dbgVentas, 0, 2);
    teclear("-3,4e38");
    tecla(Qt::Key_Return);
    EXPECT_EQ(guardado("SELECT HaciendaPrecio FROM Haciendas WHERE HaciendaID=" +
                       campo(dm().tabVentas, "HaciendaID").asString())
                  .toDouble(),
              -3.4e38);
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
