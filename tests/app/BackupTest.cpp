// Backup and restore: the round trip, the dialogs, cancelling.
#include "BackupFixture.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/archive/ZipArchive.h"

namespace {
const QString kFiltro = "Copia de seguridad Tulve (*.tulve)";
const QString kPregunta1 =
    "IMPORTANTE: la recuperación de la copia de seguridad reemplazará todos los datos "
    "actuales.\n¿Desea continuar?";
const QString kPregunta2 =
    "¿Confirma la recuperación del archivo seleccionado?\nTodos los datos actuales serán "
    "reemplazados";
}  // namespace

// The current model is moved to 'Segundo' before the backup, so the restore can be checked for
// bringing back which model is current, not only the rows.
TEST_F(BackupTest, BackupThenRestoreGivesBackTheDatabaseAndItsCurrentModel) {
    ejecutarSql(base, {"UPDATE Estado SET EstadoDatoID = "
                       "(SELECT DatoID FROM Datos WHERE DatoModeloNombre = 'Segundo')"});
    // A real data module is wired to the entorno callbacks, and each callback records its name in
    // llamadas, so the tests can assert the order of close, connect and update.
    TDM dm(uniqueConnectionName());
    dm.DirDatos = dirDatos;
    dm.ConectarBase();
    QString modeloAlActualizar;
    entorno.CerrarBase = [&] {
        llamadas << "cerrar";
        dm.CerrarBase();
    };
    entorno.ConectarBase = [&] {
        llamadas << "conectar";
        dm.ConectarBase();
    };
    entorno.ActualizarTrasRecuperar = [&] {
        llamadas << "actualizar";
        // The model name is read inside the update callback, after the reconnect, so it shows what
        // the reopened module stands on rather than what was open before.
        modeloAlActualizar = dm.tabDatos->fieldByName("DatoModeloNombre")->asString();
    };

    // An earlier file of the chosen name is replaced without a question; a tmp.zip left by an
    // interrupted run does not get in the way.
    const QString copia = dirUsuario + "copia.tulve";
    // The file already at the chosen name must be overwritten without a question: only two dialogs
    // appear. The stale tmp.zip must be gone afterwards, so dirTemporal ends empty.
    escribirArchivo(copia, "an older file");
    escribirArchivo(dirTemporal + "tmp.zip", "left over");
    const QByteArray original = leerArchivo(base);
    const QStringList filasOriginales = filasDe(base);
    dialogs.fileAnswers = {copia};

    ASSERT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
    // There are exactly two dialogs, the save dialog and the closing message; any overwrite
    // question would make a third.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, "save");
    EXPECT_EQ(dialogs.shown[0].caption, "Guardar copia de seguridad");
    EXPECT_EQ(dialogs.shown[0].text, "|Copia de seguridad Tulve|" + kFiltro + "|tulve");
    EXPECT_EQ(dialogs.shown[1].text, "Copia de seguridad finalizada.");
    EXPECT_EQ(dialogs.shown[1].caption, "Atención");
    EXPECT_EQ(dialogs.shown[1].icon, Dialogs::Icon::Information);
    // A backup closes the base before packing it and reconnects after, but never asks for the
    // update that a restore needs.
    EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
    EXPECT_TRUE(dm.tabDatos->active());
    EXPECT_EQ(archivosEn(dirUsuario), QStringList{"copia.tulve"});
    EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());

    // The one entry, without a folder part, is the database as it lay on disk.
    EXPECT_EQ(ZipArchive::entryNames(copia), QStringList{"tulve.mdb"});
    QTemporaryDir fuera;
    const auto entrada = ZipArchive::extractEntry(copia, "tulve.mdb", fuera.path(), 1u << 30);
    ASSERT_TRUE(entrada);
    EXPECT_EQ(leerArchivo(*entrada), original);

    // Change the models, then bring the backup back.
    dm.CerrarBase();
    ejecutarSql(base, {"DELETE FROM Datos WHERE DatoModeloNombre = 'Segundo'",
                       "UPDATE Estado SET EstadoDatoID = (SELECT MIN(DatoID) FROM Datos)"});
    AgregarModeloPorDefecto(base, "Tercero");
    dm.ConectarBase();
    const QByteArray cambiada = leerArchivo(base);
    dialogs.clear();
    llamadas.clear();
    // The two yes answers go to the first warning and to the confirmation after the file is
    // chosen, in that order.
    dialogs.questionAnswers = {true, true};
    dialogs.fileAnswers = {copia};

    ASSERT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
    // There are four dialogs in order: the warning, the open dialog, the confirmation and the
    // closing message.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].kind, "question");
    EXPECT_EQ(dialogs.shown[0].text, kPregunta1);
    EXPECT_EQ(dialogs.shown[0].caption, "Atención");
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.shown[1].kind, "open");
    EXPECT_EQ(dialogs.shown[1].caption, "Recuperar copia de seguridad");
    EXPECT_EQ(dialogs.shown[1].text, "|" + kFiltro);
    EXPECT_EQ(dialogs.shown[2].text, kPregunta2);
    EXPECT_EQ(dialogs.shown[2].caption, "Atención");
    EXPECT_EQ(dialogs.shown[2].icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown[3].text, "Copia de seguridad recuperada.");
    EXPECT_EQ(dialogs.shown[3].icon, Dialogs::Icon::Information);
    // A restore adds the update step after the reconnect; the close and connect come from the same
    // callbacks the backup used.
    EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar", "actualizar"}));

    // The restored file is made afresh, with the backup's rows.
    EXPECT_EQ(filasDe(base), filasOriginales);
    // The schema equals the program's own, and the rows equal the backup's, so the file was
    // rebuilt from the backup's rows rather than copied as it lay.
    EXPECT_EQ(esquemaDe(base), esquemaDelPrograma());
    // The database that was replaced is kept byte for byte as .bak.
    EXPECT_EQ(leerArchivo(base + ".bak"), cambiada);
    // The program still holds the restored database: its lock stays beside it.
    EXPECT_EQ(archivosEn(dirDatos), (QStringList{"tulve.mdb", "tulve.mdb.bak", "tulve.mdb.lock"}));
    EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
    // The recalculation ran on the reopened data module, standing on the restored current model.
    EXPECT_EQ(modeloAlActualizar, "Segundo");
    EXPECT_EQ(dm.qryModelos->recordCount(), 2);
}

