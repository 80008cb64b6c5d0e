// Closing the window keeps what the user typed.
#include <functional>

#include "GridsHelpers.h"
#include "platform/widgets/DbEdit.h"

namespace {

TEST_F(GridsTest, ClosingTheWindowStoresWhatWasTypedAndNotYetStored) {
    struct Case {
        const char* what;
        // Types into the window once the cell is chosen; whatever it leaves unsaved must be stored
        // by closing alone.
        std::function<void(GridsTest&)> type;
        const char* sql;
        double expected;
    };
    const Case cases[] = {
        {"a grid row left pending",
         [](GridsTest&) {
             teclear("500");
             tecla(Qt::Key_Tab);
         },
         "SELECT SuperficieSuperficie FROM Superficies WHERE SuperficieNombre='Campo natural'",
         500},
        {"a grid cell still being typed", [](GridsTest&) { teclear("400"); },
         "SELECT SuperficieSuperficie FROM Superficies WHERE SuperficieNombre='Campo natural'",
         400},
        {"an edit still being typed",
         [](GridsTest&) {
             // Focus must arrive before selectAll, or the typed 70 would not replace the edit's
             // whole text.
             QWidget* e = QApplication::activeWindow()->findChild<DbEdit*>("edtPorcPrenez");
             e->setFocus();
             ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }));
             qobject_cast<DbEdit*>(e)->selectAll();
             teclear("70");
         },
         "SELECT DatoPorcPrenez FROM Datos WHERE DatoID=1", 70},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // SetUp per case and TearDown after it, so one case's stored figure does not carry into
        // the next.
        SetUp();
        celda(w->dbgSuperficie, 0, 1);
        k.type(*this);
        w->close();
        // Lets the close and any store it sets off run before the database is read.
        QApplication::processEvents();
        // Any dialog shown fails the case, and its last text is printed.
        EXPECT_TRUE(dialogs().shown.empty()) << dialogs().lastText().toStdString();
        EXPECT_EQ(guardado(k.sql).toDouble(), k.expected);
        TearDown();
    }
}

}  // namespace
