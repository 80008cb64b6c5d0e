// Backup files that must not be restored, and backups that cannot be written.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "BackupFixture.h"
#include "FirstDatabase.h"
#include "data/NombreModelo.h"
#include "platform/archive/ZipArchive.h"
#include "platform/dataset/DataError.h"

namespace {

const QString kNoRestaurable = "La copia de seguridad no puede ser restaurada.";

QByteArray bytesAlAzar(int n) {
    QByteArray b(n, 0);
    QRandomGenerator rng(11);
    for (auto& c : b) c = char(rng.generate());
    return b;
}

// Whether this test process has mounts of its own (its own mount namespace), unseen elsewhere.
bool montajesPropios() {
    static const bool privado = ::unshare(CLONE_NEWNS) == 0 &&
                                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return privado;
}

// A file system of a few kilobytes mounted on a folder, seen by this test process only;
// unmounted when it goes. Not mounted where the system does not allow it.
class DiscoPequeno {
public:
    DiscoPequeno(const QString& carpeta, qint64 bytes) : carpeta_(QFile::encodeName(carpeta)) {
        const QByteArray opciones = "size=" + QByteArray::number(bytes);
        montado_ =
            montajesPropios() && QDir().mkpath(carpeta) &&
            ::mount("tulve-prueba", carpeta_.constData(), "tmpfs", 0, opciones.constData()) == 0;
    }
    // From now on nothing on it may be written, not even by the superuser.
    bool soloLectura() {
        return montado_ && ::mount(nullptr, carpeta_.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                                   nullptr) == 0;
    }
    ~DiscoPequeno() {
        if (montado_) ::umount2(carpeta_.constData(), MNT_DETACH);
    }
    bool montado() const { return montado_; }

private:
    QByteArray carpeta_;
    bool montado_ = false;
};

// A good database after more empty entries than a plain zip holds (written with libzip, which
// then adds the zip64 end record).
QByteArray trasMuchasEntradas(const QString& carpeta, const QByteArray& base) {
    const QString path = carpeta + "/muchas.zip";
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return {};
    for (int i = 0; i < 0x10000; ++i)
        zip_file_add(z, QByteArray::number(i).constData(), zip_source_buffer(z, nullptr, 0, 0), 0);
    zip_file_add(z, "tulve.mdb", zip_source_buffer(z, base.constData(), base.size(), 0), 0);
    const bool hecho = zip_close(z) == 0;
    QByteArray bytes = hecho ? leerArchivo(path) : QByteArray();
    QFile::remove(path);
    return bytes;
}

// Opens a named pipe for writing, and closes it at once, whenever a reader has it open: a read
// that waits for a writer then ends, at the pipe's end, instead of waiting for good.
class EscritorDeTuberia {
public:
    explicit EscritorDeTuberia(const QString& tuberia)
        : hilo_([this, t = QFile::encodeName(tuberia)] {
              while (!fin_) {
                  const int fd = ::open(t.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~EscritorDeTuberia() {
        fin_ = true;
        hilo_.join();
    }

private:
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};

// A socket bound to a name in the file system, open while this lives.
class Enchufe {
public:
    explicit Enchufe(const QString& ruta) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        const QByteArray nombre = QFile::encodeName(ruta);
        std::strncpy(dir.sun_path, nombre.constData(), sizeof dir.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    }
    ~Enchufe() { ::close(fd_); }

private:
    int fd_;
};

// A chain of n links in carpeta, each naming the next by a relative path, the last naming
// destino; answers the first.
QString cadenaDeEnlaces(const QString& carpeta, const QString& prefijo, int n,
                        const QString& destino) {
    for (int i = 0; i < n; ++i) {
        const QString siguiente = i + 1 < n ? prefijo + QString::number(i + 1) : destino;
        EXPECT_TRUE(QFile::link(siguiente, carpeta + prefijo + QString::number(i)));
    }
    return carpeta + prefijo + "0";
}

}  // namespace

TEST_F(BackupTest, RestoreRefusesAnythingButACompleteDatabase) {
    // Databases that open but are not ours, made from a copy of a good one.
    const QString otra = root.path() + "/otra.mdb";
    CrearBaseInicial(otra, "Otra");
    const QByteArray buena = leerArchivo(otra);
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
    // The models' table made again from its own statement with one change in it.
    auto datosCon = [&](const QString& de, const QString& a) {
        return variante(rehacerTabla("Datos", de, a));
    };
    QByteArray ajena;
    {
        const QString f = root.path() + "/ajena.mdb";
        ejecutarSql(f, {"CREATE TABLE Clientes (Nombre TEXT)"});
        ajena = leerArchivo(f);
    }
    // A good backup, then cut or damaged.
    const QString buenZip = root.path() + "/bueno.zip";
    escribirZip(buenZip, {{"tulve.mdb", buena}});
    const QByteArray zipBytes = leerArchivo(buenZip);
    QByteArray zipDanado = zipBytes;
    for (int i = 0; i < 64; ++i) zipDanado[zipDanado.size() / 2 + i] ^= char(0x5a);
    // An archive with no entries: just the end-of-central-directory record.
    const QByteArray zipVacio = QByteArray("PK\x05\x06", 4) + QByteArray(18, 0);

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
        {"two current-model rows",
         {{"tulve.mdb", variante({"INSERT INTO Estado SELECT * FROM Estado"})}},
         {}},
        {"no model", {{"tulve.mdb", variante({"DELETE FROM Datos"})}}, {}},
        {"current-model row naming no model",
         {{"tulve.mdb", variante({"UPDATE Estado SET EstadoDatoID = 999"})}},
         {}},
        {"empty current-model row",
         {{"tulve.mdb", variante({"UPDATE Estado SET EstadoDatoID = NULL"})}},
         {}},
        // The rows every model keeps, as no command adds or removes them.
        {"model without detail rows",
         {{"tulve.mdb", variante({"INSERT INTO Datos (DatoModeloNombre) VALUES ('Vacío')"})}},
         {}},
        {"bulls' category row missing",
         {{"tulve.mdb", variante({"DELETE FROM HacParams WHERE HacParamCategoria = 'TOROS'"})}},
         {}},
        {"cows' category row missing",
         {{"tulve.mdb", variante({"DELETE FROM HacParams WHERE HacParamCategoria = 'VACCC'"})}},
         {}},
        {"second row of one category",
         {{"tulve.mdb",
           variante({"INSERT INTO HacParams (HacParamDatoID, HacParamCategoria, HacParamNombre, "
                     "HacParamPeso, HacParamEV) SELECT HacParamDatoID, HacParamCategoria, "
                     "HacParamNombre, HacParamPeso, HacParamEV FROM HacParams WHERE "
                     "HacParamCategoria = 'VACCC'"})}},
         {}},
        // The category is looked up by its code as stored.
        {"category code in lower case",
         {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamCategoria = 'toros' "
                                  "WHERE HacParamCategoria = 'TOROS'"})}},
         {}},
        {"unknown category code",
         {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamCategoria = 'VACAS' "
                                  "WHERE HacParamCategoria = 'VCCUT'"})}},
         {}},
        {"sale row missing",
         {{"tulve.mdb", variante({"DELETE FROM Haciendas WHERE HaciendaCV = 'V' AND "
                                  "HaciendaCategoria = 'Vacas'"})}},
         {}},
        {"second purchase of bulls",
         {{"tulve.mdb",
           variante({"INSERT INTO Haciendas (HaciendaDatoID, HaciendaCV, HaciendaCategoria, "
                     "HaciendaUnidad) VALUES (1, 'C', 'Toros', '$/cab')"})}},
         {}},
        {"unknown trade type",
         {{"tulve.mdb", variante({"UPDATE Haciendas SET HaciendaCV = 'X' "
                                  "WHERE HaciendaCategoria = 'Terneros'"})}},
         {}},
        {"sale of a category the program does not sell",
         {{"tulve.mdb", variante({"UPDATE Haciendas SET HaciendaCategoria = 'Novillos' "
                                  "WHERE HaciendaCategoria = 'Terneros'"})}},
         {}},
        {"category with blanks around",
         {{"tulve.mdb", variante({"UPDATE Haciendas SET HaciendaCategoria = ' Toros' "
                                  "WHERE HaciendaCV = 'V' AND HaciendaCategoria = 'Toros'"})}},
         {}},
        {"forage resource missing",
         {{"tulve.mdb",
           variante({"DELETE FROM Superficies WHERE SuperficieNombre = 'Rastrojos'"})}},
         {}},
        {"forage resource made a supplement",
         {{"tulve.mdb", variante({"UPDATE Superficies SET SuperficieOcupacion = 99 "
                                  "WHERE SuperficieNombre = 'Rastrojos'"})}},
         {}},
        {"forage row of no kind",
         {{"tulve.mdb", variante({"UPDATE Superficies SET SuperficieOcupacion = NULL "
                                  "WHERE SuperficieNombre = 'Rastrojos'"})}},
         {}},
        {"unknown cost kind",
         {{"tulve.mdb",
           variante({"UPDATE Costos SET CostoTipo = 'X' WHERE CostoNombre = 'Sanidad'"})}},
         {}},
        {"cost without kind",
         {{"tulve.mdb",
           variante({"UPDATE Costos SET CostoTipo = NULL WHERE CostoNombre = 'Sanidad'"})}},
         {}},
        // Rows of no model.
        {"a model's rows moved to a model that does not exist",
         {{"tulve.mdb", variante({"UPDATE Superficies SET SuperficieDatoID = 999",
                                  "UPDATE Haciendas SET HaciendaDatoID = 999",
                                  "UPDATE Costos SET CostoDatoID = 999",
                                  "UPDATE HacParams SET HacParamDatoID = 999"})}},
         {}},
        {"cost of a model that does not exist",
         {{"tulve.mdb", variante({"INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre) "
                                  "VALUES (999, 'C', 'Huérfano')"})}},
         {}},
        {"supplement of no model",
         {{"tulve.mdb", variante({"INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                                  "SuperficieOcupacion) VALUES (NULL, 'Maíz', 99)"})}},
         {}},
        // Texts the program cannot have stored.
        {"model name of 1,000,000 characters",
         {{"tulve.mdb",
           variante({"UPDATE Datos SET DatoModeloNombre = '" + QString(1000000, 'x') + "'"})}},
         {}},
        {"model name of 51 characters",
         {{"tulve.mdb",
           variante({"UPDATE Datos SET DatoModeloNombre = '" + QString(51, 'x') + "'"})}},
         {}},
        {"model name longer than the name box takes",
         {{"tulve.mdb", variante({"UPDATE Datos SET DatoModeloNombre = '" + QString(50, 'x') +
                                  QString(kLargoCajaNombre - 49, ' ') + "'"})}},
         {}},
        {"model name holding NUL",
         {{"tulve.mdb", variante({"UPDATE Datos SET DatoModeloNombre = 'Otra' || char(0)"})}},
         {}},
        {"text of 100,000 NUL",
         {{"tulve.mdb", variante({"UPDATE Costos SET CostoNombre = "
                                  "CAST(zeroblob(100000) AS TEXT)"})}},
         {}},
        {"short text holding NUL",
         {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamNombre = 'To' || char(0) || "
                                  "'ros' WHERE HacParamCategoria = 'TOROS'"})}},
         {}},
        {"text past its column",
         {{"tulve.mdb", variante({"UPDATE Superficies SET SuperficieNombre = '" + QString(51, 'x') +
                                  "' WHERE SuperficieNombre = 'Rastrojos'"})}},
         {}},
        // 26 characters of two UTF-16 units each: 52 where the column takes 50.
        {"characters of two units past the column",
         {{"tulve.mdb", variante({"UPDATE Costos SET CostoNombre = '" +
                                  QString::fromUtf8("\xF0\x9F\x90\x82").repeated(26) +
                                  "' WHERE CostoNombre = 'Sanidad'"})}},
         {}},
        {"unit past its column",
         {{"tulve.mdb", variante({"UPDATE Costos SET CostoUnidad = '$/cabe'"})}},
         {}},
        {"blob in a text column",
         {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamNombre = x'41'"})}},
         {}},
        // Rows of no table of their own.
        {"view in the place of a table",
         {{"tulve.mdb",
           variante({"DROP TABLE Estado", "CREATE VIEW Estado AS SELECT 1 AS EstadoDatoID"})}},
         {}},
        {"virtual table in the place of a table",
         {{"tulve.mdb",
           variante({"DROP TABLE Estado", "CREATE VIRTUAL TABLE Estado USING fts5(EstadoDatoID)",
                     "INSERT INTO Estado VALUES (1)"})}},
         {}},
        // A key or a model's key that is no whole number: rows no model could own.
        {"text key",
         {{"tulve.mdb", datosCon("INTEGER PRIMARY KEY AUTOINCREMENT", "TEXT PRIMARY KEY")}},
         {}},
        {"two models of one key",
         {{"tulve.mdb",
           variante(rehacerTabla("Datos", "INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER")
                    << "INSERT INTO Datos (DatoID, DatoModeloNombre) SELECT DatoID, 'Doble' "
                       "FROM Datos")}},
         {}},
        {"number column declared text", {{"tulve.mdb", datosCon("REAL", "TEXT")}}, {}},
        // Values the program cannot read as the numbers they stand for.
        {"text in a number column",
         {{"tulve.mdb", variante({"UPDATE Datos SET DatoPorcPrenez = 'mucho'"})}},
         {}},
        {"NaN", {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamEV = 'NaN'"})}}, {}},
        {"1e308", {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamEV = 1e308"})}}, {}},
        {"past single precision",
         {{"tulve.mdb", variante({"UPDATE Costos SET CostoPrecio = -3.5e38"})}},
         {}},
        {"infinity",
         {{"tulve.mdb", variante({"UPDATE Superficies SET SuperficiePrecio = 9e999"})}},
         {}},
        {"whole number past 32 bits",
         {{"tulve.mdb", variante({"UPDATE HacParams SET HacParamPeso = 3000000000"})}},
         {}},
        {"blob in a number column",
         {{"tulve.mdb", variante({"UPDATE Haciendas SET HaciendaGastos = x'00'"})}},
         {}},
        {"text model key",
         {{"tulve.mdb", variante({"UPDATE Estado SET EstadoDatoID = 'uno'"})}},
         {}},
        {"yes/no holding text",
         {{"tulve.mdb", variante({"UPDATE Superficies SET SuperficieCosto = 'si'"})}},
         {}},
        // A sound database with zeros after it (a file grown by gigabytes the same way).
        {"database followed by zeros", {{"tulve.mdb", buena + QByteArray(256 * 1024, '\0')}}, {}},
        // Would land on the working database if the stored path were followed.
        {"entry climbing out", {{"../DB/tulve.mdb", bytesAlAzar(3000)}}, {}},
        // libzip reads every entry the archive declares before anything else.
        {"more entries than a plain zip holds", {}, trasMuchasEntradas(root.path(), buena)},
        // Extracted under its own name, which the temporary folder's cleaning does not know.
        {"database in capitals", {{"Copia/TULVE.MDB", sinEstado}}, {}},
    };

    const QByteArray actual = leerArchivo(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString zip = dirUsuario + "hostil.tulve";
        if (c.entradas.isEmpty())
            escribirArchivo(zip, c.bytes);
        else
            escribirZip(zip, c.entradas);
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {zip};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{kNoRestaurable});
        EXPECT_EQ(dialogs.shown.back().caption, "Atención");
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Information);
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_EQ(leerArchivo(base), actual);
        EXPECT_EQ(archivosEn(dirDatos), QStringList{"tulve.mdb"});
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
        EXPECT_EQ(archivosEn(root.path()), (QStringList{"DB", "Respaldos", "TEMP", "ajena.mdb",
                                                        "bueno.zip", "otra.mdb", "variante.mdb"}));
    }
}

// Chosen to restore, anything but a regular file is refused while the database is still open,
// and nothing waits on it: a named pipe (alone, or reached through a link), a socket, a device,
// a folder. A name whose links cannot be followed is not read either.
TEST_F(BackupTest, WhatIsNotARegularFileIsRefusedBeforeTheDatabaseIsClosed) {
    const QString noEsArchivo =
        "Lo elegido no es un archivo común (es una carpeta, un dispositivo o una conexión entre "
        "programas) y no puede ser una copia de seguridad.\nElija el archivo de la copia de "
        "seguridad.";
    const QString noLeida =
        "No es posible copiar el archivo seleccionado en el directorio temporal.\n"
        "Revise los permisos del usuario y vuelva a intentar.";
    const QString tuberia = dirUsuario + "tuberia.tulve";
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(tuberia, dirUsuario + "enlace.tulve"));
    const EscritorDeTuberia escritor(tuberia);
    const Enchufe enchufe(dirUsuario + "enchufe.tulve");
    ASSERT_TRUE(QDir().mkpath(dirUsuario + "carpeta.tulve"));
    const QString copia = dirUsuario + "copia.tulve";
    ASSERT_TRUE(ZipArchive::writeSingleFile(copia, "tulve.mdb", base));
    struct Caso {
        QString origen;
        QString mensaje;
    };
    const Caso casos[] = {
        {tuberia, noEsArchivo},
        {dirUsuario + "enlace.tulve", noEsArchivo},
        {dirUsuario + "enchufe.tulve", noEsArchivo},
        {"/dev/null", noEsArchivo},
        {dirUsuario + "carpeta.tulve", noEsArchivo},
        {cadenaDeEnlaces(dirUsuario, "e", 41, copia), noLeida},
    };
    const QByteArray actual = leerArchivo(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origen.toStdString());
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {c.origen};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Warning);
        EXPECT_EQ(dialogs.shown.size(), 3u);  // the first question, the file dialog, the refusal
        EXPECT_TRUE(llamadas.isEmpty());
        EXPECT_EQ(leerArchivo(base), actual);
        EXPECT_EQ(archivosEn(dirDatos), QStringList{"tulve.mdb"});
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
    }
}

