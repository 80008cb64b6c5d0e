// The menu "Modelos" through the real window: names asked for, new, copy, rename and delete.
#include <gtest/gtest.h>

#include <QLabel>

#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/PickListCombo.h"

using namespace modelos;

namespace {

const QString kMismoNombre = "Ya existe un modelo con nombre \"%1\", ingrese un nombre diferente.";
const QString kLargo = "El largo máximo para el nombre del modelo es 50 caracteres";
const QString k50 = "12345678901234567890123456789012345678901234567890";

}  // namespace

// A refused name brings the input box back holding the text as typed; Cancel there ends it.
TEST(Modelos, RefusedNamesAreAskedAgain) {
    struct Case {
        QString previo;  // another model made first (empty: only "Modelo inicial")
        QString typed;
        QString message;  // empty: no message and no second input box
    };
    const Case cases[] = {
        {"", "Modelo inicial", kMismoNombre.arg("Modelo inicial")},
        {"", "MODELO INICIAL", kMismoNombre.arg("MODELO INICIAL")},
        {"", "  modelo Inicial ", kMismoNombre.arg("  modelo Inicial ")},
        {"Ñandú", "ñANDÚ", kMismoNombre.arg("ñANDÚ")},
        {"a'b\"c", "A'B\"C", kMismoNombre.arg("A'B\"C")},
        // Surrounding blanks do not make another name; a long stored name is read whole.
        {"  Campo  ", "campo", kMismoNombre.arg("campo")},
        {"   ", " ", kMismoNombre.arg(" ")},
        {"  " + k50, k50, kMismoNombre.arg(k50)},
        {"", k50 + "1", kLargo},
        {"", "", ""},  // an empty text ends the command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MainWindowFixture f;
        if (!c.previo.isEmpty()) nuevo(f, c.previo);
        const QStringList antes = volcado(f);
        const QString actual = f.win->cmbModelo->text();
        f.dialogs.clear();

        f.dialogs.inputAnswers = {c.typed, std::nullopt};
        f.win->Nuevomodelo1->trigger();

        const auto& s = f.dialogs.shown;
        ASSERT_EQ(s.size(), c.message.isEmpty() ? 1u : 3u);
        EXPECT_EQ(s[0].kind, "input");
        EXPECT_EQ(s[0].caption, "Nuevo modelo");
        EXPECT_EQ(s[0].text, "Nombre del modelo|");
        if (!c.message.isEmpty()) {
            EXPECT_EQ(s[1].kind, "message");
            EXPECT_EQ(s[1].text, c.message);
            EXPECT_EQ(s[1].caption, "Tulve");
            EXPECT_EQ(s[1].icon, Dialogs::Icon::None);
            EXPECT_EQ(s[2].text, "Nombre del modelo|" + c.typed);
        }
        EXPECT_EQ(volcado(f), antes);
        EXPECT_EQ(f.win->cmbModelo->text(), actual);
    }
}

// Accepted names are stored as typed, blanks and quotes included, and the model is current.
TEST(Modelos, AcceptedNamesAreStoredAsTyped) {
    const QString cases[] = {
        k50 + "   ",                   // the length test trims
        "   ",                         // only blanks
        "x'); DELETE FROM Datos; --",  // no statement takes it as SQL
        "Tambo \"La Ñata\" ; SELECT * FROM",
        "Ñandú",
    };
    for (const QString& nombre : cases) {
        SCOPED_TRACE(nombre.toStdString());
        MainWindowFixture f;
        nuevo(f, nombre);
        ASSERT_EQ(f.dialogs.shown.size(), 1u) << f.dialogs.lastText().toStdString();
        EXPECT_EQ(nombres(f), QStringList({"Modelo inicial", nombre}));
        EXPECT_EQ(f.dm->EstadoDatoID(), idDe(f, nombre));
        EXPECT_EQ(f.win->cmbModelo->text(), nombre);
        EXPECT_EQ(f.win->windowTitle(), caption(nombre));
        // The name test finds it again, whatever it holds.
        f.dialogs.inputAnswers = {nombre, std::nullopt};
        f.win->Nuevomodelo1->trigger();
        ASSERT_EQ(f.dialogs.shown.size(), 4u);
        EXPECT_EQ(f.dialogs.shown[2].text, kMismoNombre.arg(nombre));
        EXPECT_EQ(nombres(f).size(), 2);
    }
}

