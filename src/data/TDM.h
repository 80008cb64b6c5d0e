#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "data/ColumnasDatos.h"
#include "data/FilasDelModelo.h"
#include "data/TopesDeFilas.h"
#include "data/TotalesCorrientes.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/MemoryDataSet.h"
#include "platform/dataset/SqlDataSet.h"

class QLockFile;

// The database is held by another running program (ConectarBase).
class BaseEnUso : public DataError {
public:
    using DataError::DataError;
};
// What a model command builds on is no longer in the file; nothing was changed.
class ModeloInexistente : public DataError {
public:
    using DataError::DataError;
};

// The data module: the database connection, the datasets of the current model, the model
// list, the scratch queries, the in-memory report tables and the query helpers.
class TDM : public QObject {
    Q_OBJECT
public:
    // connectionName lets tests run several data modules side by side.
    explicit TDM(const QString& connectionName = QStringLiteral("DB"), QObject* parent = nullptr);
    ~TDM() override;

    // The per-user data folder that holds "tulve.mdb" (ends with "/"); set by the main window.
    QString DirDatos;

    // --- The running totals, the recalculation's store and what the window hears.

    // The current model's running totals shown on the design page: recomputed in full when a
    // model is made current, adjusted by the cell handlers below while the user types. The
    // calculations and the reports read them as they stand.
    TotalesCorrientes Totales;
    enum class EtiquetaTotal { SupTot, SupGan, Suplementacion };

    // Stores what the design page's recalculation derives, in this order: DatoReponer
    // := reponer through the second view qryActualizaDatos of the current Datos row; the
    // purchases (with no heifers bought, tabCompras shows the bulls' row only; otherwise the
    // heifers' purchase row gets pesoVaquillonas, and tabCompras is re-queried without
    // recalculating again); DatoPorcVtaTer := 100 - DatoPorcVtaVaq as tabDatos holds it; then
    // the second view is posted and tabDatos refreshed, which stores the user's pending edit of
    // the row. paso tells how far it got when it throws (DataError). The derived fields of a
    // failed run stay unstored.
    enum class PasoRecalculo { Inicio, FilaAbierta, ComprasGuardadas, Terminado };
    void GuardarRecalculo(float reponer, float pesoVaquillonas, PasoRecalculo& paso);

signals:
    // ConectarBase read the current model's service age (an item index of its selector).
    void EdadServicioLeida(int indice);
    // A forage, supplement, sale or purchase row was stored: the indicators are out of date.
    void FilaGuardada();
    // A cell handler changed a running total: its label is out of date.
    void TotalCambiado(TDM::EtiquetaTotal total);
    // A new supplement row got its defaults.
    void SuplementoNuevo();

public:
    // Binds every dataset event and cell handler below (done once, by the constructor).
    void EnlazarEventos();

    // Dataset events.
    void tabSuperficieAfterPost(DataSet& ds);
    void tabSuperficieAfterCancel(DataSet& ds);
    void tabSuperficieCalcFields(DataSet& ds);
    void tabSuperficieNewRecord(DataSet& ds);
    void tabSuplementosAfterPost(DataSet& ds);
    void tabSuplementosAfterCancel(DataSet& ds);
    void tabSuplementosAfterDelete(DataSet& ds);
    void tabSuplementosNewRecord(DataSet& ds);
    void tabVentasAfterInsert(DataSet& ds);
    void tabVentasAfterPost(DataSet& ds);
    void tabVentasAfterCancel(DataSet& ds);
    void tabComprasAfterInsert(DataSet& ds);
    void tabComprasAfterPost(DataSet& ds);
    void tabComprasAfterCancel(DataSet& ds);
    void tabEstructuraAfterCancel(DataSet& ds);
    void tabEstructuraNewRecord(DataSet& ds);
    void tabCostosAfterCancel(DataSet& ds);
    void tabCostosNewRecord(DataSet& ds);
    void tabHac_ParamAfterInsert(DataSet& ds);
    void tabHac_ParamAfterCancel(DataSet& ds);

    // Cell handlers: read a grid cell's committed text, keep the totals and their labels
    // current and set the field. A text that is not a number throws ConversionError before
    // anything changes.
    void tabSuperficieSuperficieSuperficieSetText(Field& Sender, const QString& Text);
    void tabSuperficieSuperficieOcupacionSetText(Field& Sender, const QString& Text);
    void tabSuperficieSuperficieRac_Ha_AnoSetText(Field& Sender, const QString& Text);
    void tabSuperficieSuperficieRac_Ha_DiaSetText(Field& Sender, const QString& Text);
    void tabSuplementosSuperficieSuperficieSetText(Field& Sender, const QString& Text);
    void tabSuplementosSuperficieRac_Ha_AnoSetText(Field& Sender, const QString& Text);

