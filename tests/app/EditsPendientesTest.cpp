// A figure typed into an edit and not yet left when a command acts on the models: it is stored
// in the model it was typed for, before the command runs, as leaving the edit stores it.
#include <gtest/gtest.h>

#include <QFile>

#include "PendientesEscena.h"
#include "platform/archive/ZipArchive.h"

using namespace pendientes;

TEST(EditsPendientes, ATypedFigureIsStoredInTheModelItWasTypedForBeforeACommandActsOnTheModels) {
    struct Case {
        const char* what;
        std::function<void(Escena&)> comando;
        std::optional<double> inicial;  // the typed-for model's figure afterwards; none: deleted
        double otro;
        QString actual;  // the model current afterwards
    };
    const Case cases[] = {
        {"Nuevo modelo",
         [](Escena& e) {
             e.f.dialogs.inputAnswers = {QStringLiteral("Tercero")};
             e.conCajas([&] { e.w.Nuevomodelo1->trigger(); });
             EXPECT_EQ(e.toros(idDe(e.f, "Tercero")), 4.0);
         },
         7, 4, "Tercero"},
        {"Copiar modelo, Sí",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {true};
             e.conCajas([&] { e.w.Copiarmodelo1->trigger(); });
             // The copy holds what the window showed.
             EXPECT_EQ(e.toros(idDe(e.f, "Copia de Modelo inicial")), 7.0);
         },
         7, 4, "Modelo inicial"},
        {"Copiar modelo, No",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {false};
             e.conCajas([&] { e.w.Copiarmodelo1->trigger(); });
         },
         7, 4, "Modelo inicial"},
        {"Renombrar modelo",
         [](Escena& e) {
             e.f.dialogs.inputAnswers = {QStringLiteral("Renombrado")};
             e.conCajas([&] { e.w.Cambiarnombredelmodelo1->trigger(); });
         },
         7, 4, "Renombrado"},
        {"Eliminar modelo, Sí",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {true};
             e.conCajas([&] { e.w.Eliminarmodelo1->trigger(); });
         },
         std::nullopt, 4, "Otro"},
        {"Eliminar modelo, No",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {false};
             e.conCajas([&] { e.w.Eliminarmodelo1->trigger(); });
         },
         7, 4, "Modelo inicial"},
        {"Selector, teclado",
         [](Escena& e) {
             QTest::keyClick(&e.w, Qt::Key_N, Qt::AltModifier);
             ASSERT_TRUE(e.w.cmbModelo->hasFocus());
             QTest::keyClick(e.w.cmbModelo, Qt::Key_Down);
             QTest::qWait(20);
         },
         7, 4, "Otro"},
        {"Selector, ratón", [](Escena& e) { elegirConRaton(e.w, 1); }, 7, 4, "Otro"},
        {"Selector, rueda",
         [](Escena& e) {
             rueda(e.w.cmbModelo);
             QTest::qWait(20);
         },
         7, 4, "Otro"},
        {"Guardar copia de seguridad",
         [](Escena& e) {
             QTemporaryDir fuera;
             const auto base = e.respaldar(fuera);
             // The backup holds what the window showed.
             ASSERT_TRUE(base);
             EXPECT_EQ(torosEn(*base, kInicial), 7.0);
             EXPECT_EQ(torosEn(*base, kOtro), 4.0);
         },
         7, 4, "Modelo inicial"},
        {"Recuperar copia de seguridad",
         [](Escena& e) {
             ASSERT_EQ(e.recuperar(), "Copia de seguridad recuperada.");
             // The file replaced, kept aside, holds it.
             EXPECT_EQ(torosEn(e.f.dbFile() + ".bak", kInicial), 7.0);
             EXPECT_EQ(torosEn(e.f.dbFile() + ".bak", kOtro), 4.0);
         },
         4, 4, "Otro"},
        {"Listados y gráficos",
         [](Escena& e) {
             e.w.itemMenu(IdInforme::ResultadosFisicos)->trigger();
             ASSERT_EQ(e.vistos.variables.size(), 1u);
             EXPECT_EQ(e.vistos.variables[0].value("REPTOROS"), "7,0");
         },
         7, 4, "Modelo inicial"},
        {"Comparación",
         [](Escena& e) {
             compararModelos(e.w);
             ASSERT_EQ(e.vistos.variables.size(), 1u);
             EXPECT_EQ(e.vistos.variables[0].value("MODELO1"), "Modelo inicial");
             EXPECT_EQ(e.vistos.variables[0].value("REPTOROS1"), "7,0");
             EXPECT_EQ(e.vistos.variables[0].value("REPTOROS2"), "4,0");
         },
         7, 4, "Modelo inicial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Escena e;
        DbEdit* toros = e.w.edtPorcToros;
        e.teclear(toros, "7");
        c.comando(e);
        // Should the edit still have the keys, the user leaves it now.
        if (toros->hasFocus()) QTest::keyClick(toros, Qt::Key_Tab);
        QTest::qWait(20);

        EXPECT_EQ(e.w.cmbModelo->text(), c.actual);
        EXPECT_EQ(e.toros(kInicial), c.inicial);
        EXPECT_EQ(e.toros(kOtro), c.otro);
        EXPECT_FALSE(toros->isModified());
        EXPECT_EQ(toros->text(), toros->field()->displayText());
        EXPECT_TRUE(toros->text().endsWith(" %")) << toros->text().toStdString();
        EXPECT_FALSE(e.f.dm->tabDatos->isEditing());
    }
}

