// The comparison of models through the window: ticks, columns, the way back to the model that
// was current, and failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "ModelosComparados.h"
#include "ModelosHelpers.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/PickListCombo.h"
#include "reports/Informe.h"
#include "reports/ListadoResultadosFisicos.h"
#include "support/TextosSeparados.h"

namespace {

// The reports the window would show, with the variables they had then.
struct Vistos {
    struct Visto {
        Report* report;
        QMap<QString, QString> variables;
        QString pdf;
        PreviewButtons botones;
        QStringList paginas;
    };
    std::vector<Visto> vistos;
    explicit Vistos(TfrmMain& w) {
        w.MostrarInforme = [this](Report& r) {
            r.prepare();
            QStringList paginas;
            for (const PreparedPage& p : r.prepared().pages) paginas << p.plainText();
            vistos.push_back(
                {&r, r.variables(), r.prepared().defaultPdfName, r.previewButtons(), paginas});
        };
    }
};

// What the window shows of its current model.
QStringList Estado(MainWindowFixture& f) {
    TfrmMain& w = *f.win;
    QStringList s{QString::number(f.dm->EstadoDatoID()),
                  f.dm->tabDatos->fieldByName("DatoID")->asString(),
                  w.cmbModelo->currentText(),
                  w.windowTitle(),
                  QString::number(w.cmbEdadServicio->currentIndex()),
                  w.edtPorcPrenez->text()};
    for (QLabel* l :
         {w.lblSupTot, w.lblSupGan, w.lblSuplementacion, w.lblCarga, w.lblExistencia,
          w.lblReceptividad, w.lblProduccion, w.lblVVEntorados, w.lblMarcados, w.lblExcedente})
        s << l->text();
    return s;
}

void Tildar(TfrmMain& w, std::initializer_list<int> filas) {
    w.dbgModelos->clearSelectedRows();
    for (int fila : filas) w.dbgModelos->setRowSelected(fila, true);
}

// The three models of the list, by name: each with its own area, service age and pregnancy.
QStringList TresModelos(MainWindowFixture& f) {
    return comparados::CrearModelos(
        f, {{"Modelo inicial", 1000, 0, 85}, {"Alfa", 600, 1, 90}, {"Bravo", 1500, 2, 80}});
}

TEST(Comparacion, FewerThanTwoTickedModelsAreRefusedAndNothingChanges) {
    MainWindowFixture f;
    TresModelos(f);
    TfrmMain& w = *f.win;
    Vistos vistos(w);
    const QStringList antes = Estado(f);
    for (auto filas : {std::initializer_list<int>{}, std::initializer_list<int>{1}}) {
        Tildar(w, filas);
        f.dialogs.clear();
        w.boton(IdInforme::Comparado)->click();
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.dialogs.lastText(), "Seleccione dos o tres modelos para comparar");
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    }
    EXPECT_TRUE(vistos.vistos.empty());
    EXPECT_TRUE(w.informe(IdInforme::Comparado).variables().isEmpty());
    EXPECT_EQ(Estado(f), antes);
}

TEST(Comparacion, ColumnsFollowTheListAndHoldEachModelsOwnFigures) {
    MainWindowFixture f;
    const QStringList lista = TresModelos(f);
    ASSERT_EQ(lista, (QStringList{"Alfa", "Bravo", "Modelo inicial"}));
    TfrmMain& w = *f.win;
    Vistos vistos(w);
    const QStringList antes = Estado(f);

    // Ticked in the order C, A, B: the columns read A, B, C.
    Tildar(w, {2, 0, 1});
    w.boton(IdInforme::Comparado)->click();
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
    ASSERT_EQ(vistos.vistos.size(), 1u);
    const Vistos::Visto tres = vistos.vistos[0];
    EXPECT_EQ(tres.report, &w.informe(IdInforme::Comparado));
    EXPECT_EQ(tres.pdf, "Resultados comparados");
    EXPECT_EQ(tres.botones, kBotonesVista);
    ASSERT_EQ(tres.paginas.size(), 2);
    const QStringList desconocidos = w.informe(IdInforme::Comparado).unknownNames();
    EXPECT_TRUE(desconocidos.isEmpty()) << desconocidos.join(' ').toStdString();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(tres.variables.value("MODELO" + QString::number(n)), lista[n - 1]);
        for (const QString& pagina : tres.paginas) EXPECT_TRUE(pagina.contains(lista[n - 1]));
    }

    // The model current before, its caption, selector and indicators are back; the list's
    // controls follow it again and the ticks stay.
    EXPECT_EQ(Estado(f), antes);
    EXPECT_FALSE(f.dm->qryModelos->controlsDisabled());
    EXPECT_EQ(w.dbgModelos->selectedRows(), (QList<int>{0, 1, 2}));

    // Each column holds what the model's own listings give once it is chosen, its own service
    // age included.
    Report& frResultadosFisicos = w.informe(IdInforme::ResultadosFisicos);
    Report& frResultadosEco = w.informe(IdInforme::ResultadosEco);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(lista[n - 1].toStdString());
        const QString d = QString::number(n);
        modelos::elegir(f, lista[n - 1]);
        w.ListadoResultadosFisicos(frResultadosFisicos, 0, 0);
        w.ListadoResultadosEconomicos(frResultadosEco, 0, 0);
        for (const char* stem : kVariablesResultadosFisicos)
            EXPECT_EQ(tres.variables.value(QLatin1String(stem) + d),
                      frResultadosFisicos.variable(QLatin1String(stem)))
                << stem;
        for (auto [nombre, texto] : frResultadosEco.variables().asKeyValueRange())
            EXPECT_EQ(tres.variables.value(nombre + d), texto) << nombre.toStdString();
    }
    EXPECT_EQ(tres.variables.value("PRIMERSERV1"), "24-27 meses");
    EXPECT_EQ(tres.variables.value("PRIMERSERV2"), "32 o más meses");
    EXPECT_EQ(tres.variables.value("PRIMERSERV3"), "15 meses");
    EXPECT_NE(tres.variables.value("TOTMN1"), tres.variables.value("TOTMN2"));

    // Two models after three: the third column is empty on both pages, its heading too.
    modelos::elegir(f, "Modelo inicial");
    const QStringList elegido = Estado(f);  // the selector's caption has no version
    vistos.vistos.clear();
    Tildar(w, {1, 0});
    w.boton(IdInforme::Comparado)->click();
    ASSERT_EQ(vistos.vistos.size(), 1u);
    const Vistos::Visto dos = vistos.vistos[0];
    EXPECT_EQ(dos.variables.value("MODELO1"), "Alfa");
    EXPECT_EQ(dos.variables.value("MODELO2"), "Bravo");
    EXPECT_EQ(dos.variables.value("TOTMN2"), tres.variables.value("TOTMN2"));
    int vaciadas = 0;
    for (auto [nombre, texto] : dos.variables.asKeyValueRange())
        if (nombre.endsWith('3') && nombre != "NOMBRE3") {
            EXPECT_EQ(texto, "") << nombre.toStdString();
            ++vaciadas;
        }
    EXPECT_GT(vaciadas, 60);
    for (const QString& pagina : dos.paginas) EXPECT_FALSE(pagina.contains("Modelo inicial"));
    EXPECT_EQ(Estado(f), elegido);
}

