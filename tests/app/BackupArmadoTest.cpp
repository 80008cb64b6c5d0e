// Backups made by hand to hurt the program: each is refused with the working file unchanged,
// or restored as a file the program could have written; either way the model commands, a typed
// area and the recalculation go on working.
#include <QAction>
#include <QFileInfo>
#include <QSqlRecord>
#include <cctype>
#include <functional>

#include "BackupFixture.h"
#include "FilasModelos.h"
#include "GridsHelpers.h"
#include "ModelosHelpers.h"
#include "ReglasColumnas.h"
#include "platform/archive/ZipArchive.h"

namespace {

struct Armado {
    const char* nombre;
    QStringList sql;  // run on a copy of a database the program made, of two models
    bool recuperada;  // else refused
    // Makes the file instead of a copy, from the program's database.
    std::function<void(const QString& armada, const QString& programa)> hacer = nullptr;
    std::function<void(QByteArray&)> bytes = nullptr;  // then applied to the file
    // Run on the made file before it is compared with the restored one: the figures the restore
    // works out anew.
    QStringList recuperadaComo = {};
    int veces = 1;  // restores of the same archive, each to the same end
    // Writes the archive from the made file; none: the file as its one entry.
    std::function<void(const QString& zip, const QString& armada)> archivar = nullptr;
    qint64 kb = 256;  // the most the restored file may take
};

// Rows more, to n in all, for the model's costs and forage rows.
QStringList HastaFilas(int modelo, int n) {
    const QString hasta = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - (SELECT "
        "COUNT(*) FROM %2 WHERE %3 = %4)) ");
    return {hasta.arg(n).arg("Costos", "CostoDatoID").arg(modelo) +
                QStringLiteral("INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre) SELECT "
                               "%1, 'C', 'Sanidad' FROM n")
                    .arg(modelo),
            hasta.arg(n).arg("Superficies", "SuperficieDatoID").arg(modelo) +
                QStringLiteral("INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                               "SuperficieOcupacion) SELECT %1, 'Lote', 12 FROM n")
                    .arg(modelo)};
}

// The program's rows in a file of texts in UTF-16, which the program never writes.
void enUtf16(const QString& armada, const QString& programa) {
    ejecutarSql(armada, QStringList{"PRAGMA encoding = 'UTF-16le'"} << SentenciasEsquema());
    const QString nombre = uniqueConnectionName();
    {
        QSqlDatabase desde = QSqlDatabase::addDatabase("QSQLITE", nombre);
        desde.setDatabaseName(programa);
        ASSERT_TRUE(desde.open());
        QSqlDatabase hacia = QSqlDatabase::addDatabase("QSQLITE", nombre + "h");
        hacia.setDatabaseName(armada);
        ASSERT_TRUE(hacia.open());
        QSqlQuery leer(desde), escribir(hacia);
        for (const char* t :
             {"Datos", "Superficies", "Haciendas", "Costos", "HacParams", "Estado"}) {
            ASSERT_TRUE(leer.exec(QStringLiteral("SELECT * FROM %1").arg(t)));
            while (leer.next()) {
                const int n = leer.record().count();
                escribir.prepare(QStringLiteral("INSERT INTO %1 VALUES (?%2)")
                                     .arg(t, QString(",?").repeated(n - 1)));
                for (int i = 0; i < n; ++i) escribir.addBindValue(leer.value(i));
                ASSERT_TRUE(escribir.exec());
            }
        }
    }
    QSqlDatabase::removeDatabase(nombre);
    QSqlDatabase::removeDatabase(nombre + "h");
}

// Another program's table under 20 indexes, the first of them declared on another column than
// the one its entries were made from: a check of the whole file finds that, but the restore takes
// nothing of the table.
QStringList otraTablaIndexada() {
    QStringList columnas, valores;
    for (int i = 1; i <= 20; ++i) {
        columnas << QStringLiteral("c%1 INTEGER").arg(i);
        valores << QStringLiteral("(i * %1) % 1000").arg(i);
    }
    QStringList sql{"CREATE TABLE Otra (id INTEGER PRIMARY KEY, " + columnas.join(", ") + ")",
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    "2000) INSERT INTO Otra SELECT i, " +
                        valores.join(", ") + " FROM n"};
    for (int i = 1; i <= 20; ++i) sql << QStringLiteral("CREATE INDEX Otra%1 ON Otra (c%1)").arg(i);
    return sql << "PRAGMA writable_schema = ON"
               << "UPDATE sqlite_master SET sql = 'CREATE INDEX Otra1 ON Otra (c2)' WHERE name = "
                  "'Otra1'"
               << "PRAGMA writable_schema = OFF";
}

// The program's file with two costs out of their order in their page: every row reads, but the
// keys no longer rise.
void costosDesordenados(const QString& armada, const QString& programa) {
    ASSERT_TRUE(QFile::copy(programa, armada));
    const int pagina =
        consultar(armada, "SELECT rootpage FROM sqlite_master WHERE name = 'Costos'").toInt();
    const int inicio = (pagina - 1) * consultar(armada, "PRAGMA page_size").toInt();
    QByteArray b = leerArchivo(armada);
    ASSERT_EQ(b[inicio], char(13));  // a leaf of a table: the cells' places follow 8 bytes on
    for (const int i : {8, 9}) std::swap(b[inicio + i], b[inicio + i + 2]);
    escribirArchivo(armada, b);
}

// The program's file in write-ahead log mode, and beside it ("-log") a log of a change to it.
void enModoLog(const QString& armada, const QString& programa) {
    ASSERT_TRUE(QFile::copy(programa, armada));
    ejecutarSql(armada, {"PRAGMA journal_mode = WAL"});
    escribirArchivo(armada + "-log", logDeUnCambio(armada));
}

void conSuLog(const QString& zip, const QString& armada) {
    escribirZip(
        zip, {{"tulve.mdb", leerArchivo(armada)}, {"tulve.mdb-wal", leerArchivo(armada + "-log")}});
}

QStringList deModelo2(const QString& valor) {
    QStringList sql;
    for (const char* c : {"Superficies SET SuperficieDatoID", "Haciendas SET HaciendaDatoID",
                          "Costos SET CostoDatoID", "HacParams SET HacParamDatoID"})
        sql << QStringLiteral("UPDATE %1 = %2 WHERE %3 = 2")
                   .arg(c, valor, QString(c).section(' ', 2));
    return sql;
}

const Armado kArmados[] = {
    {"long name under a type written with a blank",
     rehacerTabla("Datos", "DatoModeloNombre  TEXT(50)", "DatoModeloNombre TEXT (50)")
         << "UPDATE Datos SET DatoModeloNombre = hex(zeroblob(500000)) WHERE DatoID = 2",
     false},
    {"keys and autonumbers at 2^31-1",
     deModelo2("2147483647")
         << "UPDATE Datos SET DatoID = 2147483647 WHERE DatoID = 2"
         << "UPDATE Estado SET EstadoDatoID = 2147483647"
         << "UPDATE Superficies SET SuperficieID = 2147483647 WHERE SuperficieID = "
            "(SELECT MAX(SuperficieID) FROM Superficies WHERE SuperficieDatoID = 1)"
         << "UPDATE sqlite_sequence SET seq = 2147483647",
     true},
    {"autonumbers at 2^63-1", {"UPDATE sqlite_sequence SET seq = 9223372036854775807"}, true},
    {"newer file format", {}, false, nullptr, [](QByteArray& b) { b[18] = 3; }},
    {"texts in UTF-16", {}, false, enUtf16},
    {"fraction in a whole-number column",
     {"UPDATE Superficies SET SuperficieDuracion = 0.4 WHERE SuperficieDuracion = 5"},
     false},
    {"fraction in a yes/no column",
     {"UPDATE Superficies SET SuperficieAmortiza = 0.5 WHERE SuperficieAmortiza = 1"},
     false},
    {"months past a year",
     {"UPDATE Superficies SET SuperficieOcupacion = 50 WHERE SuperficieNombre = 'Rastrojos'"},
     false},
    {"service age past the list",
     {"UPDATE Datos SET DatoEdadServicio = 7 WHERE DatoID = 2"},
     false},
    {"negative area",
     {"UPDATE Superficies SET SuperficieSuperficie = -5 WHERE SuperficieSuperficie = 1000"},
     false},
    {"area below single precision's smallest normal",
     {"UPDATE Superficies SET SuperficieSuperficie = 1e-45 WHERE SuperficieSuperficie = 1000"},
     false},
    {"model without a name", {"UPDATE Datos SET DatoModeloNombre = NULL WHERE DatoID = 2"}, false},
    {"tab in a name",
     {"UPDATE Datos SET DatoModeloNombre = 'Seg' || char(9) || 'undo' WHERE DatoID = 2"},
     false},
    {"invalid UTF-8",
     {"UPDATE Costos SET CostoNombre = CAST(x'53C328' AS TEXT) WHERE CostoNombre = 'Sanidad'"},
     false},
    {"lone surrogate",
     {"UPDATE HacParams SET HacParamNombre = CAST(x'EDA080' AS TEXT) WHERE HacParamPeso = 600"},
     false},
    {"sale unit in capitals",
     {"UPDATE Haciendas SET HaciendaUnidad = '$/KG' WHERE HaciendaUnidad = '$/kg'"},
     false},
    {"cost unit with a blank",
     {"UPDATE Costos SET CostoUnidad = ' $/ha' WHERE CostoNombre = 'Sanidad'"},
     false},
    {"padded with free pages",
     {"CREATE TABLE Relleno (b BLOB)", "INSERT INTO Relleno VALUES (zeroblob(1500000))",
      "DROP TABLE Relleno"},
     true},
    // Expressions that reading or checking the file would compute for every row, at any cost.
    {"computed column and index on an expression",
     {"CREATE TABLE Otra (a INTEGER, b AS (a * 2) NOT NULL)", "INSERT INTO Otra (a) VALUES (1)",
      "CREATE INDEX Calculado ON Superficies (SuperficieID * 2)"},
     false},
    // More rows in one model's grid than anyone types: the window reads them whole, and its
    // reports would take long.
    {.nombre = "as many costs and forage rows as a model may have",
     .sql = HastaFilas(2, kFilasPorModelo),
     .recuperada = true,
     .kb = 2048},
    {"one cost more than a model may have", HastaFilas(1, kFilasPorModelo + 1).mid(0, 1), false},
    {"one forage row more than a model may have", HastaFilas(2, kFilasPorModelo + 1).mid(1), false},
    // What a user reaches by typing, pasting, the pick lists and the model commands.
    {"figures and names a user can type",
     {"UPDATE Datos SET DatoModeloNombre = '   ', DatoPorcPrenez = -5, DatoVidaToros = "
      "-2147483648, DatoTierra = 3.4028234663852886e38, DatoMejoras = 1.2e-38",
      "UPDATE Costos SET CostoPrecio = -100, CostoTipo = lower(CostoTipo)",
      "UPDATE Superficies SET SuperficieRac_Ha_Ano = -100 WHERE SuperficieSuperficie = 1000",
      "UPDATE Haciendas SET HaciendaCV = lower(HaciendaCV)"},
     true},
    // Whatever the restore does not take goes unread, and only what it reads is checked: another
    // program's table, however large, and the indexes of the tables it takes.
    {"another program's table under 20 indexes, one not of its rows", otraTablaIndexada(), true},
    {"index of a taken table not of its rows",
     {"PRAGMA writable_schema = ON",
      "UPDATE sqlite_master SET sql = 'CREATE INDEX CostosDatoID ON Costos (CostoPrecio)' WHERE "
      "name = 'CostosDatoID'",
      "PRAGMA writable_schema = OFF"},
     true},
    {"rows of a taken table out of their order", {}, false, costosDesordenados},
    // The database entry as it lies, whatever mode its header states and whatever log the
    // archive holds beside it; the same answer every time.
    {.nombre = "write-ahead log mode",
     .sql = {"PRAGMA journal_mode = WAL"},
     .recuperada = true,
     .veces = 50},
    {.nombre = "write-ahead log mode, its log in the archive",
     .sql = {},
     .recuperada = true,
     .hacer = enModoLog,
     .veces = 50,
     .archivar = conSuLog},
    // Derived figures: each one the program could have written from the row's own figures.
    {"second-service cows of 1E300",
     {"UPDATE Datos SET DatoVaca2 = 1e300 WHERE DatoID = 2"},
     false},
    {"heifers bought of 5E-324",
     {"UPDATE Datos SET DatoCompraVac = 5e-324 WHERE DatoID = 2"},
     false},
    {"negative heifers bought", {"UPDATE Datos SET DatoCompraVac = -5 WHERE DatoID = 2"}, false},
    {"own replacement of -2.2E-308",
     {"UPDATE Datos SET DatoRepVaqInt = -2.2e-308 WHERE DatoID = 2"},
     false},
    {"cows to replace of 1E300", {"UPDATE Datos SET DatoReponer = 1e300 WHERE DatoID = 2"}, false},
    {.nombre = "cows to replace no recalculation wrote",
     .sql = {"UPDATE Datos SET DatoPorcDTT = 70, DatoReponer = 12.5 WHERE DatoID = 2"},
     .recuperada = true,
     .recuperadaComo = {"UPDATE Datos SET DatoReponer = 37.5 WHERE DatoID = 2"}},
    // The ends the replacement split reaches: the product of the largest figures, the difference
    // of the smallest, a share of a single-precision figure below its normal range.
    {"derived figures at the program's ends",
     {"UPDATE Datos SET DatoRepVaqInt = 1.157920892373162e75, DatoVaca2 = "
      "-1.157920892373162e75, DatoCompraVac = 0 WHERE DatoID = 1",
      "UPDATE Datos SET DatoRepVaqInt = 2.4e-80, DatoVaca2 = 1.5e-61, DatoCompraVac = 2e-40 "
      "WHERE DatoID = 2"},
     true},
    {"another program's trigger, view and type",
     rehacerTabla("Datos", "DatoModeloNombre  TEXT(50)", "DatoModeloNombre TEXT (50)")
         << "CREATE TRIGGER t AFTER INSERT ON Datos BEGIN DELETE FROM Costos; END"
         << "CREATE VIEW v AS SELECT * FROM Datos",
     true},
};

void PrintTo(const Armado& a, std::ostream* os) { *os << a.nombre; }

class RespaldoArmado : public GridsTest, public ::testing::WithParamInterface<Armado> {};

std::string nombreDe(const ::testing::TestParamInfo<Armado>& info) {
    std::string n;
    for (const char c : std::string(info.param.nombre)) n += std::isalnum(uchar(c)) ? c : '_';
    return n;
}

}  // namespace

