#include <vector>

#include "WidgetFixture.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DbEdit.h"

namespace {

class DbEditTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        items = query(QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        price = items->fieldByName(QStringLiteral("Price"));
        price->displayFormat = QStringLiteral("#,##0.00");
        price->editFormat = QStringLiteral("0.##");
        edit = new DbEdit(window.get());
        edit->setDataSource(items, QStringLiteral("Price"));
        edit->setDialogs(&dialogs);
        edit->setErrorCaption(QStringLiteral("Tulve"));
        edit->onBeep = [this] { ++beeps; };
        layout->addWidget(edit);
        other = addOther();
        showWindow();
        other->setFocus(Qt::OtherFocusReason);
    }

    void enterEdit() {
        if (edit->hasFocus()) other->setFocus(Qt::OtherFocusReason);
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    SqlDataSet* items = nullptr;
    Field* price = nullptr;
    DbEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

TEST_F(DbEditTest, ShowsDisplayTextIdleAndEditTextWhileFocused) {
    EXPECT_EQ(edit->text(), "1.234,50");
    enterEdit();
    EXPECT_EQ(edit->text(), "1234,5");
    EXPECT_EQ(edit->selectedText(), "1234,5");
    key(Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), "1.234,50");
    EXPECT_EQ(items->state(), DataSetState::Browse);  // nothing typed, nothing edited

    // It follows the cursor and the row's values.
    items->moveTo(1);
    EXPECT_EQ(edit->text(), "2,50");
    items->edit();
    price->setAsFloat(7);
    EXPECT_EQ(edit->text(), "7,00");
    items->cancel();
    EXPECT_EQ(edit->text(), "2,50");
}

TEST_F(DbEditTest, LeavingWritesTheTextBeforeTheExitHandler) {
    std::vector<QString> events;
    price->onSetText = [&](Field& f, const QString& text) {
        events.push_back("setText " + text);
        f.setAsString(text);
    };
    edit->onExit = [&] {
        events.push_back(
            QStringLiteral("exit %1 %2").arg(price->asFloat()).arg(int(items->state())));
    };
    enterEdit();
    type(QStringLiteral("8,5"));
    // The first typed character put the row into edit state.
    EXPECT_EQ(items->state(), DataSetState::Edit);
    EXPECT_DOUBLE_EQ(price->asFloat(), 1234.5);
    key(Qt::Key_Tab);

    EXPECT_EQ(events, (std::vector<QString>{"setText 8,5", "exit 8.5 2"}));
    EXPECT_EQ(edit->text(), "8,50");
    EXPECT_EQ(items->state(), DataSetState::Edit);  // written, not stored
    EXPECT_EQ(scalar("SELECT Price FROM Items WHERE Name='a'").toDouble(), 1234.5);

    // Leaving again without typing writes nothing and still runs the handler.
    events.clear();
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(events, (std::vector<QString>{"exit 8.5 2"}));
}

TEST_F(DbEditTest, ATextThatIsNotANumberKeepsTheFocusAndSkipsTheExitHandler) {
    int exits = 0;
    edit->onExit = [&] { ++exits; };
    // Leaving by Tab, and by the focus being taken by another control (a click).
    for (bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "Tab" : "focus taken");
        dialogs.clear();
        enterEdit();
        exits = 0;
        type(QStringLiteral("1,2,3"));
        if (byTab)
            key(Qt::Key_Tab);
        else
            other->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "message");
        EXPECT_EQ(dialogs.shown[0].caption, "Tulve");
        EXPECT_TRUE(dialogs.lastText().contains("1,2,3"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
        EXPECT_EQ(edit->text(), "1,2,3");
        EXPECT_EQ(exits, 0);
        EXPECT_DOUBLE_EQ(price->asFloat(), 1234.5);
        edit->reload();
    }
    // Once corrected, leaving writes and runs the handler.
    enterEdit();
    exits = 0;
    type(QStringLiteral("9"));
    key(Qt::Key_Tab);
    EXPECT_EQ(exits, 1);
    EXPECT_DOUBLE_EQ(price->asFloat(), 9);
}

TEST_F(DbEditTest, TypedCharactersPassTheKeyHandlerAndTheFieldType) {
    QString seen;
    edit->onKeyPress = [&](QChar& ch) {
        seen += ch;
        if (ch == '.') ch = ',';  // the decimal point becomes the locale's separator
        if (ch == '#') ch = QChar();
    };
    enterEdit();
    type(QStringLiteral("x1.5#e2+"));
    EXPECT_EQ(seen, "x1.5#e2+");
    EXPECT_EQ(edit->text(), "1,5e2+");
    EXPECT_EQ(beeps, 1);  // the x

    // A text field takes anything.
    edit->setDataSource(items, QStringLiteral("Name"));
    edit->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("x.y"));
    EXPECT_EQ(edit->text(), "x,y");
    EXPECT_EQ(beeps, 1);
}

