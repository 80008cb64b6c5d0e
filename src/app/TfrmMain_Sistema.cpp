// The menu "Sistema": the manual, backup and restore, the about box.
#include <QAction>

#include "app/AboutBox.h"
#include "app/TfrmMain.h"
#include "app/backup/Respaldo.h"
#include "app/manual/TFManual.h"
#include "data/TDM.h"

void TfrmMain::EnlazarMenuSistema() {
    connect(Ayuda1, &QAction::triggered, this, [this] { Ayuda1Click(); });
    connect(mnuBackup, &QAction::triggered, this, [this] { mnuBackupClick(); });
    connect(mnuRestore, &QAction::triggered, this, [this] { mnuRestoreClick(); });
    connect(AcercadeTulve1, &QAction::triggered, this, [this] { AcercadeTulve1Click(); });
}

void TfrmMain::Ayuda1Click() { MostrarManual(this, dialogs); }

void TfrmMain::AcercadeTulve1Click() { MostrarAcercaDe(this); }

EntornoRespaldo TfrmMain::EntornoDeRespaldo() {
    EntornoRespaldo e{dialogs, DirTemporal, DirDatos, {}, {}, {}, {}};
    e.GuardarEdicion = [this] { return GuardarEdicion(); };
    e.CerrarBase = [this] {
        DM.GuardarPendientes();  // the backup holds what the grids show
        DM.CerrarBase();
    };
    e.ConectarBase = [this] { DM.ConectarBase(); };
    e.ActualizarTrasRecuperar = [this] {
        // A start without a database attached no recalculation handlers: the restored one
        // gets them, or the window would show figures that never follow the edits.
        AdjuntarManejadores();
        setWindowTitle(CaptionFor(false));
        CalcularSuperficies();
        CalcularSuplementacion();
        ActualizarCalculos2();
    };
    return e;
}

void TfrmMain::mnuBackupClick() {
    // A file the program could not open holds nothing worth keeping (a restore would refuse
    // it): no copy is written, and the user is told why before choosing a name.
    bool abierta = false;
    Protegido([this, &abierta] {
        DM.ExigirBaseAbierta();
        abierta = true;
    });
    if (!abierta) return;
    EntornoRespaldo e = EntornoDeRespaldo();
    GuardarCopiaSeguridad(e);
}

void TfrmMain::mnuRestoreClick() {
    EntornoRespaldo e = EntornoDeRespaldo();
    RecuperarCopiaSeguridad(e);
}
