// A click on the current cell followed by typing, at a user's pace.
#include "GridFixture.h"
#include "support/TypingPace.h"

namespace {

using DbGridClickTypeTest = GridFixture;

// However soon the keys follow the click, the first one replaces the cell's text and the rest
// go to the same editor; the click opens no editor of its own later on.
TEST_F(DbGridClickTypeTest, KeysTypedAfterAClickOnTheCurrentCellAreAllKept) {
    grid->setSelectedColumn(PriceCol);
    for (const TypingPace& pace : kTypingPaces) {
        ASSERT_EQ(grid->currentIndex(), grid->model()->index(0, PriceCol));
        clickAndType(grid->viewport(), cellCenter(0, PriceCol), pace);
        EXPECT_DOUBLE_EQ(field("Price")->asFloat(), QString::fromLatin1(pace.text).toDouble())
            << pace;
        EXPECT_FALSE(grid->isEditorOpen()) << pace;
        EXPECT_EQ(focused(), grid) << pace;
    }
}

// A click on the current cell still opens its editor once the double-click interval is over,
// and a double click opens it at once; neither opens a second one over it.
TEST_F(DbGridClickTypeTest, ClicksStillOpenTheEditorOnce) {
    grid->setSelectedColumn(PriceCol);
    clickCell(0, PriceCol);
    EXPECT_FALSE(grid->isEditorOpen());  // a double click may still come
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isEditorOpen(); }, 2000));
    EXPECT_EQ(lineEditor()->selectedText(), "1234,5");
    type("9");
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_EQ(lineEditor()->text(), "9");
    key(Qt::Key_Escape);
    ASSERT_FALSE(grid->isEditorOpen());

    // A double click as the window system sends it: press, release, double click, release.
    const QPoint at = cellCenter(1, PriceCol);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(grid->isEditorOpen());
    QWidget* editor = grid->cellEditor();
    type("7");
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_EQ(grid->cellEditor(), editor);
    EXPECT_EQ(lineEditor()->text(), "7");
}

// A click on a cell that was not current only moves there.
TEST_F(DbGridClickTypeTest, AClickOnAnotherCellOpensNoEditor) {
    clickCell(1, QtyCol);
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(items->recNo(), 1);
}

}  // namespace
