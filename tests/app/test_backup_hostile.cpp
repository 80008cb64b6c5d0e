// Backup files that must not be restored, and backups that cannot be written.
#include <unistd.h>

#include <QRandomGenerator>

#include "backup_fixture.h"
#include "platform/archive/ZipArchive.h"
#include "platform/dataset/DataError.h"

namespace {

// Exact text that every refused restore in the first test must show; it is compared whole, so a
// change to the program's wording has to be made here too.
const QString kNoRestaurable = "La copia de seguridad no puede ser restaurada.";

// Returns n pseudo-random bytes from a generator seeded with 11, so every run builds the same
// input and a failing case can be repeated; n of 0 gives an empty array.
QByteArray bytesAlAzar(int n) {
    QByteArray b(n, 0);
    QRandomGenerator rng(11);
    // Each 32-bit value from generate() is narrowed to char, which keeps only its low byte.
    for (auto& c : b) c = char(rng.generate());
    return b;
}

}  // namespace

// Each case puts a hostile file where the user picks it, answers yes to both questions, and checks
// four things. The restore fails with one information message. It closes and reconnects once. The
// working database, data folder, temporary folder and test root are left as they were.
TEST_F(BackupTest, RestoreRefusesAnythingButACompleteDatabase) {
    // Databases that open but are not ours, made from a copy of a good one.
    const QString otra = root.path() + "/otra.mdb";
    CrearBaseInicial(otra, "Otra");
    const QByteArray buena = leerArchivo(otra);
    // Builds a database that opens but breaks one rule: the good copy goes to a scratch path, the
    // SQL runs on it, and its bytes come back. The scratch file is removed first because
    // QFile::copy does not overwrite an existing file.
    auto variante = [&](const QStringList& sql) {
        const QString f = root.path() + "/variante.mdb";
        QFile::remove(f);
        QFile::copy(otra, f);
        ejecutarSql(f, sql);
        return leerArchivo(f);
    };
    const QByteArray sinTabla = variante({"DROP TABLE HacParams"});
    const QByteArray sinColumna = variante({"ALTER TABLE Datos RENAME COLUMN DatoTierra TO Otra"});
    const QByteArray sinEstado = variante({"DELETE FROM Estado"});
    QByteArray ajena;
    {
        const QString f = root.path() + "/ajena.mdb";
        // Holds only an unrelated table: a well-formed database file of the wrong shape.
        ejecutarSql(f, {"CREATE TABLE Clientes (Nombre TEXT)"});
        ajena = leerArchivo(f);
    }
    // A good backup, then cut or damaged.
    const QString buenZip = root.path() + "/bueno.zip";
    escribirZip(buenZip, {{"tulve.mdb", buena}});
    const QByteArray zipBytes = leerArchivo(buenZip);
    QByteArray zipDanado = zipBytes;
    // XOR with 0x5a changes each of these 64 bytes in the middle of the archive while its first
    // and last bytes stay as written.
    for (int i = 0; i < 64; ++i) zipDanado[zipDanado.size() / 2 + i] ^= char(0x5a);
    // An archive with no entries: just the end-of-central-directory record.
    const QByteArray zipVacio = QByteArray("PK\x05\x06", 4) + QByteArray(18, 0);

    // A case is either raw bytes written as they are or entries zipped by the fixture; an empty
    // entry list selects the raw bytes, which lets "empty file" be raw and empty.
    struct Caso {
        const char* nombre;
        QList<std::pair<QString, QByteArray>> entradas;  // used when bytes is empty
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"not a zip", {}, bytesAlAzar(5000)},
        {"empty file", {}, QByteArray()},
        {"empty zip", {}, zipVacio},
        {"truncated zip", {}, zipBytes.left(zipBytes.size() / 2)},
        {"damaged compressed data", {}, zipDanado},
        {"no tulve.mdb entry", {{"otro.mdb", buena}}, {}},
        {"random bytes", {{"tulve.mdb", bytesAlAzar(40000)}}, {}},
        {"database cut short", {{"tulve.mdb", buena.left(buena.size() / 2)}}, {}},
        {"foreign database", {{"tulve.mdb", ajena}}, {}},
        {"table missing", {{"tulve.mdb", sinTabla}}, {}},
        {"column missing", {{"tulve.mdb", sinColumna}}, {}},
        {"no current-model row", {{"tulve.mdb", sinEstado}}, {}},
        // Would land on the working database if the stored path were followed.
        {"entry climbing out", {{"../DB/tulve.mdb", bytesAlAzar(3000)}}, {}},
    };

    // Snapshot taken once before all cases and compared after each, so a change made by one case
    // cannot pass unnoticed into the next.
    const QByteArray actual = leerArchivo(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString zip = dirUsuario + "hostil.tulve";
        if (c.entradas.isEmpty())
            escribirArchivo(zip, c.bytes);
        else
            escribirZip(zip, c.entradas);
        // Clears what the previous case recorded; the two true answers accept both questions the
        // restore asks, and the file answer hands it the hostile file.
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {zip};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{kNoRestaurable});
        EXPECT_EQ(dialogs.shown.back().caption, "Atención");
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Information);
        // Even a refused restore closes the working database and reconnects it, once each and in
        // that order.
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_EQ(leerArchivo(base), actual);
        // Only tulve.mdb in the data folder, an empty temporary folder and only the known names in
        // the root: nothing was extracted anywhere, including by the "../DB/tulve.mdb" entry.
        EXPECT_EQ(archivosEn(dirDatos), QStringList{"tulve.mdb"});
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
        EXPECT_EQ(archivosEn(root.path()), (QStringList{"DB", "Respaldos", "TEMP", "ajena.mdb",
                                                        "bueno.zip", "otra.mdb", "variante.mdb"}));
    }
}