TEST(Modelos, NewModelIsCompleteAndCurrent) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    w.SeleccionarPagina(w.TabSheet1);
    QApplication::processEvents();  // hiding the selector counts as closing its list
    int reinicios = 0, movidas = 0;
    QObject::connect(f.dm->tabHac_Param, &DataSet::dataReset, [&] { ++reinicios; });
    QObject::connect(f.dm->tabHac_Param, &DataSet::cursorMoved, [&] { ++movidas; });

    nuevo(f, "Segundo");

    const int id = idDe(f, "Segundo");
    ASSERT_NE(id, 0);
    EXPECT_EQ(f.dm->EstadoDatoID(), id);
    // The same rows as the first database, which came from the same defaults.
    EXPECT_EQ(detalles(f, id), detalles(f, idDe(f, "Modelo inicial")));
    EXPECT_EQ(cuenta(f, "SELECT COUNT(*) FROM Superficies WHERE SuperficieDatoID=?", {id}), 7);
    EXPECT_EQ(cuenta(f, "SELECT COUNT(*) FROM HacParams WHERE HacParamDatoID=?", {id}), 9);

    // Grids: forage with "Campo natural" only filled in, no supplement, the bulls' purchase.
    ASSERT_EQ(f.dm->tabSuperficie->recordCount(), 7);
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 0), "Campo natural");
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 1), "1.000");
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 2), "100");
    EXPECT_EQ(w.dbgSuperficie->cellText(0, 3), "0,27");
    for (int r = 1; r < 7; ++r)
        for (int c = 1; c < 4; ++c) EXPECT_EQ(w.dbgSuperficie->cellText(r, c).trimmed(), "");
    EXPECT_EQ(f.dm->tabSuplementos->recordCount(), 0);
    ASSERT_EQ(f.dm->tabCompras->recordCount(), 1);
    EXPECT_EQ(w.dbgCompras->cellText(0, 0), "Toros");
    EXPECT_EQ(f.dm->tabVentas->recordCount(), 5);
    EXPECT_EQ(f.dm->tabHac_Param->recordCount(), 9);
    EXPECT_EQ(w.dbgHaciendaAv->cellText(2, 0), "Vaquillonas reposición");

    // The window follows it, with the indicators computed and the handlers back.
    EXPECT_EQ(w.windowTitle(), caption("Segundo"));
    EXPECT_EQ(w.cmbEdadServicio->currentText(), "15 meses");
    EXPECT_EQ(w.edtPorcPrenez->text(), "85,0 %");
    EXPECT_EQ(w.edtAReponer->text(), "29,5 %");
    EXPECT_EQ(w.lblSupTot->text(), "1.000 ha");
    EXPECT_EQ(w.lblVVEntorados->text(), "233 cab");
    EXPECT_EQ(w.pgcDatos->currentWidget(), w.tbsOferta);
    EXPECT_EQ(QApplication::focusWidget(), w.cmbModelo);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.cmbModelo->onCloseUp);
    EXPECT_TRUE(w.edtPorcPrenez->onExit);
    EXPECT_FALSE(f.dm->tabSuperficie->controlsDisabled());
    // The category grid was redrawn once, after the model was built.
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(movidas, 0);
    EXPECT_EQ(f.dm->qryModelos->recordCount(), 2);
}

