// Other views of the current model's purchase and forage rows, chosen by the window.
#include "data/TDM.h"
#include "platform/util/ScopeGuard.h"

void TDM::FiltrarCompras(bool soloToros) {
    // The grid hears once that its rows were read again, not of the close and open between.
    tabCompras->disableControls();
    ScopeGuard avisar([this] { tabCompras->enableControls(); });
    AbrirConsulta(*tabCompras,
                  soloToros ? QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
                                             "HaciendaCV='C' COLLATE NOCASE AND "
                                             "HaciendaCategoria='Toros' COLLATE NOCASE;")
                            : QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=? AND "
                                             "HaciendaCV='C' COLLATE NOCASE;"),
                  {EstadoDatoID()});
}

void TDM::FiltrarSuperficie(VistaSuperficie vista) {
    AbrirConsulta(*tabSuperficie,
                  vista == VistaSuperficie::ConCosto
                      ? QStringLiteral("SELECT * FROM Superficies WHERE SuperficieDatoID=? AND "
                                       "SuperficieCosto=1 AND SuperficieSuperficie<>0")
                      : QStringLiteral("SELECT * FROM Superficies WHERE SuperficieDatoID=? AND "
                                       "SuperficieOcupacion<>99"),
                  {EstadoDatoID()});
}