    // (Re)opens the database file and the current model's datasets. Throws DataError.
    void ConectarBase();
    // Closes every SQL dataset and the connection (backup and restore work on the closed file);
    // the in-memory report tables stay open.
    void CerrarBase();
    bool Conectado() const;
    // What a command that needs the database checks before it asks the user anything: throws
    // DataError when no database is open (missing, refused at connection).
    void ExigirBaseAbierta() const;
    QString ArchivoBase() const;  // DirDatos + "tulve.mdb"

    // Replaces the query's statement and opens it / executes it. Throw DataError.
    void AbrirConsulta(SqlDataSet& query, const QString& sql, const QVariantList& params = {});
    void EjecutarConsulta(SqlDataSet& query, const QString& sql, const QVariantList& params = {});
    // Re-queries the eight per-model datasets for the model named by Estado (a pending edit is
    // dropped) and reads the current Datos row again.
    void FiltrarModeloActual();
    // Stores the grids' pending rows (an appended row nobody typed into is dropped): the window
    // calls it before the datasets are read again or closed, so that nothing typed is lost.
    // Throws DataError.
    void GuardarPendientes();
    // True when a model of that name exists (case and accents folded); the caller tells the user.
    bool ExisteModelo(const QString& nombre);
    // Weight or EV of a livestock category of the current model; 0 when no row holds it.
    float ParametroHacienda(CategoriaHacienda categoria, CifraHacienda cifra);
    // The same by a key: "KG_" or "EV_" followed by the category's code in any case
    // ("KG_Toros"); any other prefix answers 0.
    float ParametroHacienda(const QString& clave);

    int EstadoDatoID() const;  // the current model's identifier; 0 when closed or empty

    // Model commands (TDM_Modelos.cpp). A new model or a copy that would take the file past
    // kFilasMaximas rows is refused (DataError) before anything is written. Each runs as one
    // transaction: when anything fails the file is left as it was, the datasets are read again from
    // it (Releer) and the failure (DataError) goes on to the caller. Appends a model with the
    // default rows and makes it current; answers its DatoID.
    int NuevoModelo(const QString& nombre);
    // Copies model id, on whose row tabDatos stands, under the name; the current model stays.
    // Answers the copy's DatoID.
    int CopiarModelo(int id, const QString& nombre);
    // Renames model id, on whose row tabDatos stands.
    void RenombrarModelo(int id, const QString& nombre);
    // Deletes model id, on whose row tabDatos stands, with its rows; the model that followed
    // it (or the one before the last) becomes current, none (0) when it was the only one.
    void EliminarModelo(int id);
    // Reads Estado, the models and the current model's rows again from the file.
    void Releer();
    // Holds the database file for this program until the data module goes, across closing
    // and reopening (restore). ConectarBase takes it; false when another program holds it.
    bool BloquearBase();

    // Other views of the current model's rows (TDM_Vistas.cpp).
    // The purchase rows: the bulls' row only, or both.
    void FiltrarCompras(bool soloToros);
    // The forage rows (FiltrarModeloActual's view), or every row with a cost and an amount,
    // supplements included (the economic page).
    enum class VistaSuperficie { Forrajes, ConCosto };
    void FiltrarSuperficie(VistaSuperficie vista);

    // Named reads of the current model's rows for the herd model and the reports
    // (TDM_Lecturas.cpp). Each runs its statement, prepared once on a query of its own, with the
    // model's key bound, reads the rows and closes the query again. No sort order: the rows come
    // as the database yields them. Throw DataError.
    // The first trade row that meets the condition.
    FilaHaciendaLeida LeerHacienda(CondicionHacienda condicion);
    std::vector<RecursoLeido> LeerRecursos(Recursos cuales);
    std::vector<OfertaLeida> LeerOferta();
    std::vector<CostoLeido> LeerCostos(Costos cuales);
    // While one lives (they nest), LeerRecursos, LeerOferta and LeerCostos answer for the
    // current model what they first read: filling a report asks its calculations for the same
    // rows over and over, and nothing writes them meanwhile.
    class MismasLecturas {
    public:
        explicit MismasLecturas(TDM& dm);
        ~MismasLecturas();
        MismasLecturas(const MismasLecturas&) = delete;
        MismasLecturas& operator=(const MismasLecturas&) = delete;