// A capital figure, whose edit stores it without recalculating, goes to its model as well.
TEST(EditsPendientes, ALandFigureTypedOnTheEconomicPageStaysWithItsModel) {
    Escena e;
    e.w.pgcDatos->setCurrentWidget(e.w.tbsEconomicos);
    e.teclear(e.w.edtTierra, "5000");
    e.f.dialogs.inputAnswers = {QStringLiteral("Tercero")};
    e.conCajas([&] { e.w.Nuevomodelo1->trigger(); });
    ASSERT_EQ(e.w.cmbModelo->text(), "Tercero");
    auto tierra = [&e](int id) {
        return consultar(e.f.dbFile(),
                         QStringLiteral("SELECT DatoTierra FROM Datos WHERE DatoID=%1").arg(id));
    };
    EXPECT_EQ(tierra(kInicial), "5000");
    EXPECT_EQ(tierra(idDe(e.f, "Tercero")), "");
    EXPECT_EQ(e.w.edtTierra->text(), e.w.edtTierra->field()->displayText());
    EXPECT_FALSE(e.f.dm->tabDatos->isEditing());
}

// A text its field refuses stops the command with the message leaving the edit gives; the keys
// and the text stay in the edit, and nothing changes.
TEST(EditsPendientes, ARefusedTextStopsTheCommandAndKeepsTheKeys) {
    const QString rechazo = QStringLiteral("'1,2,3' no es un valor numérico válido");
    for (const Detenido& c : detenidos()) {
        SCOPED_TRACE(c.what);
        Escena e;
        DbEdit* toros = e.w.edtPorcToros;
        e.teclear(toros, "1,2,3");
        const QStringList antes = volcado(e.f);
        c.comando(e);
        QTest::qWait(20);

        EXPECT_EQ(e.f.dialogs.lastText(), rechazo);
        int veces = 0;
        for (const auto& s : e.f.dialogs.shown) veces += s.text == rechazo;
        EXPECT_EQ(veces, c.mensajes);
        EXPECT_TRUE(toros->hasFocus());
        EXPECT_EQ(toros->text(), "1,2,3");
        EXPECT_EQ(volcado(e.f), antes);
        EXPECT_EQ(e.w.cmbModelo->text(), "Modelo inicial");
        EXPECT_TRUE(e.vistos.variables.empty());
        EXPECT_FALSE(QFile::exists(e.f.base + "/nueva.tulve"));
        EXPECT_FALSE(QFile::exists(e.f.dbFile() + ".bak"));

        // Mended, it is stored as usual.
        toros->selectAll();
        QTest::keyClicks(toros, "6");
        QTest::keyClick(toros, Qt::Key_Tab);
        EXPECT_EQ(e.toros(kInicial), 6.0);
        EXPECT_EQ(e.toros(kOtro), 4.0);
    }
}
