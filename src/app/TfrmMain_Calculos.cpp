// Running totals and the recalculation of the design page's indicators.
#include "app/TfrmMain.h"

void TfrmMain::CalcularSuperficies() {}
void TfrmMain::CalcularSuplementacion() {}
void TfrmMain::ActualizarCalculos2() {}
