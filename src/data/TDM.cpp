#include "data/TDM.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

#include "data/ColumnasDatos.h"
#include "data/TablasTulve.h"
#include "platform/dataset/DataVersion.h"
#include "platform/dataset/SameText.h"
#include "platform/dataset/SqlErrorText.h"
#include "platform/dataset/SqliteStatement.h"

namespace {

// Design statements: they name the row kind of each dataset until FiltrarModeloActual runs.
const char* kSqlSuperficie = "SELECT * FROM Superficies WHERE SuperficieOcupacion<>99";
const char* kSqlSuplementos = "SELECT * FROM Superficies WHERE SuperficieOcupacion=99";

// The current model's rows each dataset shows (FiltrarModeloActual), the model's key bound.
// Row types may be stored in any letter case (older files, rows typed by hand).
struct VistaDelModelo {
    SqlDataSet* TDM::*datos;
    const char* sql;
};
const VistaDelModelo kVistasDelModelo[] = {
    {&TDM::tabSuperficie,
     "SELECT * FROM Superficies WHERE SuperficieDatoID=? AND SuperficieOcupacion<>99"},
    {&TDM::tabSuplementos,
     "SELECT * FROM Superficies WHERE SuperficieDatoID=? AND SuperficieOcupacion=99"},
    {&TDM::tabVentas,
     "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND HaciendaCV='V' COLLATE NOCASE"},
    {&TDM::tabCompras,
     "SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND HaciendaCV='C' COLLATE NOCASE"},
    {&TDM::tabEstructura,
     "SELECT * FROM Costos WHERE CostoDatoID=? AND CostoTipo='E' COLLATE NOCASE"},
    {&TDM::tabCostos, "SELECT * FROM Costos WHERE CostoDatoID=? AND CostoTipo='C' COLLATE NOCASE"},
    {&TDM::tabHac_Param, "SELECT * FROM HacParams WHERE HacParamDatoID=?"},
    {&TDM::tabHPCalc, "SELECT * FROM HacParams WHERE HacParamDatoID=?"},
};

}  // namespace

TDM::TDM(const QString& connectionName, QObject* parent)
    : QObject(parent), connectionName_(connectionName) {
    tabEstado = makeQuery("tabEstado", "SELECT * FROM Estado");
    tabDatos = makeQuery("tabDatos", "SELECT * FROM Datos");
    tabSuperficie = makeQuery("tabSuperficie", kSqlSuperficie);
    tabSuplementos = makeQuery("tabSuplementos", kSqlSuplementos);
    // Row types may be stored in any letter case (older files, rows typed by hand).
    tabVentas =
        makeQuery("tabVentas", "SELECT * FROM Haciendas WHERE HaciendaCV='V' COLLATE NOCASE");
    tabCompras =
        makeQuery("tabCompras", "SELECT * FROM Haciendas WHERE HaciendaCV='C' COLLATE NOCASE");
    tabEstructura =
        makeQuery("tabEstructura", "SELECT * FROM Costos WHERE CostoTipo='E' COLLATE NOCASE");
    tabCostos = makeQuery("tabCostos", "SELECT * FROM Costos WHERE CostoTipo='C' COLLATE NOCASE");
    tabHac_Param = makeQuery("tabHac_Param", "SELECT * FROM HacParams");
    tabHPCalc = makeQuery("tabHPCalc", "SELECT * FROM HacParams");
    qryModelos = makeQuery(
        "qryModelos", "SELECT DatoID, DatoModeloNombre \nFROM Datos\nORDER BY DatoModeloNombre;");
    qryCalculo = makeQuery("qryCalculo", QString());
    qryCalculo2 = makeQuery("qryCalculo2", QString());
    qryActualizaDatos = makeQuery("qryActualizaDatos", QString());

    const QStringList repFields = {"Desc", "Importe", "Tipo", "Cab", "Vientre", "Ha", "Porc", "Kg"};
    const QList<int> repSizes = {50, 20, 3, 20, 20, 20, 20, 20};
    vtRepCostos = new MemoryDataSet("vtRepCostos", this);
    vtRepAmort = new MemoryDataSet("vtRepAmort", this);
    for (MemoryDataSet* vt : {vtRepCostos, vtRepAmort}) {
        for (int i = 0; i < repFields.size(); ++i)
            vt->addField(repFields[i], FieldType::String, repSizes[i]);
    }
    declareFields();
    EnlazarEventos();
}

TDM::~TDM() {
    CerrarBase();
    QSqlDatabase::removeDatabase(connectionName_);
}

SqlDataSet* TDM::makeQuery(const QString& name, const QString& sql) {
    auto* q = new SqlDataSet(name, connectionName_, this);
    q->setSql(sql);
    // The calculations and the reports read every real figure in single precision.
    q->setSinglePrecision(true);
    return q;
}

