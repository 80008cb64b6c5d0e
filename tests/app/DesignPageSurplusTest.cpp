// The surplus sale edits disappear while the user moves into them.
#include <gtest/gtest.h>

#include <QLabel>

#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"

// Weaning typed as 0, then a click on "Venta al destete": the recalculation that leaving the
// weaning runs hides the sale edits, the one just clicked included. It finishes undisturbed.
TEST(DesignPageSurplus, ClickingASaleEditThatTheRecalculationHidesIsNoFailure) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.edtPorcDTT->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.edtPorcDTT->hasFocus(); }));
    w.edtPorcDTT->selectAll();
    QTest::keyClicks(w.edtPorcDTT, "0");
    QTest::mouseClick(w.edtPorcVtaTer, Qt::LeftButton);
    QTest::qWait(20);

    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
    EXPECT_EQ(w.lblExcedente->text(), "No hay excedente");
    EXPECT_TRUE(w.edtPorcVtaTer->isHidden());
    // The whole recalculation ran: the breeding females of a herd without weaned calves.
    EXPECT_EQ(w.lblVVEntorados->text(), "174 cab");
    EXPECT_FALSE(f.dm->tabDatos->isEditing());
    EXPECT_NE(QApplication::focusWidget(), w.edtPorcVtaTer);
}

// When the surplus goes, its sale controls go but the page keeps its shape.
TEST(DesignPageSurplus, HidingTheSaleControlsMovesNothingElse) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    QWidget* grupo = w.lblExcedente->parentWidget();
    QApplication::processEvents();
    const QRect antesGrupo = grupo->geometry();
    const QRect antesPrenez = w.edtPorcPrenez->geometry();

    w.edtPorcDTT->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.edtPorcDTT->hasFocus(); }));
    w.edtPorcDTT->selectAll();
    QTest::keyClicks(w.edtPorcDTT, "0");
    QTest::keyClick(w.edtPorcDTT, Qt::Key_Tab);
    QTest::qWait(20);
    ASSERT_TRUE(w.edtPorcVtaVaq->isHidden());
    EXPECT_EQ(grupo->geometry(), antesGrupo);
    EXPECT_EQ(w.edtPorcPrenez->geometry(), antesPrenez);
}

// A model that weans no calf shows none marked, not the figure of the model shown before it.
TEST(DesignPageSurplus, CalvesMarkedBelongToTheModelShown) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    modelos::nuevo(f, "Sin destete");
    f.dm->qryCalculo->execute("UPDATE Datos SET DatoPorcDTT=0 WHERE DatoID=?",
                              {modelos::idDe(f, "Sin destete")});
    modelos::elegir(f, "Modelo inicial");
    ASSERT_EQ(w.lblMarcados->text(), "182 cab");
    modelos::elegir(f, "Sin destete");
    EXPECT_EQ(w.lblMarcados->text(), "0 cab");
}
