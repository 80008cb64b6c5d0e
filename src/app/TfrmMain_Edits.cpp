// The current model and the design page's edits: recalculation handlers, the model switch,
// the sale and replacement splits, the capital figures and the page change.
#include <QLocale>
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/EntradasModelo.h"
#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/PickListCombo.h"

void TfrmMain::EnlazarControles() {
    cmbEdadServicio->onCloseUp = [this] { Protegido([this] { cmbEdadServicioCloseUp(); }); };
    // A choice made with the list closed is as complete as one made in the list.
    cmbEdadServicio->onChoiceWithoutList = cmbEdadServicio->onCloseUp;
    // A choice in the model selector moves the row under the edits: a text typed for the model
    // shown goes to it first, and one refused as the keys came here stops the choice.
    cmbModelo->beforeChoice = [this] { return GuardarEdicion(); };
    for (const EntradaModelo& e : kEntradasModelo) {
        if (e.puntoDecimal)
            (this->*e.edit)->keyRule = [this](QChar& ch) { edtPorcPrenezKeyPress(ch); };
        if (e.enlace == EnlaceSalida::Diseno) AdjuntarSalida(e);
    }
    connect(pgcDatos, &QTabWidget::currentChanged, this, [this] {
        if (!paginaPorPrograma_) Protegido([this] { pgcDatosChange(); }, false);
    });
}

void TfrmMain::AdjuntarSalida(const EntradaModelo& e) {
    auto manejador = [this, alSalir = e.alSalir] {
        Protegido([this, alSalir] { (this->*alSalir)(); });
    };
    if (e.edit) {
        (this->*e.edit)->onExit = manejador;
        return;
    }
    disconnect(edadServicioCambio_);
    edadServicioCambio_ =
        connect(cmbEdadServicio, &QComboBox::currentIndexChanged, this, manejador);
}

void TfrmMain::AdjuntarManejadores() {
    for (const EntradaModelo& e : kEntradasModelo)
        if (e.enlace == EnlaceSalida::Inicio || e.enlace == EnlaceSalida::Modelo) AdjuntarSalida(e);
    cmbModelo->onCloseUp = [this] { Protegido([this] { cmbModeloCloseUp(); }); };
    // An arrow key on the closed selector has already moved the edits to the model it shows:
    // the rest of the window follows at once.
    cmbModelo->onChoiceWithoutList = cmbModelo->onCloseUp;
}

void TfrmMain::DesadjuntarManejadores() {
    for (const EntradaModelo& e : kEntradasModelo) {
        if (e.enlace != EnlaceSalida::Modelo) continue;
        if (e.edit)
            (this->*e.edit)->onExit = nullptr;
        else
            disconnect(edadServicioCambio_);
    }
    cmbModelo->onCloseUp = nullptr;
    cmbModelo->onChoiceWithoutList = nullptr;
}

bool TfrmMain::GuardarEdicion() {
    // The edit with the keys, or one whose text was refused as the keys left it (they are on
    // their way back): its row is the current model's until the command moves it.
    for (DbEdit* edit : findChildren<DbEdit*>())
        if (edit->isModified() && !edit->storeTyped()) return false;
    // A grid cell still open, written into its row as leaving the cell does; the command then
    // stores the row with the grids' pending rows.
    for (DbGrid* grid : findChildren<DbGrid*>())
        if (!grid->commitEditor()) return false;
    return true;
}

bool TfrmMain::GuardarPendientes() {
    if (!GuardarEdicion()) return false;
    DM.GuardarPendientes();
    return true;
}

void TfrmMain::FijarEdadServicioDesdeDatos() {
    const QSignalBlocker quiet(cmbEdadServicio);
    cmbEdadServicio->setCurrentIndex(
        DM.tabDatos->fieldByName(NombreDato(Dato::EdadServicio))->asInteger());
}

