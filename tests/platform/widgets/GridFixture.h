#pragma once
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <vector>

#include "WidgetFixture.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DbGrid.h"

// A grid over Items: Name "Nombre", Price "Precio" (real), Qty (integer, no title), Unit
// "Unidad" (pick list), Active "Activo" (check box). The grid has the focus, cursor on row 0.
class GridFixture : public WidgetFixture {
protected:
    enum Col { NameCol, PriceCol, QtyCol, UnitCol, ActiveCol };

    void SetUp() override {
        WidgetFixture::SetUp();
        items = query(QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        grid = new DbGrid(window.get());
        grid->setDialogs(&dialogs);
        grid->setErrorCaption(QStringLiteral("Tulve"));
        grid->onBeep = [this] { ++beeps; };
        DbGridColumn name{QStringLiteral("Name"), QStringLiteral("Nombre")};
        DbGridColumn price{QStringLiteral("Price"), QStringLiteral("Precio")};
        DbGridColumn qty{QStringLiteral("Qty")};
        DbGridColumn unit{QStringLiteral("Unit"), QStringLiteral("Unidad")};
        unit.pickList = QStringList{QStringLiteral("$/kg"), QStringLiteral("$/cab")};
        DbGridColumn active{QStringLiteral("Active"), QStringLiteral("Activo")};
        active.checkBox = true;
        grid->setDataSet(items);
        grid->setColumns({name, price, qty, unit, active});
        layout->addWidget(grid);
        other = addOther();
        showWindow();
        grid->setFocus();
        grid->setSelectedColumn(NameCol);
    }

    Field* field(const char* name) const { return items->fieldByName(QString::fromLatin1(name)); }
    QLineEdit* lineEditor() const { return qobject_cast<QLineEdit*>(grid->cellEditor()); }
    QComboBox* pickEditor() const { return qobject_cast<QComboBox*>(grid->cellEditor()); }
    QPoint cellCenter(int row, int col) const {
        return grid->visualRect(grid->model()->index(row, col)).center();
    }
    void clickCell(int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(row, col));
    }
    // Typing into the grid: the first character opens the cell editor, which takes the rest.
    void typeInCell(int col, const QString& text) {
        grid->setSelectedColumn(col);
        type(text);
    }

    SqlDataSet* items = nullptr;
    DbGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};
