/*
 * Walks one dataset through its life: clearing rows is refused while closed, appended and posted
 * rows read back by index, and a close then open drops the rows but keeps the declared field
 * objects.
 */
#include <gtest/gtest.h>

#include "platform/dataset/MemoryDataSet.h"
#include "support/QStringPrint.h"

TEST(MemoryDataSet, HoldsRowsWhileOpen) {
    MemoryDataSet vt(QStringLiteral("vtRep"));
    Field* desc = vt.addField(QStringLiteral("Desc"), FieldType::String, 50);
    Field* amount = vt.addField(QStringLiteral("Importe"), FieldType::String, 20);
    // Before open() there are no rows to clear, so clearRows throws DataError instead of doing
    // nothing.
    EXPECT_THROW(vt.clearRows(), DataError);
    vt.open();
    EXPECT_TRUE(vt.isEmpty());
    EXPECT_TRUE(vt.eof() && vt.bof());

    for (const char* d : {"uno", "dos", "tres"}) {
        vt.append();
        desc->setAsString(d);
        amount->setAsString("1.000");
        vt.post();
    }
    EXPECT_EQ(vt.recordCount(), 3);
    // Row 1 is the second appended, since rows keep their append order.
    EXPECT_EQ(vt.valueAt(1, desc->index()).toString(), "dos");

    vt.moveTo(1);
    vt.edit();
    desc->setAsString("DOS");
    vt.refresh();  // stores the edit and keeps the rows
    EXPECT_EQ(vt.recordCount(), 3);
    EXPECT_EQ(vt.recNo(), 1);
    EXPECT_EQ(desc->asString(), "DOS");

    vt.remove();
    // Removing row 1 leaves the cursor on the following row, the former row 2.
    EXPECT_EQ(desc->asString(), "tres");
    vt.clearRows();
    EXPECT_TRUE(vt.active());
    EXPECT_TRUE(vt.isEmpty());
    // With no rows, a field reads as empty text rather than failing.
    EXPECT_EQ(desc->asString(), "");

    vt.append();
    desc->setAsString("otra");
    vt.post();
    vt.close();
    vt.open();  // opening starts empty; the declared fields stay
    EXPECT_TRUE(vt.isEmpty());
    EXPECT_EQ(vt.fieldByName("Desc"), desc);

    vt.edit();  // editing an empty dataset appends
    EXPECT_EQ(vt.state(), DataSetState::Insert);
}
