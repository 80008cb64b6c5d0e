// Another program on the same database: a second Tulve is refused at start, the model commands
// refuse to build on a model that another program deleted, and new names are checked against
// the names it wrote.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "ModelosHelpers.h"

using namespace modelos;

namespace {

const QString kModeloInexistente =
    QStringLiteral("El modelo ya no está en la base de datos: no se hizo ningún cambio.");

// Runs statements through a connection of its own, as another program on the file would.
void ejecutarDesdeOtroPrograma(const QString& archivo, const QStringList& sqls) {
    const QString nombre = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
        db.setDatabaseName(archivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& sql : sqls) ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// Deletes a model and makes another current, as another program on the file would.
void eliminarDesdeOtroPrograma(const QString& archivo, int id, int siguiente) {
    QStringList sqls;
    for (const char* sql :
         {"DELETE FROM Costos WHERE CostoDatoID=%1",
          "DELETE FROM Haciendas WHERE HaciendaDatoID=%1",
          "DELETE FROM HacParams WHERE HacParamDatoID=%1",
          "DELETE FROM Superficies WHERE SuperficieDatoID=%1", "DELETE FROM Datos WHERE DatoID=%1"})
        sqls << QString::fromLatin1(sql).arg(id);
    sqls << QStringLiteral("UPDATE Estado SET EstadoDatoID=%1").arg(siguiente);
    ejecutarDesdeOtroPrograma(archivo, sqls);
}

}  // namespace

TEST(OtroPrograma, ASecondTulveOnADatabaseInUseSaysSoAndEnds) {
    MainWindowFixture f;
    nuevo(f, "Segundo");
    const QStringList antes = volcado(f);

    ScriptedDialogs dialogs;
    auto dm = std::make_unique<TDM>(uniqueConnectionName());
    auto win = std::make_unique<TfrmMain>(*dm, dialogs, f.base);
    win->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->startSequenceRan(); }));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "La base de datos está abierta en otra ventana de Tulve. Ciérrela antes de abrir "
              "el programa otra vez.");
    EXPECT_EQ(dialogs.shown[0].caption, "Tulve");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(dm->Conectado());
    win.reset();
    dm.reset();
    // The first program goes on with the file as it left it.
    EXPECT_EQ(volcado(f), antes);
    EXPECT_EQ(f.win->cmbModelo->text(), "Segundo");
}

// A new name is checked against the names as the file holds them now, also when another program
// added or renamed a model after the window read them.
TEST(OtroPrograma, ANewNameIsCheckedAgainstTheNamesAnotherProgramWrote) {
    MainWindowFixture f;
    ejecutarDesdeOtroPrograma(f.dbFile(),
                              {"INSERT INTO Datos (DatoModeloNombre) VALUES ('Del vecino')",
                               "UPDATE Datos SET DatoModeloNombre = 'Renombrado' "
                               "WHERE DatoModeloNombre = 'Modelo inicial'"});
    f.dialogs.clear();
    f.dialogs.inputAnswers = {"DEL VECINO", "modelo inicial"};
    f.win->Nuevomodelo1->trigger();
    const auto& s = f.dialogs.shown;
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[1].text,
              "Ya existe un modelo con nombre \"DEL VECINO\", ingrese un nombre "
              "diferente.");
    EXPECT_EQ(s[2].text, "Nombre del modelo|DEL VECINO");
    EXPECT_EQ(f.win->cmbModelo->text(), "modelo inicial");
    EXPECT_GT(idDe(f, "modelo inicial"), 0);
}

TEST(OtroPrograma, CommandsOnAModelAnotherProgramDeletedChangeNothing) {
    for (const char* comando : {"copiar", "renombrar", "eliminar"}) {
        SCOPED_TRACE(comando);
        MainWindowFixture f;
        TfrmMain& w = *f.win;
        nuevo(f, "Tercero");
        nuevo(f, "Segundo");
        const int inicial = idDe(f, "Modelo inicial");
        eliminarDesdeOtroPrograma(f.dbFile(), f.dm->EstadoDatoID(), inicial);
        const QStringList antes = volcado(f);
        f.dialogs.clear();

        const QString c = comando;
        if (c == "copiar") {
            f.dialogs.questionAnswers = {true};
            w.Copiarmodelo1->trigger();
        } else if (c == "renombrar") {
            f.dialogs.inputAnswers = {"Otro nombre"};
            w.Cambiarnombredelmodelo1->trigger();
        } else {
            f.dialogs.questionAnswers = {true};
            w.Eliminarmodelo1->trigger();
        }

        ASSERT_FALSE(f.dialogs.shown.empty());
        EXPECT_EQ(f.dialogs.shown.back().text, kModeloInexistente);
        EXPECT_EQ(f.dialogs.shown.back().icon, Dialogs::Icon::Error);
        for (const auto& s : f.dialogs.shown) EXPECT_NE(s.text, "Copia del modelo finalizada");
        EXPECT_EQ(volcado(f), antes);
        // The window shows the model the file names now, with its rows.
        EXPECT_EQ(w.cmbModelo->text(), "Modelo inicial");
        EXPECT_EQ(w.windowTitle(), caption("Modelo inicial"));
        EXPECT_EQ(f.dm->tabDatos->fieldByName("DatoID")->asInteger(), inicial);
        EXPECT_EQ(f.dm->tabSuperficie->fieldByName("SuperficieDatoID")->asInteger(), inicial);
        EXPECT_EQ(w.cmbModelo->count(), 2);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}
