// What the grid shows: headings, sizes, texts and cell colours.
#include <QHBoxLayout>
#include <QImage>

#include "GridFixture.h"
#include "platform/widgets/DataSetModel.h"

namespace {

using DbGridLookTest = GridFixture;

TEST_F(DbGridLookTest, HeadingsAndSizes) {
    const QStringList headings = {"Nombre", "Precio", "Qty", "Unidad", "Activo"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  headings[c]);
    EXPECT_EQ(grid->horizontalHeader()->height(), 24);
    EXPECT_EQ(grid->rowHeight(0), 17);
    EXPECT_EQ(grid->verticalHeader()->width(), 12);
}

TEST_F(DbGridLookTest, CellTextsOfEveryRowAreTheFieldsDisplayTexts) {
    field("Price")->displayFormat = QStringLiteral("#,##0.00");
    for (int row = 0; row < 3; ++row) {
        items->moveTo(row);
        QStringList onRow;
        for (int c = NameCol; c <= UnitCol; ++c)
            onRow << grid->dataModel()->fieldAt(c)->displayText();
        items->moveTo((row + 1) % 3);
        QStringList offRow;
        for (int c = NameCol; c <= UnitCol; ++c) offRow << grid->cellText(row, c);
        EXPECT_EQ(offRow, onRow);
    }
    EXPECT_EQ(grid->cellText(0, PriceCol), "1.234,50");
    // The row being edited shows its buffer.
    items->moveTo(1);
    items->edit();
    field("Price")->setAsFloat(9);
    EXPECT_EQ(grid->cellText(1, PriceCol), "9,00");
    EXPECT_EQ(grid->valueAt(1, QStringLiteral("Price")).toDouble(), 9.0);
    EXPECT_EQ(grid->valueAt(2, QStringLiteral("Qty")).toInt(), 30);
}

TEST_F(DbGridLookTest, RowColoursAndTheCellColourHandler) {
    // The program's rule: silver prices on rows whose quantity is 20, unless highlighted.
    QList<int> highlightedRows;
    grid->onGetCellParams = [&](DbGrid& g, Field& f, int row, QFont&, QColor& bg, bool hl) {
        if (hl) highlightedRows << row;
        if (f.fieldName() == "Price" && !hl && g.valueAt(row, "Qty").toInt() == 20)
            bg = QColor(192, 192, 192);
    };
    grid->setSelectedColumn(PriceCol);
    items->moveTo(1);
    const QImage img = grid->viewport()->grab().toImage();
    auto colourAt = [&](int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        return QColor(img.pixel(r.left() + 2, r.top() + 2));
    };
    EXPECT_EQ(colourAt(0, QtyCol), QColor(240, 251, 255));  // first row, odd
    EXPECT_EQ(colourAt(1, QtyCol), grid->palette().color(QPalette::Base));
    EXPECT_EQ(colourAt(2, QtyCol), QColor(240, 251, 255));
    EXPECT_EQ(colourAt(1, PriceCol), grid->palette().color(QPalette::Highlight));  // current

    items->moveTo(2);
    const QImage img2 = grid->viewport()->grab().toImage();
    const QRect r = grid->visualRect(grid->model()->index(1, PriceCol));
    EXPECT_EQ(QColor(img2.pixel(r.left() + 2, r.top() + 2)), QColor(192, 192, 192));
    EXPECT_TRUE(highlightedRows.contains(1));
    EXPECT_TRUE(highlightedRows.contains(2));
    EXPECT_FALSE(highlightedRows.contains(0));
}

}  // namespace

namespace {

// Squeezed beside a wide neighbour, a grid that keeps the room of its columns shows them all;
// one that does not, scrolls.
TEST_F(DbGridLookTest, AGridThatFitsItsColumnsIsNotSqueezed) {
    auto* row = new QHBoxLayout;
    layout->insertLayout(0, row);
    layout->removeWidget(grid);
    row->addWidget(grid);
    auto* wide = new QLineEdit;
    wide->setMinimumWidth(400);
    row->addWidget(wide);
    for (bool fits : {false, true}) {
        DbGridOptions o = grid->options();
        o.widthFitsColumns = fits;
        grid->setOptions(o);
        window->resize(500, 300);
        QApplication::processEvents();
        int columns = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c) columns += grid->columnWidth(c);
        EXPECT_EQ(grid->viewport()->width() >= columns, fits);
        EXPECT_EQ(grid->width() >= grid->columnsWidth(), fits);
    }
}

// Rows read again into the same columns ask the layout for nothing: every layout up to the
// window would run again and the page around the grid would be painted whole. Other columns ask.
TEST_F(DbGridLookTest, AGridThatFitsItsColumnsAsksForRoomOnlyWhenItChanges) {
    DbGridOptions o = grid->options();
    o.widthFitsColumns = true;
    grid->setOptions(o);
    window->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    struct Requests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    } requests;
    window->installEventFilter(&requests);
    for (int i = 0; i < 3; ++i) {
        items->close();
        items->open();
        QApplication::processEvents();
    }
    EXPECT_EQ(requests.count, 0);
    QVector<DbGridColumn> fewer = grid->columns();
    fewer.removeLast();
    grid->setColumns(fewer);
    QApplication::processEvents();
    EXPECT_GE(requests.count, 1);
    window->removeEventFilter(&requests);
}

}  // namespace

namespace {

// In a list of ticked rows, a tick is a check box and the current row is framed in a band of its
// own: a ticked row and the current row never look alike, nor does an unticked current row look
// ticked.
TEST_F(DbGridLookTest, TicksAreCheckBoxesAndTheCurrentRowIsMarkedApart) {
    DbGridOptions o = grid->options();
    o.editing = false;
    o.rowSelect = o.multiSelect = o.alwaysShowSelection = true;
    grid->setOptions(o);
    struct Case {
        QList<int> ticked;
        int current;
    };
    const Case cases[] = {{{0, 2}, 1}, {{0, 1}, 1}, {{}, 2}, {{0, 1, 2}, 0}};
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    for (const Case& c : cases) {
        grid->clearSelectedRows();
        for (int r : c.ticked) grid->setRowSelected(r, true);
        items->moveTo(c.current);
        QApplication::processEvents();
        const QImage cells = grid->viewport()->grab().toImage();
        const QImage marks = grid->verticalHeader()->viewport()->grab().toImage();
        for (int row = 0; row < 3; ++row) {
            const QRect r = grid->visualRect(grid->model()->index(row, NameCol));
            const QColor inside(cells.pixel(r.right() - 2, r.center().y()));
            const QColor edge(cells.pixel(r.right() - 2, r.top()));
            const QColor plain =
                row % 2 == 0 ? QColor(240, 251, 255) : grid->palette().color(QPalette::Base);
            const bool current = row == c.current;
            EXPECT_NE(inside, highlight) << "row " << row;
            EXPECT_EQ(inside == plain, !current) << "row " << row;
            EXPECT_EQ(edge == highlight, current) << "row " << row;
            // The check box: some dark ink in the box when ticked only.
            const QRect box(14, grid->verticalHeader()->sectionViewportPosition(row) + 4, 10, 9);
            int ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (qGray(marks.pixel(x, y)) < 80) ++ink;
            EXPECT_EQ(ink > 3, c.ticked.contains(row)) << "row " << row << " ink " << ink;
        }
    }
}

}  // namespace
