// Results: the physical and economic results listings.
#include "app/TfrmMain.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoResultadosEconomicos.h"
#include "reports/ListadoResultadosFisicos.h"

// nModeloID and nOrden pass through unchanged, along with a context built now.
void TfrmMain::ListadoResultadosFisicos(Report& fr, int nModeloID, int nOrden) {
    ::ListadoResultadosFisicos(fr, ContextoInforme(), nModeloID, nOrden);
}

void TfrmMain::ListadoResultadosEconomicos(Report& fr, int nModeloID, int nOrden) {
    ::ListadoResultadosEconomicos(fr, ContextoInforme(), nModeloID, nOrden);
}

// Both button handlers pass 0 for the model ID and for the order, and leave what that means to the
// listing routine.
void TfrmMain::repResultadosFisicosClick() {
    Protegido([this] { ListadoResultadosFisicos(frResultadosFisicos, 0, 0); });
}

void TfrmMain::butResuEcoClick() {
    Protegido([this] { ListadoResultadosEconomicos(frResultadosEco, 0, 0); });
}
