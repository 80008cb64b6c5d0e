// An edit shows its display format whenever it has not the keys, whatever command took them
// while a box stood in front of the window.
#include <gtest/gtest.h>

#include <functional>

#include "CajaDelante.h"
#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"

using namespace modelos;

namespace {

void activar(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

TEST(EditsFormato, AnEditKeepsItsDisplayFormatWhateverCommandRanWhileItHadTheKeys) {
    struct Case {
        const char* what;
        std::function<void(MainWindowFixture&)> comando;
        QStringList previos;  // made before, in order
        QString modelo;       // current after the command
        QString otro;         // switched to after it
        bool conservaTeclas;
    };
    const Case cases[] = {
        {"Copiar modelo",
         [](MainWindowFixture& f) {
             f.dialogs.questionAnswers = {true};
             f.win->Copiarmodelo1->trigger();
         },
         {},
         "Modelo inicial",
         "Copia de Modelo inicial",
         false},
        {"Nuevo modelo",
         [](MainWindowFixture& f) {
             f.dialogs.inputAnswers = {QStringLiteral("Otro")};
             f.win->Nuevomodelo1->trigger();
         },
         {},
         "Otro",
         "Modelo inicial",
         false},
        {"Eliminar modelo",
         [](MainWindowFixture& f) {
             f.dialogs.questionAnswers = {true};
             f.win->Eliminarmodelo1->trigger();
         },
         {"Otro", "Borrar"},
         "Otro",
         "Modelo inicial",
         false},
        // The keys stay in the edit: its edit format is right.
        {"Cambiar nombre",
         [](MainWindowFixture& f) {
             f.dialogs.inputAnswers = {QStringLiteral("Renombrado")};
             f.win->Cambiarnombredelmodelo1->trigger();
         },
         {},
         "Renombrado",
         "",
         true},
        {"Recuperar",
         [](MainWindowFixture& f) {
             f.dialogs.questionAnswers = {true, true};
             f.dialogs.fileAnswers = {f.base + "/copia.tulve"};
             f.win->mnuRestore->trigger();
             EXPECT_EQ(f.dialogs.lastText(), "Copia de seguridad recuperada.");
         },
         {},
         "Modelo inicial",
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowFixture f;
        TfrmMain& w = *f.win;
        const QString copia = f.base + "/copia.tulve";
        f.dialogs.fileAnswers = {copia};
        w.mnuBackup->trigger();
        ASSERT_EQ(f.dialogs.lastText(), "Copia de seguridad finalizada.");
        for (const QString& nombre : c.previos) nuevo(f, nombre);
        activar(&w);
        DbEdit* toros = w.edtPorcToros;
        toros->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(toros->text(), "4,0");

        CajaDelante caja;
        f.dialogs.onShow = [&caja] { caja.tomar(); };
        c.comando(f);
        // At once, before the window is active again.
        EXPECT_EQ(toros->text(), c.conservaTeclas ? "4,0" : "4,0 %");
        caja.devolver(&w);
        f.dialogs.onShow = nullptr;
        EXPECT_EQ(w.cmbModelo->text(), c.modelo);

        if (c.conservaTeclas) {
            EXPECT_TRUE(toros->hasFocus());
            EXPECT_EQ(toros->text(), "4,0");
            QTest::keyClick(toros, Qt::Key_Tab);
            EXPECT_EQ(toros->text(), "4,0 %");
            continue;
        }
        EXPECT_TRUE(w.cmbModelo->hasFocus());
        EXPECT_EQ(toros->text(), "4,0 %");

        // It stays so across a model switch and a restore.
        elegir(f, c.otro);
        ASSERT_EQ(w.cmbModelo->text(), c.otro);
        EXPECT_EQ(toros->text(), toros->field()->displayText());
        EXPECT_TRUE(toros->text().endsWith(" %")) << toros->text().toStdString();
        f.dialogs.clear();
        f.dialogs.questionAnswers = {true, true};
        f.dialogs.fileAnswers = {copia};
        w.mnuRestore->trigger();
        ASSERT_EQ(f.dialogs.lastText(), "Copia de seguridad recuperada.");
        EXPECT_EQ(toros->text(), "4,0 %");

        // Entered again, it shows its edit format; left, its display format.
        toros->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(toros->text(), "4,0");
        QTest::keyClick(toros, Qt::Key_Tab);
        EXPECT_EQ(toros->text(), "4,0 %");
    }
}
