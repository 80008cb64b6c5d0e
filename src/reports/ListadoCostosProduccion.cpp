#include "reports/ListadoCostosProduccion.h"

#include "data/TDM.h"
#include "model/Calculos.h"
#include "model/CostoPorUnidad.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/FilaCosto.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

using precision::Cifra;

namespace {

const QString kTipoCosto = QStringLiteral("COS");
const QString kTipoAmortizacion = QStringLiteral("AMO");

}  // namespace

void ListadoCostosProduccion(Report& fr, const InformeContexto& ctx) {
    TDM& dm = ctx.DM;
    IniciarInforme(fr, ctx, IdInforme::DetalleCostos);
    for (const char* x : {"TOTDIR", "TOTAMO", "TOT"}) VaciarTotales(fr, QLatin1String(x));
    fr.setDataSet(kDatosRepCostos, dm.vtRepCostos);
    fr.setDataSet(kDatosRepAmort, dm.vtRepAmort);

    // The calculations read the same scratch query: all of them before the listing's own.
    Calculos& c = ctx.calc;
    BasesCosto b{ctx.Totales};
    b.H = Cifra(c.CabezasRodeo());
    b.V = Cifra(c.VientresEnServicio());
    b.P = Cifra(c.ProduccionKg());
    const float costos = Cifra(c.CostosProduccion());
    b.total = Cifra((long double)costos + Cifra(c.AmortizacionAnual()));

    const std::vector<CostoLeido> itemsCosto = dm.LeerCostos(Costos::DeProduccion);
    VaciarFilas(*dm.vtRepCostos);
    VaciarFilas(*dm.vtRepAmort);

    // Direct costs: the priced production cost items, then the costed resources and
    // supplements that are not amortised (a supplement's area is its tons a year).
    float D = 0;
    auto directo = [&](const QString& nombre, float a) {
        if (a != 0) AgregarFila(*dm.vtRepCostos, nombre.trimmed(), kTipoCosto, Cifras(a, b));
        D = Cifra((long double)D + a);
    };
    const BasesUnidad unidades{b.H, b.A(), b.V};
    for (const CostoLeido& item : itemsCosto) {
        // The price as stored: only the amount is rounded to single precision.
        if (item.Precio == 0) continue;
        directo(item.Nombre, Cifra(CostoAnual(item.Precio, item.Unidad, unidades)));
    }
    for (const RecursoLeido& r : dm.LeerRecursos(Recursos::ConCosto))
        directo(r.Nombre, Cifra((long double)r.Superficie * r.Precio));
    if (D != 0) FijarTotales(fr, QStringLiteral("TOTDIR"), Cifras(D, b));

    // Amortisations: every amortised resource with a price and a useful life, costed or not.
    float M = 0;
    for (const RecursoLeido& r : dm.LeerRecursos(Recursos::Amortizados)) {
        const long double valor = (long double)r.Superficie * r.Precio;
        const float vida = r.Duracion;
        if (valor == 0 || vida == 0) continue;
        const float a = Cifra(valor / vida);
        if (a == 0) continue;
        AgregarFila(*dm.vtRepAmort, r.Nombre.trimmed(), kTipoAmortizacion, Cifras(a, b));
        M = Cifra((long double)M + a);
    }
    if (M != 0) FijarTotales(fr, QStringLiteral("TOTAMO"), Cifras(M, b));

    // The grand total only for a positive cost base, or one without figure; its share is
    // always 100 %.
    if (b.total > 0 || precision::Desbordado(b.total))
        FijarTotales(fr, QStringLiteral("TOT"), Cifras(b.total, b));

    TerminarInforme(fr, ctx);
}
