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
    totales.SuperficieTotal = 0;
    totales.SuperficieGanadera = 0;
    SqlDataSet& ds = *dm.tabSuperficie;
    if (!ds.active()) return;
    ControlesDesactivados quietos(ds);
    Field* sup = ds.fieldByName(QStringLiteral("SuperficieSuperficie"));
    Field* rac = ds.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"));
    Field* ocu = ds.fieldByName(QStringLiteral("SuperficieOcupacion"));
    for (ds.first(); !ds.eof(); ds.next()) {
        const long double superficie = sup->asFloat();
        // Only a resource that feeds counts as livestock area.
        if (rac->asFloat() != 0)
            totales.SuperficieGanadera =
                Simple(superficie * ocu->asInteger() / 12 + totales.SuperficieGanadera);
        totales.SuperficieTotal = Simple(superficie + totales.SuperficieTotal);
    }
    ds.first();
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
