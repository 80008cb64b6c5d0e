// Backup and restore of databases of 1, 1,000 and 10,000 complete models, the data module
// closing and reopening around them as in the program. Each size is built once per run. Then the
// restore of a backup that holds, beside two sound models, another program's table of 2,000,000
// rows under 20 indexes (a file of some 450 MB, made once per run in about a minute): the
// restore reads none of it.
//
// Run (Release build):
//   cmake --build build --target bench_respaldo && build/bench/bench_respaldo
// One size or one command: --benchmark_filter='Recuperar.*/10000'. The medians are the figures
// to compare; compare backup with restore within one run, as the machine's speed drifts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>

#include "CorrerBancos.h"
#include "FigurasDatos.h"
#include "FirstDatabase.h"
#include "app/backup/Respaldo.h"
#include "data/TDM.h"
#include "platform/archive/ZipArchive.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

// The first model and every detail row of it copied models - 1 times, in one transaction.
void makeDatabase(const QString& path, int models) {
    CrearBaseInicial(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-respaldo-setup");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec("BEGIN");
        const QString copiaDatos = QString(
                                       "INSERT INTO Datos (DatoModeloNombre, %1) SELECT "
                                       "'Modelo ' || ?, %1 FROM Datos WHERE DatoID = 1")
                                       .arg(FigurasDatos());
        for (int i = 1; i < models; ++i) {
            q.prepare(copiaDatos);
            q.addBindValue(i);
            q.exec();
            const qlonglong id = q.lastInsertId().toLongLong();
            const QString n = QString::number(id);
            q.exec(
                "INSERT INTO Superficies (SuperficieDatoID, SuperficieNombre, "
                "SuperficieSuperficie, SuperficieRac_Ha_Ano, SuperficieRac_Ha_Dia, "
                "SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, SuperficieAmortiza, "
                "SuperficieDuracion) SELECT " +
                n +
                ", SuperficieNombre, SuperficieSuperficie, SuperficieRac_Ha_Ano, "
                "SuperficieRac_Ha_Dia, SuperficieCosto, SuperficiePrecio, SuperficieOcupacion, "
                "SuperficieAmortiza, SuperficieDuracion FROM Superficies "
                "WHERE SuperficieDatoID = 1");
            q.exec(
                "INSERT INTO Haciendas (HaciendaDatoID, HaciendaCV, HaciendaCategoria, "
                "HaciendaPeso, HaciendaPrecio, HaciendaUnidad, HaciendaGastos) SELECT " +
                n +
                ", HaciendaCV, HaciendaCategoria, HaciendaPeso, HaciendaPrecio, "
                "HaciendaUnidad, HaciendaGastos FROM Haciendas WHERE HaciendaDatoID = 1");
            q.exec(
                "INSERT INTO Costos (CostoDatoID, CostoTipo, CostoNombre, CostoPrecio, "
                "CostoUnidad) SELECT " +
                n +
                ", CostoTipo, CostoNombre, CostoPrecio, CostoUnidad FROM Costos "
                "WHERE CostoDatoID = 1");
            q.exec(
                "INSERT INTO HacParams (HacParamDatoID, HacParamCategoria, HacParamNombre, "
                "HacParamPeso, HacParamEV) SELECT " +
                n +
                ", HacParamCategoria, HacParamNombre, HacParamPeso, HacParamEV FROM "
                "HacParams WHERE HacParamDatoID = 1");
        }
        q.exec("COMMIT");
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-respaldo-setup");
}

// The database of a number of models, made once and copied into each scenario.
const QString& baseDeModelos(int models) {
    static QTemporaryDir cache;
    static std::map<int, QString> made;
    auto it = made.find(models);
    if (it == made.end()) {
        const QString path = cache.path() + QStringLiteral("/%1.mdb").arg(models);
        makeDatabase(path, models);
        it = made.emplace(models, path).first;
    }
    return it->second;
}

struct Escenario {
    QTemporaryDir root;
    QString dirDatos = root.path() + "/DB/";
    QString dirTemporal = root.path() + "/TEMP/";
    QString copia = root.path() + "/copia.tulve";
    ScriptedDialogs dialogs;
    TDM dm{"bench-respaldo"};
    EntornoRespaldo entorno{
        dialogs, dirTemporal, dirDatos, [this] { dm.CerrarBase(); }, [this] { dm.ConectarBase(); },
        [] {},   nullptr};

    explicit Escenario(int models) {
        QDir().mkpath(dirDatos);
        QDir().mkpath(dirTemporal);
        QFile::copy(baseDeModelos(models), dirDatos + "tulve.mdb");
        dm.DirDatos = dirDatos;
        dm.ConectarBase();
    }
};

void BM_GuardarCopiaSeguridad(benchmark::State& state) {
    Escenario e(int(state.range(0)));
    for (auto _ : state) {
        e.dialogs.clear();
        e.dialogs.fileAnswers = {e.copia};
        if (GuardarCopiaSeguridad(e.entorno) != ResultadoRespaldo::Hecho)
            state.SkipWithError("backup failed");
    }
    state.counters["db_bytes"] = double(QFileInfo(e.dirDatos + "tulve.mdb").size());
    state.counters["zip_bytes"] = double(QFileInfo(e.copia).size());
}
BENCHMARK(BM_GuardarCopiaSeguridad)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_RecuperarCopiaSeguridad(benchmark::State& state) {
    Escenario e(int(state.range(0)));
    e.dialogs.fileAnswers = {e.copia};
    GuardarCopiaSeguridad(e.entorno);
    for (auto _ : state) {
        e.dialogs.clear();
        e.dialogs.questionAnswers = {true, true};
        e.dialogs.fileAnswers = {e.copia};
        if (RecuperarCopiaSeguridad(e.entorno) != ResultadoRespaldo::Hecho)
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_RecuperarCopiaSeguridad)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

struct CopiaAjena {
    QString zip;
    qint64 bytesBase = 0;  // of the database it holds
};

// Two models of a first database beside a table of 2,000,000 rows under 20 indexes, each of
// one column of small whole numbers, as a backup file.
const CopiaAjena& copiaConTablaAjena() {
    static QTemporaryDir cache;
    static const CopiaAjena hecha = [] {
        const QString base = cache.path() + "/ajena.mdb";
        CrearBaseInicial(base);
        AgregarModeloPorDefecto(base, "Segundo");
        QStringList columnas, valores, indices;
        for (int i = 1; i <= 20; ++i) {
            columnas << QStringLiteral("c%1 INTEGER").arg(i);
            valores << QStringLiteral("(i * %1) % 100").arg(i * 7 + 1);
            indices << QStringLiteral("CREATE INDEX Otra%1 ON Otra (c%1)").arg(i);
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-respaldo-ajena");
            db.setDatabaseName(base);
            db.open();
            QSqlQuery q(db);
            q.exec("PRAGMA cache_size = -524288");
            q.exec("PRAGMA journal_mode = OFF");
            q.exec("PRAGMA synchronous = OFF");
            q.exec("BEGIN");
            q.exec("CREATE TABLE Otra (id INTEGER PRIMARY KEY, " + columnas.join(", ") + ")");
            q.exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                "2000000) INSERT INTO Otra SELECT i, " +
                valores.join(", ") + " FROM n");
            for (const QString& i : indices) q.exec(i);
            q.exec("COMMIT");
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("bench-respaldo-ajena");
        CopiaAjena copia{cache.path() + "/ajena.tulve", QFileInfo(base).size()};
        ZipArchive::writeSingleFile(copia.zip, "tulve.mdb", base);
        QFile::remove(base);
        return copia;
    }();
    return hecha;
}

void BM_RecuperarConTablaAjena(benchmark::State& state) {
    const CopiaAjena& copia = copiaConTablaAjena();
    Escenario e(1);
    for (auto _ : state) {
        e.dialogs.clear();
        e.dialogs.questionAnswers = {true, true};
        e.dialogs.fileAnswers = {copia.zip};
        if (RecuperarCopiaSeguridad(e.entorno) != ResultadoRespaldo::Hecho)
            state.SkipWithError("restore failed");
    }
    state.counters["db_bytes"] = double(copia.bytesBase);
    state.counters["zip_bytes"] = double(QFileInfo(copia.zip).size());
}
BENCHMARK(BM_RecuperarConTablaAjena)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBancos(argc, argv); }
