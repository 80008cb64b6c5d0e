// The main window: creation, menus, the start sequence and the window-wide key rule.
#include "app/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/CarpetasUsuario.h"
#include "app/Producto.h"
#include "app/backup/Temporales.h"
#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/DataSet.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/LabelText.h"
#include "platform/widgets/PickListCombo.h"
#include "platform/widgets/TabLayoutGuard.h"

TfrmMain::TfrmMain(TDM& dm, Dialogs& dlg, const QString& dataBase, QWidget* parent)
    : QMainWindow(parent), DM(dm), dialogs(dlg) {
    setObjectName("frmMain");
    setWindowTitle(kDominioWeb + QStringLiteral(" - ") + kTituloAplicacion);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    CrearMenu();
    pgcDatos = new QTabWidget;
    new TabLayoutGuard(pgcDatos);
    pgcDatos->setObjectName("pgcDatos");
    // Only the tab bar gets a style sheet: on the page control it would stop the window font
    // from reaching the pages.
    pgcDatos->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 150px; }"));
    auto* central = new QWidget;
    auto* l = new QVBoxLayout(central);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(pgcDatos);
    setCentralWidget(central);

    CrearPaginaDiseno();
    CrearPaginaCompraVenta();
    CrearPaginaEconomicos();
    CrearPaginaResultados();
    CrearPaginaAvanzadas();
    FijarOrdenTabulacion();
    EnlazarControles();
    EnlazarMenuModelos();
    EnlazarMenuSistema();
    EnlazarInformes();
    EnlazarGrillas();
    // The design size, or more where a page needs more not to scroll. The pages scroll in a
    // smaller window (a small screen).
    ensurePolished();
    resize(QSize(1084, 557).expandedTo(sizeHint()));

    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    EnlazarModuloDatos();
    calc_ = std::make_unique<Calculos>(DM, DM.Totales,
                                       [this] { return cmbEdadServicio->currentIndex(); });

    FormCreate(dataBase);
}

TfrmMain::~TfrmMain() {
    qApp->removeEventFilter(this);
    // Widgets going away may still store a row: nothing reaches this window from now on.
    disconnect(&DM, nullptr, this, nullptr);
}

void TfrmMain::EnlazarModuloDatos() {
    // A stored row recalculates the indicators; a failure reaches whoever stored it.
    connect(&DM, &TDM::FilaGuardada, this, [this] { ActualizarCalculos2(); });
    connect(&DM, &TDM::TotalCambiado, this, [this](TDM::EtiquetaTotal e) {
        const TotalesCorrientes& t = DM.Totales;
        switch (e) {
            case TDM::EtiquetaTotal::SupTot:
                setLabelText(lblSupTot, TextoSupTot(t.SuperficieTotal));
                break;
            case TDM::EtiquetaTotal::SupGan:
                setLabelText(lblSupGan, TextoSupGan(t.SuperficieGanadera));
                break;
            case TDM::EtiquetaTotal::Suplementacion:
                setLabelText(lblSuplementacion, TextoSuplementacion(t.TotalSuplementacion));
                break;
        }
    });
    connect(&DM, &TDM::EdadServicioLeida, this, [this](int i) {
        const QSignalBlocker quiet(cmbEdadServicio);
        cmbEdadServicio->setCurrentIndex(i);
    });
    // A new supplement row puts the supplement grid's selection on its first column.
    connect(&DM, &TDM::SuplementoNuevo, this, [this] {
        DbGrid* g = dbgDatosSuplementos;
        g->setSelectedColumn(0);
        // Again once the key that appended the row has placed the grid's cell, unless the
        // user has typed on since (keys can come faster than the event loop).
        QTimer::singleShot(0, g, [g] {
            const DataSet* ds = g->dataSet();
            if (!g->isEditorOpen() && ds && ds->state() == DataSetState::Insert && !ds->modified())
                g->setSelectedColumn(0);
        });
    });
}

DbEdit* TfrmMain::dataEdit(DataSet* ds, const char* field, const char* name) {
    auto* e = new DbEdit;
    e->setDataSource(ds, QString::fromUtf8(field));
    e->setDialogs(&dialogs);
    e->setObjectName(QString::fromUtf8(name));
    e->setErrorCaption(kTituloAplicacion);
    return e;
}

DbGrid* TfrmMain::dataGrid(DataSet* ds, const char* name, const QVector<DbGridColumn>& columns) {
    auto* g = new DbGrid;
    g->setObjectName(QString::fromUtf8(name));
    g->setDataSet(ds);
    g->setColumns(columns);
    g->setDialogs(&dialogs);
    g->setErrorCaption(kTituloAplicacion);
    return g;
}