// Persistent fields with the display and edit formats the edits and grids show.
void TDM::declareFields() {
    for (const ColumnaDatos& c : kColumnasDatos) {
        Field* f = tabDatos->addField(QLatin1String(c.nombre), c.tipo);
        if (c.formato) f->displayFormat = QLatin1String(c.formato);
        if (c.formatoEdicion) f->editFormat = QLatin1String(c.formatoEdicion);
    }

    auto& s = *tabSuperficie;
    s.addField("SuperficieID", FieldType::AutoInc);
    s.addField("SuperficieDatoID", FieldType::Integer);
    s.addField("SuperficieNombre", FieldType::String, 50);
    s.addField("SuperficieSuperficie", FieldType::Float)->displayFormat = QStringLiteral(",##0;; ");
    s.addField("SuperficieRac_Ha_Ano", FieldType::Integer)->displayFormat =
        QStringLiteral(",##0;; ");
    s.addField("SuperficieRac_Ha_Dia", FieldType::Float)->displayFormat =
        QStringLiteral(",##0.00;; ");
    s.addField("SuperficieCosto", FieldType::Boolean);
    s.addField("SuperficiePrecio", FieldType::Float);
    s.addField("SuperficieOcupacion", FieldType::Integer)->displayFormat = QStringLiteral("0;; ");
    s.addField("SuperficieAmortiza", FieldType::Boolean);
    s.addField("SuperficieDuracion", FieldType::Integer)->displayFormat = QStringLiteral("0;; ");
    s.addCalculatedField("CUnidad", FieldType::String, 20);

    // Declared so that the tons cell keeps its handler across re-queries.
    auto& su = *tabSuplementos;
    su.addField("SuperficieID", FieldType::AutoInc);
    su.addField("SuperficieDatoID", FieldType::Integer);
    su.addField("SuperficieNombre", FieldType::String, 50);
    su.addField("SuperficieSuperficie", FieldType::Float);
    su.addField("SuperficieRac_Ha_Ano", FieldType::Integer);
    su.addField("SuperficieRac_Ha_Dia", FieldType::Float);
    su.addField("SuperficieCosto", FieldType::Boolean);
    su.addField("SuperficiePrecio", FieldType::Float);
    su.addField("SuperficieOcupacion", FieldType::Integer);
    su.addField("SuperficieAmortiza", FieldType::Boolean);
    su.addField("SuperficieDuracion", FieldType::Integer);

    auto& h = *tabHac_Param;
    h.addField("HacParamID", FieldType::AutoInc);
    h.addField("HacParamDatoID", FieldType::Integer);
    h.addField("HacParamCategoria", FieldType::String, 5);
    h.addField("HacParamNombre", FieldType::String, 50);
    h.addField("HacParamPeso", FieldType::Integer)->displayFormat = QStringLiteral(",##0;; ");
    h.addField("HacParamEV", FieldType::Float)->displayFormat = QStringLiteral("0.00;; ");
}

QString TDM::ArchivoBase() const { return DirDatos + QStringLiteral("tulve.mdb"); }

bool TDM::Conectado() const {
    return QSqlDatabase::contains(connectionName_) &&
           QSqlDatabase::database(connectionName_, false).isOpen();
}

void TDM::ExigirBaseAbierta() const {
    if (!Conectado()) throw DataError(QStringLiteral("No hay una base de datos abierta."));
}

void TDM::CerrarBase() {
    for (SqlDataSet* ds : findChildren<SqlDataSet*>()) ds->close();
    // A restore may put another file here.
    filasArchivo_.Olvidar();
    OlvidarCuentasDeModelos();
    closeConnection(connectionName_);
}

void TDM::ConectarBase() {
    // 1. Closing the connection closes every dataset on it.
    CerrarBase();

    // 2-3. SQLite would make an empty file where none is: the program never creates one.
    const QString path = ArchivoBase();
    if (!QFileInfo(path).isFile())
        throw DataError(QStringLiteral("No se encontró el archivo de base de datos \"%1\".")
                            .arg(QDir::toNativeSeparators(path)));
    if (!BloquearBase())
        throw BaseEnUso(
            QStringLiteral("La base de datos está abierta en otra ventana de Tulve. "
                           "Ciérrela antes de abrir el programa otra vez."));
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    if (!db.open()) throw DataError(sqlErrorText(db.lastError()));
    registerSameText(db);  // the model-name test runs in SQL

    try {
        // An empty file, or another program's, is told as such: not as a table it lacks.
        if (const auto falta = FaltaEnTablasTulve(db)) throw DataError(*falta);
        // 4. The current model row, then the models; tabDatos stands on the current model.
        tabEstado->open();
        versionDatos_ = versionModelos_ = VersionArchivo();  // before the reads: never newer
        tabDatos->open();
        moverDatosAlModeloActual();
    } catch (...) {
        CerrarBase();
        throw;
    }
    // 5. The service-age selector follows the current model.
    emit EdadServicioLeida(tabDatos->fieldByName(NombreDato(Dato::EdadServicio))->asInteger());
    // 6-7.
    qryModelos->open();
    FiltrarModeloActual();
}