// Among several entries, only the one named tulve.mdb is taken. It is still found when it sits
// under a folder.
TEST_F(BackupTest, RestoreTakesOnlyTheDatabaseEntryEvenInsideAFolder) {
    const QString otra = root.path() + "/otra.mdb";
    CrearBaseInicial(otra, "Respaldado");
    const QByteArray buena = leerArchivo(otra);

    struct Caso {
        const char* nombre;
        QList<std::pair<QString, QByteArray>> entradas;
    };
    const Caso casos[] = {
        {"other .mdb entries", {{"viejo.mdb", "junk"}, {"tulve.mdb", buena}, {"a/b.mdb", "x"}}},
        {"entry inside a folder", {{"Respaldo/tulve.mdb", buena}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString zip = dirUsuario + "r.tulve";
        escribirZip(zip, c.entradas);
        // The base is recreated on each pass, so the .bak check compares against the file this
        // pass replaced.
        CrearBaseInicial(base, "Actual");
        const QByteArray actual = leerArchivo(base);
        dialogs.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {zip};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
        EXPECT_EQ(dialogs.lastText(), "Copia de seguridad recuperada.");
        EXPECT_EQ(filasDe(base), filasDe(otra));
        EXPECT_EQ(leerArchivo(base + ".bak"), actual);
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
    }
}

// With no database file present, the restore writes one and leaves no .bak beside it.
TEST_F(BackupTest, RestoreWithoutAWorkingDatabaseMakesNoSafetyCopy) {
    const QString copia = dirUsuario + "copia.tulve";
    // The backup is taken from the fixture's base before that base is deleted.
    ASSERT_TRUE(ZipArchive::writeSingleFile(copia, "tulve.mdb", base));
    const QStringList respaldada = filasDe(base);
    QFile::remove(base);  // the start found no database; the user restores one
    dialogs.questionAnswers = {true, true};
    dialogs.fileAnswers = {copia};

    EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
    EXPECT_EQ(filasDe(base), respaldada);
    EXPECT_EQ(archivosEn(dirDatos), QStringList{"tulve.mdb"});
}

TEST_F(BackupTest, NoOrCancelLeavesEverythingAndClearsStaleTemporaryFiles) {
    const QString copia = dirUsuario + "copia.tulve";
    ASSERT_TRUE(ZipArchive::writeSingleFile(copia, "tulve.mdb", base));
    AgregarModeloPorDefecto(base, "Tercero");
    const QByteArray actual = leerArchivo(base);

    struct Caso {
        const char* nombre;
        std::deque<bool> respuestas;
        std::deque<std::optional<QString>> archivos;
        bool temporalesBorrados;
    };
    // Refusing the first question ends the restore before the temporary folder is touched, so the
    // stale files stay. The later cancellations come after that folder is cleared.
    const Caso casos[] = {
        {"no to the first question", {false}, {copia}, false},
        {"file dialog cancelled", {true}, {std::nullopt}, true},
        {"no to the confirmation", {true, false}, {copia}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribirArchivo(dirTemporal + "tmp.zip", "stale");
        escribirArchivo(dirTemporal + "tulve.mdb", "stale");
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = c.respuestas;
        dialogs.fileAnswers = c.archivos;

        // A cancelled restore shows no message, calls no callback and leaves the database bytes as
        // they were.
        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Cancelado);
        EXPECT_TRUE(mensajes().isEmpty());
        EXPECT_TRUE(llamadas.isEmpty());
        EXPECT_EQ(leerArchivo(base), actual);
        EXPECT_EQ(archivosEn(dirDatos), QStringList{"tulve.mdb"});
        EXPECT_EQ(archivosEn(dirTemporal).isEmpty(), c.temporalesBorrados);
    }

    // Cancelling the backup's file dialog: nothing closed, nothing written.
    dialogs.clear();
    llamadas.clear();
    EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Cancelado);
    EXPECT_TRUE(llamadas.isEmpty());
    // Only the copy written at the start of the test is in the user folder, so the cancelled
    // backup wrote nothing.
    EXPECT_EQ(archivosEn(dirUsuario), QStringList{"copia.tulve"});
}

// sembrarSobrantes seeds leftover files in the folder and returns the names that must survive.
// After each run, the folder must hold exactly those.
TEST_F(BackupTest, WhatARunCutShortLeftIsClearedAfterEveryBackupAndRestore) {
    const QString copia = dirUsuario + "copia.tulve";
    const QString hostil = dirUsuario + "hostil.tulve";
    // hostil is not a zip, so its restore ends Fallido, yet the leftovers are still cleared.
    escribirArchivo(hostil, "no es un archivo zip");
    struct Caso {
        const char* nombre;
        bool respaldo;
        QString archivo;
        ResultadoRespaldo resultado;
    };
    // The cases run in order over the same folders; the restore case reads the copy that the
    // backup case wrote.
    const Caso casos[] = {
        {"backup", true, copia, ResultadoRespaldo::Hecho},
        {"restore", false, copia, ResultadoRespaldo::Hecho},
        {"refused restore", false, hostil, ResultadoRespaldo::Fallido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList ajenos = sembrarSobrantes(dirTemporal);
        dialogs.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {c.archivo};
        EXPECT_EQ(c.respaldo ? GuardarCopiaSeguridad(entorno) : RecuperarCopiaSeguridad(entorno),
                  c.resultado);
        EXPECT_EQ(archivosEn(dirTemporal), ajenos);
    }
}

// The window's start clears leftovers in the TEMP folder under the per-user data folder, but only
// when no other program holds the database.
TEST(Start, WhatABackupOrRestoreCutShortLeftIsClearedAtStart) {
    QTemporaryDir appData;
    const QString temp = appData.path() + "/TULVE/TEMP/";
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(QDir().mkpath(appData.path() + "/TULVE/DB"));
    CrearBaseInicial(appData.path() + "/TULVE/DB/tulve.mdb");
    ScriptedDialogs dialogs;
    {
        // Not while another program holds the database: it may be restoring now.
        TDM otro(uniqueConnectionName());
        otro.DirDatos = appData.path() + "/TULVE/DB/";
        // otro keeps the lock for the whole inner block, so the window started inside it must
        // leave every seeded file in place.
        ASSERT_TRUE(otro.BloquearBase());
        sembrarSobrantes(temp);
        const QStringList antes = archivosEn(temp);
        TDM dm(uniqueConnectionName());
        TfrmMain w(dm, dialogs, appData.path());
        EXPECT_EQ(archivosEn(temp), antes);
    }
    // Once otro is destroyed the lock is released, and a new start clears the leftovers except the
    // returned names.
    const QStringList ajenos = sembrarSobrantes(temp);
    TDM dm(uniqueConnectionName());
    TfrmMain w(dm, dialogs, appData.path());
    EXPECT_EQ(archivosEn(temp), ajenos);
}