TEST(Comparacion, AFailingModelIsToldAndTheModelCurrentBeforeComesBack) {
    // Making "Bravo", the second column, current fails: the database refuses the current-model
    // row that names it or the store of its recalculated figures, or its row is gone.
    auto negar = [](const char* tabla, const char* columna) {
        return [=](MainWindowFixture& f) {
            comparados::Sql(f, QStringLiteral("CREATE TRIGGER sin_bravo BEFORE UPDATE ON %1 WHEN "
                                              "%2=%3 BEGIN SELECT RAISE(ABORT, 'modelo "
                                              "bloqueado'); END")
                                   .arg(tabla, columna)
                                   .arg(modelos::idDe(f, "Bravo")));
        };
    };
    struct Caso {
        const char* nombre;
        std::function<void(MainWindowFixture&)> romper;
        const char* mensaje;
        const char* arreglo;
    } casos[] = {
        {"Estado", negar("Estado", "NEW.EstadoDatoID"), "modelo bloqueado",
         "DROP TRIGGER sin_bravo"},
        {"Datos", negar("Datos", "OLD.DatoID"), "modelo bloqueado", "DROP TRIGGER sin_bravo"},
        {"sin fila",
         [](MainWindowFixture& f) {
             comparados::Sql(f,
                             "UPDATE Datos SET DatoID=DatoID+100 WHERE DatoModeloNombre='Bravo'");
             f.dm->tabDatos->refresh();
         },
         "No se encontró el modelo \"Bravo\".", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MainWindowFixture f;
        TresModelos(f);
        TfrmMain& w = *f.win;
        Vistos vistos(w);
        c.romper(f);
        // The current model is another one than the first in the list.
        modelos::elegir(f, "Alfa");
        const QStringList antes = Estado(f);

        Tildar(w, {0, 1, 2});
        w.boton(IdInforme::Comparado)->click();
        EXPECT_TRUE(vistos.vistos.empty());
        ASSERT_EQ(f.dialogs.shown.size(), 1u) << f.dialogs.lastText().toStdString();
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
        EXPECT_TRUE(f.dialogs.lastText().contains(QString::fromUtf8(c.mensaje)))
            << f.dialogs.lastText().toStdString();
        EXPECT_EQ(Estado(f), antes);
        EXPECT_FALSE(f.dm->tabEstado->isEditing());
        EXPECT_FALSE(f.dm->tabDatos->isEditing());
        EXPECT_FALSE(f.dm->qryModelos->controlsDisabled());

        // Without the fault the same ticks compare.
        if (!c.arreglo) continue;
        comparados::Sql(f, c.arreglo);
        f.dialogs.clear();
        w.itemMenu(IdInforme::Comparado)->trigger();
        EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
        ASSERT_EQ(vistos.vistos.size(), 1u);
        EXPECT_EQ(vistos.vistos[0].variables.value("MODELO2"), "Bravo");
        EXPECT_EQ(Estado(f), antes);
    }
}

// Models of sums of 16 digits, of heads past single precision and of an area at its largest
// value side by side: no text of the comparison runs into another, on the page or on the screen.
TEST(Comparacion, NoTextRunsIntoAnotherForHugeFarms) {
    MainWindowFixture f;
    comparados::CrearModelos(
        f,
        {{"Modelo inicial", 1.2e9, 0, 85}, {"Alfa", 3e37, 1, 90}, {"Bravo", 3.402823e38, 2, 80}});
    TfrmMain& w = *f.win;
    Vistos vistos(w);
    Tildar(w, {0, 1, 2});
    w.boton(IdInforme::Comparado)->click();
    ASSERT_TRUE(f.dialogs.shown.empty()) << f.dialogs.lastText().toStdString();
    ASSERT_EQ(vistos.vistos.size(), 1u);
    EXPECT_GT(ExpectTextosSeparados(vistos.vistos[0].report->prepared(), "comparado"), 100);
}

}  // namespace
