#include "reports/GraficoOfertaForrajera.h"

#include "data/TDM.h"
#include "platform/report/Report.h"
#include "reports/Grafico.h"
#include "reports/Informe.h"
#include "reports/InformeContexto.h"
#include "reports/TablaInformes.h"

void GraficoOfertaForrajera(Report& fr, const InformeContexto& ctx) {
    ChartView& torta = BuscarGrafico(fr, QStringLiteral("Chart1"));
    ChartView& barras = BuscarGrafico(fr, QStringLiteral("Chart2"));
    IniciarInforme(fr, ctx, IdInforme::GrafOferta);

    // A year's rations: ha x rations per ha for a resource, tons x rations per ton for a
    // supplement; the months it is used play no part.
    SerieGrafico serie(fr);
    for (const RecursoLeido& r : ctx.DM.LeerRecursos(Recursos::ConRaciones))
        serie.agregar(r.Nombre, (long double)r.Superficie * r.Raciones);

    serie.poner(torta);
    serie.poner(barras);
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
