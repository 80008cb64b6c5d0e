// The database taken out of a backup is read as it lies: no log or journal beside it is read
// or written, and no lock on it is waited for, so every restore of it finds the same rows.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BackupFixture.h"
#include "ComprobarBase.h"

TEST(BaseExtraida, IsReadAsItLiesWhateverLiesBesideItOrHoldsIt) {
    QTemporaryDir dir;
    const QString extraida = dir.filePath("tulve.mdb");
    CrearBaseInicial(extraida);
    AgregarModeloPorDefecto(extraida, "Segundo");
    ejecutarSql(extraida, {"PRAGMA journal_mode = WAL"});
    const QStringList filas = filasDe(extraida);

    // A log of a change to this very file, left beside it.
    const QByteArray log = logDeUnCambio(extraida);
    escribirArchivo(extraida + "-wal", log);

    const QString nueva = dir.filePath("nueva.mdb");
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_EQ(RehacerBaseRecuperada(extraida, nueva), Copia::Hecha);
        EXPECT_EQ(filasDe(nueva), filas);
        EXPECT_EQ(leerArchivo(extraida + "-wal"), log);
    }

    // Another connection holding the file for itself alone.
    ASSERT_TRUE(QFile::remove(extraida + "-wal"));
    ejecutarSql(extraida, {"PRAGMA journal_mode = DELETE"});
    const QString nombre = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
        db.setDatabaseName(extraida);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA locking_mode = EXCLUSIVE"));
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        EXPECT_EQ(RehacerBaseRecuperada(extraida, nueva), Copia::Hecha);
        EXPECT_EQ(filasDe(nueva), filas);
        q.exec("ROLLBACK");
    }
    QSqlDatabase::removeDatabase(nombre);
}