TEST_F(BackupTest, AnArchiveLargerThanAnyDatabaseIsNotCopiedIntoTheTemporaryFolder) {
    // A sparse file: 1.1 GiB long, nothing written.
    const QString enorme = dirUsuario + "enorme.tulve";
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1100) << 20));
    }
    // A copy would be refused (a folder holds its name): the message tells whether one was tried.
    ASSERT_TRUE(QDir().mkpath(dirTemporal + "tmp.zip/x"));
    const QByteArray actual = leerArchivo(base);
    dialogs.questionAnswers = {true, true};
    dialogs.fileAnswers = {enorme};

    EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
    EXPECT_EQ(mensajes(), QStringList{kNoRestaurable});
    EXPECT_EQ(leerArchivo(base), actual);
    EXPECT_EQ(archivosEn(dirTemporal), QStringList{"tmp.zip"});
    QFile::remove(enorme);
}

TEST_F(BackupTest, RestoreTakesEveryDatabaseTheProgramCouldHaveWritten) {
    struct Caso {
        const char* nombre;
        QStringList sql;
        int modeloActual;  // the DatoID the restored current-model row names
    };
    const QString supl =
        "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
        "SuperficieSuperficie, SuperficieOcupacion) VALUES ";
    const Caso casos[] = {
        {"second model current", {"UPDATE Estado SET EstadoDatoID = 2"}, 2},
        // The models are numbered anew, from 1.
        {"first model deleted as the delete command does",
         {"DELETE FROM Costos WHERE CostoDatoID = 1",
          "DELETE FROM Haciendas WHERE HaciendaDatoID = 1",
          "DELETE FROM HacParams WHERE HacParamDatoID = 1",
          "DELETE FROM Superficies WHERE SuperficieDatoID = 1",
          "DELETE FROM Datos WHERE DatoID = 1", "UPDATE Estado SET EstadoDatoID = 2"},
         1},
        // The engine keeps the mode in the file: the restored one must not need a log beside it.
        {"write-ahead log", {"PRAGMA journal_mode = WAL", "UPDATE Estado SET EstadoDatoID = 2"}, 2},
        // Empty numbers read as 0; the limits themselves are still numbers.
        {"empty and extreme numbers",
         {"UPDATE Datos SET DatoTierra = NULL, DatoMejoras = 3.4028234e38",
          "UPDATE HacParams SET HacParamPeso = -2147483648, HacParamEV = NULL"},
         1},
        // The grids add and delete supplements and costs, and add forage resources of any name.
        {"rows the grids add and delete",
         {"DELETE FROM Costos WHERE CostoDatoID = 2",
          "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre) VALUES (1, 'E', 'Impuestos')",
          supl + "(1, 'Maíz', 10, 99), (1, 'Campo natural', 500, 12), (1, '', 0, 0)"},
         1},
        // Types and categories are read in any letter case.
        {"kinds in lower case",
         {"UPDATE Haciendas SET HaciendaCV = lower(HaciendaCV), "
          "HaciendaCategoria = lower(HaciendaCategoria)",
          "UPDATE Costos SET CostoTipo = lower(CostoTipo)"},
         1},
        // A name of 50 characters within blanks, as long as the name box takes; texts of
        // characters of two UTF-16 units filling their column.
        {"longest texts",
         {"UPDATE Datos SET DatoModeloNombre = '" + QString(kLargoCajaNombre - 60, ' ') +
              QString(50, 'x') + QString(10, QChar(0x00A0)) + "' WHERE DatoID = 2",
          "UPDATE Costos SET CostoNombre = '" + QString::fromUtf8("\xF0\x9F\x90\x82").repeated(25) +
              "', CostoUnidad = '$/vie'",
          "UPDATE HacParams SET HacParamNombre = '" + QString::fromUtf8("ñ").repeated(50) + "'"},
         1},
        // What another program adds to the file, or changes in its schema, stays behind.
        {"trigger", {"CREATE TRIGGER t AFTER INSERT ON Datos BEGIN DELETE FROM Costos; END"}, 1},
        {"view", {"CREATE VIEW v AS SELECT * FROM Datos"}, 1},
        {"other table", {"CREATE TABLE Otra (x INTEGER)", "INSERT INTO Otra VALUES (1)"}, 1},
        {"other index", {"CREATE INDEX Nombres ON Datos (DatoModeloNombre)"}, 1},
        {"unique names", {"CREATE UNIQUE INDEX Nombres ON Datos (DatoModeloNombre)"}, 1},
        {"index missing", {"DROP INDEX CostosDatoID"}, 1},
        {"column added",
         {"ALTER TABLE Datos ADD COLUMN Otra REAL", "UPDATE Datos SET Otra = 1"},
         1},
        {"check constraint",
         rehacerTabla("Datos", "DatoRepVaqInt     REAL",
                      "DatoRepVaqInt REAL CHECK (DatoRepVaqInt <> 12345)"),
         1},
        {"other collation",
         rehacerTabla("Datos", "DatoModeloNombre  TEXT(50)",
                      "DatoModeloNombre TEXT(50) COLLATE NOCASE"),
         1},
        {"type written with blanks",
         rehacerTabla("Datos", "DatoModeloNombre  TEXT(50)", "DatoModeloNombre TEXT ( 50 ) "), 1},
    };
    const QString original = root.path() + "/original.mdb";
    ASSERT_TRUE(QFile::copy(base, original));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString f = root.path() + "/respaldada.mdb";
        QFile::remove(f);
        ASSERT_TRUE(QFile::copy(original, f));
        ejecutarSql(f, c.sql);
        ASSERT_FALSE(QFile::exists(f + "-wal"));
        const QString zip = dirUsuario + "copia.tulve";
        ASSERT_TRUE(ZipArchive::writeSingleFile(zip, "tulve.mdb", f));
        dialogs.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {zip};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
        EXPECT_EQ(mensajes(), QStringList{"Copia de seguridad recuperada."});
        EXPECT_EQ(consultar(base, "SELECT EstadoDatoID FROM Estado"),
                  QString::number(c.modeloActual));
        EXPECT_EQ(consultar(base, "PRAGMA journal_mode"), "delete");
        EXPECT_EQ(filasDe(base), filasDe(f));
        EXPECT_EQ(esquemaDe(base), esquemaDelPrograma());
        EXPECT_EQ(archivosEn(dirDatos), (QStringList{"tulve.mdb", "tulve.mdb.bak"}));
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
    }
}

