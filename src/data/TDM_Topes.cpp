// The caps on a model's rows and on the file's rows, held where rows are added: a grid's new
// row and the model commands. What the program writes, its restore takes back.
#include <QLocale>

#include "data/ModeloPorDefecto.h"
#include "data/TDM.h"
#include "data/TopesDeFilas.h"

namespace {

const char* const kContarForrajes =
    "SELECT COUNT(*) AS n FROM Superficies WHERE SuperficieDatoID=?";
const char* const kContarCostos = "SELECT COUNT(*) AS n FROM Costos WHERE CostoDatoID=?";
const char* const kContarArchivo =
    "SELECT (SELECT COUNT(*) FROM Datos) + (SELECT COUNT(*) FROM Superficies) + "
    "(SELECT COUNT(*) FROM Haciendas) + (SELECT COUNT(*) FROM Costos) + "
    "(SELECT COUNT(*) FROM HacParams) + (SELECT COUNT(*) FROM Estado) AS n";

// A bound on the file's rows read off the autonumbers, without walking the tables: each table
// holds no more rows than its last autonumber while every key lies between 1 and it. `valida` is
// 0 where a key does not, or an autonumber is no whole number (a file another program wrote). Each
// MIN and MAX stands alone, so that SQLite reads it off the end of the key.
const char* const kCotaArchivo =
    "SELECT (SELECT COUNT(*) FROM Estado) + SUM(seq) AS n, MIN(bien) AS valida FROM ("
    "SELECT COALESCE(s.seq, 0) AS seq, typeof(COALESCE(s.seq, 0)) = 'integer' AND "
    "COALESCE(t.menor, 1) >= 1 AND COALESCE(t.mayor, 0) <= COALESCE(s.seq, 0) AS bien FROM ("
    "SELECT 'Datos' AS tabla, (SELECT MIN(DatoID) FROM Datos) AS menor, "
    "(SELECT MAX(DatoID) FROM Datos) AS mayor UNION ALL "
    "SELECT 'Superficies', (SELECT MIN(SuperficieID) FROM Superficies), "
    "(SELECT MAX(SuperficieID) FROM Superficies) UNION ALL "
    "SELECT 'Haciendas', (SELECT MIN(HaciendaID) FROM Haciendas), "
    "(SELECT MAX(HaciendaID) FROM Haciendas) UNION ALL "
    "SELECT 'Costos', (SELECT MIN(CostoID) FROM Costos), (SELECT MAX(CostoID) FROM Costos) "
    "UNION ALL SELECT 'HacParams', (SELECT MIN(HacParamID) FROM HacParams), "
    "(SELECT MAX(HacParamID) FROM HacParams)) AS t "
    "LEFT JOIN sqlite_sequence AS s ON s.name = t.tabla)";
// A file whose tables another program made without autonumbers has no table of them.
const char* const kHayAutonumeros =
    "SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'";

QString miles(qint64 n) { return QLocale(QLocale::Spanish, QLocale::Argentina).toString(n); }

// What refuses a row past the file's cap; after `comando`, when given ("No se puede ...: ").
QString sinLugarEnArchivo(const QString& comando = QString()) {
    return comando + (comando.isEmpty() ? QStringLiteral("La") : QStringLiteral("la")) +
           QStringLiteral(" base de datos no puede tener más de %1 de filas.")
               .arg(miles(kFilasMaximas));
}

}  // namespace

qint64 TDM::ContarFilas(const char* sql, bool delModelo) {
    SqlDataSet& q = AbrirLectura(sql, delModelo);
    const qint64 n = q.fieldByName(QStringLiteral("n"))->value().toLongLong();
    q.close();
    return n;
}

void TDM::OlvidarCuentasDeModelos() {
    filasForrajes_.Olvidar();
    filasCostos_.Olvidar();
}

// Rows started in a grid and not yet stored: they count as the file's.
qint64 TDM::FilasPendientes(std::initializer_list<const DataSet*> grillas, const DataSet* salvo) {
    qint64 n = 0;
    for (const DataSet* ds : grillas)
        if (ds != salvo && ds->state() == DataSetState::Insert) ++n;
    return n;
}

void TDM::ExigirLugarParaFila(DataSet& ds) {
    if (modeloContado_ != EstadoDatoID()) {
        OlvidarCuentasDeModelos();
        modeloContado_ = EstadoDatoID();
    }
    // Forage rows and supplements share their table, production and structure costs theirs.
    const bool forraje = &ds == tabSuperficie || &ds == tabSuplementos;
    const DataSet* otra = forraje ? (&ds == tabSuperficie ? tabSuplementos : tabSuperficie)
                                  : (&ds == tabCostos ? tabEstructura : tabCostos);
    CuentaDeFilas& delModelo = forraje ? filasForrajes_ : filasCostos_;
    const char* sql = forraje ? kContarForrajes : kContarCostos;
    if (!delModelo.Tomar(1, kFilasPorModelo,
                         [&] { return ContarFilas(sql, true) + FilasPendientes({otra}, &ds); }))
        throw DataError(
            QStringLiteral("Un modelo no puede tener más de %1 %2.")
                .arg(miles(kFilasPorModelo), forraje ? QStringLiteral("recursos forrajeros y "
                                                                      "suplementos")
                                                     : QStringLiteral("costos")));
    if (!filasArchivo_.Tomar(1, kFilasMaximas, [&] {
            const qint64 pendientes =
                FilasPendientes({tabSuperficie, tabSuplementos, tabCostos, tabEstructura}, &ds);
            return FilasDelArchivoHasta(kFilasMaximas - 1 - pendientes) + pendientes;
        }))
        throw DataError(sinLugarEnArchivo());
}

// The file's rows, or a bound above them while it stays within `tope`: the bound costs no walk
// through the tables, the count is taken where the bound would refuse.
qint64 TDM::FilasDelArchivoHasta(qint64 tope) {
    if (ContarFilas(kHayAutonumeros, false) == 0) return ContarFilas(kContarArchivo, false);
    SqlDataSet& q = AbrirLectura(kCotaArchivo, false);
    const qint64 cota = q.fieldByName(QStringLiteral("n"))->value().toLongLong();
    const bool valida = q.fieldByName(QStringLiteral("valida"))->value().toInt() == 1;
    q.close();
    return valida && cota <= tope ? cota : ContarFilas(kContarArchivo, false);
}

// A model command counts the file's rows afresh: it is rare, and what it adds is many rows.
void TDM::ExigirLugarParaModeloNuevo() {
    filasArchivo_.Olvidar();
    if (!filasArchivo_.Tomar(kFilasDeModeloNuevo, kFilasMaximas, [&] {
            return FilasDelArchivoHasta(kFilasMaximas - kFilasDeModeloNuevo);
        }))
        throw DataError(sinLugarEnArchivo(QStringLiteral("No se puede crear el modelo: ")));
}

void TDM::ExigirLugarParaCopia(qint64 copiadas) {
    filasArchivo_.Olvidar();
    if (!filasArchivo_.Tomar(copiadas, kFilasMaximas,
                             [&] { return FilasDelArchivoHasta(kFilasMaximas - copiadas); }))
        throw DataError(sinLugarEnArchivo(QStringLiteral("No se puede copiar el modelo: ")));
}
