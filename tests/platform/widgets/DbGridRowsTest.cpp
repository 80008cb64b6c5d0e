// The current row, appending, deleting, moving between cells and ticking rows.
#include <QClipboard>
#include <QSignalSpy>

#include "GridFixture.h"

namespace {

using DbGridRowsTest = GridFixture;

TEST_F(DbGridRowsTest, TheCurrentRowIsTheDataSetCursorBothWays) {
    clickCell(2, QtyCol);
    EXPECT_EQ(items->recNo(), 2);
    EXPECT_EQ(grid->selectedColumn(), int(QtyCol));
    EXPECT_EQ(grid->selectedField(), field("Qty"));
    EXPECT_EQ(grid->selectedColumnName(), "Qty");
    items->moveTo(1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), int(QtyCol));

    // A row edited and left for another is stored.
    type(QStringLiteral("21"));
    clickCell(0, NameCol);
    EXPECT_EQ(items->recNo(), 0);
    EXPECT_EQ(items->state(), DataSetState::Browse);
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE Name='b'").toInt(), 21);

    // A move the dataset refuses (the database rejects the row) keeps the grid on the row.
    exec(
        "CREATE TRIGGER NoBig BEFORE UPDATE ON Items WHEN NEW.Qty > 100 "
        "BEGIN SELECT RAISE(ABORT, 'demasiado'); END");
    typeInCell(QtyCol, QStringLiteral("500"));
    clickCell(2, QtyCol);
    EXPECT_TRUE(dialogs.lastText().contains("demasiado"));
    EXPECT_EQ(items->recNo(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(items->state(), DataSetState::Edit);
}

// Rows read again show exactly the rows read; while their number and the columns hold, the
// view keeps its current cell instead of starting over.
TEST_F(DbGridRowsTest, RowsReadAgainShowTheNewRowsAndKeepTheCurrentCell) {
    const auto names = [this] {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->cellText(r, NameCol);
        return out;
    };
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    clickCell(1, QtyCol);

    // Nothing changed; then one value changed: no reset, same cell, the new text shown.
    items->refresh();
    EXPECT_EQ(names(), QStringList({"a", "b", "c"}));
    exec("UPDATE Items SET Name = 'bb', Qty = 21 WHERE Name = 'b'");
    items->refresh();
    EXPECT_EQ(names(), QStringList({"a", "bb", "c"}));
    EXPECT_EQ(grid->cellText(1, QtyCol), "21");
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, QtyCol));
    EXPECT_EQ(resets.count(), 0);

    // Closed and opened with the controls off, as a re-query: one notice, the rows read.
    exec("UPDATE Items SET Name = 'A' WHERE Name = 'a'");
    items->disableControls();
    items->close();
    items->open();
    items->moveTo(1);
    items->enableControls();
    EXPECT_EQ(names(), QStringList({"A", "bb", "c"}));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, QtyCol));
    EXPECT_EQ(resets.count(), 0);

    // Another number of rows: the view starts over on the rows read.
    exec("DELETE FROM Items WHERE Name = 'A'");
    items->refresh();
    EXPECT_EQ(names(), QStringList({"bb", "c"}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(grid->currentIndex().row(), items->recNo());
    exec("INSERT INTO Items (Name, Qty) VALUES ('d', 40)");
    items->refresh();
    EXPECT_EQ(names(), QStringList({"bb", "c", "d"}));
    EXPECT_EQ(grid->cellText(2, QtyCol), "40");
}

TEST_F(DbGridRowsTest, NewRowsAreAppendedAndAnUntouchedOneGoesAway) {
    key(Qt::Key_Insert);
    EXPECT_EQ(items->state(), DataSetState::Insert);
    EXPECT_EQ(items->recordCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    key(Qt::Key_Up);  // nothing typed: the row is dropped
    EXPECT_EQ(items->recordCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 2);

    key(Qt::Key_Down);  // past the last row
    EXPECT_EQ(items->state(), DataSetState::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    key(Qt::Key_Down);  // not a second one under an untouched row
    EXPECT_EQ(items->recordCount(), 4);

    // Leaving the grid drops it too; a row with something typed stays pending.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(items->recordCount(), 3);
    EXPECT_EQ(items->state(), DataSetState::Browse);
    grid->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Insert);
    typeInCell(NameCol, QStringLiteral("d"));
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(items->state(), DataSetState::Insert);
    EXPECT_EQ(field("Name")->asString(), "d");
    items->post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 4);

    // An empty grid gets its first row with Down too.
    exec("DELETE FROM Items");
    items->refresh();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    grid->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Down);
    EXPECT_EQ(items->state(), DataSetState::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    typeInCell(NameCol, QStringLiteral("e"));
    key(Qt::Key_Return);
    items->post();
    items->refresh();

    // Without inserting, neither key appends.
    DbGridOptions o = grid->options();
    o.inserting = false;
    grid->setOptions(o);
    grid->setFocus(Qt::MouseFocusReason);
    items->last();
    key(Qt::Key_Insert);
    key(Qt::Key_Down);
    EXPECT_EQ(items->recordCount(), 1);
    EXPECT_EQ(items->state(), DataSetState::Browse);
}

// Enter under a key rule that stores the row, as the program's grids have: a new row in which
// nothing was typed goes, and the grid stays on the last row without opening or moving on.
TEST_F(DbGridRowsTest, EnterDropsAnUntouchedNewRowAndStoresATypedOne) {
    grid->onKeyPress = [this](DbGrid&, QChar& ch) {
        if (ch == '\r' && items->isEditing()) items->post();
    };
    for (bool enterAsTab : {false, true}) {
        SCOPED_TRACE(enterAsTab ? "Enter as Tab" : "Enter");
        DbGridOptions o = grid->options();
        o.enterAsTab = enterAsTab;
        grid->setOptions(o);
        const int rows = items->recordCount();
        items->last();
        grid->setSelectedColumn(PriceCol);
        key(Qt::Key_Down);
        ASSERT_EQ(items->state(), DataSetState::Insert);
        key(Qt::Key_Return);
        EXPECT_EQ(items->state(), DataSetState::Browse);
        EXPECT_EQ(items->recordCount(), rows);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), rows);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(rows - 1, PriceCol));
        EXPECT_FALSE(grid->isEditorOpen());

        key(Qt::Key_Down);
        typeInCell(NameCol, QStringLiteral("nuevo"));
        key(Qt::Key_Return);
        EXPECT_EQ(items->state(), DataSetState::Browse);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), rows + 1);
        exec("DELETE FROM Items WHERE Name = 'nuevo'");
        items->refresh();
    }
    EXPECT_EQ(beeps, 0);
}

