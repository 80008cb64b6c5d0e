// The running totals while the user types in the forage grid of a model of 10, 1,000 and
// 10,000 forage rows: every area committed sums the rows again. BM_AreaPendiente is the area
// typed and left with Tab (the row stays pending: only the totals and their labels follow);
// BM_AreaGuardada the area stored with Enter (the design page recalculated as well), the cost
// the first one is held against.
//
// Run (Release build):
//   build/bench/bench_totales --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Compare figures within one run: the machine is shared and noisy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "CorrerBancos.h"
#include "FirstDatabase.h"
#include "VentanaAbierta.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/DbGrid.h"

namespace {

// The first database whose model has `filas` forage rows: its own seven and more of 10 ha each
// that feed.
void CrearBase(const QString& path, int filas) {
    CrearBaseInicial(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-setup");
        db.setDatabaseName(path);
        if (!db.open()) qFatal("open");
        QSqlQuery q(db);
        const QString sql =
            QString(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieOcupacion) SELECT 1, "
                "'Recurso ' || i, 10, 100, 12 FROM n")
                .arg(filas - 7);
        if (!q.exec(sql)) qFatal("%s", qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-setup");
}

struct Ventana : VentanaAbierta {
    int filas;

    int tamano() const { return filas; }

    explicit Ventana(int n) : filas(n) {
        CrearBase(archivo(), n);
        abrir(QString("bench-totales-%1").arg(n));
    }
    // The forage grid of the design page, with the focus.
    DbGrid* grilla(benchmark::State& state) {
        DbGrid* g = win->dbgSuperficie;
        QWidget* pagina = g;
        while (pagina->parentWidget() && pagina->parentWidget()->parentWidget() != win->pgcDatos)
            pagina = pagina->parentWidget();
        win->pgcDatos->setCurrentWidget(pagina);
        QApplication::processEvents();
        g->setFocus();
        if (!QTest::qWaitFor([&] { return g->hasFocus(); })) state.SkipWithError("focus");
        return g;
    }
    void comprobar(benchmark::State& state) {
        if (dm->tabSuperficie->recordCount() != filas) state.SkipWithError("rows");
        sinMensajes(state);
    }
};

VentanaUnica<Ventana> ventana;

// The area of the first row typed and committed with `tecla`.
void Area(benchmark::State& state, int filas, Qt::Key tecla) {
    Ventana& v = ventana.de(filas);
    DbGrid* g = v.grilla(state);
    int i = 0;
    for (auto _ : state) {
        g->setCurrentIndex(g->model()->index(0, 1));
        QTest::keyClicks(QApplication::focusWidget(), (++i % 2) ? "1001" : "1000");
        QTest::keyClick(QApplication::focusWidget(), tecla);
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    v.dm->tabSuperficie->cancel();
    v.comprobar(state);
}

}  // namespace

int main(int argc, char** argv) {
    auto registrar = [] {
        for (int filas : {10, 1000, 10000}) {
            benchmark::RegisterBenchmark(
                ("BM_AreaPendiente/" + std::to_string(filas)).c_str(),
                [filas](benchmark::State& s) { Area(s, filas, Qt::Key_Tab); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
            benchmark::RegisterBenchmark(
                ("BM_AreaGuardada/" + std::to_string(filas)).c_str(),
                [filas](benchmark::State& s) { Area(s, filas, Qt::Key_Return); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
        }
    };
    return CorrerBancos(argc, argv, registrar, [] { ventana.actual.reset(); });
}