TEST_F(BackupTest, RefusedCopiesAreReportedAndKeepTheWorkingDatabase) {
    const QString copia = dirUsuario + "copia.tulve";
    const QString otra = root.path() + "/otra.mdb";
    CrearBaseInicial(otra, "Otra");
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
        ASSERT_TRUE(QDir().mkpath(c.bloqueada + "/x"));
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {copia};

        EXPECT_EQ(RecuperarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_EQ(leerArchivo(base), actual);
        ASSERT_TRUE(QDir(c.bloqueada).removeRecursively());
    }
}

TEST_F(BackupTest, BackupThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    const QString soloLectura = root.path() + "/SoloLectura/";
    ASSERT_TRUE(QDir().mkpath(soloLectura));
    ASSERT_TRUE(QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ExeOwner));
    // The superuser writes through permission bits: take a folder no one may write to then.
    const QString carpetaCerrada = ::geteuid() == 0 ? QStringLiteral("/proc/") : soloLectura;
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
    QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BackupTest, BackupOntoTheProgramsOwnFilesIsRefused) {
    const QString enUso =
        "Elija otro nombre para la copia de seguridad: ese archivo lo usa el programa.";
    const QString temporal =
        "Elija otra carpeta para la copia de seguridad: esa es la carpeta temporal del programa.";
    const QString sinFin =
        "Elija otro nombre para la copia de seguridad: ese nombre es un enlace que no lleva a "
        "ningún archivo (pasa por demasiados enlaces, o vuelve sobre sí mismo).";
    // The folders as other names reach them: a link to each, a path through "..".
    ASSERT_TRUE(QFile::link(dirDatos, root.path() + "/enlaceDB"));
    ASSERT_TRUE(QFile::link(dirTemporal, root.path() + "/enlaceTEMP"));
    ASSERT_TRUE(QFile::link(base, dirUsuario + "enlace.tulve"));
    // Chains of links one longer than the system follows, ending at the program's files; one
    // as long as it follows; a link to itself, two that name each other; a folder reached
    // through one of those.
    const QString aLaBase = cadenaDeEnlaces(dirUsuario, "b", 41, base);
    const QString aTemporal = cadenaDeEnlaces(dirUsuario, "t", 41, dirTemporal + "copia.tulve");
    const QString aTmpZip = cadenaDeEnlaces(dirUsuario, "z", 45, dirTemporal + "tmp.zip");
    const QString cuarenta = cadenaDeEnlaces(dirUsuario, "c", 40, base);
    const QString aSiMismo = cadenaDeEnlaces(dirUsuario, "s", 1, "s0");
    const QString ciclo = cadenaDeEnlaces(dirUsuario, "d", 2, "d0");
    const QString aCarpeta = cadenaDeEnlaces(dirUsuario, "f", 41, dirDatos);
    escribirArchivo(base + ".bak", "copia de la recuperación anterior");
    struct Caso {
        QString destino;
        QString mensaje;
    };
    const Caso casos[] = {
        {base, enUso},
        {dirDatos + "../DB/tulve.mdb", enUso},
        {dirUsuario + "enlace.tulve", enUso},
        {base + ".bak", enUso},
        {root.path() + "/enlaceDB/tulve.mdb.bak", enUso},
        {base + "-journal", enUso},
        {dirTemporal + "tmp.zip", temporal},
        {dirTemporal + "tulve.mdb.tulve", temporal},
        {root.path() + "/enlaceTEMP/copia.tulve", temporal},
        {dirTemporal + "sub/copia.tulve", temporal},
        {aLaBase, sinFin},
        {aTemporal, sinFin},
        {aTmpZip, sinFin},
        {cuarenta, enUso},
        {aSiMismo, sinFin},
        {ciclo, sinFin},
        {aCarpeta + "/tulve.mdb", sinFin},
    };
    const QByteArray actual = leerArchivo(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino.toStdString());
        escribirArchivo(dirTemporal + "tmp.zip", "left over");
        dialogs.clear();
        llamadas.clear();
        dialogs.fileAnswers = {c.destino};
        EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{c.mensaje});
        EXPECT_TRUE(llamadas.isEmpty());
        EXPECT_EQ(leerArchivo(base), actual);
        EXPECT_EQ(leerArchivo(base + ".bak"), "copia de la recuperación anterior");
        EXPECT_EQ(archivosEn(dirTemporal), QStringList{"tmp.zip"});
        EXPECT_EQ(leerArchivo(dirTemporal + "tmp.zip"), "left over");
    }
    // Another name in the database folder is the user's.
    dialogs.clear();
    dialogs.fileAnswers = {dirDatos + "copia.tulve"};
    EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
}

