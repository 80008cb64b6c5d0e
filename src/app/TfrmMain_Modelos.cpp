// The menu "Modelos": new, copy, rename and delete models.
#include <QAction>
#include <array>
#include <optional>

#include "app/Producto.h"
#include "app/TfrmMain.h"
#include "data/NombreModelo.h"
#include "data/TDM.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/TextRule.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/util/ScopeGuard.h"
#include "platform/widgets/DbLookupCombo.h"
#include "platform/widgets/WaitCursor.h"

namespace {

const QString kNombreDelModelo = QStringLiteral("Nombre del modelo");
const QString kLargoMaximo =
    QStringLiteral("El largo máximo para el nombre del modelo es 50 caracteres");
const QString kUnicoModelo = QStringLiteral("No es posible eliminar el único modelo.");
const QString kAtencion = QStringLiteral("Atención");

// Asks for a model name until the user gives one that is free and fits, or gives up.
std::optional<QString> PedirNombre(TfrmMain& w, const QString& caption, const QString& inicial) {
    QString texto = inicial;
    for (;;) {
        const std::optional<QString> r = w.dialogs.inputQuery(caption, kNombreDelModelo, texto);
        if (!r || r->isEmpty()) return std::nullopt;
        texto = *r;
        if (w.DM.ExisteModelo(texto)) {
            w.dialogs.message(QStringLiteral("Ya existe un modelo con nombre \"") + texto +
                                  QStringLiteral("\", ingrese un nombre diferente."),
                              kTituloAplicacion, Dialogs::Icon::None);
            continue;
        }
        if (!NombreCabe(texto)) {
            w.dialogs.message(kLargoMaximo, kTituloAplicacion, Dialogs::Icon::None);
            continue;
        }
        // A name pasted into the box may hold what typing never gives; a backup refuses it.
        if (!isTypableText(texto)) {
            w.dialogs.message(untypableTextMessage(QStringLiteral("El nombre del modelo")),
                              kTituloAplicacion, Dialogs::Icon::None);
            continue;
        }
        return texto;
    }
}

// Runs a model command of the data module; when it fails, the service-age selector follows
// the row the data module read again, and the failure goes on.
template <typename Fn>
auto Comando(TfrmMain& w, Fn fn) {
    try {
        return fn();
    } catch (const ModeloInexistente&) {
        // Another program deleted the model: show the one the file names now.
        try {
            w.cmbModeloCloseUp();
        } catch (const DataError&) {
            // The first failure is the one worth showing.
        }
        throw;
    } catch (...) {
        try {
            w.FijarEdadServicioDesdeDatos();
        } catch (const DataError&) {
            // The first failure is the one worth showing.
        }
        throw;
    }
}

}  // namespace

void TfrmMain::EnlazarMenuModelos() {
    // Without an open database there is no model to ask about: said before any question.
    auto comando = [this](void (TfrmMain::*click)()) {
        return [this, click] {
            Protegido([this, click] {
                DM.ExigirBaseAbierta();
                (this->*click)();
            });
        };
    };
    connect(Nuevomodelo1, &QAction::triggered, this, comando(&TfrmMain::Nuevomodelo1Click));
    connect(Copiarmodelo1, &QAction::triggered, this, comando(&TfrmMain::Copiarmodelo1Click));
    connect(Cambiarnombredelmodelo1, &QAction::triggered, this,
            comando(&TfrmMain::Cambiarnombredelmodelo1Click));
    connect(Eliminarmodelo1, &QAction::triggered, this, comando(&TfrmMain::Eliminarmodelo1Click));
}

void TfrmMain::Nuevomodelo1Click() {
    if (const auto nombre = PedirNombre(*this, QStringLiteral("Nuevo modelo"), QString()))
        NuevoModelo(*nombre);
}

void TfrmMain::NuevoModelo(const QString& nombre) {
    if (!GuardarPendientes()) return;  // before anything is detached: storing recalculates
    {
        WaitCursor reloj;
        DesadjuntarManejadores();
        const std::array<DataSet*, 6> detalles = {DM.tabSuperficie, DM.tabCostos,  DM.tabEstructura,
                                                  DM.tabVentas,     DM.tabCompras, DM.tabHac_Param};
        for (DataSet* ds : detalles) ds->disableControls();
        ScopeGuard reanudar([&] {
            AdjuntarManejadores();
            for (DataSet* ds : detalles) ds->enableControls();
        });

        Comando(*this, [&] { return DM.NuevoModelo(nombre); });
        FijarEdadServicioDesdeDatos();
        setWindowTitle(CaptionFor(false));
        CalcularSuperficies();
        CalcularSuplementacion();
        SeleccionarPagina(tbsOferta);
        cmbModelo->setFocus();
    }

    ActualizarCalculos2();
    SeleccionarPagina(tbsOferta);
    cmbModelo->setFocus();
}

void TfrmMain::Copiarmodelo1Click() {
    const QString actual = cmbModelo->text();
    if (!dialogs.question(QStringLiteral("¿Confirma la creación de una copia del modelo \"") +
                              actual + QStringLiteral("\"?"),
                          kAtencion, Dialogs::Icon::Question))
        return;
    if (!GuardarPendientes()) return;  // the copy holds what the window shows

    ScopeGuard alFinal([this] {
        SeleccionarPagina(tbsOferta);
        cmbModelo->setFocus();
    });
    {
        WaitCursor reloj;
        Comando(*this, [&] { return DM.CopiarModelo(DM.EstadoDatoID(), NombreDeCopia(actual)); });
    }
    dialogs.message(QStringLiteral("Copia del modelo finalizada"), kTituloAplicacion,
                    Dialogs::Icon::None);
}

void TfrmMain::Cambiarnombredelmodelo1Click() {
    const QString actual = DM.tabDatos->fieldByName(NombreDato(Dato::ModeloNombre))->asString();
    const auto nombre = PedirNombre(*this, QStringLiteral("Cambiar nombre del modelo"), actual);
    if (!nombre) return;
    Comando(*this, [&] { DM.RenombrarModelo(DM.EstadoDatoID(), *nombre); });
}

void TfrmMain::Eliminarmodelo1Click() {
    // Without a model the window has nothing to show or recalculate.
    if (DM.tabDatos->active() && DM.tabDatos->recordCount() <= 1) {
        dialogs.message(kUnicoModelo, kTituloAplicacion, Dialogs::Icon::None);
        return;
    }
    if (!dialogs.question(QStringLiteral("¿Confirma la eliminación del modelo \"") +
                              cmbModelo->text() +
                              QStringLiteral("\"? Esta acción no se puede deshacer"),
                          kAtencion, Dialogs::Icon::Warning))
        return;
    // What was typed for the deleted model could not be stored later, nor into another.
    if (!GuardarPendientes()) return;

    {
        WaitCursor reloj;
        Comando(*this, [&] { DM.EliminarModelo(DM.EstadoDatoID()); });
    }
    SeleccionarPagina(tbsOferta);
    cmbModeloCloseUp();
    cmbModelo->setFocus();
}