TEST_P(RespaldoArmado, IsRefusedOrRestoredSoundlyAndTheCommandsGoOn) {
    const Armado& c = GetParam();
    MainWindowFixture& fx = *f;
    const QString base = fx.dbFile();
    const QString programa = fx.base + "/programa.mdb";
    ASSERT_TRUE(QFile::copy(base, programa));
    AgregarModeloPorDefecto(programa, "Segundo");
    const QString armada = fx.base + "/armada.mdb";
    // As the recalculation after the restore leaves every model it makes current.
    ejecutarSql(programa, {"UPDATE Datos SET DatoReponer = (SELECT DatoReponer FROM Datos "
                           "WHERE DatoID = 1)"});
    if (c.hacer)
        c.hacer(armada, programa);
    else
        ASSERT_TRUE(QFile::copy(programa, armada));
    ejecutarSql(armada, c.sql);
    if (c.bytes) {
        QByteArray b = leerArchivo(armada);
        c.bytes(b);
        escribirArchivo(armada, b);
    }
    const QString zip = fx.base + "/armada.tulve";
    if (c.archivar)
        c.archivar(zip, armada);
    else
        ASSERT_TRUE(ZipArchive::writeSingleFile(zip, "tulve.mdb", armada));
    const QByteArray antes = leerArchivo(base);
    const QString esperada = fx.base + "/esperada.mdb";
    ASSERT_TRUE(QFile::copy(armada, esperada));
    ejecutarSql(esperada, c.recuperadaComo);

    for (int vez = 1; vez <= c.veces; ++vez) {
        SCOPED_TRACE(vez);
        dialogs().clear();
        dialogs().questionAnswers = {true, true};
        dialogs().fileAnswers = {zip};
        w->mnuRestore->trigger();
        if (c.recuperada) {
            ASSERT_EQ(dialogs().lastText(), "Copia de seguridad recuperada.");
            // Nothing typed is lost or changed; all else is the program's own.
            EXPECT_EQ(filasDe(base), filasDe(esperada));
            EXPECT_EQ(esquemaDe(base), esquemaDelPrograma());
            EXPECT_LT(QFileInfo(base).size(), c.kb * 1024);
            // The keys are 1, 2, ... and each autonumber goes on from the last.
            for (const auto& [tabla, clave] : {std::pair{"Datos", "DatoID"},
                                               {"Superficies", "SuperficieID"},
                                               {"Haciendas", "HaciendaID"},
                                               {"Costos", "CostoID"},
                                               {"HacParams", "HacParamID"}})
                EXPECT_EQ(consultar(base, QStringLiteral("SELECT MAX(%2) = COUNT(*) AND MAX(%2) = "
                                                         "(SELECT seq FROM sqlite_sequence WHERE "
                                                         "name = '%1') FROM %1")
                                              .arg(tabla, clave)),
                          "1")
                    << tabla;
        } else {
            ASSERT_EQ(dialogs().lastText(), "La copia de seguridad no puede ser restaurada.");
            EXPECT_EQ(leerArchivo(base), antes);
        }
    }

    // A new model with its rows, current; its copy with the same rows.
    modelos::nuevo(fx, "Nuevo");
    const int nuevo = dm().EstadoDatoID();
    EXPECT_EQ(modelos::idDe(fx, "Nuevo"), nuevo);
    const QStringList filas = modelos::detalles(fx, nuevo);
    EXPECT_EQ(filas.size(), 7 + 7 + 6 + 9);
    dialogs().questionAnswers = {true};
    w->Copiarmodelo1->trigger();
    EXPECT_EQ(dialogs().lastText(), "Copia del modelo finalizada");
    EXPECT_EQ(modelos::detalles(fx, modelos::idDe(fx, "Copia de Nuevo")), filas);
    // An area typed into the new model's first resource, and the recalculation after it.
    escribir(w->dbgSuperficie, 0, 1, "250");
    EXPECT_EQ(modelos::cuenta(fx,
                              "SELECT COUNT(*) FROM Superficies WHERE SuperficieDatoID = ? AND "
                              "SuperficieNombre = 'Campo natural' AND SuperficieSuperficie = 250",
                              {nuevo}),
              1);
    EXPECT_EQ(w->lblSupTot->text(), "250 ha");
    EXPECT_NE(w->lblCarga->text(), kSinCifra);
    QStringList mensajes;
    for (const auto& s : dialogs().shown)
        if (s.kind == "message") mensajes << s.text;
    EXPECT_EQ(mensajes,
              (QStringList{c.recuperada ? "Copia de seguridad recuperada."
                                        : "La copia de seguridad no puede ser restaurada.",
                           "Copia del modelo finalizada"}));
}

INSTANTIATE_TEST_SUITE_P(Armados, RespaldoArmado, ::testing::ValuesIn(kArmados), nombreDe);

// Every column of the schema has its rule, or no backup would be restored.
TEST(ReglasColumnas, EveryColumnOfTheSchemaHasOne) {
    const QString name = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : SentenciasEsquema()) ASSERT_TRUE(q.exec(s));
        QStringList tablas;
        q.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
        while (q.next()) tablas << q.value(0).toString();
        EXPECT_EQ(tablas.size(), 6);
        for (const QString& t : tablas) {
            q.exec("PRAGMA table_info(" + t + ")");
            while (q.next())
                EXPECT_TRUE(ReglaDe(q.value(1).toString())) << q.value(1).toString().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