// What is swapped in after the check, while the database is closed, does not lead the write
// elsewhere: the backup lands on the name checked, in the folder checked.
TEST_F(BackupTest, TheFileCheckedIsTheFileWritten) {
    ASSERT_TRUE(QDir().mkpath(dirUsuario + "sub"));
    escribirArchivo(dirUsuario + "a.tulve", "copia anterior");
    auto enlazar = [](const QString& destino, const QString& nombre) {
        return [=] {
            QFile::remove(nombre);
            EXPECT_TRUE(QFile::link(destino, nombre));
        };
    };
    struct Caso {
        const char* nombre;
        QString elegido;
        std::function<void()> cambio;
        QString escrito;  // where the backup is found afterwards
    };
    const Caso casos[] = {
        {"name made a link to the database", dirUsuario + "a.tulve",
         enlazar(base, dirUsuario + "a.tulve"), dirUsuario + "a.tulve"},
        {"name made a link into the temporary folder", dirUsuario + "b.tulve",
         enlazar(dirTemporal + "tmp.zip", dirUsuario + "b.tulve"), dirUsuario + "b.tulve"},
        {"folder made a link to the database's folder", dirUsuario + "sub/tulve.mdb",
         [&] {
             EXPECT_TRUE(QDir().rename(dirUsuario + "sub", dirUsuario + "vieja"));
             EXPECT_TRUE(QFile::link(dirDatos, dirUsuario + "sub"));
         },
         dirUsuario + "vieja/tulve.mdb"},
    };
    const QByteArray actual = leerArchivo(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        entorno.CerrarBase = [&] {
            llamadas << "cerrar";
            c.cambio();
        };
        dialogs.clear();
        dialogs.fileAnswers = {c.elegido};

        EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Hecho);
        EXPECT_EQ(mensajes(), QStringList{"Copia de seguridad finalizada."});
        EXPECT_EQ(leerArchivo(base), actual);
        EXPECT_EQ(archivosEn(dirDatos), QStringList{"tulve.mdb"});
        EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
        EXPECT_FALSE(QFileInfo(c.escrito).isSymLink());
        EXPECT_EQ(ZipArchive::entryNames(c.escrito), QStringList{"tulve.mdb"});
    }
}

