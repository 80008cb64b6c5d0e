#pragma once
// Two models and a window to type into before a command acts on the models: the scene of the
// tests of what was typed and not yet stored.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <functional>
#include <optional>
#include <vector>

#include "BackupFixture.h"
#include "CajaDelante.h"
#include "ModelosHelpers.h"
#include "platform/archive/ZipArchive.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"

namespace pendientes {

using namespace modelos;

// The bulls' share stored for a model of an SQLite file; none when the model is not there.
inline std::optional<double> torosEn(const QString& archivo, int datoId) {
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
inline void rueda(QWidget* w) {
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
    // Types into a cell of the grid's first row, as its page shows it, and stays in the cell.
    void teclearCelda(DbGrid* grid, int col, const QString& texto) {
        QWidget* pagina = grid;
        while (pagina->parentWidget()->parentWidget() != w.pgcDatos)
            pagina = pagina->parentWidget();
        w.pgcDatos->setCurrentWidget(pagina);
        QApplication::processEvents();
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }, 1000));
        grid->setCurrentIndex(grid->model()->index(0, col));
        ASSERT_EQ(grid->currentIndex().row(), 0);
        ASSERT_EQ(grid->dataSet()->recNo(), 0);
        QTest::keyClicks(QApplication::focusWidget(), texto);
        ASSERT_TRUE(grid->isEditorOpen());
        EXPECT_EQ(qobject_cast<QLineEdit*>(grid->cellEditor())->text(), texto);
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
    // "Guardar copia de seguridad" into a new file; the database it holds, taken out into `fuera`.
    std::optional<QString> respaldar(const QTemporaryDir& fuera) {
        const QString nueva = f.base + "/nueva.tulve";
        f.dialogs.fileAnswers = {nueva};
        conCajas([&] { w.mnuBackup->trigger(); });
        if (f.dialogs.lastText() != "Copia de seguridad finalizada.") return std::nullopt;
        return ZipArchive::extractEntry(nueva, "tulve.mdb", fuera.path(), 1u << 30);
    }
    // "Recuperar copia de seguridad" of the scene's backup, answered Sí twice; what it said last.
    QString recuperar() {
        f.dialogs.questionAnswers = {true, true};
        f.dialogs.fileAnswers = {copia};
        conCajas([&] { w.mnuRestore->trigger(); });
        return f.dialogs.lastText();
    }
};

constexpr int kInicial = 1;  // "Modelo inicial", the model typed for
constexpr int kOtro = 2;

inline void elegirConRaton(TfrmMain& w, int item) {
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

inline void compararModelos(TfrmMain& w) {
    w.dbgModelos->clearSelectedRows();
    w.dbgModelos->setRowSelected(0, true);
    w.dbgModelos->setRowSelected(1, true);
    w.itemMenu(IdInforme::Comparado)->trigger();
}

// A command run with a refused text typed: it stops at the refusal.
struct Detenido {
    const char* what;
    std::function<void(Escena&)> comando;
    int mensajes = 1;  // how many times the refusal is told
};

inline std::vector<Detenido> detenidos() {
    return {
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
        // The selector takes the keys first: leaving refuses the text, then the choice does.
        {"Selector, rueda", [](Escena& e) { rueda(e.w.cmbModelo); }, 2},
        // The list drops down all the same, and its close-up leaves a refused choice alone.
        {"Selector, ratón", [](Escena& e) { elegirConRaton(e.w, 1); }, 2},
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
}

}  // namespace pendientes
