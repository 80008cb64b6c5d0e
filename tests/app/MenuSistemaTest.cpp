// The menu "Sistema" through the window: backup and restore bring the window up to date.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "MainWindowFixture.h"
#include "app/Producto.h"

TEST(MenuSistema, RestoreShowsTheRestoredModel) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    const QString copia = f.base + "/copia.tulve";
    f.dialogs.fileAnswers = {copia};
    w.mnuBackup->trigger();
    ASSERT_TRUE(QFile::exists(copia));
    EXPECT_EQ(f.dialogs.lastText(), "Copia de seguridad finalizada.");

    // The working database changes after the backup...
    f.dm->qryCalculo->execute(
        "UPDATE Superficies SET SuperficieSuperficie=2500 "
        "WHERE SuperficieNombre='Campo natural'");
    f.dm->qryCalculo->execute("UPDATE Datos SET DatoModeloNombre='Cambiado'");
    f.dm->ConectarBase();
    w.ActualizarModelo();
    ASSERT_EQ(w.lblSupTot->text(), "2.500 ha");

    // ...and the restore brings back the saved figures, on screen too.
    f.dialogs.clear();
    f.dialogs.questionAnswers = {true, true};
    f.dialogs.fileAnswers = {copia};
    w.mnuRestore->trigger();
    EXPECT_EQ(f.dialogs.lastText(), "Copia de seguridad recuperada.");
    EXPECT_EQ(w.lblSupTot->text(), "1.000 ha");
    EXPECT_EQ(w.lblReceptividad->text(), "0,27 EV/ha");
    EXPECT_EQ(w.windowTitle(), kDominioWeb + " - Tulve - Modelo inicial");
    EXPECT_TRUE(QFile::exists(f.base + "/TULVE/DB/tulve.mdb.bak"));
}

TEST(MenuSistema, HelpWithoutTheManualSaysSo) {
    MainWindowFixture f;
    // The test program's folder holds no manual.
    f.win->Ayuda1->trigger();
    ASSERT_FALSE(f.dialogs.shown.empty());
    EXPECT_EQ(
        f.dialogs.lastText(),
        QStringLiteral("Hay un error de instalación, no se encontró el archivo del manual de uso"));
    EXPECT_EQ(f.dialogs.shown.back().caption, "Error");
}