TEST_F(BackupTest, ADamagedDatabaseIsNotBackedUp) {
    // A page in the middle of the file overwritten: SQLite's integrity check fails on it.
    QByteArray bytes = leerArchivo(base);
    const int pagina = 4096;
    ASSERT_GT(bytes.size(), 6 * pagina);
    for (int i = 3 * pagina + 8; i < 4 * pagina; ++i) bytes[i] = char(i * 37);
    escribirArchivo(base, bytes);
    const QString copia = dirUsuario + "copia.tulve";
    escribirArchivo(copia, "la copia anterior");
    dialogs.fileAnswers = {copia};

    EXPECT_EQ(GuardarCopiaSeguridad(entorno), ResultadoRespaldo::Fallido);
    EXPECT_EQ(mensajes(), QStringList{"La base de datos está dañada: no se guardó la copia de "
                                      "seguridad y el archivo elegido no fue modificado."});
    EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
    EXPECT_EQ(leerArchivo(copia), "la copia anterior");
    EXPECT_EQ(leerArchivo(base), bytes);
    EXPECT_TRUE(archivosEn(dirTemporal).isEmpty());
}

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

// A working database the restore could not replace by a writable file: nothing is done, and the
// user is told so before the backup is even copied.
TEST_F(BackupTest, AReadOnlyWorkingDatabaseIsToldSoBeforeAnythingIsDone) {
    const QString copia = dirUsuario + "copia.tulve";
    ASSERT_TRUE(ZipArchive::writeSingleFile(copia, "tulve.mdb", base));
    ASSERT_TRUE(QDir().mkpath(dirTemporal + "tmp.zip/x"));  // a copy into TEMP would fail
    struct Caso {
        const char* nombre;
        bool carpeta;  // the whole folder read-only, else the file alone
    };
    for (const Caso c : {Caso{"read-only folder", true}, Caso{"read-only file", false}}) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = root.path() + (c.carpeta ? "/DBcarpeta/" : "/DBarchivo/");
        const QString trabajo = carpeta + "tulve.mdb";
        DiscoPequeno disco(carpeta, 1 << 20);
        if (!disco.montado()) GTEST_SKIP() << "no file system of its own can be mounted here";
        ASSERT_TRUE(QFile::copy(base, trabajo));
        const QByteArray archivo = QFile::encodeName(trabajo);
        // The file alone: mounted on itself, read-only.
        const bool cerrado = c.carpeta
                                 ? disco.soloLectura()
                                 : ::mount(archivo.constData(), archivo.constData(), nullptr,
                                           MS_BIND, nullptr) == 0 &&
                                       ::mount(nullptr, archivo.constData(), nullptr,
                                               MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        ASSERT_TRUE(cerrado);
        EntornoRespaldo cerrada = entorno;
        cerrada.DirDatos = carpeta;
        const QByteArray actual = leerArchivo(trabajo);
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {copia};

        EXPECT_EQ(RecuperarCopiaSeguridad(cerrada), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{"No es posible reemplazar la base de datos; los datos "
                                          "actuales no fueron modificados.\nRevise los permisos "
                                          "del usuario y vuelva a intentar."});
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Warning);
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_EQ(leerArchivo(trabajo), actual);
        EXPECT_EQ(archivosEn(carpeta), QStringList{"tulve.mdb"});
        EXPECT_EQ(archivosEn(dirTemporal), QStringList{"tmp.zip"});
        if (!c.carpeta) ::umount2(archivo.constData(), MNT_DETACH);
    }
}

