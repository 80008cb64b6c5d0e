// What the user feels in the main window, on files of 1, 1,000 and 10,000 models: the design
// page's recalculation, a rate typed and left, a forage cell typed and stored, a model switch,
// and new / copy / rename / delete of a model. Each action is followed by the events it leaves
// pending (repaints), as the user waits for them too.
//
// BM_PisoSQL is the floor the recalculation is held against: the SELECT statements one
// recalculation runs (captured from the window of the same file), each prepared once and
// stepped through SQLite's C API, every column read.
//
// Run (Release build):
//   build/bench/bench_ventana --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Compare figures within one run: the machine is shared and noisy.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "CorrerBancos.h"
#include "FigurasDatos.h"
#include "FirstDatabase.h"
#include "VentanaAbierta.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"

namespace {

void Ejecutar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// The first database with model 1 copied until the file holds `modelos` models, in bulk.
void CrearBase(const QString& path, int modelos) {
    CrearBaseInicial(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-setup");
        db.setDatabaseName(path);
        if (!db.open()) qFatal("open");
        db.transaction();
        const QString datos = FigurasDatos();
        // Models 2 to n after the first one (none when n is 1).
        Ejecutar(db, QString("WITH RECURSIVE n(i) AS (SELECT 2 WHERE 2 <= %1 UNION ALL SELECT "
                             "i + 1 FROM n WHERE i < %1) INSERT INTO Datos (DatoModeloNombre, %2) "
                             "SELECT 'Modelo ' || i, %2 FROM n, Datos WHERE DatoID = 1")
                         .arg(modelos)
                         .arg(datos));
        const struct {
            const char *tabla, *clave, *columnas;
        } detalles[] = {
            {"Superficies", "SuperficieDatoID",
             "SuperficieNombre, SuperficieSuperficie, SuperficieRac_Ha_Ano, "
             "SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, "
             "SuperficieAmortiza, SuperficieDuracion"},
            {"Haciendas", "HaciendaDatoID",
             "HaciendaCV, HaciendaCategoria, HaciendaPeso, HaciendaPrecio, HaciendaUnidad, "
             "HaciendaGastos"},
            {"Costos", "CostoDatoID", "CostoTipo, CostoNombre, CostoPrecio, CostoUnidad"},
            {"HacParams", "HacParamDatoID",
             "HacParamCategoria, HacParamNombre, HacParamPeso, HacParamEV"},
        };
        for (const auto& d : detalles)
            Ejecutar(db, QString("INSERT INTO %1 (%2, %3) SELECT DatoID, %3 FROM Datos, %1 "
                                 "WHERE DatoID > 1 AND %2 = 1 ORDER BY DatoID, %1.rowid")
                             .arg(d.tabla, d.clave, d.columnas));
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-setup");
}

// The real main window, offscreen, over a file of `modelos` models; model 1 is current.
struct Ventana : VentanaAbierta {
    int modelos;

    int tamano() const { return modelos; }

    explicit Ventana(int n) : modelos(n) {
        CrearBase(archivo(), n);
        static int conexiones = 0;
        abrir(QString("bench-ventana-%1").arg(++conexiones));
    }

    int ultimoId() {
        QSqlQuery q(QSqlDatabase::database(dm->connectionName()));
        q.exec("SELECT MAX(DatoID) FROM Datos");
        q.next();
        return q.value(0).toInt();
    }
    // Makes a model current as the selector does when the user picks it.
    void elegir(int id) {
        win->cmbModelo->setKeyValue(id);
        win->cmbModeloCloseUp();
        QApplication::processEvents();
    }
    void mostrar(QWidget* pagina) {
        if (win->pgcDatos->currentWidget() != pagina) win->pgcDatos->setCurrentWidget(pagina);
        QApplication::processEvents();
    }
    void comprobar(benchmark::State& state) {
        for (const auto& s : dialogs.shown)
            if (s.kind == "message" && s.icon == Dialogs::Icon::Error) {
                state.SkipWithError(s.text.toStdString().c_str());
                break;
            }
        dialogs.clear();
    }
};

VentanaUnica<Ventana> ventana;

QWidget* PaginaDe(QWidget* w, QTabWidget* tabs) {
    while (w && w->parentWidget() && w->parentWidget()->parentWidget() != tabs)
        w = w->parentWidget();
    return w;
}

void Recalculo(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    for (auto _ : state) {
        v.win->ActualizarCalculos2();
        QApplication::processEvents();
    }
    v.comprobar(state);
}

// "Preñez" typed and left with Tab, through the real edit.
void EditarPrenez(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    DbEdit* e = v.win->edtPorcPrenez;
    v.mostrar(PaginaDe(e, v.win->pgcDatos));
    int i = 0;
    for (auto _ : state) {
        e->setFocus();
        if (!QTest::qWaitFor([&] { return e->hasFocus(); })) state.SkipWithError("focus");
        e->selectAll();
        QTest::keyClicks(e, (++i % 2) ? "86" : "85");
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }
    v.comprobar(state);
}

// The area of the first forage row typed and stored with Enter.
void EditarCeldaForraje(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    DbGrid* g = v.win->dbgSuperficie;
    v.mostrar(PaginaDe(g, v.win->pgcDatos));
    g->setFocus();
    if (!QTest::qWaitFor([&] { return g->hasFocus(); })) state.SkipWithError("focus");
    int i = 0;
    for (auto _ : state) {
        g->setCurrentIndex(g->model()->index(0, 1));
        QTest::keyClicks(g, (++i % 2) ? "1001" : "1000");
        QTest::keyClick(g, Qt::Key_Return);
        QApplication::processEvents();
    }
    v.comprobar(state);
}

// Between model 1 and the last one (with one model, the same model chosen again).
void CambiarModelo(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    const int otro = v.ultimoId();
    int i = 0;
    for (auto _ : state) v.elegir((++i % 2) ? otro : 1);
    v.elegir(1);
    v.comprobar(state);
}

void Eliminar(Ventana& v) {
    v.dialogs.questionAnswers.push_back(true);
    v.win->Eliminarmodelo1->trigger();
    QApplication::processEvents();
}

// The new model is deleted again untimed, so that the file keeps its size.
void NuevoModelo(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    for (auto _ : state) {
        v.dialogs.inputAnswers.push_back(QStringLiteral("Modelo del banco"));
        v.win->Nuevomodelo1->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        Eliminar(v);
        v.elegir(1);
        state.ResumeTiming();
    }
    v.comprobar(state);
}

void CopiarModelo(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    for (auto _ : state) {
        v.dialogs.questionAnswers.push_back(true);
        v.win->Copiarmodelo1->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        v.elegir(v.ultimoId());
        Eliminar(v);
        v.elegir(1);
        state.ResumeTiming();
    }
    v.comprobar(state);
}

void RenombrarModelo(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    int i = 0;
    for (auto _ : state) {
        v.dialogs.inputAnswers.push_back((++i % 2) ? QStringLiteral("Modelo renombrado")
                                                   : QStringLiteral("Modelo inicial"));
        v.win->Cambiarnombredelmodelo1->trigger();
        QApplication::processEvents();
    }
    if (i % 2) {
        v.dialogs.inputAnswers.push_back(QStringLiteral("Modelo inicial"));
        v.win->Cambiarnombredelmodelo1->trigger();
    }
    v.comprobar(state);
}

// A model made untimed (a new one, made current), then deleted.
void EliminarModelo(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    for (auto _ : state) {
        state.PauseTiming();
        v.dialogs.inputAnswers.push_back(QStringLiteral("Modelo del banco"));
        v.win->Nuevomodelo1->trigger();
        QApplication::processEvents();
        state.ResumeTiming();
        Eliminar(v);
        state.PauseTiming();
        v.elegir(1);
        state.ResumeTiming();
    }
    v.comprobar(state);
}

// --- The SQL floor --------------------------------------------------------------------------

sqlite3* Manejador(const QString& conexion) {
    const QVariant h = QSqlDatabase::database(conexion).driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) qFatal("no sqlite3 handle");
    return *static_cast<sqlite3* const*>(h.constData());
}

int AnotarSelect(unsigned, void* ctx, void* p, void*) {
    auto* sqls = static_cast<std::vector<std::string>*>(ctx);
    char* texto = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    if (texto && sqlite3_strnicmp(texto, "SELECT", 6) == 0) sqls->emplace_back(texto);
    sqlite3_free(texto);
    return 0;
}

// The SELECT statements one recalculation of the window runs, with their values bound.
std::vector<std::string> SelectsDelRecalculo(Ventana& v) {
    sqlite3* db = Manejador(v.dm->connectionName());
    std::vector<std::string> sqls;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, AnotarSelect, &sqls);
    v.win->ActualizarCalculos2();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    QApplication::processEvents();
    return sqls;
}

