// Program start: per-user folders, the start sequence, the caption and the Enter rule.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "app/CarpetasUsuario.h"
#include "app/Producto.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/PickListCombo.h"

// After a normal start on the first database no dialog is shown, the caption ends with the current
// model's name, and the figures use the comma as decimal mark and the point for thousands.
TEST(Start, FirstDatabaseShowsTheFirstModel) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(w.windowTitle(), kDominioWeb + " - Tulve v1.0 - Modelo inicial");
    EXPECT_EQ(w.pgcDatos->currentWidget(), w.tbsOferta);
    EXPECT_EQ(QApplication::focusWidget(), w.cmbModelo);
    EXPECT_EQ(w.edtPorcPrenez->text(), "85,0 %");
    EXPECT_EQ(w.edtMortandad->text(), "2,5 %");
    EXPECT_EQ(w.edtAReponer->text(), "29,5 %");  // stored by the first recalculation
    EXPECT_EQ(w.cmbEdadServicio->currentText(), "15 meses");
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 0), "Campo natural");
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 1), "1.000");
}

// SCOPED_TRACE names each label by its object name, so a failure says which indicator differs and
// not only which text.
TEST(Start, IndicatorsOfTheFirstDatabase) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    const std::pair<QLabel*, const char*> expected[] = {
        {w.lblSupTot, "1.000 ha"},      {w.lblSupGan, "1.000 ha"},
        {w.lblSuplementacion, "0 ton"}, {w.lblReceptividad, "0,27 EV/ha"},
        {w.lblVVEntorados, "233 cab"},  {w.lblMarcados, "182 cab"},
        {w.lblCarga, "113 kg/ha"},      {w.lblExistencia, "0,36 cab/ha"},
        {w.lblValExc, "29,7%"},
    };
    for (const auto& [label, text] : expected) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
    // The share of sales edit is not hidden with the first database.
    EXPECT_FALSE(w.edtPorcVtaTer->isHidden());
}

// MainWindowFixture(false) starts without a database file: the per-user folders are made all the
// same, and the missing file is told once, under the program's title.
TEST(Start, MakesTheFoldersAndReportsAMissingDatabase) {
    MainWindowFixture f(false);
    for (const char* sub : {"/TULVE", "/TULVE/TEMP", "/TULVE/DB"})
        EXPECT_TRUE(QDir(f.base + sub).exists()) << sub;
    // Both folders keep a trailing slash, so they can be joined to a file name by appending it.
    EXPECT_EQ(f.win->DirDatos, f.base + "/TULVE/DB/");
    EXPECT_EQ(f.win->DirTemporal, f.base + "/TULVE/TEMP/");
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown[0].text.contains("tulve.mdb"));
    EXPECT_EQ(f.dialogs.shown[0].caption, "Tulve");
    // The window stays usable, empty, with its design caption and initial indicators.
    EXPECT_EQ(f.win->windowTitle(), kDominioWeb + " - Tulve");
    EXPECT_EQ(f.win->edtPorcPrenez->text(), "");
    EXPECT_EQ(f.win->lblSupTot->text(), "—");  // no figure that no model produced
    // The start reports the missing file but does not create it.
    EXPECT_FALSE(QFile::exists(f.dbFile()));
}

// A plain file where the TULVE folder goes blocks it and the two folders inside it, so
// CrearCarpetasUsuario tells three failures: system, temporary and data, in that order.
TEST(Start, FolderThatCannotBeMadeIsReported) {
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/TULVE");  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedDialogs dialogs;
    CrearCarpetasUsuario(dir.path(), dialogs, "Tulve");
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text,
              "No es posible crear el directorio del sistema. \nRevise los permisos del usuario "
              "y vuelva a intenter.");
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("No es posible crear el directorio temporal. "));
    EXPECT_TRUE(dialogs.shown[2].text.startsWith("No es posible crear el directorio de datos. "));
}

// Return in an edit moves the focus along the tab order, here to edtPorcDTT, and leaving the edit
// stores the figure.
TEST(Start, EnterMovesAlongTheTabOrderAndRecalculates) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.edtPorcPrenez->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.edtPorcPrenez->hasFocus(); }));
    w.edtPorcPrenez->selectAll();
    QTest::keyClicks(w.edtPorcPrenez, "95");
    QTest::keyClick(w.edtPorcPrenez, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.edtPorcDTT->hasFocus(); }));
    // Leaving the edit stored the figure through the recalculation.
    EXPECT_EQ(w.edtPorcPrenez->text(), "95,0 %");
    // The stored value is read through a separate data set on the window's connection, so it comes
    // from the table and not from the edit.
    SqlDataSet check("check", f.dm->connectionName());
    check.setSql("SELECT DatoPorcPrenez FROM Datos");
    check.open();
    EXPECT_EQ(check.fieldByName("DatoPorcPrenez")->asFloat(), 95.0);
}

// Return in a grid keeps the focus inside it. The focus may be on the cell editor, so gridOf maps
// the focused widget to its grid.
TEST(Start, EnterInAGridStaysInTheGrid) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.dbgSuperficie->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.dbgSuperficie->hasFocus(); }));
    QTest::keyClick(w.dbgSuperficie, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(DbGrid::gridOf(QApplication::focusWidget()), nullptr);
}