TEST_F(BackupTest, AFullDiskIsToldAsSuchAndKeepsTheWorkingDatabase) {
    const QString kSinEspacio =
        "No queda espacio libre en el disco para recuperar la copia de seguridad; los datos "
        "actuales no fueron modificados.\nLibere espacio en el disco y vuelva a intentar.";
    // A backup larger than the working database.
    const QString respaldada = root.path() + "/respaldada.mdb";
    ASSERT_TRUE(QFile::copy(base, respaldada));
    AgregarModeloPorDefecto(respaldada, "Tercero");
    const QString copia = dirUsuario + "copia.tulve";
    ASSERT_TRUE(ZipArchive::writeSingleFile(copia, "tulve.mdb", respaldada));
    const qint64 tamBase = QFileInfo(base).size();
    const qint64 tamZip = QFileInfo(copia).size();
    ASSERT_GT(QFileInfo(respaldada).size(), tamZip + 16 * 1024);

    const qint64 tamRespaldada = QFileInfo(respaldada).size();
    struct Caso {
        const char* nombre;
        bool temporalLleno;  // else the database's disk
        qint64 tamano;
    };
    // The temporary folder holds the archive's copy but not the database, or the database
    // taken out but not the one made from it; the database's disk holds the working file, not
    // a second one.
    const Caso casos[] = {
        {"temporary folder's disk", true, tamZip + 8 * 1024},
        {"temporary folder's disk, full at the rebuild", true, tamZip + tamRespaldada + 8 * 1024},
        {"database's disk", false, tamBase + 8 * 1024},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = root.path() + (c.temporalLleno ? "/TEMPchico/" : "/DBchico/");
        DiscoPequeno disco(carpeta, c.tamano);
        if (!disco.montado()) GTEST_SKIP() << "no file system of its own can be mounted here";
        EntornoRespaldo lleno = entorno;
        (c.temporalLleno ? lleno.DirTemporal : lleno.DirDatos) = carpeta;
        if (!c.temporalLleno) {
            ASSERT_TRUE(QFile::copy(base, carpeta + "tulve.mdb"));
        }
        const QString trabajo = lleno.DirDatos + "tulve.mdb";
        const QByteArray actual = leerArchivo(trabajo);
        dialogs.clear();
        llamadas.clear();
        dialogs.questionAnswers = {true, true};
        dialogs.fileAnswers = {copia};

        EXPECT_EQ(RecuperarCopiaSeguridad(lleno), ResultadoRespaldo::Fallido);
        EXPECT_EQ(mensajes(), QStringList{kSinEspacio});
        EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Warning);
        EXPECT_EQ(llamadas, (QStringList{"cerrar", "conectar"}));
        EXPECT_EQ(leerArchivo(trabajo), actual);
        EXPECT_EQ(archivosEn(lleno.DirDatos), QStringList{"tulve.mdb"});
        EXPECT_TRUE(archivosEn(lleno.DirTemporal).isEmpty());
    }
}
