#pragma once

class TDM;
struct TotalesCorrientes;

// Full recomputation of the running totals from the current model's grid datasets. The main
// window calls them after the data module has re-queried the model's rows and then sets its
// labels with TextoSupTot, TextoSupGan and TextoSuplementacion (data/TotalesCorrientes.h).

// SuperficieTotal and SuperficieGanadera from tabSuperficie; its cursor ends on the first row.
void CalcularSuperficies(TDM& dm, TotalesCorrientes& totales);
// TotalSuplementacion from tabSuplementos; its cursor ends after the last row.
void CalcularSuplementacion(TDM& dm, TotalesCorrientes& totales);