TEST(Modelos, CopyKeepsTheCurrentModel) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    // Figures the user changed, one left empty (it becomes 0) and one the copy leaves unset.
    const int origen = f.dm->EstadoDatoID();
    f.dm->tabDatos->edit();
    f.dm->tabDatos->fieldByName("DatoTierra")->setAsFloat(1234.5);
    f.dm->tabDatos->fieldByName("DatoRepVaqInt")->setAsFloat(29.5);
    f.dm->tabDatos->fieldByName("DatoEdadServicio")->setAsInteger(2);
    f.dm->tabDatos->fieldByName("DatoMejoras")->clear();
    f.dm->tabDatos->post();
    f.dm->tabSuperficie->edit();
    f.dm->tabSuperficie->fieldByName("SuperficiePrecio")->setAsFloat(77);
    f.dm->tabSuperficie->post();
    const QString titulo = w.windowTitle();
    f.dialogs.clear();

    f.dialogs.questionAnswers = {true};
    w.Copiarmodelo1->trigger();

    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[0].text,
              "¿Confirma la creación de una copia del modelo \"Modelo inicial\"?");
    EXPECT_EQ(f.dialogs.shown[0].caption, "Atención");
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(f.dialogs.shown[1].text, "Copia del modelo finalizada");
    EXPECT_EQ(f.dialogs.shown[1].caption, "Tulve");
    EXPECT_EQ(f.dialogs.shown[1].icon, Dialogs::Icon::None);

    const int copia = idDe(f, "Copia de Modelo inicial");
    ASSERT_NE(copia, 0);
    EXPECT_EQ(detalles(f, copia), detalles(f, origen));
    auto d = consulta(f, "SELECT * FROM Datos WHERE DatoID=?", {copia});
    EXPECT_EQ(d->fieldByName("DatoTierra")->asFloat(), 1234.5);
    EXPECT_EQ(d->fieldByName("DatoPorcPrenez")->asFloat(), 85.0);
    EXPECT_EQ(d->fieldByName("DatoEdadServicio")->asInteger(), 2);
    EXPECT_EQ(d->fieldByName("DatoReponer")->asFloat(), 29.5);
    EXPECT_TRUE(d->fieldByName("DatoRepVaqInt")->isNull());
    EXPECT_FALSE(d->fieldByName("DatoMejoras")->isNull());
    EXPECT_EQ(d->fieldByName("DatoMejoras")->asFloat(), 0.0);

    // Nothing visible changes but the lists.
    EXPECT_EQ(f.dm->EstadoDatoID(), origen);
    EXPECT_EQ(w.cmbModelo->text(), "Modelo inicial");
    EXPECT_EQ(w.cmbModelo->count(), 2);
    EXPECT_EQ(f.dm->tabDatos->fieldByName("DatoID")->asInteger(), origen);
    EXPECT_EQ(f.dm->qryModelos->recordCount(), 2);
    EXPECT_EQ(w.windowTitle(), titulo);
    EXPECT_EQ(w.pgcDatos->currentWidget(), w.tbsOferta);
    EXPECT_EQ(QApplication::focusWidget(), w.cmbModelo);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Twice: two models of the same name. Answering No copies nothing.
    f.dialogs.questionAnswers = {true, false};
    w.Copiarmodelo1->trigger();
    w.Copiarmodelo1->trigger();
    EXPECT_EQ(nombres(f), QStringList({"Modelo inicial", "Copia de Modelo inicial",
                                       "Copia de Modelo inicial"}));
}

TEST(Modelos, CopyNameTakesFortyOneCharactersOfTheTrimmedName) {
    // A cow takes two UTF-16 units, as the column counts characters: the cut never splits one.
    const QString vaca = QStringLiteral("🐄");
    const std::pair<QString, QString> cases[] = {
        {k50, "Copia de " + k50.left(41)},
        {"  Campo  ", "Copia de Campo"},
        {vaca.repeated(25), "Copia de " + vaca.repeated(20)},
        {"a" + vaca.repeated(24), "Copia de a" + vaca.repeated(20)},
    };
    for (const auto& [nombre, copia] : cases) {
        SCOPED_TRACE(nombre.toStdString());
        MainWindowFixture f;
        nuevo(f, nombre);
        f.dialogs.questionAnswers = {true};
        f.win->Copiarmodelo1->trigger();
        EXPECT_EQ(nombres(f).last(), copia);
        EXPECT_LE(copia.size(), 50);
    }
}

