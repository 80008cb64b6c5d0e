// A figure typed into a grid cell whose editor is still open when a command acts on the models:
// it is written into its row before the command runs, as leaving the cell writes it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PendientesEscena.h"
#include "platform/archive/ZipArchive.h"

using namespace pendientes;

namespace {

// A cell of the first row of a grid, and where its figure is stored.
struct Celda {
    const char* what;
    DbGrid* TfrmMain::*grid;
    int col;
    const char* campo;
    const char* tabla;
    const char* modelo;  // the column of the model's ID
    const char* nombre;  // the column that tells the row within its model
    const char* tipo;    // the grid's rows of the table
};

const Celda kCeldas[] = {
    {"Recursos forrajeros, Superficie ha", &TfrmMain::dbgSuperficie, 1, "SuperficieSuperficie",
     "Superficies", "SuperficieDatoID", "SuperficieNombre", "SuperficieOcupacion<>99"},
    {"Suplementos, Consumo", &TfrmMain::dbgDatosSuplementos, 1, "SuperficieSuperficie",
     "Superficies", "SuperficieDatoID", "SuperficieNombre", "SuperficieOcupacion=99"},
    {"Costos de producción", &TfrmMain::dbgCostos, 1, "CostoPrecio", "Costos", "CostoDatoID",
     "CostoNombre", "CostoTipo='C'"},
    {"Costos de estructura", &TfrmMain::dbgEstructura, 1, "CostoPrecio", "Costos", "CostoDatoID",
     "CostoNombre", "CostoTipo='E'"},
    {"Ventas, Precio", &TfrmMain::dbgVentas, 2, "HaciendaPrecio", "Haciendas", "HaciendaDatoID",
     "HaciendaCategoria", "HaciendaCV='V'"},
    {"Costo de los recursos forrajeros", &TfrmMain::dbgCostoRF, 1, "SuperficiePrecio",
     "Superficies", "SuperficieDatoID", "SuperficieNombre", "SuperficieOcupacion<>99"},
};

// The scene with a row in the cell's grid.
struct EscenaCelda : Escena {
    const Celda& c;
    DbGrid* grid;
    QString fila;  // the name of the row typed into

    explicit EscenaCelda(const Celda& celda) : c(celda), grid(w.*celda.grid) {
        if (grid == w.dbgDatosSuplementos)
            f.dm->qryCalculo->execute(
                "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieOcupacion) "
                "VALUES (?, 'Maiz', 5, 1000, 99)",
                {kInicial});
        else if (grid == w.dbgCostoRF)  // it shows the resources that cost
            f.dm->qryCalculo->execute(
                "UPDATE Superficies SET SuperficieCosto=1 WHERE "
                "SuperficieDatoID=? AND SuperficieNombre='Campo natural'",
                {kInicial});
        w.ActualizarModelo();
    }
    // Types the figure into the cell and stays in it.
    void teclear(const QString& texto) {
        teclearCelda(grid, c.col, texto);
        fila = grid->dataSet()->fieldByName(c.nombre)->asString();
    }
    // The cell's figure as stored in a file for a model; none when the model has no such row.
    std::optional<double> cifra(const QString& archivo, int datoId) const {
        const QString v = consultar(archivo, QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4 AND "
                                                            "%5='%6' AND %7")
                                                 .arg(c.campo, c.tabla, c.modelo)
                                                 .arg(datoId)
                                                 .arg(c.nombre, fila, c.tipo));
        if (v.isNull()) return std::nullopt;
        return v.toDouble();
    }
    std::optional<double> cifra(int datoId) const { return cifra(f.dbFile(), datoId); }
};

// The figure the cell is typed with.
constexpr double kTecleada = 77;

// What a report or the comparison shows, typed and run; or, with dejar, the cell left first
// (Shift+Tab: the same row) as the user would do.
std::vector<QMap<QString, QString>> informeDe(const Celda& c,
                                              const std::function<void(Escena&)>& comando,
                                              bool dejar) {
    EscenaCelda e(c);
    e.teclear("77");
    if (dejar) QTest::keyClick(e.grid->cellEditor(), Qt::Key_Backtab);
    comando(e);
    return e.vistos.variables;
}

}  // namespace

