// One full set of the herd routines the design page needs (scale, breeding females, heads,
// kilograms, production, income and costs), on the default model, on a model with many forage
// and cost rows, and on a file of 10,000 models.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "CorrerBancos.h"
#include "FigurasDatos.h"
#include "FirstDatabase.h"
#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "model/CalcularTotales.h"
#include "model/Calculos.h"

namespace {

// Prepares the statement, binds `params` in order to its `?` marks, and stops the program with the
// SQL and the driver's error if it fails. A broken setup therefore never goes on to be timed.
void Ejecutar(QSqlDatabase& db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Works on the file directly, outside the data module.
template <typename Fn>
void ConArchivo(const QString& path, Fn fn) {
    {
        // The handle lives only inside this block, so no QSqlDatabase object still refers to the
        // connection when removeDatabase runs at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-setup");
        db.setDatabaseName(path);
        if (!db.open()) qFatal("open");
        // Every write `fn` makes is committed together at the end, in one transaction.
        db.transaction();
        fn(db);
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-setup");
}

// Gives the model prices, weights, costs and some costed or amortised resources, so that every
// routine reads and adds rows.
void DarPrecios(QSqlDatabase& db) {
    // These updates have no WHERE on Haciendas or Datos, so they touch every row in the file.
    // Callers run this before Multiplicar, so the copies inherit these values.
    Ejecutar(db, "UPDATE Haciendas SET HaciendaPeso=400, HaciendaPrecio=2.5, HaciendaGastos=3");
    Ejecutar(db, "UPDATE Costos SET CostoPrecio=12, CostoUnidad='$/cab' WHERE CostoTipo='C'");
    Ejecutar(db, "UPDATE Costos SET CostoPrecio=8 WHERE CostoTipo='E'");
    Ejecutar(db, "UPDATE Datos SET DatoCompraVac=3, DatoPorcVtaVaq=40");
    Ejecutar(db,
             "UPDATE Superficies SET SuperficieSuperficie=50, SuperficieRac_Ha_Ano=1500, "
             "SuperficiePrecio=900 WHERE SuperficieCosto=1");
}

// Adds `superficies` forage rows and `costos` cost rows to model `datoId`. For forage row i=13 the
// values are area 23, rations 813, occupation 1+13%12=2, costed 1, price 113, amortised 0 and
// duration 7. For row i=0 they are occupation 99, costed 0 and amortised 1.
void AgregarFilas(QSqlDatabase& db, int datoId, int superficies, int costos) {
    for (int i = 0; i < superficies; ++i)
        Ejecutar(
            db,
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
            "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieOcupacion, SuperficieCosto, "
            "SuperficiePrecio, SuperficieAmortiza, SuperficieDuracion) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {datoId, QString("Recurso %1").arg(i), 10 + i, 800 + i, i % 10 == 0 ? 99 : 1 + i % 12,
             i % 2, 100 + i, i % 3 == 0 ? 1 : 0, 1 + i % 7});
    // Every fifth cost (i%5==0) is a structure cost ('E') and the rest are 'C'. Units cycle $/ha,
    // $/cab, $/vie, so cost i=4 is 'C', price 5, unit $/cab.
    for (int i = 0; i < costos; ++i)
        Ejecutar(
            db,
            "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, CostoUnidad) "
            "VALUES (?, ?, ?, ?, ?)",
            {datoId, i % 5 == 0 ? "E" : "C", QString("Costo %1").arg(i), 1 + i,
             QStringList{"$/ha", "$/cab", "$/vie"}[i % 3]});
}

// Copies model 1 until the file holds `modelos` models and makes the last one current.
void Multiplicar(QSqlDatabase& db, int modelos) {
    // The key and the name are left out so that SQLite assigns each copy a new DatoID and the
    // query can give it its own name.
    const QString columnasDatos = FigurasDatos();
    QVariant ultimo;
    // Model 1 already exists, so copying starts at 2. With `modelos` 10,000 the loop runs 9,999
    // times.
    for (int i = 2; i <= modelos; ++i) {
        QSqlQuery q(db);
        q.prepare(QString("INSERT INTO Datos (DatoModeloNombre, %1) SELECT ?, %1 FROM Datos "
                          "WHERE DatoID=1")
                      .arg(columnasDatos));
        q.addBindValue(QString("Modelo %1").arg(i));
        if (!q.exec()) qFatal("copy");
        // The new DatoID. Each detail table below copies model 1's rows under it.
        ultimo = q.lastInsertId();
        // Forage, herd, cost and HacParams rows of model 1 are copied in the same way, with only
        // the model id replaced.
        Ejecutar(
            db,
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, SuperficieSuperficie, "
            "SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, "
            "SuperficieOcupacion, SuperficieAmortiza, SuperficieDuracion) SELECT ?, "
            "SuperficieNombre, SuperficieSuperficie, SuperficieRac_Ha_Ano, "
            "SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, "
            "SuperficieAmortiza, SuperficieDuracion FROM Superficies WHERE SuperficieDatoID=1",
            {ultimo});
        Ejecutar(db,
                 "INSERT INTO Haciendas (HaciendaDatoID, HaciendaCV, HaciendaCategoria, "
                 "HaciendaPeso, HaciendaPrecio, HaciendaUnidad, HaciendaGastos) SELECT ?, "
                 "HaciendaCV, HaciendaCategoria, HaciendaPeso, HaciendaPrecio, HaciendaUnidad, "
                 "HaciendaGastos FROM Haciendas WHERE HaciendaDatoID=1",
                 {ultimo});
        Ejecutar(db,
                 "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, "
                 "CostoUnidad) SELECT ?, CostoTipo, CostoNombre, CostoPrecio, CostoUnidad FROM "
                 "Costos WHERE CostoDatoID=1",
                 {ultimo});
        Ejecutar(db,
                 "INSERT INTO HacParams (HacParamDatoID, HacParamCategoria, HacParamNombre, "
                 "HacParamPeso, HacParamEV) SELECT ?, HacParamCategoria, HacParamNombre, "
                 "HacParamPeso, HacParamEV FROM HacParams WHERE HacParamDatoID=1",
                 {ultimo});
    }
    // There is no WHERE, so every Estado row points at the last copy.
    Ejecutar(db, "UPDATE Estado SET EstadoDatoID=?", {ultimo});
}

// A data module connected to a file made for one benchmark.
struct Banco {
    // The file lives in this directory and goes away with it. The fields below it are destroyed
    // first, in reverse order: calc, then totales, then dm.
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;
    TotalesCorrientes totales;
    std::unique_ptr<Calculos> calc;

    template <typename Fn>
    explicit Banco(Fn preparar) {
        const QString path = dir.path() + "/tulve.mdb";
        CrearBaseInicial(path);
        // Setup writes through its own connection, which is removed before the data module
        // connects.
        ConArchivo(path, preparar);
        // Each Banco needs its own connection name (bench-1, bench-2, ...) because all of them
        // stay alive together in `bancos`.
        static int n = 0;
        dm = std::make_unique<TDM>(QString("bench-%1").arg(++n));
        dm->DirDatos = dir.path() + "/";
        dm->ConectarBase();
        // The forage and supplementation totals are filled once here, before Calculos is built.
        // The benchmarks time only the routines.
        CalcularSuperficies(*dm, totales);
        CalcularSuplementacion(*dm, totales);
        // The service-age callback always answers EdadServicio24.
        calc = std::make_unique<Calculos>(*dm, totales, [] { return int(EdadServicio24); });
    }
};

// Made on first use, removed before the application ends.
std::vector<std::unique_ptr<Banco>> bancos;

// Storing a unique_ptr keeps the Banco's address fixed when the vector grows, so the returned
// reference stays valid until `bancos` is cleared.
template <typename Fn>
Banco& Nuevo(Fn preparar) {
    bancos.push_back(std::make_unique<Banco>(preparar));
    return *bancos.back();
}

// Each iteration calls the ten routines in turn. DoNotOptimize keeps each result so the calls are
// not optimised away.
void JuegoCompleto(benchmark::State& state, Banco& b) {
    Calculos& c = *b.calc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.EscalaRodeo());
        benchmark::DoNotOptimize(c.VientresEnServicio());
        benchmark::DoNotOptimize(c.CabezasRodeo());
        benchmark::DoNotOptimize(c.KilosRodeo());
        benchmark::DoNotOptimize(c.ProduccionKg());
        benchmark::DoNotOptimize(c.IngresoVentas());
        benchmark::DoNotOptimize(c.CostoCompras());
        benchmark::DoNotOptimize(c.CostosProduccion());
        benchmark::DoNotOptimize(c.GastosEstructura());
        benchmark::DoNotOptimize(c.AmortizacionAnual());
    }
}

