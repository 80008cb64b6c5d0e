// Results: the production costs and structure costs listings.
#include "app/TfrmMain.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoCostosProduccion.h"
#include "reports/ListadoGastosEstructura.h"

// The leading :: picks the free listing function; without it, lookup inside this member would find
// this member first. Each call builds a new ContextoInforme at that moment.
void TfrmMain::ListadoCostosProduccion(Report& fr) {
    ::ListadoCostosProduccion(fr, ContextoInforme());
}

void TfrmMain::ListadoGastosEstructura(Report& fr) {
    ::ListadoGastosEstructura(fr, ContextoInforme());
}

// Each button fills its own report member, so the production and structure listings never share a
// report object.
void TfrmMain::butDetCostosClick() {
    Protegido([this] { ListadoCostosProduccion(frDetalleCostos); });
}

void TfrmMain::butDetEstClick() {
    Protegido([this] { ListadoGastosEstructura(frDetalleEstructura); });
}