void TDM::moverDatosAlModeloActual() {
    if (!tabDatos->active() || !tabEstado->active() || tabEstado->isEmpty()) return;
    tabDatos->locate(NombreDato(Dato::ID), EstadoDatoID());
}

int TDM::EstadoDatoID() const {
    if (!tabEstado->active() || tabEstado->isEmpty()) return 0;
    return tabEstado->fieldByName(QStringLiteral("EstadoDatoID"))->asInteger();
}

void TDM::AbrirConsulta(SqlDataSet& query, const QString& sql, const QVariantList& params) {
    query.close();
    query.setSql(sql);
    query.setParams(params);
    query.open();
}

void TDM::EjecutarConsulta(SqlDataSet& query, const QString& sql, const QVariantList& params) {
    query.close();
    query.setSql(sql);
    query.setParams(params);
    query.execute(sql, params);
}

void TDM::GuardarPendientes() {
    for (SqlDataSet* ds : {tabSuperficie, tabSuplementos, tabVentas, tabCompras, tabEstructura,
                           tabCostos, tabHac_Param}) {
        if (ds->modified())
            ds->post();
        else if (ds->isEditing())
            ds->cancel();
    }
}

void TDM::FiltrarModeloActual() {
    const int id = EstadoDatoID();
    for (const VistaDelModelo& v : kVistasDelModelo)
        AbrirConsulta(*(this->*v.datos), QLatin1String(v.sql), {id});
    // The model's own row as it stands now: the recalculation re-reads only the row it stores,
    // so a row read while another model was shown may be out of date.
    if (tabDatos->active() && !tabDatos->isEditing() && !tabDatos->isEmpty())
        tabDatos->refreshCurrentRow();
}

qint64 TDM::VersionArchivo() const {
    return dataVersion(QSqlDatabase::database(connectionName_, false));
}

bool TDM::ExisteModelo(const QString& nombre) {
    // Compared without regard to case, accented letters included (SQLite's own NOCASE folds
    // ASCII only). Names that differ only in surrounding blanks look the same in the selector:
    // they count as one.
    // While no other program has written since tabDatos read every row, its rows hold every
    // name whole as stored: looking there spares running same_text on every row of the file.
    const qint64 version = VersionArchivo();
    if (tabDatos->active() && version >= 0 && version == versionDatos_) {
        const int campo = tabDatos->fieldByName(NombreDato(Dato::ModeloNombre))->index();
        for (int fila = 0; fila < tabDatos->recordCount(); ++fila)
            if (sameText(tabDatos->valueAt(fila, campo).toString(), nombre)) return true;
        return false;
    }
    // The name is bound, never pasted; same_text trims and folds both sides in the file itself.
    AbrirConsulta(
        *qryCalculo,
        QStringLiteral("SELECT COUNT(*) AS n FROM "
                       "(SELECT 1 FROM Datos WHERE same_text(DatoModeloNombre, ?) LIMIT 1)"),
        {nombre});
    const bool existe = qryCalculo->fieldByName(QStringLiteral("n"))->asInteger() > 0;
    qryCalculo->close();
    return existe;
}

namespace {

// The codes of HacParamCategoria, in the order of CategoriaHacienda.
const QString kCodigosHacienda[] = {
    QStringLiteral("TOROS"), QStringLiteral("VACCC"), QStringLiteral("VQREP"),
    QStringLiteral("VQ1_2"), QStringLiteral("VQ2_3"), QStringLiteral("VACBU"),
    QStringLiteral("VACIN"), QStringLiteral("VCCUT"), QStringLiteral("TERHE"),
};

// The figure of the row of hp whose category is codigo (compared exactly); 0 without one.
float ParametroDeCodigo(SqlDataSet& hp, const QString& codigo, CifraHacienda cifra) {
    if (!hp.active()) return 0;
    const int categoria = hp.fieldByName(QStringLiteral("HacParamCategoria"))->index();
    // Look without moving the cursor: a grid may stand on this dataset.
    for (int row = 0; row < hp.recordCount(); ++row) {
        if (hp.valueAt(row, categoria).toString() != codigo) continue;
        const QString columna = cifra == CifraHacienda::Kg ? QStringLiteral("HacParamPeso")
                                                           : QStringLiteral("HacParamEV");
        return float(hp.valueAt(row, hp.fieldByName(columna)->index()).toDouble());
    }
    return 0;
}

}  // namespace

float TDM::ParametroHacienda(CategoriaHacienda categoria, CifraHacienda cifra) {
    return ParametroDeCodigo(*tabHPCalc, kCodigosHacienda[static_cast<int>(categoria)], cifra);
}

float TDM::ParametroHacienda(const QString& clave) {
    const QStringView prefijo = QStringView(clave).left(2);
    if (prefijo != u"KG" && prefijo != u"EV") return 0;
    return ParametroDeCodigo(*tabHPCalc, clave.mid(3, 5).toUpper(),
                             prefijo == u"KG" ? CifraHacienda::Kg : CifraHacienda::EV);
}
