// Other views of the current model's purchase and forage rows, chosen by the window.
#include "data/TDM.h"
#include "platform/util/ScopeGuard.h"

void TDM::FiltrarCompras(bool soloToros) {
    const QString compras = QStringLiteral("SELECT * FROM Haciendas WHERE HaciendaDatoID=") +
                            QString::number(EstadoDatoID());
    // The grid hears once that its rows were read again, not of the close and open between.
    tabCompras->disableControls();
    ScopeGuard avisar([this] { tabCompras->enableControls(); });
    AbrirConsulta(*tabCompras,
                  soloToros ? compras + QStringLiteral(" AND HaciendaCV='C' COLLATE NOCASE AND "
                                                       "HaciendaCategoria='Toros' COLLATE NOCASE;")
                            : compras + QStringLiteral(" AND HaciendaCV='C' COLLATE NOCASE;"));
}

void TDM::FiltrarSuperficie(VistaSuperficie vista) {
    const QString superficies = QStringLiteral("SELECT * FROM Superficies WHERE SuperficieDatoID=") +
                                QString::number(EstadoDatoID());
    AbrirConsulta(*tabSuperficie,
                  vista == VistaSuperficie::ConCosto
                      ? superficies + QStringLiteral(" AND SuperficieCosto=1 AND SuperficieSuperficie<>0")
                      : superficies + QStringLiteral(" AND SuperficieOcupacion<>99"));
}
