#include "reports/ListadoGastosEstructura.h"

#include "data/TDM.h"
#include "model/Calculos.h"
#include "platform/format/Precision.h"
#include "platform/report/Report.h"
#include "reports/FilaCosto.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/ListadoCostosProduccion.h"
#include "reports/TablaInformes.h"

using precision::Cifra;

void ListadoGastosEstructura(Report& fr, const InformeContexto& ctx) {
    TDM& dm = ctx.DM;
    VaciarFilas(*dm.vtRepCostos);
    IniciarInforme(fr, ctx, IdInforme::DetalleEstructura);
    VaciarTotales(fr, QStringLiteral("TOTDIR"));
    fr.setDataSet(kDatosRepCostos, dm.vtRepCostos);

    // The calculations read the same scratch query: all of them before the listing's own.
    Calculos& c = ctx.calc;
    BasesCosto b{ctx.Totales};
    b.decimalesKg = 3;
    b.H = Cifra(c.CabezasRodeo());
    b.V = Cifra(c.VientresEnServicio());
    b.P = Cifra(c.ProduccionKg());
    b.total = Cifra(c.GastosEstructura());

    // Every structure cost is per ha of livestock area, whatever its unit says.
    float S = 0;
    for (const CostoLeido& item : dm.LeerCostos(Costos::DeEstructura)) {
        // The price as stored: only the amount is rounded to single precision.
        if (item.Precio == 0) continue;
        const float a = Cifra((long double)item.Precio * b.A());
        if (a != 0)
            AgregarFila(*dm.vtRepCostos, item.Nombre.trimmed(), QStringLiteral("COS"),
                        Cifras(a, b));
        S = Cifra((long double)S + a);
    }
    if (S != 0) FijarTotales(fr, QStringLiteral("TOTDIR"), Cifras(S, b));

    TerminarInforme(fr, ctx);
}