TEST(CeldasPendientes, AFigureTypedIntoAnOpenCellIsWrittenToItsModelBeforeACommandActs) {
    enum class Figura { Guardada, Borrada, Pendiente };  // the typed-for model's row afterwards
    struct Case {
        const char* what;
        std::function<void(EscenaCelda&)> comando;
        Figura inicial;
        QString actual;  // the model current afterwards
    };
    const Case cases[] = {
        {"Nuevo modelo",
         [](EscenaCelda& e) {
             e.f.dialogs.inputAnswers = {QStringLiteral("Tercero")};
             e.conCajas([&] { e.w.Nuevomodelo1->trigger(); });
             EXPECT_NE(e.cifra(idDe(e.f, "Tercero")), kTecleada);
         },
         Figura::Guardada, "Tercero"},
        {"Copiar modelo, Sí",
         [](EscenaCelda& e) {
             e.f.dialogs.questionAnswers = {true};
             e.conCajas([&] { e.w.Copiarmodelo1->trigger(); });
             // The copy holds what the window showed.
             EXPECT_EQ(e.cifra(idDe(e.f, "Copia de Modelo inicial")), kTecleada);
         },
         Figura::Guardada, "Modelo inicial"},
        {"Eliminar modelo, Sí",
         [](EscenaCelda& e) {
             e.f.dialogs.questionAnswers = {true};
             e.conCajas([&] { e.w.Eliminarmodelo1->trigger(); });
         },
         Figura::Borrada, "Otro"},
        {"Selector, rueda",
         [](EscenaCelda& e) {
             rueda(e.w.cmbModelo);
             QTest::qWait(20);
         },
         Figura::Guardada, "Otro"},
        {"Guardar copia de seguridad",
         [](EscenaCelda& e) {
             QTemporaryDir fuera;
             const auto base = e.respaldar(fuera);
             ASSERT_TRUE(base);
             EXPECT_EQ(e.cifra(*base, kInicial), kTecleada);
         },
         Figura::Guardada, "Modelo inicial"},
        {"Recuperar copia de seguridad",
         [](EscenaCelda& e) {
             ASSERT_EQ(e.recuperar(), "Copia de seguridad recuperada.");
             // The file replaced, kept aside, holds it.
             EXPECT_EQ(e.cifra(e.f.dbFile() + ".bak", kInicial), kTecleada);
         },
         Figura::Pendiente, "Otro"},
        {"Listados y gráficos",
         [](EscenaCelda& e) {
             const auto informe = [](Escena& x) {
                 x.w.itemMenu(IdInforme::ResultadosFisicos)->trigger();
             };
             informe(e);
             ASSERT_EQ(e.vistos.variables.size(), 1u);
             EXPECT_EQ(e.vistos.variables, informeDe(e.c, informe, true));
         },
         Figura::Pendiente, "Modelo inicial"},
        {"Comparación",
         [](EscenaCelda& e) {
             const auto comparar = [](Escena& x) { compararModelos(x.w); };
             comparar(e);
             ASSERT_EQ(e.vistos.variables.size(), 1u);
             EXPECT_EQ(e.vistos.variables[0].value("MODELO1"), "Modelo inicial");
             EXPECT_EQ(e.vistos.variables, informeDe(e.c, comparar, true));
         },
         Figura::Guardada, "Modelo inicial"},
    };
    for (const Celda& celda : kCeldas) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(celda.what) + ": " + c.what);
            EscenaCelda e(celda);
            const QStringList otro = detalles(e.f, kOtro);
            e.teclear("77");
            c.comando(e);
            QTest::qWait(20);

            EXPECT_EQ(e.w.cmbModelo->text(), c.actual);
            // Never in another model's row.
            EXPECT_EQ(detalles(e.f, kOtro), otro);
            switch (c.inicial) {
                case Figura::Guardada:
                    EXPECT_EQ(e.cifra(kInicial), kTecleada);
                    break;
                case Figura::Borrada:
                    EXPECT_EQ(e.cifra(kInicial), std::nullopt);
                    break;
                case Figura::Pendiente:
                    break;
            }
            // Nothing typed is left unwritten in the cell.
            if (e.grid->isEditorOpen()) {
                EXPECT_EQ(qobject_cast<QLineEdit*>(e.grid->cellEditor())->text(),
                          e.grid->currentIndex().data(Qt::EditRole).toString());
            }
        }
    }
}

// A text its field refuses stops the command with the message leaving the cell gives; the
// cell stays open with the text, and nothing changes.
TEST(CeldasPendientes, ARefusedTextStopsTheCommandAndKeepsTheCellOpen) {
    const QString rechazo = QStringLiteral("'1E' no es un valor numérico válido");
    for (const Detenido& c : detenidos()) {
        SCOPED_TRACE(c.what);
        EscenaCelda e(kCeldas[2]);
        e.teclear("1E");
        const QStringList antes = volcado(e.f);
        c.comando(e);
        QTest::qWait(20);

        int veces = 0;
        for (const auto& s : e.f.dialogs.shown) veces += s.text == rechazo;
        EXPECT_EQ(veces, c.mensajes);
        EXPECT_EQ(e.f.dialogs.lastText(), rechazo);
        ASSERT_TRUE(e.grid->isEditorOpen());
        EXPECT_EQ(QApplication::focusWidget(), e.grid->cellEditor());
        EXPECT_EQ(qobject_cast<QLineEdit*>(e.grid->cellEditor())->text(), "1E");
        EXPECT_EQ(volcado(e.f), antes);
        EXPECT_EQ(e.w.cmbModelo->text(), "Modelo inicial");
        EXPECT_TRUE(e.vistos.variables.empty());
        EXPECT_FALSE(QFile::exists(e.f.base + "/nueva.tulve"));
        EXPECT_FALSE(QFile::exists(e.f.dbFile() + ".bak"));
    }
}
