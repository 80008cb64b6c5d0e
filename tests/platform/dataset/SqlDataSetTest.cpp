#include <QSignalSpy>
#include <functional>
#include <string>
#include <vector>

#include "SqlFixture.h"

namespace {

QString name(DataSet& ds) { return ds.fieldByName(QStringLiteral("Name"))->asString(); }

}  // namespace

TEST_F(SqlFixture, OpensWithTypedFieldsAndWalksLikeACursor) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    struct Expect {
        const char* field;
        FieldType type;
        int size;
        bool readOnly;
    };
    for (const Expect& e :
         {Expect{"ItemID", FieldType::AutoInc, 0, true},
          Expect{"Name", FieldType::String, 50, false}, Expect{"Price", FieldType::Float, 0, false},
          Expect{"Qty", FieldType::Integer, 0, false},
          Expect{"Active", FieldType::Boolean, 0, false}}) {
        Field* f = ds->fieldByName(e.field);
        EXPECT_EQ(f->type(), e.type) << e.field;
        EXPECT_EQ(f->size(), e.size) << e.field;
        EXPECT_EQ(f->readOnly(), e.readOnly) << e.field;
    }
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->recordCount(), 3);

    QStringList seen;
    for (ds->first(); !ds->eof(); ds->next()) seen << name(*ds);
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    EXPECT_EQ(ds->recNo(), 2);  // stays on the last row
    ds->prior();
    EXPECT_FALSE(ds->bof());
    ds->first();
    ds->prior();
    EXPECT_TRUE(ds->bof());
    EXPECT_TRUE(ds->fieldByName("Active")->asBoolean());

    // Browse state refuses writes; the key is read-only.
    EXPECT_THROW(ds->fieldByName("Qty")->setAsInteger(1), DataError);
    ds->edit();
    EXPECT_THROW(ds->fieldByName("ItemID")->setAsInteger(9), DataError);
    ds->cancel();

    // Fields made from the columns survive a reopen on the same columns.
    Field* qty = ds->fieldByName("Qty");
    ds->close();
    EXPECT_EQ(ds->state(), DataSetState::Inactive);
    EXPECT_EQ(ds->recordCount(), 0);
    ds->open();
    EXPECT_EQ(ds->fieldByName("Qty"), qty);
    EXPECT_EQ(qty->asInteger(), 10);

    // Another statement brings its own columns.
    ds->close();
    ds->setSql(QStringLiteral("SELECT Name, Qty * 2 AS Twice FROM Items WHERE Qty > ?"));
    ds->setParams({15});
    ds->open();
    EXPECT_EQ(ds->fieldCount(), 2);
    EXPECT_EQ(ds->findField("Price"), nullptr);
    EXPECT_EQ(ds->fieldByName("Twice")->type(), FieldType::Integer);
    EXPECT_EQ(ds->fieldByName("Twice")->asInteger(), 40);
}

TEST_F(SqlFixture, DeclaredFieldsKeepFormatsAndMustExist) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"), false);
    Field* price = ds->addField(QStringLiteral("Price"), FieldType::Float);
    price->displayFormat = QStringLiteral("0.00");
    ds->open();
    EXPECT_EQ(ds->fieldByName("Price"), price);
    EXPECT_EQ(price->index(), 0);  // declared fields come first
    EXPECT_EQ(ds->fieldCount(), 5);
    EXPECT_THROW(ds->addField(QStringLiteral("Other"), FieldType::Integer), DataError);
    EXPECT_THROW(ds->fieldByName("Missing"), DataError);

    auto bad = openQuery(QStringLiteral("SELECT * FROM Items"), false);
    bad->addField(QStringLiteral("Missing"), FieldType::Integer);
    EXPECT_THROW(bad->open(), DataError);
    EXPECT_FALSE(bad->active());
    // The failed open holds no read of the file: another connection can write at once.
    QSqlDatabase other = QSqlDatabase::database(conn2);
    QSqlQuery quick(other);
    ASSERT_TRUE(quick.exec(QStringLiteral("PRAGMA busy_timeout = 0")));
    EXPECT_TRUE(quick.exec(QStringLiteral("UPDATE Items SET Qty = 11 WHERE Name = 'a'")))
        << quick.lastError().text().toStdString();
}

