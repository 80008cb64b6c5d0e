// A grid row typed into and left pending (Tab, not Enter) survives whatever the user does next:
// choosing another model, another page, a new model, a copy, a backup.
#include <QAction>
#include <functional>

#include "GridsHelpers.h"
#include "ModelosHelpers.h"

namespace {

enum { Superficie = 1 };

class GridsPending : public GridsTest {
protected:
    // Campo natural of the first model typed as 500 ha, the row left pending.
    void areaPendiente() {
        celda(w->dbgSuperficie, 0, Superficie);
        teclear("500");
        tecla(Qt::Key_Tab);
        ASSERT_EQ(dm().tabSuperficie->state(), DataSetState::Edit);
        ASSERT_EQ(area(1).toInt(), 1000);
    }
    QVariant area(int datoId) {
        return guardado(QStringLiteral("SELECT SuperficieSuperficie FROM Superficies WHERE "
                                       "SuperficieDatoID=%1 AND SuperficieNombre='Campo natural'")
                            .arg(datoId));
    }
};

TEST_F(GridsPending, APendingRowIsStoredBeforeTheGridsAreReadAgainOrTheFileClosed) {
    struct Case {
        const char* what;
        std::function<void(MainWindowFixture&)> act;
    };
    const Case cases[] = {
        {"another model chosen", [](MainWindowFixture& m) { modelos::elegir(m, "Otro"); }},
        {"another page",
         [](MainWindowFixture& m) { m.win->pgcDatos->setCurrentWidget(m.win->TabSheet1); }},
        {"a new model", [](MainWindowFixture& m) { modelos::nuevo(m, "Nuevo"); }},
        {"a copy",
         [](MainWindowFixture& m) {
             m.dialogs.questionAnswers.push_back(true);
             m.win->Copiarmodelo1->trigger();
         }},
        {"a backup",
         [](MainWindowFixture& m) {
             m.dialogs.fileAnswers.push_back(m.appData.path() + "/copia.tulve");
             m.win->mnuBackup->trigger();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        modelos::nuevo(*f, "Otro");
        modelos::elegir(*f, "Modelo inicial");
        dialogs().clear();
        areaPendiente();
        k.act(*f);
        QApplication::processEvents();
        for (const auto& s : dialogs().shown)
            EXPECT_NE(s.icon, Dialogs::Icon::Error) << s.text.toStdString();
        EXPECT_EQ(area(1).toInt(), 500);
        TearDown();
    }
}

// The pending row belongs to the model being deleted: it goes with it, and the next model
// becomes current without a failure.
TEST_F(GridsPending, APendingRowOfADeletedModelIsNoFailure) {
    modelos::nuevo(*f, "Otro");
    modelos::elegir(*f, "Modelo inicial");
    dialogs().clear();
    areaPendiente();
    dialogs().questionAnswers.push_back(true);
    w->Eliminarmodelo1->trigger();
    QApplication::processEvents();
    for (const auto& s : dialogs().shown)
        EXPECT_NE(s.icon, Dialogs::Icon::Error) << s.text.toStdString();
    EXPECT_EQ(w->cmbModelo->currentText(), "Otro");
    EXPECT_FALSE(area(1).isValid());
}

}  // namespace