void PisoSQL(benchmark::State& state, int modelos) {
    Ventana& v = ventana.de(modelos);
    const std::vector<std::string> sqls = SelectsDelRecalculo(v);
    sqlite3* db = nullptr;
    const std::string archivo =
        QSqlDatabase::database(v.dm->connectionName()).databaseName().toStdString();
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK)
        qFatal("open %s", archivo.c_str());
    std::vector<sqlite3_stmt*> stmts;
    for (const std::string& s : sqls) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", s.c_str(), sqlite3_errmsg(db));
        stmts.push_back(st);
    }
    std::int64_t filas = 0;
    for (auto _ : state) {
        for (sqlite3_stmt* st : stmts) {
            const int columnas = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++filas;
                for (int c = 0; c < columnas; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                        case SQLITE_INTEGER:
                            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                            break;
                        case SQLITE_FLOAT:
                            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                            break;
                        case SQLITE_TEXT:
                            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                            break;
                        default:
                            break;
                    }
                }
            }
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt* st : stmts) sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["selects"] = double(sqls.size());
    state.counters["filas"] = benchmark::Counter(double(filas), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    using Fn = void (*)(benchmark::State&, int);
    const std::pair<const char*, Fn> acciones[] = {
        {"BM_PisoSQL", PisoSQL},
        {"BM_Recalculo", Recalculo},
        {"BM_EditarPrenez", EditarPrenez},
        {"BM_EditarCeldaForraje", EditarCeldaForraje},
        {"BM_CambiarModelo", CambiarModelo},
        {"BM_NuevoModelo", NuevoModelo},
        {"BM_CopiarModelo", CopiarModelo},
        {"BM_RenombrarModelo", RenombrarModelo},
        {"BM_EliminarModelo", EliminarModelo},
    };
    // Grouped by size, so that each file and window is made once.
    auto registrar = [&] {
        for (int modelos : {1, 1000, 10000})
            for (const auto& [nombre, fn] : acciones)
                benchmark::RegisterBenchmark(
                    (std::string(nombre) + "/" + std::to_string(modelos)).c_str(),
                    [fn = fn, modelos](benchmark::State& s) { fn(s, modelos); })
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.2);
    };
    return CorrerBancos(argc, argv, registrar, [] { ventana.actual.reset(); });
}