TEST_F(SqlFixture, OpenFailureCarriesTheDatabaseText) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM NoSuchTable"), false);
    try {
        ds->open();
        FAIL() << "opened";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.text().contains("NoSuchTable")) << e.text().toStdString();
    }
    EXPECT_FALSE(ds->active());
    EXPECT_THROW(ds->execute(QStringLiteral("DELETE FROM Nothing")), DataError);
}

// A second view of the same row stores one column; the first view's pending edit of another
// column, stored by its refresh, must not overwrite it.
TEST_F(SqlFixture, PostWritesOnlyTheChangedColumns) {
    auto view1 = openQuery(QStringLiteral("SELECT * FROM Items"));
    auto view2 = openQuery(QStringLiteral("SELECT * FROM Items WHERE ItemID = 1"));
    view1->edit();
    view1->fieldByName("Price")->setAsFloat(7.25);
    view1->fieldByName("Qty")->setAsInteger(10);  // same as stored: not a change

    view2->edit();
    view2->fieldByName("Qty")->setAsInteger(99);
    view2->post();
    exec(QStringLiteral("UPDATE Items SET Name = 'other user' WHERE ItemID = 1"));

    view1->refresh();
    EXPECT_EQ(view1->state(), DataSetState::Browse);
    EXPECT_EQ(scalar("SELECT Price FROM Items WHERE ItemID = 1").toDouble(), 7.25);
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE ItemID = 1").toInt(), 99);
    EXPECT_EQ(scalar("SELECT Name FROM Items WHERE ItemID = 1").toString(), "other user");
    EXPECT_EQ(view1->fieldByName("Qty")->asInteger(), 99);  // re-read

    // A table without a key is written by matching the row's old values.
    auto state = openQuery(QStringLiteral("SELECT * FROM State"));
    state->edit();
    state->fieldByName("CurrentID")->setAsInteger(3);
    state->post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM State WHERE CurrentID = 3").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM State").toInt(), 1);
}

TEST_F(SqlFixture, InsertReadsTheAutonumberAndTableDefaults) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    ds->append();
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_TRUE(ds->fieldByName("ItemID")->isNull());
    ds->fieldByName("Name")->setAsString(QStringLiteral("d"));
    ds->post();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    const int id = ds->fieldByName("ItemID")->asInteger();
    EXPECT_EQ(id, 4);
    EXPECT_FALSE(ds->fieldByName("Active")->isNull());  // the table's default, read back
    EXPECT_FALSE(ds->fieldByName("Active")->asBoolean());
    EXPECT_TRUE(ds->fieldByName("Price")->isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Active FROM Items WHERE ItemID = %1").arg(id)).toInt(),
              0);
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT Price FROM Items WHERE ItemID = %1").arg(id)).isNull());

    // A boolean is stored as 1/0 and the new row is then edited by its key.
    ds->edit();
    ds->fieldByName("Active")->setAsBoolean(true);
    ds->post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Active FROM Items WHERE ItemID = %1").arg(id)), 1);
}

TEST_F(SqlFixture, EventsRunInOrderAndCanBeSwappedAtRunTime) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    std::vector<std::string> log;
    auto note = [&log](const char* what) {
        return [&log, what](DataSet&) { log.push_back(what); };
    };
    ds->onNewRecord = [&log](DataSet& d) {
        log.push_back("new");
        d.fieldByName("Qty")->setAsInteger(5);
    };
    ds->afterInsert = note("afterInsert");
    ds->beforePost = note("beforePost");
    ds->afterCancel = note("afterCancel");
    ds->afterDelete = note("afterDelete");
    // Replaces itself when it first runs, then keeps using its own captures.
    std::vector<std::string> other;
    ds->afterPost = [&log, &other](DataSet& d) {
        d.afterPost = [&other](DataSet&) { other.push_back("replacement"); };
        log.push_back("afterPost");
    };

    ds->append();
    EXPECT_FALSE(ds->modified());  // defaults do not count as the user's change
    ds->fieldByName("Name")->setAsString("d");
    ds->post();
    ds->edit();
    ds->fieldByName("Name")->setAsString("e");
    ds->post();  // runs the replacement
    EXPECT_EQ(other, std::vector<std::string>{"replacement"});
    ds->afterPost = nullptr;
    ds->post();  // not editing: nothing happens
    ds->afterPost = note("afterPost again");
    ds->edit();
    ds->post();  // nothing changed: nothing written, the event still runs
    ds->edit();
    ds->cancel();
    ds->remove();
    EXPECT_EQ(log, (std::vector<std::string>{"new", "afterInsert", "beforePost", "afterPost",
                                             "beforePost", "beforePost", "afterPost again",
                                             "afterCancel", "afterDelete"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items WHERE Name = 'e'").toInt(), 0);

    // Rows that must not grow: a started insert is cancelled at once and the cancel re-reads.
    log.clear();
    ds->afterInsert = [](DataSet& d) { d.cancel(); };
    ds->afterCancel = [&log](DataSet& d) {
        log.push_back("afterCancel");
        d.refresh();
    };
    ds->moveTo(1);
    ds->append();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"new", "afterCancel"}));
}

