// The reports of the largest model a restore accepts, opened through the real main window as the
// user opens them: filled, prepared and shown in the preview (its first page painted). The
// production costs listing, the forage chart and the complete report on a model with as many
// production costs and forage rows as the caps allow; the structure costs listing on one with
// as many structure costs; the comparison of three models of the first kind.
// After the runs the program prints each report's processor seconds, its pages and the memory
// of the program with its preview open, one report a line.
//
// Run (Release build):
//   build/bench/bench_informes_tope
// TULVE_BENCH_FILAS=N measures at N rows a table instead of at the caps: the same sizes for
// another build of the program (bench/comparar_informes_tope.sh runs two builds in turn).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "CorrerBancos.h"
#include "FilasModelos.h"
#include "FirstDatabase.h"
#include "VentanaAbierta.h"
#include "app/TfrmMain.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DbGrid.h"
#include "reports/InformeContexto.h"

namespace {

// Rows a table: the caps, unless the environment names another count.
int Filas() {
    const int n = qEnvironmentVariableIntValue("TULVE_BENCH_FILAS");
    return n > 0 ? n : kFilasPorModelo;
}

void Ejecutar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Which model the window shows: grown in production costs, or in structure costs; or three
// copies of the first, all of them ticked for the comparison.
enum Caso { Produccion, Estructura, TresModelos };

// Rows of the first model in a table, as "WITH n(i) ... " numbering those it lacks to `filas`.
QString Faltan(QSqlDatabase& db, const char* tabla, const char* modelo, int filas) {
    QSqlQuery q(db);
    if (!q.exec(QString("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(tabla, modelo)) || !q.next())
        qFatal("count");
    return QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(filas - q.value(0).toInt());
}

// The first database with its model grown to `filas` forage rows (each with area and rations,
// costed, every fifth amortised, names of several lengths, figures that seldom repeat) and
// `filas` costs, production costs priced per head or structure costs.
void CrearBase(const QString& path, int filas, Caso caso) {
    CrearBaseInicial(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-tope");
        db.setDatabaseName(path);
        if (!db.open()) qFatal("open");
        Ejecutar(db, Faltan(db, "Superficies", "SuperficieDatoID", filas) +
                         "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                         "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, "
                         "SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, "
                         "SuperficieAmortiza, SuperficieDuracion) SELECT 1, CASE i % 3 WHEN 0 "
                         "THEN 'Lote ' || i WHEN 1 THEN 'Pastura consociada del bajo ' || i "
                         "ELSE 'Rastrojo de maíz ' || i END, 5 + i % 1017 * 0.37, "
                         "80 + i % 41 * 10, 0.3, 1, 2000 + i % 977 * 53, 12, i % 5 = 0, 5 FROM n");
        Ejecutar(db, Faltan(db, "Costos", "CostoDatoID", filas) +
                         QString("INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, "
                                 "CostoPrecio, CostoUnidad) SELECT 1, '%1', CASE i % 2 WHEN 0 "
                                 "THEN 'Sanidad ' || i ELSE 'Suplemento mineral del rodeo ' || "
                                 "i END, 10 + i % 1013 * 7.3, '$/cab' FROM n")
                             .arg(caso == Estructura ? 'E' : 'C'));
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-tope");
}

// Resident memory of the program in MB.
double MegasResidentes() {
    std::ifstream statm("/proc/self/statm");
    long paginas = 0, residentes = 0;
    statm >> paginas >> residentes;
    return double(residentes) * 4096 / (1 << 20);
}

// The real main window, offscreen, over a file of its case. A report opens in the preview the
// program shows, not modal, and stays open until the next one, as a user's does.
struct Ventana : VentanaAbierta {
    Caso caso;
    std::unique_ptr<ReportPreview> vista;
    double megas = 0;

    int tamano() const { return caso; }

    explicit Ventana(int c) : caso(Caso(c)) {
        CrearBase(archivo(), Filas(), caso);
        static int conexiones = 0;
        abrir(QString("bench-tope-%1").arg(++conexiones));
        if (caso == TresModelos) copiarDosVeces();
        win->MostrarInforme = [this](Report& r) {
            r.prepare();
            mostrar(r);
        };
        win->MostrarPreparado = [this](Report& r) { mostrar(r); };
    }

    // Two copies of the model, made as the user makes them; the three are ticked to compare.
    void copiarDosVeces() {
        for (int i = 0; i < 2; ++i) {
            dialogs.questionAnswers = {true};
            win->Copiarmodelo1->trigger();
        }
        if (dialogs.lastText() != "Copia del modelo finalizada") qFatal("copy");
        dialogs.clear();
        for (int fila = 0; fila < 3; ++fila) win->dbgModelos->setRowSelected(fila, true);
    }

    void mostrar(Report& r) {
        vista.reset();
        vista = std::make_unique<ReportPreview>(r.prepared(), r.layout().preview,
                                                win->ContextoInforme().vista);
        vista->showMaximized();
        if (!QTest::qWaitForWindowExposed(vista.get())) qFatal("preview");
        megas = MegasResidentes();
    }
};

VentanaUnica<Ventana> ventana;

struct Medida {
    double segundos = 0;
    double megas = 0;
    int paginas = 0;
};
std::map<std::string, Medida> medidas;

// Processor seconds per opening: the machine is shared, and the processor time of the program
// is what the rows cost.
void Medir(benchmark::State& state, const char* nombre, Caso caso, IdInforme id) {
    Ventana& v = ventana.de(caso);
    double total = 0;
    for (auto _ : state) {
        v.vista.reset();
        const std::clock_t t0 = std::clock();
        v.win->boton(id)->click();
        QApplication::processEvents();
        total += double(std::clock() - t0) / CLOCKS_PER_SEC;
    }
    v.sinMensajes(state);
    Medida& m = medidas[nombre];
    m.segundos = total / double(state.iterations());
    m.paginas = v.vista ? v.vista->document().pageCount() : 0;
    m.megas = v.megas;
    state.counters["paginas"] = m.paginas;
    state.counters["MB"] = m.megas;
}

void BM_CostosProduccion(benchmark::State& state) {
    Medir(state, "CostosProduccion", Produccion, IdInforme::DetalleCostos);
}
BENCHMARK(BM_CostosProduccion)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GraficoOferta(benchmark::State& state) {
    Medir(state, "GraficoOferta", Produccion, IdInforme::GrafOferta);
}
BENCHMARK(BM_GraficoOferta)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Completo(benchmark::State& state) {
    Medir(state, "Completo", Produccion, IdInforme::Completo);
}
BENCHMARK(BM_Completo)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GastosEstructura(benchmark::State& state) {
    Medir(state, "GastosEstructura", Estructura, IdInforme::DetalleEstructura);
}
BENCHMARK(BM_GastosEstructura)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Comparacion(benchmark::State& state) {
    Medir(state, "Comparacion", TresModelos, IdInforme::Comparado);
}
BENCHMARK(BM_Comparacion)->Unit(benchmark::kMillisecond)->Iterations(2);

void Imprimir() {
    std::printf("rows a table: %d\n", Filas());
    for (const auto& [nombre, m] : medidas)
        std::printf("%s: %.2f s, %d pages, %.0f MB resident with the preview open\n",
                    nombre.c_str(), m.segundos, m.paginas, m.megas);
}

}  // namespace

int main(int argc, char** argv) {
    return CorrerBancos(argc, argv, {}, [] {
        Imprimir();
        ventana.actual.reset();
    });
}
