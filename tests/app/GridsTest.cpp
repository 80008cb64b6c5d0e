// The forage and supplement grids of the design and advanced pages: what typing in their
// cells does to the rows, the running totals and their labels.
#include "GridsHelpers.h"

namespace {

enum { Nombre, Superficie, RacAno, RacDia };  // dbgSuperficie
enum { AvNombre, AvMeses };                   // dbgSuperficieAV

// Row 0 of the first model: "Campo natural", 1000 ha, 100 rations a year, 12 months.
TEST_F(GridsTest, AreaOfAForageResource) {
    struct Case {
        const char* text;
        const char* total;
        const char* ganadera;
        int racAno;
    };
    const Case cases[] = {{"500", "500 ha", "500 ha", 100}, {"0", "0 ha", "0 ha", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        escribir(w->dbgSuperficie, 0, Superficie, k.text);
        EXPECT_EQ(w->lblSupTot->text(), k.total);
        EXPECT_EQ(w->lblSupGan->text(), k.ganadera);
        EXPECT_EQ(guardado("SELECT SuperficieRac_Ha_Ano FROM Superficies WHERE "
                           "SuperficieNombre='Campo natural'")
                      .toInt(),
                  k.racAno);
        // Enter stored the row and the design page was recalculated from it.
        EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Browse);
        EXPECT_EQ(guardado("SELECT SuperficieSuperficie FROM Superficies WHERE "
                           "SuperficieNombre='Campo natural'")
                      .toString(),
                  k.text);
        escribir(w->dbgSuperficie, 0, Superficie, "1000");
        escribir(w->dbgSuperficie, 0, RacAno, "100");
    }
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(GridsTest, MonthsGrazed) {
    struct Case {
        const char* text;
        const char* ganadera;
        int meses;
    };
    const Case cases[] = {
        {"6", "500 ha", 6}, {"13", "1.000 ha", 12}, {"-1", "1.000 ha", 12}, {"", "1.000 ha", 12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        escribir(w->dbgSuperficieAV, 0, AvMeses, k.text);
        EXPECT_EQ(w->lblSupGan->text(), k.ganadera);
        EXPECT_EQ(w->lblSupTot->text(), "1.000 ha");
        EXPECT_EQ(campo(dm().tabSuperficie, "SuperficieOcupacion").asInteger(), k.meses);
        escribir(w->dbgSuperficieAV, 0, AvMeses, "12");
    }
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(GridsTest, RationsStartAndStopFeeding) {
    DataSet* sup = dm().tabSuperficie;
    escribir(w->dbgSuperficie, 0, RacAno, "0");
    EXPECT_EQ(w->lblSupGan->text(), "0 ha");
    EXPECT_EQ(w->lblSupTot->text(), "1.000 ha");
    escribir(w->dbgSuperficie, 0, RacAno, "100");
    EXPECT_EQ(w->lblSupGan->text(), "1.000 ha");
    EXPECT_NEAR(campo(sup, "SuperficieRac_Ha_Dia").asFloat(), 0.27397, 5e-6);
    EXPECT_EQ(w->dbgSuperficie->cellText(0, RacDia), "0,27");
    escribir(w->dbgSuperficie, 0, RacAno, "0");
    EXPECT_EQ(w->lblSupGan->text(), "0 ha");

    // Half a ration a day (typed with a point) over 12 months: 182.5 a year, halves to even.
    escribir(w->dbgSuperficie, 0, RacDia, "0.5");
    EXPECT_EQ(campo(sup, "SuperficieRac_Ha_Dia").asFloat(), 0.5);
    EXPECT_EQ(campo(sup, "SuperficieRac_Ha_Ano").asInteger(), 182);
    EXPECT_EQ(w->lblSupGan->text(), "1.000 ha");
    EXPECT_EQ(guardado("SELECT SuperficieRac_Ha_Ano FROM Superficies WHERE "
                       "SuperficieNombre='Campo natural'")
                  .toInt(),
              182);
}

TEST_F(GridsTest, TextThatIsNotANumberIsRefusedAndChangesNothing) {
    // The editor takes a pasted text as it stands; the handler refuses it before any change.
    celda(w->dbgSuperficie, 0, Superficie);
    tecla(Qt::Key_F2);
    auto* le = qobject_cast<QLineEdit*>(w->dbgSuperficie->cellEditor());
    ASSERT_NE(le, nullptr);
    le->setText("12,5,5");
    emit le->textEdited(le->text());
    tecla(Qt::Key_Return);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, "'12,5,5' no es un valor numérico válido");
    EXPECT_EQ(w->lblSupTot->text(), "1.000 ha");
    EXPECT_EQ(campo(dm().tabSuperficie, "SuperficieSuperficie").asFloat(), 1000);
    EXPECT_TRUE(w->dbgSuperficie->isEditorOpen());  // the user corrects the text
}

// An edit abandoned after its cells were committed leaves no trace in the totals.
TEST_F(GridsTest, CancelledEditRestoresTheTotals) {
    celda(w->dbgSuperficie, 0, Superficie);
    teclear("400");
    tecla(Qt::Key_Tab);  // commits the cell; the row stays in edit
    EXPECT_EQ(w->lblSupTot->text(), "400 ha");
    ASSERT_EQ(dm().tabSuperficie->state(), DataSetState::Edit);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(dm().tabSuperficie->state(), DataSetState::Browse);
    EXPECT_EQ(w->lblSupTot->text(), "1.000 ha");
    EXPECT_EQ(w->lblSupGan->text(), "1.000 ha");
    EXPECT_EQ(dm().Totales.SuperficieTotal, 1000);
}

TEST_F(GridsTest, NewSupplementRow) {
    DbGrid* g = w->dbgDatosSuplementos;
    DataSet* s = dm().tabSuplementos;
    ASSERT_EQ(s->recordCount(), 0);
    celda(g, 0, 0);
    g->setSelectedColumn(2);
    tecla(Qt::Key_Down);  // an empty grid gains its first row
    ASSERT_EQ(s->state(), DataSetState::Insert);
    EXPECT_TRUE(campo(s, "SuperficieCosto").asBoolean());
    EXPECT_EQ(campo(s, "SuperficieOcupacion").asInteger(), 99);
    EXPECT_EQ(campo(s, "SuperficieDatoID").asInteger(), dm().EstadoDatoID());
    QApplication::processEvents();
    EXPECT_EQ(g->selectedColumn(), 0);

    teclear("Sorgo");
    tecla(Qt::Key_Tab);
    teclear("1,5");
    tecla(Qt::Key_Return);
    EXPECT_EQ(s->state(), DataSetState::Browse);
    EXPECT_EQ(campo(s, "SuperficieSuperficie").asFloat(), 1.5);
    // No rations per ton yet: the row feeds nothing and its tons do not count.
    EXPECT_EQ(dm().Totales.TotalSuplementacion, 0.0f);
    EXPECT_EQ(w->lblSuplementacion->text(), "0 ton");
    EXPECT_EQ(guardado("SELECT SuperficieOcupacion FROM Superficies WHERE SuperficieNombre='Sorgo'")
                  .toInt(),
              99);

    // Rations per ton make its tons count; then tons 0 clear them and take the tons off.
    escribir(g, 0, 2, "40");
    EXPECT_EQ(campo(s, "SuperficieRac_Ha_Ano").asInteger(), 40);
    EXPECT_EQ(dm().Totales.TotalSuplementacion, 1.5f);
    EXPECT_EQ(w->lblSuplementacion->text(), "2 ton");
    escribir(g, 0, 1, "0");
    EXPECT_EQ(dm().Totales.TotalSuplementacion, 0.0f);
    EXPECT_EQ(campo(s, "SuperficieRac_Ha_Ano").asInteger(), 0);
    EXPECT_EQ(w->lblSuplementacion->text(), "0 ton");
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