// Each case blocks one file the restore must write, then expects failure with that step's own
// message, a close and reconnect, and an unchanged working database.
TEST_F(BackupTest, RefusedCopiesAreReportedAndKeepTheWorkingDatabase) {
    const QString copia = dirUsuario + "copia.tulve";
    const QString otra = root.path() + "/otra.mdb";
    CrearBaseInicial(otra, "Otra");
    // A valid backup of another database, so only the blocked path can make the restore fail.
    ASSERT_TRUE(ZipArchive::writeSingleFile(copia, "tulve.mdb", otra));
    const QByteArray actual = leerArchivo(base);

    struct Caso {
        const char* nombre;
        QString bloqueada;  // made a folder, so that no file can take that name
        QString mensaje;
    };
    const Caso casos[] = {
        {"temporary copy refused", dirTemporal + "tmp.zip",
         "No es posible copiar el archivo seleccionado en el directorio temporal.\n"
         "Revise los permisos del usuario y vuelva a intentar."},
        {"safety copy refused", base + ".bak",
         "No es posible reemplazar la base de datos; los datos actuales no fueron "
         "modificados.\nRevise los permisos del usuario y vuelva a intentar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The child "x" keeps the folder non-empty, so no file can be renamed or copied onto that
        // name.
        ASSERT_TRUE(QDir().mkpath(c.bloqueada + "/x"));
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {copia};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_EQ(leerArchivo(base), actual);
        // Removed before the next case; otherwise the second case would still meet the first block
        // and show the first message.
        ASSERT_TRUE(QDir(c.bloqueada).removeRecursively());
    }
}

// Every case must fail with the same warning, close and reconnect, leave no file at the
// destination, nothing new in the user or temporary folders, and the working database unchanged.
TEST_F(BackupTest, BackupThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    const QString soloLectura = root.path() + "/SoloLectura/";
    ASSERT_TRUE(QDir().mkpath(soloLectura));
    // Read and enter only: creating a file inside fails for an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ExeOwner));
    // The superuser writes through permission bits: take a folder no one may write to then.
    const QString carpetaCerrada = ::geteuid() == 0 ? QStringLiteral("/proc/") : soloLectura;
    // A folder under the destination's name, for the third case; it is also why the user folder is
    // expected to hold exactly that one entry.
    ASSERT_TRUE(QDir().mkpath(dirUsuario + "es una carpeta"));

    struct Caso {
        const char* nombre;
        QString destino;
        bool sinBase;
    };
    const Caso casos[] = {
        {"read-only folder", carpetaCerrada + "copia.tulve", false},
        {"missing folder", root.path() + "/No/Existe/copia.tulve", false},
        {"name of a folder", dirUsuario + "es una carpeta", false},
        {"no working database", dirUsuario + "copia.tulve", true},
    };
    const QByteArray actual = leerArchivo(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Moved aside so the backup has nothing to copy; it is renamed back before its bytes are
        // compared.
        if (c.sinBase) QFile::rename(base, base + ".aparte");
        dialogs.clear();
        llamadas.clear();
        dialogs.fileAnswers = {c.destino};

        EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{"No es posible guardar la copia de seguridad.\n"
                                          "Revise los permisos del usuario y el espacio libre "
                                          "en el disco de destino."});
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Warning);
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_FALSE(QFileInfo(c.destino).isFile());
        EXPECT_TRUE(archivosEn(soloLectura).isEmpty());
        EXPECT_EQ(archivosEn(dirUsuario), QStringList{"es una carpeta"});
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
        if (c.sinBase) QFile::rename(base + ".aparte", base);
        EXPECT_EQ(leerArchivo(base), actual);
    }
    // Gives write permission back so the fixture can delete the temporary tree.
    QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Three destinations the program uses itself: the working database, a path through ".." expected
// to reach it, and the temporary zip.
TEST_F(BackupTest, BackupOntoTheWorkingDatabaseIsRefused) {
    const QByteArray actual = leerArchivo(base);
    for (const QString& destino : {base, dirDatos + "../DB/tulve.mdb", dirTemporal + "tmp.zip"}) {
        SCOPED_TRACE(destino.toStdString());
        // Written before each case, so the temporary zip exists as a file when it is chosen.
        escribirArchivo(dirTemporal + "tmp.zip", "left over");
        dialogs.clear();
        llamadas.clear();
        dialogs.fileAnswers = {destino};
        EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{"Elija otro nombre para la copia de seguridad: ese "
                                          "archivo lo usa el programa."});
        // No calls at all: the refusal comes before the database is closed.
        EXPECT_TRUE(llamadas.isEmpty());
        EXPECT_EQ(leerArchivo(base), actual);
    }
}

// The reconnect records its call and then throws. The result must still be Fallido, with the
// error's own text shown in an error dialog captioned "Tulve".
TEST_F(BackupTest, AFailedReconnectionIsShownInsteadOfSuccess) {
    entorno.ConectarBase = [this] {
        llamadas << "conectar";
        throw DataError("database is locked");
    };
    dialogs.fileAnswers = {dirUsuario + "copia.tulve"};

    EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
    EXPECT_EQ(mensajes(), QStringList{"database is locked"});
    EXPECT_EQ(dialogs.shown.back().caption, "Tulve");
    EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Error);
}