TEST(Modelos, RenameChangesOnlyTheName) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    const QString titulo = w.windowTitle();
    const QStringList antes = volcado(f);
    f.dialogs.clear();

    // Its own name, in any case, is refused like any other.
    f.dialogs.inputAnswers = {"Modelo inicial", "modelo INICIAL", "  Campo 'Sur'  "};
    w.Cambiarnombredelmodelo1->trigger();

    const auto& s = f.dialogs.shown;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].caption, "Cambiar nombre del modelo");
    EXPECT_EQ(s[0].text, "Nombre del modelo|Modelo inicial");
    EXPECT_EQ(s[1].text, kMismoNombre.arg("Modelo inicial"));
    EXPECT_EQ(s[3].text, kMismoNombre.arg("modelo INICIAL"));
    EXPECT_EQ(s[4].text, "Nombre del modelo|modelo INICIAL");
    EXPECT_EQ(nombres(f), QStringList({"  Campo 'Sur'  "}));
    EXPECT_EQ(w.cmbModelo->text(), "  Campo 'Sur'  ");
    EXPECT_EQ(f.dm->qryModelos->fieldByName("DatoModeloNombre")->asString(), "  Campo 'Sur'  ");
    EXPECT_EQ(w.windowTitle(), titulo);  // until the next model switch
    QStringList despues = volcado(f);
    ASSERT_EQ(despues.size(), antes.size());
    despues[0].replace("  Campo 'Sur'  ", "Modelo inicial");
    EXPECT_EQ(despues, antes);

    // Cancel renames nothing.
    w.Cambiarnombredelmodelo1->trigger();
    EXPECT_EQ(nombres(f), QStringList({"  Campo 'Sur'  "}));
}

TEST(Modelos, DeleteMakesTheFollowingModelCurrent) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    nuevo(f, "B");
    nuevo(f, "C");
    const int a = idDe(f, "Modelo inicial"), b = idDe(f, "B"), c = idDe(f, "C");
    elegir(f, "B");
    ASSERT_EQ(f.dm->EstadoDatoID(), b);
    f.dialogs.clear();

    f.dialogs.questionAnswers = {true};
    w.Eliminarmodelo1->trigger();

    ASSERT_EQ(f.dialogs.shown.size(), 1u) << f.dialogs.lastText().toStdString();
    EXPECT_EQ(f.dialogs.shown[0].text,
              "¿Confirma la eliminación del modelo \"B\"? Esta acción no se puede deshacer");
    EXPECT_EQ(f.dialogs.shown[0].caption, "Atención");
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(nombres(f), QStringList({"Modelo inicial", "C"}));
    EXPECT_TRUE(detalles(f, b).isEmpty());
    EXPECT_EQ(f.dm->EstadoDatoID(), c);
    EXPECT_EQ(w.cmbModelo->text(), "C");
    EXPECT_EQ(w.windowTitle(), caption("C"));
    EXPECT_EQ(f.dm->tabSuperficie->fieldByName("SuperficieDatoID")->asInteger(), c);
    EXPECT_EQ(f.dm->qryModelos->recordCount(), 2);
    EXPECT_EQ(w.lblSupTot->text(), "1.000 ha");
    EXPECT_EQ(w.pgcDatos->currentWidget(), w.tbsOferta);
    EXPECT_EQ(QApplication::focusWidget(), w.cmbModelo);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The last one: the one before it becomes current.
    f.dialogs.questionAnswers = {true};
    w.Eliminarmodelo1->trigger();
    EXPECT_EQ(nombres(f), QStringList({"Modelo inicial"}));
    EXPECT_EQ(f.dm->EstadoDatoID(), a);
    EXPECT_EQ(w.cmbModelo->text(), "Modelo inicial");
    EXPECT_EQ(w.windowTitle(), caption("Modelo inicial"));
    EXPECT_EQ(f.dm->tabHac_Param->fieldByName("HacParamDatoID")->asInteger(), a);
}

TEST(Modelos, DeleteAskedAndRefused) {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    const QStringList solo = volcado(f);
    f.dialogs.clear();
    // The only model: refused before asking.
    f.dialogs.questionAnswers = {true};
    w.Eliminarmodelo1->trigger();
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].kind, "message");
    EXPECT_EQ(f.dialogs.shown[0].text, "No es posible eliminar el único modelo.");
    EXPECT_EQ(f.dialogs.shown[0].caption, "Tulve");
    EXPECT_EQ(volcado(f), solo);

    // Answering No deletes nothing.
    nuevo(f, "B");
    const QStringList dos = volcado(f);
    f.dialogs.questionAnswers = {false};
    w.Eliminarmodelo1->trigger();
    EXPECT_EQ(volcado(f), dos);
    EXPECT_EQ(w.cmbModelo->text(), "B");
}
