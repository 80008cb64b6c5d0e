// A database without any model: the start says so in Spanish, and a new model can be made.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "ModelosHelpers.h"
#include "platform/dataset/DataError.h"

using namespace modelos;

namespace {

const QString kSinModelos = QStringLiteral(
    "La base de datos no tiene ningún modelo. Cree uno con \"Nuevo modelo\" del menú Modelos.");

// Empties a first database of its models, as a file made or changed by hand may come.
void vaciar(const QString& archivo, int estado) {
    const QString nombre = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
        db.setDatabaseName(archivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* t : {"Costos", "Haciendas", "HacParams", "Superficies", "Datos"})
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM %1").arg(t)));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Estado SET EstadoDatoID=%1").arg(estado)));
    }
    QSqlDatabase::removeDatabase(nombre);
}

}  // namespace

TEST(SinModelos, TheStartSaysSoAndANewModelCanBeMade) {
    for (const int estado : {0, 1}) {  // the current model row names nothing, or a gone model
        SCOPED_TRACE(estado);
        QTemporaryDir appData;
        QDir().mkpath(appData.path() + "/TULVE/DB");
        const QString archivo = appData.path() + "/TULVE/DB/tulve.mdb";
        CrearBaseInicial(archivo);
        vaciar(archivo, estado);

        ScriptedDialogs dialogs;
        auto dm = std::make_unique<TDM>(uniqueConnectionName());
        auto win = std::make_unique<TfrmMain>(*dm, dialogs, appData.path());
        win->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return win->startSequenceRan(); }));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, kSinModelos);
        EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
        EXPECT_TRUE(dm->Conectado());

        // Leaving an edit recalculates: it says the same, never the engine's words.
        try {
            win->edtPorcPrenezChange();
        } catch (const DataError& e) {
            EXPECT_EQ(e.text(), kSinModelos);
        }

        dialogs.clear();
        dialogs.inputAnswers.push_back("Primero");
        win->Nuevomodelo1->trigger();
        EXPECT_TRUE(dialogs.shown.size() == 1u) << dialogs.lastText().toStdString();
        EXPECT_EQ(win->cmbModelo->text(), "Primero");
        EXPECT_EQ(dm->tabSuperficie->recordCount(), 7);
        EXPECT_EQ(win->lblVVEntorados->text(), "233 cab");
        win.reset();
        dm.reset();
    }
}
