#pragma once
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include "FirstDatabase.h"
#include "app/backup/Respaldo.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/QStringPrint.h"
#include "support/db/TempDatabase.h"

inline QByteArray leerArchivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escribirArchivo(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Runs statements on an SQLite file under a connection of its own.
inline void ejecutarSql(const QString& path, const QStringList& sentencias) {
    const QString name = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : sentencias) ASSERT_TRUE(q.exec(s)) << s.toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The log SQLite keeps beside a file in write-ahead log mode while a change is not yet written
// into the file: the second model renamed "Del log", made on a copy of the file at path (in that
// mode), so that it applies to path itself.
inline QByteArray logDeUnCambio(const QString& path) {
    const QString copia = path + ".conlog";
    QFile::remove(copia);
    EXPECT_TRUE(QFile::copy(path, copia));
    const QString name = uniqueConnectionName();
    QByteArray log;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(copia);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("PRAGMA wal_autocheckpoint = 0"));
        EXPECT_TRUE(q.exec("UPDATE Datos SET DatoModeloNombre = 'Del log' WHERE DatoID = 2"));
        log = leerArchivo(copia + "-wal");  // before the close writes the change into the file
    }
    QSqlDatabase::removeDatabase(name);
    QFile::remove(copia);
    EXPECT_GT(log.size(), 0);
    return log;
}

// The first column of every row an SQLite file answers.
inline QStringList consultarTodo(const QString& path, const QString& sql) {
    const QString name = uniqueConnectionName();
    QStringList answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql))
                while (q.next()) answer << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

// One text answer from an SQLite file.
inline QString consultar(const QString& path, const QString& sql) {
    const QStringList todo = consultarTodo(path, sql);
    return todo.isEmpty() ? QString() : todo.first();
}

// The statements that make a table again from its statement in db/schema.sql with one change
// in it, keeping its rows.
inline QStringList rehacerTabla(const QString& tabla, const QString& de, const QString& a) {
    QString crear;
    for (const QString& s : SentenciasEsquema())
        if (s.startsWith("CREATE TABLE " + tabla + " ")) crear = s;
    EXPECT_TRUE(crear.contains(de)) << de.toStdString();
    return {"ALTER TABLE " + tabla + " RENAME TO Viejo", crear.replace(de, a),
            "INSERT INTO " + tabla + " SELECT * FROM Viejo", "DROP TABLE Viejo"};
}

// Every row of the six tables in the order of their keys, the columns of db/schema.sql as the
// program reads them: no key, and the model a row belongs to named by its place among the
// models, so that a file whose rows are numbered anew reads the same.
inline QStringList filasDe(const QString& path) {
    struct Tabla {
        const char* nombre;
        const char* clave;
        const char* modelo;
    };
    const Tabla tablas[] = {{"Datos", "DatoID", ""},
                            {"Superficies", "SuperficieID", "SuperficieDatoID"},
                            {"Haciendas", "HaciendaID", "HaciendaDatoID"},
                            {"Costos", "CostoID", "CostoDatoID"},
                            {"HacParams", "HacParamID", "HacParamDatoID"},
                            {"Estado", "rowid", "EstadoDatoID"}};
    const QString name = uniqueConnectionName();
    QStringList out;
    {
        QSqlDatabase esquema = QSqlDatabase::addDatabase("QSQLITE", name + "e");
        esquema.setDatabaseName(":memory:");
        esquema.open();
        QSqlQuery e(esquema);
        for (const QString& s : SentenciasEsquema()) e.exec(s);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        QMap<QString, int> lugar;
        q.exec("SELECT DatoID FROM Datos ORDER BY DatoID");
        while (q.next()) lugar.insert(q.value(0).toString(), int(lugar.size()) + 1);
        for (const Tabla& t : tablas) {
            QStringList columnas;
            e.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t.nombre));
            while (e.next())
                if (e.value(1).toString() != t.clave) columnas << e.value(1).toString();
            q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(columnas.join(','), t.nombre, t.clave));
            while (q.next()) {
                QStringList fila;
                for (int i = 0; i < columnas.size(); ++i)
                    fila << (columnas[i] == t.modelo
                                 ? "modelo " + QString::number(lugar.value(q.value(i).toString()))
                                 : q.value(i).toString());
                out << QString(t.nombre) + ": " + fila.join('|');
            }
        }
        e.finish();
        q.finish();
    }
    QSqlDatabase::removeDatabase(name);
    QSqlDatabase::removeDatabase(name + "e");
    return out;
}

