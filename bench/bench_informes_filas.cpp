// Reports of a model with many forage rows, through the real main window as the user runs them:
// the forage chart and the complete report, each filled, prepared and written as PDF, on 1,000
// and 10,000 rows.
// The time should grow with the rows, not with their square: after the runs the program prints
// the ratio of 10,000 rows to 1,000 (10 is linear).
//
// Run (Release build):
//   build/bench/bench_informes_filas
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "CorrerBancos.h"
#include "FirstDatabase.h"
#include "VentanaAbierta.h"
#include "app/TfrmMain.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"

namespace {

void Ejecutar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// The first database with `filas` forage rows more on its model: each with area and rations,
// every third one costed, every fifth one amortised, names of several lengths.
void CrearBase(const QString& path, int filas) {
    CrearBaseInicial(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-filas");
        db.setDatabaseName(path);
        if (!db.open()) qFatal("open");
        Ejecutar(db,
                 QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                         "i < %1) INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                         "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, "
                         "SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, "
                         "SuperficieAmortiza, SuperficieDuracion) SELECT 1, CASE i % 3 WHEN 0 "
                         "THEN 'Lote ' || i WHEN 1 THEN 'Pastura consociada del bajo ' || i "
                         "ELSE 'Rastrojo de maíz ' || i END, 5 + i % 17, 80 + i % 41 * 10, 0.3, "
                         "i % 3 = 0, 2000 + i % 7 * 500, 12, i % 5 = 0, 5 FROM n")
                     .arg(filas));
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-filas");
}

// The real main window, offscreen, over a file whose current model has `filas` forage rows.
// What a report shows goes to a PDF in memory, as the preview's Export writes it.
struct Ventana : VentanaAbierta {
    int filas;
    PdfExportSettings pdf;
    qint64 bytes = 0;

    int tamano() const { return filas; }

    explicit Ventana(int n) : filas(n) {
        CrearBase(archivo(), n);
        static int conexiones = 0;
        abrir(QString("bench-informes-%1").arg(++conexiones));
        win->MostrarInforme = [this](Report& r) {
            r.prepare();
            bytes = PdfExport::render(r.prepared(), pdf).size();
        };
        win->MostrarPreparado = [this](Report& r) {
            bytes = PdfExport::render(r.prepared(), pdf).size();
        };
    }
};

VentanaUnica<Ventana> ventana;

// Processor seconds per run of each benchmark and size, for the ratios printed at the end: the
// machine is shared, and the processor time of the program is what the rows cost.
std::map<std::string, std::map<int, double>> segundos;

template <class Accion>
void Medir(benchmark::State& state, const char* nombre, Accion accion) {
    const int filas = int(state.range(0));
    Ventana& v = ventana.de(filas);
    double total = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        accion(v);
        QApplication::processEvents();
        total += double(std::clock() - t0) / CLOCKS_PER_SEC;
    }
    v.sinMensajes(state);
    segundos[nombre][filas] = total / double(state.iterations());
    state.counters["filas"] = filas;
}

// The forage chart: filled, prepared and written as PDF.
void BM_GraficoOferta(benchmark::State& state) {
    Medir(state, "GraficoOferta", [](Ventana& v) { v.win->boton(IdInforme::GrafOferta)->click(); });
}
BENCHMARK(BM_GraficoOferta)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The complete report: every part filled and prepared into one document, written as PDF.
void BM_Completo(benchmark::State& state) {
    Medir(state, "Completo", [](Ventana& v) { v.win->boton(IdInforme::Completo)->click(); });
}
BENCHMARK(BM_Completo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ImprimirRazones() {
    for (const auto& [nombre, porFilas] : segundos) {
        auto a = porFilas.find(1000), b = porFilas.find(10000);
        if (a == porFilas.end() || b == porFilas.end() || a->second <= 0) continue;
        std::printf("%s: 10,000 rows / 1,000 rows = %.1f (10 is linear)\n", nombre.c_str(),
                    b->second / a->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return CorrerBancos(argc, argv, {}, [] {
        ImprimirRazones();
        ventana.actual.reset();
    });
}