void BM_JuegoCompleto_ModeloPorDefecto(benchmark::State& state) {
    // The function-local static builds the file on the first call only. The library calls this
    // function more than once, and the setup stays outside the timed loop.
    static Banco& b = Nuevo([](QSqlDatabase& db) { DarPrecios(db); });
    JuegoCompleto(state, b);
}
BENCHMARK(BM_JuegoCompleto_ModeloPorDefecto)->Unit(benchmark::kMicrosecond);

void BM_JuegoCompleto_200Recursos50Costos(benchmark::State& state) {
    static Banco& b = Nuevo([](QSqlDatabase& db) {
        DarPrecios(db);
        // Adds 193 forage rows and 44 costs to model 1, on top of the rows the first database
        // already has.
        AgregarFilas(db, 1, 200 - 7, 50 - 6);
    });
    JuegoCompleto(state, b);
}
BENCHMARK(BM_JuegoCompleto_200Recursos50Costos)->Unit(benchmark::kMicrosecond);

void BM_JuegoCompleto_10000Modelos(benchmark::State& state) {
    static Banco& b = Nuevo([](QSqlDatabase& db) {
        DarPrecios(db);
        // DarPrecios runs first so that all 9,999 copies carry its prices.
        Multiplicar(db, 10000);
    });
    JuegoCompleto(state, b);
}
BENCHMARK(BM_JuegoCompleto_10000Modelos)->Unit(benchmark::kMicrosecond);

// The smallest routine that reads the file, for scale.
void BM_OfertaForrajeraEV_ModeloPorDefecto(benchmark::State& state) {
    static Banco& b = Nuevo([](QSqlDatabase& db) { DarPrecios(db); });
    // This is a separate Banco from the default-model one, with its own file and connection.
    for (auto _ : state) benchmark::DoNotOptimize(b.calc->OfertaForrajeraEV());
}
BENCHMARK(BM_OfertaForrajeraEV_ModeloPorDefecto)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // There is no GUI here, so QCoreApplication is enough. The benchmarks are registered by
    // BENCHMARK, so no run-time registration is passed.
    return CorrerBancos<QCoreApplication>(argc, argv, {}, [] { bancos.clear(); });
}