// The statements of a database's schema, sorted; a file the program made holds those of
// db/schema.sql and SQLite's table of autonumbers.
inline QStringList esquemaDe(const QString& path) {
    QStringList l;
    for (const QString& s : consultarTodo(path, "SELECT sql FROM sqlite_master")) l << s;
    l.sort();
    return l;
}
inline QStringList esquemaDelPrograma() {
    QStringList l = SentenciasEsquema();
    l << "CREATE TABLE sqlite_sequence(name,seq)";
    l.sort();
    return l;
}

// A zip file holding the given entries, stored names as given (written with libzip directly).
inline void escribirZip(const QString& path,
                        const QList<std::pair<QString, QByteArray>>& entradas) {
    QFile::remove(path);
    QTemporaryDir scratch;
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE, &code);
    ASSERT_NE(z, nullptr);
    int n = 0;
    for (const auto& [nombre, bytes] : entradas) {
        const QString f = scratch.filePath(QString::number(n++));
        escribirArchivo(f, bytes);
        zip_source_t* s = zip_source_file(z, QFile::encodeName(f).constData(), 0, 0);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(zip_file_add(z, nombre.toUtf8().constData(), s, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

inline QStringList archivosEn(const QString& dir) {
    QStringList l = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    l.sort();
    return l;
}

// What a backup or restore cut short leaves in the temporary folder (the database taken out
// of an archive keeps its entry's letter case), beside files that are not theirs; answers the
// names of the latter, sorted, which must stay.
inline QStringList sembrarSobrantes(const QString& dir) {
    for (const char* propio :
         {"tmp.zip", "tmp.zip.Xy12Zw", ".tmp.zip.k3j2h1.part", "tulve.mdb", "tulve.mdb-wal",
          "tulve.mdb-shm", "tulve.mdb-journal", ".tulve.mdb.aB3dE9", "tulve.mdb.nueva",
          "tulve.mdb.nueva-journal", "TULVE.MDB", "TULVE.MDB-wal", "TULVE.MDB-shm",
          "TULVE.MDB-journal", ".TULVE.MDB.Qw3rTy", "Tulve.Mdb", "tULVE.mDB-wal"})
        escribirArchivo(dir + propio, "sobrante");
    const QStringList ajenos = {"CompRodeo.fr3", "Tulve.mdbx", "notas.txt", "otra.mdb"};
    for (const QString& a : ajenos) escribirArchivo(dir + a, "del usuario");
    return ajenos;
}

// The per-user folders in a temporary root: DB/ with a first database of two models, TEMP/,
// and Respaldos/ for the user's backup files. The connection callbacks only count.
class BackupTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString dirDatos = root.path() + "/DB/";
    QString dirTemporal = root.path() + "/TEMP/";
    QString dirUsuario = root.path() + "/Respaldos/";
    QString base = dirDatos + "tulve.mdb";
    ScriptedDialogs dialogs;
    QStringList llamadas;  // "cerrar", "conectar", "actualizar" in call order
    EntornoRespaldo entorno{dialogs,
                            dirTemporal,
                            dirDatos,
                            [this] { llamadas << "cerrar"; },
                            [this] { llamadas << "conectar"; },
                            [this] { llamadas << "actualizar"; },
                            {}};

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(dirDatos));
        ASSERT_TRUE(QDir().mkpath(dirTemporal));
        ASSERT_TRUE(QDir().mkpath(dirUsuario));
        CrearBaseInicial(base, "Modelo inicial");
        AgregarModeloPorDefecto(base, "Segundo");
    }

    // Texts of the messages shown (not questions or file dialogs).
    QStringList mensajes() const {
        QStringList l;
        for (const auto& s : dialogs.shown)
            if (s.kind == "message") l << s.text;
        return l;
    }
};
