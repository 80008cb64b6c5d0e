#include "model/CalcularTotales.h"

#include "data/TDM.h"
#include "data/TotalesCorrientes.h"
#include "platform/format/Precision.h"

using precision::Simple;

namespace {

// Keeps the grids still while the cursor walks the rows, and lets them follow again whatever
// happens.
class ControlesDesactivados {
public:
    explicit ControlesDesactivados(DataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~ControlesDesactivados() { ds_.enableControls(); }
    ControlesDesactivados(const ControlesDesactivados&) = delete;
    ControlesDesactivados& operator=(const ControlesDesactivados&) = delete;

private:
    DataSet& ds_;
};

}  // namespace

void CalcularSuperficies(TDM& dm, TotalesCorrientes& totales) {
    SqlDataSet& ds = *dm.tabSuperficie;
    // The cell handlers sum the rows the same way: the totals never depend on the way there.
    SumarSuperficies(ds, totales);
    if (ds.active()) ds.first();
}

void CalcularSuplementacion(TDM& dm, TotalesCorrientes& totales) {
    totales.TotalSuplementacion = 0;
    SqlDataSet& ds = *dm.tabSuplementos;
    if (!ds.active()) return;
    ControlesDesactivados quietos(ds);
    Field* sup = ds.fieldByName(QStringLiteral("SuperficieSuperficie"));
    Field* rac = ds.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"));
    for (ds.first(); !ds.eof(); ds.next()) {
        if (rac->asFloat() != 0)
            totales.TotalSuplementacion =
                Simple(totales.TotalSuplementacion + (long double)sup->asFloat());
    }
}