    private:
        TDM& dm_;
    };
    // A figure of the current Datos row as tabDatos holds it (an edit not yet stored
    // included); 0 without a row or a value.
    double ValorDato(Dato columna);

    const QString& connectionName() const { return connectionName_; }

    SqlDataSet* tabEstado;
    SqlDataSet* tabDatos;
    SqlDataSet* tabSuperficie;
    SqlDataSet* tabSuplementos;
    SqlDataSet* tabVentas;
    SqlDataSet* tabCompras;
    SqlDataSet* tabEstructura;
    SqlDataSet* tabCostos;
    SqlDataSet* tabHac_Param;
    SqlDataSet* tabHPCalc;
    SqlDataSet* qryModelos;
    // Scratch queries for a statement of the moment (the model commands, the name check); the
    // named reads do not use them.
    SqlDataSet* qryCalculo;
    SqlDataSet* qryCalculo2;
    SqlDataSet* qryActualizaDatos;
    MemoryDataSet* vtRepCostos;
    MemoryDataSet* vtRepAmort;

private:
    SqlDataSet* makeQuery(const QString& name, const QString& sql);
    // A named read's own query, made at its first run, opened on the current model's rows.
    // delModelo false: a statement without the model's key.
    SqlDataSet& AbrirLectura(const char* sql, bool delModelo = true);
    // The read of a trade row; the recalculation stores the heifers' weight through it.
    SqlDataSet& AbrirHacienda(CondicionHacienda condicion);
    QHash<const char*, SqlDataSet*> lecturas_;  // by statement
    // The rows read while a MismasLecturas lives, by statement, for one model.
    struct Retenidas {
        int modelo = 0;
        std::unordered_map<const char*,
                           std::variant<std::vector<RecursoLeido>, std::vector<OfertaLeida>,
                                        std::vector<CostoLeido>>>
            filas;
    };
    Retenidas retenidas_;
    int mismasLecturas_ = 0;
    template <typename Fila, typename Leer>
    std::vector<Fila> Retener(const char* sql, Leer leer);
    // The model list after one model's row was written (a name) or deleted (none).
    void ReleerEnListaDeModelos(int id, const std::optional<QString>& nombre);
    // PRAGMA data_version when tabDatos and qryModelos last read every row: while it holds,
    // no other program has written, and a command re-reads only the row it wrote.
    qint64 versionDatos_ = -1;
    qint64 versionModelos_ = -1;
    qint64 VersionArchivo() const;
    void declareFields();
    // The caps of TopesDeFilas.h (TDM_Topes.cpp). A grid's new row of ds past a cap throws
    // DataError in the user's words before the row starts; so do the model commands.
    void ExigirLugarParaFila(DataSet& ds);
    void ExigirLugarParaModeloNuevo();
    void ExigirLugarParaCopia(qint64 copiadas);
    qint64 ContarFilas(const char* sql, bool delModelo);
    qint64 FilasDelArchivoHasta(qint64 tope);
    static qint64 FilasPendientes(std::initializer_list<const DataSet*> grillas,
                                  const DataSet* salvo);
    void OlvidarCuentasDeModelos();  // a model's key may now name other rows
    CuentaDeFilas filasArchivo_, filasForrajes_, filasCostos_;
    int modeloContado_ = 0;  // whose rows filasForrajes_ and filasCostos_ count
    void moverDatosAlModeloActual();
    // Totals as they stood before the edit of a forage or supplement row first changed them,
    // put back when that edit is cancelled (TDM_Eventos.cpp).
    void guardarTotalesAntesDeEditar(DataSet& ds);
    void restaurarTotales(DataSet& ds);
    void olvidarTotales(DataSet& ds);
    void escribirEtiqueta(EtiquetaTotal e);
    void escribirRaciones(Field& Sender, float nuevo, bool porDia);
    void valoresRecursoNuevo(DataSet& ds, bool costo, int ocupacion);
    void valoresCostoNuevo(DataSet& ds, const QString& tipo);
    // The totals summed again from the rows of the dataset being edited.
    void sumarSuperficies(DataSet& ds);
    void sumarGanadera(DataSet& ds);
    void sumarSuplementacion(DataSet& ds);
    struct TotalesForrajeros {
        float SuperficieTotal, SuperficieGanadera;
    };
    std::optional<TotalesForrajeros> totalesForrajeAntes_;
    std::optional<float> totalSuplementosAntes_;

    QString connectionName_;
    std::unique_ptr<QLockFile> bloqueo_;  // beside the database file (BloquearBase)
};
