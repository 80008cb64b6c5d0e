// Results: the five chart sheets.
#include "app/TfrmMain.h"
#include "reports/GraficoComposicionGastos.h"
#include "reports/GraficoComposicionIngresos.h"
#include "reports/GraficoComposicionRodeo.h"
#include "reports/GraficoOfertaForrajera.h"
#include "reports/GraficoResultadosEconomicos.h"
#include "reports/InformeContexto.h"

// Each of the five wrappers hands the report to the free function of the same name, with a
// ContextoInforme built at the moment of the call. The :: qualifier is needed because lookup
// inside a member finds this member first.
void TfrmMain::GraficoOfertaForrajera(Report& fr) {
    ::GraficoOfertaForrajera(fr, ContextoInforme());
}

void TfrmMain::GraficoComposicionRodeo(Report& fr) {
    ::GraficoComposicionRodeo(fr, ContextoInforme());
}

void TfrmMain::GraficoComposicionIngresos(Report& fr) {
    ::GraficoComposicionIngresos(fr, ContextoInforme());
}

void TfrmMain::GraficoComposicionGastos(Report& fr) {
    ::GraficoComposicionGastos(fr, ContextoInforme());
}

void TfrmMain::GraficoResultadosEconomicos(Report& fr) {
    ::GraficoResultadosEconomicos(fr, ContextoInforme());
}

// Each chart button draws into its own report member, one per chart, so one chart's layout and
// variables never carry over into another's.
void TfrmMain::butOfertaClick() {
    Protegido([this] { GraficoOfertaForrajera(frGrafOferta); });
}

void TfrmMain::butComposicionClick() {
    Protegido([this] { GraficoComposicionRodeo(frGrafRodeo); });
}

void TfrmMain::butCompIngClick() {
    Protegido([this] { GraficoComposicionIngresos(frGrafCompIng); });
}

void TfrmMain::butCompGasClick() {
    Protegido([this] { GraficoComposicionGastos(frGrafCompGas); });
}

// This one follows the same pattern: the economic results chart goes to frGrafResultados, which no
// other chart shares.
void TfrmMain::butGrafResuClick() {
    Protegido([this] { GraficoResultadosEconomicos(frGrafResultados); });
}