// However the new row ends, the defaults of the new-record event alone are never written.
TEST_F(SqlFixture, AnUntouchedInsertIsDroppedAndATouchedOneStoredHoweverItEnds) {
    const std::pair<const char*, std::function<void(DataSet&)>> endings[] = {
        {"cursor moved", [](DataSet& d) { d.first(); }},
        {"posted", [](DataSet& d) { d.post(); }},
        {"refreshed", [](DataSet& d) { d.refresh(); }},
    };
    for (const auto& [how, end] : endings) {
        for (bool typed : {false, true}) {
            SCOPED_TRACE(std::string(how) + (typed ? ", typed" : ", untouched"));
            auto ds = openQuery(QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
            ds->onNewRecord = [](DataSet& d) { d.fieldByName("Qty")->setAsInteger(5); };
            std::vector<std::string> log;
            ds->afterPost = [&log](DataSet&) { log.push_back("afterPost"); };
            ds->afterCancel = [&log](DataSet&) { log.push_back("afterCancel"); };
            ds->moveTo(1);
            const int before = int(scalar("SELECT COUNT(*) FROM Items").toInt());
            ds->append();
            if (typed) ds->fieldByName("Name")->setAsString("typed");
            end(*ds);
            EXPECT_EQ(ds->state(), DataSetState::Browse);
            EXPECT_EQ(ds->recordCount(), before + (typed ? 1 : 0));
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), before + (typed ? 1 : 0));
            EXPECT_EQ(log, std::vector<std::string>{typed ? "afterPost" : "afterCancel"});
            if (typed) {  // the default set by the new-record event was written too
                EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE Name = 'typed'").toInt(), 5);
                exec(QStringLiteral("DELETE FROM Items WHERE Name = 'typed'"));
            }
        }
    }
}

TEST_F(SqlFixture, RefreshStoresThePendingEditAndKeepsTheCursorOnTheKey) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items ORDER BY Name"));
    ASSERT_TRUE(ds->locate(QStringLiteral("Name"), QStringLiteral("b")));
    const auto mark = ds->bookmark();
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(77);
    exec(QStringLiteral("INSERT INTO Items (Name) VALUES ('a0')"));  // sorts before 'b'

    ds->refresh();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(name(*ds), "b");
    EXPECT_EQ(ds->fieldByName("Qty")->asInteger(), 77);
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE Name = 'b'").toInt(), 77);
    EXPECT_EQ(ds->bookmark(), mark);  // a row keeps its bookmark across a refresh

    // Requery starts from the first row.
    ds->last();
    ds->requery();
    EXPECT_EQ(ds->recNo(), 0);
    EXPECT_EQ(name(*ds), "a");
}

