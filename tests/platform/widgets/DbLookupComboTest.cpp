/*
 * Tests a lookup combo that is bound to a key field, State.CurrentID, and to a list dataset,
 * Models. The tests check that the combo's items, its shown text and the list dataset's current
 * row follow key changes, user choices and changes to the list. The fixture builds the combo over
 * the fixture's tables and records each close-up as a "key name state" string. It then shows and
 * focuses the window so that keys, wheel events and the popup reach the combo as a user's input
 * would. Each test drives the combo and then compares its items, text and key with the row the
 * list dataset is on.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>
#include <functional>

#include "WidgetFixture.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DbLookupCombo.h"

namespace {

class DbLookupComboTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // State holds one row with CurrentID 2, so every test starts with key 2 and the text Beta.
        state = query(QStringLiteral("SELECT * FROM State"));
        // ORDER BY ModelID fixes the items as 1 Alfa, 2 Beta, 3 Gama, which the index-based
        // expectations and the Down/Up key counts rely on.
        models = query(QStringLiteral("SELECT * FROM Models ORDER BY ModelID"));
        combo = new DbLookupCombo(window.get());
        combo->setDialogs(&dialogs);
        combo->setDataSource(state, QStringLiteral("CurrentID"));
        combo->setListSource(models, QStringLiteral("ModelID"), QStringLiteral("ModelName"));
        // Each close-up records three things: the key, the name on the list dataset's current row
        // and the data source's state as an int. The state lets a test tell a choice that is only
        // written from one that has been posted.
        combo->onCloseUp = [this] {
            closeUps << QStringLiteral("%1 %2 %3")
                            .arg(combo->keyValue().toInt())
                            .arg(models->fieldByName("ModelName")->asString())
                            .arg(int(state->state()));
        };
        layout->addWidget(combo);
        showWindow();
        // The focus is set after the window is active, so QTest key clicks on the combo behave as
        // a user's keys.
        combo->setFocus();
    }

    // Reads the list dataset's current row, not the combo's text, so a test can check where the
    // dataset cursor was left.
    QString listRow() const { return models->fieldByName("ModelName")->asString(); }

    // Chooses in the drop-down list with the keys: moves down n items, then Enter.
    void chooseInPopup(int down) {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // The popup shows asynchronously, so this waits up to 1000 ms for it. A failed ASSERT
        // returns only from this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 1000));
        // The combo starts on Beta (index 1), so one Down reaches Gama, key 3.
        for (int i = 0; i < down; ++i) QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    }

    // Both datasets are owned by the base fixture's list, and these raw pointers stay valid until
    // TearDown. The combo is a child of the window and is deleted with it.
    SqlDataSet* state = nullptr;
    SqlDataSet* models = nullptr;
    DbLookupCombo* combo = nullptr;
    QStringList closeUps;
};

TEST_F(DbLookupComboTest, ShowsTheKeyRowAndKeepsTheListDataSetOnItWhenReopened) {
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "Gama");
    EXPECT_EQ(combo->text(), "Beta");
    EXPECT_EQ(combo->keyValue().toInt(), 2);
    EXPECT_EQ(listRow(), "Beta");

    // Opened again, refreshed or re-queried, the list dataset comes back to the key's row.
    models->close();
    // Closing the list dataset leaves the combo with no items at all.
    EXPECT_EQ(combo->count(), 0);
    models->open();
    EXPECT_EQ(listRow(), "Beta");
    // The cursor is moved away before each refresh and requery, so the expectation proves that the
    // combo brings it back to the key's row.
    models->first();
    models->refresh();
    EXPECT_EQ(listRow(), "Beta");
    models->first();
    models->requery();
    EXPECT_EQ(listRow(), "Beta");

    // A key written by the program moves the list too.
    state->edit();
    // The value is only written into the edited record, not posted, and the combo already follows
    // it.
    state->fieldByName("CurrentID")->setAsInteger(3);
    EXPECT_EQ(combo->text(), "Gama");
    EXPECT_EQ(listRow(), "Gama");

    // A renamed row shows its new name.
    models->edit();
    models->fieldByName("ModelName")->setAsString(QStringLiteral("Gamma"));
    // The new name reaches the combo's text once the list row is posted.
    models->post();
    EXPECT_EQ(combo->text(), "Gamma");
}

TEST_F(DbLookupComboTest, AChoiceWritesTheKeyMovesTheListAndThenClosesUp) {
    chooseInPopup(1);
    // The close-up handler sees the choice written (not stored) and the list on its row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closeUps.isEmpty(); }, 1000));
    EXPECT_EQ(closeUps, QStringList{"3 Gama 2"});
    EXPECT_EQ(combo->text(), "Gama");
    EXPECT_EQ(scalar("SELECT CurrentID FROM State").toInt(), 2);

    // Closing the list without a new choice closes up on the same model.
    state->post();
    closeUps.clear();
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closeUps.isEmpty(); }, 1000));
    EXPECT_EQ(closeUps, QStringList{"3 Gama 1"});

    // Arrow keys on the closed list choose too, without a close-up.
    closeUps.clear();
    // Up from Gama gives Beta, key 2. The popup never opened, so the 20 ms wait only lets any
    // queued close-up arrive before checking that none came.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->keyValue().toInt(), 2);
    EXPECT_EQ(listRow(), "Beta");
    QTest::qWait(20);
    EXPECT_TRUE(closeUps.isEmpty());
}

TEST_F(DbLookupComboTest, AKeyMissingFromTheListShowsNothingAndLeavesTheList) {
    // The list is put on Alfa first, so the expectation at 114 shows that a missing key, here 99,
    // does not move the list.
    models->moveTo(0);
    state->edit();
    state->fieldByName("CurrentID")->setAsInteger(99);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->text(), "");
    EXPECT_EQ(listRow(), "Alfa");
    // setKeyValue returns true for a key present in the list and writes it into the data source's
    // field.
    EXPECT_TRUE(combo->setKeyValue(1));
    EXPECT_EQ(combo->text(), "Alfa");
    EXPECT_EQ(state->fieldByName("CurrentID")->asInteger(), 1);
}

// Before a choice of the user is written the hook runs; when it says no, the choice is dropped.
TEST_F(DbLookupComboTest, AChoiceTheHookRefusesIsDropped) {
    QStringList seen;
    bool allow = false;
    // The hook records the key, the list row and the text as they are when it runs, and its return
    // value decides whether the choice goes through.
    combo->beforeChoice = [&] {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(combo->keyValue().toInt())
                    .arg(listRow(), combo->text());
        return allow;
    };
    auto wheel = [this] {
        // The wheel event has an angle delta of -120, one notch down. sendEvent delivers it
        // synchronously, so its effect can be checked right after the call.
        const QPointF at = QRectF(combo->rect()).center();
        QWheelEvent e(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &e);
    };
    // Three refused attempts follow: a Down key, a wheel notch and a popup choice. Each runs the
    // hook once, giving three identical entries, and leaves the key, list, text and Browse state
    // untouched.
    QTest::keyClick(combo, Qt::Key_Down);
    wheel();
    chooseInPopup(1);
    QTest::qWait(20);
    EXPECT_EQ(seen, (QStringList{"2 Beta Beta", "2 Beta Beta", "2 Beta Beta"}));
    EXPECT_EQ(combo->text(), "Beta");
    EXPECT_EQ(combo->keyValue().toInt(), 2);
    EXPECT_EQ(listRow(), "Beta");
    EXPECT_EQ(state->state(), DataSetState::Browse);

    // Allowed, the hook runs before anything is written or shown.
    allow = true;
    seen.clear();
    wheel();
    // Even when it is allowed, the hook still sees 2 Beta Beta, which shows it runs before the key
    // 3 is written.
    EXPECT_EQ(seen, QStringList{"2 Beta Beta"});
    EXPECT_EQ(combo->text(), "Gama");
    EXPECT_EQ(combo->keyValue().toInt(), 3);
    EXPECT_EQ(listRow(), "Gama");
}

}  // namespace

namespace {

// Lists each item as "key text", taking the key from itemData, so a test can compare keys and
// names together.
QStringList items(DbLookupCombo* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << QStringLiteral("%1 %2").arg(c->itemData(i).toInt()).arg(c->itemText(i));
    return out;
}

}  // namespace

// The items say what the list holds after each kind of change, whether the list is re-read,
// a row is stored or rows come and go.
TEST_F(DbLookupComboTest, ItemsFollowEveryChangeOfTheList) {
    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList expected;
        const char* shown;
    };
    // The steps run in order, and each one starts from the rows the previous step left.
    const Step steps[] = {
        {"renamed in the file, list refreshed",
         [&] {
             // exec changes the table without going through the dataset, so only the refresh can
             // bring the new name to the items.
             exec("UPDATE Models SET ModelName = 'Beta 2' WHERE ModelID = 2");
             models->refresh();
         },
         {"1 Alfa", "2 Beta 2", "3 Gama"},
         "Beta 2"},
        {"renamed through the list",
         [&] {
             models->first();
             models->edit();
             models->fieldByName("ModelName")->setAsString(QStringLiteral("Alef"));
             models->post();
         },
         {"1 Alef", "2 Beta 2", "3 Gama"},
         "Beta 2"},
        {"a model added in the file, list re-queried",
         [&] {
             exec("INSERT INTO Models (ModelName) VALUES ('Delta')");
             models->requery();
         },
         {"1 Alef", "2 Beta 2", "3 Gama", "4 Delta"},
         "Beta 2"},
        {"one deleted and one added in the file: same count, other rows",
         [&] {
             exec("DELETE FROM Models WHERE ModelID = 3");
             exec("INSERT INTO Models (ModelName) VALUES ('Epsilon')");
             // The rows go from 1, 2, 3, 4 to 1, 2, 4, 5, so the count stays at four while the
             // rows differ. Key 2 is still present, so the text stays Beta 2.
             models->refresh();
         },
         {"1 Alef", "2 Beta 2", "4 Delta", "5 Epsilon"},
         "Beta 2"},
        {"the shown one deleted through the list",
         [&] {
             models->locate("ModelID", 2);
             // Deleting the row with key 2 empties the text. The key stays 2, so every later step
             // expects "".
             models->remove();
         },
         {"1 Alef", "4 Delta", "5 Epsilon"},
         ""},
        // A changed count keeps the matching items at both ends: each place must come out right.
        {"one put in between",
         [&] {
             // The explicit ModelID 3 lands between 1 and 4 because of ORDER BY, which is an
             // insertion inside the item list rather than at either end.
             exec("INSERT INTO Models (ModelID, ModelName) VALUES (3, 'Gama 2')");
             models->requery();
         },
         {"1 Alef", "3 Gama 2", "4 Delta", "5 Epsilon"},
         ""},
        {"one in the middle deleted through the list",
         [&] {
             models->locate("ModelID", 4);
             models->remove();
         },
         {"1 Alef", "3 Gama 2", "5 Epsilon"},
         ""},
        {"one put in first, two after it taken out",
         [&] {
             exec("INSERT INTO Models (ModelID, ModelName) VALUES (0, 'Cero')");
             exec("DELETE FROM Models WHERE ModelID IN (3, 4)");
             models->requery();
         },
         {"0 Cero", "1 Alef", "5 Epsilon"},
         ""},
        {"the first and the last taken out",
         [&] {
             exec("DELETE FROM Models WHERE ModelID IN (0, 5)");
             models->requery();
         },
         {"1 Alef"},
         ""},
        {"one added while the other was renamed",
         [&] {
             exec("UPDATE Models SET ModelName = 'Uno' WHERE ModelID = 1");
             exec("INSERT INTO Models (ModelID, ModelName) VALUES (7, 'Siete')");
             models->requery();
         },
         {"1 Uno", "7 Siete"},
         ""},
        {"same names, keys changed",
         [&] {
             exec("UPDATE Models SET ModelID = 8 WHERE ModelID = 7");
             exec("INSERT INTO Models (ModelID, ModelName) VALUES (9, 'Uno')");
             models->requery();
         },
         {"1 Uno", "8 Siete", "9 Uno"},
         ""},
        // One row read again: the items follow the rows put in and taken out.
        {"one read again and put in between",
         [&] {
             exec("INSERT INTO Models (ModelID, ModelName) VALUES (5, 'Cinco')");
             // Judging by the expected items, the second argument is the row's position in the
             // list: 1 puts 5 Cinco second, 0 puts 9 Nueve first, and nullopt takes row 5 out.
             models->requeryRow(5, 1);
         },
         {"1 Uno", "5 Cinco", "8 Siete", "9 Uno"},
         ""},
        {"one read again and moved first",
         [&] {
             exec("UPDATE Models SET ModelName = 'Nueve' WHERE ModelID = 9");
             // Row 9 ends up first despite ORDER BY, because only that row is re-read and placed
             // at position 0.
             models->requeryRow(9, 0);
         },
         {"9 Nueve", "1 Uno", "5 Cinco", "8 Siete"},
         ""},
        {"one taken out",
         [&] {
             exec("DELETE FROM Models WHERE ModelID = 5");
             models->requeryRow(5, std::nullopt);
         },
         {"9 Nueve", "1 Uno", "8 Siete"},
         ""},
        {"all taken out",
         [&] {
             exec("DELETE FROM Models");
             models->requery();
         },
         {},
         ""},
    };
    for (const Step& s : steps) {
        // SCOPED_TRACE tags any failure with the step's description, because all steps share one
        // test.
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(items(combo), s.expected);
        EXPECT_EQ(combo->text(), QString::fromUtf8(s.shown));
    }
}
