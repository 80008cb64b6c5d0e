// The model and service-age selectors changed with the keyboard while their lists are closed.
#include <gtest/gtest.h>

#include <QLabel>

#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/PickListCombo.h"

namespace {

void focus(QWidget* w) {
    w->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
}

}  // namespace

// An arrow key on the selector makes the model it shows current at once: the caption, the
// grids, the totals and the edits all belong to it, and what the user types next goes to it.
TEST(SelectorsKeys, AnArrowKeyOnTheModelSelectorSwitchesTheWholeWindow) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.NuevoModelo("Campo chico");
    const int chico = modelos::idDe(f, "Campo chico");
    f.dm->qryCalculo->execute(
        "UPDATE Superficies SET SuperficieSuperficie=300 WHERE SuperficieDatoID=? AND "
        "SuperficieNombre='Campo natural'",
        {chico});
    w.ActualizarModelo();
    ASSERT_EQ(w.lblSupTot->text(), "300 ha");

    focus(w.cmbModelo);
    QTest::keyClick(w.cmbModelo, Qt::Key_Up);
    QTest::qWait(20);
    EXPECT_EQ(w.cmbModelo->currentText(), "Modelo inicial");
    EXPECT_TRUE(w.windowTitle().endsWith(" - Modelo inicial"));
    EXPECT_EQ(f.dm->EstadoDatoID(), 1);
    EXPECT_FALSE(f.dm->tabEstado->isEditing());
    EXPECT_EQ(w.lblSupTot->text(), "1.000 ha");
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 1), "1.000");

    focus(w.edtPorcPrenez);
    w.edtPorcPrenez->selectAll();
    QTest::keyClicks(w.edtPorcPrenez, "70");
    QTest::keyClick(w.edtPorcPrenez, Qt::Key_Tab);
    QTest::qWait(20);
    auto prenez = [&f](int id) {
        return modelos::consulta(f, "SELECT DatoPorcPrenez FROM Datos WHERE DatoID=?", {id})
            ->fields()[0]
            ->asFloat();
    };
    EXPECT_EQ(prenez(1), 70.0);
    EXPECT_EQ(prenez(chico), 85.0);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// The service age chosen with an arrow key is stored, as one chosen in the list.
TEST(SelectorsKeys, AnArrowKeyOnTheServiceAgeStoresIt) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    focus(w.cmbEdadServicio);
    QTest::keyClick(w.cmbEdadServicio, Qt::Key_Down);
    QTest::qWait(20);
    EXPECT_EQ(w.cmbEdadServicio->currentIndex(), 1);
    EXPECT_EQ(modelos::consulta(f, "SELECT DatoEdadServicio FROM Datos WHERE DatoID=1")
                  ->fields()[0]
                  ->asInteger(),
              1);
    EXPECT_FALSE(f.dm->tabDatos->isEditing());
}

// A failure met while the model selector switches models is told under the program's title.
TEST(SelectorsKeys, FailuresOfTheModelSelectorCarryTheProgramsTitle) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.NuevoModelo("Campo chico");
    SqlDataSet exec("exec", f.dm->connectionName());
    exec.execute(
        QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Datos BEGIN SELECT "
                       "RAISE(ABORT, 'falla de prueba'); END"));
    // A change of the current model's row not yet stored: leaving the row stores it.
    f.dm->tabDatos->edit();
    f.dm->tabDatos->fieldByName("DatoTierra")->setAsFloat(5);
    f.dialogs.clear();

    focus(w.cmbModelo);
    QTest::keyClick(w.cmbModelo, Qt::Key_Up);
    QTest::qWait(20);
    ASSERT_FALSE(f.dialogs.shown.empty());
    for (const auto& s : f.dialogs.shown) {
        EXPECT_TRUE(s.text.contains("falla de prueba")) << s.text.toStdString();
        EXPECT_EQ(s.caption, "Tulve");
        EXPECT_EQ(s.icon, Dialogs::Icon::Error);
    }
}
