// The engine's failures in the words the user reads.
#include <sched.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "SqlFixture.h"
#include "platform/dataset/DataError.h"
#include "support/CarpetaSoloLectura.h"

namespace {

class SqlErrorTextTest : public SqlFixture {
protected:
    // The first connection opened again with these options.
    void reopen(const QString& options) {
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        db.close();
        db.setConnectOptions(options);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    QString failure(const std::function<void()>& act) {
        try {
            act();
        } catch (const DataError& e) {
            return e.text();
        }
        return QStringLiteral("<no failure>");
    }
    QString storeOneRow(int qty = 11) {
        return failure([this, qty] {
            auto ds = openQuery("SELECT * FROM Items");
            ds->edit();
            ds->fieldByName("Qty")->setAsInteger(qty);
            ds->post();
        });
    }
};

TEST_F(SqlErrorTextTest, TheFilesCommonConditionsInSpanishAnyOtherFailureWithItsOwnWords) {
    // Another program holds the file.
    reopen("QSQLITE_BUSY_TIMEOUT=0");
    exec("BEGIN EXCLUSIVE");
    EXPECT_EQ(storeOneRow(),
              "La base de datos está en uso por otro programa. Ciérrelo o espere unos momentos y "
              "vuelva a intentar.");
    exec("ROLLBACK");

    // A file that may only be read.
    reopen("QSQLITE_OPEN_READONLY");
    EXPECT_EQ(storeOneRow(),
              "La base de datos es de solo lectura: no se pueden guardar los cambios. Revise los "
              "permisos del archivo.");

    // Anything else: a Spanish lead, then the engine's own words.
    EXPECT_EQ(failure([this] { openQuery("SELECT * FROM Missing"); }),
              "Error de la base de datos: no such table: Missing");
}

// The file may be written but its folder may not: SQLite cannot make its journal there. The
// folder is named, as the permissions (or the file system) refuse it.
TEST_F(SqlErrorTextTest, AFolderThatCannotBeWrittenIsNamedNotTheFile) {
    const QString esperado =
        "La carpeta de la base de datos es de solo lectura: no se pueden guardar los cambios. "
        "Revise los permisos de la carpeta \"" +
        QDir::toNativeSeparators(folder()) + "\".";
    {
        // The permissions, as for a user who may not write there.
        CarpetaSoloLectura carpeta(folder());
        ASSERT_TRUE(carpeta.cerrada());
        EXPECT_EQ(storeOneRow(12), esperado);
    }
    EXPECT_EQ(storeOneRow(13), "<no failure>");

    // A file system mounted read-only over the folder after the file was opened; seen by this
    // test process only.
    const QByteArray ruta = QFile::encodeName(folder());
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(ruta.constData(), ruta.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no file system of its own can be mounted here";
    const bool soloLectura =
        ::mount(nullptr, ruta.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    const QString texto = storeOneRow(14);
    ::umount2(ruta.constData(), MNT_DETACH);
    ASSERT_TRUE(soloLectura);
    EXPECT_EQ(texto, esperado);
}

TEST_F(SqlErrorTextTest, AFileDeletedOrReplacedWhileOpenIsSaidSo) {
    const QString gone = QStringLiteral(
        "El archivo de la base de datos ya no está en su carpeta o fue reemplazado por otro "
        "mientras el programa lo usaba: no se pueden guardar los cambios. Cierre el programa y "
        "vuelva a abrirlo.");
    const QString path = folder() + QStringLiteral("/test.db");
    const QString other = folder() + QStringLiteral("/other.db");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(path)); }},
        {"replaced",
         [&] {
             ASSERT_TRUE(QFile::copy(path, other));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(other, path));
         }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {  // a fresh file
            TearDown();
            QFile::remove(path);
            SetUp();
        }
        first = false;
        c.change();
        EXPECT_EQ(storeOneRow(), gone);
    }
}

}  // namespace