TEST_F(SqlFixture, DeleteLeavesTheCursorOnTheFollowingRowElseThePrevious) {
    struct Case {
        int row;
        const char* after;
        bool eof;
    };
    for (const Case& c : {Case{1, "c", false}, Case{2, "b", true}, Case{0, "b", false}}) {
        SCOPED_TRACE(c.row);
        exec("DELETE FROM Items");
        exec("INSERT INTO Items (Name) VALUES ('a'), ('b'), ('c')");
        auto ds = openQuery(QStringLiteral("SELECT * FROM Items ORDER BY Name"));
        ds->moveTo(c.row);
        ds->remove();
        EXPECT_EQ(name(*ds), c.after);
        EXPECT_EQ(ds->eof(), c.eof);
        EXPECT_EQ(ds->recordCount(), 2);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 2);
    }

    // Deleting in Insert state only drops the new row; an emptied dataset refuses.
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    ds->append();
    ds->fieldByName("Name")->setAsString("x");
    ds->remove();
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 2);
    ds->remove();
    ds->remove();
    EXPECT_TRUE(ds->isEmpty());
    EXPECT_TRUE(ds->eof() && ds->bof());
    EXPECT_EQ(ds->recNo(), -1);
    EXPECT_THROW(ds->remove(), DataError);

    // The keyless table deletes exactly one of two equal rows.
    exec("INSERT INTO State VALUES (1)");
    auto state = openQuery(QStringLiteral("SELECT * FROM State"));
    state->remove();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM State").toInt(), 1);
}

TEST_F(SqlFixture, CancelAndFailedWritesKeepTheRightValues) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    ds->edit();
    ds->fieldByName("Name")->setAsString("zzz");
    ds->fieldByName("Price")->clear();
    EXPECT_EQ(ds->valueAt(0, ds->fieldByName("Name")->index()).toString(), "zzz");
    ds->cancel();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(name(*ds), "a");
    EXPECT_EQ(ds->fieldByName("Price")->asFloat(), 1.5);

    // The database refuses the write: its text reaches the caller, the edit stays.
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(-1);
    try {
        ds->post();
        FAIL() << "posted";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.text().contains("cantidad negativa")) << e.text().toStdString();
    }
    EXPECT_EQ(ds->state(), DataSetState::Edit);
    EXPECT_EQ(ds->fieldByName("Qty")->asInteger(), -1);
    // A cursor move cannot leave the refused edit behind either.
    EXPECT_THROW(ds->next(), DataError);
    EXPECT_EQ(ds->recNo(), 0);
    ds->fieldByName("Qty")->setAsInteger(11);
    ds->next();
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE ItemID = 1").toInt(), 11);

    // A row removed by someone else cannot be updated silently.
    exec("DELETE FROM Items WHERE ItemID = 2");
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(3);
    EXPECT_THROW(ds->post(), DataError);
    EXPECT_EQ(ds->state(), DataSetState::Edit);
}

TEST_F(SqlFixture, CalculatedFieldsFollowEveryRowAndAreNeverWritten) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"), false);
    Field* total = ds->addCalculatedField(QStringLiteral("Total"), FieldType::Float);
    ds->onCalcFields = [](DataSet& d) {
        d.fieldByName("Total")->setAsFloat(d.fieldByName("Price")->asFloat() *
                                           d.fieldByName("Qty")->asInteger());
    };
    ds->open();
    EXPECT_EQ(ds->valueAt(0, total->index()).toDouble(), 15.0);
    EXPECT_EQ(ds->valueAt(2, total->index()).toDouble(), 105.0);
    EXPECT_THROW(total->setAsFloat(1), DataError);

    ds->moveTo(1);
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(2);
    EXPECT_EQ(total->asFloat(), 5.0);  // the buffer's value
    EXPECT_EQ(ds->valueAt(1, total->index()).toDouble(), 5.0);
    ds->post();  // Items has no column Total: writing it would fail
    EXPECT_EQ(total->asFloat(), 5.0);

    ds->append();
    ds->fieldByName("Price")->setAsFloat(2);
    ds->fieldByName("Qty")->setAsInteger(4);
    ds->post();
    EXPECT_EQ(total->asFloat(), 8.0);
}