// The program gives the keys to another control while a box stands in front of the window:
// Qt tells the edit nothing, yet it shows its display text from then on, and a text typed
// before is written, and the exit handler run, once the window is active again.
TEST_F(DbEditTest, KeysGivenAwayBehindAnotherWindowLeaveTheEdit) {
    int exits = 0;
    edit->onExit = [&] { ++exits; };
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "not typed");
        items->moveTo(0);
        enterEdit();
        exits = 0;
        if (typed) type(QStringLiteral("8,5"));
        QWidget box;
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        other->setFocus(Qt::OtherFocusReason);
        ASSERT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->text(), typed ? "8,5" : "1.234,50");
        if (!typed) {
            items->moveTo(1);
            EXPECT_EQ(edit->text(), "2,50");
            items->moveTo(0);
            EXPECT_EQ(edit->text(), "1.234,50");
        }
        box.hide();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(edit->text(), typed ? "8,50" : "1.234,50");
        EXPECT_EQ(exits, typed ? 1 : 0);
        EXPECT_DOUBLE_EQ(price->asFloat(), typed ? 8.5 : 1234.5);
        // Entered again, it shows its edit text.
        edit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(edit->text(), typed ? "8,5" : "1234,5");
        items->cancel();
    }
}

// A command about to act on the row stores what was typed as leaving would, and the edit keeps
// the keys; a refused text stays, and the command is told so.
TEST_F(DbEditTest, StoringTheTypedTextKeepsTheKeys) {
    int exits = 0;
    edit->onExit = [&] { ++exits; };
    enterEdit();
    EXPECT_TRUE(edit->storeTyped());  // nothing typed: nothing done
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(items->state(), DataSetState::Browse);

    type(QStringLiteral("8,5"));
    EXPECT_TRUE(edit->storeTyped());
    EXPECT_DOUBLE_EQ(price->asFloat(), 8.5);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(edit->isModified());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "8,5");

    type(QStringLiteral("1,2,3"));
    EXPECT_FALSE(edit->storeTyped());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().contains("1,2,3"));
    EXPECT_EQ(exits, 1);
    EXPECT_DOUBLE_EQ(price->asFloat(), 8.5);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "1,2,3");
    EXPECT_TRUE(edit->isModified());
    items->cancel();
}

// Stored after the program gave the keys away behind a box, the text is left for good: the
// window's coming back has nothing more to write.
TEST_F(DbEditTest, StoringTheTypedTextAfterTheKeysWentIsTheLeaving) {
    int exits = 0;
    edit->onExit = [&] { ++exits; };
    enterEdit();
    type(QStringLiteral("8,5"));
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(edit->text(), "8,5");

    EXPECT_TRUE(edit->storeTyped());
    EXPECT_DOUBLE_EQ(price->asFloat(), 8.5);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(edit->text(), "8,50");
    box.hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(edit->text(), "8,50");
    items->cancel();
}

}  // namespace
