// A start that found no database file, and the restore that brings one.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/archive/ZipArchive.h"
#include "platform/widgets/DbEdit.h"
#include "support/CatalogoInformes.h"

namespace {

void tipear(DbEdit* e, const char* texto) {
    e->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }));
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
    QTest::qWait(20);
}

}  // namespace

// Without a database the commands that need one say so in words the user reads.
TEST(SinBase, CommandsThatNeedTheDatabaseSaySoInSpanish) {
    MainWindowFixture f(false);
    TfrmMain& w = *f.win;
    f.dialogs.clear();
    f.dialogs.inputAnswers.push_back(QString("Nuevo"));
    w.Nuevomodelo1->trigger();
    f.dialogs.questionAnswers.push_back(true);
    w.Copiarmodelo1->trigger();
    w.pgcDatos->setCurrentWidget(w.tbsEconomicos);
    QApplication::processEvents();
    int errores = 0;
    for (const auto& s : f.dialogs.shown) {
        if (s.icon != Dialogs::Icon::Error) continue;
        ++errores;
        EXPECT_EQ(s.text, "No hay una base de datos abierta.");
    }
    EXPECT_EQ(errores, 3);
}

// Without a database no report of zeros opens: every result button says why.
TEST(SinBase, ResultButtonsSaySoInsteadOfAReportOfZeros) {
    MainWindowFixture f(false);
    TfrmMain& w = *f.win;
    int mostrados = 0;
    w.MostrarInforme = [&](Report&) { ++mostrados; };
    w.MostrarPreparado = [&](Report&) { ++mostrados; };
    for (const InformeEsperado& e :
         InformesDe({GrupoInforme::Listado, GrupoInforme::Grafico, GrupoInforme::Completo})) {
        SCOPED_TRACE(e.boton);
        f.dialogs.clear();
        w.boton(e.id)->click();
        ASSERT_FALSE(f.dialogs.shown.empty());
        EXPECT_EQ(f.dialogs.lastText(), "No hay una base de datos abierta.");
    }
    EXPECT_EQ(mostrados, 0);
    EXPECT_FALSE(w.GenerandoInformeCompleto);
}

// After the restore the window works as after a normal start: a figure typed recalculates.
TEST(SinBase, TheRestoredDatabaseRecalculatesAsAfterAStart) {
    QTemporaryDir origen;
    CrearBaseInicial(origen.filePath("tulve.mdb"));
    ASSERT_TRUE(ZipArchive::writeSingleFile(origen.filePath("c.tulve"), "tulve.mdb",
                                            origen.filePath("tulve.mdb")));
    MainWindowFixture f(false);
    TfrmMain& w = *f.win;
    f.dialogs.questionAnswers = {true, true};
    f.dialogs.fileAnswers.push_back(origen.filePath("c.tulve"));
    w.mnuRestore->trigger();
    ASSERT_EQ(f.dialogs.lastText(), "Copia de seguridad recuperada.");
    ASSERT_EQ(w.lblVVEntorados->text(), "233 cab");

    tipear(w.edtPorcDTT, "0");
    EXPECT_EQ(w.lblExcedente->text(), "No hay excedente");
    EXPECT_NE(w.lblVVEntorados->text(), "233 cab");
}
