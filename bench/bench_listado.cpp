// The herd composition listing of the first database: filling its variables, preparing its page
// and exporting it to PDF (as the preview's Export does, and to a file).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "CorrerBancos.h"
#include "FirstDatabase.h"
#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/CalcularTotales.h"
#include "model/Calculos.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoComposicionRodeo.h"
#include "reports/TablaInformes.h"

namespace {

// The first database, its data module and the listing's report component.
struct Banco {
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;
    TotalesCorrientes totales;
    std::unique_ptr<Calculos> calc;
    // An empty report named frCompRodeo; its design is loaded at the end of the constructor.
    Report fr{QStringLiteral("frCompRodeo")};
    PdfExportSettings pdf;

    // Order matters here: file, connection, totals, then Calculos built on dm and totales, then
    // the report design.
    Banco() {
        CrearBaseInicial(dir.path() + "/tulve.mdb");
        dm = std::make_unique<TDM>(QStringLiteral("bench-listado"));
        dm->DirDatos = dir.path() + "/";
        dm->ConectarBase();
        CalcularSuperficies(*dm, totales);
        CalcularSuplementacion(*dm, totales);
        // The service-age callback always answers EdadServicio32.
        calc = std::make_unique<Calculos>(*dm, totales, [] { return int(EdadServicio32); });
        CargarDiseno(fr, IdInforme::CompRodeo);
        pdf.author = QStringLiteral("https://www.tulve.com.ar");
    }
    // Fills the variables only: the complete report's way.
    void Llenar() {
        // The context takes the model name "Modelo inicial" and is rebuilt on every call. With
        // GenerandoInformeCompleto set, only the variables are filled.
        InformeContexto ctx{*dm, *calc, totales, QStringLiteral("Modelo inicial")};
        ctx.GenerandoInformeCompleto = true;
        ListadoComposicionRodeo(fr, ctx);
    }
};

// Built on first use and shared by all four benchmarks. It is reset at 812 while the application
// still lives.
std::unique_ptr<Banco> banco;
Banco& B() {
    if (!banco) banco = std::make_unique<Banco>();
    return *banco;
}

void BM_Listado_Llenar(benchmark::State& state) {
    Banco& b = B();
    for (auto _ : state) b.Llenar();
}
BENCHMARK(BM_Listado_Llenar)->Unit(benchmark::kMillisecond);

void BM_Listado_LlenarYPreparar(benchmark::State& state) {
    Banco& b = B();
    for (auto _ : state) {
        b.Llenar();
        b.fr.prepare();
        // The page count is kept so the preparation is not optimised away.
        benchmark::DoNotOptimize(b.fr.prepared().pageCount());
    }
}
BENCHMARK(BM_Listado_LlenarYPreparar)->Unit(benchmark::kMillisecond);

void BM_Listado_LlenarPrepararYExportarPdf(benchmark::State& state) {
    Banco& b = B();
    for (auto _ : state) {
        b.Llenar();
        b.fr.prepare();
        // Renders into memory, not to a file.
        QByteArray bytes = PdfExport::render(b.fr.prepared(), b.pdf);
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_Listado_LlenarPrepararYExportarPdf)->Unit(benchmark::kMillisecond);

void BM_Listado_ExportarPdfAArchivo(benchmark::State& state) {
    Banco& b = B();
    // Filling and preparing happen once, before the loop, so only the file write is timed. Each
    // iteration writes to the same path.
    b.Llenar();
    b.fr.prepare();
    const QString path = b.dir.path() + "/Composicion de los rodeos.pdf";
    for (auto _ : state) PdfExport::write(b.fr.prepared(), path, b.pdf);
}
BENCHMARK(BM_Listado_ExportarPdfAArchivo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return CorrerBancos(argc, argv, {}, [] { banco.reset(); });
}
