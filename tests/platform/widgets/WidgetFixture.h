/*
 * Gives each widget test its own SQLite file in a temporary directory, opened under a connection
 * named after the test and filled with Items, Models and State. It also provides a top-level
 * window with a vertical layout. A derived fixture calls SetUp first, opens datasets with query(),
 * adds widgets to the layout and calls showWindow(). TearDown destroys the window, then the
 * datasets, then closes and removes the connection, so no widget is left over a freed dataset.
 * Helpers run SQL, read one value and send keys to the focused widget.
 */
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/dataset/SqlDataSet.h"
#include "platform/dataset/SqliteStatement.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/QStringPrint.h"

// A SQLite file of its own, a window to put widgets in (shown and active, so that focus and
// keys behave as for a user) and scripted dialogs. Numbers in a Spanish locale.
//   Items: a/1234.5/10/$/kg/true, b/2.5/20/$/cab/false, c/3.5/30/$/kg/true
//   Models: 1 Alfa, 2 Beta, 3 Gama; State: one row, CurrentID 2.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        ASSERT_TRUE(dir_.isValid());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The connection name joins the suite and test names, for example
        // w_DbLookupComboTest_AChoiceTheHookRefusesIsDropped, so each test opens a connection of
        // its own.
        conn = QStringLiteral("w_%1_%2").arg(info->test_suite_name(), info->name());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(dir_.filePath(QStringLiteral("test.db")));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const char* sql :
             {"CREATE TABLE Items (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(20), "
              "Price REAL, Qty INTEGER, Unit TEXT(10), Active BOOLEAN NOT NULL DEFAULT 0)",
              "INSERT INTO Items (Name, Price, Qty, Unit, Active) VALUES ('a', 1234.5, 10, "
              "'$/kg', 1)",
              "INSERT INTO Items (Name, Price, Qty, Unit, Active) VALUES ('b', 2.5, 20, '$/cab', "
              "0)",
              "INSERT INTO Items (Name, Price, Qty, Unit, Active) VALUES ('c', 3.5, 30, '$/kg', 1)",
              "CREATE TABLE Models (ModelID INTEGER PRIMARY KEY AUTOINCREMENT, ModelName TEXT(50))",
              "INSERT INTO Models (ModelName) VALUES ('Alfa')",
              "INSERT INTO Models (ModelName) VALUES ('Beta')",
              "INSERT INTO Models (ModelName) VALUES ('Gama')",
              "CREATE TABLE State (StateID INTEGER PRIMARY KEY, CurrentID INTEGER)",
              "INSERT INTO State VALUES (1, 2)"})
            exec(sql);

        window = std::make_unique<QWidget>();
        window->resize(640, 400);
        layout = new QVBoxLayout(window.get());
    }

    void TearDown() override {
        // The order matters: widgets go before the datasets they show, and the datasets go before
        // the connection they use is closed.
        window.reset();
        datasets_.clear();
        closeConnection(conn);
        QSqlDatabase::removeDatabase(conn);
        // Resets the default locale to C, so the Spanish number format does not carry over into
        // later tests.
        QLocale::setDefault(QLocale::c());
    }

    void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QVariant scalar(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(conn));
        // A failed query or an empty result gives the text "<error>" instead of failing here, so
        // the mismatch shows in the caller's comparison.
        if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<error>"));
        return q.value(0);
    }

    SqlDataSet* query(const QString& sql) {
        // The dataset is owned by datasets_, and the returned pointer stays valid until TearDown.
        datasets_.push_back(std::make_unique<SqlDataSet>(QStringLiteral("qry"), conn));
        SqlDataSet* ds = datasets_.back().get();
        ds->setSql(sql);
        ds->open();
        return ds;
    }

    // Adds a plain edit after the widgets under test, for the focus to go to.
    QLineEdit* addOther() {
        auto* other = new QLineEdit(window.get());
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
        return other;
    }

    void showWindow() {
        window->show();
        window->activateWindow();
        // Fails the test if the window does not become active. Being in a helper, the ASSERT
        // returns only from showWindow.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Keys go where a user's keys go: to the widget with the focus.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(focused(), k, m);
    }
    static void type(const QString& text) {
        // Each character goes through toLatin1, so a character outside Latin-1 is sent as 0; typed
        // texts must be Latin-1.
        for (QChar c : text) QTest::keyClick(focused(), c.toLatin1());
    }

    QString conn;
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;

private:
    // Deleting the temporary directory at destruction removes test.db with it.
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<SqlDataSet>> datasets_;
};