void TfrmMain::CrearMenu() {
    auto* bar = menuBar();
    Archivo1 = bar->addMenu(QStringLiteral("Modelos"));
    Nuevomodelo1 = Archivo1->addAction(QStringLiteral("Nuevo modelo"));
    Copiarmodelo1 = Archivo1->addAction(QStringLiteral("Copiar modelo"));
    Cambiarnombredelmodelo1 = Archivo1->addAction(QStringLiteral("Cambiar nombre del modelo"));
    Eliminarmodelo1 = Archivo1->addAction(QStringLiteral("Eliminar modelo"));
    Archivo1->addSeparator();
    Salir1 = Archivo1->addAction(QStringLiteral("Salir"));
    connect(Salir1, &QAction::triggered, this, [this] { Salir1Click(); });

    Listados1 = bar->addMenu(QStringLiteral("Listados y gráficos"));
    Sistema1 = bar->addMenu(QStringLiteral("Sistema"));
    Ayuda1 = Sistema1->addAction(QStringLiteral("Ayuda"));
    Sistema1->addSeparator();
    Copiadeseguridad1 = Sistema1->addMenu(QStringLiteral("Copia de seguridad"));
    mnuBackup = Copiadeseguridad1->addAction(QStringLiteral("Guardar"));
    mnuRestore = Copiadeseguridad1->addAction(QStringLiteral("Recuperar"));
    Sistema1->addSeparator();
    AcercadeTulve1 = Sistema1->addAction(QStringLiteral("Acerca de Tulve"));
}

void TfrmMain::FormCreate(const QString& dataBase) {
    const CarpetasUsuario c = CrearCarpetasUsuario(dataBase, dialogs, kTituloAplicacion);
    DirTemporal = c.DirTemporal;
    DirDatos = c.DirDatos;
    DM.DirDatos = DirDatos;
    // What a backup or restore cut short left there; not while another program holds the
    // database, as that one may be restoring now.
    if (DM.BloquearBase()) LimpiarTemporales(DirTemporal);
}

QString TfrmMain::CaptionFor(bool withVersion) const {
    QString c = kDominioWeb + QStringLiteral(" - ") + kTituloAplicacion;
    if (withVersion) c += QStringLiteral(" v") + QStringLiteral(TULVE_VERSION);
    return c + QStringLiteral(" - ") + cmbModelo->currentText();
}

void TfrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (started_) return;
    started_ = true;
    // After the window is on screen, as the first showing does.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfrmMain::FormShow() {
    GenerandoInformeCompleto = false;
    SeleccionarPagina(tbsOferta);
    try {
        DM.ConectarBase();
        AdjuntarManejadores();
        CalcularSuperficies();
        CalcularSuplementacion();
        ActualizarCalculos2();
        setWindowTitle(CaptionFor(true));
        SeleccionarPagina(tbsOferta);
        cmbModelo->setFocus();
    } catch (const BaseEnUso& err) {
        // Another program holds the database: this one ends without touching it.
        dialogs.message(err.text(), kTituloAplicacion, Dialogs::Icon::Error);
        startDone_ = true;
        close();
        return;
    } catch (const DataError& err) {
        dialogs.message(err.text(), kTituloAplicacion, Dialogs::Icon::Error);
    }
    startDone_ = true;
}

void TfrmMain::Salir1Click() {
    GuardarAlSalir();
    qApp->quit();
}

void TfrmMain::closeEvent(QCloseEvent* e) {
    GuardarAlSalir();
    QMainWindow::closeEvent(e);
}

void TfrmMain::GuardarAlSalir() {
    Protegido([this] {
        QWidget* foco = QApplication::focusWidget();
        if (auto* edit = qobject_cast<DbEdit*>(foco)) edit->commit();
        if (DbGrid* grid = DbGrid::gridOf(foco)) grid->commitEditor();
        if (DM.tabDatos->modified()) DM.tabDatos->post();
        DM.GuardarPendientes();
    });
}

bool TfrmMain::esGrilla(QWidget* w) const {
    // A grid's cell editor counts as its grid.
    return DbGrid::gridOf(w) != nullptr;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(watched);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (enter && w && w->window() == this && w == QApplication::focusWidget() && !esGrilla(w)) {
            // Swallowed; a Tab is posted to the control, so that it moves the focus after the
            // key has been dealt with, and an edit that refuses its text keeps it.
            QCoreApplication::postEvent(
                w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
