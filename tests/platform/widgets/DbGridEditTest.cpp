// Editing cells: what is written, in which order the handlers run, what is refused.
#include "GridFixture.h"

namespace {

using DbGridEditTest = GridFixture;

TEST_F(DbGridEditTest, EnterWritesTheCellThroughItsSetTextHandlerBeforeTheKeyTypedHandler) {
    std::vector<QString> events;
    field("Price")->onSetText = [&](Field& f, const QString& text) {
        events.push_back("setText " + text);
        f.setAsString(text);
    };
    grid->onKeyPress = [&](DbGrid& g, QChar& ch) {
        if (ch == '\r')
            events.push_back(QStringLiteral("enter %1 editor %2")
                                 .arg(field("Price")->asFloat())
                                 .arg(g.isEditorOpen()));
    };
    typeInCell(PriceCol, QStringLiteral("7,5"));
    ASSERT_TRUE(grid->isEditorOpen());
    EXPECT_EQ(lineEditor()->text(), "7,5");  // the first key replaced the old text
    EXPECT_EQ(items->state(), DataSetState::Edit);
    key(Qt::Key_Return);

    EXPECT_EQ(events, (std::vector<QString>{"setText 7,5", "enter 7.5 editor 1"}));
    EXPECT_FALSE(grid->isEditorOpen());  // then Enter closes the editor
    EXPECT_EQ(grid->cellText(0, PriceCol), "7,5");
    EXPECT_EQ(items->state(), DataSetState::Edit);  // the row stays pending

    // Enter again opens the editor on the field's edit text; Enter without typing writes nothing.
    events.clear();
    key(Qt::Key_Return);
    ASSERT_TRUE(grid->isEditorOpen());
    EXPECT_EQ(lineEditor()->text(), "7,5");
    key(Qt::Key_Return);
    EXPECT_EQ(events, (std::vector<QString>{"enter 7.5 editor 0", "enter 7.5 editor 1"}));

    // Moving to another row stores the pending row.
    key(Qt::Key_Down);
    EXPECT_EQ(items->recNo(), 1);
    EXPECT_EQ(items->state(), DataSetState::Browse);
    EXPECT_EQ(scalar("SELECT Price FROM Items WHERE Name='a'").toDouble(), 7.5);
}

TEST_F(DbGridEditTest, AKeyTypedHandlerThatSwallowsEnterKeepsTheEditorOpen) {
    grid->onKeyPress = [](DbGrid&, QChar& ch) {
        if (ch == '\r') ch = QChar();
    };
    typeInCell(QtyCol, QStringLiteral("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(field("Qty")->asInteger(), 5);  // written all the same
    EXPECT_TRUE(grid->isEditorOpen());
}

TEST_F(DbGridEditTest, ATextThatIsNotANumberIsShownAndChangesNothing) {
    int enters = 0;
    grid->onKeyPress = [&](DbGrid&, QChar& ch) { enters += ch == '\r'; };
    typeInCell(PriceCol, QStringLiteral("1,2,3"));
    key(Qt::Key_Return);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Tulve");
    EXPECT_TRUE(dialogs.lastText().contains("1,2,3"));
    EXPECT_DOUBLE_EQ(field("Price")->asFloat(), 1234.5);
    EXPECT_EQ(enters, 0);
    ASSERT_TRUE(grid->isEditorOpen());  // for the user to correct
    EXPECT_EQ(lineEditor()->text(), "1,2,3");

    // Down from the editor refuses the text once more and stays; Escape drops it.
    dialogs.clear();
    key(Qt::Key_Down);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(grid->isEditorOpen());
    EXPECT_EQ(items->recNo(), 0);
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_DOUBLE_EQ(field("Price")->asFloat(), 1234.5);
}

TEST_F(DbGridEditTest, CharactersTheColumnTypeRefusesBeep) {
    struct Case {
        int col;
        const char* typed;
        const char* text;  // what the editor ends up holding
        int beeps;
    };
    const Case cases[] = {
        {QtyCol, "-12", "-12", 0},         {QtyCol, "1,5", "15", 1},   {QtyCol, "2e3x", "23", 2},
        {PriceCol, "-1,5e2", "-1,5e2", 0}, {PriceCol, "1.5", "15", 1}, {PriceCol, "x", "", 1},
        {NameCol, "x.,e-", "x.,e-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        typeInCell(c.col, QString::fromLatin1(c.typed));
        // A refused first character opens no editor.
        EXPECT_EQ(grid->isEditorOpen() ? lineEditor()->text() : QString(), c.text);
        EXPECT_EQ(beeps, c.beeps);
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
    }
    // The key-typed handler runs first: the point becomes a decimal comma.
    grid->onKeyPress = [](DbGrid&, QChar& ch) {
        if (ch == '.') ch = ',';
    };
    beeps = 0;
    typeInCell(PriceCol, QStringLiteral("1.5"));
    EXPECT_EQ(lineEditor()->text(), "1,5");
    EXPECT_EQ(beeps, 0);
}

// A character the key-typed handler swallows is refused aloud, as one the column's type
// refuses; a swallowed Enter is not typing.
TEST_F(DbGridEditTest, ACharacterTheKeyTypedHandlerSwallowsBeeps) {
    grid->onKeyPress = [](DbGrid&, QChar& ch) {
        if (ch == 'x' || ch == '\b' || ch == '\r') ch = QChar();
    };
    typeInCell(NameCol, QStringLiteral("x"));
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(beeps, 1);
    type(QStringLiteral("axb"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(lineEditor()->text(), "ab");
    EXPECT_EQ(beeps, 3);
    key(Qt::Key_Return);
    EXPECT_EQ(beeps, 3);
    // A character the key rule swallows (a sign in a column that takes none) too.
    key(Qt::Key_Escape);
    grid->onKeyPress = nullptr;
    grid->keyRule = [](DbGrid&, QChar& ch) {
        if (ch == '-') ch = QChar();
    };
    beeps = 0;
    typeInCell(PriceCol, QStringLiteral("-5"));
    EXPECT_EQ(lineEditor()->text(), "5");
    EXPECT_EQ(beeps, 1);
}

TEST_F(DbGridEditTest, TheKeyDownHandlerSeesKeysFromAnOpenEditor) {
    std::vector<int> keys;
    bool swallowDelete = false;
    grid->onKeyDown = [&](DbGrid&, int& k, Qt::KeyboardModifiers) {
        keys.push_back(k);
        if (k == Qt::Key_Delete && swallowDelete) k = DbGrid::SwallowKey;
    };
    typeInCell(NameCol, QStringLiteral("xyz"));
    key(Qt::Key_Home);
    keys.clear();
    key(Qt::Key_Delete);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Delete});
    EXPECT_EQ(lineEditor()->text(), "yz");  // not swallowed: the editor deletes a character
    swallowDelete = true;
    key(Qt::Key_Delete);
    EXPECT_EQ(lineEditor()->text(), "yz");

    // Insert reaches the handler too; swallowed, it appends nothing.
    grid->onKeyDown = [&](DbGrid&, int& k, Qt::KeyboardModifiers) {
        keys.push_back(k);
        if (k == Qt::Key_Insert) k = DbGrid::SwallowKey;
    };
    keys.clear();
    key(Qt::Key_Insert);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Insert});
    EXPECT_EQ(items->recordCount(), 3);
    EXPECT_TRUE(grid->isEditorOpen());

    // A handler that deletes the row while the editor is open: the editor goes with it.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    grid->onKeyDown = [&](DbGrid& g, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Delete) g.dataSet()->remove();
    };
    typeInCell(NameCol, QStringLiteral("q"));
    ASSERT_TRUE(grid->isEditorOpen());
    key(Qt::Key_Delete);
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(items->recordCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(field("Name")->asString(), "b");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items WHERE Name IN ('a', 'q')").toInt(), 0);
    QTest::qWait(10);  // the released editor is deleted later
    type(QStringLiteral("r"));
    key(Qt::Key_Return);
    EXPECT_EQ(field("Name")->asString(), "r");
}

TEST_F(DbGridEditTest, APickListSetsTheFieldAndTheCheckBoxColumnToggles) {
    grid->setSelectedColumn(UnitCol);
    key(Qt::Key_Return);
    QComboBox* cb = pickEditor();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->currentText(), "$/kg");
    key(Qt::Key_Down, Qt::AltModifier);  // opens the list
    ASSERT_TRUE(QTest::qWaitFor([&] { return cb->view()->isVisible(); }, 1000));
    QTest::keyClick(cb->view(), Qt::Key_Down);
    QTest::keyClick(cb->view(), Qt::Key_Return);
    EXPECT_EQ(field("Unit")->asString(), "$/cab");
    EXPECT_EQ(items->state(), DataSetState::Edit);
    key(Qt::Key_Escape);  // closes the editor, keeps the choice
    key(Qt::Key_Escape);  // cancels the row
    EXPECT_EQ(field("Unit")->asString(), "$/kg");

    // Check boxes: a click on the current row's cell toggles it, and so does Space.
    clickCell(0, ActiveCol);
    EXPECT_FALSE(field("Active")->asBoolean());
    EXPECT_EQ(items->state(), DataSetState::Edit);
    key(Qt::Key_Space);
    EXPECT_TRUE(field("Active")->asBoolean());
    // A click on another row moves there (storing row 0) and toggles that row.
    clickCell(1, ActiveCol);
    EXPECT_EQ(items->recNo(), 1);
    EXPECT_TRUE(field("Active")->asBoolean());
    key(Qt::Key_Up);
    EXPECT_EQ(scalar("SELECT Active FROM Items WHERE Name='b'").toInt(), 1);
}

TEST_F(DbGridEditTest, ReadOnlyColumnsAndGridsOpenNoEditor) {
    QVector<DbGridColumn> cols = grid->columns();
    cols[NameCol].readOnly = true;
    grid->setColumns(cols);
    grid->setSelectedColumn(NameCol);
    type(QStringLiteral("x"));
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(items->state(), DataSetState::Browse);

    DbGridOptions o = grid->options();
    o.editing = false;
    grid->setOptions(o);
    typeInCell(PriceCol, QStringLiteral("5"));
    EXPECT_FALSE(grid->isEditorOpen());
    clickCell(0, ActiveCol);
    EXPECT_TRUE(field("Active")->asBoolean());
    EXPECT_EQ(items->state(), DataSetState::Browse);
}

// A question asked from an open cell (delete the row?) deactivates the window; the row's
// deletion then closes the cell before the window is active again: the keys go back to the
// grid, not to whatever the window offers first.
TEST_F(DbGridEditTest, AnEditorClosedWhileItsWindowIsInactiveLeavesTheKeysToTheGrid) {
    typeInCell(NameCol, QStringLiteral("z"));
    ASSERT_EQ(focused(), lineEditor());
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    items->cancel();
    items->remove();
    box.close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(focused(), grid);
}

}  // namespace
