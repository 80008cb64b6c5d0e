#include "model/CalcularTotales.h"

#include "data/TDM.h"
#include "data/TotalesCorrientes.h"

// The cell handlers sum the rows the same way: the totals never depend on the way there.

void CalcularSuperficies(TDM& dm, TotalesCorrientes& totales) {
    SqlDataSet& ds = *dm.tabSuperficie;
    SumarSuperficies(ds, totales);
    if (ds.active()) ds.first();
}

void CalcularSuplementacion(TDM& dm, TotalesCorrientes& totales) {
    SqlDataSet& ds = *dm.tabSuplementos;
    SumarSuplementacion(ds, totales);
    if (ds.active()) ds.last();  // the grid is left on its last row
}