TEST_F(SqlFixture, DisabledControlsHearNothingUntilEnabled) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    QSignalSpy reset(ds.get(), &DataSet::dataReset);
    QSignalSpy moved(ds.get(), &DataSet::cursorMoved);
    QSignalSpy changed(ds.get(), &DataSet::rowChanged);
    QSignalSpy state(ds.get(), &DataSet::stateChanged);

    ds->next();
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
    EXPECT_EQ(state.count(), 1);
    ds->cancel();

    reset.clear();
    moved.clear();
    changed.clear();
    state.clear();
    ds->disableControls();
    ds->disableControls();
    ds->first();
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(2);
    ds->post();
    ds->refresh();
    ds->enableControls();
    EXPECT_EQ(reset.count() + moved.count() + changed.count() + state.count(), 0);
    ds->enableControls();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(moved.count() + changed.count() + state.count(), 0);
    ds->enableControls();  // unbalanced: ignored
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(SqlFixture, LocateAndBookmarks) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    struct Case {
        const char* field;
        QVariant value;
        int row;  // -1: not found, the cursor stays
    };
    const Case cases[] = {{"Price", 2.5, 1},
                          {"Qty", QStringLiteral("30"), 2},  // numbers by value
                          {"Qty", 30.0, 2},
                          {"Name", QStringLiteral("b"), 1},
                          {"Name", QStringLiteral("B"), -1},  // text exact
                          {"Active", false, 1},
                          {"Price", 9.0, -1}};
    for (const Case& c : cases) {
        ds->moveTo(0);
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ds->locate(c.field, c.value), c.row >= 0);
        EXPECT_EQ(ds->recNo(), c.row >= 0 ? c.row : 0);
    }

    ds->moveTo(2);
    const auto mark = ds->bookmark();
    ds->first();
    EXPECT_TRUE(ds->bookmarkValid(mark));
    ds->gotoBookmark(mark);
    EXPECT_EQ(name(*ds), "c");
    ds->remove();
    EXPECT_FALSE(ds->bookmarkValid(mark));
    EXPECT_THROW(ds->gotoBookmark(mark), DataError);
}

TEST_F(SqlFixture, ExecuteRunsStatementsWithBoundValues) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"), false);
    ds->execute(QStringLiteral("INSERT INTO Items (Name, Qty) VALUES (?, ?)"),
                {QStringLiteral("it's \"quoted\""), 4});
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE Name = 'it''s \"quoted\"'").toInt(), 4);
    ds->open();
    EXPECT_EQ(ds->recordCount(), 4);
}

// A text opened again runs its kept statement: it still reads the rows as they are then, and
// the fields it made stay the same objects.
TEST_F(SqlFixture, ReopeningATextReadsTheRowsAsTheyAreNow) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items WHERE Qty >= ?"), false);
    ds->setParams({20});
    ds->open();
    Field* qty = ds->fieldByName("Qty");
    EXPECT_EQ(ds->recordCount(), 2);

    exec("UPDATE Items SET Qty = 25 WHERE Name = 'a'");
    exec("INSERT INTO Items (Name, Price, Qty) VALUES ('d', 4.5, 40)");
    ds->close();
    ds->open();
    EXPECT_EQ(ds->fieldByName("Qty"), qty);
    EXPECT_EQ(ds->recordCount(), 4);
    ds->refresh();
    EXPECT_EQ(ds->recordCount(), 4);

    ds->close();
    ds->setParams({30});  // other values for the same text
    ds->open();
    QStringList seen;
    for (ds->first(); !ds->eof(); ds->next()) seen << name(*ds);
    EXPECT_EQ(seen, QStringList({"c", "d"}));
}

// A scratch query that moves between texts gets each text's own fields back every time.
TEST_F(SqlFixture, ATextTakenUpAgainGetsItsOwnFields) {
    auto ds = openQuery(QString(), false);
    const struct {
        const char* sql;
        QStringList fields;
        FieldType first;
    } texts[] = {
        {"SELECT Name, Qty FROM Items", {"Name", "Qty"}, FieldType::String},
        {"SELECT * FROM State", {"CurrentID"}, FieldType::Integer},
        {"SELECT Qty AS Amount FROM Items ORDER BY Qty DESC", {"Amount"}, FieldType::Integer},
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& t : texts) {
            SCOPED_TRACE(t.sql);
            ds->close();
            ds->setSql(QString::fromUtf8(t.sql));
            ds->open();
            QStringList names;
            for (const auto& f : ds->fields()) names << f->fieldName();
            EXPECT_EQ(names, t.fields);
            EXPECT_EQ(ds->fields()[0]->type(), t.first);
            EXPECT_EQ(ds->recordCount(), QString::fromUtf8(t.sql).contains("State") ? 1 : 3);
        }
    ds->close();
    ds->setSql(QStringLiteral("SELECT Qty AS Amount FROM Items ORDER BY Qty DESC"));
    ds->open();
    EXPECT_EQ(ds->fieldByName("Amount")->asInteger(), 30);
}

