// Opening the database and filtering the current model must not grow with the number of models.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include "CorrerBancos.h"
#include "FirstDatabase.h"
#include "data/TDM.h"

namespace {

// A database with `models` models: the first one copied in SQL, in one transaction.
QString makeDatabase(QTemporaryDir& dir, int models) {
    const QString path = dir.path() + "/tulve.mdb";
    CrearBaseInicial(path);
    SqlDataSet exec("exec", "bench-setup");
    {
        // The local handle ends with the block, but the connection stays registered under
        // "bench-setup" for `exec` and for the close at 343.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-setup");
        db.setDatabaseName(path);
        db.open();
    }
    exec.execute("BEGIN");
    // Runs `models` - 1 times: none for 1, 9,999 for 10,000. Each copy carries only two figures of
    // Datos.
    for (int i = 1; i < models; ++i) {
        exec.execute(
            "INSERT INTO Datos (DatoModeloNombre, DatoPorcPrenez, DatoPorcDTT) "
            "SELECT 'Modelo ' || ?, DatoPorcPrenez, DatoPorcDTT FROM Datos WHERE DatoID=1",
            {i});
        // last_insert_rowid() is the DatoID the previous statement just inserted, so these forage
        // rows belong to the new model.
        exec.execute(
            "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
            "SuperficieSuperficie, SuperficieOcupacion) SELECT last_insert_rowid(), "
            "SuperficieNombre, SuperficieSuperficie, SuperficieOcupacion FROM Superficies "
            "WHERE SuperficieDatoID=1");
    }
    exec.execute("COMMIT");
    QSqlDatabase::database("bench-setup").close();
    QSqlDatabase::removeDatabase("bench-setup");
    // The trailing slash matters because the caller assigns this folder directly to DirDatos.
    return dir.path() + "/";
}

void BM_ConectarBase(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = makeDatabase(dir, int(state.range(0)));
    TDM dm("bench");
    dm.DirDatos = folder;
    // The same module connects again on every iteration.
    for (auto _ : state) dm.ConectarBase();
}
// Comparing the times at 1, 100 and 10,000 models shows whether connecting grows with the file.
BENCHMARK(BM_ConectarBase)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FiltrarModeloActual(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = makeDatabase(dir, int(state.range(0)));
    TDM dm("bench2");
    dm.DirDatos = folder;
    dm.ConectarBase();
    // Connected once before the loop, so only the filtering is timed.
    for (auto _ : state) dm.FiltrarModeloActual();
}
BENCHMARK(BM_FiltrarModeloActual)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBancos(argc, argv); }
