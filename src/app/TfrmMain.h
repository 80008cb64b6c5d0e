#pragma once
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/format/NumberFormat.h"
#include "platform/report/Report.h"
#include "platform/widgets/DbGridColumn.h"
#include "reports/TablaInformes.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class DataSet;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class PickListCombo;
class Dialogs;
class Field;
class QColor;
class QFont;
class TDM;
class Calculos;
struct EntornoRespaldo;
struct InformeContexto;
struct EntradaModelo;
enum class GrupoEntrada : uint8_t;

// What an indicator of the design page shows while it has no figure: before any model was
// calculated, or when its figure cannot be computed or single precision cannot hold it.
inline const QString& kSinCifra = numfmt::kNoFigure;

// The main window: input pages, indicators, grids, results page and menus. Its handlers keep
// their names; their definitions are split by concern over TfrmMain_*.cpp.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // dataBase: the parent of the per-user folder (APPDATA or the user's data folder).
    TfrmMain(TDM& dm, Dialogs& dialogs, const QString& dataBase, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TDM& DM;
    Dialogs& dialogs;

    // Per-user folders and the complete-report flag.
    QString DirTemporal;
    QString DirDatos;
    bool GenerandoInformeCompleto = false;

    // Start.
    void FormCreate(const QString& dataBase);
    void FormShow();  // the start sequence; run once, on the first showing
    bool startSequenceRan() const { return startDone_; }

    // The caption: web domain, " - ", title, optional version, " - ", the model shown.
    QString CaptionFor(bool withVersion) const;

    // The herd calculations of the current model, with the service age this window shows.
    Calculos& calc() { return *calc_; }

    // Runs an action of the user; a failure's own text is shown and the action ends. With
    // repetidas false, a grid row stored again unchanged that fails as before says nothing more
    // (the grid's own tries: Enter again, leaving the row or the page).
    void Protegido(const std::function<void()>& accion, bool repetidas = true);

    // Running totals and the recalculation of the design page.
    void CalcularSuperficies();
    void CalcularSuplementacion();
    void ActualizarCalculos2();
    // The recalculation handlers of the model's edits: attached at the end of the start
    // sequence, detached while a new model is built (bulls' life keeps its handler).
    void AdjuntarManejadores();
    void DesadjuntarManejadores();

    // What the user typed and did not store yet, stored before a command acts on the models:
    // the text typed into an edit (the one with the keys), as leaving the edit stores it (exit
    // handler included), and the text of a grid cell still open, as leaving the cell writes it;
    // then the grids' pending rows. False when the edit or the cell refused its text: it has
    // said so and keeps it, and the command ends there.
    bool GuardarPendientes();
    // The edit's and the open cell's part of it alone.
    bool GuardarEdicion();

    // The current model and the design page's edits.
    void cmbModeloCloseUp();
    void ActualizarModelo();
    void cmbEdadServicioCloseUp();
    void edtPorcPrenezChange();
    void edtPorcVtaVaqChange();
    void edtPorcVtaTerChange();
    void edtRepConTerExit();
    void edtTierraExit();
    void edtPorcPrenezKeyPress(QChar& key);
    void pgcDatosChange();
    // Sets the service-age selector from the current Datos row, as the program (no handler runs).
    void FijarEdadServicioDesdeDatos();
    // Selects a page from the program: the page-change handler does not run.
    void SeleccionarPagina(QWidget* page);

    // The menu "Sistema".
    void Ayuda1Click();
    void mnuBackupClick();
    void mnuRestoreClick();
    void AcercadeTulve1Click();

    // Handlers of the menu "Modelos" and "Sistema".
    void Nuevomodelo1Click();
    void Copiarmodelo1Click();
    void Cambiarnombredelmodelo1Click();
    void Eliminarmodelo1Click();
    // Creates a model of that name with the default figures and rows and makes it current.
    void NuevoModelo(const QString& nombre);
    void Salir1Click();
    // Stores, without a question, what the user typed and did not store yet: the edit or grid
    // cell being typed in, the model's row, the grids' pending rows. Run when the program ends.
    void GuardarAlSalir();

    // Grids: key rules, cell colours and the comparison list (TfrmMain_Grids.cpp).
    void dbgSuperficieKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgDatosSuplementosxKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgVentasKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgComprasKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgHaciendaAvKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgCostoRFKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgCostosKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgEstructuraKeyDown(DbGrid& Sender, int& Key, Qt::KeyboardModifiers Shift);
    void dbgSuperficieKeyPress(DbGrid& Sender, QChar& Key);
    void dbgVentasKeyPress(DbGrid& Sender, QChar& Key);
    void dbgCostoRFKeyPress(DbGrid& Sender, QChar& Key);
    void dbgCostosKeyPress(DbGrid& Sender, QChar& Key);
    void dbgEstructuraKeyPress(DbGrid& Sender, QChar& Key);
    void dbgHaciendaAvKeyPress(DbGrid& Sender, QChar& Key);
    void dbgSuperficieGetCellParams(DbGrid& Sender, Field& Column, int Row, QFont& AFont,
                                    QColor& Background, bool Highlight);
    void dbgSuperficieAVGetCellParams(DbGrid& Sender, Field& Column, int Row, QFont& AFont,
                                      QColor& Background, bool Highlight);
    void dbgDatosSuplementosGetCellParams(DbGrid& Sender, Field& Column, int Row, QFont& AFont,
                                          QColor& Background, bool Highlight);
    void dbgModelosChangeSelection(DbGrid& Sender);

    // Results: one report component, results-page button and item of the menu "Listados y
    // gráficos" per row of the report table, built from it (TfrmMain_Informes.cpp) and named as
    // the row says (componente, nombreBoton, nombreMenu). A menu item clicks its button.
    Report& informe(IdInforme id) { return informes_[Indice(id)]; }
    QPushButton* boton(IdInforme id) const { return botones_[Indice(id)]; }
    QAction* itemMenu(IdInforme id) const { return items_[Indice(id)]; }
    // Prepares and shows a report; unset, the modal preview (tests put their own here).
    std::function<void(Report&)> MostrarInforme;
    // Shows the pages a report holds already prepared (the complete report); unset, the modal
    // preview (tests put their own here).
    std::function<void(Report&)> MostrarPreparado;
    // What a report routine reads of this window, as it stands now.
    InformeContexto ContextoInforme();
    // Runs the fill routine of a row of the table into fr.
    void LlenarInforme(IdInforme id, Report& fr);
    // nModeloID 0: the listing of its own; a model id: column nOrden of the comparison;
    // -1 with nOrden 3: the comparison's third column emptied.
    void ListadoResultadosFisicos(Report& fr, int nModeloID, int nOrden);
    void ListadoResultadosEconomicos(Report& fr, int nModeloID, int nOrden);
    void butCompletoClick();
    void butComparadosClick();

private:
    static std::array<Report, kCantidadInformes> CrearInformes();
    std::array<Report, kCantidadInformes> informes_ = CrearInformes();
    std::array<QPushButton*, kCantidadInformes> botones_{};
    std::array<QAction*, kCantidadInformes> items_{};
    // Runs a result as its button does.
    void PulsarInforme(IdInforme id);
    // Results-page buttons of one group, in table order.
    void CrearBotonesInforme(GrupoInforme grupo, QBoxLayout* into);

public:
    // --- Components (names as the window's design gives them).
    QTabWidget* pgcDatos = nullptr;
    QWidget* tbsOferta = nullptr;
    QWidget* tbsCompraVenta = nullptr;
    QWidget* tbsEconomicos = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* tbsAvanzadas = nullptr;

    DbLookupCombo* cmbModelo = nullptr;
    DbEdit* edtPorcPrenez = nullptr;
    DbEdit* edtPorcDTT = nullptr;
    DbEdit* edtPorcCUT = nullptr;
    DbEdit* edtMortandad = nullptr;
    DbEdit* edtPorcToros = nullptr;
    PickListCombo* cmbEdadServicio = nullptr;
    DbEdit* edtAReponer = nullptr;
    DbEdit* edtRepConTer = nullptr;
    DbEdit* edtRepVaqInt = nullptr;
    DbEdit* edtVaca2 = nullptr;
    DbEdit* edtCompraVaq = nullptr;
    QLabel* lblExcedente = nullptr;
    QLabel* lblValExc = nullptr;
    QLabel* lblExcedente2 = nullptr;
    QLabel* lblVtaDtt = nullptr;
    QLabel* lblVtaVaq = nullptr;
    DbEdit* edtPorcVtaTer = nullptr;
    DbEdit* edtPorcVtaVaq = nullptr;

    QLabel* lblSupTot = nullptr;
    QLabel* lblSupGan = nullptr;
    QLabel* lblSuplementacion = nullptr;
    QLabel* lblCarga = nullptr;
    QLabel* lblExistencia = nullptr;
    QLabel* lblReceptividad = nullptr;
    QLabel* lblProduccion = nullptr;
    QLabel* lblVVEntorados = nullptr;
    QLabel* lblMarcados = nullptr;

    DbGrid* dbgSuperficie = nullptr;
    DbGrid* dbgDatosSuplementos = nullptr;
    DbGrid* dbgVentas = nullptr;
    DbGrid* dbgCompras = nullptr;
    DbGrid* dbgCostoRF = nullptr;
    DbGrid* dbgCostos = nullptr;
    DbGrid* dbgEstructura = nullptr;
    DbGrid* dbgModelos = nullptr;
    DbGrid* dbgHaciendaAv = nullptr;
    DbGrid* dbgSuperficieAV = nullptr;

    DbEdit* edtTierra = nullptr;
    DbEdit* edtMejoras = nullptr;
    DbEdit* edtVidaToros = nullptr;

    // Results page.
    QGroupBox* GroupBox8 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QGroupBox* GroupBox13 = nullptr;
    QCheckBox* chk3D = nullptr;

    // Menu.
    QMenu* Archivo1 = nullptr;
    QAction* Nuevomodelo1 = nullptr;
    QAction* Copiarmodelo1 = nullptr;
    QAction* Cambiarnombredelmodelo1 = nullptr;
    QAction* Eliminarmodelo1 = nullptr;
    QAction* Salir1 = nullptr;
    QMenu* Listados1 = nullptr;
    QMenu* Sistema1 = nullptr;
    QAction* Ayuda1 = nullptr;
    QMenu* Copiadeseguridad1 = nullptr;
    QAction* mnuBackup = nullptr;
    QAction* mnuRestore = nullptr;
    QAction* AcercadeTulve1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Layout, one routine per page.
    void CrearMenu();
    void CrearPaginaDiseno();
    QWidget* CrearIndicadores();
    void CrearPaginaCompraVenta();
    void CrearPaginaEconomicos();
    void CrearPaginaResultados();
    void CrearPaginaAvanzadas();
    void FijarOrdenTabulacion();
    // The inputs of a model's figures, from their table (EntradasModelo.h): those of a group as
    // rows of a form, or side by side in a row; one input made; the control of one.
    void CrearEntradas(GrupoEntrada grupo, QFormLayout* form);
    void CrearEntradasEnLinea(GrupoEntrada grupo, QBoxLayout* fila);
    QWidget* CrearEntrada(const EntradaModelo& e);
    QWidget* Entrada(const EntradaModelo& e) const;
    // Hooks the exit handler of an input (the change of selection, for the selector).
    void AdjuntarSalida(const EntradaModelo& e);
    // The bindings of the window's design (the recalculation handlers come later).
    void EnlazarControles();
    void EnlazarMenuModelos();
    void EnlazarMenuSistema();
    void EnlazarInformes();  // report layouts, result buttons and the menu "Listados y gráficos"
    // The grids' options and handlers (TfrmMain_Grids.cpp).
    void EnlazarGrillas();
    // What the data module tells this window: rows stored, totals changed, the service age read.
    void EnlazarModuloDatos();
    bool ConfirmarBorrado();
    bool GuardarFila(DataSet& ds);  // false when the store failed (its text has been shown)
    EntornoRespaldo EntornoDeRespaldo();
    DbEdit* dataEdit(DataSet* ds, const char* field, const char* name);
    DbGrid* dataGrid(DataSet* ds, const char* name, const QVector<DbGridColumn>& columns);
    bool esGrilla(QWidget* w) const;

    bool started_ = false;
    bool startDone_ = false;
    bool paginaPorPrograma_ = false;
    QMetaObject::Connection edadServicioCambio_;
    std::unique_ptr<Calculos> calc_;
};
