// A figure typed into an edit and not yet left when a command acts on the models: it is stored
// in the model it was typed for, before the command runs, as leaving the edit stores it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QWheelEvent>
#include <functional>
#include <optional>

#include "BackupFixture.h"
#include "CajaDelante.h"
#include "ModelosHelpers.h"
#include "platform/archive/ZipArchive.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"

using namespace modelos;

namespace {

// The bulls' share stored for a model of an SQLite file; none when the model is not there.
std::optional<double> torosEn(const QString& archivo, int datoId) {
    const QString v = consultar(
        archivo, QStringLiteral("SELECT DatoPorcToros FROM Datos WHERE DatoID=%1").arg(datoId));
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// The reports the window would show, with their variables.
struct Vistos {
    std::vector<QMap<QString, QString>> variables;
    explicit Vistos(TfrmMain& w) {
        w.MostrarInforme = [this](Report& r) { variables.push_back(r.variables()); };
    }
};

// The wheel turned over a control, as the mouse does it: a control that takes the keys by the
// wheel (a combo box) takes them first.
void rueda(QWidget* w) {
    const QPointF centro = QRectF(w->rect()).center();
    QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

// Two models, "Modelo inicial" current; a backup taken while "Otro" was current.
struct Escena {
    MainWindowFixture f;
    TfrmMain& w = *f.win;
    const QString copia = f.base + "/copia.tulve";
    CajaDelante caja;
    Vistos vistos{w};

    Escena() {
        nuevo(f, "Otro");
        f.dialogs.fileAnswers = {copia};
        w.mnuBackup->trigger();
        EXPECT_EQ(f.dialogs.lastText(), "Copia de seguridad finalizada.");
        elegir(f, "Modelo inicial");
        f.dialogs.clear();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types into an edit and stays in it.
    void teclear(DbEdit* edit, const QString& texto) {
        edit->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        EXPECT_EQ(edit->text(), texto);
        EXPECT_TRUE(edit->isModified());
    }
    // A box of the command takes the activation from the window until the command is over.
    void conCajas(const std::function<void()>& comando) {
        f.dialogs.onShow = [this] { caja.tomar(); };
        comando();
        f.dialogs.onShow = nullptr;
        caja.devolver(&w);
        QTest::qWait(20);
    }
    std::optional<double> toros(int datoId) { return torosEn(f.dbFile(), datoId); }
};

constexpr int kInicial = 1;  // "Modelo inicial", the model typed for
constexpr int kOtro = 2;

void elegirConRaton(TfrmMain& w, int item) {
    QTest::mouseClick(w.cmbModelo, Qt::LeftButton);
    QAbstractItemView* lista = w.cmbModelo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->isVisible(); }, 1000));
    const QPoint punto = lista->visualRect(lista->model()->index(item, 0)).center();
    // The list takes a click only once it has been up for a double-click's time.
    QTest::mouseMove(lista->viewport(), punto);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    QTest::qWait(20);
}

void compararModelos(TfrmMain& w) {
    w.dbgModelos->clearSelectedRows();
    w.dbgModelos->setRowSelected(0, true);
    w.dbgModelos->setRowSelected(1, true);
    w.itemMenu(IdInforme::Comparado)->trigger();
}

}  // namespace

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
             const QString nueva = e.f.base + "/nueva.tulve";
             e.f.dialogs.fileAnswers = {nueva};
             e.conCajas([&] { e.w.mnuBackup->trigger(); });
             ASSERT_EQ(e.f.dialogs.lastText(), "Copia de seguridad finalizada.");
             // The backup holds what the window showed.
             QTemporaryDir fuera;
             const auto base = ZipArchive::extractEntry(nueva, "tulve.mdb", fuera.path(), 1u << 30);
             ASSERT_TRUE(base);
             EXPECT_EQ(torosEn(*base, kInicial), 7.0);
             EXPECT_EQ(torosEn(*base, kOtro), 4.0);
         },
         7, 4, "Modelo inicial"},
        {"Recuperar copia de seguridad",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {true, true};
             e.f.dialogs.fileAnswers = {e.copia};
             e.conCajas([&] { e.w.mnuRestore->trigger(); });
             ASSERT_EQ(e.f.dialogs.lastText(), "Copia de seguridad recuperada.");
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
    struct Case {
        const char* what;
        std::function<void(Escena&)> comando;
        int mensajes = 1;  // how many times the refusal is told
    };
    const Case cases[] = {
        {"Nuevo modelo",
         [](Escena& e) {
             e.f.dialogs.inputAnswers = {QStringLiteral("Tercero")};
             e.conCajas([&] { e.w.Nuevomodelo1->trigger(); });
         }},
        {"Copiar modelo",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {true};
             e.conCajas([&] { e.w.Copiarmodelo1->trigger(); });
         }},
        {"Eliminar modelo",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {true};
             e.conCajas([&] { e.w.Eliminarmodelo1->trigger(); });
         }},
        // The selector takes the keys first: leaving the edit refuses the text, then the choice.
        {"Selector, ratón", [](Escena& e) { elegirConRaton(e.w, 1); }, 2},
        {"Selector, rueda", [](Escena& e) { rueda(e.w.cmbModelo); }, 2},
        {"Guardar copia de seguridad",
         [](Escena& e) {
             e.f.dialogs.fileAnswers = {e.f.base + "/nueva.tulve"};
             e.conCajas([&] { e.w.mnuBackup->trigger(); });
         }},
        {"Recuperar copia de seguridad",
         [](Escena& e) {
             e.f.dialogs.questionAnswers = {true, true};
             e.f.dialogs.fileAnswers = {e.copia};
             e.conCajas([&] { e.w.mnuRestore->trigger(); });
         }},
        {"Listados y gráficos",
         [](Escena& e) { e.w.itemMenu(IdInforme::ResultadosFisicos)->trigger(); }},
        {"Comparación", [](Escena& e) { compararModelos(e.w); }},
    };
    for (const Case& c : cases) {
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
