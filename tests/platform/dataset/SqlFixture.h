/*
 * Each test gets its own SQLite file, test.db in a fresh temporary folder, reached through two
 * named Qt connections. SetUp builds and fills the schema through the second connection, which
 * exec and scalar also use. openQuery puts an SqlDataSet on the first connection, so a test can
 * act through the data set and check or interfere from the other side. TearDown closes and
 * unregisters both names, so a later SetUp can add them again.
 */
#pragma once
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "platform/dataset/SqlDataSet.h"
#include "platform/dataset/SqliteStatement.h"
#include "support/QStringPrint.h"

// A small SQLite file of its own: Items (autonumber key, text, real, integer, boolean with a
// default), State (one row, no key). Rows: a/1.5/10/true, b/2.5/20/false, c/3.5/30/true.
class SqlFixture : public ::testing::Test {
protected:
    // Connection names come from the suite and test names, so each test registers its own pair in
    // Qt's process-wide list: suite S and test T give ds_S_T and ds_S_T_other. A fatal ASSERT here
    // ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        conn = QStringLiteral("ds_%1_%2").arg(info->test_suite_name(), info->name());
        conn2 = conn + QStringLiteral("_other");
        for (const QString& c : {conn, conn2}) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
            db.setDatabaseName(dir_.filePath(QStringLiteral("test.db")));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        }
        // The schema is written through the second connection after both are open; the first sees
        // it through the shared file.
        for (const char* sql :
             {"CREATE TABLE Items (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(50), "
              "Price REAL, Qty INTEGER, Active BOOLEAN NOT NULL DEFAULT 0)",
              "CREATE TABLE State (CurrentID INTEGER)",
              "INSERT INTO Items (Name, Price, Qty, Active) VALUES ('a', 1.5, 10, 1)",
              "INSERT INTO Items (Name, Price, Qty, Active) VALUES ('b', 2.5, 20, 0)",
              "INSERT INTO Items (Name, Price, Qty, Active) VALUES ('c', 3.5, 30, 1)",
              "INSERT INTO State VALUES (1)",
              // Lets a test make the database refuse a write.
              "CREATE TRIGGER NoNegative BEFORE UPDATE ON Items WHEN NEW.Qty < 0 "
              "BEGIN SELECT RAISE(ABORT, 'cantidad negativa'); END"})
            exec(sql);
    }

    void TearDown() override {
        for (const QString& c : {conn, conn2}) {
            closeConnection(c);
            QSqlDatabase::removeDatabase(c);
        }
    }

    // A statement on the second connection (another user of the same file).
    void exec(const QString& sql, const QString& connection = QString()) {
        QSqlQuery q(QSqlDatabase::database(connection.isEmpty() ? conn2 : connection));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QVariant scalar(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(conn2));
        // A failed statement or an empty result returns the text <error> instead of failing the
        // test, so a test can compare it like any value; only the first column of the first row is
        // read.
        if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<error>"));
        return q.value(0);
    }

    // With open false, the data set comes back with its SQL set but not yet opened.
    std::unique_ptr<SqlDataSet> openQuery(const QString& sql, bool open = true) {
        auto ds = std::make_unique<SqlDataSet>(QStringLiteral("qry"), conn);
        ds->setSql(sql);
        if (open) ds->open();
        return ds;
    }

    QString conn, conn2;
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
