#pragma once
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include "FirstDatabase.h"
#include "app/backup/Respaldo.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/db/TempDatabase.h"
#include "support/QStringPrint.h"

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

// One text answer from an SQLite file.
inline QString consultar(const QString& path, const QString& sql) {
    const QString name = uniqueConnectionName();
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) answer = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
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

// What a backup or restore cut short leaves in the temporary folder, beside files that are not
// theirs; answers the names of the latter, sorted, which must stay.
inline QStringList sembrarSobrantes(const QString& dir) {
    for (const char* propio :
         {"tmp.zip", "tmp.zip.Xy12Zw", ".tmp.zip.k3j2h1.part", "tulve.mdb", "tulve.mdb-wal",
          "tulve.mdb-shm", "tulve.mdb-journal", ".tulve.mdb.aB3dE9"})
        escribirArchivo(dir + propio, "sobrante");
    const QStringList ajenos = {"CompRodeo.fr3", "Tulve.mdb", "notas.txt", "otra.mdb"};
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
                            [this] { llamadas << "actualizar"; }};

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
