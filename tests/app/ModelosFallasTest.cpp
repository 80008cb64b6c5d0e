// A failure half-way through a command of the menu "Modelos" leaves the file as it was, the
// window showing it, and the failure's text on screen.
#include <gtest/gtest.h>

#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"

using namespace modelos;

TEST(ModelosFallas, AFailureHalfWayLeavesTheFileAsItWas) {
    struct Case {
        const char* comando;
        const char* disparo;  // the statement that fails, as a trigger
    };
    const Case cases[] = {
        // After the Datos row and three of the four detail copies.
        {"copiar", "BEFORE INSERT ON Superficies"},
        // After the Datos row and every detail row but the categories.
        {"nuevo", "BEFORE INSERT ON HacParams"},
        // After every row, when the new model is made current.
        {"nuevo", "BEFORE UPDATE ON Estado"},
        // After the detail rows are gone, when the model's row goes.
        {"eliminar", "BEFORE DELETE ON Datos"},
        // After the model's rows are gone, when another model is made current.
        {"eliminar", "BEFORE UPDATE ON Estado"},
        {"renombrar", "BEFORE UPDATE ON Datos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.comando) + " / " + c.disparo);
        MainWindowFixture f;
        TfrmMain& w = *f.win;
        nuevo(f, "Segundo");
        const int actual = f.dm->EstadoDatoID();
        const QString titulo = w.windowTitle();
        SqlDataSet exec("exec", f.dm->connectionName());
        exec.execute(QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, "
                                    "'falla de prueba'); END")
                         .arg(c.disparo));
        const QStringList antes = volcado(f);
        f.dialogs.clear();

        const QString comando = c.comando;
        if (comando == "copiar") {
            f.dialogs.questionAnswers = {true};
            w.Copiarmodelo1->trigger();
        } else if (comando == "nuevo") {
            nuevo(f, "Tercero");
        } else if (comando == "eliminar") {
            f.dialogs.questionAnswers = {true};
            w.Eliminarmodelo1->trigger();
        } else {
            f.dialogs.inputAnswers = {"Otro nombre"};
            w.Cambiarnombredelmodelo1->trigger();
        }

        ASSERT_FALSE(f.dialogs.shown.empty());
        const auto& ultimo = f.dialogs.shown.back();
        EXPECT_TRUE(ultimo.text.contains("falla de prueba")) << ultimo.text.toStdString();
        EXPECT_EQ(ultimo.icon, Dialogs::Icon::Error);
        for (const auto& s : f.dialogs.shown) EXPECT_NE(s.text, "Copia del modelo finalizada");
        EXPECT_EQ(volcado(f), antes);

        // The window shows the file as it is: the same model, its rows, the same lists.
        EXPECT_EQ(f.dm->EstadoDatoID(), actual);
        EXPECT_EQ(w.cmbModelo->text(), "Segundo");
        EXPECT_EQ(w.cmbModelo->count(), 2);
        EXPECT_EQ(w.windowTitle(), titulo);
        EXPECT_EQ(f.dm->tabDatos->recordCount(), 2);
        EXPECT_EQ(f.dm->tabDatos->fieldByName("DatoID")->asInteger(), actual);
        EXPECT_EQ(f.dm->tabDatos->fieldByName("DatoModeloNombre")->asString(), "Segundo");
        EXPECT_FALSE(f.dm->tabDatos->isEditing());
        EXPECT_FALSE(f.dm->tabEstado->isEditing());
        EXPECT_EQ(f.dm->qryModelos->recordCount(), 2);
        EXPECT_EQ(f.dm->tabSuperficie->recordCount(), 7);
        EXPECT_EQ(f.dm->tabSuperficie->fieldByName("SuperficieDatoID")->asInteger(), actual);
        EXPECT_EQ(f.dm->tabHac_Param->recordCount(), 9);
        EXPECT_FALSE(f.dm->tabHac_Param->controlsDisabled());
        EXPECT_FALSE(f.dm->tabDatos->controlsDisabled());
        EXPECT_TRUE(w.cmbModelo->onCloseUp);
        EXPECT_TRUE(w.edtPorcPrenez->onExit);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // With the cause gone, the same command goes through.
        exec.execute("DROP TRIGGER falla");
        f.dialogs.clear();
        if (comando == "copiar") {
            f.dialogs.questionAnswers = {true};
            w.Copiarmodelo1->trigger();
            EXPECT_EQ(nombres(f).last(), "Copia de Segundo");
        } else if (comando == "nuevo") {
            nuevo(f, "Tercero");
            EXPECT_EQ(w.cmbModelo->text(), "Tercero");
        } else if (comando == "eliminar") {
            f.dialogs.questionAnswers = {true};
            w.Eliminarmodelo1->trigger();
            EXPECT_EQ(nombres(f), QStringList({"Modelo inicial"}));
        } else {
            f.dialogs.inputAnswers = {"Otro nombre"};
            w.Cambiarnombredelmodelo1->trigger();
            EXPECT_EQ(w.cmbModelo->text(), "Otro nombre");
        }
    }
}
