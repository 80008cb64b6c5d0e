// The engine's failures in the words the user reads.
#include <QFile>
#include <functional>

#include "SqlFixture.h"
#include "platform/dataset/DataError.h"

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
    QString storeOneRow() {
        return failure([this] {
            auto ds = openQuery("SELECT * FROM Items");
            ds->edit();
            ds->fieldByName("Qty")->setAsInteger(11);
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
        {"replaced", [&] {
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