// Texts over the same table that differ only in their condition share one set of fields:
// each open still runs its own text, and edits go to the row read.
TEST_F(SqlFixture, TextsOfTheSameShapeKeepTheFieldsAndReadTheirOwnRows) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items WHERE Qty < 25 ORDER BY Qty"));
    const struct {
        const char* sql;
        QStringList names;
        bool sameFields;
    } texts[] = {
        {"SELECT * FROM Items WHERE Qty > 15 ORDER BY Qty DESC", {"c", "b"}, true},
        {"SELECT Name, Qty FROM Items WHERE Qty > 15", {"b", "c"}, false},
        {"SELECT * FROM State", {}, false},
        {"SELECT * FROM Items WHERE Qty < 25 ORDER BY Qty", {"a", "b"}, false},
        {"SELECT * FROM Items WHERE Name = 'c'", {"c"}, true},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.sql);
        Field* before = ds->findField("Name");
        ds->close();
        ds->setSql(QString::fromUtf8(t.sql));
        ds->open();
        if (t.sameFields) {
            EXPECT_EQ(ds->findField("Name"), before);
        }
        if (t.names.isEmpty()) {
            EXPECT_EQ(ds->findField("Name"), nullptr);
            continue;
        }
        EXPECT_EQ(ds->fieldCount(), QString::fromUtf8(t.sql).contains('*') ? 5 : 2);
        QStringList seen;
        for (ds->first(); !ds->eof(); ds->next()) seen << ds->fieldByName("Name")->asString();
        EXPECT_EQ(seen, t.names);
    }

    // The last text's row is the one written and read again.
    ds->first();
    ds->edit();
    ds->fieldByName("Qty")->setAsInteger(31);
    ds->post();
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE Name = 'c'").toInt(), 31);
    exec("UPDATE Items SET Price = 9.5 WHERE Name = 'c'");
    ds->refreshCurrentRow();
    EXPECT_EQ(ds->fieldByName("Price")->asFloat(), 9.5);
    EXPECT_EQ(ds->recordCount(), 1);
}

// A computed column is typed by the values it gives at each open, as before any reuse.
TEST_F(SqlFixture, AComputedColumnIsTypedByItsValuesAtEachOpen) {
    auto ds = openQuery(QStringLiteral("SELECT MAX(Qty) AS Top FROM Items"));
    EXPECT_EQ(ds->fieldByName("Top")->type(), FieldType::Integer);
    exec("UPDATE Items SET Qty = 99.5 WHERE Name = 'c'");
    ds->close();
    ds->open();
    EXPECT_EQ(ds->fieldByName("Top")->type(), FieldType::Float);
    EXPECT_EQ(ds->fieldByName("Top")->asFloat(), 99.5);
}

// Closing the connection ends the kept statements (SQLite would refuse to close the file while
// they live): after it opens again (here on another file), the same text reads that file.
TEST_F(SqlFixture, AReopenedConnectionIsReadAfresh) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    EXPECT_EQ(ds->recordCount(), 3);
    QTemporaryDir other;
    {
        closeConnection(conn);
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        EXPECT_FALSE(db.isOpen());
        EXPECT_FALSE(db.lastError().isValid()) << db.lastError().text().toStdString();
        db.setDatabaseName(other.filePath(QStringLiteral("other.db")));
        ASSERT_TRUE(db.open());
    }
    exec("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, Name TEXT(10), Extra REAL)", conn);
    exec("INSERT INTO Items (Name, Extra) VALUES ('z', 1)", conn);
    ds->close();
    ds->open();
    EXPECT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(name(*ds), "z");
    EXPECT_NE(ds->findField("Extra"), nullptr);
    EXPECT_EQ(ds->findField("Qty"), nullptr);
}

// A closed connection stays closed: a dataset on it says that no database is open and never
// opens the file behind the back of whoever closed it.
TEST_F(SqlFixture, AClosedConnectionIsNotOpenedAgainByADataSet) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items"));
    ds->close();
    closeConnection(conn);
    const QString sinBase = QStringLiteral("No hay una base de datos abierta.");
    try {
        ds->open();
        ADD_FAILURE() << "opened";
    } catch (const DataError& e) {
        EXPECT_EQ(e.text(), sinBase);
    }
    try {
        ds->execute(QStringLiteral("DELETE FROM Items"));
        ADD_FAILURE() << "executed";
    } catch (const DataError& e) {
        EXPECT_EQ(e.text(), sinBase);
    }
    EXPECT_FALSE(QSqlDatabase::database(conn, false).isOpen());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 3);
}