void TfrmMain::SeleccionarPagina(QWidget* page) {
    paginaPorPrograma_ = true;
    pgcDatos->setCurrentWidget(page);
    paginaPorPrograma_ = false;
}

void TfrmMain::cmbModeloCloseUp() {
    if (DM.tabEstado->isEditing()) DM.tabEstado->post();
    FijarEdadServicioDesdeDatos();
    setWindowTitle(CaptionFor(false));
    ActualizarModelo();
}

void TfrmMain::ActualizarModelo() {
    // Rows typed into the grids and not yet stored (the edits' text went before the row moved).
    DM.GuardarPendientes();
    DM.FiltrarModeloActual();
    CalcularSuperficies();
    CalcularSuplementacion();
    ActualizarCalculos2();
    FijarEdadServicioDesdeDatos();
}

void TfrmMain::cmbEdadServicioCloseUp() {
    DM.tabDatos->edit();
    DM.tabDatos->fieldByName(NombreDato(Dato::EdadServicio))
        ->setAsInteger(cmbEdadServicio->currentIndex());
    DM.tabDatos->post();
}

void TfrmMain::edtPorcPrenezChange() { ActualizarCalculos2(); }

void TfrmMain::edtPorcVtaVaqChange() { ActualizarCalculos2(); }

void TfrmMain::edtPorcVtaTerChange() {
    DM.tabDatos->edit();
    Field* ter = edtPorcVtaTer->field();
    Field* vaq = edtPorcVtaVaq->field();
    vaq->setAsFloat(double(100.0L - ter->asFloat()));
    DM.tabDatos->post();
    ActualizarCalculos2();
}

void TfrmMain::edtRepConTerExit() {
    DataSet& d = *DM.tabDatos;
    d.edit();
    auto leer = [&d](Dato campo) -> long double {
        return d.fieldByName(NombreDato(campo))->asFloat();
    };
    auto escribir = [&d](Dato campo, long double v) {
        d.fieldByName(NombreDato(campo))->setAsFloat(double(v));
    };
    // The replacement own heifers cover, in % of the cows.
    escribir(Dato::RepVaqInt, leer(Dato::RepConTer) * leer(Dato::Reponer) / 100);
    // The open replacement is filled first with empty cows kept for a second service.
    const long double abierta = leer(Dato::Reponer) - leer(Dato::RepVaqInt);
    const long double vacias = calc().PorcentajeVacias();
    const long double vaca2 = abierta >= vacias ? vacias : abierta;
    escribir(Dato::Vaca2, vaca2);
    // What is still open is bought. From the unrounded figure: when the empty cows cover it all
    // the rest is exactly 0, while its stored copy may differ in the last bit and ask for 1e-15
    // heifers.
    const long double resto = abierta - vaca2;
    escribir(Dato::CompraVac, resto >= 0 ? resto : 0);
    DM.FiltrarCompras(resto < 0);
    d.post();
    ActualizarCalculos2();
}

void TfrmMain::edtTierraExit() {
    if (DM.tabDatos->isEditing()) DM.tabDatos->post();
}

void TfrmMain::edtPorcPrenezKeyPress(QChar& key) {
    if (key == QLatin1Char('.') && QLocale().decimalPoint() == QStringLiteral(","))
        key = QLatin1Char(',');
}

void TfrmMain::pgcDatosChange() {
    // The forage rows are read again below, and the results page reads the file.
    DM.GuardarPendientes();
    QWidget* page = pgcDatos->currentWidget();
    if (page == tbsOferta) {
        DM.FiltrarSuperficie(TDM::VistaSuperficie::Forrajes);
        cmbModelo->setFocus();
    } else if (page == tbsEconomicos) {
        DM.FiltrarSuperficie(TDM::VistaSuperficie::ConCosto);
    } else if (page == tbsAvanzadas) {
        DM.FiltrarSuperficie(TDM::VistaSuperficie::Forrajes);
    }
}
