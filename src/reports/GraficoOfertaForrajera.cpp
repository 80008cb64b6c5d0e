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
    SqlDataSet& q = *ctx.DM.qryCalculo2;
    ctx.DM.AbrirConsulta(q, QStringLiteral("SELECT * FROM Superficies WHERE SuperficieDatoID=") +
                                QString::number(ctx.DM.EstadoDatoID()) +
                                QStringLiteral(" AND SuperficieSuperficie<>0 AND "
                                               "SuperficieRac_Ha_Ano<>0"));
    Field* nombre = q.fieldByName(QStringLiteral("SuperficieNombre"));
    Field* superficie = q.fieldByName(QStringLiteral("SuperficieSuperficie"));
    Field* raciones = q.fieldByName(QStringLiteral("SuperficieRac_Ha_Ano"));
    for (q.first(); !q.eof(); q.next())
        serie.agregar(nombre->asString(), (long double)superficie->asFloat() * raciones->asFloat());
    q.close();

    serie.poner(torta);
    serie.poner(barras);
    fr.setView3D(ctx.Vista3D);
    TerminarInforme(fr, ctx);
}