// A grid without rows: a character or a paste starts a row on the current column (the first
// that takes typing when that one does not), and Tab and Shift+Tab keep the keys in it; where
// no row can be added, characters beep and nothing reaches another control.
TEST_F(DbGridRowsTest, KeysInAGridWithoutRowsStartARowOrBeep) {
    exec("DELETE FROM Items");
    items->refresh();
    ASSERT_EQ(grid->model()->rowCount(), 0);
    other->setText(QStringLiteral("otro"));
    auto empty = [&] {
        return items->state() == DataSetState::Browse && grid->model()->rowCount() == 0;
    };

    type(QStringLiteral("ab"));
    ASSERT_EQ(items->state(), DataSetState::Insert);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, NameCol));
    ASSERT_TRUE(lineEditor());
    EXPECT_EQ(lineEditor()->text(), "ab");
    key(Qt::Key_Tab);
    type(QStringLiteral("4"));
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);  // the first cell of a row being typed: the keys stay
    EXPECT_EQ(focused(), grid);
    EXPECT_EQ(grid->selectedColumn(), int(NameCol));
    EXPECT_EQ(field("Price")->asFloat(), 4.0f);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_TRUE(empty());

    // The current column; a check box column takes no typing.
    grid->setSelectedColumn(QtyCol);
    type(QStringLiteral("7"));
    EXPECT_EQ(grid->selectedColumn(), int(QtyCol));
    EXPECT_EQ(lineEditor()->text(), "7");
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    grid->setSelectedColumn(ActiveCol);
    type(QStringLiteral("c"));
    EXPECT_EQ(grid->selectedColumn(), int(NameCol));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);

    // A character the column refuses beeps and leaves no row.
    grid->setSelectedColumn(QtyCol);
    type(QStringLiteral("x"));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(empty());

    // Ctrl+V and Shift+Insert paste into the cell; Tab starts a row on the current cell.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    for (auto [k, m] : {std::pair{Qt::Key_V, Qt::ControlModifier},
                        std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
        key(k, m);
        ASSERT_TRUE(lineEditor());
        EXPECT_EQ(lineEditor()->text(), "12");
        EXPECT_EQ(grid->selectedColumn(), int(QtyCol));
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        EXPECT_TRUE(empty());
    }
    grid->setSelectedColumn(NameCol);
    key(Qt::Key_Tab);
    EXPECT_EQ(items->state(), DataSetState::Insert);
    EXPECT_EQ(grid->selectedColumn(), int(NameCol));
    key(Qt::Key_Backtab);  // an untouched row: Shift+Tab leaves, and the row goes
    EXPECT_EQ(focused(), other);
    EXPECT_TRUE(empty());

    // No row can be added: the grid's options, or a dataset that refuses them.
    for (bool byOptions : {true, false}) {
        SCOPED_TRACE(byOptions ? "options" : "dataset");
        DbGridOptions o = grid->options();
        o.inserting = !byOptions;
        grid->setOptions(o);
        items->afterInsert = [](DataSet& ds) { ds.cancel(); };
        grid->setFocus(Qt::MouseFocusReason);
        beeps = 0;
        type(QStringLiteral("ab"));
        key(Qt::Key_V, Qt::ControlModifier);
        key(Qt::Key_Insert, Qt::ShiftModifier);
        key(Qt::Key_Return);
        EXPECT_EQ(beeps, 4);
        EXPECT_EQ(focused(), grid);
        EXPECT_TRUE(empty());
    }
    EXPECT_EQ(other->text(), "otro");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DbGridRowsTest, CtrlDeleteAsksThenDeletes) {
    grid->setDeleteQuestion(QStringLiteral("¿Borrar?"), QStringLiteral("Borrar registro"));
    items->moveTo(1);
    dialogs.questionAnswers = {false};
    key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "question");
    EXPECT_EQ(dialogs.shown[0].text, "¿Borrar?");
    EXPECT_EQ(dialogs.shown[0].caption, "Borrar registro");
    EXPECT_EQ(items->recordCount(), 3);

    dialogs.questionAnswers = {true};
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(items->recordCount(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items WHERE Name='b'").toInt(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), items->recNo());

    // Delete alone, or with deleting switched off, deletes nothing.
    dialogs.clear();
    key(Qt::Key_Delete);
    DbGridOptions o = grid->options();
    o.deleting = false;
    grid->setOptions(o);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(items->recordCount(), 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DbGridRowsTest, TabAndEnterAsTabMoveThroughTheCells) {
    typeInCell(NameCol, QStringLiteral("z"));
    key(Qt::Key_Tab);  // writes the cell, then moves
    EXPECT_EQ(field("Name")->asString(), "z");
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(grid->selectedColumn(), int(PriceCol));
    key(Qt::Key_Backtab);
    EXPECT_EQ(grid->selectedColumn(), int(NameCol));

    DbGridOptions o = grid->options();
    o.enterAsTab = true;
    grid->setOptions(o);
    int enters = 0;
    grid->onKeyPress = [&](DbGrid&, QChar& ch) { enters += ch == '\r'; };
    typeInCell(QtyCol, QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(field("Qty")->asInteger(), 7);
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(grid->selectedColumn(), int(UnitCol));
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // from the last column to the next row's first
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->selectedColumn(), int(NameCol));
    EXPECT_EQ(scalar("SELECT Qty FROM Items WHERE Name='z'").toInt(), 7);
}

TEST_F(DbGridRowsTest, RowsAreTickedInTheIndicatorUpToWhatTheHandlerAllows) {
    DbGridOptions o = grid->options();
    o.editing = false;
    o.rowSelect = o.multiSelect = o.alwaysShowSelection = true;
    grid->setOptions(o);
    int changes = 0;
    grid->onChangeSelection = [&](DbGrid& g) {
        ++changes;
        // The program's limit: two rows; the current row is unticked again.
        if (g.selectedRows().size() > 2) g.setRowSelected(g.dataSet()->recNo(), false);
    };
    QHeaderView* indicator = grid->verticalHeader();
    EXPECT_EQ(indicator->width(), 28);
    auto tick = [&](int row) {
        const int y = indicator->sectionViewportPosition(row) + indicator->sectionSize(row) / 2;
        QTest::mouseClick(indicator->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
    };
    tick(2);
    tick(0);
    EXPECT_EQ(grid->selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(items->recNo(), 0);
    items->moveTo(1);
    key(Qt::Key_Space);  // a third: refused by the handler
    EXPECT_EQ(grid->selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(changes, 4);
    tick(2);
    EXPECT_EQ(grid->selectedRows(), QList<int>{0});
    // A click on the marker part only moves the row.
    const int y = indicator->sectionViewportPosition(1) + 8;
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, y));
    EXPECT_EQ(items->recNo(), 1);
    EXPECT_EQ(grid->selectedRows(), QList<int>{0});
}

// Ticks stay with their rows when a row is deleted, read in, or read again and moved; the
// ticked rows of a deleted row go with it.
TEST_F(DbGridRowsTest, TicksFollowTheirRowsWhenRowsComeAndGo) {
    DbGridOptions o = grid->options();
    o.editing = false;
    o.rowSelect = o.multiSelect = o.alwaysShowSelection = true;
    grid->setOptions(o);
    auto ticked = [&] {
        QStringList names;
        for (int row : grid->selectedRows())
            names << items->valueAt(row, field("Name")->index()).toString();
        return names;
    };
    grid->setRowSelected(0, true);
    grid->setRowSelected(2, true);
    ASSERT_EQ(ticked(), (QStringList{"a", "c"}));

    items->moveTo(1);
    items->remove();  // b
    EXPECT_EQ(ticked(), (QStringList{"a", "c"}));

    exec("INSERT INTO Items (ItemID, Name) VALUES (9, 'd')");
    items->requeryRow(9, 0);  // d first
    EXPECT_EQ(ticked(), (QStringList{"a", "c"}));

    exec("UPDATE Items SET Name = 'z' WHERE Name = 'a'");
    items->requeryRow(1, 2);  // a, renamed, last
    EXPECT_EQ(ticked(), (QStringList{"c", "z"}));

    items->moveTo(1);
    items->remove();  // c
    EXPECT_EQ(ticked(), QStringList{"z"});
}

}  // namespace