// The current row read again alone: it stores the pending edit first, reads that row as the
// file holds it now and leaves the other rows as they were read; a row no longer there makes
// it read every row.
TEST_F(SqlFixture, RefreshingTheCurrentRowReadsThatRowOnly) {
    auto ds = openQuery(QStringLiteral("SELECT * FROM Items WHERE Qty < 100 ORDER BY Name;"));
    QSignalSpy resets(ds.get(), &DataSet::dataReset);
    QSignalSpy changes(ds.get(), &DataSet::rowChanged);
    ds->locate("Name", "b");
    ds->edit();
    ds->fieldByName("Price")->setAsFloat(9.5);
    exec("UPDATE Items SET Qty = 21 WHERE Name = 'b'");
    exec("UPDATE Items SET Qty = 11 WHERE Name = 'a'");
    ds->refreshCurrentRow();
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(scalar("SELECT Price FROM Items WHERE Name = 'b'").toDouble(), 9.5);
    EXPECT_EQ(name(*ds), "b");
    EXPECT_EQ(ds->fieldByName("Qty")->asInteger(), 21);
    EXPECT_EQ(ds->fieldByName("Price")->asFloat(), 9.5);
    EXPECT_EQ(resets.count(), 0);
    // The controls hear of a row that changed, not of one read again as it was.
    const auto heard = changes.count();
    EXPECT_GE(heard, 1);
    ds->refreshCurrentRow();
    EXPECT_EQ(changes.count(), heard);
    ds->first();
    EXPECT_EQ(ds->fieldByName("Qty")->asInteger(), 10);  // not read again

    // Gone from the statement's rows: every row is read.
    ds->locate("Name", "c");
    exec("UPDATE Items SET Qty = 500 WHERE Name = 'c'");
    ds->refreshCurrentRow();
    EXPECT_EQ(ds->recordCount(), 2);
    ds->first();
    EXPECT_EQ(ds->fieldByName("Qty")->asInteger(), 11);
}

// One row changed in the file: requeryRow reads that row alone and puts it at the place given;
// the others stay as they were read. A row it cannot read makes it read every row.
TEST_F(SqlFixture, RequeryRowReadsOneRowAgainAndPutsItInPlace) {
    auto ds = openQuery(QStringLiteral("SELECT ItemID, Name FROM Items ORDER BY Name"));
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->valueAt(r, ds->fieldByName("Name")->index()).toString();
        return out;
    };
    struct Step {
        const char* what;
        const char* sql;
        QVariant key;
        std::optional<int> at;
        QStringList expected;
    };
    const Step steps[] = {
        {"renamed, moves to the end",
         "UPDATE Items SET Name='z' WHERE ItemID=1",
         1,
         2,
         {"b", "c", "z"}},
        {"added, first",
         "INSERT INTO Items (ItemID, Name) VALUES (9, 'A')",
         9,
         0,
         {"A", "b", "c", "z"}},
        {"added, in between",
         "INSERT INTO Items (ItemID, Name) VALUES (8, 'bb')",
         8,
         2,
         {"A", "b", "bb", "c", "z"}},
        {"deleted", "DELETE FROM Items WHERE ItemID=3", 3, std::nullopt, {"A", "b", "bb", "z"}},
        // Gone from the file while a place is asked for: every row is read.
        {"gone", "DELETE FROM Items WHERE ItemID IN (2, 9)", 2, 1, {"bb", "z"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        exec(QString::fromUtf8(s.sql));
        ds->last();
        QSignalSpy resets(ds.get(), &DataSet::dataReset);
        ds->requeryRow(s.key, s.at);
        EXPECT_EQ(names(), s.expected);
        EXPECT_EQ(ds->recNo(), 0);  // as after a requery
        EXPECT_EQ(name(*ds), s.expected.first());
        EXPECT_GE(resets.count(), 1);
    }
}
